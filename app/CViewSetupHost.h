// The main view as the setup dialog's host.
#pragma once

#include "app/CVXM350View.h"
#include "app/ISetupHost.h"

// Each ISetupHost call is forwarded unchanged to the view.
class CViewSetupHost : public ISetupHost
{
public:
    explicit CViewSetupHost(CVXM350View& view) : m_view(view) {}

    bool IsConnected() override { return m_view.IsConnected(); }
    void ReadAllFromDevice(int nPreset) override { m_view.ReadAllFromDevice(nPreset); }
    void ToggleConnection() override { m_view.ToggleConnection(); }
    void SwitchLanguage() override { m_view.SetLanguage(true); }

private:
    // The host holds the view by reference, so the view must outlive the host.
    CVXM350View& m_view;
};
