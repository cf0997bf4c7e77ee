// The group box: the caption gap per alignment, the setters' rules, the frame styles as
// drawn, the disabled look, and the font description's face field.
#include "controls/labels/CLogFont.h"
#include "controls/labels/CSxGroupBox.h"
#include "res/CFont.h"

#include "ControlTestSupport.h"

#include <QFontMetrics>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

using G = CSxGroupBox;

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

class GroupBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pParent = std::make_unique<CColourParent>(QColor(230, 230, 230)); }

    G* MakeBox(const QString& strCaption, DWORD dwStyle, int nWidth = 200, int nHeight = 100)
    {
        auto* pBox = new G(m_pParent.get());
        pBox->setGeometry(10, 10, nWidth, nHeight);
        pBox->SetWindowText(strCaption);
        pBox->PreSubclassWindow(dwStyle);
        return pBox;
    }
    // The box as it shows on its parent (the other boxes, which lie at the same place,
    // hidden meanwhile).
    QImage Image(G* pBox)
    {
        const QList<G*> boxes = m_pParent->findChildren<G*>();
        for (G* pOther : boxes)
            pOther->setVisible(pOther == pBox);
        const QImage image = m_pParent->grab(pBox->geometry()).toImage();
        for (G* pOther : boxes)
            pOther->setVisible(true);
        return image;
    }

    std::unique_ptr<CColourParent> m_pParent;
};

TEST_F(GroupBoxTest, CaptionGapPerAlignment)
{
    const CRect rcFrame(0, 0, 199, 99);
    struct Row
    {
        const char* name;
        DWORD dwAlign;
        int nWidth;
        int x1;
        int x2;
    };
    const Row rows[] = {
        {"left", G::BS_LEFT, 40, 8, 48},
        {"right", G::BS_RIGHT, 40, 151, 191},
        {"centred", G::BS_CENTER, 41, 79, 120},
        {"centred, wider than the frame", G::BS_CENTER, 250, -25, 225},
        {"empty", G::BS_LEFT, 0, 8, 8},
    };
    for (const Row& row : rows) {
        int x1 = 0;
        int x2 = 0;
        G::CaptionGap(rcFrame, row.dwAlign, 8, row.nWidth, x1, x2);
        EXPECT_EQ(x1, row.x1) << row.name;
        EXPECT_EQ(x2, row.x2) << row.name;
    }
    // Centred counts from x = 0, not from the frame's left edge.
    int x1 = 0;
    int x2 = 0;
    G::CaptionGap(CRect(30, 0, 229, 99), G::BS_CENTER, 8, 41, x1, x2);
    EXPECT_EQ(x1, 79);

    // On a box: the gap is the raw caption's width in the caption font ("&&" counted twice).
    G* pBox = MakeBox(QStringLiteral("Limiter &&Compression"), G::BS_LEFT);
    pBox->CaptionGap(x1, x2);
    EXPECT_EQ(x1, 8);
    EXPECT_EQ(x2 - x1, QFontMetrics(pBox->GetCaptionFont())
                           .horizontalAdvance(QStringLiteral("Limiter &&Compression")));
    G* pEmpty = MakeBox(QString(), G::BS_CENTER);
    pEmpty->CaptionGap(x1, x2);
    EXPECT_EQ(x1, x2);
}

