// The control gallery: one page that shows every control of the program in its states,
// in English and in Chinese, drawn offscreen into one image (scripts/screenshot
// --gallery). Each group of controls adds its own sections from a file of its own:
//
//     namespace {
//     void BuildSliders(QWidget* pContent) { ... CGalleryRow::StackRows(pContent); }
//     const CGallery::Registrar s_sliders({40, "Bitmap slider", "位图推子", &BuildSliders});
//     }
//
// and lists that file in the gallery target (vxm_controls_gallery, an object library,
// so that the registrars are linked). A builder fills the section's content widget in the
// current interface language and gives it its size (CGalleryRow helps); the gallery adds
// the title and the frame. Sections are shown by their order number (the skinned
// buttons, slider and labels use 100 to 160; other groups take their own hundreds).
#pragma once

#include "platform/WinTypes.h"

#include <QImage>
#include <QString>
#include <vector>

class QWidget;

struct GallerySection
{
    int nOrder;
    const char* pszTitleEn;
    const char* pszTitleCn;
    void (*pfnBuild)(QWidget* pContent);
};

class CGallery
{
public:
    class Registrar
    {
    public:
        explicit Registrar(const GallerySection& section);
    };

    static std::vector<GallerySection> Sections();

    // The page of one language (the interface language is switched while it is built
    // and drawn, and restored).
    static QImage RenderPage(bool bChinese);
    // Both pages side by side under a common heading.
    static QImage Render();

    static constexpr int kPageWidth = 660;
    static constexpr int kContentWidth = kPageWidth - 2 * 16 - 2 * 14;

    // A text of the gallery itself in the current interface language.
    static QString Text(const char* pszEnglish, const char* pszChinese);
};
