// String table of the file dialogs' name field and of their list's Type column. UTF-8.
#include "res/CStringTable.h"
#include "res/ResourceIdsFiles.h"

namespace {

// Each entry pairs an id with its Chinese text, then its English text. Most %1 entries put the
// placeholder on a line of its own above the message, while the replace prompt and the suffixed
// type keep it within the sentence.
constexpr StringEntry kStrings[] = {
    {IDS_FILE_NAME_BLANK, "请输入文件名。", "Type a name for the file."},
    {IDS_FILE_NO_FOLDER, "%1\n没有这个文件夹。", "%1\nThere is no such folder."},
    {IDS_FILE_FOLDER_UNREADABLE, "%1\n无法读取这个文件夹。", "%1\nThis folder cannot be read."},
    {IDS_FILE_NAME_TOO_LONG, "文件名太长。", "The file name is too long."},
    {IDS_FILE_NOT_FOUND, "%1\n此文件夹中没有这个文件。", "%1\nThis folder has no such file."},
    {IDS_FILE_REPLACE, "%1 已存在。\n要替换它吗?",
     "%1 already exists.\nDo you want to replace it?"},
    {IDS_FILE_TYPE_DRIVE, "驱动器", "Drive"},
    {IDS_FILE_TYPE_FOLDER, "文件夹", "Folder"},
    {IDS_FILE_TYPE_SHORTCUT, "快捷方式", "Shortcut"},
    {IDS_FILE_TYPE_UNKNOWN, "未知", "Unknown"},
    {IDS_FILE_TYPE_FILE, "文件", "File"},
    {IDS_FILE_TYPE_SUFFIXED, "%1 文件", "%1 File"},
};

} // namespace

// The span takes its length from the array, so an entry added above needs no count changed here.
const std::span<const StringEntry> g_StringsFiles{kStrings};
