// The start page (form 227): two buttons that open the main view in mode 1 (button 1781,
// command 8000) or mode 2 (button 1837, command 8001), on a drawn background. Only the
// main frame's command 32774 opens it.
#pragma once

#include "app/CViewBase.h"

#include <QWidget>

class QPushButton;

class CCaptionView : public QWidget, public CViewBase
{
    Q_OBJECT

public:
    explicit CCaptionView(QWidget* pParent = nullptr);

    void OnInitialUpdate() override {}
    QWidget* GetWidget() override { return this; }

    void OnButtonMode1();
    void OnButtonMode2();
    virtual void OnPaint(class QPainter& painter);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPushButton* m_btnMode2 = nullptr; // 1837
    QPushButton* m_btnMode1 = nullptr; // 1781
};
