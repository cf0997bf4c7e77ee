// The icon provider of the file dialogs' list (CFileNameDialog): Qt's own, except that a file
// is named by its suffix, "kzas File" ("kzas 文件"), or "File" without one, as the list names
// a folder or a drive. Qt 6.4 names a file by its MIME type's comment, which follows the
// system's language and not the interface's, and says "unknown" for the program's preset
// files. The words are asked under the context of Qt's file icon provider, so that
// CFileTypeTranslator gives them in Chinese and the English interface shows the source text.
//
// Qt's file list asks for the types on the interface thread, when its gatherer's results
// arrive; the provider keeps no state.
#pragma once

#include <QFileIconProvider>

class CFileTypeProvider : public QFileIconProvider
{
public:
    QString type(const QFileInfo& info) const override;

    // The one the file dialogs share; it lives as long as the program.
    static CFileTypeProvider& Shared();
};
