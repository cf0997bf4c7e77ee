#include "AppFixture.h"
#include "QtPrinters.h"
#include "app/CLockDataDlg.h"
#include "app/CSplashWnd.h"
#include "comm/LinkGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ParamImages.h"
#include "res/CFont.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

#include <QLocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using StartupTest = AppFixture;

// The interface language at start: the saved one, else the system locale (Chinese for
// 0x804); the language in force is written back.
TEST_F(StartupTest, LanguageMatrixOfLocaleAndSavedLanguage)
{
    struct Case
    {
        int nLcid;
        const char* pszSaved; // nullptr: nothing saved (first start)
        int bChinese;
        const char* pszWritten;
    };
    const Case cases[] = {
        {0x804, nullptr, 1, "Chinese"},
        {0x409, nullptr, 0, "English"},
        {0x404, nullptr, 0, "English"},
        {0x804, "Chinese", 1, "Chinese"},
        {0x409, "Chinese", 1, "Chinese"},
        {0x804, "English", 0, "English"},
        {0x409, "English", 0, "English"},
        {0x804, "chinese", 0, "English"},
        {0x804, "", 1, "Chinese"},
        {0x409, "Deutsch", 0, "English"},
        {0x804, "ChineseChinese", 1, "Chinese"}, // too long to read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "locale " << std::hex << c.nLcid << ", saved "
                                        << (c.pszSaved != nullptr ? c.pszSaved : "nothing"));
        m_settings.Replace({});
        if (c.pszSaved != nullptr)
            m_settings.WriteString(CViewSettings::kDspMcuSection, "Language", c.pszSaved);
        SetLocale(c.nLcid);
        ASSERT_TRUE(Start());
        EXPECT_EQ(g_nLcid, c.nLcid);
        EXPECT_EQ(g_bChineseUi.load(), c.bChinese);
        EXPECT_EQ(SavedLanguage(), c.pszWritten);
        EXPECT_EQ(g_strLanguage, c.pszWritten);
        Stop();
    }
}

TEST_F(StartupTest, FirstStartCreatesTheDspMcuValues)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_settings.HasValue(CViewSettings::kDspMcuSection, "Name"));
    EXPECT_EQ(m_settings.GetString(CViewSettings::kDspMcuSection, "Name", "x"), "");
    EXPECT_FALSE(m_settings.GetString(CViewSettings::kDspMcuSection, "Path").empty());
    EXPECT_EQ(SavedLanguage(), "English");
}

