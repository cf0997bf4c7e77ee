// The runners of modal dialogs, popup menus and file dialogs: with a hook installed the
// hook sees what would be shown and answers it, and nothing waits on a modal loop.
#include "res/CFileDialogRunner.h"
#include "res/CMenu.h"
#include "res/CModalDialog.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A dialog with an OK button that records its initialisations; it can end itself there.
class CProbeDialog : public CModalDialog
{
public:
    // With bEndAtInit the dialog ends itself with IDCANCEL during OnInitDialog. Otherwise only the
    // OK button ends it, through EndDialog(IDOK), as a click on the real widget would.
    explicit CProbeDialog(bool bEndAtInit) : m_bEndAtInit(bEndAtInit)
    {
        m_pOk = new QPushButton(QStringLiteral("OK"), this);
        connect(m_pOk, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
    }
    QPushButton* m_pOk;
    // Counts OnInitDialog calls, so the hook can check that the dialog it receives was initialised
    // exactly once before being handed over.
    int m_nInits = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        // Ending here lets the test check that DoModal returns IDCANCEL without the hook ever
        // being consulted.
        if (m_bEndAtInit)
            EndDialog(IDCANCEL);
        return TRUE;
    }

private:
    bool m_bEndAtInit;
};

TEST(RunnersTest, ModalHookGetsTheInitialisedShownDialogAndItsAnswerIsTheResult)
{
    int nHookCalls = 0;
    // The hook stands in for the modal loop. It receives the dialog already initialised and shown,
    // and whatever it returns becomes DoModal's result, so it answers with the result the dialog's
    // own OK click set.
    CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
        ++nHookCalls;
        auto& probe = dynamic_cast<CProbeDialog&>(dialog);
        EXPECT_EQ(probe.m_nInits, 1);
        EXPECT_TRUE(probe.isVisible());
        QTest::mouseClick(probe.m_pOk, Qt::LeftButton); // the dialog's own button ends it
        return dialog.result();
    });
    CProbeDialog dialog(false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    // Once the hook has answered, the dialog is hidden again.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(nHookCalls, 1);
}

TEST(RunnersTest, DialogEndedInItsInitialisationNeverReachesTheHook)
{
    int nHookCalls = 0;
    // Held in an optional so a later emplace replaces the hook in place: emplace destroys the
    // first guard before constructing the second.
    std::optional<CModalRunner::ScopedHook> modalHook;
    // The comma operator counts the call and then answers IDOK; an unchanged count of 0 proves the
    // hook was skipped.
    modalHook.emplace([&](QDialog&) { return ++nHookCalls, IDOK; });
    CProbeDialog dialog(true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(nHookCalls, 0);
    // Escape (reject) answers IDCANCEL, not Qt's 0.
    modalHook.emplace([](QDialog& d) {
        d.reject();
        return d.result();
    });
    CProbeDialog second(false);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST(RunnersTest, PopupHookSeesTextsIdsGreyAndCheckStatesAndChoosesOne)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_PRESET_MENU, false));
    QMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    // One item is greyed and another checked so the list the hook receives shows both states.
    menu.EnableMenuItem(ID_SAVE_MACHINE_PRESET, false);
    menu.CheckMenuItem(ID_LOAD_PRESET_FILE, true);

    std::vector<PopupMenuItem> seen;
    QPoint ptSeen;
    // The popup hook receives the menu's items with their ids, texts and states, plus the point.
    // The command id it returns is what Track returns.
    CPopupMenuRunner::ScopedHook menuHook(
        [&](const std::vector<PopupMenuItem>& items, const QPoint& pt) {
            seen = items;
            ptSeen = pt;
            return ID_LOAD_ALL_PRESETS_FILE;
        });
    EXPECT_EQ(CPopupMenuRunner::Track(*pPopup, QPoint(40, 60)), ID_LOAD_ALL_PRESETS_FILE);
    EXPECT_EQ(ptSeen, QPoint(40, 60));
    // The preset menu's first submenu has nine entries, with a separator at index 3.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[0].nId, ID_LOAD_MACHINE_PRESET);
    EXPECT_TRUE(seen[0].bEnabled);
    EXPECT_EQ(seen[1].nId, ID_SAVE_MACHINE_PRESET);
    EXPECT_FALSE(seen[1].bEnabled);
    EXPECT_TRUE(seen[3].bSeparator);
    EXPECT_EQ(seen[4].nId, ID_LOAD_PRESET_FILE);
    EXPECT_TRUE(seen[4].bChecked);
    EXPECT_FALSE(seen[5].bChecked);
    EXPECT_FALSE(seen[0].strText.isEmpty());
}

TEST(RunnersTest, FileDialogHookGetsTheRequestAndAnswersForTheUser)
{
    FileDialogRequest seen;
    // The file hook receives the whole request and answers in place of the user. An empty string
    // stands for a cancelled dialog, and a path for a chosen file.
    CFileDialogRunner::ScopedHook fileHook([&](const FileDialogRequest& request) {
        seen = request;
        return request.bOpen ? QString() : QStringLiteral("/tmp/x.kzas");
    });
    FileDialogRequest save;
    save.bOpen = false;
    save.strFolder = QStringLiteral("/tmp");
    save.strFilter = QStringLiteral("Presets (*.kzas)");
    EXPECT_EQ(CFileDialogRunner::Run(save, nullptr), QStringLiteral("/tmp/x.kzas"));
    EXPECT_FALSE(seen.bOpen);
    EXPECT_EQ(seen.strFilter, QStringLiteral("Presets (*.kzas)"));
    FileDialogRequest open;
    EXPECT_TRUE(CFileDialogRunner::Run(open, nullptr).isEmpty()); // cancelled
}

} // namespace
