/*
 * Reads and writes the view's remembered folders, firmware settings and EQ-curve option in the
 * application's settings store. When a group holds no keys, it is first seeded from the current
 * values. Every read goes through ReadValue, which refuses a value that does not fit its stated
 * buffer, and a folder that IsGone falls back to MyDocuments. m_szFilePath holds four folders
 * indexed by kind minus one; slot 3 (kind 4) serves both the "Hex" value of "PC_File" and the
 * "Path" value of "DspMcu". Every load and save here returns 1.
 */
#include "app/CViewSettings.h"

#include "app/AppGlobals.h"
#include "app/CVXM350App.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CNumberText.h"
#include "platform/ISettingsStore.h"
#include "res/CFolderAccess.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// The "PC_File" value of each file kind 1..4.
constexpr const char* kFilePathValues[4] = {"File_Path", "AllFile_Path", "Map_Path", "Hex"};

} // namespace

std::string CViewSettings::MyDocuments()
{
    // The documents location may be empty or unreadable, so CanStartIn checks it before the home
    // folder is used instead.
    const QString strDocs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (CanStartIn(strDocs.toStdString()))
        return strDocs.toStdString();
    return QDir::homePath().toStdString();
}

ISettingsStore& CViewSettings::Store() const
{
    return theApp.GetSettings();
}

bool CViewSettings::HasDspMcuSection() const
{
    // A section counts as present only when it holds at least one key.
    return !Store().GetKeys(kDspMcuSection).empty();
}

bool CViewSettings::ReadValue(const char* pszSection, const char* pszValue, std::size_t nBuffer,
                              std::string& strOut) const
{
    ISettingsStore& store = Store();
    if (!store.HasValue(pszSection, pszValue))
        return false;
    std::string strValue = store.GetString(pszSection, pszValue);
    // With kPathBuffer 260, a 259-character path is read but a 260-character one fails; strOut is
    // assigned only on success, so a failed read leaves its old value.
    if (strValue.size() + 1 > nBuffer)
        return false; // does not fit the buffer: the read fails
    strOut = std::move(strValue);
    return true;
}

bool CViewSettings::IsGone(const std::string& strPath)
{
    return CFolderAccess::Of(QString::fromStdString(strPath), CFolderAccess::Use::List) ==
           CFolderAccess::State::Missing;
}

bool CViewSettings::CanStartIn(const std::string& strPath)
{
    return CFolderAccess::IsReadable(QString::fromStdString(strPath), CFolderAccess::Use::List);
}

std::string CViewSettings::StartFolder(int nKind) const
{
    // nKind must be 1..4; this lookup does not check the range.
    const std::string& strPath = m_szFilePath[nKind - 1];
    return CanStartIn(strPath) ? strPath : MyDocuments();
}

void CViewSettings::WriteAllFilePaths()
{
    const std::string strDocs = MyDocuments();
    // All four values are written, whichever kind the caller asked for.
    for (int i = 0; i < 4; ++i) {
        m_szFilePath[i] = strDocs;
        Store().WriteString(kPcFileSection, kFilePathValues[i], strDocs);
    }
}

int CViewSettings::LoadFilePath(int nKind)
{
    // A missing group is seeded whole, and the requested kind is not read, since it already holds
    // the documents folder.
    if (Store().GetKeys(kPcFileSection).empty()) {
        WriteAllFilePaths();
        return 1;
    }
    // Kind 0 or any other out-of-range kind stops here, once the group is known to exist.
    if (nKind < 1 || nKind > 4)
        return 1;
    std::string& strPath = m_szFilePath[nKind - 1];
    // An absent value, one that is too long, or a folder that no longer exists is replaced by the
    // documents folder and written back; a folder that exists but cannot be read is kept.
    if (!ReadValue(kPcFileSection, kFilePathValues[nKind - 1], kPathBuffer, strPath) ||
        IsGone(strPath)) {
        strPath = MyDocuments();
        Store().WriteString(kPcFileSection, kFilePathValues[nKind - 1], strPath);
    }
    return 1;
}

int CViewSettings::SaveFilePath(int nKind)
{
    if (Store().GetKeys(kPcFileSection).empty()) {
        WriteAllFilePaths();
        return 1;
    }
    if (nKind < 1 || nKind > 4)
        return 1; // only makes sure the group exists
    // The folder of a file the user chose: a save the user asked for, which also replaces a
    // settings file the store kept because it could not read it (set aside, not deleted).
    Store().WriteString(kPcFileSection, kFilePathValues[nKind - 1], m_szFilePath[nKind - 1]);
    Store().SaveByUser();
    return 1;
}

int CViewSettings::LoadDspMcuSettings()
{
    ISettingsStore& store = Store();
    // On first run the section is seeded from g_strFirmwarePath, folder slot 3 and g_strLanguage,
    // and nothing is read.
    if (store.GetKeys(kDspMcuSection).empty()) {
        store.WriteString(kDspMcuSection, "Name", g_strFirmwarePath);
        store.WriteString(kDspMcuSection, "Path", m_szFilePath[3]);
        store.WriteString(kDspMcuSection, "Language", g_strLanguage);
        return 1;
    }
    ReadDspMcuSettings();
    return 1;
}

void CViewSettings::ReadDspMcuSettings()
{
    // A failed read of Name or Language leaves the global as it was; only Path gets a fallback,
    // and that fallback is not written back.
    ReadValue(kDspMcuSection, "Name", kNameBuffer, g_strFirmwarePath);
    if (!ReadValue(kDspMcuSection, "Path", kPathBuffer, m_szFilePath[3]) || IsGone(m_szFilePath[3]))
        m_szFilePath[3] = MyDocuments();
    ReadValue(kDspMcuSection, "Language", kLanguageBuffer, g_strLanguage);
}

int CViewSettings::SaveDspMcuSettings()
{
    ISettingsStore& store = Store();
    if (store.GetKeys(kDspMcuSection).empty())
        return 1; // never creates the key
    store.WriteString(kDspMcuSection, "Name", g_strFirmwarePath);
    store.WriteString(kDspMcuSection, "Path", m_szFilePath[3]);
    store.WriteString(kDspMcuSection, "Language", g_strLanguage);
    return 1;
}

int CViewSettings::LoadLineSet()
{
    ISettingsStore& store = Store();
    std::string strValue;
    if (store.GetKeys(kLineSetSection).empty()) {
        store.WriteString(kLineSetSection, "Line_Set", std::to_string(g_nLineSet));
        return 1;
    }
    // A value of ten characters or more fails the read and leaves g_nLineSet unchanged.
    if (ReadValue(kLineSetSection, "Line_Set", kLineSetBuffer, strValue))
        g_nLineSet = CNumberText::AtoI(strValue);
    return 1;
}

int CViewSettings::SaveLineSet()
{
    ISettingsStore& store = Store();
    // Only an existing section is written; LoadLineSet is what creates it.
    if (!store.GetKeys(kLineSetSection).empty())
        store.WriteString(kLineSetSection, "Line_Set", std::to_string(g_nLineSet));
    return 1;
}
