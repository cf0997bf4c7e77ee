/*
 * Keeps one count shared by every CSetPosErrorBatch on the thread: constructors and destructors
 * nest a depth, TakeError counts clamped positions while the depth is above zero, and only the
 * destructor that brings the depth back to zero may show the box.
 */
#include "controls/numeric/CSetPosErrorBatch.h"

#include "model/image/ModelGlobals.h"
#include "res/AfxMessageBox.h"

namespace {

// The open batches of the interface thread: how deep, how the outermost reports, and how
// many positions were clamped since it opened.
struct BatchState
{
    int nDepth = 0;
    CSetPosErrorBatch::Mode outerMode = CSetPosErrorBatch::Report;
    int nClamped = 0;
};

BatchState& State()
{
    static BatchState state;
    return state;
}

} // namespace

CSetPosErrorBatch::CSetPosErrorBatch(Mode mode)
{
    BatchState& state = State();
    // Only the outermost batch sets the mode and clears the count; an inner batch only deepens the
    // nesting.
    if (state.nDepth++ == 0) {
        state.outerMode = mode;
        state.nClamped = 0;
    }
}

CSetPosErrorBatch::~CSetPosErrorBatch()
{
    BatchState& state = State();
    if (--state.nDepth != 0)
        return;
    const bool bReport = state.outerMode == Report && state.nClamped > 0;
    // The count is cleared before the box is shown, whatever the mode.
    state.nClamped = 0;
    if (bReport)
        ShowError();
}

bool CSetPosErrorBatch::TakeError()
{
    BatchState& state = State();
    if (state.nDepth == 0)
        return false;
    ++state.nClamped;
    return true;
}

bool CSetPosErrorBatch::IsOpen()
{
    return State().nDepth > 0;
}

int CSetPosErrorBatch::ClampedCount()
{
    return IsOpen() ? State().nClamped : 0;
}

void CSetPosErrorBatch::ShowError()
{
    const bool bChinese = g_bChineseUi != 0;
    AfxMessageBox(bChinese ? QStringLiteral("设定Pos错误!") : QStringLiteral("Set Pos Error!"),
                  MB_OK, bChinese ? -2 : -3);
}
