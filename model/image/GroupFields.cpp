/*
 * Maps a block class and group number, or a system item number, to the byte widths of that
 * payload's fields. MergeFields then combines three copies of the bytes field by field with those
 * widths. The width tables are static arrays, so the spans returned stay valid for the whole run.
 * An empty widths span makes every byte its own field.
 */
#include "model/image/GroupFields.h"

#include "model/image/ParamImage.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr BYTE kBand[] = {2, 2, 2, 1, 1};
constexpr BYTE kBytes[] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr BYTE kOutputMain[] = {1, 1, 2, 2, 1, 1};
constexpr BYTE kCrossover[] = {2, 1, 1, 2, 1, 1};
constexpr BYTE kLimiter[] = {2, 1, 1, 2, 1, 1};
constexpr BYTE kName[] = {8};
constexpr BYTE kInputMain[] = {1, 1, 1, 1, 2, 2};
constexpr BYTE kInputExtra[] = {2, 1, 1, 1, 1, 1, 1};
constexpr BYTE kVolume[] = {2, 1, 1, 1, 1, 1, 1};
constexpr BYTE kOptions[] = {1, 1, 2, 1, 1, 1, 1};
constexpr BYTE kMachinePreset[] = {1};

// 4 rows of 12 words, then 2 bytes.
constexpr std::array<BYTE, 50> kModeTable = [] {
    std::array<BYTE, 50> widths{};
    widths.fill(2);
    widths[48] = 1;
    widths[49] = 1;
    return widths;
}();

// The groups of an output block (31 bands first).
std::span<const BYTE> OutputGroup(int nGroup)
{
    switch (nGroup) {
    case 31:
        return kOutputMain;
    case 32:
        return kCrossover;
    case 33:
    case 34:
        return kBytes;
    case 35:
        return kLimiter;
    case 36:
        return kName;
    default:
        return nGroup >= 0 && nGroup < ParamImage::OUTPUT_BANDS ? std::span<const BYTE>(kBand)
                                                                : std::span<const BYTE>();
    }
}

// The groups of a music input or the microphone block: nBands bands, then main, crossover,
// noise gate, extra and name.
std::span<const BYTE> InputGroup(int nGroup, int nBands)
{
    // For the microphone (9 bands), groups 0..8 are bands, 9 is main, 10 crossover, 11 noise gate,
    // 12 extra and 13 name; a negative group also falls to the empty default.
    if (nGroup >= 0 && nGroup < nBands)
        return kBand;
    switch (nGroup - nBands) {
    case 0:
        return kInputMain;
    case 1:
        return kCrossover;
    case 2:
        return kBytes;
    case 3:
        return kInputExtra;
    case 4:
        return kName;
    default:
        return {};
    }
}

} // namespace

std::span<const BYTE> GroupFieldWidths(int nClass, int nGroup)
{
    switch (nClass) {
    case ParamImage::CLASS_OUTPUT:
        return OutputGroup(nGroup);
    case ParamImage::CLASS_MUSIC:
        return InputGroup(nGroup, ParamImage::MUSIC_BANDS);
    case ParamImage::CLASS_MIC:
        return InputGroup(nGroup, ParamImage::MIC_BANDS);
    case ParamImage::CLASS_EFFECT:
        return nGroup >= 0 && nGroup < ParamImage::GroupCount(nClass)
                   ? std::span<const BYTE>(kBytes)
                   : std::span<const BYTE>();
    default:
        return {};
    }
}

std::span<const BYTE> ItemFieldWidths(int nItem)
{
    switch (nItem) {
    // These item numbers match the SystemItem values: 2 input, 6 and 7 the output maps, 5 volume,
    // 8 options, 52 machine preset and 64 mode table.
    case 2:
    case 6:
    case 7:
        return kBytes;
    case 5:
        return kVolume;
    case 8:
        return kOptions;
    case 52:
        return kMachinePreset;
    case 64:
        return kModeTable;
    default:
        return {};
    }
}

void MergeFields(std::span<const BYTE> widths, std::span<const BYTE> user,
                 std::span<const BYTE> acknowledged, std::span<const BYTE> device,
                 std::span<BYTE> out)
{
    // Only the common length is merged; any bytes of out past it are left untouched.
    const std::size_t nSize =
        std::min({user.size(), acknowledged.size(), device.size(), out.size()});
    std::size_t nField = 0;
    for (std::size_t i = 0; i < nSize;) {
        // The last field is clipped to the bytes that remain, so widths that add up to more than
        // the size never read past it.
        const std::size_t nWidth =
            std::min<std::size_t>(nField < widths.size() ? widths[nField] : 1, nSize - i);
        ++nField;
        const auto from = [i](std::span<const BYTE> bytes) {
            return bytes.begin() + static_cast<std::ptrdiff_t>(i);
        };
        // With the band widths 2,2,2,1,1, a user change to byte 3 makes field 1 (bytes 2-3) come
        // from user, while every other field comes from device.
        const bool bUsers = !std::equal(
            from(user), from(user) + static_cast<std::ptrdiff_t>(nWidth), from(acknowledged));
        std::copy_n(from(bUsers ? user : device), nWidth,
                    out.begin() + static_cast<std::ptrdiff_t>(i));
        i += nWidth;
    }
}
