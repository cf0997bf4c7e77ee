/*
 * Looks a template id up across every dialog table in a fixed order and returns the first match,
 * so a duplicate id in a later table is never reached.
 */
#include "res/CDialogTemplates.h"

extern const std::span<const DlgTemplateDef> g_DialogsSetup; // DialogsSetup.cpp

const DlgTemplateDef* CDialogTemplates::Find(UINT nId)
{
    for (std::span<const DlgTemplateDef> table :
         {g_DialogsShell, g_DialogsOutput, g_DialogsOutputWindows, g_DialogsStrip, g_DialogsInput,
          g_DialogsProgress, g_DialogsConfirm, g_DialogsTables, g_DialogsUpgrade, g_DialogsSetup}) {
        for (const DlgTemplateDef& dialog : table) {
            if (dialog.nId == nId)
                return &dialog;
        }
    }
    return nullptr;
}
