// The windows that scripts/screenshot can draw (--window NAME, --list). Each window
// registers its entry from a file of its own, in a state that shows its content:
//
//     namespace {
//     QImage DrawRemap(const ShotContext& context) { ... return CWindowShots::Grab(dialog); }
//     const CWindowShots::Registrar s_remap({"remap-dialog", "output-map reset question", &DrawRemap});
//     }
//
// and adds that file to the object library vxm_window_shots (target_sources in its own
// folder's CMakeLists), so that the registrar is linked into the screenshot tool. The tool
// has set the interface language (and the settings the program reads) before an entry
// draws; an entry that cannot show the state it promises says so on stderr.
#pragma once

#include <QImage>
#include <functional>
#include <string_view>
#include <vector>

class QWidget;

struct ShotContext
{
    bool bChinese = false;
};

struct WindowShot
{
    const char* pszName;
    const char* pszDescription;
    QImage (*pfnDraw)(const ShotContext& context);
};

class CWindowShots
{
public:
    class Registrar
    {
    public:
        explicit Registrar(const WindowShot& shot);
    };

    // Every entry, by name.
    static std::vector<WindowShot> Entries();
    static const WindowShot* Find(std::string_view strName);

    // The widget as drawn offscreen, after pending events (layout, paints) have run.
    static QImage Grab(QWidget& widget);
    // The part of a picture within rcLogical (logical pixels, as the window's own
    // coordinates), whatever its pixel ratio; the part keeps the ratio.
    static QImage Crop(const QImage& picture, const QRect& rcLogical);

    // The window check (tests): a function that sees every window an entry draws, in the
    // state it is drawn in, with its picture, before the entry ends it. Grab calls it; an
    // entry that takes its picture another way calls Inspect itself. Returns the one set
    // before.
    using Inspector = std::function<void(QWidget& window, const QImage& picture)>;
    static Inspector SetInspector(Inspector inspector);
    static void Inspect(QWidget& window, const QImage& picture);
};
