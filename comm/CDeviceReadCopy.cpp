#include "comm/CDeviceReadCopy.h"

#include "model/image/SystemSettings.h"

#include <span>

namespace {

// The system items that the window takes from the device's system data.
constexpr int kWindowItems[] = {2, 5, 6, 7, 8};

void Append(std::vector<BYTE>& out, std::span<const BYTE> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

std::vector<BYTE> CDeviceReadCopy::SystemItems()
{
    std::vector<BYTE> items;
    for (int nItem : kWindowItems)
        Append(items, SystemItemSlice(nItem));
    return items;
}

// What the reads store: the live name (item 0), the music and output blocks, the stored
// presets' names and the machine preset (item 52), whose stored name becomes the live one.
std::vector<BYTE> CDeviceReadCopy::ImageParts()
{
    std::vector<BYTE> image;
    Append(image, g_ParamImage.Name());
    const BYTE* pBlocks = g_ParamImage.Data() + ParamImage::MUSIC_OFFSET;
    Append(image, std::span<const BYTE>(pBlocks, ParamImage::SIZE - ParamImage::MUSIC_OFFSET));
    for (const ParamImage& preset : g_PresetImages)
        Append(image, preset.Name());
    image.push_back(g_byMachinePreset);
    return image;
}

void CDeviceReadCopy::Take()
{
    m_items = SystemItems();
    m_image = ImageParts();
}

bool CDeviceReadCopy::SameSystemItems() const
{
    return SystemItems() == m_items;
}

bool CDeviceReadCopy::SameImage() const
{
    return ImageParts() == m_image;
}
