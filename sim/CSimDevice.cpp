/*
 * Holds the simulated processor's state behind one mutex: the live image (index 0), the stored
 * presets, effect records, system items, firmware-upgrade progress and counters. Answer takes the
 * lock and dispatches on the opcode. Block requests are mapped to image offsets through the
 * BlockClass table, while system items live in a map seeded from DefaultItems. Every request that
 * stores into an image goes through NoteImageWrite, which counts the store, stamps the live-image
 * bytes it touched and wakes WaitForImageWrite. The private handlers assume the lock is held, and
 * each public accessor takes it itself.
 */
#include "sim/CSimDevice.h"

#include "model/image/ByteOrder.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImage.h"
#include "platform/CTiming.h"

#include <algorithm>

namespace {
constexpr std::size_t NAME_SIZE = 16;

// The settings a processor starts with, and returns to on a factory reset.
const std::map<BYTE, std::vector<BYTE>>& DefaultItems()
{
    static const std::map<BYTE, std::vector<BYTE>> s_items = {
        // input channel 1, configuration 0, six channel levels 60
        {CSimDevice::ITEM_INPUT, {1, 0, 60, 60, 60, 60, 60, 60}},
        // main volume 60, advanced value 0, noise threshold 55, input EQ on, 0, volume on, switch 0
        {CSimDevice::ITEM_VOLUME, {60, 0, 0, 55, 0, 0, 1, 0}},
        // speaker types of outputs 1-8: front left/right full range, rear left/right full range
        {CSimDevice::ITEM_OUTPUT_MAP_A, {6, 12, 15, 18, 0, 0, 0, 0}},
        // outputs 9-12: none, none, left and right subwoofer; then four spare bytes
        {CSimDevice::ITEM_OUTPUT_MAP_B, {0, 0, 22, 23, 0, 0, 0, 0}},
        // option bytes: power-up source 0, input select 0, source off (255), advanced values
        {CSimDevice::ITEM_OPTIONS, {0, 0, 0, 0, 255, 0, 0, 2}},
        {CSimDevice::ITEM_MACHINE_PRESET, {0}},
        {CSimDevice::ITEM_MODE_TABLE, std::vector<BYTE>(98, 0)},
    };
    return s_items;
}

// A triangle wave: 0 rises to 100 at phase 100 and falls back to 0 at phase 200. For example,
// phase 150 and phase 250 both give 50.
int Meter(int nPhase)
{
    const int n = nPhase % 200;
    return n <= 100 ? n : 200 - n;
}
} // namespace

std::vector<BYTE> CSimDevice::FactoryImage()
{
    static_assert(IMAGE_SIZE == ParamImage::SIZE);
    constexpr WORD FREQ_1000HZ = 1000;
    constexpr WORD GAIN_0DB = 600;
    std::vector<BYTE> image(IMAGE_SIZE, 0);
    // Each band is one group of the block: a little-endian frequency word at its start and a gain
    // word two bytes later.
    auto resetBands = [&](int nBlock, int nBands) {
        for (int b = 0; b < nBands; ++b) {
            PutLeWord(&image[nBlock + ParamImage::GROUP_SIZE * b], FREQ_1000HZ);
            PutLeWord(&image[nBlock + ParamImage::GROUP_SIZE * b + 2], GAIN_0DB);
        }
    };
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i) {
        const int nBlock = ParamImage::BlockOffset(ParamImage::CLASS_MUSIC, i);
        image[nBlock + ParamImage::MUSIC_GEQ_MODE] = 1;
        resetBands(nBlock, ParamImage::MUSIC_BANDS);
    }
    resetBands(ParamImage::MIC_OFFSET, ParamImage::MIC_BANDS);
    resetBands(ParamImage::EFFECT_OFFSET, 8);
    for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o) {
        std::copy(g_DefaultOutputBlocks[o].begin(), g_DefaultOutputBlocks[o].end(),
                  image.begin() + ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o));
    }
    return image;
}

CSimDevice::CSimDevice() : CSimDevice(FactoryImage()) {}

CSimDevice::CSimDevice(const std::vector<BYTE>& factoryImage)
{
    // An image of the wrong size is ignored, so m_factory keeps its all-zero value-initialised
    // contents.
    if (factoryImage.size() == IMAGE_SIZE)
        std::copy(factoryImage.begin(), factoryImage.end(), m_factory.begin());
    ResetToFactory();
}

