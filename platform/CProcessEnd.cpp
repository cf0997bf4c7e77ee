/*
 * A detached thread sleeps for the nominal time, then calls _Exit, which skips destructors and
 * atexit handlers.
 */
#include "platform/CProcessEnd.h"

#include "platform/CTiming.h"

#include <cstdlib>
#include <thread>

void CProcessEnd::EndAfter(double dNominalMs, int nStatus)
{
    std::thread([dNominalMs, nStatus] {
        CTiming::Sleep(dNominalMs);
        std::_Exit(nStatus);
    }).detach();
}
