// libFuzzer target: arbitrary firmware files through the file check and the upgrade's step
// machine (input layout in FirmwareFuzzInput.h). Built only by scripts/fuzz.
#include "FirmwareFuzzInput.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string strFault = fuzz::RunFirmwareInput(pData, nSize);
    if (!strFault.empty()) {
        std::fprintf(stderr, "firmware file: %s\n", strFault.c_str());
        __builtin_trap();
    }
    return 0;
}
