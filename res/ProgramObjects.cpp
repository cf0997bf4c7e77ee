/*
 * Creates and releases the program-wide fonts, the dialog-background brush and the main menu, and
 * loads skin images. CreateProgramFonts walks the font table and builds an Arial font of each
 * height and weight; DestroyProgramObjects walks it again to delete them, then deletes the brush
 * and destroys the menu. Creating the fonts or loading the menu registers DestroyProgramObjects as
 * a Qt post routine once an application object exists.
 */
#include "res/ProgramObjects.h"

#include "model/image/ProgramColors.h"
#include "res/CSkinCatalogue.h"

#include <QCoreApplication>
#include <QImage>
#include <cstring>

CFont g_fontText16;
CFont g_fontHuge108;
CFont g_fontText14;
CFont g_fontText12;
CFont g_fontText15;
CFont g_fontBold16;
CFont g_fontBold24;
CFont g_fontList16;
CFont g_fontHeavy16;

CBrush g_brDialogBack;
CMenu g_hMainMenu;

namespace {

// The order here is the order of creation and of ProgramFonts().
const ProgramFontDef kFonts[] = {
    {&g_fontText16, 16, 400}, {&g_fontHuge108, 108, 400}, {&g_fontText14, 14, 400},
    {&g_fontText12, 12, 400}, {&g_fontText15, 15, 400},   {&g_fontBold16, 16, 700},
    {&g_fontBold24, 24, 700}, {&g_fontList16, 16, 400},   {&g_fontHeavy16, 16, 1200},
};

// Guards against adding the post routine twice.
bool s_bCleanupRegistered = false;

// Releases the objects when the application object goes away, if the start-up's owner
// did not do it first: fonts and menus must not outlive the window system.
void RegisterCleanup()
{
    // With no application object yet nothing is registered, and a later call tries again.
    if (!s_bCleanupRegistered && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(DestroyProgramObjects);
        s_bCleanupRegistered = true;
    }
}

} // namespace

std::span<const ProgramFontDef> ProgramFonts()
{
    return kFonts;
}

void CreateProgramFonts()
{
    RegisterCleanup();
    for (const ProgramFontDef& font : kFonts)
        font.pFont->CreateFont(font.nHeight, font.nWeight, "Arial");
}

void CreateDialogBackBrush()
{
    // This call registers no cleanup of its own.
    g_brDialogBack.CreateSolidBrush(g_clrDialogBack);
}

bool LoadMainMenu(UINT nMenuId)
{
    RegisterCleanup();
    return g_hMainMenu.LoadMenu(nMenuId);
}

void DestroyProgramObjects()
{
    for (const ProgramFontDef& font : kFonts)
        font.pFont->DeleteObject();
    g_brDialogBack.DeleteObject();
    g_hMainMenu.DestroyMenu();
    // Clearing the flag lets a later creation register the cleanup again.
    s_bCleanupRegistered = false;
}

bool LoadResourceImage(UINT nId, const char* pszType, QImage* pImage)
{
    if (pImage == nullptr || pszType == nullptr)
        return false;
    SkinType type = SkinType::Bitmap;
    // The type name is compared case-sensitively: "PNG" or "BITMAP", anything else fails.
    if (std::strcmp(pszType, "PNG") == 0)
        type = SkinType::Png;
    else if (std::strcmp(pszType, "BITMAP") != 0)
        return false;
    if (!CSkinCatalogue::Exists(nId, type))
        return false;
    *pImage = CSkinCatalogue::Pixmap(nId, type).toImage();
    // False when the catalogue's pixmap converts to a null image.
    return !pImage->isNull();
}
