/*
 * Runs the view's PC-file commands: each picks a path through ChooseFile, then writes through
 * SaveFile or reads through LoadAndApply, and on success tells the host what to refresh, send or
 * post. LoadAndApply hands the document an archive over the file's bytes while g_csSendQueue is
 * held, and runs the caller's apply step inside that same lock, so the image change and the frames
 * it queues happen together. Globals such as g_bDeviceLocked, g_bModelChanged, g_strAllFilePath
 * and g_bSendItem0 carry state between these commands and the rest of the program.
 * ChooseAllPresetsFile has to run before SaveAllPresetsFile, which writes to the path the first
 * one stored.
 */
#include "app/CPresetFileCommands.h"

#include "app/CPresetFileIo.h"
#include "app/CVXM350Doc.h"
#include "app/IPresetFileHost.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "platform/CArchive.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"

#include <QFileInfo>
#include <mutex>
#include <vector>

namespace {

// Message-box values of the prompt caption without a time-out.
constexpr int kPromptChinese = -2;
constexpr int kPromptEnglish = -3;
// The device's code of "no source".
constexpr BYTE kSourceOffCode = 255;

} // namespace

// Mode breaks out of the switch and gets 0, as does any value outside the enum.
int CPresetFileCommands::FolderKind(PresetFileKind eKind)
{
    switch (eKind) {
    case PresetFileKind::Preset:
        return 1;
    case PresetFileKind::AllPresets:
        return 2;
    case PresetFileKind::OutputMap:
        return 3;
    case PresetFileKind::Mode:
        break;
    }
    return 0;
}

QString CPresetFileCommands::DialogFilter(PresetFileKind eKind)
{
    const QString strExt = FromUtf8(CPresetFiles::Extension(eKind));
    return QStringLiteral(".%1 (*.%1)").arg(strExt);
}

void CPresetFileCommands::ShowMessage(std::string_view strText)
{
    // The caption value follows the interface language at the moment of the call.
    AfxMessageBox(FromUtf8(strText), MB_OK, g_bChineseUi ? kPromptChinese : kPromptEnglish);
}

QString CPresetFileCommands::ChooseFile(PresetFileKind eKind, bool bOpen, QString* pstrTitle)
{
    const int nKind = FolderKind(eKind);
    FileDialogRequest request;
    request.bOpen = bOpen;
    request.strFolder = QString::fromStdString(m_host.LoadFolder(nKind));
    request.strFilter = DialogFilter(eKind);
    request.strDefaultSuffix = FromUtf8(CPresetFiles::Extension(eKind));
    request.bAlwaysSuffix = true; // the kind's extension rule, so a replace is asked about
    const QString strChosen = CFileDialogRunner::Run(request, m_host.DialogParent());
    if (strChosen.isEmpty())
        return {};
    const QFileInfo chosen(strChosen);
    if (pstrTitle != nullptr)
        *pstrTitle = chosen.completeBaseName();
    // The folder of the chosen file; the process's current directory is never changed.
    m_host.StoreFolder(nKind, chosen.absolutePath().toStdString());
    // Only a save path goes through the extension rule; an opened path is returned exactly as
    // chosen.
    return bOpen ? strChosen : CPresetFileIo::WithExtension(strChosen, eKind);
}

int CPresetFileCommands::SaveFile(PresetFileKind eKind, const QString& strPath)
{
    if (CPresetFileIo::Save(m_host.Document(), eKind, strPath))
        return 1;
    ShowMessage(CPresetFiles::SaveErrorText(eKind));
    return 0;
}

int CPresetFileCommands::SavePresetFile()
{
    QString strTitle;
    const QString strPath = ChooseFile(PresetFileKind::Preset, false, &strTitle);
    // A cancelled dialog and a failed save both return before the name or g_bModelChanged are
    // touched, so the model still counts as changed.
    if (strPath.isEmpty() || !SaveFile(PresetFileKind::Preset, strPath))
        return 0;
    // The file's title names the live preset, which then goes to the device: not while the
    // tuning is locked, which nothing but the password changes.
    if (!g_bDeviceLocked)
        m_host.SetPresetNameFromFile(strTitle);
    // Cleared whenever the file was written, including when the lock kept the name from changing.
    g_bModelChanged = 0;
    return 1;
}

int CPresetFileCommands::LoadAndApply(PresetFileKind eKind, const QString& strPath,
                                      const std::function<void()>& applied)
{
    std::vector<BYTE> bytes;
    // nResult stays 0 when the bytes cannot be read, so an unreadable file and one the document
    // refuses show the same read message.
    int nResult = 0;
    if (CPresetFileIo::ReadBytes(strPath, eKind, bytes)) {
        // The lock covers both Serialize and applied(), and it ends at the closing brace, before
        // ShowMessage runs.
        std::scoped_lock lock(g_csSendQueue);
        CArchive ar{std::span<const BYTE>(bytes)};
        nResult = m_host.Document().Serialize(eKind, ar);
        if (nResult)
            applied();
    }
    if (!nResult)
        ShowMessage(CPresetFiles::ReadErrorText(eKind));
    return nResult;
}

