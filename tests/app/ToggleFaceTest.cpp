// Every skinned toggle of every window shows its new state at once after a click, the
// pointer still on it: each check state's face under the pointer is a picture of that state,
// never one the other state shows.
#include "ListedWindows.h"
#include "LiveLinkScale.h"
#include "app/CVXM350App.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBtnPng.h"
#include "controls/buttons/CXPButton.h"
#include "pages/output/CDelayRoute.h"
#include "pages/output/COutRoute_Dlg.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDisplaySetup.h"
#include "res/CSkinCatalogue.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"
#include "res/ResourceIdsLevelDelay.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Two ids show one picture when they are one id or their rows draw alike.
bool SamePicture(UINT a, UINT b, SkinType type)
{
    if (a == b)
        return true;
    const SkinDef* p = CSkinCatalogue::Find(a, type);
    const SkinDef* q = CSkinCatalogue::Find(b, type);
    if (p == nullptr || q == nullptr)
        return false;
    return std::tie(p->kind, p->cx, p->cy, p->state, p->tone, p->glyph, p->lang, p->nTextId,
                    p->nArg, p->pfnPaint) == std::tie(q->kind, q->cx, q->cy, q->state, q->tone,
                                                      q->glyph, q->lang, q->nTextId, q->nArg,
                                                      q->pfnPaint);
}

// A button's faces at rest and under the pointer, off and on.
struct ToggleFaces
{
    UINT nOff, nOffHover, nOn, nOnHover;
    SkinType type;
};

// Buttons a click only ever checks (a page tab, a channel's select button on a strip or a
// delay strip, a delay unit, an input configuration or channel): off under the pointer they
// may show the checked face, the state the click brings. Checked, they show that state under
// the pointer like every toggle.
bool IsSelector(const QWidget& button, UINT nId)
{
    if (dynamic_cast<const COutRoute_Dlg*>(button.parentWidget()) != nullptr)
        return nId == IDC_STRIP_SELECT;
    if (dynamic_cast<const CDelayRoute*>(button.parentWidget()) != nullptr)
        return nId == IDC_DROUTE_SELECT;
    const auto in = [nId](UINT nFirst, UINT nCount) {
        return nId >= nFirst && nId < nFirst + nCount;
    };
    return nId == IDC_MAIN_PAGE_0 || nId == IDC_MAIN_PAGE_2 || in(IDC_LD_UNIT_MS, 3) ||
           in(IDC_IN_CONFIG_FIRST, 3) || in(IDC_IN_CHANNEL_FIRST, 6) || nId == IDC_IN_SELECT_A ||
           nId == IDC_IN_SELECT_B || in(IDC_LD_INPUT_BUTTON, 6);
}

// Skinned buttons that are no toggles though they have checked faces: nothing checks them
// (the strip's speaker-type and the header's popup buttons, the default-settings button), or
// their state is the face set they are given, never their check, and they are never shown
// (the strip's mix-source buttons).
bool IsNoToggle(const QWidget& button, UINT nId)
{
    if (dynamic_cast<const COutRoute_Dlg*>(button.parentWidget()) != nullptr)
        return nId == IDC_STRIP_TYPE || !button.isVisibleTo(button.window());
    return nId == IDC_MAIN_PRESET_MENU || nId == IDC_MAIN_SETTINGS_MENU ||
           nId == IDC_ADV_LOAD_DEFAULT;
}

// What is wrong with a toggle's faces ("" when nothing).
std::string Fault(bool bSelector, const ToggleFaces& f)
{
    const auto same = [&f](UINT a, UINT b) {
        return a != 0 && b != 0 && SamePicture(a, b, f.type);
    };
    if (f.nOff == 0 || f.nOn == 0 || same(f.nOff, f.nOn))
        return {}; // one look for both states: not a toggle
    if (same(f.nOnHover, f.nOff) || (!bSelector && same(f.nOnHover, f.nOffHover)))
        return "on, under the pointer it shows off";
    if (!bSelector && (same(f.nOffHover, f.nOn) || same(f.nOffHover, f.nOnHover)))
        return "off, under the pointer it shows on";
    return {};
}

struct Found
{
    std::string strWhere;
    std::string strFault;
};