TEST_F(GroupBoxTest, StyleAndSettersStoreOnlyWhatTheyKnow)
{
    G* pBox = MakeBox(QStringLiteral("File"), G::BS_CENTER | G::BS_FLAT);
    EXPECT_EQ(pBox->GetAlignment(), G::BS_CENTER);
    EXPECT_EQ(pBox->GetFrameStyle(), 0); // flat template style: stored 0, drawn etched
    EXPECT_EQ(MakeBox(QStringLiteral("File"), G::BS_RIGHT)->GetAlignment(), G::BS_RIGHT);
    EXPECT_EQ(MakeBox(QStringLiteral("File"), 0)->GetAlignment(), G::BS_LEFT);
    EXPECT_EQ(MakeBox(QStringLiteral("File"), G::BS_RIGHT)->GetFrameStyle(), 1);

    pBox->SetAlignment(5);
    EXPECT_EQ(pBox->GetAlignment(), G::BS_LEFT);
    pBox->SetAlignment(G::BS_RIGHT);
    EXPECT_EQ(pBox->GetAlignment(), G::BS_RIGHT);
    pBox->SetFrameStyle(13);
    EXPECT_EQ(pBox->GetFrameStyle(), G::GROUPFRAME_ETCHED);
    pBox->SetFrameStyle(G::GROUPFRAME_FLAT);
    EXPECT_EQ(pBox->GetFrameStyle(), G::GROUPFRAME_FLAT);

    // Colour 0 means the system colour.
    pBox->SetBorderColors(kRed, 0);
    COLORREF cr1 = 0;
    COLORREF cr2 = 0;
    pBox->GetBorderColors(cr1, cr2);
    EXPECT_EQ(cr1, kRed);
    EXPECT_EQ(cr2, pBox->GetSysBorder2());

    // The text property (a template's text) and SetText both set the caption.
    pBox->setProperty("text", QStringLiteral("Interface"));
    EXPECT_EQ(pBox->GetCaption(), QStringLiteral("Interface"));
    pBox->SetText(QStringLiteral("接口"), FALSE);
    EXPECT_EQ(pBox->GetCaption(), QStringLiteral("接口"));
    EXPECT_EQ(pBox->GetWindowText(), QStringLiteral("接口"));

    // Extended styles: no caption with 0x40 or 0x80; edges shrink the frame.
    pBox->SetExStyle(0x80);
    EXPECT_TRUE(pBox->HasNoCaption());
    EXPECT_FALSE(pBox->DrawsCaption());
    pBox->SetExStyle(G::WS_EX_CLIENTEDGE);
    EXPECT_FALSE(pBox->HasNoCaption());
    EXPECT_EQ(pBox->GetFrameRect(), CRect(2, 3, 196, 96));
    pBox->SetExStyle(G::WS_EX_STATICEDGE);
    EXPECT_EQ(pBox->GetFrameRect(), CRect(1, 2, 197, 97));
    pBox->SetExStyle(0);
    EXPECT_EQ(pBox->GetFrameRect(), CRect(0, 0, 199, 99));
}

TEST_F(GroupBoxTest, FrameStylesAsDrawn)
{
    G* pEtched = MakeBox(QString(), 0);
    G* pFlatTemplate = MakeBox(QString(), G::BS_FLAT);
    G* pFlat = MakeBox(QString(), 0);
    pFlat->SetFrameStyle(G::GROUPFRAME_FLAT);
    for (G* pBox : {pEtched, pFlatTemplate, pFlat})
        pBox->SetBorderColors(kRed, kBlue);
    const QImage etched = Image(pEtched);
    // A template's flat style still draws etched.
    EXPECT_EQ(Image(pFlatTemplate), etched);
    const int y = pEtched->TopLineY();
    EXPECT_EQ(y, 7);
    // Etched: pen 1 outside, pen 2 one line inside; flat: pen 1 only.
    EXPECT_EQ(etched.pixel(0, 50), qRgb(200, 0, 0));
    EXPECT_EQ(etched.pixel(1, 50), qRgb(0, 0, 200));
    EXPECT_EQ(etched.pixel(100, y), qRgb(200, 0, 0));
    EXPECT_EQ(etched.pixel(100, y + 1), qRgb(0, 0, 200));
    EXPECT_EQ(etched.pixel(100, 99), qRgb(0, 0, 200)); // pen 2 along the bottom
    EXPECT_EQ(etched.pixel(100, 98), qRgb(200, 0, 0));
    const QImage flat = Image(pFlat);
    EXPECT_EQ(flat.pixel(0, 50), qRgb(200, 0, 0));
    EXPECT_EQ(flat.pixel(1, 50), qRgb(230, 230, 230));
    EXPECT_EQ(flat.pixel(100, 99), qRgb(200, 0, 0));
    EXPECT_EQ(flat.pixel(199, 50), qRgb(200, 0, 0));
}

