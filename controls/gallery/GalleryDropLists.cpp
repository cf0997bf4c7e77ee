// Gallery sections of the drop lists, the connection caption, the gradient progress bar
// and the tab frame, each with the skins and settings their owners give them.
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/lists/CDropBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/ProgramObjects.h"

#include <QCoreApplication>

namespace {

using Row = CGalleryRow;
using T = CGallery;

// Captions that several rows of these sections share.
QString Normal()
{
    return T::Text("Normal", "正常");
}
QString Hover()
{
    return T::Text("Hover", "悬停");
}
QString Disabled()
{
    return T::Text("Disabled", "禁用");
}

// The Chinese text comes first here, the reverse of CGallery::Text. The text comes from the
// program's own strings, not from the gallery.
QString FromUi(std::string_view strCn, std::string_view strEn)
{
    return FromUtf8(UiText(strCn, strEn));
}

// ---- drop lists

QString InputKind(int nIndex)
{
    static const char* const kEnglish[] = {"Hi.level", "AUX", "SPDIF", "Phone"};
    static const char* const kChinese[] = {"高电平", "低电平", "数字", "蓝牙"};
    // nIndex must lie in 0 to 3; nothing checks it.
    return T::Text(kEnglish[nIndex], kChinese[nIndex]);
}

// The main view's input-kind list: faces 701 and 702, four entries.
CComBoxBtn* InputKindList(Row* pRow, int nSel)
{
    auto* pButton = new CComBoxBtn(pRow);
    pButton->SetBitmap(701, 702);
    pButton->CreateDropList(pRow, 2820);
    for (int i = 0; i < 4; ++i)
        pButton->AddString(InputKind(i));
    // The selection is set after the four entries exist, so nSel must be 0 to 3.
    pButton->SetCurSel(nSel);
    return pButton;
}

// A list as its popup shows it, with one item under the pointer.
CDropListBox* OpenList(Row* pRow, int nWidth, int nItems, int nSel)
{
    auto* pList = new CDropListBox(pRow);
    pList->SetFont(&g_fontText14);
    for (int i = 0; i < nItems; ++i)
        pList->AddString(i < 4 ? InputKind(i)
                               : T::Text("Entry", "条目") + QStringLiteral(" %1").arg(i + 1));
    pList->SetCurSel(nSel);
    // The height follows CComBoxBtn's own rule with its limit. So the twelve-entry list is cut to
    // the limit as its caption says, while the four-entry list shows whole.
    pList->resize(nWidth, CComBoxBtn::DropListHeight(nItems, pList->GetItemHeight(),
                                                     CComBoxBtn::kListHeightLimit));
    return pList;
}

void BuildDropLists(QWidget* pContent)
{
    auto* pButtons = new Row(pContent, T::Text("Combo button", "下拉按钮"), Row::Backdrop::Header);
    pButtons->AddCell(InputKindList(pButtons, 0), Normal());
    auto* pHover = InputKindList(pButtons, 1);
    // Puts the pointer over the button through a synthetic mouse move.
    Row::Hover(pHover);
    pButtons->AddCell(pHover, Hover());
    auto* pHighlighted = InputKindList(pButtons, 2);
    // Gives the button the highlighted look this row captions as the current source.
    pHighlighted->SetHighlight(true);
    pButtons->AddCell(pHighlighted, T::Text("Current source", "当前音源"));
    auto* pDisabled = InputKindList(pButtons, 3);
    // Disabled after the list is filled, so its selected entry still shows.
    pDisabled->setEnabled(false);
    pButtons->AddCell(pDisabled, Disabled());

    auto* pLists = new Row(pContent, T::Text("Open list", "展开的列表"), Row::Backdrop::Dialog);
    pLists->AddCell(OpenList(pLists, 90, 4, 1), T::Text("Four entries", "四项"));
    pLists->AddCell(OpenList(pLists, 90, 12, 5), T::Text("Scrolls at 130 px", "超过130像素滚动"));
    auto* pGroups = new CDropListBox(pLists);
    pGroups->SetFont(&g_fontText14);
    // Group headers and their members use different colours, and each item carries its group
    // number (1 or 2).
    pGroups->AddGroupItem(T::Text("Inputs", "输入"), 1, RGB(255, 214, 102), RGB(255, 214, 102));
    pGroups->AddGroupItem(InputKind(0), 1, RGB(255, 255, 255), RGB(255, 255, 255));
    pGroups->AddGroupItem(InputKind(1), 1, RGB(255, 255, 255), RGB(255, 255, 255));
    pGroups->AddGroupItem(T::Text("Digital", "数字"), 2, RGB(255, 214, 102), RGB(255, 214, 102));
    pGroups->AddGroupItem(InputKind(3), 2, RGB(255, 255, 255), RGB(255, 255, 255));
    // Index 2 is the second member of the first group.
    pGroups->SetCurSel(2);
    // Exactly five items tall, so all five show without scrolling.
    pGroups->resize(120, 5 * pGroups->GetItemHeight());
    pLists->AddCell(pGroups, T::Text("Groups", "分组"));

    auto* pDropButtons = new Row(pContent, T::Text("Drop button", "下拉钮"), Row::Backdrop::Dialog);
    auto dropButton = [pDropButtons](const QString& strCaption) {
        auto* pButton = new CDropBtn(pDropButtons);
        pButton->resize(120, 22);
        // The size is set before Create.
        pButton->Create(strCaption, pDropButtons, 1);
        return pButton;
    };
    pDropButtons->AddCell(dropButton(InputKind(0)), Normal());
    auto* pDropHover = dropButton(InputKind(1));
    // This button is hovered by an Enter event, not by the mouse move Row::Hover sends.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(pDropHover, &enter);
    pDropButtons->AddCell(pDropHover, Hover());
    pDropButtons->AddCell(
        dropButton(T::Text("A caption longer than the button", "比按钮更长的一段标题文字")),
        T::Text("Long caption", "长标题"));
    Row::StackRows(pContent);
}

// ---- connection caption

CShow_Link* Caption(Row* pRow, bool bConnected)
{
    auto* pCaption = new CShow_Link(pRow);
    pCaption->resize(195, 21); // control 2776: 130 x 14 dialog units
    pCaption->setFont(g_fontText14);
    // Both states use the program's own texts for connected and not connected.
    pCaption->SetText(bConnected ? FromUi(g_strConnectedCn, g_strConnectedEn)
                                 : FromUi(g_strNotConnectedCn, g_strNotConnectedEn));
    return pCaption;
}

void BuildCaption(QWidget* pContent)
{
    auto* pSteady = new Row(pContent, T::Text("Connected", "已连接"), Row::Backdrop::Header);
    pSteady->AddCell(Caption(pSteady, true), T::Text("Steady", "常亮"));
    auto* pBlink = new Row(pContent, T::Text("Not connected", "未连接"), Row::Backdrop::Header);
    auto* pOff = Caption(pBlink, false);
    // The blink starts in its off phase, as the caption says.
    pOff->StartBlink();
    pBlink->AddCell(pOff, T::Text("Blink, off phase", "闪烁:灭"));
    auto* pOn = Caption(pBlink, false);
    pOn->StartBlink();
    // One timer tick with the blink timer's id flips this caption to its on phase without waiting
    // for the timer.
    pOn->OnTimer(CShow_Link::kBlinkTimerId);
    pBlink->AddCell(pOn, T::Text("Blink, on phase", "闪烁:亮"));
    Row::StackRows(pContent);
}

// ---- progress bar

CGradientProgressCtrl* Bar(Row* pRow, int nPos, bool bViewBack, bool bPercent)
{
    auto* pBar = new CGradientProgressCtrl(pRow);
    // A bar that shows its percentage is made wider to hold it.
    pBar->resize(bPercent ? 300 : 140, 16);
    if (bViewBack)
        pBar->SetBkColor(RGB(128, 128, 128));
    pBar->SetShowPercent(bPercent);
    // The range is set before the position, so positions 0 to 100 fall inside it.
    pBar->SetRange(0, 100);
    pBar->SetPos(nPos);
    return pBar;
}

void BuildProgress(QWidget* pContent)
{
    auto* pView = new Row(pContent, T::Text("Main view", "主界面"), Row::Backdrop::Header);
    pView->AddCell(Bar(pView, 0, true, false), T::Text("Idle", "空闲"));
    pView->AddCell(Bar(pView, 45, true, false), QStringLiteral("45 %"));
    pView->AddCell(Bar(pView, 100, true, false), T::Text("Done", "完成"));
    auto* pUpgrade =
        new Row(pContent, T::Text("Firmware upgrade", "固件升级"), Row::Backdrop::Dialog);
    pUpgrade->AddCell(Bar(pUpgrade, 37, false, true), T::Text("With its percentage", "带百分比"));
    Row::StackRows(pContent);
    QCoreApplication::processEvents(); // the positions arrive as posted updates
}

// ---- tab frame

CEnTabCtrl* TabFrame(Row* pRow, int nWidth, int nHeight)
{
    auto* pTab = new CEnTabCtrl(pRow);
    pTab->resize(nWidth, nHeight);
    pTab->SetBkgndColor(RGB(227, 228, 238));
    pTab->EnableDraw(2);
    return pTab;
}

void BuildTabs(QWidget* pContent)
{
    // The look flags are shared by every tab control; the main view sets all five.
    CEnTabCtrl::EnableCustomLook(true, 0x1F);
    auto* pView = new Row(pContent, T::Text("Page frame", "页面框"), Row::Backdrop::Dialog);
    pView->AddCell(TabFrame(pView, 300, 70), T::Text("Main view: no tabs", "主界面:无标签"));
    auto* pTabbed = new Row(pContent, T::Text("With tabs", "带标签"), Row::Backdrop::Dialog);
    auto* pTab = TabFrame(pTabbed, 440, 80);
    for (int i = 0; i < 5; ++i)
        pTab->InsertItem(i, T::Text("Page", "页") + QStringLiteral(" %1").arg(i + 1));
    pTab->SetCurSel(1);
    pTabbed->AddCell(
        pTab, T::Text("Page 2 current; tab 4 has no border", "第2页为当前页;第4个标签无边框"));
    Row::StackRows(pContent);
}

// Orders 300 to 330 put these sections after every section numbered in the hundreds below them.
const CGallery::Registrar s_dropLists({300, "Drop lists", "下拉列表", &BuildDropLists});
const CGallery::Registrar s_caption({310, "Connection caption", "连接状态标题", &BuildCaption});
const CGallery::Registrar s_progress({320, "Gradient progress bar", "渐变进度条", &BuildProgress});
const CGallery::Registrar s_tabs({330, "Owner-drawn tab frame", "自绘标签框", &BuildTabs});

} // namespace
