// What a view of a child frame offers its document template: the initial update, which
// builds the view's contents once the frame exists, and its document.
#pragma once

#include <functional>

class CVXM350Doc;
class QWidget;

class CViewBase
{
public:
    virtual ~CViewBase() = default;

    virtual void OnInitialUpdate() = 0;
    // The view's window is going away (its document closed): it lets go of what it runs.
    virtual void OnDestroy() {}
    // The program is to end: the view first finishes what it owes (the main view writes to
    // the device what it has not acknowledged), then runs fnEnd, at once or later from the
    // event loop. HasFinished: nothing is owed any more, the program may end now.
    virtual void EndAfterFlush(std::function<void()> fnEnd) { fnEnd(); }
    virtual bool HasFinished() const { return true; }
    virtual QWidget* GetWidget() = 0;

    CVXM350Doc* GetDocument() const { return m_pDocument; }
    void SetDocument(CVXM350Doc* pDocument) { m_pDocument = pDocument; }

private:
    CVXM350Doc* m_pDocument = nullptr;
};