void CSimDevice::ResetToFactory()
{
    m_images[0] = m_factory;
    // Stored presets start as the factory settings under a blank name (15 blanks, NUL).
    for (int p = 1; p <= PRESET_COUNT; ++p) {
        m_images[p] = m_factory;
        std::fill_n(m_images[p].begin(), NAME_SIZE - 1, ' ');
        m_images[p][NAME_SIZE - 1] = 0;
    }
    // Effect records 21..40 are not part of any image and are reset to zeros separately.
    for (auto& record : m_effectRecords)
        record.fill(0);
    m_items = DefaultItems();
}

const CSimDevice::BlockClass* CSimDevice::FindBlockClass(BYTE byClass)
{
    // The fields are start, stride, channels, travel bytes and 8-byte groups. The blocks tile the
    // image: effect covers 32..184 (19 groups), mic 184..296, music 296 + 288·i up to 1448, and
    // output 1448 + 296·i, whose channel 11 ends at 1448 + 296·12 = 5000, the image size.
    static const BlockClass s_mic{184, 112, 1, 112, 14};
    static const BlockClass s_effect{32, 0, 0, 96, 19};
    static const BlockClass s_music{296, 288, 4, 288, 36};
    static const BlockClass s_output{1448, 296, 12, 296, 37};
    switch (byClass) {
    case CSimFrame::CLASS_MIC:
        return &s_mic;
    case CSimFrame::CLASS_EFFECT:
        return &s_effect;
    case CSimFrame::CLASS_MUSIC:
        return &s_music;
    case CSimFrame::CLASS_OUTPUT:
        return &s_output;
    default:
        return nullptr;
    }
}

const CSimDevice::BlockClass* CSimDevice::LocateBlock(const CSimFrame& request, std::size_t& nStart)
{
    const BlockClass* pClass = FindBlockClass(request.m_byClass);
    if (pClass == nullptr || (pClass->nChannels != 0 && request.m_byItem >= pClass->nChannels))
        return nullptr;
    // For the effect class (0 channels) the channel byte is ignored and the block starts at
    // nStart.
    nStart = pClass->nStart + pClass->nStride * (pClass->nChannels != 0 ? request.m_byItem : 0);
    return pClass;
}

std::vector<CSimFrame> CSimDevice::Answer(const CSimFrame& request)
{
    std::scoped_lock lock(m_mutex);
    if (request.m_byOpcode == CSimFrame::OP_READ)
        return AnswerRead(request);
    if (request.m_byOpcode == CSimFrame::OP_WRITE)
        return AnswerWrite(request);
    return {CSimFrame::ReplyTo(request, CSimFrame::OP_NAK)};
}

std::vector<CSimFrame> CSimDevice::AnswerRead(const CSimFrame& request)
{
    auto data = [&](std::vector<BYTE> payload) {
        return std::vector<CSimFrame>{
            CSimFrame::ReplyTo(request, CSimFrame::OP_DATA, std::move(payload))};
    };
    const bool bSystem = request.m_byClass == CSimFrame::CLASS_SYSTEM;
    // The handshake is answered before the needs-firmware check, so it still gets its one-byte
    // reply in that state.
    if (bSystem && request.m_byItem == ITEM_HANDSHAKE)
        return data({0});
    if (m_bNeedsFirmware)
        return data({});

    if (bSystem) {
        // Preset 0 gives the live image's name. A name read with a preset out of range falls
        // through to the map lookup, which holds no item 0 and so answers with a NAK.
        if (request.m_byItem == ITEM_NAME && request.m_byPreset <= PRESET_COUNT) {
            const Image_t& image = m_images[request.m_byPreset];
            return data(std::vector<BYTE>(image.begin(), image.begin() + NAME_SIZE));
        }
        // StatusBytes also advances the poll counter, which makes the meters move from one poll to
        // the next.
        if (request.m_byItem == ITEM_STATUS)
            return data(StatusBytes());
        if (request.m_byItem == ITEM_VERSION)
            return data(std::vector<BYTE>(m_strVersion.begin(), m_strVersion.end()));
        const auto it = m_items.find(request.m_byItem);
        if (it != m_items.end())
            return data(it->second);
        return {CSimFrame::ReplyTo(request, CSimFrame::OP_NAK)};
    }

    std::vector<BYTE> payload;
    if (ReadBlock(request, payload))
        return data(std::move(payload));
    return {CSimFrame::ReplyTo(request, CSimFrame::OP_NAK)};
}

