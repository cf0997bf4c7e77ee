// The input EQ page with the real model, offscreen, built as its owner builds it
// (construct, Create, SetData, ApplyLanguage, Refresh(0)) on a host that records what the
// page asks of the view. Message boxes are answered from a queue (No when it is empty) and
// recorded; the source menu is answered by a chosen command and recorded. The program-wide
// state goes back to start-up around every test.
#pragma once

#include "InputHostRecorder.h"
#include "QtPrinters.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "pages/input/InputPageState.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CPopupMenuRunner.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct ShownQuestion
{
    QString strText;
    UINT nType;
    int nValue;
};

class InputEqPageFixture : public ::testing::Test
{
protected:
    void SetUp() override { Start(false); }
    void TearDown() override { Stop(); }

    void Start(bool bChinese, int nChannel = 0, int nConfig = 0)
    {
        ResetModelState();
        g_bChineseUi = bChinese ? 1 : 0;
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        g_bDeviceSynced = 1;
        g_byInputChannel = static_cast<BYTE>(nChannel);
        g_nInputConfig = nConfig;
        g_byInputConfig = static_cast<BYTE>(nConfig);
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT nType, int nValue) {
            m_boxes.push_back({strText, nType, nValue});
            if (m_answers.empty())
                return IDNO;
            const int nAnswer = m_answers.front();
            m_answers.pop_front();
            return nAnswer;
        });
        m_menuHook.emplace([this](const std::vector<PopupMenuItem>& items, const QPoint& ptScreen) {
            m_menus.push_back(items);
            m_ptMenu = ptScreen;
            return m_nMenuChoice;
        });
        m_pPage = std::make_unique<CInPutDlg>(m_host, nullptr);
        Page().Create(nullptr);
        Page().SetData(m_pModel.get());
        Page().ApplyLanguage();
        Page().Refresh(0);
        Page().show();
        ASSERT_TRUE(WaitFor([&] { return IsExposed(&Page()); }, 2000));
        Pump();
        m_host.Clear();
        m_boxes.clear();
    }

    void Stop()
    {
        m_pPage.reset();
        m_pModel.reset();
        SetMessageBoxHandler(m_oldBoxes);
        m_menuHook.reset();
        ResetModelState();
    }

    static void Pump()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    CInPutDlg& Page() { return *m_pPage; }
    CMusic_InData& Input(int i) { return *m_pModel->GetMusic(i); }
    CFilter& Band(int b, int nInput = -1)
    {
        return *Input(nInput < 0 ? g_byInputChannel : nInput).GetBand(b);
    }
    CNumEdit& FreqEdit(int b) { return Page().Edit(CInPutDlg::EDIT_FREQ, b); }
    CNumEdit& QEdit(int b) { return Page().Edit(CInPutDlg::EDIT_Q, b); }
    CNumEdit& GainEdit(int b) { return Page().Edit(CInPutDlg::EDIT_GAIN, b); }
    CNumSpin& GainSpin(int b) { return Page().Spin(CInPutDlg::EDIT_GAIN, b); }
    CBitButton& Button(UINT nId) { return Page().Button(nId); }

    // Sets a value as the device or a file would: no marks.
    template <class Fn>
    void Load(Fn fn)
    {
        g_bDeviceSynced = 0;
        fn();
        g_bDeviceSynced = 1;
        for (int i = 0; i < 4; ++i)
            Input(i).SetChangedFlags(0);
    }

    // A command of one of the page's controls, as its click sends it.
    void Command(UINT nId)
    {
        Page().SendMessage(WM_COMMAND, nId, 0);
        Pump();
    }

    // A real click on a control of the page.
    void ClickOn(UINT nId)
    {
        QWidget* pControl = Page().ControlOf(nId);
        ASSERT_NE(pControl, nullptr) << nId;
        QTest::mouseClick(pControl, Qt::LeftButton, Qt::NoModifier, pControl->rect().center());
        Pump();
    }

    // Types into an edit and leaves it as Tab does (the page walks to the next field, and
    // the edit commits as it loses the focus).
    static void Type(CNumEdit& edit, const QString& strText)
    {
        edit.setFocus(Qt::OtherFocusReason);
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Tab);
        Pump();
    }

    // The item-2, item-5 and item-8 sends (preset 0) the host saw, as item numbers.
    std::vector<int> Items() const
    {
        std::vector<int> items;
        for (const auto& [nItem, nPreset] : m_host.m_commands)
            items.push_back(nItem);
        return items;
    }

    CInputHostRecorder m_host;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CInPutDlg> m_pPage;
    std::deque<int> m_answers;
    std::vector<ShownQuestion> m_boxes;
    MessageBoxHandler m_oldBoxes;
    std::vector<std::vector<PopupMenuItem>> m_menus;
    QPoint m_ptMenu;
    UINT m_nMenuChoice = 0;
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
};
