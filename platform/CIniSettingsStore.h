// Settings in an INI file, shared safely between running copies of the program.
//
// Every operation takes an advisory lock on "<file>.lock", reloads the file when it changed
// (another copy may have written it) and, when it changed something, rewrites the file
// whole (CFileSave: a temporary synced to disk before the rename, so a reader never sees
// half a file; a link to a regular file is written through and stays a link). Section
// names, keys and values are %-escaped where they hold characters that the INI syntax uses
// ('=', '[', ']', ';', '#', '%', '/', '\\', control characters, and spaces at either end).
//
// The file is untrusted input, and nothing the store cannot handle is ever destroyed:
// - A path where something other than a regular file (or a link to one) is, or that cannot
//   be examined (a device node, a named pipe, a folder, a link to one of those or to
//   nothing), is never read, locked beside, renamed over or created: the store keeps its
//   values in memory for the rest of the run, from the defaults, and logs once (CLog) which
//   file it will not write and why.
// - A regular file that cannot be opened or read, is larger than MAX_FILE_BYTES or holds
//   control characters other than tab and line ends is kept as it is: the defaults in
//   memory, one log line, and the program's own saves stay in memory. SaveByUser (the user
//   changed a setting) then renames the file aside to "<file>.bad-YYYYMMDD-HHMMSS", kept
//   for the user and never deleted, and writes a new one; nothing else replaces it.
// A file read normally is saved on every change: the save keeps the file's comments, blank
// lines and lines it does not understand where they were, rewrites only the values that
// changed, and adds new keys at the end of their section.
#pragma once

#include "platform/CMemorySettingsStore.h"
#include "platform/IFileSystem.h"

#include <ctime>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <sys/types.h>
#include <vector>

class CIniSettingsStore : public ISettingsStore
{
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // The file is reached through files: the system's own file system unless a test gives
    // another.
    explicit CIniSettingsStore(std::filesystem::path path, IFileSystem& files = PosixFileSystem());
    ~CIniSettingsStore() override;
    CIniSettingsStore(const CIniSettingsStore&) = delete;
    CIniSettingsStore& operator=(const CIniSettingsStore&) = delete;

    // $VXM350_CONFIG when set, else $XDG_CONFIG_HOME/vxm350/vxm350.ini, else
    // $HOME/.config/vxm350/vxm350.ini.
    static std::filesystem::path DefaultPath();

    std::string GetString(const std::string& strSection, const std::string& strKey,
                          const std::string& strDefault = {}) override;
    // False when the value could not be saved to the file (the reason is logged).
    bool WriteString(const std::string& strSection, const std::string& strKey,
                     const std::string& strValue) override;
    // False when there was no such value, or when the file could not be saved.
    bool DeleteValue(const std::string& strSection, const std::string& strKey) override;
    std::vector<std::string> GetKeys(const std::string& strSection) override;
    void Exclusive(const std::function<void()>& fn) override;
    // Sets a file kept as it was aside and writes what memory holds (see above); true at
    // once for a file that was read normally, false where the store keeps to memory.
    bool SaveByUser() override;

    const std::filesystem::path& Path() const { return m_path; }

    static std::string Escape(const std::string& str, bool bValue);
    static std::string Unescape(std::string_view str);

private:
    class CSession;

    // One line of the file as read: a value line knows its section and key; every other
    // line (comment, blank, section header, something else) is written back as it was.
    struct Line
    {
        std::string strText; // without the line end
        bool bValue = false;
        std::string strSection;
        std::string strKey;
        std::string strValue;
    };
    // In blocks rather than one array: a file of thousands of lines then needs no single
    // allocation of hundreds of kilobytes each time it is read or written. Blocks of 32
    // lines, where a deque's hold three: a file of a hundred lines is a few allocations.
    class LineList
    {
    public:
        static constexpr std::size_t BLOCK = 32;

        Line& emplace_back()
        {
            if (m_nCount % BLOCK == 0) {
                m_blocks.emplace_back();
                m_blocks.back().reserve(BLOCK);
            }
            ++m_nCount;
            return m_blocks.back().emplace_back();
        }
        void push_back(Line line) { emplace_back() = std::move(line); }
        Line& back() { return m_blocks.back().back(); }
        Line& operator[](std::size_t i) { return m_blocks[i / BLOCK][i % BLOCK]; }
        std::size_t size() const { return m_nCount; }
        bool empty() const { return m_nCount == 0; }
        void clear()
        {
            m_blocks.clear();
            m_nCount = 0;
        }

        // Calls fn(line) for every line, in order.
        template <class Fn>
        void ForEach(Fn&& fn) const
        {
            for (const std::vector<Line>& block : m_blocks)
                for (const Line& line : block)
                    fn(line);
        }
        template <class Fn>
        void ForEachMutable(Fn&& fn)
        {
            for (std::vector<Line>& block : m_blocks)
                for (Line& line : block)
                    fn(line);
        }

    private:
        std::vector<std::vector<Line>> m_blocks;
        std::size_t m_nCount = 0;
    };
    // What identifies the file's contents as last read or written.
    struct Stamp
    {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        timespec mtime{};
        // When anything about the file last changed, its permissions and owner included;
        // not part of the comparison (a rename changes it, the contents stay).
        timespec ctime{};
        bool operator==(const Stamp& other) const;
        // The same file, and nothing about it changed since.
        bool Untouched(const Stamp& other) const;
    };

    // What the store does with its file.
    enum class FileState {
        Normal,   // read normally, or not there yet: every change is saved
        Kept,     // a regular file that was refused: left as it is, changes stay in memory
        InMemory, // not a regular file: never touched again in this run
    };

    // At the start of an operation: what is at the path, its folder, the lock beside it.
    void Open();
    // Takes the lock beside the file; false, and nothing done, when it is not there and
    // !bMayCreate.
    bool Lock(bool bMayCreate);
    void CloseLock();
    void Load();
    // The file is left as it is and the defaults used (FileState::Kept).
    void Keep(const std::string& strReason, const Stamp* pStamp);
    // The path is not touched again (FileState::InMemory); what memory holds stays.
    void KeepInMemory(const std::string& strName, const std::string& strReason);
    void Parse(const std::string& strText);
    // The file's text for the values, and its lines in lines. Takes the lines of m_lines
    // over (moved, not copied: most of them are written as they were), so the caller must
    // set m_lines again or read the file again before the next save.
    std::string Render(const CMemorySettingsStore::SectionMap& sections, LineList& lines);
    // Writes the cache to the file when it was read normally; false (and a log line) when
    // it could not, and false without one while the store keeps to memory.
    [[nodiscard]] bool Save();
    // Writes the cache to the file, setting the old one aside with strAsideSuffix if given.
    [[nodiscard]] bool WriteFile(const std::string& strAsideSuffix);
    // After a change: saves at once in the outermost operation, later in a nested one.
    bool Changed();

    IFileSystem& m_files;
    std::filesystem::path m_path;
    std::string m_strLockPath; // "<file>.lock"
    std::recursive_mutex m_mutex;
    int m_nDepth = 0;
    int m_nLockFd = -1; // open while it is the file at "<file>.lock"
    dev_t m_lockDev = 0;
    ino_t m_lockIno = 0;
    bool m_bDirty = false;
    bool m_bHaveStamp = false;
    Stamp m_stamp;
    FileState m_eFile = FileState::Normal;
    bool m_bHaveRefusedStamp = false;
    Stamp m_refusedStamp;     // the kept file as it was refused: not read again while so
    std::string m_strRefusal; // the reason the file was last refused, logged once
    LineList m_lines;
    CMemorySettingsStore m_cache;
};
