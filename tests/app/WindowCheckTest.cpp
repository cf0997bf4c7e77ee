// The window check: every window scripts/screenshot can draw, in both languages, in the
// state its entry draws it, is looked at as a user would:
//   covered  every visible control can be clicked: the widget at its centre is the control,
//            one of its children, or a control drawn wholly inside it (a label on its panel)
//   overlap  no two visible controls of one parent meet, unless the list below says why
//            they may (a label drawn on its frame)
//   cut      every text a widget draws, as text or as the words of a skin it shows, lies
//            inside the widget and inside every ancestor, and none is shortened with an
//            ellipsis; a list's cells and header captions lie inside their cell even where
//            the view scrolls
//   touches  no such text reaches into the outermost line of pixels of its widget (or of
//            an ancestor): letters on a control's edge read as cut
//   small    every text is drawn in a font at least as large as a 12-pixel Arial (a cell
//            of 12 pixels, letters of 9), unless the list below names its widget
//   corners  no control's corner pixel, and no run of 3 or more pixels along its edge, is
//            pure black where the background outside it is not (a rounded corner or a
//            band drawn over nothing)
// A window that a later change adds to the screenshot entries is checked from then on.
#include "LiveLinkScale.h"
#include "TextRecorder.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "controls/lists/CListCtrlCl.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDisplaySetup.h"
#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The words a skin draws, where it draws them in its own pixels (kept: every window shows
// the same skins again).
const std::vector<DrawnText>& SkinWords(const SkinDef& skin, bool bChinese)
{
    static std::map<std::pair<const SkinDef*, bool>, std::vector<DrawnText>> s_words;
    auto it = s_words.find({&skin, bChinese});
    if (it == s_words.end()) {
        const QSize size(skin.cx, skin.cy);
        CTextRecorder recorder(size);
        {
            QPainter painter(&recorder);
            CSkinPainter::Paint(painter, skin, size, bChinese);
        }
        it = s_words.emplace(std::pair{&skin, bChinese}, recorder.Texts()).first;
    }
    return it->second;
}

// The words of the skins among the pictures a widget drew, where they show on the widget:
// each word goes where its picture went (scaled with it). Its room is the part of the
// picture drawn, inside the painter's clip; a skin drawn in pieces at one place (a fader's
// channel, lit up to the thumb) is one picture. A word of which less than half a pixel
// lies in that room (and on the widget) is not shown: the skin is larger than its place
// there by design.
void AddSkinWords(const std::vector<DrawnPicture>& pictures, const QRectF& rcWidget,
                  std::vector<DrawnText>& texts)
{
    struct Shown
    {
        CSkinCatalogue::Origin origin;
        QTransform toWidget; // the picture's pixels to the widget's
        QRectF rcSource;     // the parts drawn, in the picture's pixels
        QRectF rcRoom;       // and where they show, inside the clip
    };
    std::vector<Shown> shown;
    for (const DrawnPicture& picture : pictures) {
        const std::optional<CSkinCatalogue::Origin> origin = CSkinCatalogue::OriginOf(picture.nKey);
        if (!origin || picture.rcSource.isEmpty())
            continue;
        const qreal sx = picture.rcTarget.width() / picture.rcSource.width();
        const qreal sy = picture.rcTarget.height() / picture.rcSource.height();
        const QTransform toWidget(sx, 0, 0, sy,
                                  picture.rcTarget.left() - picture.rcSource.left() * sx,
                                  picture.rcTarget.top() - picture.rcSource.top() * sy);
        const QRectF rcRoom =
            picture.rcClip.isEmpty() ? picture.rcTarget : (picture.rcClip & picture.rcTarget);
        const auto same = [&](const Shown& s) {
            return s.origin.pSkin == origin->pSkin && s.origin.bChinese == origin->bChinese &&
                   s.toWidget == toWidget;
        };
        if (auto it = std::find_if(shown.begin(), shown.end(), same); it != shown.end()) {
            it->rcSource |= picture.rcSource;
            it->rcRoom |= rcRoom;
        } else {
            shown.push_back({*origin, toWidget, picture.rcSource, rcRoom});
        }
    }
    for (const Shown& s : shown) {
        const QString strSkin = QString::number(s.origin.pSkin->nId);
        for (const DrawnText& word : SkinWords(*s.origin.pSkin, s.origin.bChinese)) {
            const QRectF rcInk = s.toWidget.mapRect(word.rcInk);
            const QRectF rcSeen = rcInk & s.rcRoom & rcWidget;
            if (rcSeen.width() < 0.5 || rcSeen.height() < 0.5)
                continue;
            texts.push_back({word.strText, word.font, rcInk, s.rcRoom, strSkin});
        }
    }
}

