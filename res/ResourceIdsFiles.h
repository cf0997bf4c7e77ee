// Texts of the file dialogs' name field (res/StringsFiles.cpp). They use 22600-22699.
#pragma once

#include "platform/WinTypes.h"

constexpr UINT IDS_FILE_NAME_BLANK = 22600;
constexpr UINT IDS_FILE_NO_FOLDER = 22601;         // %1 the folder
constexpr UINT IDS_FILE_FOLDER_UNREADABLE = 22605; // %1 the folder
constexpr UINT IDS_FILE_NAME_TOO_LONG = 22602;
constexpr UINT IDS_FILE_NOT_FOUND = 22603; // %1 the name
constexpr UINT IDS_FILE_REPLACE = 22604;   // %1 the name
