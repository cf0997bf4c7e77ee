// The language switch of the running program (settings menu, item 729, chosen on the popup
// of the settings button), connected to the tuned simulator: the view's menus, skinned buttons,
// connect face and caption, input-kind list, preset-name caption, strips, mix panel, the
// output page's graph and curve toggles, the progress window of a transfer under way, and
// Qt's own texts (file dialogs, a text field's menu), at once and back; the language item's
// text by locale; the saved language and a restart.
#include "ConnectedViewFixture.h"
#include "FieldMenuTexts.h"
#include "FileDialogTyping.h"
#include "OutputPageControls.h"
#include "TextRecorder.h"
#include "app/CMessageBox.h"
#include "app/CViewLanguage.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CFontStatic.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/numeric/CNumEdit.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "res/CDialogBuilder.h"
#include "res/CFileDialogRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CSkinCatalogue.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace {

// The texts a widget and its children draw.
std::set<QString> DrawnTexts(QWidget& widget)
{
    CTextRecorder recorder(widget.size());
    widget.render(&recorder);
    std::set<QString> texts;
    for (const DrawnText& text : recorder.Texts())
        texts.insert(text.strText.trimmed());
    return texts;
}

// What the screen shows of a widget: its window's pixels as last painted, read back without
// painting anything (grab paints the widget afresh).
QImage OnScreen(QWidget& widget)
{
    QWidget* pWindow = widget.window();
    const QPoint pt = widget.mapTo(pWindow, QPoint(0, 0));
    return pWindow->screen()
        ->grabWindow(pWindow->winId(), pt.x(), pt.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget painted now, in the language now.
QImage PaintedNow(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Preset files of several sizes, from a few bytes to a hundred mebibytes (sparse: they take
// no room on the disk), whose sizes the file dialog's list shows in texts of every width.
constexpr qint64 kPresetFileSizes[] = {999, 5017, 35328, 1572864, 129446707};

bool MakePresetFiles(const QTemporaryDir& dir)
{
    int nFile = 0;
    for (const qint64 nSize : kPresetFileSizes) {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("preset%1.kzas").arg(++nFile)));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(nSize))
            return false;
    }
    return true;
}

// Qt's texts of a file dialog, and the sizes its list and the places its sidebar show cut.
struct FileDialogTexts
{
    QString strTitle;
    QString strLookIn;
    QString strFileName;
    QString strAccept;
    QString strCancel;
    QString strSizeHeader;
    QStringList cutSizes;
    QStringList cutPlaces;
};

// The dialog read once its list shows every preset file with its size (and the column has
// had the time to take its width).
FileDialogTexts ReadFileDialog(CFileNameDialog& dialog)
{
    FileDialogTexts texts;
    texts.strTitle = dialog.windowTitle();
    for (const QLabel* pLabel : dialog.findChildren<QLabel*>()) {
        if (pLabel->objectName() == "lookInLabel")
            texts.strLookIn = pLabel->text();
        else if (pLabel->objectName() == "fileNameLabel")
            texts.strFileName = pLabel->text();
    }
    if (const auto* pButtons = dialog.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* pButton : pButtons->buttons()) {
            if (pButtons->buttonRole(pButton) == QDialogButtonBox::AcceptRole)
                texts.strAccept = pButton->text();
            else if (pButtons->buttonRole(pButton) == QDialogButtonBox::RejectRole)
                texts.strCancel = pButton->text();
        }
    }
    const auto* pList = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (pList == nullptr) {
        ADD_FAILURE() << "the dialog has no detailed list";
        return texts;
    }
    const QAbstractItemModel& model = *pList->model();
    const QModelIndex root = pList->rootIndex();
    texts.strSizeHeader = model.headerData(1, Qt::Horizontal).toString();
    constexpr int nFiles = static_cast<int>(std::size(kPresetFileSizes));
    const auto listed = [&] {
        if (model.rowCount(root) != nFiles)
            return false;
        for (int nRow = 0; nRow < nFiles; ++nRow) {
            if (model.index(nRow, 1, root).data().toString().isEmpty())
                return false;
        }
        return true;
    };
    const auto cut = [&] {
        QStringList sizes;
        for (int nRow = 0; nRow < model.rowCount(root); ++nRow) {
            const QModelIndex size = model.index(nRow, 1, root);
            if (pList->sizeHintForIndex(size).width() > pList->header()->sectionSize(1))
                sizes << size.data().toString();
        }
        return sizes;
    };
    // A column too narrow stays so: the wait ends at its bound and names the sizes it cuts.
    const bool bShown = WaitFor([&] { return listed() && cut().isEmpty(); }, 1000);
    texts.cutSizes = listed() ? cut() : QStringList{"(the folder was not listed)"};
    EXPECT_EQ(bShown, texts.cutSizes.isEmpty());
    if (const auto* pPlaces = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        const QAbstractItemModel& places = *pPlaces->model();
        for (int nRow = 0; nRow < places.rowCount(); ++nRow) {
            const QModelIndex place = places.index(nRow, 0);
            if (pPlaces->sizeHintForIndex(place).width() > pPlaces->viewport()->width())
                texts.cutPlaces << place.data().toString();
        }
    }
    return texts;
}

