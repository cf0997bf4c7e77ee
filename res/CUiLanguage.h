// The interface language as the resource layer sees it: the program's one language flag,
// g_bChineseUi. Strings, menus, templates and skins that follow "the current language"
// read it here.
//
// Qt's own texts (a file dialog's labels, buttons and title, a text field's context menu,
// the print dialog) follow it too: this class owns which translators are installed on the
// application. In the Chinese interface that is Qt's Chinese catalogue from the system's Qt
// translations (qtbase_zh_CN.qm; Debian's qt6-translations-l10n) and, beside it, the
// program's own words for the file list's Type column, which Qt's catalogue lacks
// (CFileTypeTranslator); in the English one none, English being Qt's own. The start-up and
// every language switch ask for them (ApplyToQt); a catalogue that cannot be loaded leaves
// Qt's English texts, with one line in the log, and the program's own words in place.
#pragma once

#include "res/CScopedHook.h"

#include <QString>

class CUiLanguage
{
public:
    static bool IsChinese();

    // Installs Qt's catalogue of the interface language and the program's own words for the
    // file list, or removes both for English; nothing for what is already installed. True
    // when Qt's texts are now in the interface language (English always), false when Qt's
    // Chinese catalogue could not be loaded (the program's words are installed all the
    // same). Needs the application object; on the interface thread.
    static bool ApplyToQt();

private:
    // The folder Qt's catalogue is read from (empty: Qt's translations folder); returns the
    // one before. The installed catalogue is removed (the program's words stay), so that the
    // next ApplyToQt reads it from the folder now named. Tests name another folder through
    // ScopedQtFolder.
    static QString SetQtFolder(QString strFolder);

public:
    using ScopedQtFolder = CScopedHook<QString, &CUiLanguage::SetQtFolder>;
};
