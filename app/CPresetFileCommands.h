// The view's PC-file commands: the file dialogs, the checks and the apply of a loaded
// file, over the view's operations (IPresetFileHost).
//
// Dialogs run through CFileDialogRunner. A save dialog's path gets the kind's extension
// unless it ends in exactly "." + that extension (CPresetFiles::WithExtension); the
// remembered folder becomes the chosen file's folder, stored only after OK. A refused or
// unreadable file shows the kind's read message (prompt caption, no time-out) and changes
// nothing; a failed save shows the save message, leaves the old file as it was, and what
// follows a save (the preset name, g_bModelChanged) does not happen.
//
// While the tuning is locked the loads of one and all presets do nothing: no dialog, and a
// tuning that locked while the dialog was open is not replaced by the file then chosen.
//
// The loads of one and all presets hold g_csSendQueue while they apply the file and queue
// its frames, and release it before any message box, before the panels refresh (a refresh
// may show a box) and before WM_PRESET_FILE_LOADED is posted: a modal box under the lock
// would stall the worker.
#pragma once

#include "model/data/CPresetFiles.h"

#include <QString>
#include <functional>
#include <string_view>

class IPresetFileHost;

class CPresetFileCommands
{
public:
    explicit CPresetFileCommands(IPresetFileHost& host) : m_host(host) {}

    // Each returns 1 when a file was written or applied, else 0.
    int SavePresetFile();
    int ReadPresetFile();
    // Asks for the all-presets file before the presets are read from the device; the
    // path goes to g_strAllFilePath.
    int ChooseAllPresetsFile();
    // Writes g_strAllFilePath once the six presets have arrived.
    int SaveAllPresetsFile();
    int ReadAllPresetsFile();
    int SaveOutputMapFile();
    // Reads the map into g_byOutputMap and g_OutputCrossovers; the output page applies it.
    int ReadOutputMapFile();

    // The live image's preset name on the preset-name button ("Custom" shown as "自定义"
    // in Chinese); the next synchronisation step sends it (system item 0).
    void ShowPresetNameFromImage();

    // The settings' number of a kind's remembered folder (1 one preset, 2 all presets,
    // 3 output map).
    static int FolderKind(PresetFileKind eKind);
    // The file dialog's filter of a kind (".kzas (*.kzas)").
    static QString DialogFilter(PresetFileKind eKind);

private:
    // The path chosen in the kind's dialog (empty: cancelled), with the extension rule
    // applied on saving; the folder is stored after OK. The title (the chosen name
    // without its extension) goes to pstrTitle.
    QString ChooseFile(PresetFileKind eKind, bool bOpen, QString* pstrTitle = nullptr);
    // Reads the whole file and, holding g_csSendQueue, runs the document's routine and,
    // when the file was applied, then applied(); the read message (lock released) when
    // the file cannot be read or is refused. 1 applied, 0 not.
    int LoadAndApply(PresetFileKind eKind, const QString& strPath,
                     const std::function<void()>& applied);
    // Writes the kind's file through the document's routine; the save message on failure.
    int SaveFile(PresetFileKind eKind, const QString& strPath);
    // The kind's message in the program message box: prompt caption, no time-out.
    static void ShowMessage(std::string_view strText);

    IPresetFileHost& m_host;
};
