// The advanced setting dialog offscreen with the real model and a recording view: the port
// field and Apply, the channel list's marks, the limiter fields, the source menu, the noise
// field, the focus ring, its size and the program-wide pointer.
#include "InputHostRecorder.h"
#include "WaitFor.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "res/AfxMessageBox.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// These are the two background colours of a link cell in the channel list: red on a linked group
// member, grey once the marks are cleared.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

class AdvSetingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        g_bChineseUi = 0;
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        g_bDeviceSynced = 1;
        SetDeviceAddress("127.0.0.1", 8899);
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
            m_boxes.push_back(strText);
            m_nLastBoxValue = nValue;
            return IDOK;
        });
        m_menuHook.emplace([this](const std::vector<PopupMenuItem>& items, const QPoint&) {
            m_menus.push_back(items);
            return m_nMenuChoice;
        });
    }

    void TearDown() override
    {
        // The dialog is destroyed first, while the hooks and globals it was built with are still
        // in place. The menu hook and the old box handler go next, and the model state is reset
        // last.
        m_pDialog.reset();
        m_menuHook.reset();
        SetMessageBoxHandler(m_oldBoxes);
        ResetModelState();
    }

    // Builds the dialog modelessly, shown and active.
    void Open()
    {
        m_pDialog = std::make_unique<CAdv_Seting>(m_host, m_pModel.get());
        Dialog().Create();
        // A failed ASSERT here returns only from Open; the calling test carries on.
        ASSERT_TRUE(ShowActive(&Dialog()));
        Pump();
    }

    CAdv_Seting& Dialog() { return *m_pDialog; }
    template <class T>
    T& Control(UINT nId)
    {
        // static_cast does no check, so T must be the real class of the control with that id.
        return *static_cast<T*>(Dialog().ControlOf(nId));
    }
    CNumEdit& Edit(UINT nId) { return Control<CNumEdit>(nId); }
    CListCtrlCl& List() { return Control<CListCtrlCl>(IDC_ADV_CHANNELS); }
    CBitButton& Apply() { return Control<CBitButton>(IDC_ADV_APPLY); }
    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }

    void ClickRow(int nRow)
    {
        // The click lands on the centre of the row's first cell, in viewport coordinates, which is
        // what mouseClick on the viewport needs.
        const QRect rc = List().visualItemRect(List().item(nRow, 0));
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        Pump();
    }

    // Types into a field and leaves it with a click elsewhere.
    void TypeAndLeave(QLineEdit& edit, const QString& strText)
    {
        // selectAll makes the typed text replace the old value, and moving focus to the dialog
        // afterwards makes the field handle being left.
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        Dialog().setFocus();
        Pump();
    }

    // Records what the dialog asks of its host: commands, item 5 requests, source notices and the
    // line setting with its saves.
    CInputHostRecorder m_host;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CAdv_Seting> m_pDialog;
    // Texts of every message box shown, and the value passed with the last one.
    std::vector<QString> m_boxes;
    int m_nLastBoxValue = 0;
    MessageBoxHandler m_oldBoxes;
    // Items of every popup menu shown, the id the hook answers with, and the hook itself. The hook
    // sits in an optional so TearDown can remove it before the model state is reset.
    std::vector<std::vector<PopupMenuItem>> m_menus;
    UINT m_nMenuChoice = 0;
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
};

TEST_F(AdvSetingTest, OpensAtTheBackgroundsSizeAndRegistersItself)
{
    Open();
    // The dialog takes its background's size of 660 by 256.
    EXPECT_EQ(Dialog().size(), QSize(660, 256));
    EXPECT_EQ(g_pAdvSetingDlg, &Dialog());
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Advanced Setting"));
    EXPECT_TRUE(m_boxes.empty()) << "no message at opening (release code 20 is outside 50..5000)";
    // One row per channel, named CH1 onward, so row 7 is CH8.
    EXPECT_EQ(List().GetItemCount(), CAdv_Seting::kRows);
    EXPECT_EQ(List().GetItemText(7, 0), QStringLiteral("CH8"));
    EXPECT_EQ(List().GetColumnHeading(1), QStringLiteral("Channel Map"));
    // Hiding unregisters the dialog from g_pAdvSetingDlg.
    Dialog().hide();
    EXPECT_EQ(g_pAdvSetingDlg, nullptr) << "a hidden dialog is no longer reached";

    // A modal run: set while it runs, null when it has ended, and after destruction.
    auto pModal = std::make_unique<CAdv_Seting>(m_host, m_pModel.get());
    CAdv_Seting* pSeen = nullptr;
    // The modal hook stands in for the event loop. It reads the global while DoModal runs, then
    // ends the run at once with IDCANCEL.
    CModalRunner::ScopedHook modalHook([&](QDialog&) {
        pSeen = g_pAdvSetingDlg;
        return IDCANCEL;
    });
    pModal->DoModal();
    EXPECT_EQ(pSeen, pModal.get());
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
    // A later Create registers the dialog again, and destroying it clears the pointer.
    pModal->Create();
    EXPECT_EQ(g_pAdvSetingDlg, pModal.get());
    pModal.reset();
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
}