// The Type column of the dialog's list, by name, once the list shows every one of names with
// its type; empty when it does not in time.
std::map<QString, QString> ListedTypes(const CFileNameDialog& dialog, const QStringList& names)
{
    const auto* pList = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (pList == nullptr) {
        ADD_FAILURE() << "the dialog has no detailed list";
        return {};
    }
    const auto types = [&] {
        std::map<QString, QString> listed;
        const QModelIndex root = pList->rootIndex();
        for (int nRow = 0; nRow < pList->model()->rowCount(root); ++nRow) {
            const QString strName = pList->model()->index(nRow, 0, root).data().toString();
            const QString strType = pList->model()->index(nRow, 2, root).data().toString();
            if (names.contains(strName) && !strType.isEmpty())
                listed[strName] = strType;
        }
        return listed;
    };
    if (!WaitFor([&] { return types().size() == static_cast<size_t>(names.size()); }, 1000))
        return {};
    return types();
}

struct MenuRow
{
    UINT nButton;
    UINT nItem;
    const char* pszEn;
    const char* pszCn;
};

// Every item of the preset and settings menus; 729 names the other language (English
// locale here).
const MenuRow kMenuRows[] = {
    {IDC_MAIN_PRESET_MENU, ID_LOAD_MACHINE_PRESET, "Load Machine Preset(&E)",
     "加载 机器预置场景(&E)"},
    {IDC_MAIN_PRESET_MENU, ID_SAVE_MACHINE_PRESET, "Save As Machine Preset(&I)",
     "另存为 机器预置场景(&I)"},
    {IDC_MAIN_PRESET_MENU, ID_DELETE_MACHINE_PRESET, "Delete Machine Preset(&D)",
     "删除 机器预置场景(&D)"},
    {IDC_MAIN_PRESET_MENU, ID_LOAD_PRESET_FILE, "Load PC Presets File(&O)",
     "加载 电脑上场景文件(&O)"},
    {IDC_MAIN_PRESET_MENU, ID_SAVE_PRESET_FILE, "Save As PC Presets File(&S)",
     "另存为 电脑上场景文件(&S)"},
    {IDC_MAIN_PRESET_MENU, ID_LOAD_ALL_PRESETS_FILE, "Load All Presets", "加载 整机场景"},
    {IDC_MAIN_PRESET_MENU, ID_SAVE_ALL_PRESETS_FILE, "Save All Presets", "保存 整机场景"},
    {IDC_MAIN_SETTINGS_MENU, ID_LANGUAGE, "Chinese", "English"},
    {IDC_MAIN_SETTINGS_MENU, ID_ADVANCED, "Advanced", "高级"},
    {IDC_MAIN_SETTINGS_MENU, ID_FIRMWARE_UPGRADE, "Firmware Update", "固件更新"},
    {IDC_MAIN_SETTINGS_MENU, ID_HELP_FILE, "Help(&F)", "帮助(&F)"},
    {IDC_MAIN_SETTINGS_MENU, ID_ABOUT, "About(&A)", "关于(&A)..."},
    {IDC_MAIN_SETTINGS_MENU, ID_BOOT_DEFAULT_SOURCE, "Boot default source", "开机默认音源"},
    {IDC_MAIN_SETTINGS_MENU, ID_RESTORE_FACTORY, "Restore factory settings", "恢复出厂设置"},
};

