// The program started against the tuned simulator and connected, over TCP or the fake USB
// device, with the device read and the link idle: where the view's end-to-end tests begin.
#pragma once

#include "ViewConnectFixture.h"
#include "app/CDisplayDlg.h"
#include "comm/CommGlobals.h"

class ConnectedViewFixture : public ViewConnectFixture
{
protected:
    // The program connected to the tuned simulator over TCP or the fake USB device, the
    // device read and the link idle.
    void Connect(bool bUsb)
    {
        if (bUsb) {
            m_logs.push_back(std::make_unique<CSimLog>());
            m_strLog = m_dir.filePath(QStringLiteral("usb%1.log").arg(m_logs.size())).toStdString();
            ASSERT_TRUE(m_logs.back()->Open(m_strLog));
            m_sim.SetLog(m_logs.back().get());
            m_hid.Plug(m_sim);
        } else {
            StartServer();
        }
        ASSERT_TRUE(Start());
        std::string strWhy;
        ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(1, &strWhy); }, kConnectedMs)) << strWhy;
        // The transfer window has gone and given the view back its input.
        ASSERT_TRUE(WaitFor(
            [&] { return g_bDeviceSynced == 1 && g_bTransferBusy == 0 && ViewTakesInput(); },
            kConnectedMs));
    }

    static constexpr double kConnectedMs = 60000;
};