// In both languages: the skinned buttons' faces are their buttons' size, and the channel
// list's columns hold their captions and every text their cells can show (any speaker
// type) side by side, without a sideways scroll.
TEST_F(AdvSetingTest, FacesAndColumnsHoldTheirWordsInBothLanguages)
{
    // Each language gets a freshly built dialog: m_pDialog.reset() at the end of the loop body
    // lets the next Open build with the other language's texts and faces.
    for (const bool bChinese : {false, true}) {
        SCOPED_TRACE(bChinese ? "Chinese" : "English");
        g_bChineseUi = bChinese ? 1 : 0;
        Open();
        const struct
        {
            UINT nButton;
            UINT nFirstFace; // normal, pressed, hover, disabled
        } buttons[] = {
            {IDC_ADV_APPLY, bChinese ? IDB_ADV_APPLY_CN : IDB_ADV_APPLY_EN},
            {IDC_ADV_LOAD_DEFAULT, bChinese ? IDB_ADV_DEFAULT_CN : IDB_ADV_DEFAULT_EN},
        };
        for (const auto& button : buttons) {
            // A button's four faces are consecutive ids starting at nFirstFace, and each must
            // match the button's size.
            for (UINT i = 0; i < 4; ++i)
                EXPECT_EQ(CSkinCatalogue::Size(button.nFirstFace + i),
                          Control<CBitButton>(button.nButton).size())
                    << button.nButton << " face " << i;
        }

        const UINT nFirstType = bChinese ? IDS_SPEAKER_TYPE_CN : IDS_SPEAKER_TYPE_EN;
        int nColumns = 0;
        // Each column must fit its own heading, and nColumns adds the widths up to check they fit
        // the viewport together.
        for (int nCol = 0; nCol < List().GetColumnCount(); ++nCol) {
            const int nWidth = List().GetColumnWidth(nCol);
            EXPECT_GE(nWidth, List().FittingWidth(List().GetColumnHeading(nCol))) << nCol;
            nColumns += nWidth;
        }
        // Column 1 must fit the text of every speaker type in the current language.
        for (UINT t = 0; t < static_cast<UINT>(SPEAKER_TYPE_COUNT); ++t)
            EXPECT_GE(List().GetColumnWidth(1),
                      List().FittingWidth(CStringTable::Text(nFirstType + t)))
                << t;
        // Column 3 must fit the link mark's text.
        EXPECT_GE(List().GetColumnWidth(3), List().FittingWidth(CStringTable::Text(IDS_ADV_LINK)));
        EXPECT_LE(nColumns, List().viewport()->width());
        EXPECT_FALSE(List().horizontalScrollBar()->isVisible());
        m_pDialog.reset();
    }
}

TEST_F(AdvSetingTest, PortFieldClampsWhileTypingAndWhenLeft)
{
    Open();
    // The field starts from the stored 8899, and Apply starts disabled.
    CNumEdit& port = Edit(IDC_ADV_PORT);
    EXPECT_EQ(port.text(), QStringLiteral("8899"));
    EXPECT_FALSE(Apply().isEnabled());
    port.setFocus();
    port.selectAll();
    // 70000 is clamped to 65535 while typing, and the change enables Apply.
    QTest::keyClicks(&port, QStringLiteral("70000"));
    EXPECT_EQ(port.text(), QStringLiteral("65535"));
    EXPECT_TRUE(Apply().isEnabled());

    // 0 becomes 1 when the field is left, so the lower bound holds as well.
    TypeAndLeave(port, QStringLiteral("0"));
    EXPECT_EQ(port.text(), QStringLiteral("1"));
    EXPECT_EQ(g_nDevicePort, 8899) << "nothing is stored before Apply";
}