// The eight skinned buttons of the view: six faces each (normal, pressed, hover, then
// checked), English and Chinese; a checked 0 shows the unchecked face.
struct FaceRow
{
    UINT nId;
    UINT en[6];
    UINT cn[6];
};
const FaceRow kFaceRows[] = {
    {IDC_MAIN_DELAY_PANEL,
     {1255, 1256, 1256, 1257, 1257, 1257},
     {1252, 1253, 1253, 1254, 1254, 1254}},
    {IDC_MAIN_MIX_PANEL,
     {1013, 1014, IDB_MIX_PANEL_HOVER_EN, 1015, 1017, IDB_MIX_PANEL_ON_HOVER_EN},
     {1011, 1010, IDB_MIX_PANEL_HOVER_CN, 1012, 1016, IDB_MIX_PANEL_ON_HOVER_CN}},
    {IDC_MAIN_RESET_MAP,
     {4407, 4406, 4406, 4407, 4406, 4406},
     {4403, 4402, 4402, 4403, 4402, 4402}},
    {IDC_MAIN_SWITCH, {4300, 4301, 4301, 4302, 4302, 4302}, {4310, 4311, 4311, 4312, 4312, 4312}},
    {IDC_MAIN_PAGE_0, {4303, 4304, 4305, 4305, 4305, 4305}, {4313, 4314, 4315, 4315, 4315, 4315}},
    {IDC_MAIN_PAGE_2, {4306, 4307, 4308, 4308, 4308, 4308}, {4316, 4317, 4318, 4318, 4318, 4318}},
    {IDC_MAIN_LOCK, {1129, 1130, 1130, 1131, 1210, 1210}, {1125, 1126, 1126, 1127, 1128, 1128}},
    {IDC_MAIN_LR_LINK,
     {1142, 1143, IDB_LR_LINK_HOVER_EN, 1144, 1145, IDB_LR_LINK_ON_HOVER_EN},
     {1138, 1139, IDB_LR_LINK_HOVER_CN, 1140, 1141, IDB_LR_LINK_ON_HOVER_CN}},
};

