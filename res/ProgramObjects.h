// The program-wide drawing objects: the nine fonts, the dialog background brush and the
// speaker-type menu. They exist (empty) from the start and receive their fonts, colour
// and menu items in the application's start-up; DestroyProgramObjects releases them at
// exit, before the window system goes away.
#pragma once

#include "platform/WinTypes.h"
#include "res/CBrush.h"
#include "res/CFont.h"
#include "res/CMenu.h"

#include <span>

class QImage;

extern CFont g_fontText16;
extern CFont g_fontHuge108;
extern CFont g_fontText14;
extern CFont g_fontText12;
extern CFont g_fontText15;
extern CFont g_fontBold16;
extern CFont g_fontBold24;
extern CFont g_fontList16;
extern CFont g_fontHeavy16;

// Solid brush of g_clrDialogBack, RGB(227, 228, 238): every dialog background.
extern CBrush g_brDialogBack;

// The speaker-type menu (106 Chinese, 107 English); its first popup is the output
// strips' speaker-type popup.
extern CMenu g_hMainMenu;

// The nine fonts in the order of their creation, with their height (the character
// cell in pixels) and weight.
struct ProgramFontDef
{
    CFont* pFont;
    int nHeight;
    int nWeight;
};
std::span<const ProgramFontDef> ProgramFonts();

void CreateProgramFonts();
void CreateDialogBackBrush();
bool LoadMainMenu(UINT nMenuId);
void DestroyProgramObjects();

// An image resource of a type ("PNG", "BITMAP") from the skin catalogue, drawn at the
// screens' pixel ratio (which the image carries); false when there is none.
bool LoadResourceImage(UINT nId, const char* pszType, QImage* pImage);
