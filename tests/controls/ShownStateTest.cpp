// Controls whose state the program sets again and again: every status reply may set the gain
// strip's fader, field and mute and the link lamp, and a level meter takes a new byte with
// each. Setting what a control shows already draws nothing; a new state is drawn; a meter
// that changes many times between two paints is drawn once.
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/labels/CSLamp.h"
#include "controls/numeric/CNumEdit.h"

#include "ControlTestSupport.h"
#include "WidgetState.h"

#include <QApplication>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown parent with one control, its paints counted once everything has been drawn.
class ShownControl
{
public:
    explicit ShownControl(const std::function<QWidget*(QWidget*)>& make)
    {
        m_parent.resize(200, 200);
        m_pControl = make(&m_parent);
        m_parent.show();
        EXPECT_TRUE(WaitFor([&] { return IsExposed(&m_parent); }, 5000));
        Pump();
        m_pCounter = std::make_unique<CPaintCounter>(m_pControl);
    }

    QWidget* Control() const { return m_pControl; }
    // The paints since the last call, after the posted ones were delivered.
    int TakePaints()
    {
        Pump();
        const int n = m_pCounter->m_nPaints;
        m_pCounter->m_nPaints = 0;
        return n;
    }

private:
    QWidget m_parent;
    QWidget* m_pControl = nullptr;
    std::unique_ptr<CPaintCounter> m_pCounter;
};

CBitmapSlider* GainFader(QWidget* pParent)
{
    auto* pSlider = new CBitmapSlider(pParent);
    pSlider->SetBitmapChannel(357, 357, FALSE);
    pSlider->SetBitmapThumb(358, 282, FALSE);
    pSlider->SetRange(0, 66);
    pSlider->SetMargins(33, -1, 1, 1);
    pSlider->SetValue(41);
    return pSlider;
}