// A shown toggle clicked, the pointer left on it: the pointer comes over it, the owner
// flips its check as a click has it do, and the face painted then is the new state's face
// under the pointer, no picture of the old state at rest. The button is put back after.
void ClickUnderThePointer(const std::string& strWindow, CBitButton& button,
                          std::vector<Found>& faults)
{
    const bool bOld = button.GetCheck() != FALSE;
    const UINT nOld = button.FaceFor(false, bOld, false, false, false).nBitmap;
    const UINT nNew = button.FaceFor(false, !bOld, false, false, false).nBitmap;
    if (nOld == 0 || nNew == 0 || SamePicture(nOld, nNew, SkinType::Bitmap))
        return;
    const QPointF pt = QRectF(button.rect()).center();
    QMouseEvent move(QEvent::MouseMove, pt, button.mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
    button.SetCheck(bOld ? FALSE : TRUE);
    const UINT nShown = button.CurrentFace().nBitmap;
    if (nShown != button.FaceFor(false, !bOld, false, true, false).nBitmap ||
        SamePicture(nShown, nOld, SkinType::Bitmap))
        faults.push_back({strWindow + " " + std::to_string(button.GetDlgCtrlID()) + " \"" +
                              button.accessibleName().toStdString() + "\" shows " +
                              std::to_string(nShown),
                          "clicked under the pointer, it shows its old state"});
    button.SetCheck(bOld ? TRUE : FALSE);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
}

void Check(const std::string& strWindow, QWidget& window, std::vector<Found>& faults, int& nToggles)
{
    const auto check = [&](QWidget* pButton, UINT nId, const ToggleFaces& faces) {
        if (IsNoToggle(*pButton, nId))
            return;
        const std::string strFault = Fault(IsSelector(*pButton, nId), faces);
        if (faces.nOff != 0 && faces.nOn != 0 && !SamePicture(faces.nOff, faces.nOn, faces.type))
            ++nToggles;
        if (!strFault.empty())
            faults.push_back(
                {strWindow + " " + std::to_string(nId) + " \"" +
                     pButton->accessibleName().toStdString() + "\" (" + std::to_string(faces.nOff) +
                     "/" + std::to_string(faces.nOffHover) + ", " + std::to_string(faces.nOn) +
                     "/" + std::to_string(faces.nOnHover) + ")",
                 strFault});
    };
    for (CBitButton* b : window.findChildren<CBitButton*>()) {
        if (b->GetDrawMode() != 0)
            continue; // a check box or radio button drawn by the style
        const auto face = [b](bool bOn, bool bHover) {
            return b->FaceFor(false, bOn, false, bHover, false).nBitmap;
        };
        check(b, b->GetDlgCtrlID(),
              {face(false, false), face(false, true), face(true, false), face(true, true),
               SkinType::Bitmap});
        // A click never unchecks a selector.
        const UINT nId = b->GetDlgCtrlID();
        if (b->isVisibleTo(&window) && b->isEnabled() && !IsNoToggle(*b, nId) &&
            !(IsSelector(*b, nId) && b->GetCheck()))
            ClickUnderThePointer(strWindow, *b, faults);
    }
    for (CXPButton* b : window.findChildren<CXPButton*>()) {
        // Without a hover face the face at rest stays on show under the pointer.
        const auto face = [b](bool bOn, bool bHover) {
            const UINT n = b->BitmapFor(bOn, bHover, false);
            return n != 0 ? n : b->BitmapFor(bOn, false, false);
        };
        check(b, b->GetDlgCtrlID(),
              {face(false, false), face(false, true), face(true, false), face(true, true),
               SkinType::Bitmap});
    }
    for (CBtnPng* b : window.findChildren<CBtnPng*>()) {
        const auto face = [b](CBtnPng::Slot slot, CBtnPng::Slot rest) {
            return b->ImageId(slot) != 0 ? b->ImageId(slot) : b->ImageId(rest);
        };
        check(b, b->GetDlgCtrlID(),
              {b->ImageId(CBtnPng::NORMAL), face(CBtnPng::HOVER, CBtnPng::NORMAL),
               b->ImageId(CBtnPng::CHECKED_NORMAL),
               face(CBtnPng::CHECKED_HOVER, CBtnPng::CHECKED_NORMAL), SkinType::Png});
    }
}

// Draws one window the screenshot tool knows, in both languages, and hands each to fn.
template <typename Fn>
void ForBothLanguages(const WindowShot& shot, Fn fn)
{
    for (const bool bChinese : {false, true}) {
        CMemorySettingsStore settings;
        CVXM350App::ResetProgramState();
        CDisplaySetup::ApplyProgramLook(*qApp);
        theApp.PrepareWindowShot(settings, bChinese);
        const std::string strName = std::string(shot.pszName) + (bChinese ? " zh" : " en");
        CWindowShots::SetInspector([&](QWidget& window, const QImage&) { fn(strName, window); });
        ShotContext context;
        context.bChinese = bChinese;
        shot.pfnDraw(context);
        CWindowShots::SetInspector({});
        DestroyProgramObjects();
        theApp.SetSettingsStore(nullptr);
        CVXM350App::ResetProgramState();
    }
}

// One case per window the screenshot tool knows, so that each has the whole time a test may
// take: all of them drawn one after another, the program started and connected for several,
// took longer than that on a loaded machine.
class ToggleFaceWindows : public ::testing::TestWithParam<std::string>
{
protected:
    // The entries that draw the program connected to the simulator keep their link up: a
    // link dropped by a late reply costs each of them its wait for the device.
    CLiveLinkClock m_clock;
};

TEST_P(ToggleFaceWindows, EveryToggleShowsEachStateUnderThePointer)
{
    const WindowShot* pShot = CWindowShots::Find(GetParam());
    ASSERT_NE(pShot, nullptr);
    std::vector<Found> faults;
    int nToggles = 0;
    std::set<std::string> drawn;
    ForBothLanguages(*pShot, [&](const std::string& strName, QWidget& window) {
        drawn.insert(strName);
        Check(strName, window, faults, nToggles);
    });
    EXPECT_EQ(drawn.size(), 2u) << "the entry showed the check its window in both languages";
    if (GetParam() == "main") {
        EXPECT_GT(nToggles, 100) << "the check sees the main window's toggles";
    }
    std::set<std::string> reported;
    for (const Found& found : faults) {
        if (reported.insert(found.strWhere).second)
            ADD_FAILURE() << found.strWhere << ": " << found.strFault;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ToggleFaceWindows, ::testing::ValuesIn(ListedWindows()),
                         WindowName);

// The check itself: the faults it is there for, and faces it must let be.
TEST(ToggleFaceTest, TheCheckTellsAToggleThatShowsTheOtherStateUnderThePointer)
{
    const SkinType B = SkinType::Bitmap;
    struct Case
    {
        bool bSelector;
        ToggleFaces faces;
        bool bFault;
    };
    const Case cases[] = {
        // The header's mix toggle as it was: each state showed the other under the pointer.
        {false, {1011, 1012, 1012, 1011, B}, true},
        {false, {1011, IDB_MIX_PANEL_HOVER_CN, 1012, IDB_MIX_PANEL_ON_HOVER_CN, B}, false},
        // Only the lit state wrong: the level page's on button as it was, its muted face under
        // the pointer while on (528 is drawn as its muted face at rest, 529); the gate switch.
        {false, {529, IDB_LD_ON_HOVER, 526, 528, B}, true},
        {false, {1215, IDB_GATE_HOVER, 1216, 1215, B}, true},
        // A button with one look in both states is no toggle.
        {false, {4403, 4402, 4403, 4402, B}, false},
        // A page tab off shows itself chosen under the pointer; chosen, it stays so.
        {true, {4313, 4315, 4315, 4315, B}, false},
        {true, {4313, 4315, 4315, 4313, B}, true},
        // The same faces on a toggle a click also turns off: turned off, it shows on.
        {false, {4313, 4315, 4315, 4315, B}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Fault(c.bSelector, c.faces).empty(), c.bFault)
            << c.bSelector << " " << c.faces.nOff << "/" << c.faces.nOffHover << ", " << c.faces.nOn
            << "/" << c.faces.nOnHover;
}

} // namespace