TEST_F(GroupBoxTest, CaptionSitsInTheGapAndAWideCentredOneStartsLeftOfTheFrame)
{
    G* pBox = MakeBox(QStringLiteral("Interface"), G::BS_LEFT);
    pBox->SetBorderColors(kRed, kBlue);
    int x1 = 0;
    int x2 = 0;
    pBox->CaptionGap(x1, x2);
    const QImage image = Image(pBox);
    const int y = pBox->TopLineY();
    // The top line stops at the gap; the caption's ink lies in it.
    EXPECT_EQ(image.pixel(x1 - 1, y), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(x2 + 1, y), qRgb(200, 0, 0));
    bool bInk = false;
    for (int x = x1; x < x2 && !bInk; ++x) {
        for (int yy = 0; yy < 16 && !bInk; ++yy)
            bInk = qGray(image.pixel(x, yy)) < 80;
    }
    EXPECT_TRUE(bInk);

    // Wider than the frame and centred: the gap starts left of the frame, and the top
    // line from there back to the left edge is only the edge itself.
    // (Blanks: a caption without ink, so the edge's pixel shows.)
    G* pWide = MakeBox(QString(80, QLatin1Char(' ')), G::BS_CENTER, 120, 60);
    pWide->SetBorderColors(kRed, kBlue);
    pWide->CaptionGap(x1, x2);
    EXPECT_LT(x1, 0);
    EXPECT_GT(x2, 119);
    EXPECT_EQ(Image(pWide).pixel(0, pWide->TopLineY()), qRgb(200, 0, 0));
}

TEST_F(GroupBoxTest, DisabledDrawsSystemColoursAndNoCaption)
{
    G* pBox = MakeBox(QStringLiteral("Interface"), G::BS_LEFT);
    pBox->SetBorderColors(kRed, kBlue);
    pBox->setEnabled(false);
    EXPECT_EQ(pBox->PenColor1(), pBox->GetSysBorder1());
    EXPECT_EQ(pBox->PenColor2(), pBox->GetSysBorder2());
    EXPECT_FALSE(pBox->DrawsCaption());
    const QImage image = Image(pBox);
    const QColor sys1(GetRValue(pBox->GetSysBorder1()), GetGValue(pBox->GetSysBorder1()),
                      GetBValue(pBox->GetSysBorder1()));
    EXPECT_EQ(image.pixel(0, 50), sys1.rgb());
    // No caption: the gap stays open and nothing is drawn in it.
    int x1 = 0;
    int x2 = 0;
    pBox->CaptionGap(x1, x2);
    for (int x = x1 + 1; x < x2 - 1; ++x)
        EXPECT_EQ(image.pixel(x, 3), qRgb(230, 230, 230)) << x;
    pBox->setEnabled(true);
    EXPECT_EQ(pBox->PenColor1(), kRed);
    EXPECT_TRUE(pBox->DrawsCaption());
}

TEST(LogFont, DescriptionAndFaceField)
{
    const CLogFont font(100, 700, TRUE, "Arial");
    EXPECT_EQ(font.lfHeight, 100);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfCharSet, 0);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 2);
    EXPECT_EQ(font.lfPitchAndFamily, 0);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    // 10 points are 13 pixels at 96 dots per inch.
    EXPECT_EQ(CLogFont::PointTenthsToPixels(100), 13);
    EXPECT_EQ(font.CreatePointFont().pixelSize(), CFont::MakeFont(-13, 700).pixelSize());
    EXPECT_TRUE(font.CreatePointFont().italic());

    const char* pszLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"; // 40 characters
    const CLogFont cut(80, 400, FALSE, pszLong);
    EXPECT_EQ(std::strlen(cut.lfFaceName), 31u);
    EXPECT_EQ(std::string(cut.lfFaceName), std::string(pszLong, 31));
    // A multi-byte character across the limit is left out whole.
    const std::string strFace = std::string(30, 'x').append("频");
    const CLogFont cutUtf8(80, 400, FALSE, strFace.c_str());
    EXPECT_EQ(std::string(cutUtf8.lfFaceName), std::string(30, 'x'));
}

} // namespace
