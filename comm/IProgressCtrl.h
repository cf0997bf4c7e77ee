// A progress bar as the communication code sees it: the transfer window's bar (g_pProgress)
// and the firmware-upgrade dialog's bar (g_pUpgradeProgress).
//
// The command engine calls it on the worker thread while it holds g_csSendQueue, so an
// implementation must return at once: a GUI bar queues the change to the interface thread
// and keeps its position and range readable from any thread.
#pragma once

class IProgressCtrl
{
public:
    virtual ~IProgressCtrl() = default;

    virtual void SetPos(int nPos) = 0;
    // The last position set.
    virtual int GetPos() const = 0;
    virtual void GetRange(int& nLower, int& nUpper) const = 0;
};
