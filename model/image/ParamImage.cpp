/*
 * Maps a device class, channel and group number onto byte offsets in the 5000-byte image and hands
 * out spans over them. BlockOffset and BlockSize encode the layout, and GroupCount and GroupOffset
 * build on them. Group and Block turn a valid offset into a span and return an empty span
 * otherwise, so numbers taken from device replies cannot index outside the image. GetWord and
 * SetWord read and write little-endian words at a raw offset.
 */
#include "model/image/ParamImage.h"

#include "model/image/ByteOrder.h"

// Examples: output 2 starts at 1448 + 296*2 = 2040 and music input 3 at 296 + 288*3 = 1160. The
// microphone accepts only channel 0.
int ParamImage::BlockOffset(int nClass, int nChannel)
{
    switch (nClass) {
    case CLASS_MIC:
        return nChannel == 0 ? MIC_OFFSET : -1;
    case CLASS_EFFECT:
        return EFFECT_OFFSET;
    case CLASS_MUSIC:
        return nChannel >= 0 && nChannel < MUSIC_COUNT ? MUSIC_OFFSET + MUSIC_SIZE * nChannel : -1;
    case CLASS_OUTPUT:
        return nChannel >= 0 && nChannel < OUTPUT_COUNT ? OUTPUT_OFFSET + OUTPUT_SIZE * nChannel
                                                        : -1;
    default:
        return -1;
    }
}

int ParamImage::BlockSize(int nClass)
{
    switch (nClass) {
    case CLASS_MIC:
        return MIC_SIZE;
    case CLASS_EFFECT:
        return EFFECT_SIZE;
    case CLASS_MUSIC:
        return MUSIC_SIZE;
    case CLASS_OUTPUT:
        return OUTPUT_SIZE;
    default:
        return 0;
    }
}

int ParamImage::GroupCount(int nClass)
{
    // An output block has 296/8 = 37 groups and the microphone block 112/8 = 14. An unknown class
    // has size 0 and so no groups.
    return BlockSize(nClass) / GROUP_SIZE;
}

int ParamImage::GroupOffset(int nClass, int nChannel, int nGroup)
{
    const int nBlock = BlockOffset(nClass, nChannel);
    // Example: class 4, channel 1, group 31 gives 1448 + 296 + 248 = 1992, the main group of
    // output 1. Group 37 of the same block gives -1.
    if (nBlock < 0 || nGroup < 0 || nGroup >= GroupCount(nClass))
        return -1;
    return nBlock + GROUP_SIZE * nGroup;
}

std::span<BYTE> ParamImage::Group(int nClass, int nChannel, int nGroup)
{
    const int nOffset = GroupOffset(nClass, nChannel, nGroup);
    if (nOffset < 0)
        return {};
    return std::span<BYTE>(m_byData.data() + nOffset, GROUP_SIZE);
}

std::span<const BYTE> ParamImage::Group(int nClass, int nChannel, int nGroup) const
{
    const int nOffset = GroupOffset(nClass, nChannel, nGroup);
    if (nOffset < 0)
        return {};
    return std::span<const BYTE>(m_byData.data() + nOffset, GROUP_SIZE);
}

std::span<BYTE> ParamImage::Block(int nClass, int nChannel)
{
    const int nOffset = BlockOffset(nClass, nChannel);
    if (nOffset < 0)
        return {};
    return std::span<BYTE>(m_byData.data() + nOffset, static_cast<std::size_t>(BlockSize(nClass)));
}

std::span<const BYTE> ParamImage::Block(int nClass, int nChannel) const
{
    const int nOffset = BlockOffset(nClass, nChannel);
    if (nOffset < 0)
        return {};
    return std::span<const BYTE>(m_byData.data() + nOffset,
                                 static_cast<std::size_t>(BlockSize(nClass)));
}

WORD ParamImage::GetWord(int nOffset) const
{
    // The caller must keep nOffset and nOffset + 1 inside the 5000 bytes; no check is made here or
    // in SetWord.
    return GetLeWord(m_byData.data() + nOffset);
}

void ParamImage::SetWord(int nOffset, WORD w)
{
    PutLeWord(m_byData.data() + nOffset, w);
}
