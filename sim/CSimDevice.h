// The simulated processor: its parameter images and system settings, and its answer to
// every request frame. Transport and faults are not its business (CSimulator adds them).
//
// What it answers (requests it does not understand, or whose preset, channel, group or
// length is out of range, get a NAK and change nothing):
//
//   read  9/CC  handshake                 DATA, one byte 0
//   read  9/4   version                   DATA, the 11-byte version text
//   read  9/0   preset name (preset p)    DATA, the 16 name bytes of the live image or preset p
//   read  9/2,5,6,7,8                     DATA, the item's 8 bytes
//   read  9/52  machine preset            DATA, 1 byte
//   read  9/64  mode table                DATA, 98 bytes
//   read  9/3   status poll               DATA, STATUS_SIZE bytes (layout below)
//   read  1-4/channel, group 77, preset p DATA, the block of the live image or of preset p
//                                         (112, 96, 288 or 296 bytes)
//   read  1-4/channel, group 0, preset p  recall: the block of preset p is copied into the live
//                                         image, p becomes the selected machine preset and its
//                                         name the live name; DATA with the block
//   write 1-4/channel/group, 8 bytes      ACK; the group is stored in the live image or preset p
//   write 1-4/channel, whole block        ACK; stored in the live image or preset p (class 2:
//                                         96 bytes; preset 21..40 stores an effect record)
//   write 9/0, 16 bytes                   ACK; the name of the live image or of preset p
//   write 9/2,5,6,7,8,52,64               ACK; the item's bytes (8, 1 or 98)
//   write 9/65 Wi-Fi reset, 9/96 factory  ACK; 96 restores the factory images and settings
//   write 9/54..60 firmware steps         ACK echoing the step; data bytes are counted
//
// Status reply (one byte per entry): 0 input channel, 1 input configuration, 2-7 the six
// channel levels (item 2), 8-13 input signal meters, 14 volume on, 15 main volume (low
// byte), 16 selected machine preset, 17 link lamp (1), 18-29 output signal meters, 30-34 0.
// The meters move with every poll.
//
// With "needs firmware" set, every data read except the handshake is answered with a data
// reply of length 0, as a processor without a usable firmware does.
//
// Every request that stores bytes in an image counts as an image write; for the live image
// the device also notes, byte by byte, the moment a request last wrote it. Timing tools wait
// for the writes instead of reading the image over and over, and take the moment the bytes
// were stored, not the moment they happened to look.
#pragma once

