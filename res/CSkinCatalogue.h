// The catalogue of skin images, keyed by the program's bitmap and PNG resource ids.
//
// Every image is drawn in code (CSkinPainter) on first use and cached. A row says what
// the image is: its size, its kind (button face, background, panel, slider channel,
// thumb, lamp ...), the state a face shows, and the words on it as a string id. Words
// are drawn in the row's language, or in the current interface language where the row
// says "current" (such images are cached per language). An id without a row draws a
// visible placeholder and logs it once; nothing crashes on a missing image.
#pragma once

#include "platform/WinTypes.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <optional>
#include <span>
#include <vector>

enum class SkinType : BYTE { Bitmap, Png, Icon };

enum class SkinKind : BYTE {
    Face,       // push or toggle button face: label and/or glyph, look by state and tone
    DropFace,   // drop-list button face: a face with a down arrow at the right
    Background, // the main view's background
    Panel,      // background of a strip or a child panel
    Channel,    // slider channel (groove with ticks)
    Thumb,      // slider thumb
    Lamp,       // round indicator, lit by the row's state (Checked = lit)
    AppIcon,    // the program's icon
};

enum class SkinState : BYTE {
    Normal,
    Pressed,
    Hover,
    Checked,
    CheckedPressed,
    CheckedHover,
    Disabled,
    DisabledChecked
};

// Colour family of a face: neutral faces on light panels, header faces on the dark band
// of the main view, accent/good/alert for faces that signal.
enum class SkinTone : BYTE { Neutral, Header, Accent, Good, Alert };

enum class SkinGlyph : BYTE { None, Minimise, Close, Lock, Link, Dot, Menu };

enum class SkinLang : BYTE { Neutral, Chinese, English, Current };

// Flags of a Background row.
constexpr int SKIN_BG_LOCKED = 1; // the tuning is locked
constexpr int SKIN_BG_V5 = 2;     // a device of the version-5 family

class QPainter;
struct SkinDef;
// A row may draw itself: the painter covers (0, 0, size); words in the language given.
using SkinPaintFn = void (*)(QPainter& painter, const SkinDef& skin, const QSize& size,
                             bool bChinese);

struct SkinDef
{
    UINT nId;
    SkinKind kind;
    short cx, cy;
    SkinState state;
    SkinTone tone;
    SkinGlyph glyph;
    SkinLang lang;
    UINT nTextId; // words on the image (0 = none)
    int nArg;     // Background: SKIN_BG_ flags; rows with their own painter: theirs
    SkinPaintFn pfnPaint = nullptr; // draws the row instead of the painter of its kind
};

class CSkinCatalogue
{
public:
    static const SkinDef* Find(UINT nId, SkinType type = SkinType::Bitmap);
    // Every table of rows of a resource type, as Find searches them.
    static std::vector<std::span<const SkinDef>> Tables(SkinType type);
    static bool Exists(UINT nId, SkinType type = SkinType::Bitmap)
    {
        return Find(nId, type) != nullptr;
    }

    // The device pixel ratio the images are drawn at for the screens: the highest of them
    // (2 on a desktop scaled by 2), 1 without a display.
    static qreal Ratio();
    // The image, drawn on first use; a placeholder for an unknown id. Images whose
    // words follow the interface language use the current one unless told. It is drawn at
    // the screens' ratio (or the one given) and carries it, so that drawn at a point it
    // covers the row's size in logical pixels with every device pixel of its own; its
    // deviceIndependentSize() is the row's size. Each ratio is cached apart.
    static QPixmap Pixmap(UINT nId, SkinType type = SkinType::Bitmap);
    static QPixmap Pixmap(UINT nId, SkinType type, bool bChinese);
    static QPixmap Pixmap(UINT nId, SkinType type, bool bChinese, qreal dRatio);
    // Paints a bitmap with its top left at (0, 0), at least the part within rcExposed (the
    // painter clips as for the whole image), drawn at the ratio of the painter's device. A
    // window-sized image is kept as its distinct tiles (CTiledImage) and painted from them,
    // the same pixels without a whole copy; its Pixmap puts it together the first time it
    // is asked for.
    static void Paint(QPainter& painter, const QRect& rcExposed, UINT nId, bool bChinese);
    // Starts drawing these bitmaps (words in the language given, at the screens' ratio), in
    // this order, on a thread of its own, so that the first Pixmap of each finds it drawn,
    // waits only for the rest of its drawing, or draws it itself when its turn has not
    // come. For the images of the first window, while the window is being built.
    static void Prepare(std::span<const UINT> ids, bool bChinese);
    // The image at ratio 1, one pixel per logical pixel: for what reads its pixels (colour
    // keys, masks, region outlines).
    static QImage Image(UINT nId, SkinType type = SkinType::Bitmap);
    static QSize Size(UINT nId, SkinType type = SkinType::Bitmap);
    // True when every pixel of the image (32-bit, ARGB or RGB32) has full alpha.
    static bool IsOpaque(const QImage& image);

    // The row and the language of the words a picture was drawn from: a pixmap the
    // catalogue gave out, its image, or a picture noted as made from one (NoteDerived).
    // Nothing for any other picture. The window check finds the words on the skins a
    // window shows with it, where the window shows them.
    struct Origin
    {
        const SkinDef* pSkin = nullptr;
        bool bChinese = false;
    };
    static std::optional<Origin> OriginOf(qint64 nCacheKey);
    // Notes a picture made from a skin pixmap at the same size and place (converted,
    // keyed), so that OriginOf knows it too.
    static void NoteDerived(const QImage& derived, const QPixmap& source);

    // How many images are cached, and how many were drawn (tests check the caching).
    static int CachedCount();
    static int DrawCount();
    static void ClearCache();

    static QPixmap Placeholder(UINT nId, const QSize& size);
    static constexpr QSize kPlaceholderSize{48, 24};
};

// The tables of the subsystems, collected by CSkinCatalogue.
extern const std::span<const SkinDef> g_SkinsShell;
extern const std::span<const SkinDef> g_IconsShell;
extern const std::span<const SkinDef> g_SkinsControls;
extern const std::span<const SkinDef> g_PngsControls;
extern const std::span<const SkinDef> g_SkinsNumeric;
extern const std::span<const SkinDef> g_SkinsOutput;
extern const std::span<const SkinDef> g_SkinsOutputWindows;
extern const std::span<const SkinDef> g_SkinsStrip;
extern const std::span<const SkinDef> g_SkinsInput;
extern const std::span<const SkinDef> g_SkinsInputPage;
extern const std::span<const SkinDef> g_PngsInputPage;
extern const std::span<const SkinDef> g_SkinsLevelDelay;
extern const std::span<const SkinDef> g_PngsLevelDelay;
extern const std::span<const SkinDef> g_SkinsConfirm;
extern const std::span<const SkinDef> g_SkinsAdvSetting;
