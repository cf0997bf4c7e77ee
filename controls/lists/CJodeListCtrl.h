// CJodeListCtrl: a report list that only displays. Clicks, double clicks and pointer
// moves over it do nothing: no selection, no focus, no hot tracking. The keyboard can
// still reach it through Tab.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QTreeWidget>

class CJodeListCtrl : public CControlWnd<QTreeWidget>
{
    Q_OBJECT

public:
    explicit CJodeListCtrl(QWidget* pParent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
};
