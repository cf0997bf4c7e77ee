// The program state of the model and the comm layer back to the start of the program (the
// layers' own resets); the comm fixtures call it before and after every test.
#pragma once

#include "comm/CommGlobals.h"
#include "model/image/ParamDefaults.h"

inline void ResetProgramState()
{
    ResetModelState();
    ResetCommState();
}
