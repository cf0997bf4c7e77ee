// The checked-in golden PC files and small helpers to read and write test files.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

inline QString Golden(const char* pszName)
{
    return QDir(QStringLiteral(VXM_PRESET_FILES_DIR)).filePath(QString::fromLatin1(pszName));
}

inline QByteArray FileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Runs a save with the file-size limit at 1000 bytes (it holds for every user, root
// included), so the write fails part-way; returns the save's result, -1 when the limit
// could not be set.
inline int SaveCutShort(const std::function<int()>& save)
{
    struct rlimit old = {};
    if (getrlimit(RLIMIT_FSIZE, &old) != 0)
        return -1;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 1000;
    int nSaved = -1;
    if (setrlimit(RLIMIT_FSIZE, &limited) == 0) {
        nSaved = save();
        setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, previous);
    return nSaved;
}
