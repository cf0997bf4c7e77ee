// libFuzzer target: the reply assembler alone. The first byte picks the chunk sizes, the
// rest is the stream; every frame must be well formed, and the frames must not depend on
// how the stream is cut. Built only by scripts/fuzz.
#include "ReplyAssemblerRun.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string strFault = assembler_run::RunInput(pData, nSize);
    if (!strFault.empty()) {
        std::fprintf(stderr, "reply assembler: %s\n", strFault.c_str());
        __builtin_trap();
    }
    return 0;
}
