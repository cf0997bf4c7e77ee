// CAdv_ComBox: a combo box that does not drop down on a left click but reports the click
// to its parent as the command of the hidden button 2729 (WM_COMMAND, code 0, the combo
// as sender), so that its owner can open a menu of its own instead of the list.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QComboBox>

class CAdv_ComBox : public CControlWnd<QComboBox>
{
    Q_OBJECT

public:
    static constexpr UINT kClickCommand = 2729;

    explicit CAdv_ComBox(QWidget* pParent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
};