int CPresetFileCommands::ReadPresetFile()
{
    constexpr PresetFileKind KIND = PresetFileKind::Preset;
    if (g_bDeviceLocked)
        return 0;
    QString strTitle;
    const QString strPath = ChooseFile(KIND, true, &strTitle);
    // The tuning may have locked while the dialog was open (a device image with the marks).
    if (strPath.isEmpty() || g_bDeviceLocked)
        return 0;
    // Runs inside LoadAndApply's lock and only after the document accepted the file; strTitle is
    // captured by reference and outlives the call.
    const int nResult = LoadAndApply(KIND, strPath, [&] {
        m_host.ClearLinks();
        m_host.SetPresetNameFromFile(strTitle);
        m_host.SendPreset(0, FALSE);
    });
    if (!nResult)
        return 0;
    // The output-map check and the loaded message follow only a successful apply; a refused file
    // leaves both untouched.
    m_host.CheckOutputMapLock();
    m_host.PostPresetFileLoaded();
    return 1;
}

int CPresetFileCommands::ChooseAllPresetsFile()
{
    // Opened as a save dialog so the path gets the extension rule, although nothing is written
    // until SaveAllPresetsFile.
    const QString strPath = ChooseFile(PresetFileKind::AllPresets, false);
    if (strPath.isEmpty())
        return 0;
    g_strAllFilePath = strPath.toStdString();
    return 1;
}

int CPresetFileCommands::SaveAllPresetsFile()
{
    // No dialog of its own: the write goes to whatever path ChooseAllPresetsFile stored, and a
    // failure shows the save message.
    return SaveFile(PresetFileKind::AllPresets, QString::fromStdString(g_strAllFilePath));
}

int CPresetFileCommands::ReadAllPresetsFile()
{
    constexpr PresetFileKind KIND = PresetFileKind::AllPresets;
    if (g_bDeviceLocked)
        return 0;
    const QString strPath = ChooseFile(KIND, true);
    if (strPath.isEmpty() || g_bDeviceLocked)
        return 0;
    const int nResult = LoadAndApply(KIND, strPath, [this] {
        // The load checked the input channel, configuration and source code.
        g_nInputConfig = g_byInputConfig;
        g_SourceSelect.SelectRow(g_byInputChannel, g_byInputConfig);
        // A code of 255 or above becomes SOURCE_OFF; a code of 3 stays 3.
        g_SourceSelect.m_nCurSource =
            g_bySourceCode >= kSourceOffCode ? SOURCE_OFF : g_bySourceCode;
        m_host.SelectInputSource(g_byInputChannel, FALSE);
        m_host.ClearLinks();
        m_host.RefreshOutputMap(FALSE);
        // SendAllPresets comes last, after the source, the links and the output map have been
        // updated.
        m_host.SendAllPresets();
    });
    if (!nResult)
        return 0;
    m_host.RefreshAllPanels();
    m_host.CheckOutputMapLock();
    // Called after LoadAndApply has released g_csSendQueue, because ShowPresetNameFromImage takes
    // that lock itself.
    ShowPresetNameFromImage();
    m_host.PostPresetFileLoaded();
    return 1;
}

int CPresetFileCommands::SaveOutputMapFile()
{
    const QString strPath = ChooseFile(PresetFileKind::OutputMap, false);
    // A cancelled dialog returns 0 with no message; only a failed write shows one.
    if (strPath.isEmpty())
        return 0;
    return SaveFile(PresetFileKind::OutputMap, strPath);
}

int CPresetFileCommands::ReadOutputMapFile()
{
    constexpr PresetFileKind KIND = PresetFileKind::OutputMap;
    const QString strPath = ChooseFile(KIND, true);
    if (strPath.isEmpty())
        return 0;
    // Unlike the preset loads, this takes no g_csSendQueue lock, runs no apply step and does not
    // check g_bDeviceLocked.
    if (CPresetFileIo::Load(m_host.Document(), KIND, strPath))
        return 1;
    ShowMessage(CPresetFiles::ReadErrorText(KIND));
    return 0;
}

void CPresetFileCommands::ShowPresetNameFromImage()
{
    std::string strName;
    {
        std::scoped_lock lock(g_csSendQueue);
        // Only the first NAME_SIZE bytes of the image are turned into text.
        strName = BytesToText(g_ParamImage.Data(), ParamImage::NAME_SIZE);
    }
    QString strShown = QString::fromStdString(strName);
    // Any name other than g_strPresetName, or any name on an English interface, is shown exactly
    // as read.
    if (strName == g_strPresetName && g_bChineseUi)
        strShown = QStringLiteral("自定义");
    // An empty name leaves the button unchecked.
    m_host.ShowPresetNameButton(strShown, strName.empty() ? FALSE : TRUE);
    // Set even when the name is empty.
    g_bSendItem0 = 1;
}
