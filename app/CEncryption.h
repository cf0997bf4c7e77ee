// The lock overlay over the view's tab area while the tuning is locked.
// A placeholder: it has the overlay's size and nothing else.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>

class CEncryption : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1134;

    explicit CEncryption(QWidget* pParent);
    ~CEncryption() override;
};
