// The firmware-upgrade dialog's status line as the communication code sees it
// (g_pUpgradeStatus): the engine and the upgrade's exchanges say which status the upgrade
// has reached, the interface chooses the text (app/UpgradeTexts.h).
//
// Called on the worker thread, possibly while g_csSendQueue is held: an implementation
// queues the text to the interface thread and returns at once.
#pragma once

enum class UpgradeStatus {
    Begins,           // the device leaves the application for the loader
    Programming,      // the data phase
    Done,             // the last step was answered
    ConnectedUsb,     // the enter pattern goes out over USB, or the USB link is probed
    ConnectedNetwork, // the same over the network
    Erasing,          // the DSP flash is being erased (step 58)
    Failed,           // the upgrade ended without success
};

class IStatusText
{
public:
    virtual ~IStatusText() = default;

    virtual void ShowUpgradeStatus(UpgradeStatus eStatus) = 0;
};
