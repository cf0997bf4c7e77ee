// The folder that was current when the program started (the main view's initial update
// sets it). The export proposes its files below it. A reference into g_TablesState.
#pragma once

#include <string>

extern std::string& g_szBasePath;
