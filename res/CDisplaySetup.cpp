#include "res/CDisplaySetup.h"

#include "res/CFont.h"
#include "res/CSkinPalette.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

void Use96DpiFonts()
{
    // Fonts and style metrics at 96 DPI whatever the screen reports.
    QApplication::setAttribute(Qt::AA_Use96Dpi);
}

} // namespace

void CDisplaySetup::FollowDesktopScale()
{
    // Scaling is Qt's default; only a user's explicit QT_ENABLE_HIGHDPI_SCALING=0 turns it
    // off. The factor is not rounded: a window of 1282 x 732 at 1.25 or 1.5 keeps its size on
    // the glass, and the skins, graphs and texts are drawn at the screen's own pixels rather
    // than stretched (QT_SCALE_FACTOR_ROUNDING_POLICY, read by Qt, still overrides this).
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    Use96DpiFonts();
}

void CDisplaySetup::Force96Dpi(double dRatio)
{
    // Scale factors the user or the desktop may have set would change the pictures.
    for (const char* pszVariable :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_DEVICE_PIXEL_RATIO", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(pszVariable);
    // The logical DPI: the X resource Xft.dpi and the screen's own figure are overridden, so
    // the platform gives no factor of its own; the ratio asked for is the only one.
    qputenv("QT_FONT_DPI", "96");
    if (dRatio == 1.0)
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    else
        qputenv("QT_SCALE_FACTOR", QByteArray::number(dRatio));
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    Use96DpiFonts();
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
