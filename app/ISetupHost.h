// What the setup dialog asks of the main view: whether a device is connected, reading a
// machine preset from it, the connect button's toggle and the language switch of the
// whole program (flag, view and panels re-labelled, view repainted).
#pragma once

class ISetupHost
{
public:
    virtual ~ISetupHost() = default;
    virtual bool IsConnected() = 0;
    virtual void ReadAllFromDevice(int nPreset) = 0;
    virtual void ToggleConnection() = 0;
    virtual void SwitchLanguage() = 0;
};
