/*
 * Tests for the text-drawing helpers and three label controls: how draw-text format flags become
 * Qt alignment and elision, how a transparent static turns window style bits into a format and
 * repaints, and how radio buttons and check boxes pick their kind from the style and draw over
 * their parent. The font static is checked for alignment bits, restyling on a font change,
 * blinking, value text and owner notification. Several tests show a parent active, pump events,
 * then count paints with a paint counter or read pixels from a grab of the parent.
 */
#include "controls/base/DrawText.h"
#include "controls/buttons/CButtonRadio.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CTransparentStatic.h"
#include "res/CFont.h"

#include "ControlTestSupport.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// The parent's background colour; a pixel equal to it shows the control drew nothing of its own
// there.
const QColor kSkin(40, 90, 160);

TEST(DrawTextFormat, FlagsMapToQtAsTheWindowSystemDrawsThem)
{
    struct Row
    {
        const char* name;
        UINT nFormat;
        int nQtFlags;
    };
    // DT_VCENTER becomes AlignVCenter only together with DT_SINGLELINE, otherwise the text stays
    // at the top; without DT_NOPREFIX the mnemonic flag is added.
    const Row rows[] = {
        {"left, top, prefix", DT_LEFT, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic},
        {"vcentre needs single line", DT_CENTER | DT_VCENTER,
         Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic},
        {"single line centred", DT_CENTER | DT_VCENTER | DT_SINGLELINE,
         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic},
        {"right bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX,
         Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine},
        {"word break", DT_WORDBREAK | DT_NOPREFIX, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DrawTextQtFlags(row.nFormat), row.nQtFlags) << row.name;

    // The width fits "Keep the dev...": word ellipsis falls back to the last whole word, "Keep
    // the...", while end ellipsis keeps the characters that fit; at 1000 pixels the whole text
    // fits and comes back unchanged.
    const QFontMetrics metrics(CFont::MakeFont(-12, 400));
    const QString strText = QStringLiteral("Keep the device connected");
    const int nWidth = metrics.horizontalAdvance(QStringLiteral("Keep the dev..."));
    EXPECT_EQ(ElideForFormat(metrics, strText, nWidth, DT_WORD_ELLIPSIS),
              QStringLiteral("Keep the..."));
    EXPECT_TRUE(ElideForFormat(metrics, strText, nWidth, DT_END_ELLIPSIS)
                    .startsWith(QStringLiteral("Keep the d")));
    EXPECT_EQ(ElideForFormat(metrics, strText, 1000, DT_END_ELLIPSIS), strText);
}

TEST(TransparentStatic, StyleToFormat)
{
    struct Row
    {
        const char* name;
        DWORD dwStyle;
        UINT nFormat;
    };
    // Low bits pick the alignment (1 centre, 2 right), 0x0080 adds no prefix, and any ellipsis bit
    // (0x4000, 0x8000, 0xC000) replaces word wrapping; 0x0201 gives one vertically centred line,
    // and 0x000C gives 0, so left without wrapping.
    const Row rows[] = {
        {"plain: wraps", 0x0000, DT_WORDBREAK},
        {"centred wraps", 0x0001, DT_CENTER | DT_WORDBREAK},
        {"right wraps", 0x0002, DT_RIGHT | DT_WORDBREAK},
        {"centre image: one line", 0x0201, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"no prefix", 0x0080, DT_NOPREFIX | DT_WORDBREAK},
        {"end ellipsis", 0x4000, DT_END_ELLIPSIS},
        {"path ellipsis", 0x8000, DT_PATH_ELLIPSIS},
        {"word ellipsis", 0xC000, DT_WORD_ELLIPSIS},
        {"no word wrap (0x0C)", 0x000C, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CTransparentStatic::StaticFormat(row.dwStyle), row.nFormat) << row.name;
}

TEST(TransparentStatic, SameTextSetsNothingButTheWindowTextAlwaysRepaints)
{
    CRecordingParent parent;
    CTransparentStatic label(&parent);
    label.resize(120, 20);
    ASSERT_TRUE(ShowActive(&parent));
    label.SetText(QStringLiteral("Update file"));
    Pump();
    // The counter starts after the first text is painted, so any paint counted comes from the
    // calls below.
    CPaintCounter counter(&label);
    label.SetText(QStringLiteral("Update file"));
    Pump();
    EXPECT_EQ(counter.m_nPaints, 0);
    // Unlike SetText, setting the same window text still repaints.
    label.SetWindowText(QStringLiteral("Update file"));
    Pump();
    EXPECT_GT(counter.m_nPaints, 0);
    EXPECT_EQ(label.text(), QStringLiteral("Update file"));
}

TEST(TransparentStatic, AShorterTextLeavesNoTrace)
{
    CColourParent parent(kSkin);
    parent.resize(200, 40);
    CTransparentStatic label(&parent);
    label.PreSubclassWindow(0x0200);
    label.setGeometry(0, 0, 200, 40);
    label.SetTextColor(RGB(255, 255, 255));
    label.SetText(QStringLiteral("A rather long status line"));
    ASSERT_TRUE(ShowActive(&parent));
    // Shortening the text must erase the longer one: along the middle row, samples every 7 pixels
    // from x 60 must show the skin, not white ink.
    label.SetText(QStringLiteral("OK"));
    Pump();
    const QImage image = parent.grab().toImage();
    for (int x = 60; x < 200; x += 7)
        ASSERT_EQ(image.pixelColor(x, 20), kSkin) << "x " << x;
    EXPECT_NE(image.pixelColor(0, 0), QColor(Qt::white));
}

TEST(ButtonRadio, RadioOrCheckBoxByStyleOverTheParentsSkin)
{
    CColourParent parent(kSkin);
    parent.resize(200, 60);
    CButtonRadio usb(&parent), wifi(&parent), copy(&parent);
    // Style 0x9 gives a radio button and 0x3 a check box.
    usb.PreSubclassWindow(0x9);
    wifi.PreSubclassWindow(0x9);
    copy.PreSubclassWindow(0x3);
    EXPECT_FALSE(usb.IsCheckBox());
    EXPECT_TRUE(copy.IsCheckBox());
    for (CButtonRadio* p : {&usb, &wifi, &copy}) {
        p->setText(QStringLiteral("WIFI"));
        p->resize(p->sizeHint());
    }
    wifi.move(0, 20);
    copy.move(0, 40);
    EXPECT_EQ(usb.GetTextColor(), RGB(0, 0, 0));

    usb.setChecked(true);
    // Clicks land 4 pixels from the left edge at half height; the second click on the check box
    // turns it off again.
    Click(&wifi, {4, wifi.height() / 2});
    EXPECT_TRUE(wifi.isChecked());
    EXPECT_FALSE(usb.isChecked()) << "radio buttons of one parent exclude each other";
    Click(&copy, {4, copy.height() / 2});
    Click(&copy, {4, copy.height() / 2});
    EXPECT_FALSE(copy.isChecked()) << "a check box toggles";
    EXPECT_TRUE(wifi.isChecked());

    // No background of its own: the parent's colour at the far right of the button.
    const QImage image = parent.grab().toImage();
    // The rightmost pixel at half height shows the parent's skin, so the button fills no
    // background.
    EXPECT_EQ(image.pixelColor(usb.width() - 1, usb.height() / 2), kSkin);
}

TEST(FontStatic, StyleBitsChooseTheAlignment)
{
    struct Row
    {
        DWORD dwStyle;
        UINT nFormat;
    };
    const UINT nLine = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
    // Bit 0x40 selects left and 0x80 right, and 0x80 wins when both are set (0xC0); any other
    // value centres. Every row adds vertical centring, a single line and no clipping.
    const Row rows[] = {
        {0x00, DT_CENTER | nLine}, {0x20, DT_CENTER | nLine}, {0x40, DT_LEFT | nLine},
        {0x80, DT_RIGHT | nLine},  {0xA0, DT_CENTER | nLine}, {0xC0, DT_RIGHT | nLine},
        {0x1F, DT_CENTER | nLine}, {0x21, DT_CENTER | nLine},
    };
    for (const Row& row : rows) {
        CFontStatic label;
        label.SetStyle(row.dwStyle);
        EXPECT_EQ(label.FormatFor(false), row.nFormat) << "style " << row.dwStyle;
    }
    CFontStatic label;
    // Multi-line gives word breaks without horizontal bits, but a blink redraw (true) still uses
    // the single-line format and its alignment.
    label.m_bMultiLine = 1;
    EXPECT_EQ(label.FormatFor(false), DT_WORDBREAK | DT_VCENTER);
    EXPECT_EQ(label.FormatFor(true), DT_CENTER | nLine) << "a blink redraw is one line";
    label.SetAlignRight(TRUE);
    EXPECT_EQ(label.FormatFor(true), DT_RIGHT | nLine);
}

TEST(FontStatic, SetFontWithTheSameColourStoresTheHeightOnly)
{
    CRecordingParent parent;
    CFontStatic label(&parent);
    label.resize(60, 20);
    label.SetFont(QString(), 14, RGB(178, 177, 176), 0x40);
    EXPECT_EQ(label.FormatFor(false), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    ASSERT_TRUE(ShowActive(&parent));
    Pump();
    CPaintCounter counter(&label);
    // With an unchanged colour only the height is stored: the new style 0x80 is ignored and
    // nothing repaints; the changed colour below applies the style and repaints.
    label.SetFont(QString(), 18, RGB(178, 177, 176), 0x80);
    Pump();
    EXPECT_EQ(label.GetFontHeight(), 18);
    EXPECT_EQ(label.FormatFor(false), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP)
        << "no restyle";
    EXPECT_EQ(counter.m_nPaints, 0) << "no repaint";
    label.SetFont(QString(), 18, RGB(255, 0, 0), 0x80);
    Pump();
    EXPECT_EQ(label.FormatFor(false), DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(counter.m_nPaints, 0);
}

TEST(FontStatic, BlinksRedAndNearWhiteUntilStopped)
{
    CFontStatic label;
    label.SetTextColor(RGB(0, 0, 128));
    // Red shows at once, then near white and red alternate, each within a second; stopping
    // restores the set colour and stops the timer, and 3 seconds later it has not come back.
    label.StartBlink();
    EXPECT_EQ(label.CurrentTextColor(), RGB(255, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return label.CurrentTextColor() == RGB(250, 250, 250); }, 1000));
    ASSERT_TRUE(WaitFor([&] { return label.CurrentTextColor() == RGB(255, 0, 0); }, 1000));
    label.StopBlink();
    EXPECT_EQ(label.CurrentTextColor(), RGB(0, 0, 128));
    EXPECT_FALSE(label.IsTimerSet(CFontStatic::kBlinkTimer));
    KeepRunning(3000);
    EXPECT_EQ(label.CurrentTextColor(), RGB(0, 0, 128));
}

TEST(FontStatic, ValueWithUnitAndBackFill)
{
    CFontStatic label;
    // The texts match subtracting 10 from the value: 10 shows "0dB" and 7 shows "-3dB".
    label.SetValueFormat(1, 2, 10, QStringLiteral("dB"));
    label.SetValue(10);
    EXPECT_EQ(label.text(), QStringLiteral("0dB"));
    label.SetValue(7);
    EXPECT_EQ(label.text(), QStringLiteral("-3dB"));
    EXPECT_EQ(label.GetStoredText(), QStringLiteral("-3dB"));

    EXPECT_FALSE(label.HasBackFill());
    // A fill appears only after a background colour is set; the grab then shows it at (1,1).
    label.SetBkColor(RGB(230, 230, 230));
    EXPECT_TRUE(label.HasBackFill());
    label.resize(40, 16);
    EXPECT_EQ(label.grab().toImage().pixelColor(1, 1), QColor(230, 230, 230));
}

TEST(FontStatic, SubclassingAddsTheNotifyStyleAndClicksReachTheOwner)
{
    CRecordingParent parent;
    CFontStatic label(&parent);
    label.resize(40, 16);
    label.SetDlgCtrlID(5280);
    // The template style arrives through the "ctrlStyle" property and is kept as the original
    // style, while the live style gains SS_NOTIFY, so a click sends the parent one WM_COMMAND
    // whose wParam is the control ID 5280.
    label.setProperty("ctrlStyle", 0x21u);
    EXPECT_EQ(label.GetOrigStyle(), 0x21u);
    EXPECT_EQ(label.GetStyle(), 0x21u | CFontStatic::SS_NOTIFY);
    Click(&label, {5, 5});
    ASSERT_EQ(parent.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(parent.Of(WM_COMMAND)[0].wParam, 5280u);
}

} // namespace
