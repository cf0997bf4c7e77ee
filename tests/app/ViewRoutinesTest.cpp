// Routines of the main view on a started program with no device: the preset name from a
// file title, the copy onto a tweeter, the background choice, the level data with its
// hold, bad device data, pages and the volume clamp, and the registry's first start.
#include "ViewConnectFixture.h"
#include "WidgetState.h"
#include "comm/CommGlobals.h"
#include "comm/FakeNetProbe.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CrossoverRecord.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "platform/CTextBytes.h"
#include "platform/ProgramMessages.h"
#include "res/CPopupMenuRunner.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture that starts the program with a fake network probe registered in the application, its
// m_bAnswers set false before the registration. TearDown stops the program before the base
// fixture's teardown and only then clears the probe pointer, so the application never keeps a
// pointer to m_probe past the test.
class ViewRoutinesTest : public ViewConnectFixture
{
protected:
    void SetUp() override
    {
        ViewConnectFixture::SetUp();
        m_probe.m_bAnswers = false;
        theApp.SetNetProbe(&m_probe);
    }
    void TearDown() override
    {
        Stop();
        ViewConnectFixture::TearDown();
        theApp.SetNetProbe(nullptr);
    }

    // Dereferences the model's output without a null check, so i must be an index of an existing
    // output.
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }
    // Writes a whole crossover record into an output through its byte form; Crossover below packs
    // it back, so a record set here and read there make a round trip.
    void SetCrossover(int nOutput, CrossoverRecord record)
    {
        const auto bytes = record.Bytes();
        Output(nOutput).LoadCrossoverGroup(CKTV_OutData::Group(bytes));
    }
    CrossoverRecord Crossover(int nOutput)
    {
        CrossoverRecord record;
        Output(nOutput).PackCrossoverGroup(record);
        return record;
    }

    // Connected to the simulator over the fake USB device, then the worker stopped with the
    // view still connected: the test feeds the status replies itself.
    void ConnectAndFeedTheStatus()
    {
        // Plugged before Start so the start's own connect finds the simulator.
        m_hid.Plug(m_sim);
        ASSERT_TRUE(Start());
        // Synchronised, and the transfer's window gone with the hold it kept on the view.
        ASSERT_TRUE(WaitFor([&] { return g_bDeviceSynced == 1 && !ViewBlocked(); }, 60000));
        View().Session().Usb().Monitor().Stop();
        View().StopWorker(1);
        View().Session().SetConnected(true);
    }

    FakeNetProbe m_probe;
};

// Gbk(6) is six characters and twelve GBK bytes; the preset rows below rely on that size.
QString Gbk(int nChars)
{
    return QString(nChars, QChar(0x97F3)); // 音: two GBK bytes
}

TEST_F(ViewRoutinesTest, PresetNameFromFileTitle)
{
    ASSERT_TRUE(Start());
    struct Row
    {
        QString strTitle;
        QString strShown;
        std::string strStored;
    };
    // Each row is a title, the text the name edit then shows, and the name stored in the parameter
    // image. In these rows the stored name keeps only the ASCII letters of the shown text and
    // becomes "Custom" when none are left: Gbk(6) + "a" is shown whole and stored as "a", and
    // Gbk(7) is shown as Gbk(6) and stored as "Custom".
    const Row rows[] = {
        {QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("ABCDEFGHIJKL"), "ABCDEFGHIJKL"},
        {Gbk(6) + QStringLiteral("a"), Gbk(6) + QStringLiteral("a"), "a"},
        {QStringLiteral("ab") + Gbk(6), QStringLiteral("ab") + Gbk(5), "ab"},
        {Gbk(7), Gbk(6), "Custom"},
        {QString(), QString(), "Custom"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.strTitle.toStdString());
        // Cleared per row so that the check below proves this row's call set it.
        g_bSendItem0 = 0;
        View().SetPresetNameFromFile(row.strTitle);
        EXPECT_EQ(View().ControlOf<QLineEdit>(IDC_MAIN_PRESET_NAME_EDIT)->text(), row.strShown);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_ParamImage.Name().data())),
                  row.strStored);
        // Byte 15 of the stored name is zero in every row, so the C-string read above stops inside
        // the 16 bytes.
        EXPECT_EQ(g_ParamImage.Name()[15], 0);
        EXPECT_EQ(g_strPresetNameSent, row.strShown.toStdString());
        EXPECT_EQ(g_bSendItem0, 1);
        // The preset name button is checked only when the edit shows some text; the empty title
        // leaves it unchecked.
        EXPECT_EQ(View().ControlOf<CBitButton>(IDC_MAIN_PRESET_NAME)->GetCheck(),
                  row.strShown.isEmpty() ? 0 : 1);
    }
}