// The texts one widget draws itself (without its children): as text, and as the words of
// the skins it shows.
std::vector<DrawnText> TextsOf(QWidget& widget)
{
    CTextRecorder recorder(widget.size());
    widget.render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    std::vector<DrawnText> texts = recorder.Texts();
    AddSkinWords(recorder.Pictures(), QRectF(widget.rect()), texts);
    return texts;
}

// ---- The window as the entry left it

// A widget's class and its name (object or accessible).
std::string Label(const QWidget* pWidget)
{
    std::string strName = pWidget->metaObject()->className();
    if (!pWidget->objectName().isEmpty())
        strName += " \"" + pWidget->objectName().toStdString() + "\"";
    else if (!pWidget->accessibleName().isEmpty())
        strName += " \"" + pWidget->accessibleName().toStdString() + "\"";
    return strName;
}

// Its label and where it lies in its window.
std::string Name(const QWidget* pWidget)
{
    const QPoint at = pWidget->mapTo(pWidget->window(), QPoint());
    std::ostringstream out;
    out << Label(pWidget) << " at " << at.x() << "," << at.y() << " " << pWidget->width() << "x"
        << pWidget->height();
    return out.str();
}

bool TransparentForMouse(const QWidget* pWidget)
{
    for (const QWidget* p = pWidget; p != nullptr && !p->isWindow(); p = p->parentWidget()) {
        if (p->testAttribute(Qt::WA_TransparentForMouseEvents))
            return true;
    }
    return false;
}

// The widgets a user sees: shown, inside a window, and larger than a dot (a control of a
// pixel or two, as the output page's keyboard-only channel fields, shows nothing).
std::vector<QWidget*> ShownWidgets(QWidget& window)
{
    std::vector<QWidget*> widgets;
    for (QWidget* pWidget : window.findChildren<QWidget*>()) {
        if (pWidget->isWindow() || !pWidget->isVisibleTo(&window) || pWidget->width() <= 2 ||
            pWidget->height() <= 2)
            continue;
        widgets.push_back(pWidget);
    }
    return widgets;
}

QRect RectInWindow(const QWidget* pWidget)
{
    return QRect(pWidget->mapTo(pWidget->window(), QPoint()), pWidget->size());
}

// The part of a widget its ancestors let show, in its own pixels.
QRect VisiblePart(const QWidget* pWidget)
{
    QRect rcVisible = RectInWindow(pWidget);
    if (pWidget->isWindow())
        return rcVisible;
    for (const QWidget* p = pWidget->parentWidget(); p != nullptr; p = p->parentWidget()) {
        rcVisible &= RectInWindow(p);
        if (p->isWindow())
            break;
    }
    return rcVisible.translated(-RectInWindow(pWidget).topLeft());
}

// Widgets whose text a Part draws smaller than 12 pixels: class name and why.
struct SmallTextException
{
    const char* pszClass;
    const char* pszWhy;
};
constexpr SmallTextException kSmallTextExceptions[] = {
    {"", ""}, // none so far
};

bool SmallTextAllowed(const QWidget* pWidget)
{
    for (const SmallTextException& e : kSmallTextExceptions) {
        if (*e.pszClass != '\0' && pWidget->inherits(e.pszClass))
            return true;
    }
    return false;
}

