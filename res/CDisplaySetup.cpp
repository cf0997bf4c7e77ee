#include "res/CDisplaySetup.h"

#include "res/CFont.h"
#include "res/CSkinPalette.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

void CDisplaySetup::Force96Dpi()
{
    // Scale factors the user or the desktop may have set would enlarge every window.
    for (const char* pszVariable :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_DEVICE_PIXEL_RATIO", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(pszVariable);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The logical DPI: the X resource Xft.dpi and the screen's own figure are overridden.
    qputenv("QT_FONT_DPI", "96");
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setAttribute(Qt::AA_Use96Dpi);
}

void CDisplaySetup::ApplyProgramLook(QApplication& app)
{
    using namespace SkinPalette;
    if (QStyle* pStyle = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(pStyle);

    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgba(kDialogBack));
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kInk));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor::fromRgba(kPanelLight));
    palette.setColor(QPalette::Text, QColor::fromRgba(kInk));
    palette.setColor(QPalette::Button, QColor::fromRgba(kPanel));
    palette.setColor(QPalette::ButtonText, QColor::fromRgba(kInk));
    palette.setColor(QPalette::Highlight, QColor::fromRgba(kAccent));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgba(kHeaderTop));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgba(kHeaderInk));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor::fromRgba(kPanelLight));
    palette.setColor(QPalette::Mid, QColor::fromRgba(kLine));
    palette.setColor(QPalette::Dark, QColor::fromRgba(kLineStrong));
    palette.setColor(QPalette::Shadow, QColor::fromRgba(kInkMuted));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(kInkDisabled));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor::fromRgba(kInkDisabled));
    app.setPalette(palette);
    app.setFont(CFont::MakeFont(-12, 400));
}
