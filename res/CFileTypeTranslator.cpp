/*
 * Builds a lookup from the English to the Chinese text of six string-table entries. It answers
 * Qt's translation requests from that lookup, but only under the file icon provider's context.
 */
#include "res/CFileTypeTranslator.h"

#include "res/CStringTable.h"
#include "res/ResourceIdsFiles.h"

#include <cstring>

CFileTypeTranslator::CFileTypeTranslator(QObject* pParent) : QTranslator(pParent)
{
    // Each id is read twice: in English for the key Qt asks with, and in Chinese for the answer.
    // If two ids share English text, the later insert replaces the earlier one.
    for (const UINT nId : {IDS_FILE_TYPE_DRIVE, IDS_FILE_TYPE_FOLDER, IDS_FILE_TYPE_SHORTCUT,
                           IDS_FILE_TYPE_UNKNOWN, IDS_FILE_TYPE_FILE, IDS_FILE_TYPE_SUFFIXED})
        m_words.insert(CStringTable::Text(nId, false), CStringTable::Text(nId, true));
}

QString CFileTypeTranslator::translate(const char* pszContext, const char* pszSource,
                                       const char* /*pszDisambiguation*/, int /*n*/) const
{
    // "Folder" and "Shortcut" come with Qt's note "All other platforms": one word whatever
    // the note.
    if (pszContext == nullptr || pszSource == nullptr || std::strcmp(pszContext, kContext) != 0)
        return {};
    return m_words.value(QString::fromUtf8(pszSource));
}

bool CFileTypeTranslator::isEmpty() const
{
    return m_words.isEmpty();
}
