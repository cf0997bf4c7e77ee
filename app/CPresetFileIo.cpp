/*
 * Moves PC-file bytes between disk and the document: ReadBytes fills a buffer that Load wraps in a
 * CArchive for CVXM350Doc::Serialize, and Save runs Serialize into a buffer that WriteBytes hands
 * to CFileSave. Size limits and extension rules per kind come from CPresetFiles; this file adds
 * the size checks and the path conversions.
 */
#include "app/CPresetFileIo.h"

#include "app/CVXM350Doc.h"
#include "platform/CArchive.h"
#include "platform/CFileSave.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <string_view>

bool CPresetFileIo::ReadBytes(const QString& strPath, PresetFileKind eKind,
                              std::vector<BYTE>& bytes)
{
    // A pipe or a device would block or never end: only regular files are read.
    const QFileInfo info(strPath);
    const auto nMax = static_cast<qint64>(CPresetFiles::MaxFileSize(eKind));
    // The size here is the one seen before opening, so it can differ from what is read.
    if (!info.isFile() || info.size() > nMax)
        return false;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file may have grown since it was looked at: read one byte more than allowed.
    const QByteArray data = file.read(nMax + 1);
    // With a limit of 100, a file of 100 bytes passes; if it has grown, 101 bytes come back and it
    // is refused.
    if (data.size() > nMax || file.error() != QFileDevice::NoError)
        return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

bool CPresetFileIo::WriteBytes(const QString& strPath, const std::vector<BYTE>& bytes)
{
    // encodeName gives the path in the local filesystem encoding expected by std::filesystem.
    const QByteArray name = QFile::encodeName(strPath);
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return CFileSave::Write(std::filesystem::path(name.toStdString()), data).bSaved;
}

int CPresetFileIo::Load(CVXM350Doc& doc, PresetFileKind eKind, const QString& strPath)
{
    std::vector<BYTE> bytes;
    if (!ReadBytes(strPath, eKind, bytes))
        return 0;
    CArchive ar{std::span<const BYTE>(bytes)};
    // Serialize's result is returned as it is, so any non-zero value counts as applied.
    return doc.Serialize(eKind, ar);
}

int CPresetFileIo::Save(CVXM350Doc& doc, PresetFileKind eKind, const QString& strPath)
{
    std::vector<BYTE> bytes;
    CArchive ar(bytes);
    doc.Serialize(eKind, ar);
    // Only the write decides between 1 and 0.
    return WriteBytes(strPath, bytes) ? 1 : 0;
}

QString CPresetFileIo::WithExtension(const QString& strPath, PresetFileKind eKind)
{
    return QString::fromStdString(CPresetFiles::WithExtension(strPath.toStdString(), eKind));
}

std::optional<PresetFileKind> CPresetFileIo::KindFromPath(const QString& strPath)
{
    return CPresetFiles::KindFromPath(strPath.toStdString());
}
