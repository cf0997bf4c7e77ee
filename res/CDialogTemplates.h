// Dialog templates as tables: the size of a dialog in dialog units, its font, caption
// and controls (id, class, rectangle in dialog units, style, text). CDialogBuilder turns
// a template into widgets at pixel positions.
//
// A control's text is either a bilingual string id (nTextId) or the template's own
// text, used as it stands (pszText). Controls without WS_VISIBLE start hidden, those
// with WS_DISABLED disabled.
#pragma once

#include "platform/WinTypes.h"

#include <span>

enum class DlgClass : BYTE {
    Button, // push button, default push button, check box, radio button or group box (BS_ style)
    Edit,   // one-line edit, or multi-line with ES_MULTILINE
    Static, // text (SS_LEFT/CENTER/RIGHT) or image (SS_BITMAP, the text is the bitmap id)
    ListBox,
    ComboBox,
    Progress,
    Tab,
    Slider,
    UpDown,
    Custom, // a plain child the dialog replaces with its own control
};

struct DlgControlDef
{
    UINT nId;
    DlgClass cls;
    short x, y, cx, cy; // dialog units
    DWORD dwStyle;
    UINT nTextId;        // bilingual text (0 = none)
    const char* pszText; // template text (nullptr = none)
};

struct DlgTemplateDef
{
    UINT nId;
    short cx, cy; // dialog units
    DWORD dwStyle;
    const char* pszFace;
    short nPointSize;
    UINT nCaptionId;        // bilingual caption (0 = none)
    const char* pszCaption; // template caption (nullptr = none)
    std::span<const DlgControlDef> controls;
};

class CDialogTemplates
{
public:
    static const DlgTemplateDef* Find(UINT nId);
};

extern const std::span<const DlgTemplateDef> g_DialogsShell;
extern const std::span<const DlgTemplateDef> g_DialogsProgress;
extern const std::span<const DlgTemplateDef> g_DialogsOutput;
extern const std::span<const DlgTemplateDef> g_DialogsOutputWindows;
extern const std::span<const DlgTemplateDef> g_DialogsStrip;
extern const std::span<const DlgTemplateDef> g_DialogsInput;
extern const std::span<const DlgTemplateDef> g_DialogsConfirm;
extern const std::span<const DlgTemplateDef> g_DialogsTables;