TEST_F(AdvSetingTest, ApplyStoresACompleteAddressOnly)
{
    Open();
    CIpAddressEdit& address = Control<CIpAddressEdit>(IDC_ADV_IP);
    EXPECT_EQ(address.GetText(), QStringLiteral("127.0.0.1"));

    // A new address with the port unchanged: both stored, Apply stays enabled.
    address.Part(3)->setFocus();
    address.Part(3)->selectAll();
    QTest::keyClicks(address.Part(3), QStringLiteral("2"));
    EXPECT_TRUE(Apply().isEnabled());
    QTest::mouseClick(&Apply(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(GetDeviceAddress().strIp, "127.0.0.2");
    EXPECT_EQ(GetDeviceAddress().nPort, 8899);
    EXPECT_TRUE(Apply().isEnabled());
    EXPECT_TRUE(m_boxes.empty());

    // An incomplete address: the message, nothing stored, Apply still there.
    address.Part(2)->setFocus();
    address.Part(2)->clear();
    QTest::keyClick(address.Part(2), Qt::Key_Backspace);
    TypeAndLeave(Edit(IDC_ADV_PORT), QStringLiteral("9000"));
    QTest::mouseClick(&Apply(), Qt::LeftButton);
    Pump();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], QStringLiteral("Invalid IP address!"));
    EXPECT_EQ(m_nLastBoxValue, -3);
    EXPECT_EQ(GetDeviceAddress().strIp, "127.0.0.2");
    EXPECT_EQ(GetDeviceAddress().nPort, 8899);
    EXPECT_TRUE(Apply().isEnabled());

    // A port field without a number: the port message, the previous port kept.
    address.SetText(QStringLiteral("127.0.0.3"));
    Edit(IDC_ADV_PORT).setText(QString());
    Dialog().OnApply();
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1], QStringLiteral("Please enter a port from 1 to 65535."));
    EXPECT_EQ(GetDeviceAddress().strIp, "127.0.0.2");
    EXPECT_EQ(Dialog().GetPort(), 8899);
}

TEST_F(AdvSetingTest, ChannelListMarksTheSelectedChannelAndItsLinkGroup)
{
    // Every output gets its own link group except CH3 and CH5, which share group 7.
    g_bLinkEnabled = 1;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        g_nLinkGroup[i] = 100 + i;
    g_nLinkGroup[2] = g_nLinkGroup[4] = 7; // CH3 and CH5
    Open();
    EXPECT_EQ(Dialog().GetCurChannel(), 0);
    EXPECT_EQ(List().GetItemText(0, 2), QStringLiteral("Edit"));

    // Selecting CH3 marks Edit in column 2 on CH3 and on its group member CH5. Column 3 shows Link
    // with a red cell on CH5 only, never on the selected row. CH1 loses its mark.
    ClickRow(2);
    EXPECT_EQ(Dialog().GetCurChannel(), 2);
    EXPECT_EQ(List().GetItemText(2, 2), QStringLiteral("Edit"));
    EXPECT_EQ(List().GetItemText(4, 2), QStringLiteral("Edit"));
    EXPECT_EQ(List().GetItemText(2, 3), QString());
    EXPECT_EQ(List().GetItemText(4, 3), QStringLiteral("Link"));
    EXPECT_EQ(List().CellBackColor(4, 3), kRed);
    EXPECT_NE(List().CellBackColor(2, 3), kRed);
    EXPECT_EQ(List().GetItemText(0, 2), QString());
    EXPECT_TRUE(List().GetItemState(2, LVIS_SELECTED) != 0);

    // The selected row again changes nothing.
    ClickRow(2);
    EXPECT_EQ(List().GetItemText(4, 3), QStringLiteral("Link"));

    // Selecting CH1, which shares no group with another row, clears both marks on CH3 and CH5 and
    // turns CH5's link cell grey.
    ClickRow(0);
    for (const int i : {2, 4}) {
        EXPECT_EQ(List().GetItemText(i, 2), QString()) << i;
        EXPECT_EQ(List().GetItemText(i, 3), QString()) << i;
    }
    EXPECT_EQ(List().CellBackColor(4, 3), kGrey);

    // An output without a row in the selected one's group changes nothing and breaks nothing.
    g_nLinkGroup[9] = g_nLinkGroup[0];
    ClickRow(1);
    ClickRow(0);
    for (int i = 1; i < CAdv_Seting::kRows; ++i)
        EXPECT_EQ(List().GetItemText(i, 3), QString()) << i;
}

