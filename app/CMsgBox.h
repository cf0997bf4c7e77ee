// A hidden helper window that answers a message box by itself: Show raises a box and
// presses Enter in it after one second. The main view creates its window; nothing shows
// a box through it.
#pragma once

#include <QString>
#include <QWidget>

class QTimer;

class CMsgBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kWindowName = "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}";
    static constexpr int kControlId = 1000;

    CMsgBox();
    explicit CMsgBox(QWidget* pParent);

    // Creates the (hidden) window once; later calls do nothing.
    bool Create(QWidget* pParent);
    bool IsCreated() const { return m_bCreated; }

    // Raises an OK box with the text and presses Enter in it after 1 s.
    void Show(const QString& strText);
    // Presses and releases Enter in the active modal window.
    static void PressEnter();

private:
    void OnTimer();

    QString m_strText;
    bool m_bCreated = false;
    QTimer* m_pTimer = nullptr;
};