double PixelSize(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

void CheckCovered(QWidget& window, std::vector<std::string>& faults)
{
    for (QWidget* pWidget : ShownWidgets(window)) {
        if (TransparentForMouse(pWidget))
            continue;
        const QRect rc = RectInWindow(pWidget);
        QWidget* pHit = window.childAt(rc.center());
        if (pHit == pWidget || pWidget->isAncestorOf(pHit))
            continue;
        // A control placed on a panel that is its sibling (as templates place them) is
        // drawn inside the panel by design.
        if (pHit != nullptr && rc.contains(RectInWindow(pHit)))
            continue;
        faults.push_back("covered: " + Name(pWidget) + " under " +
                         (pHit != nullptr ? Name(pHit) : std::string("nothing")));
    }
}

// Sibling controls that meet by design, and why: the window entry, a part of the label
// (class and name) of a frame or picture, and of a control that lies wholly inside it (or,
// for a corner grip, only meets it).
struct AllowedOverlap
{
    const char* pszWindow;
    const char* pszOuter;
    const char* pszInner;
    const char* pszWhy;
    bool bInside = true;
};
constexpr AllowedOverlap kAllowedOverlaps[] = {
    {"limiter-dialog", "QGroupBox", "",
     "each channel's frame is drawn around its fields and curve"},
    {"output-page-positions", "\"SpeakerPlan\"", "CBtnPng",
     "the speaker positions stand on the picture of the car they belong to"},
    {"file-dialog-open", "QDialogButtonBox", "QSizeGrip",
     "Qt's dialog lays its grip in the corner, over its buttons' margin", false},
    {"file-dialog-save", "QDialogButtonBox", "QSizeGrip",
     "Qt's dialog lays its grip in the corner, over its buttons' margin", false},
};

bool OverlapAllowed(const std::string& strWindow, const QWidget* pFirst, const QWidget* pSecond)
{
    const auto allows = [&](const QWidget* pOuter, const QWidget* pInner) {
        const std::string strOuter = Label(pOuter);
        const std::string strInner = Label(pInner);
        for (const AllowedOverlap& allowed : kAllowedOverlaps) {
            if (strWindow == allowed.pszWindow &&
                strOuter.find(allowed.pszOuter) != std::string::npos &&
                strInner.find(allowed.pszInner) != std::string::npos &&
                (!allowed.bInside || pOuter->geometry().contains(pInner->geometry())))
                return true;
        }
        return false;
    };
    return allows(pFirst, pSecond) || allows(pSecond, pFirst);
}

// Two shown controls of one parent whose rectangles meet: one hides a part of the other,
// or their faces run into each other.
void CheckOverlaps(QWidget& window, const std::string& strWindow, std::vector<std::string>& faults)
{
    const std::vector<QWidget*> shown = ShownWidgets(window);
    std::map<const QWidget*, std::vector<const QWidget*>> children;
    for (const QWidget* pWidget : shown)
        children[pWidget->parentWidget()].push_back(pWidget);
    for (const auto& [pParent, siblings] : children) {
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            for (std::size_t j = i + 1; j < siblings.size(); ++j) {
                const QRect rcMet = siblings[i]->geometry() & siblings[j]->geometry();
                if (rcMet.isEmpty() || OverlapAllowed(strWindow, siblings[i], siblings[j]))
                    continue;
                std::ostringstream out;
                out << "overlap: " << Name(siblings[i]) << " and " << Name(siblings[j]) << " ("
                    << rcMet.width() << "x" << rcMet.height() << ")";
                faults.push_back(out.str());
            }
        }
    }
}

