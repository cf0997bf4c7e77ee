// The settings file at start-up: a first start writes every value it lacks in one save of
// the file (each save is synced to disk twice, which a start cannot spend nine times), and
// a start that finds every value saved writes nothing.
#include "AppFixture.h"
#include "platform/CIniSettingsStore.h"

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
    EXPECT_EQ(reader.GetString(CVXM350View::kDspMcuSection, "Language"), "English");
    EXPECT_TRUE(reader.HasValue(CVXM350View::kDspMcuSection, "Name"));
    EXPECT_FALSE(reader.GetString(CVXM350View::kDspMcuSection, "Path").empty());
    EXPECT_EQ(reader.GetKeys(CVXM350View::kPcFileSection).size(), 4u);
    EXPECT_EQ(reader.GetString(CVXM350View::kLineSetSection, "Line_Set"), "1");
    Stop();
    static_cast<void>(Saves());

    ASSERT_TRUE(Start());
    EXPECT_EQ(Saves(), 0);
}

} // namespace
