// The input selector strip: the connectors each configuration shows, the button each
// channel checks, what a click posts, the keys that stop at the strip; and, on the page, a
// connector's click choosing the channel.
#include "InputEqPageFixture.h"
#include "pages/input/CInMode_Dlg.h"
#include "res/CSkinCatalogue.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr UINT kAllButtons[] = {IDC_INMODE_HILEVEL,   IDC_INMODE_SPDIF,    IDC_INMODE_AUX1,
                                IDC_INMODE_AUX2,      IDC_INMODE_AUX3,     IDC_INMODE_AUX12,
                                IDC_INMODE_AUX_PAIR3, IDC_INMODE_HIDDEN5,  IDC_INMODE_AUX_ALL,
                                IDC_INMODE_HIDDEN4,   IDC_INMODE_BLUETOOTH};

class InputSelectorStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        m_parent.resize(900, 200);
        m_strip.Create(&m_parent);
        m_strip.SetPage(m_parent.MessageTarget());
        m_parent.show();
        ASSERT_TRUE(WaitFor([&] { return IsExposed(&m_parent); }, 2000));
    }
    void TearDown() override { ResetModelState(); }

    void Show(int nChannel, int nConfig)
    {
        g_byInputChannel = static_cast<BYTE>(nChannel);
        g_nInputConfig = nConfig;
        m_strip.ShowSubModeButtons();
        m_strip.HighlightInputButton();
    }

    std::vector<UINT> Checked()
    {
        std::vector<UINT> ids;
        for (UINT nId : kAllButtons) {
            if (m_strip.Button(nId)->GetCheck())
                ids.push_back(nId);
        }
        return ids;
    }

    std::vector<UINT> Shown()
    {
        std::vector<UINT> ids;
        for (UINT nId : kAllButtons) {
            if (m_strip.Button(nId)->isVisible())
                ids.push_back(nId);
        }
        return ids;
    }

    CRecordingParent m_parent;
    CInMode_Dlg m_strip;
};

// The strip takes its plate's size; six, five and four connectors in configurations 0, 1
// and 2; the two never-shown buttons stay hidden.
TEST_F(InputSelectorStrip, TheConnectorsOfEachConfiguration)
{
    EXPECT_EQ(m_strip.size(), CSkinCatalogue::Size(IDP_INMODE_BACK, SkinType::Png));
    EXPECT_EQ(m_strip.size(), QSize(860, 175));
    const std::vector<UINT> expected[] = {
        {IDC_INMODE_HILEVEL, IDC_INMODE_SPDIF, IDC_INMODE_AUX1, IDC_INMODE_AUX2, IDC_INMODE_AUX3,
         IDC_INMODE_BLUETOOTH},
        {IDC_INMODE_HILEVEL, IDC_INMODE_SPDIF, IDC_INMODE_AUX12, IDC_INMODE_AUX_PAIR3,
         IDC_INMODE_BLUETOOTH},
        {IDC_INMODE_HILEVEL, IDC_INMODE_SPDIF, IDC_INMODE_AUX_ALL, IDC_INMODE_BLUETOOTH},
    };
    for (const int nConfig : {0, 1, 2, 0, 2, 1}) {
        Show(0, nConfig);
        EXPECT_EQ(Shown(), expected[nConfig]) << "configuration " << nConfig;
    }
    // A configuration from the device outside 0..2 shows and hides nothing.
    Show(0, 5);
    EXPECT_EQ(Shown(), expected[1]);
}

// The button each channel checks in each configuration: the joined button for a channel the
// configuration joins, none for channel 6 (and for a channel or configuration out of range).
TEST_F(InputSelectorStrip, TheCheckedButtonOfEachChannel)
{
    constexpr UINT none = 0;
    const UINT table[7][3] = {
        {IDC_INMODE_SPDIF, IDC_INMODE_SPDIF, IDC_INMODE_SPDIF},
        {IDC_INMODE_HILEVEL, IDC_INMODE_HILEVEL, IDC_INMODE_HILEVEL},
        {IDC_INMODE_BLUETOOTH, IDC_INMODE_BLUETOOTH, IDC_INMODE_BLUETOOTH},
        {IDC_INMODE_AUX1, IDC_INMODE_AUX12, IDC_INMODE_AUX_ALL},
        {IDC_INMODE_AUX2, IDC_INMODE_AUX_PAIR3, IDC_INMODE_AUX_ALL},
        {IDC_INMODE_AUX3, IDC_INMODE_AUX12, none},
        {none, none, none},
    };
    for (int nConfig = 0; nConfig < 3; ++nConfig) {
        for (int nChannel = 0; nChannel < 7; ++nChannel) {
            // Start from every button checked: the highlight leaves one at most.
            for (UINT nId : kAllButtons)
                m_strip.Button(nId)->SetCheck(TRUE);
            Show(nChannel, nConfig);
            const UINT nExpected = table[nChannel][nConfig];
            EXPECT_EQ(CInMode_Dlg::ButtonOf(nChannel, nConfig), nExpected);
            for (UINT nId : kAllButtons) {
                const bool bShown = m_strip.Button(nId)->isVisible();
                if (bShown || nId == nExpected) {
                    EXPECT_EQ(m_strip.Button(nId)->GetCheck() != 0, nId == nExpected)
                        << "channel " << nChannel << ", configuration " << nConfig << ", " << nId;
                }
            }
        }
    }
    for (const auto& [nChannel, nConfig] : {std::pair{9, 0}, {1, 5}, {-1, 1}})
        EXPECT_EQ(CInMode_Dlg::ButtonOf(nChannel, nConfig), none);
}

