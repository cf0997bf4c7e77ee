// The hyperlink label and the mute indicator: hover looks, what a click does, texts and
// colours of the two states.
#include "ControlTestSupport.h"
#include "controls/labels/CHyLink.h"
#include "controls/labels/CMuteStatic.h"
#include "res/CCursors.h"
#include "res/ResourceIds.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QRgb Rgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Replaces the link opener for one test and records what it is handed.
class COpenerRecorder
{
public:
    COpenerRecorder()
    {
        m_previous = CHyLink::SetOpener([this](const QString& strText) {
            m_opened.push_back(strText);
            return true;
        });
    }
    ~COpenerRecorder() { CHyLink::SetOpener(std::move(m_previous)); }
    COpenerRecorder(const COpenerRecorder&) = delete;
    COpenerRecorder& operator=(const COpenerRecorder&) = delete;

    std::vector<QString> m_opened;

private:
    CHyLink::Opener m_previous;
};

} // namespace

TEST(HyLink, HoverTurnsTheTextRedAndBack)
{
    CRecordingParent parent;
    auto* pLink = new CHyLink(&parent);
    pLink->setText(QStringLiteral("https://example.com/"));
    pLink->setGeometry(10, 10, 160, 20);
    EXPECT_EQ(pLink->TextColor(), CHyLink::kNormalColor);
    EXPECT_EQ(pLink->cursor().shape(), CCursors::Load(IDC_HAND).shape()); // the program's hand

    MoveTo(pLink, {5, 5});
    EXPECT_TRUE(pLink->IsHovered());
    EXPECT_EQ(pLink->TextColor(), CHyLink::kHoverColor);
    const QImage image = pLink->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), Rgb(CHyLink::kBackColor));

    MoveTo(pLink, {200, 5}); // a move outside (seen while the mouse is held)
    EXPECT_FALSE(pLink->IsHovered());
    MoveTo(pLink, {5, 5});
    Leave(pLink);
    EXPECT_FALSE(pLink->IsHovered());
    EXPECT_EQ(pLink->TextColor(), CHyLink::kNormalColor);
}

TEST(HyLink, ClickHandsTheTextToTheOpener)
{
    const COpenerRecorder opener;
    CRecordingParent parent;
    auto* pLink = new CHyLink(&parent);
    pLink->setText(QStringLiteral("https://example.com/"));
    pLink->setGeometry(10, 10, 160, 20);
    Click(pLink, {5, 5});
    ASSERT_EQ(opener.m_opened.size(), 1u);
    EXPECT_EQ(opener.m_opened[0], QStringLiteral("https://example.com/"));
    EXPECT_TRUE(pLink->IsHovered()); // until the next move

    // A right click, or a release off the label, opens nothing.
    RightDown(pLink, {5, 5});
    LeftDown(pLink, {5, 5});
    LeftUp(pLink, {300, 5});
    EXPECT_EQ(opener.m_opened.size(), 1u);
}

TEST(HyLink, DesktopOpenerRefusesOtherSchemes)
{
    const char* const kRefused[] = {"mailto:someone@example.com", "javascript:alert(1)",
                                    "ftp://example.com/", ""};
    for (const char* psz : kRefused)
        EXPECT_FALSE(CHyLink::OpenWithDesktop(QString::fromUtf8(psz))) << psz;
}

TEST(MuteStatic, StatesTextsAndClicks)
{
    CRecordingParent parent;
    auto* pMute = new CMuteStatic(&parent);
    pMute->SetDlgCtrlID(3100);
    pMute->setGeometry(10, 10, 60, 24);
    EXPECT_TRUE(pMute->GetState());
    EXPECT_EQ(pMute->ShownText(), QStringLiteral("On"));
    EXPECT_EQ(pMute->ShownTextColor(), RGB(255, 255, 255));
    EXPECT_EQ(pMute->ShownBackColor(), RGB(100, 105, 109));
    EXPECT_EQ(pMute->TextFont().pixelSize(), 16);
    EXPECT_EQ(pMute->TextFont().weight(), QFont::Black);
    EXPECT_EQ(pMute->grab().toImage().pixel(1, 1), Rgb(RGB(100, 105, 109)));

    pMute->SetState(FALSE);
    EXPECT_EQ(pMute->ShownText(), QStringLiteral("OFF"));
    EXPECT_EQ(pMute->ShownTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(pMute->grab().toImage().pixel(1, 1), Rgb(RGB(200, 200, 205)));

    // Custom texts, dropped again by the language call (either language).
    pMute->SetTexts(QStringLiteral("Live"), QStringLiteral("Muted"));
    EXPECT_EQ(pMute->ShownText(), QStringLiteral("Muted"));
    pMute->SetChineseText(TRUE);
    EXPECT_EQ(pMute->ShownText(), QStringLiteral("OFF"));
    pMute->SetState(TRUE);
    EXPECT_EQ(pMute->ShownText(), QStringLiteral("On"));

    // A click tells the parent and leaves the state to it.
    Click(pMute, {5, 5});
    EXPECT_TRUE(pMute->GetState());
    ASSERT_EQ(parent.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(parent.Of(WM_COMMAND)[0].wParam, MAKEWPARAM(3100, 0));
}
