/*
 * Binds the base-path name to the string held in the shared tables state.
 */
#include "tables/BasePath.h"

#include "tables/CProgramDlg.h"

std::string& g_szBasePath = g_TablesState.szBasePath;
