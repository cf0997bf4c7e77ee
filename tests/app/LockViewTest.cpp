// The tuning lock and the PC files through the running main view: the lock button hides
// the editing panels and paints the locked background, the unlock shows them as the
// mix-panel button says, and a one-preset file saved locked through menu 725 and loaded
// through menu 723 locks the program again with its password.
#include "AppFixture.h"
#include "LockTyping.h"

#include "app/CEncryption.h"
#include "app/CUnEncryption.h"
#include "controls/buttons/CBitButton.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/AfxMessageBox.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"
#include "res/ResourceIds.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class LockViewTest : public AppFixture
{
protected:
    // Starts the program; its message boxes are answered here.
    bool StartView()
    {
        if (!Start())
            return false;
        m_previousBox = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText.toStdString());
            return IDOK;
        });
        return true;
    }
    void TearDown() override
    {
        m_modalHook.reset();
        SetMessageBoxHandler(std::move(m_previousBox));
        AppFixture::TearDown();
    }

    // Presses the lock button; the password dialog gets the text and OK.
    void PressLock(const QString& strPassword)
    {
        m_modalHook.emplace([strPassword](QDialog& dialog) {
            auto& password = dynamic_cast<CUnEncryption&>(dialog);
            LockTypeText(password.m_editPassword, strPassword);
            QTest::mouseClick(password.m_btnOk, Qt::LeftButton);
            return dialog.result();
        });
        EXPECT_TRUE(g_pView->OnCmdMsg(IDC_MAIN_LOCK));
        QApplication::processEvents();
    }

    // The editing panels that show (output page, mix panel, overlay, tab, strips).
    std::string Shown() const
    {
        CVXM350View& view = *g_pView;
        std::string strShown;
        auto note = [&strShown](bool bShown, const char* pszName) {
            if (bShown)
                strShown += (strShown.empty() ? "" : " ") + std::string(pszName);
        };
        note(view.Outputs().Page().isVisibleTo(view.ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)), "output");
        note(view.Inputs().MixPanel().isVisibleTo(view.ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)), "mix");
        note(view.findChild<CEncryption*>()->isVisibleTo(view.ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)),
             "overlay");
        note(view.ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)->isVisibleTo(g_pView), "tab");
        int nStrips = 0;
        for (int i = 0; i < CVXM350View::kOutputs; ++i)
            nStrips += view.Outputs().Strip(i).isVisibleTo(g_pView) ? 1 : 0;
        if (nStrips > 0)
            strShown += " strips:" + std::to_string(nStrips);
        return strShown;
    }

    MessageBoxHandler m_previousBox;
    std::vector<std::string> m_boxes;
    std::optional<CModalRunner::ScopedHook> m_modalHook;
};

TEST_F(LockViewTest, LockButtonHidesTheEditingPanelsAndTheUnlockShowsThemBack)
{
    ASSERT_TRUE(StartView());
    CVXM350View& view = *g_pView;
    ASSERT_EQ(Shown(), "output tab strips:12");

    PressLock(QStringLiteral("123456"));
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(view.ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    EXPECT_EQ(view.BackgroundBitmapId(), 1209u) << "the locked background";
    EXPECT_EQ(g_ParamImage.Output(0)[289], '!');

    // A wrong password keeps everything locked.
    PressLock(QStringLiteral("654321"));
    EXPECT_EQ(m_boxes, std::vector<std::string>{g_strPasswordMismatchEn.data()});
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(view.ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());

    PressLock(QStringLiteral("123456"));
    EXPECT_EQ(Shown(), "output tab strips:12");
    EXPECT_FALSE(view.ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    EXPECT_EQ(view.BackgroundBitmapId(), 284u);

    // With the mix panel chosen, the unlock brings the mix panel back instead.
    view.ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->SetCheck(TRUE);
    PressLock(QStringLiteral("abcdef"));
    EXPECT_EQ(Shown(), "");
    PressLock(QStringLiteral("abcdef"));
    EXPECT_EQ(Shown(), "mix tab strips:12");
    view.ControlOf<CBitButton>(IDC_MAIN_MIX_PANEL)->SetCheck(FALSE);
}

TEST_F(LockViewTest, PresetFileSavedLockedLoadsLockedWithItsPassword)
{
    ASSERT_TRUE(StartView());
    CVXM350View& view = *g_pView;
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("Living room.kzas"));
    CFileDialogRunner::ScopedHook fileHook([strPath](const FileDialogRequest&) { return strPath; });

    PressLock(QStringLiteral("Pa55wd"));
    EXPECT_TRUE(view.OnCmdMsg(ID_SAVE_PRESET_FILE));
    EXPECT_EQ(QFile(strPath).size(), 5017);
    PressLock(QStringLiteral("Pa55wd"));
    ASSERT_EQ(g_bDeviceLocked, 0);
    g_strLockPassword = "other1";

    EXPECT_TRUE(view.OnCmdMsg(ID_LOAD_PRESET_FILE));
    QApplication::processEvents(); // WM_PRESET_FILE_LOADED
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "Pa55wd");
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(view.ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    EXPECT_EQ(view.ViewSettings().FilePath(1), dir.path().toStdString());
    EXPECT_TRUE(m_boxes.empty());

    PressLock(QStringLiteral("Pa55wd"));
    EXPECT_EQ(Shown(), "output tab strips:12");
}

} // namespace
