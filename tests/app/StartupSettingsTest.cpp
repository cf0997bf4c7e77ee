// The settings file at start-up: a first start writes every value it lacks in one save of
// the file (each save is synced to disk twice, which a start cannot spend nine times), and
// a start that finds every value saved writes nothing. A file the store could not read is
// left as it is at start-up, and set aside when the user chooses a file's folder.
#include "AppFixture.h"
#include "platform/CIniSettingsStore.h"
#include "platform/CLog.h"
#include "res/CFileDialogRunner.h"
#include "res/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

class StartupSettingsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_strFolder = m_dir.path().toStdString();
        m_pIni = std::make_unique<CIniSettingsStore>(m_strFolder + "/vxm350.ini");
        theApp.SetSettingsStore(m_pIni.get());
        m_nWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(m_nWatch, 0);
        // The temporary's move out is watched too: it keeps two saves' moves in, which are
        // alike, from being merged into one event.
        ASSERT_GE(::inotify_add_watch(m_nWatch, m_strFolder.c_str(), IN_MOVED_FROM | IN_MOVED_TO),
                  0);
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        ::close(m_nWatch);
    }

    // How often the file was replaced by a saved copy since the last call.
    int Saves()
    {
        int nSaves = 0;
        alignas(inotify_event) std::array<char, 4096> buffer{};
        for (int nRead = 0; nRead < 100; ++nRead) { // bounded: the events are already queued
            const ssize_t nBytes = ::read(m_nWatch, buffer.data(), buffer.size());
            if (nBytes <= 0)
                break;
            for (ssize_t nAt = 0; nAt < nBytes;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer.data() + nAt);
                if ((pEvent->mask & IN_MOVED_TO) != 0 && pEvent->len > 0 &&
                    std::strcmp(pEvent->name, "vxm350.ini") == 0)
                    ++nSaves;
                nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            }
        }
        return nSaves;
    }

    QTemporaryDir m_dir;
    std::string m_strFolder;
    std::unique_ptr<CIniSettingsStore> m_pIni;
    int m_nWatch = -1;
};

TEST_F(StartupSettingsTest, AFirstStartSavesTheFileOnceAndALaterStartNotAtAll)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Saves(), 1);
    CIniSettingsStore reader(m_strFolder + "/vxm350.ini");
    EXPECT_EQ(reader.GetString(CViewSettings::kDspMcuSection, "Language"), "English");
    EXPECT_TRUE(reader.HasValue(CViewSettings::kDspMcuSection, "Name"));
    EXPECT_FALSE(reader.GetString(CViewSettings::kDspMcuSection, "Path").empty());
    EXPECT_EQ(reader.GetKeys(CViewSettings::kPcFileSection).size(), 4u);
    EXPECT_EQ(reader.GetString(CViewSettings::kLineSetSection, "Line_Set"), "1");
    Stop();
    static_cast<void>(Saves());

    ASSERT_TRUE(Start());
    EXPECT_EQ(Saves(), 0);
}

TEST_F(StartupSettingsTest, ARefusedFileIsKeptAtStartAndSetAsideWhenTheUserChoosesAFolder)
{
    const QString strIni = QString::fromStdString(m_strFolder + "/vxm350.ini");
    QByteArray binary;
    for (int i = 0; i < 64 * 1024; ++i)
        binary.append(static_cast<char>(i * 7 + 1));
    {
        QFile file(strIni);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(binary), binary.size());
    }
    std::vector<std::string> log;
    const CLog::Sink previous =
        CLog::SetSink([&](const std::string& strLine) { log.push_back(strLine); });

    // The start runs on the defaults in memory, writes nothing and says so once.
    ASSERT_TRUE(Start());
    EXPECT_EQ(Saves(), 0);
    QFile kept(strIni);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), binary);
    kept.close();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(m_strFolder + "/vxm350.ini holds binary bytes"), std::string::npos)
        << log[0];

    // A preset file saved into a folder the user chose: the settings are saved with it.
    ASSERT_NE(g_pView, nullptr);
    const QString strPreset = QString::fromStdString(m_strFolder + "/tune.kzas");
    {
        CFileDialogRunner::ScopedHook fileHook([&](const FileDialogRequest&) { return strPreset; });
        EXPECT_TRUE(g_pView->OnCmdMsg(ID_SAVE_PRESET_FILE));
    }
    CLog::SetSink(previous);
    EXPECT_EQ(Saves(), 1);
    const QStringList aside =
        QDir(QString::fromStdString(m_strFolder)).entryList({QStringLiteral("vxm350.ini.bad-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile old(QString::fromStdString(m_strFolder) + QLatin1Char('/') + aside[0]);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), binary);
    CIniSettingsStore reader(m_strFolder + "/vxm350.ini");
    EXPECT_EQ(reader.GetString(CViewSettings::kDspMcuSection, "Language"), "English");
    EXPECT_EQ(reader.GetString(CViewSettings::kPcFileSection, "File_Path"), m_strFolder);
}

} // namespace
