// vxm350-screenshot [--window NAME] [--lang en|zh] OUT.png
// vxm350-screenshot --list
// vxm350-screenshot --gallery OUT.png
// Draws one window of the program offscreen (the main window without --window), with
// settings in memory (the user's are not touched) and the interface language given, and
// writes it as a PNG. --list prints the windows it can draw; --gallery writes the control
// gallery: every control in its states, the English page beside the Chinese one.
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "controls/gallery/CGallery.h"
#include "model/image/ModelGlobals.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDisplaySetup.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vxm350-screenshot [--window NAME] [--lang en|zh] OUT.png\n"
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

} // namespace

int main(int argc, char** argv)
{
    const char* pszOut = nullptr;
    const char* pszLang = "en";
    const char* pszWindow = "main";
    bool bGallery = false;
    bool bList = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc)
            pszLang = argv[++i];
        else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc)
            pszWindow = argv[++i];
        else if (std::strcmp(argv[i], "--gallery") == 0)
            bGallery = true;
        else if (std::strcmp(argv[i], "--list") == 0)
            bList = true;
        else if (argv[i][0] != '-' && pszOut == nullptr)
            pszOut = argv[i];
        else
            return Usage();
    }
    if (bList)
        return ListWindows();
    if (pszOut == nullptr || (std::strcmp(pszLang, "en") != 0 && std::strcmp(pszLang, "zh") != 0))
        return Usage();
    const WindowShot* pShot = CWindowShots::Find(pszWindow);
    if (!bGallery && pShot == nullptr) {
        std::fprintf(stderr, "vxm350-screenshot: no window \"%s\" (--list names them)\n",
                     pszWindow);
        return 2;
    }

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
        const int nResult = SaveImage(gallery, pszOut);
        DestroyProgramObjects();
        if (nResult == 0)
            std::printf("%s: %dx%d, %zu gallery sections\n", pszOut, gallery.width(),
                        gallery.height(), CGallery::Sections().size());
        return nResult;
    }

    // The program's settings stay in memory; the language is the one asked for.
    const bool bChinese = std::strcmp(pszLang, "zh") == 0;
    CMemorySettingsStore settings;
    settings.WriteString(CViewSettings::kDspMcuSection, "Language",
                         bChinese ? "Chinese" : "English");
    theApp.SetSettingsStore(&settings);
    theApp.SetCommandLine({});
    g_bChineseUi = bChinese ? 1 : 0;
    CreateProgramFonts();

    ShotContext context;
    context.bChinese = bChinese;
    const QImage shot = pShot->pfnDraw(context);
    const int nResult = SaveImage(shot, pszOut);
    const int nDpi = static_cast<int>(std::lround(app.primaryScreen()->logicalDotsPerInchX()));
    DestroyProgramObjects();
    theApp.SetSettingsStore(nullptr);
    if (nResult == 0)
        std::printf("%s: %dx%d, logical DPI %d\n", pszOut, shot.width(), shot.height(), nDpi);
    return nResult;
}