// The cell of a list, table or header that a text drawn on its viewport belongs to (found
// at the middle of the text's clip, which its cell sets, else of its letters), in the
// viewport's pixels; empty where the text lies in no cell.
QRect CellOf(const QWidget* pViewport, const DrawnText& text)
{
    const QPoint at = (text.rcClip.isEmpty() ? text.rcInk : text.rcClip).center().toPoint();
    if (const auto* pHeader = qobject_cast<const QHeaderView*>(pViewport->parentWidget());
        pHeader != nullptr && pHeader->viewport() == pViewport) {
        const int nSection = pHeader->logicalIndexAt(at);
        if (nSection < 0)
            return {};
        const int nStart = pHeader->sectionViewportPosition(nSection);
        const int nSize = pHeader->sectionSize(nSection);
        return pHeader->orientation() == Qt::Horizontal
                   ? QRect(nStart, 0, nSize, pViewport->height())
                   : QRect(0, nStart, pViewport->width(), nSize);
    }
    if (const auto* pView = qobject_cast<const QAbstractItemView*>(pViewport->parentWidget());
        pView != nullptr && pView->viewport() == pViewport) {
        const QModelIndex index = pView->indexAt(at);
        return index.isValid() ? pView->visualRect(index) : QRect();
    }
    return {};
}

// The sides on which a widget draws its own face or frame: at least half of its outermost
// line of pixels there is covered by what it paints itself. A transparent label or field
// over its parent's skin draws none: the user sees no edge there.
struct DrawnEdges
{
    bool bLeft, bTop, bRight, bBottom;
};

DrawnEdges EdgesDrawn(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const auto drawn = [&](QPoint from, QPoint step, int nLength) {
        int nCovered = 0;
        for (int i = 0; i < nLength; ++i) {
            const QPoint pt = from + step * i;
            if (qAlpha(image.pixel(pt)) >= 128)
                ++nCovered;
        }
        return nLength > 0 && 2 * nCovered >= nLength;
    };
    const QRect rc = image.rect();
    return {drawn(rc.topLeft(), {0, 1}, rc.height()), drawn(rc.topLeft(), {1, 0}, rc.width()),
            drawn(rc.topRight(), {0, 1}, rc.height()), drawn(rc.bottomLeft(), {1, 0}, rc.width())};
}

