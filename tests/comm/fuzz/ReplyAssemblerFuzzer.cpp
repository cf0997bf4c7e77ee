// libFuzzer target: the reply assembler alone. The first byte picks the chunk sizes, the
// rest is the stream; every frame must be well formed, and the frames must not depend on
// how the stream is cut. Built only by scripts/fuzz.
#include "ReplyAssemblerRun.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 1)
        return 0;
    const std::span<const BYTE> stream(pData + 1, nSize - 1);
    const std::vector<std::size_t> sizes = {std::size_t{pData[0]} % 65 + 1, 1, 400};
    std::string strFault;
    CReplyAssembler chunked;
    const assembler_run::Frames frames = assembler_run::Run(chunked, stream, sizes, &strFault);
    CReplyAssembler bytewise;
    const assembler_run::Frames single = assembler_run::Run(bytewise, stream, {1}, &strFault);
    if (strFault.empty() && frames != single)
        strFault = "the frames depend on the chunking";
    if (!strFault.empty()) {
        std::fprintf(stderr, "reply assembler: %s\n", strFault.c_str());
        __builtin_trap();
    }
    return 0;
}
