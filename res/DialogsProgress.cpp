// Dialog template of the progress window (104): a status text over a progress bar, under a
// caption bar without a close box.
#include "res/CDialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgControlDef kProgress[] = {
    {IDC_PROGRESS_TEXT, DlgClass::Static, 27, 8, 136, 12, WS_CHILD | WS_VISIBLE | SS_CENTER, 0,
     nullptr},
    {IDC_PROGRESS_BAR, DlgClass::Progress, 27, 26, 136, 10, WS_CHILD | WS_VISIBLE, 0, nullptr},
};

constexpr DlgTemplateDef kDialogs[] = {
    {IDD_PROGRESS, 191, 50, DS_MODALFRAME | WS_CAPTION, "Arial", 10, IDS_PROGRESS_CAPTION, nullptr,
     kProgress},
};

} // namespace

const std::span<const DlgTemplateDef> g_DialogsProgress{kDialogs};
