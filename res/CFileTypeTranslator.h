// The Chinese words of the file dialogs' Type column, from the program's string table.
//
// Qt's file list asks its translators for the type of an entry under the context of its file
// icon provider, "QAbstractFileIconProvider": QAbstractFileIconProvider::type of Qt 6.4 on
// Linux asks for "Drive" (the root), "Folder", "Shortcut" (a link that leads nowhere) and
// "Unknown" (a pipe, a device; the file dialogs' lists hide these two); a file it names by
// its MIME type's comment, which CFileTypeProvider replaces by "File" and "%1 File", asked
// under the same context. Qt's Chinese catalogue of Debian 12 (6.4) has no entry under that
// context, so without this the Chinese dialog shows them in English. CUiLanguage installs it
// beside Qt's catalogue in the Chinese interface.
//
// It answers only for that context and only the words of its table (their English text is
// Qt's source text); any other question gets an empty answer, which lets Qt's catalogue and
// the source text stand. Its words are read once, when it is made, and only read afterwards:
// Qt lets any thread ask its translators.
#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

class CFileTypeTranslator : public QTranslator
{
public:
    static constexpr const char* kContext = "QAbstractFileIconProvider";

    explicit CFileTypeTranslator(QObject* pParent = nullptr);

    QString translate(const char* pszContext, const char* pszSource,
                      const char* pszDisambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    QHash<QString, QString> m_words; // Qt's source text -> the Chinese word
};
