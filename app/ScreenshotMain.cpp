// vxm350-screenshot [--window NAME] [--lang en|zh] [--ratio R] OUT.png
// vxm350-screenshot [--ratio R] --all DIR
// vxm350-screenshot --list
// vxm350-screenshot --gallery OUT.png
// Draws one window of the program offscreen (the main window without --window), with
// settings in memory (the user's are not touched) and the interface language given, and
// writes it as a PNG. --all writes every listed window in both languages into DIR
// (NAME.en.png, NAME.zh.png). --list prints the windows it can draw; --gallery writes the control
// gallery: every control in its states, the English page beside the Chinese one.
// The pictures have one pixel per logical pixel whatever the desktop's scale factor;
// --ratio R draws the windows as a screen scaled by R shows them (R pixels to a logical
// pixel, 1 to 8), the layout the same.
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "controls/gallery/CGallery.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDisplaySetup.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: vxm350-screenshot [--window NAME] [--lang en|zh] [--ratio R] OUT.png\n"
                 "       vxm350-screenshot [--ratio R] --all DIR\n"
                 "       vxm350-screenshot --list\n"
                 "       vxm350-screenshot --gallery OUT.png\n");
    return 2;
}

// The offscreen platform cannot cut the frame's edge with a mask and says so on every
// resize; the main window's entry applies the mask to the image itself.
QtMessageHandler s_pfnPreviousHandler = nullptr;

void QuietMaskWarning(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage.contains(QStringLiteral("does not support setting window masks")))
        return;
    if (s_pfnPreviousHandler != nullptr)
        s_pfnPreviousHandler(type, context, strMessage);
}

// The ratio of --ratio, from 1 to 8; 0 for anything else.
double ParseRatio(const char* pszText)
{
    char* pszEnd = nullptr;
    const double dRatio = std::strtod(pszText, &pszEnd);
    if (pszEnd == pszText || *pszEnd != '\0' || !(dRatio >= 1 && dRatio <= 8))
        return 0;
    return dRatio;
}

int ListWindows()
{
    for (const WindowShot& shot : CWindowShots::Entries())
        std::printf("%-24s %s\n", shot.pszName, shot.pszDescription);
    return 0;
}

int SaveImage(const QImage& image, const char* pszOut)
{
    if (image.isNull()) {
        std::fprintf(stderr, "vxm350-screenshot: nothing was drawn\n");
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(pszOut), "PNG")) {
        std::fprintf(stderr, "vxm350-screenshot: cannot write %s\n", pszOut);
        return 1;
    }
    return 0;
}

// One window in one language, drawn with the program's settings in memory and the
// language asked for.
int DrawWindow(const WindowShot& shot, bool bChinese, const char* pszOut, bool bReport)
{
    CMemorySettingsStore settings;
    theApp.PrepareWindowShot(settings, bChinese);

    ShotContext context;
    context.bChinese = bChinese;
    const QImage image = shot.pfnDraw(context);
    const int nResult = SaveImage(image, pszOut);
    const int nDpi =
        static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
    DestroyProgramObjects();
    theApp.SetSettingsStore(nullptr);
    if (nResult == 0 && bReport) {
        std::printf("%s: %dx%d, logical DPI %d", pszOut, image.width(), image.height(), nDpi);
        if (image.devicePixelRatio() != 1.0) {
            const QSize logical = image.deviceIndependentSize().toSize();
            std::printf(", %dx%d logical pixels at ratio %g", logical.width(), logical.height(),
                        image.devicePixelRatio());
        }
        std::printf("\n");
    }
    return nResult;
}

// Every listed window in both languages into DIR, as NAME.en.png and NAME.zh.png, each from
// the program's start state.
int DrawAll(const char* pszDir)
{
    const QDir dir(QString::fromLocal8Bit(pszDir));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "vxm350-screenshot: cannot make %s\n", pszDir);
        return 1;
    }
    int nFailed = 0;
    int nWritten = 0;
    for (const WindowShot& shot : CWindowShots::Entries()) {
        for (const bool bChinese : {false, true}) {
            CVXM350App::ResetProgramState();
            const QString strOut =
                dir.filePath(QStringLiteral("%1.%2.png")
                                 .arg(QString::fromUtf8(shot.pszName), bChinese ? "zh" : "en"));
            if (DrawWindow(shot, bChinese, strOut.toLocal8Bit().constData(), false) == 0)
                ++nWritten;
            else
                ++nFailed;
        }
    }
    std::printf("%s: %d pictures of %zu windows\n", pszDir, nWritten,
                CWindowShots::Entries().size());
    return nFailed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszOut = nullptr;
    const char* pszLang = "en";
    const char* pszWindow = "main";
    bool bGallery = false;
    bool bList = false;
    const char* pszAllDir = nullptr;
    double dRatio = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc)
            pszLang = argv[++i];
        else if (std::strcmp(argv[i], "--ratio") == 0 && i + 1 < argc)
            dRatio = ParseRatio(argv[++i]);
        else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc)
            pszWindow = argv[++i];
        else if (std::strcmp(argv[i], "--gallery") == 0)
            bGallery = true;
        else if (std::strcmp(argv[i], "--list") == 0)
            bList = true;
        else if (std::strcmp(argv[i], "--all") == 0 && i + 1 < argc)
            pszAllDir = argv[++i];
        else if (argv[i][0] != '-' && pszOut == nullptr)
            pszOut = argv[i];
        else
            return Usage();
    }
    if (bList)
        return ListWindows();
    const bool bLangKnown = std::strcmp(pszLang, "en") == 0 || std::strcmp(pszLang, "zh") == 0;
    if ((pszAllDir == nullptr && (pszOut == nullptr || !bLangKnown)) || dRatio == 0 ||
        (bGallery && dRatio != 1.0))
        return Usage();
    const WindowShot* pShot = CWindowShots::Find(pszWindow);
    if (pszAllDir == nullptr && !bGallery && pShot == nullptr) {
        std::fprintf(stderr, "vxm350-screenshot: no window \"%s\" (--list names them)\n",
                     pszWindow);
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplaySetup::Force96Dpi(dRatio);
    s_pfnPreviousHandler = qInstallMessageHandler(QuietMaskWarning);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);

    if (bGallery) {
        CreateProgramFonts();
        const QImage gallery = CGallery::Render();
        const int nResult = SaveImage(gallery, pszOut);
        DestroyProgramObjects();
        if (nResult == 0)
            std::printf("%s: %dx%d, %zu gallery sections\n", pszOut, gallery.width(),
                        gallery.height(), CGallery::Sections().size());
        return nResult;
    }

    if (pszAllDir != nullptr)
        return DrawAll(pszAllDir);
    // The program's settings stay in memory; the language is the one asked for.
    return DrawWindow(*pShot, std::strcmp(pszLang, "zh") == 0, pszOut, true);
}
