// The main view's settings in the settings store (under "Software\RKV 20417 B-AV1.00_GB2312.exe",
// all strings):
//   "DspMcu": "Name" the firmware file, "Path" its folder, "Language" "Chinese"/"English".
//   "PC_File": "File_Path", "AllFile_Path", "Map_Path", "Hex": folders of the PC files.
//   "Line_Set": "Line_Set", the EQ-curve display option as a decimal number.
// The saved language overrides the system locale; an empty one is written from it. A value
// longer than its buffer (terminator included) cannot be read, and a folder that no longer
// exists reads as the documents folder (written back for a PC-file kind). A folder the user
// can no longer read stays remembered as it is, since it may be read again (its rights
// restored, its drive back): a dialog starts in the documents folder instead, and only the
// dialog's OK stores another.
#pragma once

#include <cstddef>
#include <string>

class ISettingsStore;

class CViewSettings
{
public:
    static constexpr const char* kRegistryKey = "Software\\RKV 20417 B-AV1.00_GB2312.exe";
    static constexpr const char* kDspMcuSection = "Software\\RKV 20417 B-AV1.00_GB2312.exe\\DspMcu";
    static constexpr const char* kPcFileSection =
        "Software\\RKV 20417 B-AV1.00_GB2312.exe\\PC_File";
    static constexpr const char* kLineSetSection =
        "Software\\RKV 20417 B-AV1.00_GB2312.exe\\Line_Set";
    // Buffer sizes of the values, terminator included: a longer value cannot be read.
    static constexpr std::size_t kNameBuffer = 300;
    static constexpr std::size_t kPathBuffer = 260;
    static constexpr std::size_t kLanguageBuffer = 10;
    static constexpr std::size_t kLineSetBuffer = 10;

    // The remembered folder of a PC-file kind 1..3 or of the firmware (kind 4).
    std::string& FilePath(int nKind) { return m_szFilePath[nKind - 1]; }
    // The folder a file dialog of the kind starts in: the remembered one when the user can
    // read it, else the documents folder.
    std::string StartFolder(int nKind) const;

    // "PC_File": the folder of kind nKind (1..4) read or written; a store without the group
    // gets every folder as the documents folder; kind 0 only makes sure the group exists.
    int LoadFilePath(int nKind);
    int SaveFilePath(int nKind);
    // A remembered folder a file dialog may start in: there, and the user can read it.
    static bool CanStartIn(const std::string& strPath);
    // "DspMcu": read, or written where the section has no values.
    int LoadDspMcuSettings();
    void ReadDspMcuSettings(); // reads only
    int SaveDspMcuSettings();  // never creates the section
    // "Line_Set" into g_nLineSet (written from it where the section is empty).
    int LoadLineSet();
    int SaveLineSet();
    bool HasDspMcuSection() const;

    // The user's documents folder; the home folder where there is none (or it cannot be
    // read).
    static std::string MyDocuments();

private:
    // No folder there (nor an empty path): it reads as the documents folder. A folder that
    // is there but cannot be read is not gone.
    static bool IsGone(const std::string& strPath);
    ISettingsStore& Store() const;
    bool ReadValue(const char* pszSection, const char* pszValue, std::size_t nBuffer,
                   std::string& strOut) const;
    // A fresh "PC_File" group: every folder is the documents folder.
    void WriteAllFilePaths();

    std::string m_szFilePath[4]; // folders of the PC-file kinds 1-3 and of the firmware (kind 4)
};
