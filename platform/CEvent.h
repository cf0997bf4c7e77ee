// A settable event in the manner of a kernel event object: threads wait until it is
// set, or until any of several events is set. Waits take nominal milliseconds
// (see CTiming); a negative time-out waits without limit.
#pragma once

#include <initializer_list>

class CEvent
{
public:
    // A manual-reset event stays set until Reset(); an auto-reset event is cleared
    // by the one wait that it releases.
    explicit CEvent(bool bManualReset = true, bool bInitiallySet = false);
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // True when the event was set within the time-out.
    bool Wait(double dNominalMs) const;

    // Index of the first set event in the list, or -1 on time-out.
    static int WaitAny(std::initializer_list<const CEvent*> events, double dNominalMs);

private:
    bool ConsumeLocked() const;

    const bool m_bManualReset;
    mutable bool m_bSet;
};
