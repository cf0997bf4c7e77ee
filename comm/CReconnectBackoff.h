// When the program connects again by itself after a lost link, and whether the user still
// has to be told of a failure. The connection control retries nothing of its own; this
// program connects again once the device is found after a loss. A device whose network
// module accepts the connection while the processor answers nothing would otherwise be
// connected, handshaken and lost again every few seconds, each time with a failure box.
//
// An outage is the time from the first failure (a lost link, an attempt that found no
// device) until the device is online again or the user closes the link. Its first failure
// is told; later ones are silent. A link lost (the device had accepted the connection)
// makes the next automatic attempt wait the current delay, which then doubles up to a
// minute; the delay starts again at 2 s as soon as the device answers a frame. An attempt
// that found no device costs the device nothing and adds no wait: the device is connected
// as soon as it is found again. The user's own attempts wait for nothing, and their
// failure is told.
//
// Plain state, kept on the interface thread. Times are nominal milliseconds on the caller's
// clock (the connection role passes CTiming's).
#pragma once

class CReconnectBackoff
{
public:
    static constexpr double FIRST_DELAY_MS = 2000;
    static constexpr double MAX_DELAY_MS = 60000;

    // A link was lost at dNowMs: the next automatic attempt waits the current delay, and
    // the delay doubles up to MAX_DELAY_MS. True when this failure is the first of its
    // outage, which the caller tells the user.
    bool OnFailure(double dNowMs);
    // An attempt found no device (it did not accept the connection): no wait is added.
    // True when the caller tells the user, as for OnFailure.
    bool OnNotFound();
    // The device answered a frame: the next failure waits FIRST_DELAY_MS again.
    void OnDeviceAnswered() { m_dDelayMs = FIRST_DELAY_MS; }
    // The device went away and came back (it restarted): no wait, and the next failure
    // waits FIRST_DELAY_MS again. The outage goes on: its failure stays told.
    void Restart();
    // The user's own attempt: nothing to wait for, and its failure is told.
    void OnUserAttempt();
    // The device is online again, or the user closed the link: the outage is over.
    void EndOutage();

    // How long the next automatic attempt still has to wait at dNowMs; 0: it may start.
    double WaitLeft(double dNowMs) const;
    // What the next failure will make the attempt after it wait.
    double NextDelay() const { return m_dDelayMs; }
    bool IsFailureTold() const { return m_bFailureTold; }

private:
    double m_dDelayMs = FIRST_DELAY_MS;
    double m_dNotBeforeMs = 0; // no automatic attempt before this time
    bool m_bFailureTold = false;
};
