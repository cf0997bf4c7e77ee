// Texts of the file dialogs' name field and of their list's Type column (res/StringsFiles.cpp).
// They use 22600-22699.
#pragma once

#include "platform/WinTypes.h"

constexpr UINT IDS_FILE_NAME_BLANK = 22600;
constexpr UINT IDS_FILE_NO_FOLDER = 22601;         // %1 the folder
constexpr UINT IDS_FILE_FOLDER_UNREADABLE = 22605; // %1 the folder
constexpr UINT IDS_FILE_NAME_TOO_LONG = 22602;
constexpr UINT IDS_FILE_NOT_FOUND = 22603; // %1 the name
constexpr UINT IDS_FILE_REPLACE = 22604;   // %1 the name

// The words of the list's Type column. The English text is the source text Qt asks its
// translators for under the file icon provider's context (CFileTypeTranslator).
constexpr UINT IDS_FILE_TYPE_DRIVE = 22610;
constexpr UINT IDS_FILE_TYPE_FOLDER = 22611;
constexpr UINT IDS_FILE_TYPE_SHORTCUT = 22612;
constexpr UINT IDS_FILE_TYPE_UNKNOWN = 22613;
constexpr UINT IDS_FILE_TYPE_FILE = 22614;     // a file without a suffix
constexpr UINT IDS_FILE_TYPE_SUFFIXED = 22615; // %1 the suffix
