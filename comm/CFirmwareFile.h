// A firmware file (".bin") as the upgrade reads it: its images, the MCU check byte and the
// block count, or the reason it is refused. Nothing is sent for a refused file.
//
// Forms (offsets from the start of the file; magic words compared byte for byte):
//
//   DSP, optionally with MCU: 0x40004 bytes or more
//     0..3            "WDSP"
//     4..0x40002      DSP image, 0x3FFFF bytes
//     0x40003         not used
//     0x40004..7      "WMCU"; without it (or with fewer than four bytes left) DSP only
//     0x40008..end    MCU image
//   MCU only: fewer than 0x40004 bytes
//     0..3            "WMCU"
//     4..end          MCU image
//
// Refused, each with its reason: no file at the path, a folder, a file that cannot be read
// (no permission, a read error, a pipe or device, which is never opened blocking), an
// empty file, one over MAX_FILE_SIZE (its size is looked at before anything is read), and
// not a firmware file: 0x40004 bytes or more without "WDSP", fewer without "WMCU", and an
// MCU image of 4 bytes or fewer (step 55 takes the first 4 and the sequence would then wait
// for data that never comes).
//
// MCU check byte: 0x12 XOR every MCU image byte from the fifth on; 0x12 without an MCU
// image (the check of an empty one), so a DSP-only file's last step never carries a value
// left by an earlier file.
//
// Block count, in signed integers truncating toward zero: with a DSP image
// (L - 5 - 0x3FFFF) / 48 + 5957, L the file length (5957 for a 0x40004-byte file); MCU
// only L / 48. The upgrade dialog's bar runs to the block count + 6.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CFirmwareFile
{
public:
    static constexpr std::size_t DSP_FORM_SIZE = 0x40004;
    static constexpr std::size_t DSP_IMAGE_OFFSET = 4;
    static constexpr std::size_t DSP_IMAGE_SIZE = 0x3FFFF;
    static constexpr std::size_t DSP_MCU_TAG_OFFSET = 0x40004;
    static constexpr std::size_t MAGIC_SIZE = 4;
    // Larger files are refused without being read.
    static constexpr std::size_t MAX_FILE_SIZE = 16 * 1024 * 1024;
    // The first MCU image bytes travel in step 55; an image needs at least one more.
    static constexpr std::size_t MCU_START_BYTES = 4;
    static constexpr BYTE MCU_CHECK_SEED = 0x12;
    static constexpr int DSP_BLOCK_BASE = 5957;
    static constexpr int BLOCK_BYTES = 48;

    enum class Result {
        Loaded,
        Missing,    // nothing at the path (or no path)
        Folder,     // the path names a folder
        Unreadable, // cannot be opened or read, or not a regular file
        Empty,      // 0 bytes
        TooLarge,   // over MAX_FILE_SIZE
        NoImage,    // not a firmware file: neither form, or an MCU image too short
    };

    // Reads the file at the path and parses it; on anything but Loaded the object is empty.
    Result Load(const std::string& strPath);
    // Parses the bytes of a whole file.
    Result Parse(std::span<const BYTE> file);
    // Forgets the images (an empty object, as before a load).
    void Clear();

    bool HasDspImage() const { return !m_dspImage.empty(); }
    bool HasMcuImage() const { return !m_mcuImage.empty(); }
    const std::vector<BYTE>& DspImage() const { return m_dspImage; }
    const std::vector<BYTE>& McuImage() const { return m_mcuImage; }
    BYTE McuCheck() const { return m_byMcuCheck; }
    int BlockCount() const { return m_nBlockCount; }

private:
    std::vector<BYTE> m_dspImage;
    std::vector<BYTE> m_mcuImage;
    BYTE m_byMcuCheck = MCU_CHECK_SEED;
    int m_nBlockCount = 0;
};