TEST_F(ViewRoutinesTest, CopyOntoATweeterRepairsItsCrossover)
{
    ASSERT_TRUE(Start());
    const int nTo = 3;
    struct Row
    {
        BYTE byType;
        CrossoverRecord before, after;
    };
    // Each row gives the destination's speaker type, the crossover put on output 0, and the record
    // expected on output 3 after the copy. With type 1 the copied record is rewritten; with type 2
    // it arrives unchanged, and with type 13 the source record already equals the expected one.
    const Row rows[] = {
        {1, {15, 0, 8, 10, 0, 1}, {20, 0, 1, 20000, 0, 1}},
        {7, {25, 0, 8, 10, 0, 1}, {25, 0, 1, 10, 0, 1}},
        {13, {25, 0, 1, 10, 0, 1}, {25, 0, 1, 10, 0, 1}},
        {2, {15, 0, 8, 10, 0, 1}, {15, 0, 8, 10, 0, 1}}, // a midrange: untouched
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.byType));
        // The destination's type is written before each copy, since the expected record depends on
        // it.
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nTo] = row.byType;
        SetCrossover(0, row.before); // the copy brings the source's crossover along
        View().CopyChannelWithCrossover(0, nTo);
        const CrossoverRecord after = Crossover(nTo);
        EXPECT_EQ(after.wHighFreq, row.after.wHighFreq);
        EXPECT_EQ(after.byHighSlope, row.after.byHighSlope);
        EXPECT_EQ(after.wLowFreq, row.after.wLowFreq);
    }
    EXPECT_EQ(View().Session().Command().GetCount(), 0); // unconnected: nothing queued
}

TEST_F(ViewRoutinesTest, BackgroundByVersionLanguageAndLock)
{
    ASSERT_TRUE(Start());
    struct Row
    {
        char cDigit;
        int bChinese, bLocked;
        UINT nBitmap;
    };
    // The version digit goes into byte 7 of the device version. Every row sets all three inputs,
    // so no value carries over from the previous row.
    const Row rows[] = {
        {'5', 1, 0, 1263}, {'5', 1, 1, 1265}, {'5', 0, 0, 1264}, {'5', 0, 1, 1266},
        {'1', 1, 0, 285},  {'1', 1, 1, 1208}, {'1', 0, 0, 284},  {'1', 0, 1, 1209},
    };
    for (const Row& row : rows) {
        g_szDeviceVersion[7] = static_cast<BYTE>(row.cDigit);
        g_bChineseUi = row.bChinese;
        g_bDeviceLocked = row.bLocked;
        EXPECT_EQ(View().BackgroundBitmapId(), row.nBitmap)
            << row.cDigit << row.bChinese << row.bLocked;
    }
}

