// The document: the one set of data the main view shows. It will own the root data
// object of the parameter model; a new document starts from the reset image.
#pragma once

#include "app/CChildFrame.h"

#include <QPointer>

class CVXM350Doc
{
public:
    CVXM350Doc() = default;
    CVXM350Doc(const CVXM350Doc&) = delete;
    CVXM350Doc& operator=(const CVXM350Doc&) = delete;

    // The child frame that shows the document (null once it is gone).
    CChildFrame* GetFrame() const { return m_pFrame; }
    void SetFrame(CChildFrame* pFrame) { m_pFrame = pFrame; }

private:
    QPointer<CChildFrame> m_pFrame;
};
