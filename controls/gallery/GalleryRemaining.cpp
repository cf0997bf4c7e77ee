// Gallery sections of the small controls: the level lamp, the filtered edits and the
// address entry, the hyperlink label and the mute indicator, the small lists and combo,
// and the owner-drawn menu.
#include "controls/edits/CChEnEdit.h"
#include "controls/edits/CIpAddressEdit.h"
#include "controls/edits/CPassWordEdit.h"
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/labels/CHyLink.h"
#include "controls/labels/CMuteStatic.h"
#include "controls/labels/CSLamp.h"
#include "controls/lists/CAdv_ComBox.h"
#include "controls/lists/CColorListCtrl.h"
#include "controls/lists/CColorMenu.h"
#include "controls/lists/CJodeListCtrl.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

using Row = CGalleryRow;
using T = CGallery;

// ---- level lamp

CSLamp* Lamp(Row* pRow, int nWidth, int nStatus)
{
    // A negative status leaves the lamp reset, and any other status is narrowed to a BYTE, so only
    // its low eight bits reach SetLevel.
    auto* pLamp = new CSLamp(pRow);
    pLamp->resize(nWidth, 12);
    // The layout is computed after the size is set. The fresh lamp below keeps the same order.
    pLamp->CalcLayout();
    if (nStatus < 0)
        pLamp->Reset();
    else
        pLamp->SetLevel(static_cast<BYTE>(nStatus));
    return pLamp;
}

void BuildLamps(QWidget* pContent)
{
    // Every lamp is 118 by 12, so the cells of both rows line up.
    auto* pLevels = new Row(pContent, T::Text("Level", "电平"));
    pLevels->AddCell(Lamp(pLevels, 118, -1), T::Text("Reset", "复位"));
    pLevels->AddCell(Lamp(pLevels, 118, 0x04), T::Text("Level 4", "电平 4"));
    pLevels->AddCell(Lamp(pLevels, 118, 0x09), T::Text("Level 9", "电平 9"));

    auto* pIndicators = new Row(pContent, T::Text("Indicators", "指示灯"));
    pIndicators->AddCell(Lamp(pIndicators, 118, 0x46), T::Text("Yellow", "黄"));
    pIndicators->AddCell(Lamp(pIndicators, 118, 0x79), T::Text("All lit", "全亮"));
    auto* pFresh = new CSLamp(pIndicators); // never given a level: every cell lit
    pFresh->resize(118, 12);
    pFresh->CalcLayout();
    pIndicators->AddCell(pFresh, T::Text("New", "新建"));
    // StackRows is called once, after both rows of the section exist.
    CGalleryRow::StackRows(pContent);
}

// A namespace-scope constant, so the section is registered when this file's statics are
// initialised. This file's sections use 500 to 530, in steps of ten.
const CGallery::Registrar s_lamps({500, "Level lamp", "电平灯", &BuildLamps});

// ---- filtered edits and the address entry

void BuildEdits(QWidget* pContent)
{
    auto* pNames = new Row(pContent, T::Text("Name", "名称"));
    auto* pAligned = new CChEnEdit(pNames);
    pAligned->resize(118, 20);
    // The aligned edit shows AlignedText applied to a mix of Latin and Chinese characters. The
    // plain one below has alignment switched off before its text is set.
    pAligned->setText(CChEnEdit::AlignedText(QStringLiteral("Car中文")));
    pNames->AddCell(pAligned, T::Text("Aligned", "对齐"));
    auto* pPlain = new CChEnEdit(pNames);
    // Alignment is turned off before setText, so the text is not aligned.
    pPlain->EnableAlign(0);
    pPlain->resize(118, 20);
    pPlain->setText(QStringLiteral("Preset 1"));
    pNames->AddCell(pPlain, T::Text("Single-byte", "单字节"));
    auto* pPassword = new CPassWordEdit(pNames);
    pPassword->resize(118, 20);
    pPassword->setText(QStringLiteral("A1b2C3"));
    pNames->AddCell(pPassword, T::Text("Password", "密码"));

    auto* pAddresses = new Row(pContent, T::Text("Address", "地址"));
    auto* pFull = new CIpAddressEdit(pAddresses);
    pFull->resize(118, 20);
    pFull->SetText(QStringLiteral("127.0.0.1"));
    pAddresses->AddCell(pFull, T::Text("Complete", "完整"));
    // No text is given to this address edit, so its cell shows the empty state beside a complete
    // address.
    auto* pEmpty = new CIpAddressEdit(pAddresses);
    pEmpty->resize(118, 20);
    pAddresses->AddCell(pEmpty, T::Text("Empty", "空"));
    CGalleryRow::StackRows(pContent);
}

const CGallery::Registrar s_edits({510, "Filtered edits", "过滤编辑框", &BuildEdits});

// ---- hyperlink label and mute indicator