#include "sim/CSimFrame.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CSimDevice
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t IMAGE_SIZE = 5000;
    static constexpr int PRESET_COUNT = 6;
    static constexpr std::size_t STATUS_SIZE = 35;
    static constexpr std::size_t VERSION_SIZE = 11;
    static constexpr const char* DEFAULT_VERSION = "RDKZ-DV1.03";

    // System items the processor keeps, and their payload sizes.
    static constexpr BYTE ITEM_NAME = 0;
    static constexpr BYTE ITEM_INPUT = 2;
    static constexpr BYTE ITEM_STATUS = 3;
    static constexpr BYTE ITEM_VERSION = 4;
    static constexpr BYTE ITEM_VOLUME = 5;
    static constexpr BYTE ITEM_OUTPUT_MAP_A = 6;
    static constexpr BYTE ITEM_OUTPUT_MAP_B = 7;
    static constexpr BYTE ITEM_OPTIONS = 8;
    static constexpr BYTE ITEM_MACHINE_PRESET = 52;
    static constexpr BYTE ITEM_MODE_TABLE = 64;
    static constexpr BYTE ITEM_WIFI_RESET = 65;
    static constexpr BYTE ITEM_FACTORY_RESET = 96;
    static constexpr BYTE ITEM_HANDSHAKE = 0xCC;

    // Firmware-upgrade steps (class 9 writes).
    static constexpr BYTE STEP_APPLY = 54;     // leave the application for the loader
    static constexpr BYTE STEP_MCU_START = 55; // first 4 bytes of the MCU image
    static constexpr BYTE STEP_MCU_DATA = 56;  // 48 MCU bytes
    static constexpr BYTE STEP_MCU_END = 57;   // check byte; the upgrade is complete
    static constexpr BYTE STEP_DSP_ERASE = 58; // erase the DSP flash
    static constexpr BYTE STEP_DSP_DATA = 59;  // 4-byte address, then 44 DSP bytes
    static constexpr BYTE STEP_DSP_END = 60;

    struct FirmwareStatus
    {
        int nApply = 0;            // step-54 frames accepted
        int nErase = 0;            // step-58 frames accepted
        int nDspFrames = 0;        // distinct step-59 frames
        std::size_t nDspBytes = 0; // 44 per distinct step-59 frame
        int nMcuFrames = 0;        // step-56 frames
        std::size_t nMcuBytes = 0; // 4 of step 55, then 48 per step-56 frame
        BYTE byMcuXor = 0x12;      // 0x12 XOR every step-56 byte, padding included
        BYTE byCheckReceived = 0;  // the byte of step 57
        bool bComplete = false;    // step 57 accepted
        // The data received: 44 bytes after the address of every distinct step-59 frame
        // (zero padding included), and step 55's 4 bytes then every step-56 frame's 48
        // (FF padding included).
        std::vector<BYTE> dspData;
        std::vector<BYTE> mcuData;
    };

    // The processor's factory settings: every band at 1000 Hz and 0 dB, the music inputs in
    // GEQ mode, the program's factory output blocks; names and everything else zero.
    static std::vector<BYTE> FactoryImage();

    // A processor in its factory state, from FactoryImage() or from the image given (zeros
    // when that is not IMAGE_SIZE bytes). Stored presets start as the same settings under a
    // blank name.
    CSimDevice();
    explicit CSimDevice(const std::vector<BYTE>& factoryImage);

    // The answer to one well-formed request, normally one frame.
    std::vector<CSimFrame> Answer(const CSimFrame& request);

    // State, for tests and tools. Preset 0 is the live image, 1..6 the stored presets.
    std::vector<BYTE> Image(int nPreset) const;
    void WriteImage(int nPreset, std::size_t nOffset, const std::vector<BYTE>& bytes);
    std::vector<BYTE> SystemItem(BYTE byItem) const;
    void SetSystemItem(BYTE byItem, const std::vector<BYTE>& bytes);
    std::vector<BYTE> EffectRecord(int nRecord) const; // 21..40
    std::string Version() const;
    void SetVersion(const std::string& strVersion); // cut or padded with blanks to 11
    void SetNeedsFirmware(bool bNeeds);
    FirmwareStatus Firmware() const;
    int WifiResets() const;
    int FactoryResets() const;
    int StatusPolls() const;

    // Stores into an image so far: one per range a request wrote (a recall stores its block
    // and the name, two; a factory reset one per image, the live one too).
    std::uint64_t ImageWrites() const;
    // Waits at most the nominal time until more than nAfter image writes have been made;
    // the count reached. Bounded: a negative or zero time only looks.
    std::uint64_t WaitForImageWrite(std::uint64_t nAfter, double dNominalMs) const;
    // The moment a request last stored the live image's byte at nOffset; the clock's epoch
    // when none has (or the offset lies outside the image).
    Clock::time_point LiveWriteTime(std::size_t nOffset) const;

private:
    using Image_t = std::array<BYTE, IMAGE_SIZE>;

    // Where the blocks of one class lie in an image, and how they travel.
    struct BlockClass
    {
        std::size_t nStart;
        std::size_t nStride;
        int nChannels;       // 0: the channel byte is ignored (effect block)
        std::size_t nTravel; // bytes of a block read or write
        int nGroups;         // 8-byte groups in the image's block
    };
    static const BlockClass* FindBlockClass(BYTE byClass);
    // The class of a block request and where its channel's block starts; nullptr for an
    // unknown class or a channel out of range.
    static const BlockClass* LocateBlock(const CSimFrame& request, std::size_t& nStart);

    void ResetToFactory();
    std::vector<CSimFrame> AnswerRead(const CSimFrame& request);
    std::vector<CSimFrame> AnswerWrite(const CSimFrame& request);
    bool ReadBlock(const CSimFrame& request, std::vector<BYTE>& payload);
    bool WriteBlock(const CSimFrame& request);
    bool WriteSystemItem(const CSimFrame& request);
    bool AcceptUpgradeStep(const CSimFrame& request);
    std::vector<BYTE> StatusBytes();
    // Counts an image write of nLength bytes at nOffset of image nPreset and wakes the
    // waiters; the caller holds m_mutex.
    void NoteImageWrite(int nPreset, std::size_t nOffset, std::size_t nLength);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_imageWritten;
    std::uint64_t m_nImageWrites = 0;
    std::array<Clock::time_point, IMAGE_SIZE> m_liveWriteTimes{};
    Image_t m_factory{};
    std::array<Image_t, PRESET_COUNT + 1> m_images{};
    std::array<std::array<BYTE, 96>, 20> m_effectRecords{};
    std::map<BYTE, std::vector<BYTE>> m_items;
    std::string m_strVersion = DEFAULT_VERSION;
    bool m_bNeedsFirmware = false;
    FirmwareStatus m_firmware;
    int m_nWifiResets = 0;
    int m_nFactoryResets = 0;
    int m_nPolls = 0;
};