class LanguageRelabelTest : public ConnectedViewFixture
{
protected:
    // The items of the popup of a menu button, as shown; nothing chosen.
    std::vector<PopupMenuItem> Popup(UINT nButton)
    {
        std::vector<PopupMenuItem> shown;
        CPopupMenuRunner::ScopedHook menuHook(
            [&](const std::vector<PopupMenuItem>& items, const QPoint&) {
                shown = items;
                return 0u;
            });
        static_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&View(), nButton))->click();
        return shown;
    }

    // Item 729 chosen on the settings button's popup, its action triggered as a click does.
    void SwitchByMenu()
    {
        {
            CPopupMenuRunner::ScopedHook menuHook(
                [this](const std::vector<PopupMenuItem>&, const QPoint&) {
                    View().Connection().SettingsMenu().FindItem(ID_LANGUAGE)->trigger();
                    return ID_LANGUAGE;
                });
            QTest::mouseClick(CDialogBuilder::GetDlgItem(&View(), IDC_MAIN_SETTINGS_MENU),
                              Qt::LeftButton);
        }
        QApplication::processEvents();
    }

    void ExpectView(bool bChinese)
    {
        SCOPED_TRACE(bChinese ? "Chinese" : "English");
        EXPECT_EQ(g_bChineseUi, bChinese ? 1 : 0);
        EXPECT_EQ(SavedLanguage(), bChinese ? "Chinese" : "English");
        for (UINT nButton : {8801u, 8802u}) {
            const std::vector<PopupMenuItem> items = Popup(nButton);
            for (const MenuRow& row : kMenuRows) {
                if (row.nButton != nButton)
                    continue;
                const auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) {
                    return item.nId == row.nItem;
                });
                ASSERT_NE(it, items.end()) << row.nItem;
                EXPECT_EQ(it->strText, bChinese ? row.pszCn : row.pszEn) << row.nItem;
                // The program checks no item of these menus: "English" never reads
                // "✓ English" after it was chosen.
                EXPECT_FALSE(it->bChecked) << row.nItem;
            }
            if (nButton == IDC_MAIN_PRESET_MENU) {
                // The separators after 722 and 725 stay.
                std::vector<UINT> ids;
                for (const PopupMenuItem& item : items)
                    ids.push_back(item.bSeparator ? 0u : item.nId);
                const std::vector<UINT> expected = {ID_LOAD_MACHINE_PRESET,
                                                    ID_SAVE_MACHINE_PRESET,
                                                    ID_DELETE_MACHINE_PRESET,
                                                    0,
                                                    ID_LOAD_PRESET_FILE,
                                                    ID_SAVE_PRESET_FILE,
                                                    0,
                                                    ID_LOAD_ALL_PRESETS_FILE,
                                                    ID_SAVE_ALL_PRESETS_FILE};
                EXPECT_EQ(ids, expected);
            }
        }
        for (const FaceRow& row : kFaceRows) {
            auto* pButton = qobject_cast<CBitButton*>(CDialogBuilder::GetDlgItem(&View(), row.nId));
            ASSERT_NE(pButton, nullptr) << row.nId;
            const UINT* f = bChinese ? row.cn : row.en;
            for (int c = 0; c < 2; ++c) {
                const bool bChecked = c == 1;
                EXPECT_EQ(pButton->FaceFor(false, bChecked, false, false, false).nBitmap, f[3 * c])
                    << row.nId;
                EXPECT_EQ(pButton->FaceFor(false, bChecked, false, true, true).nBitmap,
                          f[3 * c + 1])
                    << row.nId;
                EXPECT_EQ(pButton->FaceFor(false, bChecked, false, true, false).nBitmap,
                          f[3 * c + 2])
                    << row.nId;
            }
        }
        const auto first = [&](UINT nId) {
            return qobject_cast<CXPButton*>(CDialogBuilder::GetDlgItem(&View(), nId))
                ->GetFirstBitmap();
        };
        EXPECT_EQ(first(IDC_MAIN_PRESET_MENU), bChinese ? 8701u : 8720u);
        EXPECT_EQ(first(IDC_MAIN_SETTINGS_MENU), bChinese ? 8702u : 8721u);
        EXPECT_EQ(first(IDC_MAIN_CONNECT), bChinese ? 8741u : 8743u); // synchronised
        // The input-kind list in the language.
        auto* pKinds =
            qobject_cast<CComBoxBtn*>(CDialogBuilder::GetDlgItem(&View(), IDC_MAIN_INPUT_KIND));
        ASSERT_NE(pKinds, nullptr);
        ASSERT_NE(pKinds->GetListBox(), nullptr);
        const QStringList kinds = bChinese ? QStringList{"高电平", "低电平", "数字", "蓝牙"}
                                           : QStringList{"Hi.level", "AUX", "SPDIF", "Phone"};
        ASSERT_EQ(pKinds->GetListBox()->GetCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pKinds->GetListBox()->GetText(i), kinds[i]) << i;
        // A strip's gain edit at its off value, the gain strip's panel.
        const std::set<QString> strip = DrawnTexts(*View().GetOutputStrip(0));
        EXPECT_TRUE(strip.contains(bChinese ? "关闭" : "OFF"));
        EXPECT_FALSE(strip.contains(bChinese ? "OFF" : "关闭"));
        // Every strip's link-group button shows the language's face.
        for (int i = 0; i < CVXM350View::kOutputs; ++i) {
            std::set<UINT> faces;
            for (CBitButton* pButton : View().GetOutputStrip(i)->findChildren<CBitButton*>())
                faces.insert(pButton->FaceFor(false, false, false, false, false).nBitmap);
            EXPECT_TRUE(faces.contains(bChinese ? 1018u : 1019u)) << "strip " << i;
            EXPECT_FALSE(faces.contains(bChinese ? 1019u : 1018u)) << "strip " << i;
        }
    }
};

