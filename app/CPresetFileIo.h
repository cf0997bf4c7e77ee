// Reading and writing the PC files on disk; the formats are CPresetFiles'.
//
// A load reads the whole file first: a path that is not a regular file, or a file larger
// than the largest form of its kind, is not read at all. A save writes the whole file
// beside the target and renames it over the target (CFileSave), so a failed save leaves
// the old file as it was and never a half-written one; a link to a regular file is written
// through and stays a link, and a save onto anything else (a named pipe, a device node, a
// folder, a link to one of those or to nothing) is refused before anything is written.
#pragma once

#include "model/data/CPresetFiles.h"
#include "platform/WinTypes.h"

#include <QString>
#include <optional>
#include <vector>

class CVXM350Doc;

class CPresetFileIo
{
public:
    // The file's bytes when it may be a file of the kind; false when it cannot be read,
    // is not a regular file or is too large to be one.
    static bool ReadBytes(const QString& strPath, PresetFileKind eKind, std::vector<BYTE>& bytes);
    // Writes the bytes atomically; false on any failure or refusal, with nothing changed.
    static bool WriteBytes(const QString& strPath, const std::vector<BYTE>& bytes);

    // Loads through the document's routine: 1 applied, 0 unreadable or refused.
    static int Load(CVXM350Doc& doc, PresetFileKind eKind, const QString& strPath);
    // Stores through the document's routine and writes the file: 1 written, 0 failed.
    static int Save(CVXM350Doc& doc, PresetFileKind eKind, const QString& strPath);

    // CPresetFiles' extension rule and kind by extension on a path of the interface.
    static QString WithExtension(const QString& strPath, PresetFileKind eKind);
    static std::optional<PresetFileKind> KindFromPath(const QString& strPath);
};
