// A splash window: a bitmap file shown in a borderless window for a while. The start-up
// only passes it the command line's splash flag; nothing asks it to show.
//
// While one is on screen, any key or mouse-button press in the program hides it.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class CSplashWnd : public QWidget
{
    Q_OBJECT

public:
    static void EnableSplashScreen(bool bEnable);
    static bool IsEnabled();

    // False when splashes are disabled, one is already on screen, the time-out is 0, no
    // file is given, or the file is no image.
    static bool ShowSplashScreen(unsigned nTimeOutMs, const QString& strFileName,
                                 QWidget* pParent = nullptr);
    static void HideSplashScreen();
    static CSplashWnd* Current();

    // Hides the splash on a key or mouse-button press; true when it did.
    static bool PreTranslateAppMessage(const QEvent* pEvent);

    bool LoadBitmapFile(const QString& strFileName);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    explicit CSplashWnd(QWidget* pOwner);
    ~CSplashWnd() override;

    QPixmap m_bitmap;
};
