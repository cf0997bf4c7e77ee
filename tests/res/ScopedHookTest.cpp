// The hook guards of the modal, popup-menu and file-dialog runners and of the desktop
// opener: nested, left by a failed check, an early return or an exception, moved.
#include "ScopedHookCases.h"
#include "res/CDesktopOpener.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"

#include <QDialog>
#include <QMenu>

namespace {

using namespace scoped_hook_cases;

struct ModalRunner
{
    using Guard = CModalRunner::ScopedHook;
    static CModalRunner::Hook Hook(int nTag)
    {
        return [nTag](QDialog&) { return Heard(nTag), 1; };
    }
    static void Ask()
    {
        if (!CModalRunner::HasHook())
            return; // a lost hook fails the case instead of opening a modal loop
        QDialog dialog;
        CModalRunner::Run(dialog);
    }
};

struct PopupMenuRunner
{
    using Guard = CPopupMenuRunner::ScopedHook;
    static CPopupMenuRunner::Hook Hook(int nTag)
    {
        return [nTag](const std::vector<PopupMenuItem>&, const QPoint&) { return Heard(nTag), 0u; };
    }
    static void Ask()
    {
        QMenu menu;
        menu.addAction(QStringLiteral("Item"));
        CPopupMenuRunner::Track(menu, QPoint());
    }
};

struct FileDialogRunner
{
    using Guard = CFileDialogRunner::ScopedHook;
    static CFileDialogRunner::Hook Hook(int nTag)
    {
        return [nTag](const FileDialogRequest&) { return Heard(nTag), FileDialogAnswer(); };
    }
    static void Ask() { CFileDialogRunner::Run(FileDialogRequest(), nullptr); }
};

struct DesktopOpener
{
    using Guard = CDesktopOpener::ScopedHook;
    static CDesktopOpener::Hook Hook(int nTag)
    {
        return [nTag](const QUrl&) { return Heard(nTag), true; };
    }
    // An empty address: were the hook lost, the desktop would refuse it and start nothing.
    static void Ask() { CDesktopOpener::Open(QUrl()); }
};

using Runners = ::testing::Types<ModalRunner, PopupMenuRunner, FileDialogRunner, DesktopOpener>;
INSTANTIATE_TYPED_TEST_SUITE_P(Runners, ScopedHookTest, Runners);

TEST(ModalRunnerHookTest, LastGuardLeavesTheModalRunnerWithoutHook)
{
    ASSERT_FALSE(CModalRunner::HasHook());
    {
        CModalRunner::ScopedHook guard(ModalRunner::Hook(1));
        EXPECT_TRUE(CModalRunner::HasHook());
    }
    EXPECT_FALSE(CModalRunner::HasHook());
}

} // namespace