bool CSimDevice::ReadBlock(const CSimFrame& request, std::vector<BYTE>& payload)
{
    std::size_t nStart = 0;
    const BlockClass* pClass = LocateBlock(request, nStart);
    const int nPreset = request.m_byPreset;
    if (pClass == nullptr || nPreset > PRESET_COUNT)
        return false;

    const Image_t* pSource = nullptr;
    // A GROUP_BLOCK read has no side effects. Group 0 is a recall and needs a stored preset, so
    // group 0 with preset 0 gets a NAK.
    if (request.m_byGroup == CSimFrame::GROUP_BLOCK) {
        pSource = &m_images[nPreset];
    } else if (request.m_byGroup == 0 && nPreset >= 1) {
        // Recall of a machine preset: the processor loads the stored block into its live
        // settings and answers with it.
        const Image_t& stored = m_images[nPreset];
        Image_t& live = m_images[0];
        // The recall copies all nGroups·8 bytes of the block, which can be more than the reply
        // carries: the effect class copies 152 bytes but sends back 96.
        const std::size_t nBlock = static_cast<std::size_t>(pClass->nGroups) * 8;
        std::copy_n(stored.begin() + nStart, nBlock, live.begin() + nStart);
        std::copy_n(stored.begin(), NAME_SIZE, live.begin());
        // Block and name are noted separately, so one recall counts as two image writes.
        NoteImageWrite(0, nStart, nBlock);
        NoteImageWrite(0, 0, NAME_SIZE);
        m_items[ITEM_MACHINE_PRESET] = {static_cast<BYTE>(nPreset)};
        pSource = &live;
    } else {
        return false;
    }
    payload.assign(pSource->begin() + nStart, pSource->begin() + nStart + pClass->nTravel);
    return true;
}

std::vector<CSimFrame> CSimDevice::AnswerWrite(const CSimFrame& request)
{
    bool bAccepted = false;
    if (request.m_byClass == CSimFrame::CLASS_SYSTEM) {
        // Items 54..60 are upgrade steps. Every other class-9 write is treated as a system item.
        bAccepted = (request.m_byItem >= STEP_APPLY && request.m_byItem <= STEP_DSP_END)
                        ? AcceptUpgradeStep(request)
                        : WriteSystemItem(request);
    } else {
        bAccepted = WriteBlock(request);
    }
    return {CSimFrame::ReplyTo(request, bAccepted ? CSimFrame::OP_ACK : CSimFrame::OP_NAK)};
}

bool CSimDevice::WriteBlock(const CSimFrame& request)
{
    std::size_t nStart = 0;
    const BlockClass* pClass = LocateBlock(request, nStart);
    if (pClass == nullptr)
        return false;
    const std::vector<BYTE>& payload = request.m_payload;
    const int nPreset = request.m_byPreset;

    // An effect block for one of the effect records 21..40.
    if (request.m_byClass == CSimFrame::CLASS_EFFECT && nPreset >= 21 && nPreset <= 40) {
        if (request.m_byGroup != 0 || payload.size() != pClass->nTravel)
            return false;
        std::copy(payload.begin(), payload.end(), m_effectRecords[nPreset - 21].begin());
        return true;
    }
    if (nPreset > PRESET_COUNT)
        return false;
    Image_t& image = m_images[nPreset];
    // An 8-byte payload is first tried as one group. For example, output channel 0, group 3 stores
    // at 1448 + 8·3 = 1472.
    if (payload.size() == 8 && request.m_byGroup < pClass->nGroups) {
        const std::size_t nOffset = nStart + 8 * request.m_byGroup;
        std::copy(payload.begin(), payload.end(), image.begin() + nOffset);
        NoteImageWrite(nPreset, nOffset, payload.size());
        return true;
    }
    // A whole-block write must be exactly nTravel bytes and use group 0.
    if (payload.size() == pClass->nTravel && request.m_byGroup == 0) {
        std::copy(payload.begin(), payload.end(), image.begin() + nStart);
        NoteImageWrite(nPreset, nStart, payload.size());
        return true;
    }
    return false;
}

bool CSimDevice::WriteSystemItem(const CSimFrame& request)
{
    const std::vector<BYTE>& payload = request.m_payload;
    switch (request.m_byItem) {
    case ITEM_NAME:
        if (payload.size() != NAME_SIZE || request.m_byPreset > PRESET_COUNT)
            return false;
        std::copy(payload.begin(), payload.end(), m_images[request.m_byPreset].begin());
        NoteImageWrite(request.m_byPreset, 0, payload.size());
        return true;
    // Only the count changes; the 8 payload bytes are not looked at.
    case ITEM_WIFI_RESET:
        if (payload.size() != 8)
            return false;
        ++m_nWifiResets;
        return true;
    case ITEM_FACTORY_RESET:
        if (payload.size() != 8)
            return false;
        ResetToFactory();
        // All seven images are reset at once, and each one counts as one full-range write.
        for (int p = 0; p <= PRESET_COUNT; ++p)
            NoteImageWrite(p, 0, IMAGE_SIZE);
        ++m_nFactoryResets;
        return true;
    case ITEM_MACHINE_PRESET:
        // The machine preset is bounded by PRESET_COUNT and then stored by the common path below.
        if (payload.size() != 1 || payload[0] > PRESET_COUNT)
            return false;
        break;
    default:
        break;
    }
    // Only items already in the map can be written, and only at their current length. This rejects
    // status, version and handshake, and keeps the indexes used by StatusBytes in range.
    const auto it = m_items.find(request.m_byItem);
    if (it == m_items.end() || it->second.size() != payload.size())
        return false;
    it->second = payload;
    return true;
}

