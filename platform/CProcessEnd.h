// A bound for an end of the process that may not come: the process ends with a given status
// once a nominal time has passed, whatever its threads are doing. For an orderly end that
// waits on other threads and must not hang the process when one of them cannot finish.
#pragma once

class CProcessEnd
{
public:
    // From now on the process lives at most dNominalMs more (see CTiming), then ends at once
    // (_Exit) with nStatus; an earlier end, orderly or not, comes first. Any thread.
    static void EndAfter(double dNominalMs, int nStatus);
};