// A click posts the button's channel to the page; on the current channel's button it posts
// again and leaves the checks as they are; on another it checks the clicked one.
TEST_F(InputSelectorStrip, AClickPostsTheChannel)
{
    Show(3, 0);
    const std::vector<UINT> checked = Checked();
    ASSERT_EQ(checked, std::vector<UINT>{IDC_INMODE_AUX1});
    CBtnPng& aux1 = *m_strip.Button(IDC_INMODE_AUX1);
    QTest::mouseClick(&aux1, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    Pump();
    EXPECT_EQ(Checked(), checked);
    EXPECT_EQ(m_parent.Of(WM_INPUT_MODE_CHANGED),
              (std::vector<Received>{{WM_INPUT_MODE_CHANGED, 0, 3}}));

    m_parent.Clear();
    CBtnPng& spdif = *m_strip.Button(IDC_INMODE_SPDIF);
    QTest::mouseClick(&spdif, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    Pump();
    EXPECT_EQ(Checked(), std::vector<UINT>{IDC_INMODE_SPDIF});
    EXPECT_EQ(g_byInputChannel, 3) << "the strip writes no global";
    EXPECT_EQ(m_parent.Of(WM_INPUT_MODE_CHANGED),
              (std::vector<Received>{{WM_INPUT_MODE_CHANGED, 0, 0}}));
}

// Enter, Esc and Tab on a connector give the strip the focus and go no further.
TEST_F(InputSelectorStrip, KeysStopAtTheStrip)
{
    ASSERT_TRUE(ShowActive(&m_parent));
    CBtnPng& button = *m_strip.Button(IDC_INMODE_HILEVEL);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
        button.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&button, key);
        Pump();
        EXPECT_TRUE(m_strip.hasFocus()) << key;
    }
    EXPECT_TRUE(m_parent.m_messages.empty());
}

// On the page: a connector chooses its channel, sends item 2 and leaves the strip showing
// the globals; a channel button's choice shows on the strip.
class InputSelectorStripOnPage : public InputEqPageFixture
{
};

TEST_F(InputSelectorStripOnPage, AConnectorChoosesTheChannel)
{
    CInMode_Dlg& strip = *Page().Strip();
    CBtnPng& aux2 = *strip.Button(IDC_INMODE_AUX2);
    QTest::mouseClick(&aux2, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(WaitFor([&] { return g_byInputChannel == 4; }, 1000));
    EXPECT_EQ(g_byInputChannel, 4);
    EXPECT_EQ(Items(), std::vector<int>{2});
    EXPECT_TRUE(aux2.GetCheck());
    EXPECT_FALSE(strip.Button(IDC_INMODE_SPDIF)->GetCheck());
    EXPECT_TRUE(Button(IDC_IN_CHANNEL_FIRST + 4).GetCheck());
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 0).GetCheck());

    // The current channel's connector again: item 2 again, nothing else changes.
    m_host.Clear();
    QTest::mouseClick(&aux2, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_TRUE(WaitFor([&] { return !m_host.m_commands.empty(); }, 1000));
    EXPECT_EQ(Items(), std::vector<int>{2});
    EXPECT_TRUE(aux2.GetCheck());

    ClickOn(IDC_IN_CONFIG_FIRST + 2);
    EXPECT_EQ(g_byInputChannel, 3);
    EXPECT_TRUE(strip.Button(IDC_INMODE_AUX_ALL)->GetCheck());
    EXPECT_TRUE(strip.Button(IDC_INMODE_AUX_ALL)->isVisible());
    EXPECT_FALSE(strip.Button(IDC_INMODE_AUX2)->isVisible());
}

} // namespace
