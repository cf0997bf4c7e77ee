// The output page with the real model, offscreen, set up as the view sets it up
// (SetChannelArray, hidden, RefreshPage, ApplyLanguage, shown on page selection) on a
// host that records what the page asks of the view. Message boxes are answered by a
// queue of answers and counted. The program-wide state goes back to start-up around
// every test.
#pragma once

#include "QtPrinters.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/output/CNullOutputHost.h"
#include "pages/output/COutputDlg.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The view as the page sees it: every call recorded as a line ("send 3", "unit 2" ...).
class CFakeOutputHost : public CNullOutputHost
{
public:
    IMessageTarget* ViewTarget() override { return &m_view; }

    void ResetCurrentOutputEq() override { m_calls.push_back("reset eq"); }
    void MuteOutputOnDevice(int n) override { m_calls.push_back("mute " + std::to_string(n)); }
    void SendOutputBlock(int n) override { m_calls.push_back("block " + std::to_string(n)); }
    void SendOutputBlockWithProgress(int n, int nFlag) override
    {
        m_calls.push_back("progress " + std::to_string(n) + " " + std::to_string(nFlag));
    }
    LRESULT SetDelayUnit(WPARAM, LPARAM nUnit) override
    {
        m_calls.push_back("unit " + std::to_string(nUnit));
        return 0;
    }

    CMessageRecorder m_view;
    std::vector<std::string> m_calls;
};

class OutputPageTest : public ::testing::Test
{
protected:
    // The page area the view gives the page (the tab control's client area, 1274 wide):
    // at least this much is visible.
    static constexpr QSize kVisibleArea{1274, 450};

    void SetUp() override { Start(false); }
    void TearDown() override { Stop(); }

    void Start(bool bChinese)
    {
        ResetGlobals();
        g_bChineseUi = bChinese ? 1 : 0;
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        g_bDeviceSynced = 1;
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int nValue) {
            m_boxes.push_back(strText);
            m_nBoxValues.push_back(nValue);
            if (m_answers.empty())
                return IDNO;
            const int nAnswer = m_answers.front();
            m_answers.pop_front();
            return nAnswer;
        });
        m_pPage = std::make_unique<COutputDlg>(m_host, m_pModel.get(), nullptr);
        Page().SetChannelArray(m_pModel.get());
        Page().ShowPage(SW_HIDE);
        Page().setGeometry(QRect(QPoint(0, 0), kVisibleArea));
        Page().RefreshPage();
        Page().ApplyLanguage();
        Page().ShowPage(SW_SHOW);
        Page().RefreshChannel();
        ASSERT_TRUE(WaitFor([&] { return IsExposed(&Page()); }, 2000));
        Pump();
        m_bootBoxes = m_boxes;
        m_boxes.clear();
        m_host.m_calls.clear();
        std::ranges::fill(m_host.ChannelEditedFlags(), 0);
    }

    void Stop()
    {
        m_pPage.reset();
        m_pModel.reset();
        SetMessageBoxHandler(m_oldBoxes);
        ResetGlobals();
    }

    static void ResetGlobals() { ResetModelState(); }

    static void Pump()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    COutputDlg& Page() { return *m_pPage; }
    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }
    CFilter& Band(int b, int nOutput = -1)
    {
        return *Output(nOutput < 0 ? g_nCurOutput : nOutput).GetBand(b);
    }
    static std::size_t I(int b) { return static_cast<std::size_t>(b); }

    // Outputs that share the current output's link group.
    static void Link(std::initializer_list<int> outputs)
    {
        const int nGroup = *outputs.begin();
        for (int i : outputs)
            g_nLinkGroup[i] = nGroup;
    }

    // Sets a value as the device or a file would: no marks.
    template <class Fn>
    void Load(Fn fn)
    {
        g_bDeviceSynced = 0;
        fn();
        g_bDeviceSynced = 1;
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            Output(i).SetChangedFlags(0);
    }

    // Types a value into an edit and commits it as leaving the edit does (Enter).
    static void Type(CNumEdit& edit, const QString& strText)
    {
        edit.setFocus(Qt::OtherFocusReason);
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Return);
        Pump();
    }

    std::string Calls() const
    {
        std::string str;
        for (const std::string& call : m_host.m_calls)
            str += (str.empty() ? "" : ", ") + call;
        return str;
    }

    CFakeOutputHost m_host;
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<COutputDlg> m_pPage;
    std::deque<int> m_answers;
    std::vector<QString> m_boxes;
    std::vector<QString> m_bootBoxes; // shown while the page was set up
    std::vector<int> m_nBoxValues;
    MessageBoxHandler m_oldBoxes;
};