void CheckTexts(QWidget& window, std::vector<std::string>& faults)
{
    std::vector<QWidget*> widgets = ShownWidgets(window);
    widgets.insert(widgets.begin(), &window);
    for (QWidget* pWidget : widgets) {
        const QRectF rcVisible = VisiblePart(pWidget);
        const auto* pArea = qobject_cast<const QAbstractScrollArea*>(pWidget->parentWidget());
        const bool bScrolled = (pArea != nullptr && pArea->viewport() == pWidget) ||
                               pWidget->objectName() == QLatin1String("qt_scrollarea_viewport");
        std::optional<DrawnEdges> edges;
        for (const DrawnText& text : TextsOf(*pWidget)) {
            const QString strShown = text.strText.trimmed();
            if (strShown.isEmpty())
                continue;
            const std::string strWhere =
                " \"" + strShown.toStdString() + "\" in " +
                (text.strSkin.isEmpty() ? std::string()
                                        : "skin " + text.strSkin.toStdString() + " of ") +
                Name(pWidget);
            // Half a pixel of anti-aliasing beyond an edge is not a cut.
            // A line edit draws its selected letters a second time, clipped to the
            // selection: that clip is not the room the text has.
            QRectF rcRoom = QRectF(rcVisible).adjusted(-0.5, -0.5, 0.5, 0.5);
            if (!text.rcClip.isEmpty() && !pWidget->inherits("QLineEdit"))
                rcRoom &= text.rcClip.adjusted(-0.5, -0.5, 0.5, 0.5);
            // A scrolled view shows the cells at its edges in part by design: what crosses
            // its edge is scrolled out, not cut. A list's cells and header captions still
            // have to fit their own cell, at the edge or not.
            bool bChecked = !bScrolled;
            if (bScrolled) {
                const QRect rcCell = CellOf(pWidget, text);
                if (!rcCell.isEmpty()) {
                    const QRectF rcCellRoom = QRectF(rcCell).adjusted(-0.5, -0.5, 0.5, 0.5);
                    if (QRect(QPoint(), pWidget->size()).contains(rcCell))
                        rcRoom &= rcCellRoom;
                    else if (!text.rcClip.isEmpty())
                        rcRoom = rcCellRoom & text.rcClip.adjusted(-0.5, -0.5, 0.5, 0.5);
                    else
                        rcRoom = rcCellRoom;
                    bChecked = true;
                }
            }
            const auto letters = [&](const QRectF& rc) {
                std::ostringstream out;
                out << " (letters " << text.rcInk.left() << "," << text.rcInk.top() << " to "
                    << text.rcInk.right() << "," << text.rcInk.bottom() << ", room " << rc.left()
                    << "," << rc.top() << " to " << rc.right() << "," << rc.bottom() << ")";
                return out.str();
            };
            if (!rcRoom.contains(text.rcInk) && bChecked) {
                faults.push_back("cut:" + strWhere + letters(rcRoom));
            } else if (!bScrolled) {
                // Letters that reach more than half a pixel into the outermost line of pixels
                // on a side where the widget draws its face or frame touch that edge. (The
                // cells of a scrolled view meet its edge by design.)
                if (!edges)
                    edges = EdgesDrawn(*pWidget);
                const QRectF rcInside = QRectF(pWidget->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
                const QRectF& ink = text.rcInk;
                if ((edges->bLeft && ink.left() < rcInside.left()) ||
                    (edges->bTop && ink.top() < rcInside.top()) ||
                    (edges->bRight && ink.right() > rcInside.right()) ||
                    (edges->bBottom && ink.bottom() > rcInside.bottom()))
                    faults.push_back("touches:" + strWhere + letters(rcInside));
            }
            if (strShown.contains(QChar(0x2026)))
                faults.push_back("shortened:" + strWhere);
            if (PixelSize(text.font) < CFont::SmallestTextPixels() && !SmallTextAllowed(pWidget)) {
                std::ostringstream out;
                out << "small:" << strWhere << " (" << PixelSize(text.font) << " px font)";
                faults.push_back(out.str());
            }
        }
    }
}

bool PureBlack(QRgb rgb)
{
    return qAlpha(rgb) == 255 && (rgb & 0xFFFFFF) == 0;
}

void CheckCorners(QWidget& window, const QImage& picture, std::vector<std::string>& faults)
{
    if (picture.isNull())
        return;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRect rcImage = image.rect();
    auto at = [&](int x, int y) { return image.pixel(x, y); };
    for (QWidget* pWidget : ShownWidgets(window)) {
        const QRect rc = RectInWindow(pWidget) & rcImage;
        if (rc.width() < 3 || rc.height() < 3)
            continue;
        // A control whose face is black to its every edge (a plot on black) is black by
        // design, not a corner or band drawn over nothing.
        const auto wholeLineBlack = [&](QPoint from, QPoint step, int nLength) {
            for (int i = 0; i < nLength; ++i) {
                const QPoint pt = from + step * i;
                if (!PureBlack(at(pt.x(), pt.y())))
                    return false;
            }
            return true;
        };
        if (wholeLineBlack(rc.topLeft(), {1, 0}, rc.width()) &&
            wholeLineBlack(rc.bottomLeft(), {1, 0}, rc.width()) &&
            wholeLineBlack(rc.topLeft(), {0, 1}, rc.height()) &&
            wholeLineBlack(rc.topRight(), {0, 1}, rc.height()))
            continue;
        // Each edge: the widget's outermost line of pixels and the line just outside it.
        struct Edge
        {
            const char* pszName;
            QPoint from, step, out;
            int nLength;
        };
        const Edge edges[] = {
            {"top", rc.topLeft(), {1, 0}, {0, -1}, rc.width()},
            {"bottom", rc.bottomLeft(), {1, 0}, {0, 1}, rc.width()},
            {"left", rc.topLeft(), {0, 1}, {-1, 0}, rc.height()},
            {"right", rc.topRight(), {0, 1}, {1, 0}, rc.height()},
        };
        // A rounded corner drawn over black: its corner pixel is black, the background
        // diagonally outside it is not.
        for (const QPoint& corner :
             {rc.topLeft(), rc.topRight(), rc.bottomLeft(), rc.bottomRight()}) {
            const QPoint out(corner.x() + (corner.x() == rc.left() ? -1 : 1),
                             corner.y() + (corner.y() == rc.top() ? -1 : 1));
            if (PureBlack(at(corner.x(), corner.y())) && rcImage.contains(out) &&
                !PureBlack(at(out.x(), out.y())) && qAlpha(at(out.x(), out.y())) != 0) {
                std::ostringstream text;
                text << "black: corner " << corner.x() << "," << corner.y() << " of "
                     << Name(pWidget);
                faults.push_back(text.str());
            }
        }
        for (const Edge& edge : edges) {
            int nRun = 0;
            for (int i = 0; i <= edge.nLength; ++i) {
                const QPoint pt = edge.from + edge.step * i;
                const QPoint out = pt + edge.out;
                const bool bBlack = i < edge.nLength && PureBlack(at(pt.x(), pt.y())) &&
                                    rcImage.contains(out) && !PureBlack(at(out.x(), out.y())) &&
                                    qAlpha(at(out.x(), out.y())) != 0;
                if (bBlack) {
                    ++nRun;
                    continue;
                }
                if (nRun >= 3) {
                    const QPoint start = edge.from + edge.step * (i - nRun);
                    std::ostringstream out;
                    out << "black: " << nRun << " pixels along the " << edge.pszName << " edge of "
                        << Name(pWidget) << " from " << start.x() << "," << start.y();
                    faults.push_back(out.str());
                }
                nRun = 0;
            }
        }
    }
}

// Faults seen in windows that are being reworked now, left to that work: the entry, a
// part of the fault's text, and why. Each is to be mended there and its row removed.
struct KnownFault
{
    const char* pszWindow;
    const char* pszFault;
    const char* pszWhy;
};
constexpr KnownFault kKnownFaults[] = {
    {"delay-window", "small: ",
     "the delay window's edits use a 9-pixel font; the window is "
     "being finished now and takes the larger font there"},
    {"grid-edit", "black: corner ",
     "the grid's in-place edit is drawn square over its cell's "
     "frame; the grid's editing is being reworked now"},
    {"channel-link-dialog", "cut: \"joint debug relations:\"",
     "the j's tail reaches one pixel left of its label; the output dialogs are being reworked "
     "now"},
};

bool Known(const std::string& strWindow, const std::string& strFault)
{
    for (const KnownFault& known : kKnownFaults) {
        if (strWindow == known.pszWindow && strFault.find(known.pszFault) != std::string::npos)
            return true;
    }
    return false;
}

// ---- The test: one per entry and language

struct CheckCase
{
    std::string strWindow;
    bool bChinese;
};

void PrintTo(const CheckCase& c, std::ostream* pOut)
{
    *pOut << c.strWindow << (c.bChinese ? " in Chinese" : " in English");
}

std::vector<CheckCase> AllCases()
{
    std::vector<CheckCase> cases;
    for (const WindowShot& shot : CWindowShots::Entries()) {
        cases.push_back({shot.pszName, false});
        cases.push_back({shot.pszName, true});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<CheckCase>& info)
{
    std::string strName = info.param.strWindow + (info.param.bChinese ? "_zh" : "_en");
    std::replace(strName.begin(), strName.end(), '-', '_');
    return strName;
}

class WindowCheck : public ::testing::TestWithParam<CheckCase>
{
protected:
    void SetUp() override
    {
        CVXM350App::ResetProgramState();
        CDisplaySetup::ApplyProgramLook(*qApp);
        theApp.PrepareWindowShot(m_settings, GetParam().bChinese);
    }

    void TearDown() override
    {
        CWindowShots::SetInspector({});
        DestroyProgramObjects();
        theApp.SetSettingsStore(nullptr);
        CVXM350App::ResetProgramState();
    }

    CMemorySettingsStore m_settings;
    // The entries that draw the program connected to the simulator keep their link up.
    CLiveLinkClock m_clock;
};

TEST_P(WindowCheck, NothingCoveredOverlappingCutTouchingTooSmallOrBlackAtTheEdges)
{
    const WindowShot* pShot = CWindowShots::Find(GetParam().strWindow);
    ASSERT_NE(pShot, nullptr);
    std::vector<std::string> faults;
    int nWindows = 0;
    CWindowShots::SetInspector([&](QWidget& window, const QImage& picture) {
        ++nWindows;
        CheckCovered(window, faults);
        CheckOverlaps(window, GetParam().strWindow, faults);
        CheckTexts(window, faults);
        CheckCorners(window, picture, faults);
    });
    ShotContext context;
    context.bChinese = GetParam().bChinese;
    const QImage shot = pShot->pfnDraw(context);
    EXPECT_FALSE(shot.isNull());
    EXPECT_GE(nWindows, 1) << "the entry showed no window to the check";
    std::erase_if(
        faults, [&](const std::string& strFault) { return Known(GetParam().strWindow, strFault); });
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    std::string strFaults;
    for (const std::string& strFault : faults)
        strFaults += "  " + strFault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << strFaults;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowCheck, ::testing::ValuesIn(AllCases()), CaseName);

// A control for the check's own cases: its face (a fill, or nothing), the words it writes
// (with the top of their letters at a given height), and the skin it shows in pieces.
class CShownPiece : public QWidget
{
public:
    struct Piece
    {
        QRect rcTarget, rcSource;
    };
    CShownPiece(QWidget* pParent, const QRect& rc) : QWidget(pParent) { setGeometry(rc); }

    bool bFace = false;
    QString strText;
    qreal rTextTop = 0; // where the letters' top lies
    UINT nSkin = 0;
    std::vector<Piece> pieces;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (bFace)
            painter.fillRect(rect(), QColor(0x3B, 0x42, 0x59));
        for (const Piece& piece : pieces)
            painter.drawPixmap(piece.rcTarget, CSkinCatalogue::Pixmap(nSkin), piece.rcSource);
        if (!strText.isEmpty()) {
            painter.setFont(CFont::MakeFont(-12, 400));
            const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(strText);
            painter.drawText(QPointF(4, rTextTop - ink.top()), strText);
        }
    }
};

// The check itself, on small windows: siblings that meet, letters on a drawn edge, a skin's
// words cut by the control that shows them; and what it lets pass: siblings side by side,
// letters at the edge of a control that draws no face there, a skin shown in two pieces.
TEST(WindowCheckOfControls, OverlapsTouchingLettersAndCutSkinWordsAreFound)
{
    CreateProgramFonts();
    constexpr UINT kReset = 359; // "RESET", 36 x 17
    struct Case
    {
        const char* pszName;
        void (*pfnBuild)(QWidget& window);
        const char* pszFound; // the start of the one fault found; "" none
    };
    const Case cases[] = {
        {"siblings that overlap",
         [](QWidget& w) {
             new CShownPiece(&w, QRect(10, 10, 60, 20));
             new CShownPiece(&w, QRect(60, 10, 60, 20));
         },
         "overlap: "},
        {"siblings side by side",
         [](QWidget& w) {
             new CShownPiece(&w, QRect(10, 10, 50, 20));
             new CShownPiece(&w, QRect(60, 10, 50, 20));
         },
         ""},
        {"letters on a face's top edge",
         [](QWidget& w) {
             auto* p = new CShownPiece(&w, QRect(10, 10, 100, 20));
             p->bFace = true;
             p->strText = QStringLiteral("Level");
             p->rTextTop = 0.2;
         },
         "touches: \"Level\""},
        {"letters at the edge of a control without a face",
         [](QWidget& w) {
             auto* p = new CShownPiece(&w, QRect(10, 10, 100, 20));
             p->strText = QStringLiteral("Level");
             p->rTextTop = 0.2;
         },
         ""},
        {"a skin's words cut by the control's left edge",
         [](QWidget& w) {
             auto* p = new CShownPiece(&w, QRect(10, 10, 36, 17));
             p->nSkin = kReset;
             p->pieces = {{QRect(-14, 0, 36, 17), QRect(0, 0, 36, 17)}};
         },
         "cut: \"RESET\" in skin 359"},
        {"a skin's words shown whole",
         [](QWidget& w) {
             auto* p = new CShownPiece(&w, QRect(10, 10, 36, 17));
             p->nSkin = kReset;
             p->pieces = {{QRect(0, 0, 36, 17), QRect(0, 0, 36, 17)}};
         },
         ""},
        {"a skin shown in two pieces at one place",
         [](QWidget& w) {
             auto* p = new CShownPiece(&w, QRect(10, 10, 36, 17));
             p->nSkin = kReset;
             p->pieces = {{QRect(0, 0, 18, 17), QRect(0, 0, 18, 17)},
                          {QRect(18, 0, 18, 17), QRect(18, 0, 18, 17)}};
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        QWidget window;
        window.resize(200, 60);
        c.pfnBuild(window);
        window.show();
        QCoreApplication::processEvents();
        std::vector<std::string> faults;
        CheckOverlaps(window, "fixture", faults);
        CheckTexts(window, faults);
        std::string strFaults;
        for (const std::string& strFault : faults)
            strFaults += strFault + "\n";
        if (*c.pszFound == '\0') {
            EXPECT_TRUE(faults.empty()) << strFaults;
        } else {
            ASSERT_EQ(faults.size(), 1u) << strFaults;
            EXPECT_EQ(faults[0].rfind(c.pszFound, 0), 0u) << strFaults;
        }
    }
    DestroyProgramObjects();
}

// The check itself: in a list, which scrolls, a header caption and a cell wider than their
// column are cut; texts that fit are not, also in the last column, shown in part.
TEST(WindowCheckOfLists, CaptionsAndCellsWiderThanTheirColumnAreCut)
{
    CreateProgramFonts();
    {
        QWidget window;
        window.resize(300, 200);
        auto* pList = new CListCtrlCl(&window);
        pList->setGeometry(10, 10, 200, 150);
        pList->InsertColumn(0, QStringLiteral("Ok"), LVCFMT_CENTER, 60);
        pList->InsertColumn(1, QStringLiteral("A caption wider than its column"), LVCFMT_CENTER,
                            50);
        pList->InsertColumn(2, QStringLiteral("Last"), LVCFMT_LEFT, 120);
        pList->InsertItem(0, QStringLiteral("A cell wider than its column"));
        pList->SetItemText(0, 2, QStringLiteral("Edge"));
        window.show();
        QCoreApplication::processEvents();
        std::vector<std::string> faults;
        CheckTexts(window, faults);
        std::string strFaults;
        for (const std::string& strFault : faults)
            strFaults += strFault + "\n";
        const auto seen = [&](const char* pszText) {
            return strFaults.find(std::string("cut: \"") + pszText) != std::string::npos;
        };
        EXPECT_TRUE(seen("A caption wider than its column")) << strFaults;
        EXPECT_TRUE(seen("A cell wider than its column")) << strFaults;
        EXPECT_FALSE(seen("Ok")) << strFaults;
        EXPECT_FALSE(seen("Last")) << strFaults;
        EXPECT_EQ(faults.size(), 2u) << strFaults;
    }
    DestroyProgramObjects();
}

} // namespace
