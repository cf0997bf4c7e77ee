// vxm350-screenshot OUT.png [--lang en|zh]
// vxm350-screenshot --gallery OUT.png
// Starts the program offscreen, with settings in memory (the user's are not touched) and
// the interface language given, lets it settle, writes the main window as a PNG and exits.
// With --gallery it writes the control gallery instead: every control in its states, the
// English page beside the Chinese one.
#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "controls/gallery/CGallery.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDisplaySetup.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vxm350-screenshot OUT.png [--lang en|zh]\n"
                         "       vxm350-screenshot --gallery OUT.png\n");
    return 2;
}

// The offscreen platform cannot cut the frame's edge with a mask and says so on every
// resize; the tool applies the mask to the image itself.
QtMessageHandler s_pfnPreviousHandler = nullptr;

void QuietMaskWarning(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage.contains(QStringLiteral("does not support setting window masks")))
        return;
    if (s_pfnPreviousHandler != nullptr)
        s_pfnPreviousHandler(type, context, strMessage);
}

void Settle(int nMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszOut = nullptr;
    const char* pszLang = "en";
    bool bGallery = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc)
            pszLang = argv[++i];
        else if (std::strcmp(argv[i], "--gallery") == 0)
            bGallery = true;
        else if (argv[i][0] != '-' && pszOut == nullptr)
            pszOut = argv[i];
        else
            return Usage();
    }
    if (pszOut == nullptr || (std::strcmp(pszLang, "en") != 0 && std::strcmp(pszLang, "zh") != 0))
        return Usage();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplaySetup::Force96Dpi();
    s_pfnPreviousHandler = qInstallMessageHandler(QuietMaskWarning);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);

    if (bGallery) {
        CreateProgramFonts();
        const QImage gallery = CGallery::Render();
        const bool bSaved = gallery.save(QString::fromLocal8Bit(pszOut), "PNG");
        DestroyProgramObjects();
        if (!bSaved) {
            std::fprintf(stderr, "vxm350-screenshot: cannot write %s\n", pszOut);
            return 1;
        }
        std::printf("%s: %dx%d, %zu gallery sections\n", pszOut, gallery.width(), gallery.height(),
                    CGallery::Sections().size());
        return 0;
    }

    CMemorySettingsStore settings;
    settings.WriteString(CVXM350View::kDspMcuSection, "Language",
                         std::strcmp(pszLang, "zh") == 0 ? "Chinese" : "English");
    theApp.SetSettingsStore(&settings);
    theApp.SetCommandLine({});
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "vxm350-screenshot: the program did not start\n");
        return 1;
    }
    Settle(300);
    // What the user sees: the frame's mask cuts its outer band, which stays transparent.
    CMainFrame* pFrame = theApp.GetMainWnd();
    QImage shot = pFrame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion visible = pFrame->mask().isEmpty() ? QRegion(shot.rect()) : pFrame->mask();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!visible.contains(QPoint(x, y)))
                shot.setPixel(x, y, qRgba(0, 0, 0, 0));
    const bool bSaved = shot.save(QString::fromLocal8Bit(pszOut), "PNG");
    const int nDpi = pFrame->logicalDpiX();
    theApp.ExitInstance();
    if (!bSaved) {
        std::fprintf(stderr, "vxm350-screenshot: cannot write %s\n", pszOut);
        return 1;
    }
    std::printf("%s: %dx%d, logical DPI %d\n", pszOut, shot.width(), shot.height(), nDpi);
    return 0;
}
