// The lock overlay (template 1134): a child window of the page area that shows a "locked"
// picture, Chinese (bitmap 1135) or English (1136) by the interface language. The view
// creates it hidden and every lock path keeps it hidden; the locked state shows as the
// hidden editing panels and the view's locked background.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QPixmap>
#include <QWidget>

class CEncryption : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1134;

    explicit CEncryption(QWidget* pParent);
    ~CEncryption() override;

    // The bitmap painted in the current interface language.
    UINT BitmapId() const;

protected:
    void OnInitDialog();
    void paintEvent(QPaintEvent* pEvent) override;
};
