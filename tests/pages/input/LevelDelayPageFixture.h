// The level and delay page with the real model, offscreen, built as its owner builds it
// (construct, Create, ApplyLanguage, RefreshAll) on a host that records what the page asks
// of the view. Message boxes are answered No and recorded. The program-wide state goes back
// to start-up around every test.
#pragma once

#include "InputHostRecorder.h"
#include "QtPrinters.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "pages/input/InputPageState.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class LevelDelayPageFixture : public ::testing::Test
{
protected:
    void SetUp() override { Start(false); }
    void TearDown() override { Stop(); }

    void Start(bool bChinese)
    {
        ResetModelState();
        g_InputPageState.Reset();
        g_bChineseUi = bChinese ? 1 : 0;
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        g_bDeviceSynced = 1;
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return IDNO;
        });
        m_pPage = std::make_unique<CLevel_Delay_Dlg>(m_host, m_pModel.get());
        Page().Create(nullptr);
        Page().ApplyLanguage();
        Page().RefreshAll();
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
        ResetModelState();
        g_InputPageState.Reset();
    }

    static void Pump()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    CLevel_Delay_Dlg& Page() { return *m_pPage; }
    CKTV_OutData& Out(int o) { return *m_pModel->GetOutput(o); }
    CMusic_InData& Input(int i) { return *m_pModel->GetMusic(i); }
    CNumEdit& Edit(UINT nId) { return Page().Edit(nId); }
    CNumSpin& Spin(UINT nId) { return Page().Spin(nId); }
    CBitButton& Button(UINT nId) { return Page().Button(nId); }
    CBtnPng& Icon(UINT nId) { return Page().PngButton(nId); }
    bool Shown(UINT nId) { return Page().ControlOf(nId)->isVisibleTo(&Page()); }

    // The speaker types of the twelve outputs (as a load or the output page sets them), the
    // speaker sets rebuilt from them, and the page refreshed.
    void SetTypes(const std::array<int, 12>& types)
    {
        for (int o = 0; o < 12; ++o)
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] =
                static_cast<BYTE>(types[static_cast<std::size_t>(o)]);
        g_SpeakerGroups.Build();
        Page().RefreshAll();
        Pump();
    }

    // Sets model values as the device or a file would: no marks.
    template <class Fn>
    void Load(Fn fn)
    {
        g_bDeviceSynced = 0;
        fn();
        g_bDeviceSynced = 1;
        ClearMarks();
    }

    void ClearMarks()
    {
        for (int o = 0; o < 12; ++o)
            Out(o).SetChangedFlags(0);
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

    std::vector<int> Items() const
    {
        std::vector<int> items;
        for (const auto& [nItem, nPreset] : m_host.m_commands)
            items.push_back(nItem);
        return items;
    }

    CInputHostRecorder m_host;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CLevel_Delay_Dlg> m_pPage;
    std::vector<QString> m_boxes;
    MessageBoxHandler m_oldBoxes;
};