TEST_F(ViewRoutinesTest, LevelDataHoldAndBadDeviceValues)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndFeedTheStatus());

    // Fills the status entries this test reads: entry 0 is the selected input channel, entries 2
    // to 7 get the same level, entry 14 is set to 1, and entry 17 is the link lamp byte.
    auto status = [](int nChannel, int nLevel, int nLamp) {
        g_nDeviceStatus[0] = nChannel;
        for (int i = 2; i <= 7; ++i)
            g_nDeviceStatus[i] = nLevel;
        g_nDeviceStatus[14] = 1;
        g_nDeviceStatus[17] = nLamp;
    };
    status(1, 40, 0);
    View().OnLevelData(0, 0);
    EXPECT_EQ(g_byInputChannel, 1);
    EXPECT_EQ(g_byChannelLevel[1], 40);
    EXPECT_EQ(View().Connection().LinkLamp(), 0);

    // While the hold runs, a new level leaves the stored channel level alone: 55 arrives and 40
    // stays. The next reply after the hold ends applies 55 and lights the lamp.
    View().StartHoldTimer();
    status(1, 55, 1);
    View().OnLevelData(0, 0);
    EXPECT_EQ(g_byChannelLevel[1], 40); // held
    ASSERT_TRUE(WaitFor([&] { return !View().Inputs().IsGainHeld(); }, 2000));
    View().OnLevelData(0, 0);
    EXPECT_EQ(g_byChannelLevel[1], 55);
    EXPECT_EQ(View().Connection().LinkLamp(), 1);

    // A channel of 9 from the device is stored and indexes nothing.
    status(9, 50, 1);
    View().OnLevelData(0, 0);
    EXPECT_EQ(g_byInputChannel, 9);
    // The stored channel 9 is then passed through input selection and the gain panel; the test
    // expects these calls to return without touching anything.
    g_byInputChannel = 9;
    View().SelectInputSource(9, FALSE);
    View().UpdateGainPanel();
    // Undoes the connected state forced by ConnectAndFeedTheStatus before the fixture stops the
    // program.
    View().Session().SetConnected(false);
}

// What the window system is asked to do for the widgets of one window while it lives:
// paints, update requests, moves, resizes, shows and hides, by widget.
class WindowActivity : public QObject
{
public:
    // Installs itself as an application-wide event filter on construction and removes it on
    // destruction. Copying is deleted so each filter is installed and removed exactly once.
    explicit WindowActivity(const QWidget* pWindow) : m_pWindow(pWindow)
    {
        qApp->installEventFilter(this);
    }
    ~WindowActivity() override { qApp->removeEventFilter(this); }
    WindowActivity(const WindowActivity&) = delete;
    WindowActivity& operator=(const WindowActivity&) = delete;

    void Clear() { m_events.clear(); }
    bool IsQuiet() const { return m_events.empty(); }
    bool Painted(const QWidget* pWidget) const
    {
        return std::any_of(m_events.begin(), m_events.end(), [&](const auto& e) {
            return e.first == QEvent::Paint && e.second == pWidget;
        });
    }
    // Dereferences the recorded widget pointers, so every widget recorded since the last Clear
    // must still exist.
    std::string Describe() const
    {
        std::string strText;
        for (const auto& [eType, pWidget] : m_events)
            strText += std::to_string(static_cast<int>(eType)) + " " +
                       pWidget->metaObject()->className() + " '" +
                       pWidget->accessibleName().toStdString() + "'; ";
        return strText;
    }

protected:
    // Records the listed event types only for widgets whose top-level window is the watched one.
    // It returns false, so each event still reaches its widget unchanged.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            if (const auto* pWidget = qobject_cast<const QWidget*>(pObject);
                pWidget != nullptr && pWidget->window() == m_pWindow)
                m_events.emplace_back(pEvent->type(), pWidget);
            break;
        default:
            break;
        }
        return false;
    }

private:
    const QWidget* m_pWindow;
    std::vector<std::pair<QEvent::Type, const QWidget*>> m_events;
};