TEST_F(LanguageRelabelTest, MenuItemSwitchesEverythingAtOnceAndBack)
{
    Connect(false);
    View().GetOutputStrip(0)->SetGain(20);
    ExpectView(false);
    SwitchByMenu();
    ExpectView(true);
    // The mix panel, shown for the first time now, comes up in Chinese.
    QTest::mouseClick(CDialogBuilder::GetDlgItem(&View(), IDC_MAIN_MIX_PANEL), Qt::LeftButton);
    QApplication::processEvents();
    auto* pMix = View().findChild<CMixInPutCom*>();
    ASSERT_NE(pMix, nullptr);
    ASSERT_TRUE(pMix->isVisible());
    EXPECT_TRUE(DrawnTexts(*pMix).contains("蓝牙左"));
    EXPECT_FALSE(DrawnTexts(*pMix).contains("Bluetooth-L"));
    SwitchByMenu();
    ExpectView(false);
    EXPECT_TRUE(DrawnTexts(*pMix).contains("Bluetooth-L"));
    EXPECT_FALSE(DrawnTexts(*pMix).contains("蓝牙左"));
}

// The output page's graph with every element of the output bypassed and the low-pass,
// switched off, selected: the bypass text and the low-pass's text are in the new language
// on the screen as soon as the switch is done, both ways.
TEST_F(LanguageRelabelTest, GraphTextsFollowTheSwitchAtOnce)
{
    Connect(false);
    COutputDlg& page = View().Outputs().Page();
    CFStatic& graph = GraphOf(page);
    ASSERT_TRUE(graph.isVisible());
    CKTV_OutData& output = *View().Model()->GetOutput(g_nCurOutput);
    output.GetLowPass()->SetSlope(SLOPE_OFF, false);
    page.RefreshChannel();
    {
        const CMessageBox::ScopedHook boxHook([](CMessageBox&) { return IDYES; });
        QTest::mouseClick(&AllBypassButton(page), Qt::LeftButton);
    }
    ASSERT_TRUE(output.CheckAllBypass());
    graph.Redraw(32); // as the low-pass edits select it
    ASSERT_TRUE(WaitFor([&] { return OnScreen(graph) == PaintedNow(graph); }, 2000));

    struct Row
    {
        bool bChinese;
        const char* pszBypass;
        const char* pszLowPass;
    };
    for (const Row& row : {Row{true, "直通", "关闭"}, Row{false, "All Bypass", "OFF"}}) {
        SCOPED_TRACE(row.pszBypass);
        const QImage before = OnScreen(graph);
        SwitchByMenu();
        ASSERT_EQ(g_bChineseUi, row.bChinese ? 1 : 0);
        const CGraphItems& items = graph.BuildItems();
        EXPECT_TRUE(items.bBypassText);
        EXPECT_EQ(items.strBypassText, row.pszBypass);
        EXPECT_EQ(items.strText, row.pszLowPass);
        // The screen shows the graph as a paint now draws it, no longer as before.
        EXPECT_TRUE(WaitFor([&] { return OnScreen(graph) == PaintedNow(graph); }, 200))
            << "the screen shows the graph as it was before the switch";
        EXPECT_TRUE(OnScreen(graph) != before) << "the screen shows the texts of before";
    }
}