bool CSimDevice::AcceptUpgradeStep(const CSimFrame& request)
{
    const std::vector<BYTE>& payload = request.m_payload;
    FirmwareStatus& fw = m_firmware;
    switch (request.m_byItem) {
    case STEP_APPLY:
        if (payload.size() != 16)
            return false;
        // Step 54 discards all earlier progress and starts a fresh record, with the apply count
        // set to 1.
        fw = FirmwareStatus{};
        fw.nApply = 1;
        return true;
    case STEP_DSP_ERASE:
        if (payload.size() != 16)
            return false;
        ++fw.nErase;
        fw.nDspFrames = 0;
        fw.nDspBytes = 0;
        fw.dspData.clear();
        return true;
    case STEP_DSP_DATA: {
        if (payload.size() != 48)
            return false;
        // The first four payload bytes form a little-endian address, and bytes 4..47 are the 44
        // data bytes.
        const std::size_t nAddress = payload[0] | (payload[1] << 8) | (payload[2] << 16) |
                                     (static_cast<std::size_t>(payload[3]) << 24);
        // Only the next expected address is new. For example, after two frames nDspBytes is 88: a
        // frame at 88 is counted, a frame at 44 is taken as a repeat, and any other address gets a
        // NAK.
        if (nAddress == fw.nDspBytes) {
            ++fw.nDspFrames;
            fw.nDspBytes += 44;
            fw.dspData.insert(fw.dspData.end(), payload.begin() + 4, payload.end());
            return true;
        }
        // The same frame again (its acknowledgement was lost): accepted, not counted twice.
        return fw.nDspBytes >= 44 && nAddress == fw.nDspBytes - 44;
    }
    case STEP_MCU_START:
        if (payload.size() != 4)
            return false;
        fw.nMcuFrames = 0;
        // The count starts at 4 because it includes step 55's own bytes, and the check byte
        // restarts from 0x12.
        fw.nMcuBytes = 4;
        fw.byMcuXor = 0x12;
        fw.mcuData = payload;
        return true;
    case STEP_MCU_DATA:
        if (payload.size() != 48)
            return false;
        ++fw.nMcuFrames;
        fw.nMcuBytes += 48;
        fw.byMcuXor ^= CSimFrame::Xor(payload.data(), payload.data() + payload.size());
        fw.mcuData.insert(fw.mcuData.end(), payload.begin(), payload.end());
        return true;
    case STEP_MCU_END:
        if (payload.size() != 1)
            return false;
        // The check byte is stored as received, and the upgrade is marked complete whatever its
        // value.
        fw.byCheckReceived = payload[0];
        fw.bComplete = true;
        return true;
    case STEP_DSP_END:
        // Step 60 is acknowledged with any payload and changes nothing.
        return true;
    default:
        return false;
    }
}

std::vector<BYTE> CSimDevice::StatusBytes()
{
    ++m_nPolls;
    // Both items always exist at their default lengths, because writes can neither remove an item
    // nor change its size, so input[7] and volume[6] stay in range.
    const std::vector<BYTE>& input = m_items[ITEM_INPUT];
    const std::vector<BYTE>& volume = m_items[ITEM_VOLUME];
    std::vector<BYTE> status(STATUS_SIZE, 0);
    status[0] = input[0];
    status[1] = input[1];
    std::copy(input.begin() + 2, input.end(), status.begin() + 2);
    // The meter phases grow with the poll count: on poll 1, channel 0 is at phase 9 and channel 1
    // at 9 + 17 = 26.
    for (int i = 0; i < 6; ++i)
        status[8 + i] = static_cast<BYTE>(Meter(m_nPolls * 9 + i * 17));
    status[14] = volume[6];
    status[15] = volume[0];
    status[16] = m_items[ITEM_MACHINE_PRESET][0];
    // Bytes 30..34 stay at the zeros the vector starts with.
    status[17] = 1;
    for (int i = 0; i < 12; ++i)
        status[18 + i] = static_cast<BYTE>(Meter(m_nPolls * 7 + i * 23));
    return status;
}

