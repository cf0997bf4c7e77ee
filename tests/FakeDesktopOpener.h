// A desktop opener of the test's own, so that a test of the help command starts no program
// of the machine's: while the object lives, PATH is a scratch folder alone that holds an
// "xdg-open" script with the given body (without a body: no opener at all). The script runs
// under /bin/sh with nothing else on PATH, so it calls other programs by their full path;
// "${0%/*}" is the scratch folder, where it may leave files for the test.
//
// The opener's end counts within its wait on the scaled clock, which at the tests' usual
// scale is shorter than starting a shell on a loaded machine: the clock runs at 0.2 (a wait
// of one second) at least while the object lives.
#pragma once

#include "platform/CTiming.h"
#include "res/CDesktopOpener.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>

class CFakeDesktopOpener
{
public:
    static constexpr double MIN_SCALE = 0.2;

    explicit CFakeDesktopOpener(const char* pszBody)
        : m_strSavedPath(qgetenv("PATH")), m_dSavedScale(CTiming::Scale())
    {
        CTiming::SetScale(std::max(m_dSavedScale, MIN_SCALE));
        if (pszBody != nullptr) {
            QFile script(QDir(m_dir.path()).filePath(QLatin1String(CDesktopOpener::OPENER)));
            if (script.open(QIODevice::WriteOnly)) {
                script.write(QByteArray("#!/bin/sh\n") + pszBody + "\n");
                script.close();
                script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~CFakeDesktopOpener()
    {
        qputenv("PATH", m_strSavedPath);
        CTiming::SetScale(m_dSavedScale);
    }
    CFakeDesktopOpener(const CFakeDesktopOpener&) = delete;
    CFakeDesktopOpener& operator=(const CFakeDesktopOpener&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    // A file of the scratch folder (what a script left there).
    QString FilePath(const QString& strName) const { return QDir(m_dir.path()).filePath(strName); }

private:
    QTemporaryDir m_dir;
    QByteArray m_strSavedPath;
    double m_dSavedScale;
};
