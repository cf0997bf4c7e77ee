// A modal dialog that applies every value as it is committed and that only the caption's
// close button ends: Enter and Esc (in the dialog or in a field it watches) give the
// dialog the focus, so that the field being typed in commits, and go no further; the
// dialog manager's cancel does the same. Closing undoes nothing and ends with IDCANCEL.
#pragma once

#include "res/CModalDialog.h"

#include <QPointer>
#include <vector>

class CKeepOpenDialog : public CModalDialog
{
    Q_OBJECT

public:
    explicit CKeepOpenDialog(QWidget* pParent = nullptr);
    ~CKeepOpenDialog() override;

    static bool IsCloseKey(int nKey);

protected:
    // Enter and Esc in this control take the dialog's focus instead.
    void WatchKeys(QWidget* pControl);

    void reject() override;
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    std::vector<QPointer<QWidget>> m_watched; // members of the dialog go before its base
};
