/*
 * Checks CDialogBuilder against known templates: the rounding MulDiv used for dialog units, the
 * mapping of a template rect to pixels through a font's base units, and each template's base
 * units, client size and control rects. Build then creates the controls on a parent widget,
 * placing any widget bound beforehand in place of its own. It sets hidden, enabled and default
 * states from the template and picks texts by language, and GetDlgItem finds a control by id
 * afterwards.
 */
#include "res/CDialogBuilder.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

#include "QtPrinters.h"
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    struct Case
    {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {853, 6, 4, 1280},                // 1279.5
        {78, 14, 8, 137},                 // 136.5
        {183, 7, 4, 320},                 // 320.25
        {-1, 7, 4, -2},                   // -1.75
        {-2, 3, 4, -2},                   // -1.5
        {5, 3, 4, 4},                     // 3.75
        {0, 9, 4, 0},      {7, 1, 0, -1}, // division by zero reports -1
    };
    // Streaming the operands names the failing case, since the loop runs on past a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(CDialogBuilder::MulDiv(c.a, c.b, c.c), c.expected)
            << c.a << "*" << c.b << "/" << c.c;
}

// Horizontal units divide by 4 and vertical by 8 after multiplying by the base unit. For the first
// case x is 37×7/4 = 64.75 → 65 and the right edge 87×7/4 = 152.25 → 152, so the width is 87. The
// top is 56×14/8 = 98 and the bottom 70×14/8 = 122.5 → 123, giving height 25.
TEST(DialogUnits, MapDialogRectConvertsBothEdges)
{
    // Edges are converted, not sizes: a width follows from the rounded edges.
    EXPECT_EQ(CDialogBuilder::MapDialogRect(QRect(37, 56, 50, 14), QSize(7, 14)),
              QRect(65, 98, 87, 25));
    EXPECT_EQ(CDialogBuilder::MapDialogRect(QRect(0, 37, 852, 255), QSize(6, 12)),
              QRect(0, 56, 1278, 382));
    // Negative edges round away from zero too: -1×7/4 = -1.75 → -2, and the right edge 183×7/4 =
    // 320.25 → 320 makes the width 322.
    EXPECT_EQ(CDialogBuilder::MapDialogRect(QRect(-1, 25, 184, 27), QSize(7, 14)),
              QRect(-2, 44, 322, 47));
}

// Base units of the template fonts (Liberation Sans, Arial's metrics, at 96 DPI) and the
// pixel sizes of the templates and some of their controls.
TEST(DialogUnits, KnownTemplatesAtNinetySixDpi)
{
    struct Case
    {
        UINT nTemplate;
        QSize base;
        QSize client;
        UINT nControl;
        QRect control;
    };
    const Case cases[] = {
        {IDD_MAIN_FORM, {6, 12}, {1280, 600}, 1368, {0, 56, 1278, 382}}, // the tab spans the view
        {IDD_MAIN_FORM,
         {6, 12},
         {1280, 600},
         IDC_MAIN_CONNECT,
         {1194, 30, 57, 18}},                                                    // connect button
        {IDD_MAIN_FORM, {6, 12}, {1280, 600}, IDC_MAIN_EXIT, {1245, 5, 20, 15}}, // exit button
        {IDD_MESSAGE_BOX, {7, 14}, {320, 137}, IDOK, {65, 98, 87, 25}},
        {IDD_MESSAGE_BOX, {7, 14}, {320, 137}, IDCANCEL, {177, 98, 87, 25}},
        {IDD_CAPTION_VIEW, {8, 15}, {942, 444}, IDC_START_MODE1, {692, 249, 92, 32}},
        {IDD_WARN, {6, 12}, {245, 95}, IDOK, {86, 62, 75, 21}},
    };
    for (const Case& c : cases) {
        CDialogBuilder builder(c.nTemplate);
        // ASSERT ends the whole test at the first template that fails to load, since the checks
        // after it would read nothing.
        ASSERT_TRUE(builder.IsValid()) << c.nTemplate;
        EXPECT_EQ(builder.BaseUnits(), c.base) << c.nTemplate;
        EXPECT_EQ(builder.ClientSize(), c.client) << c.nTemplate;
        EXPECT_EQ(builder.ControlRect(c.nControl), c.control)
            << c.nTemplate << " control " << c.nControl;
    }
}

TEST(DialogBuilder, BuildsControlsWithTheirStylesAndBoundWidgets)
{
    QWidget form;
    auto* pConnect = new QPushButton;
    CDialogBuilder builder(IDD_MAIN_FORM);
    // The bound widget is the one Build places: the test expects it reparented to the form, given
    // the template's rect and findable by the template's id.
    builder.Bind(IDC_MAIN_CONNECT, pConnect);
    EXPECT_EQ(builder.Build(&form, false), QSize(1280, 600));
    EXPECT_EQ(form.size(), QSize(1280, 600));

    EXPECT_EQ(CDialogBuilder::GetDlgItem(&form, IDC_MAIN_CONNECT), pConnect);
    EXPECT_EQ(pConnect->parent(), &form);
    EXPECT_EQ(pConnect->geometry(), QRect(1194, 30, 57, 18));
    EXPECT_EQ(CDialogBuilder::GetDlgCtrlId(pConnect), 1413u);

    struct Case
    {
        UINT nId;
        bool bHidden;
        bool bEnabled;
    };
    // The four rows cover each pairing of hidden and enabled.
    const Case cases[] = {{IDC_MAIN_SYSTEM, true, true},
                          {IDC_MAIN_LINK_CAPTION, false, false},
                          {IDC_MAIN_PRESET_NAME, true, false},
                          {IDC_MAIN_MIX_PANEL, false, true}};
    for (const Case& c : cases) {
        QWidget* pItem = CDialogBuilder::GetDlgItem(&form, c.nId);
        ASSERT_NE(pItem, nullptr) << c.nId;
        EXPECT_EQ(pItem->isHidden(), c.bHidden) << c.nId;
        EXPECT_EQ(pItem->isEnabled(), c.bEnabled) << c.nId;
    }
    // An id absent from the template yields nullptr.
    EXPECT_EQ(CDialogBuilder::GetDlgItem(&form, 9999), nullptr);
}

TEST(DialogBuilder, TextsFollowTheLanguageAndTemplateTextsStand)
{
    for (bool bChinese : {true, false}) {
        QDialog dialog;
        // A fresh dialog per language, so each pass starts with no controls; the button text
        // follows the language while the title stays as the template has it.
        CDialogBuilder(IDD_MESSAGE_BOX).Build(&dialog, bChinese);
        auto* pOk = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(&dialog, IDOK));
        ASSERT_NE(pOk, nullptr);
        EXPECT_EQ(pOk->text(), bChinese ? QString::fromUtf8("确定") : QStringLiteral("OK"));
        EXPECT_TRUE(pOk->isDefault());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("AfxMessageBox"));
        auto* pText = qobject_cast<QLabel*>(CDialogBuilder::GetDlgItem(&dialog, IDC_MSG_TEXT));
        ASSERT_NE(pText, nullptr);
        EXPECT_TRUE(pText->alignment() & Qt::AlignHCenter);
    }
    QWidget form;
    CDialogBuilder(IDD_MAIN_FORM).Build(&form, false);
    // A template's own text stands whatever the language: this caption keeps its Chinese text
    // though Build is asked for English.
    auto* pCaption = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(&form, 2776));
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pCaption->text(), QString::fromUtf8("未连接设备"));
}

} // namespace