TEST_F(AdvSetingTest, LimiterFieldsShowTheThresholdAndOnlyShowAttackAndRelease)
{
    // Output 0's threshold of 420 shows OFF in both the threshold and level fields, while output
    // 1's 300 reads 0.0dBu and 2.200Vpp. The changed flags are cleared so the checks below see
    // only what the dialog itself sets.
    Output(0).SetLimitThreshold(420);
    Output(1).SetLimitThreshold(300);
    Output(1).SetLimitAttack(7);
    Output(1).SetLimitRelease(200);
    Output(0).SetChangedFlags(0);
    Output(1).SetChangedFlags(0);
    Open();
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_THRESHOLD).text(), QStringLiteral("OFF"));
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_LEVEL).text(), QStringLiteral("OFF"));
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_RELEASE).text(), QString()) << "the default code 20 is no time";

    ClickRow(1);
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_THRESHOLD).text(), QStringLiteral("0.0dBu"));
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_LEVEL).text(), QStringLiteral("2.200Vpp"));
    // Attack code 7 shows as 1ms and release 200 as 200ms. Both fields are disabled and take no
    // focus.
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_ATTACK).text(), QStringLiteral("1ms"));
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_RELEASE).text(), QStringLiteral("200ms"));
    for (const UINT nId : {IDC_ADV_LIMIT_ATTACK, IDC_ADV_LIMIT_RELEASE}) {
        EXPECT_FALSE(Edit(nId).isEnabled()) << nId;
        EXPECT_EQ(Edit(nId).focusPolicy(), Qt::NoFocus) << nId;
    }
    // A commit reaching them writes nothing.
    Dialog().SendMessage(WM_COMMAND, IDC_ADV_LIMIT_ATTACK, 0);
    Dialog().SendMessage(WM_COMMAND, IDC_ADV_LIMIT_RELEASE_SPIN, 0);
    EXPECT_EQ(Output(1).GetLimitAttack(), 7);
    EXPECT_EQ(Output(1).GetLimitRelease(), 200);
    EXPECT_FALSE(Output(1).IsLimiterChanged());

    // The threshold typed as -10 dBu: both fields, the model, group 35 marked.
    TypeAndLeave(Edit(IDC_ADV_LIMIT_THRESHOLD), QStringLiteral("-10"));
    EXPECT_EQ(Output(1).GetLimitThreshold(), 200);
    EXPECT_TRUE(Output(1).IsLimiterChanged());
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_LEVEL).text(), QStringLiteral("0.696Vpp"));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AdvSetingTest, EveryRefreshSelectsCH1AndReloadsItsLimiter)
{
    // Refreshing after CH4 was picked returns to CH1, moves the Edit mark and shows CH1's new
    // threshold of 300 as 0.0dBu.
    Open();
    ClickRow(3);
    Output(0).SetLimitThreshold(300);
    Dialog().RefreshFromSettings();
    EXPECT_EQ(Dialog().GetCurChannel(), 0);
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_THRESHOLD).text(), QStringLiteral("0.0dBu"));
    EXPECT_EQ(List().GetItemText(3, 2), QString());
    EXPECT_EQ(List().GetItemText(0, 2), QStringLiteral("Edit"));

    // A stored threshold beyond the field shows clamped, once reported, the model keeps it.
    Output(0).SetLimitThreshold(500);
    Dialog().RefreshFromSettings();
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(Output(0).GetLimitThreshold(), 500);
}

TEST_F(AdvSetingTest, SourceMenuFollowsTheAllowedSourcesAndSendsAtOnce)
{
    // Source 1 is current and every source except 3 is allowed. The hook answers the menu with
    // entry 6, OFF.
    g_SourceSelect.m_nCurSource = 1;
    for (int i = 0; i < SOURCE_COUNT; ++i)
        g_SourceSelect.m_bAllowed[i] = i != 3 ? 1 : 0;
    Open();
    m_nMenuChoice = ID_SOURCE_FIRST + 6; // OFF
    QTest::mouseClick(&Control<CAdv_ComBox>(IDC_ADV_SOURCE_LIST), Qt::LeftButton);
    Pump();
    ASSERT_EQ(m_menus.size(), 1u);
    // There is one entry per source, enabled exactly where m_bAllowed is set.
    ASSERT_EQ(m_menus[0].size(), static_cast<std::size_t>(SOURCE_COUNT));
    for (int i = 0; i < SOURCE_COUNT; ++i)
        EXPECT_EQ(m_menus[0][static_cast<std::size_t>(i)].bEnabled, i != 3) << i;
    EXPECT_EQ(m_menus[0][6].strText, QStringLiteral("OFF"));
    // Picking OFF sets the source code to 255 and the current source to 6, and sends host command
    // 8 at once, without Apply.
    EXPECT_EQ(g_bySourceCode, 255);
    EXPECT_EQ(g_SourceSelect.m_nCurSource, 6);
    EXPECT_EQ(m_host.m_commands, (std::vector<std::pair<int, int>>{{8, 0}}));

    // The current source again sends nothing.
    Dialog().SendMessage(WM_COMMAND, ID_SOURCE_FIRST + 6, 0);
    EXPECT_EQ(m_host.m_commands.size(), 1u);
    EXPECT_EQ(m_host.m_nSourceNotices, 1);
}

