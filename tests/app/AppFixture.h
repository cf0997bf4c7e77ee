// Starts and ends the application object around a test, with settings in memory, a
// chosen locale and no command line, as the program would start on a fresh machine.
#pragma once

#include "app/AppGlobals.h"
#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "platform/CMemorySettingsStore.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CVXM350App::ResetProgramState();
        theApp.SetSettingsStore(&m_settings);
        theApp.SetCommandLine({});
        SetLocale(0x409);
    }

    void TearDown() override
    {
        if (m_bStarted)
            theApp.ExitInstance();
        theApp.SetSettingsStore(nullptr);
        theApp.SetLocaleProvider({});
        QApplication::processEvents();
        CVXM350App::ResetProgramState();
    }

    void SetLocale(int nLcid)
    {
        theApp.SetLocaleProvider([nLcid] { return nLcid; });
    }

    bool Start()
    {
        m_bStarted = theApp.InitInstance();
        QApplication::processEvents();
        return m_bStarted;
    }

    void Stop()
    {
        if (m_bStarted)
            theApp.ExitInstance();
        m_bStarted = false;
    }

    std::string SavedLanguage()
    {
        return m_settings.GetString(CViewSettings::kDspMcuSection, "Language", "<none>");
    }

    CMemorySettingsStore m_settings;
    bool m_bStarted = false;
};