// The status replies through the view as the window shows them: a reply that changes
// nothing shown costs the window no paint, update request, move, resize, show or hide;
// each shown entry that changes is drawn by the control that shows it.
TEST_F(ViewRoutinesTest, AStatusReplyDrawsOnlyWhatItChanges)
{
    ASSERT_NO_FATAL_FAILURE(ConnectAndFeedTheStatus());
    // A window that is not exposed receives no paints, so waiting for exposure keeps the paint
    // checks meaningful.
    ASSERT_TRUE(WaitFor([&] { return IsExposed(&View()); }, 5000));
    const int nFlashMs = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // no caret blinks into the counts
    View().setFocus();

    CGainDlg& gain = View().Inputs().GainStrip();
    auto* pFader = gain.ControlOf<CBitmapSlider>(CGainDlg::IDC_GAIN_FADER);
    auto* pEdit = gain.ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT);
    auto* pMute = gain.ControlOf<CBitButton>(CGainDlg::IDC_MUTE);
    auto* pLamp = View().ControlOf<CBitmapSlider>(IDC_MAIN_LINK_LAMP);
    ASSERT_TRUE(pFader != nullptr && pEdit != nullptr && pMute != nullptr && pLamp != nullptr);

    // Input channel 1 with levels 40..45, the volume on, the lamp lit, meters moving.
    std::array<int, DEVICE_STATUS_SIZE> status{};
    status[0] = 1;
    for (int i = 0; i < 6; ++i)
        status[static_cast<std::size_t>(2 + i)] = 40 + i;
    status[14] = 1;
    status[17] = 1;
    // Applies the changes to the local array, copies the whole array to the device status and
    // hands it to the view. Three short event-loop passes then deliver the paints and update
    // requests it posted before anything is checked.
    auto reply = [&](const std::vector<std::pair<int, int>>& changes) {
        for (const auto& [nEntry, nValue] : changes)
            status[static_cast<std::size_t>(nEntry)] = nValue;
        std::copy(status.begin(), status.end(), g_nDeviceStatus);
        View().OnLevelData(0, 0);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The first reply sets entries 8 and 20 so the unchanged rows start from known values. The
    // level of channel n sits at entry 2 + n, so channel 1 shows status[3], which is 41.
    reply({{8, 3}, {20, 5}});
    ASSERT_EQ(pFader->GetValue(), 41);
    ASSERT_EQ(pLamp->GetChannelId(), 1274u);

    // Created after the first reply, so the drawing that reply caused is not counted.
    WindowActivity activity(View().window());
    const struct
    {
        const char* pszName;
        std::vector<std::pair<int, int>> changes;
    } unchanged[] = {
        {"the same reply", {}},
        {"entries no window shows: configuration, meters, main volume, preset",
         {{1, 2}, {8, 7}, {13, 3}, {15, 50}, {16, 2}, {20, 9}, {29, 1}}},
        {"the level of an input channel not selected", {{5, 60}}},
        {"a link lamp byte that still lights it", {{17, 2}}},
    };
    for (const auto& row : unchanged) {
        SCOPED_TRACE(row.pszName);
        activity.Clear();
        reply(row.changes);
        EXPECT_TRUE(activity.IsQuiet()) << activity.Describe();
    }
    // Entry 5 is channel 3's level (2 + 3), so the row that set it to 60 updated the stored level
    // without drawing anything.
    EXPECT_EQ(g_byChannelLevel[3], 60) << "the settings follow the device all the same";

    const struct
    {
        const char* pszName;
        std::vector<std::pair<int, int>> changes;
        const QWidget* pControl;
        std::function<bool()> shown;
    } changed[] = {
        {"the selected channel's level",
         {{3, 50}},
         pFader,
         [&] { return pFader->GetValue() == 50 && pEdit->GetValue() == 50; }},
        {"the volume switch off", {{14, 0}}, pMute, [&] { return pMute->GetCheck() != FALSE; }},
        {"the link lamp out", {{17, 0}}, pLamp, [&] { return pLamp->GetChannelId() == 1275u; }},
        {"the link lamp lit again",
         {{17, 1}},
         pLamp,
         [&] { return pLamp->GetChannelId() == 1274u; }},
        {"another input channel", {{0, 3}}, pFader, [&] { return pFader->GetValue() == 60; }},
    };
    // Each row must show its new value and also paint the control that shows it. Switching to
    // channel 3 shows the 60 set earlier at entry 5.
    for (const auto& row : changed) {
        SCOPED_TRACE(row.pszName);
        activity.Clear();
        reply(row.changes);
        EXPECT_TRUE(row.shown());
        EXPECT_TRUE(activity.Painted(row.pControl)) << activity.Describe();
    }
    QApplication::setCursorFlashTime(nFlashMs);
    View().Session().SetConnected(false);
}