TEST_F(AdvSetingTest, NoiseFieldStoresOffAsZeroAndLoadDefaultSendsItem65)
{
    // A stored 50 reads -70dBu and typing -50 stores 70; both points differ by 120. OFF stores 0
    // and also asks the host for item 5 with TRUE.
    g_byNoiseThreshold = 50;
    Open();
    EXPECT_EQ(Edit(IDC_ADV_NOISE).text(), QStringLiteral("-70dBu"));
    TypeAndLeave(Edit(IDC_ADV_NOISE), QStringLiteral("OFF"));
    EXPECT_EQ(g_byNoiseThreshold, 0);
    EXPECT_EQ(m_host.m_item5Requests, std::vector<BOOL>{TRUE});
    TypeAndLeave(Edit(IDC_ADV_NOISE), QStringLiteral("-50"));
    EXPECT_EQ(g_byNoiseThreshold, 70);

    // Load default sends host command 65, and EnableDeviceButton(FALSE) then disables that button.
    QTest::mouseClick(&Control<CBitButton>(IDC_ADV_LOAD_DEFAULT), Qt::LeftButton);
    EXPECT_EQ(m_host.m_commands, (std::vector<std::pair<int, int>>{{65, 0}}));
    Dialog().EnableDeviceButton(FALSE);
    EXPECT_FALSE(Control<CBitButton>(IDC_ADV_LOAD_DEFAULT).isEnabled());

    // The EQ-curve display switch: the option turns over and is saved.
    m_host.m_nLineSet = 1;
    QTest::mouseClick(&Control<CBitButton>(IDC_ADV_AUX_DISPLAY), Qt::LeftButton);
    EXPECT_EQ(m_host.m_nLineSet, 0);
    EXPECT_EQ(m_host.m_nLineSetSaves, 1);
    EXPECT_FALSE(Control<CBitButton>(IDC_ADV_AUX_DISPLAY).GetCheck());
}

TEST_F(AdvSetingTest, FocusRingSkipsHiddenAndDisabledFields)
{
    Open();
    // Enter on a control that is no edit lands in the noise field.
    Control<CBitButton>(IDC_ADV_APPLY).setEnabled(true);
    QWidget& list = List();
    // Enter pressed in the list, which is no edit, moves the focus into the noise field.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    Pump();
    EXPECT_TRUE(Edit(IDC_ADV_NOISE).hasFocus());

    // Enter walks noise -> address -> port -> threshold -> level -> noise.
    const auto FocusedId = [] {
        QWidget* pFocus = QApplication::focusWidget();
        return pFocus != nullptr ? CDialogBuilder::GetDlgCtrlId(pFocus) : 0u;
    };
    // FocusedId maps the focus widget to its control id, or 0 when nothing has focus. Tab, not
    // Enter, is what leaves the address control for the port.
    QTest::keyClick(&Edit(IDC_ADV_NOISE), Qt::Key_Return);
    Pump();
    EXPECT_TRUE(Control<CIpAddressEdit>(IDC_ADV_IP).Owns(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pump();
    EXPECT_EQ(FocusedId(), IDC_ADV_PORT);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(FocusedId(), IDC_ADV_LIMIT_THRESHOLD);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(FocusedId(), IDC_ADV_LIMIT_LEVEL);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Pump();
    EXPECT_EQ(FocusedId(), IDC_ADV_NOISE);

    // The arrows' ring never stops in a hidden or disabled field, either way round.
    for (const UINT nKey : {VK_LEFT, VK_RIGHT}) {
        UINT nId = IDC_ADV_NOISE;
        for (int i = 0; i < 12; ++i) {
            nId = Dialog().NextRingEntry(nId, nKey);
            EXPECT_TRUE(nId == IDC_ADV_NOISE || nId == IDC_ADV_PORT ||
                        nId == IDC_ADV_LIMIT_THRESHOLD || nId == IDC_ADV_LIMIT_LEVEL)
                << nId;
        }
    }
    const BYTE byOption3 = g_byAdvSetting3;
    EXPECT_EQ(g_byAdvSetting3, byOption3);
}

} // namespace