TEST_F(LanguageRelabelTest, CustomCaptionSwapsOnlyWhenSynchronisedWithoutAMachinePreset)
{
    struct Row
    {
        bool bSynced;
        int nPreset;
        const char* pszCaption;
        bool bChinese;
        const char* pszExpected;
    };
    const Row rows[] = {
        {true, 0, "Custom", true, "自定义"},  {true, 0, "自定义", false, "Custom"},
        {false, 0, "Custom", true, "Custom"}, {true, 2, "Custom", true, "Custom"},
        {true, 0, "Stage", true, "Stage"},    {false, 3, "自定义", false, "自定义"},
        {true, 0, "Custom", false, "Custom"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CViewLanguage::SwapCustomCaption(row.pszCaption, row.bChinese, row.bSynced,
                                                   row.nPreset),
                  row.pszExpected)
            << row.pszCaption << " synced " << row.bSynced << " preset " << row.nPreset;
}

TEST_F(LanguageRelabelTest, CustomCaptionOfTheViewAcrossASwitch)
{
    Connect(false);
    auto* pName = qobject_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&View(), 2770));
    ASSERT_NE(pName, nullptr);
    struct Row
    {
        int nPreset;
        const char* pszChinese; // the caption after switching to Chinese
    };
    for (const Row& row : {Row{0, "自定义"}, Row{2, "Custom"}}) {
        g_byMachinePreset = static_cast<BYTE>(row.nPreset);
        pName->setText("Custom");
        SwitchByMenu();
        EXPECT_EQ(pName->text(), row.pszChinese) << row.nPreset;
        SwitchByMenu();
        EXPECT_EQ(pName->text(), "Custom") << row.nPreset;
    }
}

TEST_F(LanguageRelabelTest, LanguageItemByLocaleAtStartAndAfterARoundTrip)
{
    // A Chinese (PRC) system with English saved: "中文" at start and after a round trip.
    m_settings.WriteString(CViewSettings::kDspMcuSection, "Language", "English");
    SetLocale(0x804);
    Connect(false);
    const auto languageItem = [&] {
        for (const PopupMenuItem& item : Popup(IDC_MAIN_SETTINGS_MENU)) {
            if (item.nId == ID_LANGUAGE)
                return item.strText;
        }
        return QString();
    };
    EXPECT_EQ(g_bChineseUi, 0);
    EXPECT_EQ(languageItem(), "中文");
    SwitchByMenu();
    EXPECT_EQ(languageItem(), "English");
    SwitchByMenu();
    EXPECT_EQ(languageItem(), "中文");
    EXPECT_EQ(CViewLanguage::LanguageItemText(false, 0x409), "Chinese");
}

TEST_F(LanguageRelabelTest, RestartComesUpInTheSavedLanguage)
{
    Connect(false);
    SwitchByMenu();
    EXPECT_EQ(SavedLanguage(), "Chinese");
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_bChineseUi, 1);
    EXPECT_EQ(qobject_cast<CXPButton*>(CDialogBuilder::GetDlgItem(&View(), IDC_MAIN_SETTINGS_MENU))
                  ->GetFirstBitmap(),
              8702u);
}