std::vector<BYTE> CSimDevice::Image(int nPreset) const
{
    std::scoped_lock lock(m_mutex);
    if (nPreset < 0 || nPreset > PRESET_COUNT)
        return {};
    return std::vector<BYTE>(m_images[nPreset].begin(), m_images[nPreset].end());
}

void CSimDevice::WriteImage(int nPreset, std::size_t nOffset, const std::vector<BYTE>& bytes)
{
    std::scoped_lock lock(m_mutex);
    // Comparing the size against IMAGE_SIZE - nOffset keeps nOffset + size from overflowing. These
    // test writes are neither counted nor timestamped.
    if (nPreset < 0 || nPreset > PRESET_COUNT || nOffset > IMAGE_SIZE ||
        bytes.size() > IMAGE_SIZE - nOffset)
        return;
    std::copy(bytes.begin(), bytes.end(), m_images[nPreset].begin() + nOffset);
}

std::vector<BYTE> CSimDevice::SystemItem(BYTE byItem) const
{
    std::scoped_lock lock(m_mutex);
    const auto it = m_items.find(byItem);
    return it == m_items.end() ? std::vector<BYTE>{} : it->second;
}

void CSimDevice::SetSystemItem(BYTE byItem, const std::vector<BYTE>& bytes)
{
    std::scoped_lock lock(m_mutex);
    const auto it = m_items.find(byItem);
    // An unknown item or a change of length is ignored without any report.
    if (it != m_items.end() && it->second.size() == bytes.size())
        it->second = bytes;
}

std::vector<BYTE> CSimDevice::EffectRecord(int nRecord) const
{
    std::scoped_lock lock(m_mutex);
    if (nRecord < 21 || nRecord > 40)
        return {};
    const auto& record = m_effectRecords[nRecord - 21];
    return std::vector<BYTE>(record.begin(), record.end());
}

std::string CSimDevice::Version() const
{
    std::scoped_lock lock(m_mutex);
    return m_strVersion;
}

void CSimDevice::SetVersion(const std::string& strVersion)
{
    std::scoped_lock lock(m_mutex);
    // The text is cut to VERSION_SIZE characters and then padded with blanks, so replies are
    // always that long.
    m_strVersion = strVersion.substr(0, VERSION_SIZE);
    m_strVersion.resize(VERSION_SIZE, ' ');
}

void CSimDevice::SetNeedsFirmware(bool bNeeds)
{
    std::scoped_lock lock(m_mutex);
    m_bNeedsFirmware = bNeeds;
}

CSimDevice::FirmwareStatus CSimDevice::Firmware() const
{
    std::scoped_lock lock(m_mutex);
    return m_firmware;
}

int CSimDevice::WifiResets() const
{
    std::scoped_lock lock(m_mutex);
    return m_nWifiResets;
}

int CSimDevice::FactoryResets() const
{
    std::scoped_lock lock(m_mutex);
    return m_nFactoryResets;
}

int CSimDevice::StatusPolls() const
{
    std::scoped_lock lock(m_mutex);
    return m_nPolls;
}

void CSimDevice::NoteImageWrite(int nPreset, std::size_t nOffset, std::size_t nLength)
{
    ++m_nImageWrites;
    // Only live-image bytes get timestamps, and the range is clamped at the end of the image.
    if (nPreset == 0 && nOffset < IMAGE_SIZE) {
        const auto begin = m_liveWriteTimes.begin() + static_cast<std::ptrdiff_t>(nOffset);
        std::fill_n(begin, std::min(nLength, IMAGE_SIZE - nOffset), Clock::now());
    }
    m_imageWritten.notify_all();
}

std::uint64_t CSimDevice::ImageWrites() const
{
    std::scoped_lock lock(m_mutex);
    return m_nImageWrites;
}

std::uint64_t CSimDevice::WaitForImageWrite(std::uint64_t nAfter, double dNominalMs) const
{
    std::unique_lock lock(m_mutex);
    // The wait ends on the predicate or on the timeout, and the count is returned either way, so
    // the caller compares it with nAfter itself.
    m_imageWritten.wait_for(lock, CTiming::Scaled(dNominalMs),
                            [&] { return m_nImageWrites > nAfter; });
    return m_nImageWrites;
}

CSimDevice::Clock::time_point CSimDevice::LiveWriteTime(std::size_t nOffset) const
{
    std::scoped_lock lock(m_mutex);
    // A default time_point is the clock's epoch, which also stands for a byte that has never been
    // written.
    return nOffset < IMAGE_SIZE ? m_liveWriteTimes[nOffset] : Clock::time_point{};
}
