// Points the home folder ("~" in a typed path) at a folder of the test for as long as it
// lives, and puts the one before back when it goes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class CScopedHome
{
public:
    explicit CScopedHome(const QString& strHome)
        : m_bHad(qEnvironmentVariableIsSet("HOME")), m_strSaved(qgetenv("HOME"))
    {
        qputenv("HOME", strHome.toLocal8Bit());
    }
    ~CScopedHome()
    {
        if (m_bHad)
            qputenv("HOME", m_strSaved);
        else
            qunsetenv("HOME");
    }
    CScopedHome(const CScopedHome&) = delete;
    CScopedHome& operator=(const CScopedHome&) = delete;

private:
    bool m_bHad;
    QByteArray m_strSaved;
};