void BuildLabels(QWidget* pContent)
{
    auto* pLinks = new Row(pContent, T::Text("Link", "链接"));
    auto* pNormal = new CHyLink(pLinks);
    pNormal->setText(QStringLiteral("https://example.com/"));
    pNormal->resize(150, 18);
    pLinks->AddCell(pNormal, T::Text("Normal", "正常"));
    auto* pHover = new CHyLink(pLinks);
    pHover->setText(QStringLiteral("https://example.com/"));
    pHover->resize(150, 18);
    // Only the second link is put into hover, so the row shows both looks side by side.
    CGalleryRow::Hover(pHover);
    pLinks->AddCell(pHover, T::Text("Hover", "悬停"));

    auto* pMutes = new Row(pContent, T::Text("Mute", "静音"));
    // The first indicator keeps the state it was constructed with, captioned On. The second is
    // switched with SetState(FALSE).
    auto* pOn = new CMuteStatic(pMutes);
    pOn->resize(60, 24);
    pMutes->AddCell(pOn, T::Text("On", "开"));
    auto* pOff = new CMuteStatic(pMutes);
    pOff->resize(60, 24);
    pOff->SetState(FALSE);
    pMutes->AddCell(pOff, T::Text("Off", "关"));
    CGalleryRow::StackRows(pContent);
}

const CGallery::Registrar s_labels({520, "Link and mute labels", "链接与静音标签", &BuildLabels});

// ---- small lists, combo and the owner-drawn menu

QTreeWidgetItem* ListRow(const QString& strA, const QString& strB)
{
    // The item is created without a parent. It belongs to the tree once addTopLevelItem takes it.
    return new QTreeWidgetItem(QStringList{strA, strB});
}

// The owner-drawn menu's two item looks, drawn by its style.
QLabel* MenuItemPicture(QWidget* pParent, CColorMenu& menu, QAction* pAction, bool bSelected)
{
    // The item is painted at the size the menu reports for owner-drawn items, through the menu's
    // own style and CE_MenuItem. The two calls differ only in State_Selected.
    const QSize size = menu.OwnerDrawnItemSize();
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QStyleOptionMenuItem option;
    // initFrom copies the menu's palette, font and direction, so the picture matches a real item.
    option.initFrom(&menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = pAction->text();
    option.rect = QRect(QPoint(0, 0), size);
    option.state =
        QStyle::State_Enabled | (bSelected ? QStyle::State_Selected : QStyle::State_None);
    menu.style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
    // Painting is ended before the pixmap is handed to the label.
    painter.end();
    auto* pLabel = new QLabel(pParent);
    pLabel->setPixmap(pixmap);
    pLabel->resize(size);
    return pLabel;
}

void BuildLists(QWidget* pContent)
{
    auto* pLists = new Row(pContent, T::Text("Lists", "列表"));
    auto* pColour = new CColorListCtrl(pLists);
    pColour->resize(150, 92);
    pColour->InsertColumn(0, T::Text("Channel", "通道"), 70);
    pColour->InsertColumn(1, T::Text("Link", "联调"), 70);
    // Three rows are inserted, and i + 1 makes their captions run from CH1 to CH3.
    for (int i = 0; i < 3; ++i)
        pColour->InsertItem(i, QStringLiteral("CH%1").arg(i + 1));
    pColour->SetItemText(1, 1, T::Text("Link", "联调"));
    // Row 1, column 1 gets its own colour pair, and all of row 2 gets another, so one list shows
    // both a single coloured cell and a coloured row.
    pColour->SetCellColor(1, 1, RGB(255, 255, 255), RGB(255, 0, 0));
    pColour->SetRowColor(2, RGB(0, 0, 0), RGB(200, 230, 200));
    pLists->AddCell(pColour, T::Text("Cell colours", "单元格颜色"));
    auto* pJode = new CJodeListCtrl(pLists);
    pJode->resize(150, 92);
    pJode->setHeaderLabels({T::Text("Channel", "通道"), T::Text("Group", "组")});
    pJode->addTopLevelItem(ListRow(QStringLiteral("CH1"), QStringLiteral("1")));
    pJode->addTopLevelItem(ListRow(QStringLiteral("CH2"), QStringLiteral("1")));
    // The header sections are sized after the items have been added.
    pJode->header()->resizeSection(0, 70);
    pJode->header()->resizeSection(1, 60);
    pLists->AddCell(pJode, T::Text("Display only", "仅显示"));

    auto* pOthers = new Row(pContent, T::Text("Combo, menu", "组合框、菜单"));
    auto* pCombo = new CAdv_ComBox(pOthers);
    pCombo->addItem(T::Text("Hi.Level", "高电平"));
    pCombo->resize(100, 22);
    pOthers->AddCell(pCombo, T::Text("Source", "音源"));
    auto* pMenu = new CColorMenu(pOthers);
    // One owner-drawn action with id 1. The menu is never popped up here; only that item is
    // painted, twice.
    QAction* pItem = pMenu->AppendOwnerDrawn(1);
    pOthers->AddCell(MenuItemPicture(pOthers, *pMenu, pItem, false), T::Text("Item", "菜单项"));
    pOthers->AddCell(MenuItemPicture(pOthers, *pMenu, pItem, true), T::Text("Highlighted", "高亮"));
    CGalleryRow::StackRows(pContent);
}

const CGallery::Registrar s_lists({530, "Small lists and menu", "小列表与菜单", &BuildLists});

} // namespace
