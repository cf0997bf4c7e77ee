// The link chooser through its real controls: the radio button that follows the link type,
// the COM list enabled only for COM, what OK stores (and what it leaves), and its texts in
// both languages.
#include "app/CConnectDlg.h"
#include "app/CVXM350App.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class LinkChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CVXM350App::ResetProgramState();
        CreateProgramFonts();
    }
    void TearDown() override { CVXM350App::ResetProgramState(); }

    // Installs a modal hook for as long as DoModal runs: the hook calls drive on the shown dialog
    // and answers with the dialog's result, so Run returns whatever drive left. For example, IDOK
    // after an OK click, or IDCANCEL after EndDialog(IDCANCEL).
    static int Run(CConnectDlg& dialog, const std::function<void(CConnectDlg&)>& drive)
    {
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            drive(dialog);
            return dialog.result();
        });
        return dialog.DoModal();
    }
};

// Radio 0 is USB, 1 the network and 2 COM, checked in both directions. A link type without a radio
// maps to -1, and radio 3 maps to LINK_NONE.
TEST_F(LinkChooserTest, RadioIndexAndLinkTypeBothWays)
{
    const struct
    {
        int nLinkType, nRadio;
    } rows[] = {{LINK_USB, 0}, {LINK_NETWORK, 1}, {LINK_SERIAL, 2}};
    for (const auto& row : rows) {
        EXPECT_EQ(CConnectDlg::RadioOfLinkType(row.nLinkType), row.nRadio);
        EXPECT_EQ(CConnectDlg::LinkTypeOfRadio(row.nRadio), row.nLinkType);
    }
    EXPECT_EQ(CConnectDlg::RadioOfLinkType(LINK_NONE), -1);
    EXPECT_EQ(CConnectDlg::LinkTypeOfRadio(3), LINK_NONE);
}

TEST_F(LinkChooserTest, TheDialogFollowsTheLinkTypeAndTheComList)
{
    const struct
    {
        int nLinkType;
        int nRadio;        // checked at the start
        bool bListEnabled; // at the start
    } rows[] = {
        {LINK_USB, 0, false},
        {LINK_NETWORK, 1, false},
        {LINK_SERIAL, 2, true},
        {LINK_NONE, 0, true}, // the first radio; the list as the template has it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nLinkType);
        g_nLinkType = row.nLinkType;
        CConnectDlg dialog;
        Run(dialog, [&](CConnectDlg& shown) {
            EXPECT_EQ(shown.Radio(), row.nRadio);
            EXPECT_EQ(shown.ComPortList().isEnabled(), row.bListEnabled);
            // The list holds at least one entry even when no port exists.
            EXPECT_GE(shown.ComPortList().count(), 1); // "NULL" without a port
            // Each radio: COM enables the list, USB and WIFI disable it.
            for (const int nRadio : {2, 0, 2, 1}) {
                QTest::mouseClick(&shown.RadioButton(nRadio), Qt::LeftButton);
                EXPECT_EQ(shown.Radio(), nRadio);
                EXPECT_EQ(shown.ComPortList().isEnabled(), nRadio == 2) << nRadio;
            }
            // Ends as a cancel, so the check after Run shows that cancelling stores no link type.
            shown.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(g_nLinkType, row.nLinkType); // cancelled: nothing stored
    }
}

TEST_F(LinkChooserTest, OkStoresTheLinkTypeAndLeavesTheComPort)
{
    const struct
    {
        int nBefore;
        int nRadio;
        int nAfter;
        int bUnchanged;
    } rows[] = {
        {LINK_USB, 0, LINK_USB, 1},
        {LINK_USB, 1, LINK_NETWORK, 0},
        {LINK_NETWORK, 2, LINK_SERIAL, 0},
        {LINK_SERIAL, 2, LINK_SERIAL, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nRadio);
        g_nLinkType = row.nBefore;
        g_bLinkTypeUnchanged = 0;
        // The port is set to "NULL" before each run and checked after it, so choosing COM and
        // pressing OK is shown to leave the stored port alone.
        g_strComPort = "NULL";
        CConnectDlg dialog;
        const int nResult = Run(dialog, [&](CConnectDlg& shown) {
            QTest::mouseClick(&shown.RadioButton(row.nRadio), Qt::LeftButton);
            QTest::mouseClick(&shown.OkButton(), Qt::LeftButton);
        });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(g_nLinkType, row.nAfter);
        EXPECT_EQ(g_bLinkTypeUnchanged, row.bUnchanged);
        EXPECT_EQ(g_strComPort, "NULL");
    }
}

TEST_F(LinkChooserTest, TextsInBothLanguages)
{
    for (const bool bChinese : {false, true}) {
        // The language is set before the dialog is built, and each pass builds a new dialog. The
        // caption and the OK button are expected to show the same word.
        g_bChineseUi = bChinese ? 1 : 0;
        CConnectDlg dialog;
        Run(dialog, [&](CConnectDlg& shown) {
            EXPECT_EQ(shown.windowTitle(),
                      bChinese ? QStringLiteral("联机") : QStringLiteral("Link"));
            EXPECT_EQ(shown.OkButton().text(),
                      bChinese ? QStringLiteral("联机") : QStringLiteral("Link"));
            EXPECT_EQ(shown.RadioButton(0).text(),
                      bChinese ? QStringLiteral("使用USB连接到设备")
                               : QStringLiteral("Use the USB connect to the device"));
            EXPECT_EQ(shown.RadioButton(1).text(),
                      bChinese ? QStringLiteral("使用WIFI无线连接到设备")
                               : QStringLiteral("Use the WIFI connect to the device"));
            EXPECT_EQ(shown.RadioButton(2).text(),
                      bChinese ? QStringLiteral("使用COM连接到设备")
                               : QStringLiteral("Use the COM connect to the device"));
            shown.EndDialog(IDCANCEL);
        });
    }
}

} // namespace