TEST_F(StartupTest, CreatesTheSharedObjectsAndTheHiddenWindows)
{
    g_FrameHeader[0] = 0; // the parameter image's reset puts the preamble back
    g_liPerfFreq = 0;
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_FrameHeader[0], 0x82);
    EXPECT_GT(g_liPerfFreq, 0);
    for (const ProgramFontDef& font : ProgramFonts())
        EXPECT_TRUE(font.pFont->IsCreated());
    EXPECT_EQ(g_brDialogBack.Color(), QColor(227, 228, 238));
    // Loaded at start in the interface language by the output page.
    EXPECT_EQ(g_hMainMenu.GetMenuId(), g_bChineseUi ? IDR_SPEAKER_MENU_CN : IDR_SPEAKER_MENU_EN);

    ASSERT_NE(g_pView, nullptr);
    ASSERT_NE(g_pLockDataDlg, nullptr);
    EXPECT_FALSE(g_pLockDataDlg->isVisible());
    EXPECT_TRUE(g_pView->MessageBoxWindow().IsCreated());
    EXPECT_FALSE(g_pView->MessageBoxWindow().isVisible());
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(CSplashWnd::IsEnabled()); // the flag is passed on, nothing shows a splash
    EXPECT_EQ(theApp.GetRegistryKey(), "Local AppWizard-Generated Applications");

    Stop();
    EXPECT_FALSE(g_fontText16.IsCreated());
    EXPECT_FALSE(g_hMainMenu.IsLoaded());
    EXPECT_EQ(g_pView, nullptr);
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* pszName, const char* pszValue) : m_pszName(pszName)
    {
        if (const char* pszOld = std::getenv(pszName))
            m_strOld = pszOld;
        ::setenv(pszName, pszValue, 1);
    }
    ~ScopedEnv()
    {
        if (m_strOld)
            ::setenv(m_pszName, m_strOld->c_str(), 1);
        else
            ::unsetenv(m_pszName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_pszName;
    std::optional<std::string> m_strOld;
};

// A program started after another run left every layer's state dirty starts clean, and
// what the start itself reads (the device address overrides, the saved settings) is what
// it keeps: the reset comes first, not after them.
TEST_F(StartupTest, StartsFromCleanStateAndKeepsTheOverridesAndSettings)
{
    const ScopedEnv address("VXM350_DEVICE_ADDRESS", "127.0.0.1");
    const ScopedEnv port("VXM350_DEVICE_PORT", "18899");
    m_settings.WriteString(CViewSettings::kDspMcuSection, "Language", "Chinese");
    m_settings.WriteString(CViewSettings::kLineSetSection, "Line_Set", "2");

    // What an earlier run may leave behind, one name of each layer's state or more.
    g_nCurOutput = 7;
    g_strPresetName = "Left over";
    g_nDevicePort = 1;
    g_bChineseUi = 0;
    g_EffectPresetRecords[3][0] = 0x5A;
    const BYTE byOutputStart = g_ParamImage.Output(2)[0]; // the fixture starts from a reset
    g_ParamImage.Output(2)[0] = static_cast<BYTE>(~byOutputStart);
    g_OutputCrossovers[4].wHighFreq = 1234;
    g_bMcuImageLoaded = 1;
    g_bTransferBusy = 1;
    g_bUpgradeCancel = 1;
    g_nReconnectCount = 3;
    g_nLineSet = 5;

    ASSERT_TRUE(Start());
    EXPECT_EQ(g_nCurOutput, 0);
    EXPECT_EQ(g_strPresetName, "Custom");
    EXPECT_EQ(g_EffectPresetRecords[3][0], 0);
    EXPECT_EQ(g_ParamImage.Output(2)[0], byOutputStart);
    EXPECT_TRUE(g_DataState == DataState{});
    EXPECT_EQ(g_bMcuImageLoaded.load(), 0);
    EXPECT_EQ(g_bTransferBusy.load(), 0);
    EXPECT_EQ(g_bUpgradeCancel.load(), 0);
    EXPECT_EQ(g_nReconnectCount.load(), 0);

    EXPECT_EQ(g_strDeviceIp, "127.0.0.1");
    EXPECT_EQ(g_nDevicePort, 18899);
    EXPECT_EQ(g_strLanguage, "Chinese");
    EXPECT_EQ(g_bChineseUi.load(), 1);
    EXPECT_EQ(g_nLineSet, 2);
    Stop();
}

TEST_F(StartupTest, RegistrationSwitchesEndTheProgramBeforeAnyWindow)
{
    struct Case
    {
        const char* pszLine;
        CVXM350App::CmdSwitch expected;
    };
    const Case cases[] = {
        {"/RegServer", CVXM350App::CmdSwitch::RegServer},
        {"-unregserver", CVXM350App::CmdSwitch::UnregServer},
        {"/RegServer x", CVXM350App::CmdSwitch::None},
        {"a -REGSERVER", CVXM350App::CmdSwitch::RegServer},
        {"/x/RegServer", CVXM350App::CmdSwitch::RegServer},
        {"RegServer", CVXM350App::CmdSwitch::None},
        {"", CVXM350App::CmdSwitch::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CVXM350App::FindRegistrationSwitch(QString::fromUtf8(c.pszLine)), c.expected)
            << c.pszLine;

    theApp.SetCommandLine({QStringLiteral("-UnregServer")});
    EXPECT_FALSE(Start());
    EXPECT_EQ(theApp.GetMainWnd(), nullptr);
    EXPECT_FALSE(theApp.m_bAtlStarted);
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

TEST_F(StartupTest, FindFreeLinkGroup)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(theApp.FindFreeLinkGroup(), 0); // none in use
    theApp.m_bLinkGroupUsed[0] = 1;
    theApp.m_bLinkGroupUsed[1] = 1;
    EXPECT_EQ(theApp.FindFreeLinkGroup(), 2);
    for (int& bUsed : theApp.m_bLinkGroupUsed)
        bUsed = 1;
    EXPECT_EQ(theApp.FindFreeLinkGroup(), 0); // all in use answers 0 as well
    theApp.m_LinkState[3] = {1, 4};
    theApp.m_nLinkNumber[3] = 5;
    Stop();
    // The next start clears the tables.
    ASSERT_TRUE(Start());
    EXPECT_EQ(theApp.FindFreeLinkGroup(), 0);
    EXPECT_EQ(theApp.m_bLinkGroupUsed[5], 0);
    EXPECT_EQ(theApp.m_LinkState[3], OutputLinkMember{});
    EXPECT_EQ(theApp.m_nLinkNumber[3], 0);
}

TEST(StartupLocale, LocaleIds)
{
    struct Case
    {
        const char* pszLocale;
        int nLcid;
    };
    const Case cases[] = {{"zh_CN", 0x804}, {"zh_TW", 0x404}, {"zh_HK", 0xC04}, {"en_US", 0x409},
                          {"en_GB", 0x809}, {"de_DE", 0x407}, {"C", 0x409}};
    for (const Case& c : cases)
        EXPECT_EQ(CVXM350App::LcidFromLocale(QLocale(QString::fromLatin1(c.pszLocale))), c.nLcid)
            << c.pszLocale;
}

} // namespace
