// What the output page asks of the view: its block transfers and the EQ resets of the
// current output's link group, and the delay unit of the strips.
#include "app/CVXM350View.h"

void CVXM350View::SendOutputBlock(int) {}
void CVXM350View::SendOutputBlockWithProgress(int, int) {}
void CVXM350View::MuteOutputOnDevice(int) {}
void CVXM350View::ResetCurrentOutputEq() {}
void CVXM350View::ResetLinkedOutputEq() {}
void CVXM350View::ResetOutputEq(int) {}

LRESULT CVXM350View::SetDelayUnit(WPARAM, LPARAM)
{
    return 0;
}
