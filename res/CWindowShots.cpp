/*
 * Keeps a process-wide list of window entries that Registrar objects fill during static
 * initialization, and lists them sorted by name or finds one by name. Grab draws a widget
 * offscreen and passes each picture to the inspector set through SetInspector.
 */
#include "res/CWindowShots.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace {

std::vector<WindowShot>& Registry()
{
    // A function-local static is built on first use, so registrars in other files can push safely
    // whatever their initialization order.
    static std::vector<WindowShot> shots;
    return shots;
}

CWindowShots::Inspector& TheInspector()
{
    static CWindowShots::Inspector inspector;
    return inspector;
}

} // namespace

CWindowShots::Registrar::Registrar(const WindowShot& shot)
{
    Registry().push_back(shot);
}

std::vector<WindowShot> CWindowShots::Entries()
{
    // Sorts a copy, so the registry keeps its registration order.
    std::vector<WindowShot> shots = Registry();
    std::sort(shots.begin(), shots.end(), [](const WindowShot& a, const WindowShot& b) {
        return std::strcmp(a.pszName, b.pszName) < 0;
    });
    return shots;
}

const WindowShot* CWindowShots::Find(std::string_view strName)
{
    for (const WindowShot& shot : Registry()) {
        // Exact match; with duplicate names the first registered wins.
        if (strName == shot.pszName)
            return &shot;
    }
    return nullptr;
}

QImage CWindowShots::Grab(QWidget& widget)
{
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    QCoreApplication::processEvents();
    QImage picture = widget.grab().toImage();
    Inspect(widget, picture);
    return picture;
}

QImage CWindowShots::Crop(const QImage& picture, const QRect& rcLogical)
{
    // At ratio 2, logical (10, 5, 30 x 20) becomes pixels (20, 10, 60 x 40).
    const QRect rcPixels = QRectF(QPointF(rcLogical.topLeft()) * picture.devicePixelRatio(),
                                  QSizeF(rcLogical.size()) * picture.devicePixelRatio())
                               .toAlignedRect();
    QImage part = picture.copy(rcPixels);
    part.setDevicePixelRatio(picture.devicePixelRatio());
    return part;
}

CWindowShots::Inspector CWindowShots::SetInspector(Inspector inspector)
{
    Inspector previous = std::move(TheInspector());
    TheInspector() = std::move(inspector);
    return previous;
}

void CWindowShots::Inspect(QWidget& window, const QImage& picture)
{
    // An empty inspector is skipped rather than called.
    if (TheInspector())
        TheInspector()(window, picture);
}
