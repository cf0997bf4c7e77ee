// Runs bytes through a reply assembler in chunks, going on with the rest of a chunk after a
// frame (the engine drops that rest; here it shows that nothing is lost or made up), and
// checks what every frame must be. Shared by the assembler's tests and its fuzz target.
#pragma once

#include "model/image/ByteOrder.h"
#include "protocol/CReplyAssembler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace assembler_run {

using Frames = std::vector<std::vector<BYTE>>;

// The fault of a frame the assembler returned, or "".
inline std::string FrameFault(std::span<const BYTE> frame)
{
    if (frame.size() < static_cast<std::size_t>(FRAME_OVERHEAD))
        return "shorter than a header";
    if (!std::all_of(frame.begin(), frame.begin() + FRAME_PREAMBLE_COUNT,
                     [](BYTE by) { return by == FRAME_PREAMBLE_BYTE; }) ||
        frame[FRAME_PREAMBLE_COUNT] != FRAME_START_BYTE)
        return "does not start with 82 82 82 EE";
    const int nLength = GetLeWord(frame.data() + FRAME_OFS_LENGTH);
    if (nLength > CReplyAssembler::MAX_REPLY_PAYLOAD)
        return "a length the buffer cannot take";
    if (frame.size() != static_cast<std::size_t>(FRAME_OVERHEAD + nLength))
        return "its size is not its length field's";
    return "";
}

// Feeds bytes in chunks of the given sizes (cycled; a size 0 counts as 1). Each chunk is fed
// until it is used up. *pstrFault gets the first fault seen.
inline Frames Run(CReplyAssembler& assembler, std::span<const BYTE> bytes,
                  const std::vector<std::size_t>& chunkSizes, std::string* pstrFault)
{
    Frames frames;
    std::size_t nPos = 0;
    for (std::size_t k = 0; nPos < bytes.size(); ++k) {
        const std::size_t nSize = std::max<std::size_t>(1, chunkSizes[k % chunkSizes.size()]);
        std::span<const BYTE> chunk = bytes.subspan(nPos, std::min(nSize, bytes.size() - nPos));
        nPos += chunk.size();
        while (!chunk.empty()) {
            std::size_t nTaken = 0;
            const std::span<const BYTE> frame = assembler.Feed(chunk, &nTaken);
            if (nTaken > chunk.size() || (nTaken == 0 && pstrFault->empty()))
                *pstrFault = "took " + std::to_string(nTaken) + " of " +
                             std::to_string(chunk.size()) + " bytes";
            if (nTaken == 0 || nTaken > chunk.size())
                return frames;
            if (frame.empty() && nTaken != chunk.size() && pstrFault->empty())
                *pstrFault = "stopped early without a frame";
            if (!frame.empty()) {
                const std::string strFault = FrameFault(frame);
                if (!strFault.empty() && pstrFault->empty())
                    *pstrFault = "frame " + std::to_string(frames.size()) + ": " + strFault;
                frames.emplace_back(frame.begin(), frame.end());
            }
            chunk = chunk.subspan(nTaken);
        }
    }
    return frames;
}

// One input of the assembler's fuzz target: the first byte picks the chunk sizes, the rest is
// the stream. The fault ("" when none): a malformed frame, or frames that depend on how the
// stream is cut (chunked as the first byte says, and byte by byte).
inline std::string RunInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 1)
        return "";
    const std::span<const BYTE> stream(pData + 1, nSize - 1);
    const std::vector<std::size_t> sizes = {std::size_t{pData[0]} % 65 + 1, 1, 400};
    std::string strFault;
    CReplyAssembler chunked;
    const Frames frames = Run(chunked, stream, sizes, &strFault);
    CReplyAssembler bytewise;
    const Frames single = Run(bytewise, stream, {1}, &strFault);
    if (strFault.empty() && frames != single)
        strFault = "the frames depend on the chunking";
    return strFault;
}

} // namespace assembler_run