TEST_F(ViewRoutinesTest, RepeatedSpeakerTypesAreRepairedAndWrittenBack)
{
    ASSERT_TRUE(Start());
    // Outputs 0 to 11 get types 1 to 12, after which output 5 repeats output 2's type 3. The
    // repair keeps the first occurrence and clears the later one to 0.
    for (int i = 0; i < 12; ++i)
        g_byOutputMap[i] = static_cast<BYTE>(i + 1);
    g_byOutputMap[5] = g_byOutputMap[2];
    EXPECT_TRUE(View().Operations().LoadSpeakerMapFromOutputMap());
    EXPECT_EQ(g_byOutputMap[5], 0);
    EXPECT_EQ(g_byOutputMap[2], 3);
    // A type the program does not know counts as none, never as an index.
    g_byOutputMap[4] = 200;
    // An out-of-range type such as 200 becomes 0 in the speaker map rather than being used as an
    // index.
    View().Operations().LoadSpeakerMapFromOutputMap();
    EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 4], 0);
}

TEST_F(ViewRoutinesTest, PagesAndVolumeClamp)
{
    ASSERT_TRUE(Start());
    g_nCurPage = 1;
    // Asking for page 2 leaves the current page at 1.
    View().SelectPage(2, FALSE);
    EXPECT_EQ(g_nCurPage, 1);
    // In these rows, 67 is clamped down to 60 by the refresh while 66 is kept as it is.
    g_wMainVolume = 67;
    View().RefreshAllPanels();
    EXPECT_EQ(g_wMainVolume, 60);
    g_wMainVolume = 66;
    View().RefreshAllPanels();
    EXPECT_EQ(g_wMainVolume, 66);
}

TEST_F(ViewRoutinesTest, RegistryFirstStart)
{
    // The locale is set before Start, so the first start saves "Chinese" as the language. Each
    // file path defaults to the Documents folder, or to home when that is not a folder.
    SetLocale(0x804);
    ASSERT_TRUE(Start());
    const QString strDocs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::string strExpected =
        QFileInfo(strDocs).isDir() ? strDocs.toStdString() : QDir::homePath().toStdString();
    for (const char* pszValue : {"File_Path", "AllFile_Path", "Map_Path", "Hex"})
        EXPECT_EQ(m_settings.GetString(CViewSettings::kPcFileSection, pszValue, "?"), strExpected)
            << pszValue;
    EXPECT_EQ(m_settings.GetString(CViewSettings::kDspMcuSection, "Name", "?"), "");
    EXPECT_EQ(m_settings.GetString(CViewSettings::kDspMcuSection, "Path", "?"), strExpected);
    EXPECT_EQ(SavedLanguage(), "Chinese");
    EXPECT_EQ(m_settings.GetString(CViewSettings::kLineSetSection, "Line_Set", "?"), "1");
    Stop();

    // On the second start, "chinese" in lower case leaves the English UI, and a Line_Set of "abc"
    // reads as 0. The missing Map_Path folder is replaced by the default both in the view and in
    // the store when entry 3 is loaded.
    m_settings.WriteString(CViewSettings::kDspMcuSection, "Language", "chinese");
    m_settings.WriteString(CViewSettings::kLineSetSection, "Line_Set", "abc");
    m_settings.WriteString(CViewSettings::kPcFileSection, "Map_Path", "/no/such/folder");
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_bChineseUi, 0);
    EXPECT_EQ(g_nLineSet, 0);
    View().LoadFilePath(3);
    EXPECT_EQ(View().ViewSettings().FilePath(3), strExpected);
    EXPECT_EQ(m_settings.GetString(CViewSettings::kPcFileSection, "Map_Path", "?"), strExpected);
}

} // namespace

namespace {

TEST_F(ViewRoutinesTest, EnterAndEscapeAnywhereInTheViewGiveItTheFocus)
{
    ASSERT_TRUE(Start());
    // The combo box is given the focus again before each key, so both keys start from the same
    // control.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->setFocus();
        QTest::keyClick(View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND), key);
        EXPECT_EQ(View().window()->focusWidget(), &View()) << key;
    }
}

} // namespace
