// libFuzzer target: arbitrary files through the PC file loaders and the settings file reader
// (input layout in PresetFilesFuzzInput.h). Built only by scripts/fuzz.
#include "PresetFilesFuzzInput.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string strFault = fuzz::RunPresetFileInput(pData, nSize);
    if (!strFault.empty()) {
        std::fprintf(stderr, "file loaders: %s\n", strFault.c_str());
        __builtin_trap();
    }
    return 0;
}