TEST(ShownState, SetAgainDrawsNothingAndANewStateIsDrawn)
{
    auto fader = [](QWidget* p) { return static_cast<CBitmapSlider*>(p); };
    auto button = [](QWidget* p) { return static_cast<CBitButton*>(p); };
    auto field = [](QWidget* p) { return static_cast<CNumEdit*>(p); };
    auto lamp = [](QWidget* p) { return static_cast<CSLamp*>(p); };
    const struct
    {
        const char* pszName;
        std::function<QWidget*(QWidget*)> make;
        std::function<void(QWidget*)> setAgain, setNew;
        std::function<bool(QWidget*)> showsNew;
    } rows[] = {
        {"fader: the same value", GainFader, [&](QWidget* p) { fader(p)->SetValue(41); },
         [&](QWidget* p) { fader(p)->SetValue(50); },
         [&](QWidget* p) { return fader(p)->GetValue() == 50; }},
        {"fader: the same position", GainFader, [&](QWidget* p) { fader(p)->SetPos(25); },
         [&](QWidget* p) { fader(p)->SetPos(0); },
         [&](QWidget* p) { return fader(p)->GetPos() == 0; }},
        {"fader: a position beyond the range, clamped to the one shown",
         [](QWidget* pParent) {
             CBitmapSlider* pSlider = GainFader(pParent);
             pSlider->SetPos(66);
             return pSlider;
         },
         [&](QWidget* p) { fader(p)->SetPos(99); }, [&](QWidget* p) { fader(p)->SetPos(-5); },
         [&](QWidget* p) { return fader(p)->GetPos() == 0; }},
        {"fader: the same value after the range changed unseen", GainFader,
         [&](QWidget* p) { fader(p)->SetValue(41); },
         [&](QWidget* p) {
             fader(p)->SetRange(0, 132, FALSE); // the thumb's pixel moves with the range
             fader(p)->SetValue(132 - 25);
         },
         [&](QWidget* p) { return fader(p)->GetPos() == 25; }},
        {"link lamp: the same channel bitmap",
         [](QWidget* pParent) {
             auto* pLamp = new CBitmapSlider(pParent);
             pLamp->SetBitmapChannel(1274, 1274, FALSE);
             return pLamp;
         },
         [&](QWidget* p) { fader(p)->SetBitmapChannel(1274, 1274, FALSE); },
         [&](QWidget* p) { fader(p)->SetBitmapChannel(1275, 1275, FALSE); },
         [&](QWidget* p) { return fader(p)->GetChannelId() == 1275u; }},
        {"mute button: the same check",
         [](QWidget* pParent) {
             auto* pButton = new CBitButton(pParent);
             pButton->SetBitmaps(1007, 1006, 1008, 1008, 1009, 1007);
             pButton->SetCheck(TRUE);
             return pButton;
         },
         [&](QWidget* p) { button(p)->SetCheck(TRUE); },
         [&](QWidget* p) { button(p)->SetCheck(FALSE); },
         [&](QWidget* p) { return button(p)->GetCheck() == FALSE; }},
        {"numeric field: the same value",
         [](QWidget* pParent) {
             auto* pEdit = new CNumEdit(pParent);
             pEdit->resize(40, 16);
             pEdit->SetRange(0, 66);
             pEdit->SetKind(NK_INT, QString());
             pEdit->SetValue(41);
             return pEdit;
         },
         [&](QWidget* p) { field(p)->SetValue(41); }, [&](QWidget* p) { field(p)->SetValue(7); },
         [&](QWidget* p) { return field(p)->text() == QStringLiteral("7"); }},
        {"level meter: the same status byte",
         [](QWidget* pParent) {
             auto* pLamp = new CSLamp(pParent);
             pLamp->resize(130, 8);
             pLamp->CalcLayout();
             pLamp->SetLevel(0x45);
             return pLamp;
         },
         [&](QWidget* p) { lamp(p)->SetLevel(0x45 | 0x80); }, // bit 7 means nothing
         [&](QWidget* p) { lamp(p)->SetLevel(0x46); },
         [&](QWidget* p) { return lamp(p)->IsLit(5) && lamp(p)->IsLit(9); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        ShownControl shown(row.make);
        QWidget* pControl = shown.Control();
        row.setAgain(pControl);
        EXPECT_EQ(shown.TakePaints(), 0);
        row.setNew(pControl);
        EXPECT_GE(shown.TakePaints(), 1);
        EXPECT_TRUE(row.showsNew(pControl));
    }
}

// A meter fed faster than the window is drawn shows the last byte, drawn once.
TEST(ShownState, AMeterChangedManyTimesBetweenPaintsIsDrawnOnce)
{
    ShownControl shown([](QWidget* pParent) {
        auto* pLamp = new CSLamp(pParent);
        pLamp->resize(130, 8);
        pLamp->CalcLayout();
        return pLamp;
    });
    auto* pLamp = static_cast<CSLamp*>(shown.Control());
    for (BYTE by = 1; by <= 9; ++by)
        pLamp->SetLevel(by);
    EXPECT_EQ(shown.TakePaints(), 1);
    EXPECT_TRUE(pLamp->IsLit(8));
    EXPECT_EQ(pLamp->CellColor(8), CSLamp::kBarColor);
}

// On screen a see-through slider draws over what the window system painted under it: the
// widget under it paints once for each move of the thumb (not again to start an off-screen
// image), and the screen shows the same pixels as a grab of the whole, through the key
// colour as well.
TEST(ShownState, ASeeThroughSliderOnScreenShowsWhatIsUnderItAsAGrabDoes)
{
    CColourParent parent(QColor(10, 200, 30));
    parent.resize(60, 140);
    auto* pSlider = new CBitmapSlider(&parent);
    pSlider->move(7, 5);
    pSlider->SetBitmapChannel(615, 0, TRUE); // keyed by its top-left pixel
    pSlider->SetBitmapThumb(612, 0, TRUE, CLR_DEFAULT, 0, 0);
    pSlider->SetRange(0, 240);
    pSlider->SetMargins(4, 1, 1, 1);
    pSlider->SetPos(0);
    parent.show();
    ASSERT_TRUE(WaitFor([&] { return IsExposed(&parent); }, 5000));
    Pump();
    CPaintCounter parentPaints(&parent);
    CPaintCounter sliderPaints(pSlider);
    for (const int nPos : {120, 240}) {
        SCOPED_TRACE(nPos);
        parentPaints.m_nPaints = sliderPaints.m_nPaints = 0;
        pSlider->SetPos(nPos);
        Pump();
        EXPECT_EQ(sliderPaints.m_nPaints, 1);
        EXPECT_EQ(parentPaints.m_nPaints, 1);
        const QImage screen = parent.screen()
                                  ->grabWindow(parent.winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage grabbed = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), grabbed.size());
        EXPECT_EQ(screen, grabbed);
        const QPoint corner = pSlider->mapToParent(pSlider->ThumbTopLeft());
        EXPECT_NE(screen.pixelColor(corner), QColor(255, 0, 255)) << "the key colour is not drawn";
    }
}

} // namespace
