// libFuzzer target: arbitrary chunk sequences through the command engine's assembler and
// dispatcher (input layout in KTVCommandFuzzInput.h). Built only by scripts/fuzz.
#include "KTVCommandFuzzInput.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string strFault = fuzz::RunKTVCommandInput(pData, nSize);
    if (!strFault.empty()) {
        std::fprintf(stderr, "command engine: %s\n", strFault.c_str());
        __builtin_trap();
    }
    return 0;
}