// The CURVES line under the curve toggles, as the screen shows it, is in the new language as
// soon as the switch is done, both ways.
TEST_F(LanguageRelabelTest, CurveCaptionFollowsTheSwitchAtOnce)
{
    Connect(false);
    CChangnal_Line& toggles = View().Outputs().Page().CurveToggles();
    ASSERT_TRUE(toggles.isVisible());
    // The line lies below the last toggle, on the column's panel (whose edges let the page
    // through).
    const QRectF rcLast(CDialogBuilder(IDD_CHANGNAL_LINE).ControlRect(IDC_CURVE_TOGGLE[11]));
    const QRect rcLine(0, static_cast<int>(std::ceil(rcLast.bottom())) + 1, toggles.width(), 12);
    const auto shows = [&](bool bChinese) {
        const QImage skin =
            CSkinCatalogue::Pixmap(IDB_CURVE_COLUMN, SkinType::Bitmap, bChinese).toImage();
        const QImage screen = OnScreen(toggles);
        for (int y = rcLine.top(); y <= rcLine.bottom(); ++y) {
            for (int x = rcLine.left(); x <= rcLine.right(); ++x) {
                const QRgb rgb = skin.pixel(x, y);
                if (qAlpha(rgb) == 255 && screen.pixel(x, y) != rgb)
                    return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(WaitFor([&] { return shows(false) && !shows(true); }, 2000));
    for (const bool bChinese : {true, false}) {
        SCOPED_TRACE(bChinese ? "Chinese" : "English");
        SwitchByMenu();
        ASSERT_EQ(g_bChineseUi, bChinese ? 1 : 0);
        EXPECT_TRUE(WaitFor([&] { return shows(bChinese); }, 200))
            << "the screen shows the CURVES line of the other language";
    }
}

// A bulk transfer leaves the view usable, its menus included: a switch while the progress
// window shows gives it the new language's caption and status text at once, both ways.
TEST_F(LanguageRelabelTest, ProgressWindowFollowsASwitchWhileItShows)
{
    Connect(false);
    CSimFaults slow;
    slow.m_dDelayMs = 40; // the whole presets take a few seconds to go
    m_sim.SetFaults(slow);
    View().SendAllPresets();
    ASSERT_NE(g_pDisplayDlg, nullptr);
    ASSERT_TRUE(g_pDisplayDlg->isVisible());
    struct Row
    {
        bool bChinese;
        const char* pszCaption;
        const char* pszStatus;
    };
    for (const Row& row : {Row{true, "数据传输", "数据正在传输中"},
                           Row{false, "Data transmission", "Data transmission"}}) {
        SCOPED_TRACE(row.pszCaption);
        SwitchByMenu();
        ASSERT_EQ(g_bChineseUi, row.bChinese ? 1 : 0);
        ASSERT_TRUE(g_pDisplayDlg->isVisible()) << "the transfer ended before the check";
        EXPECT_EQ(g_pDisplayDlg->windowTitle().toStdString(), row.pszCaption);
        EXPECT_EQ(g_pDisplayDlg->StatusText()->GetStoredText().toStdString(), row.pszStatus);
    }
    m_sim.SetFaults({});
    EXPECT_TRUE(
        WaitFor([] { return g_bTransferBusy == 0 && !g_pDisplayDlg->isVisible(); }, kConnectedMs));
}

// Qt's own texts follow the switch and come back: the file dialogs' captions, labels and
// buttons and their list's header, and a text field's context menu. The list shows every
// size whole, in both languages.
TEST_F(LanguageRelabelTest, QtTextsFollowTheSwitchAndBackAndSizesShowWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(MakePresetFiles(dir));
    m_settings.WriteString(CViewSettings::kPcFileSection, "File_Path", dir.path().toStdString());
    Connect(false);
    struct Row
    {
        UINT nCommand;
        const char* pszCaption;
        const char* pszAccept;
    };
    struct Language
    {
        bool bChinese;
        std::vector<Row> dialogs;
        const char* pszLookIn;
        const char* pszFileName;
        const char* pszCancel;
        const char* pszSize;
        QStringList fieldMenu;
    };
    const Language languages[] = {
        {true,
         {{ID_LOAD_PRESET_FILE, "打开", "打开(&O)"}, {ID_SAVE_PRESET_FILE, "另存为", "保存(&S)"}},
         "查找范围：",
         "文件名称(&N)：",
         "取消",
         "体积",
         kFieldMenuChinese},
        {false,
         {{ID_LOAD_PRESET_FILE, "Open", "&Open"}, {ID_SAVE_PRESET_FILE, "Save As", "&Save"}},
         "Look in:",
         "File &name:",
         "Cancel",
         "Size",
         kFieldMenuEnglish},
    };
    auto* pField = View().GetOutputStrip(0)->findChild<CNumEdit*>();
    ASSERT_NE(pField, nullptr);
    for (const Language& language : languages) {
        SCOPED_TRACE(language.bChinese ? "Chinese" : "English");
        SwitchByMenu();
        ASSERT_EQ(g_bChineseUi, language.bChinese ? 1 : 0);
        for (const Row& row : language.dialogs) {
            SCOPED_TRACE(row.pszCaption);
            FileDialogTexts texts;
            ActInFileDialog([&](CFileNameDialog& dialog) { texts = ReadFileDialog(dialog); },
                            [&] { View().OnCmdMsg(row.nCommand); });
            EXPECT_EQ(texts.strTitle.toStdString(), row.pszCaption);
            EXPECT_EQ(texts.strAccept.toStdString(), row.pszAccept);
            EXPECT_EQ(texts.strCancel.toStdString(), language.pszCancel);
            EXPECT_EQ(texts.strLookIn.toStdString(), language.pszLookIn);
            EXPECT_EQ(texts.strFileName.toStdString(), language.pszFileName);
            EXPECT_EQ(texts.strSizeHeader.toStdString(), language.pszSize);
            EXPECT_TRUE(texts.cutSizes.isEmpty())
                << "cut: " << texts.cutSizes.join(", ").toStdString();
            EXPECT_TRUE(texts.cutPlaces.isEmpty())
                << "cut: " << texts.cutPlaces.join(", ").toStdString();
        }
        EXPECT_EQ(FieldMenuTexts(*pField).join(u' ').toStdString(),
                  language.fieldMenu.join(u' ').toStdString());
    }
}

// The file list's Type column (the program's own words, which Qt's Chinese catalogue lacks): a
// folder, a file with a suffix, one without, and the computer's drive, in Chinese after a
// switch, in English after the switch back, and in Chinese still when Qt's catalogue cannot
// be loaded.
TEST_F(LanguageRelabelTest, FileListTypesFollowTheSwitchAndBack)
{
    QTemporaryDir dir;
    QTemporaryDir noCatalogue;
    ASSERT_TRUE(dir.isValid() && noCatalogue.isValid());
    const QDir folder(dir.path());
    ASSERT_TRUE(folder.mkdir(QStringLiteral("Presets")));
    for (const char* pszFile : {"Club.kzas", "README"}) {
        QFile file(folder.filePath(QString::fromUtf8(pszFile)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(5017));
    }
    const QStringList names = {"Presets", "Club.kzas", "README"};
    FileDialogRequest request;
    request.strFolder = dir.path();
    request.strFilter = QStringLiteral("* (*)");
    Connect(false);
    struct Row
    {
        bool bChinese;
        bool bQtCatalogue; // Qt's Chinese catalogue can be loaded
        const char* pszFolder;
        const char* pszSuffixed;
        const char* pszPlain;
        const char* pszDrive;
        const char* pszCancel; // Qt's own word, from its catalogue
    };
    const Row rows[] = {
        {true, true, "文件夹", "kzas 文件", "文件", "驱动器", "取消"},
        {false, true, "Folder", "kzas File", "File", "Drive", "Cancel"},
        {true, false, "文件夹", "kzas 文件", "文件", "驱动器", "Cancel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pszFolder) + (row.bQtCatalogue ? "" : ", no Qt catalogue"));
        std::optional<CUiLanguage::ScopedQtFolder> missing;
        if (!row.bQtCatalogue)
            missing.emplace(noCatalogue.path());
        SwitchByMenu();
        ASSERT_EQ(g_bChineseUi, row.bChinese ? 1 : 0);
        std::map<QString, QString> types;
        std::map<QString, QString> drives;
        QString strCancel;
        ActInFileDialog(
            [&](CFileNameDialog& dialog) {
                types = ListedTypes(dialog, names);
                if (const auto* pButtons = dialog.findChild<QDialogButtonBox*>())
                    strCancel = pButtons->button(QDialogButtonBox::Cancel)->text();
                // The computer's drives, as its place in the side bar shows them.
                dialog.setDirectory(QString());
                drives = ListedTypes(dialog, {QStringLiteral("/")});
            },
            [&] { CFileDialogRunner::Run(request, &View()); });
        EXPECT_EQ(types["Presets"].toStdString(), row.pszFolder);
        EXPECT_EQ(types["Club.kzas"].toStdString(), row.pszSuffixed);
        EXPECT_EQ(types["README"].toStdString(), row.pszPlain);
        EXPECT_EQ(drives["/"].toStdString(), row.pszDrive);
        EXPECT_EQ(strCancel.toStdString(), row.pszCancel);
    }
}

} // namespace
