#include "controls/edits/CChEnEdit.h"

#include "platform/CTextBytes.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <string>

namespace {

std::string GbkOf(const QString& strText)
{
    const QByteArray utf8 = strText.toUtf8();
    return CTextBytes::Utf8ToGbk(std::string_view(utf8.constData(), utf8.size()));
}

int GbkLength(const QString& strText)
{
    const QByteArray utf8 = strText.toUtf8();
    return static_cast<int>(CTextBytes::GbkLength(std::string_view(utf8.constData(), utf8.size())));
}

// The GBK bytes of one character; empty when GBK has no code for it.
std::string CharacterBytes(char32_t ch)
{
    const QString str = QString::fromUcs4(&ch, 1);
    const std::string bytes = GbkOf(str);
    if (bytes.size() == 1 && bytes[0] == '?' && ch != U'?')
        return {};
    return bytes;
}

} // namespace

CChEnEdit::CChEnEdit(QWidget* pParent) : CControlWnd<QLineEdit>(pParent)
{
    SetAccessibleBase(QStringLiteral("Name"));
}

void CChEnEdit::keyPressEvent(QKeyEvent* pEvent)
{
    const QString strText = pEvent->text();
    // Keys without a character, control characters (Backspace ...) and shortcuts keep
    // their usual meaning: Ctrl+V pastes even where the key event carries the letter "v".
    const bool bShortcut = (pEvent->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                           !(pEvent->modifiers() & Qt::AltModifier);
    if (bShortcut || strText.isEmpty() || strText.at(0).unicode() < 0x20 ||
        strText.at(0).unicode() == 0x7F) {
        CControlWnd<QLineEdit>::keyPressEvent(pEvent);
        return;
    }
    TypeFiltered(strText);
    pEvent->accept();
}

void CChEnEdit::inputMethodEvent(QInputMethodEvent* pEvent)
{
    // What the input method composes is shown only once committed, and then typed through
    // the same filter as the keyboard's characters.
    TypeFiltered(pEvent->commitString());
    pEvent->accept();
}

bool CChEnEdit::TypeFiltered(const QString& strText)
{
    bool bTaken = false;
    for (const char32_t ch : strText.toUcs4()) {
        const QString strChar = QString::fromUcs4(&ch, 1);
        if (ch < 0x80) {
            insert(strChar);
            bTaken = true;
            continue;
        }
        const std::string bytes = CharacterBytes(ch);
        if (bytes.empty())
            continue; // the device could not hold it
        if (CTextBytes::IsGbkLeadByte(static_cast<unsigned char>(bytes[0]))) {
            if (m_bAlign == 0)
                continue; // single-byte names only: the character is refused whole
            const int nUnselected = GbkLength(text()) - GbkLength(selectedText());
            if (!IsEven(nUnselected))
                insert(QStringLiteral(" "));
        }
        insert(strChar);
        bTaken = true;
    }
    return bTaken;
}

void CChEnEdit::focusOutEvent(QFocusEvent* pEvent)
{
    CControlWnd<QLineEdit>::focusOutEvent(pEvent);
    if (m_bAlign != 0)
        setText(AlignedText(text()));
}

QString CChEnEdit::AlignedText(const QString& strText)
{
    // The walk goes over the GBK bytes: a byte above 0x80 after an odd run of bytes up to
    // 0x80 gets a space before it and starts a new run; a byte up to 0x80 (a trail byte
    // too) lengthens the run. A trail byte never follows an odd run (its lead byte ended
    // the run or started one), so spaces land between characters only, and a character
    // GBK has no code for counts as the one byte it would be sent as.
    QString strResult;
    int nRun = 0;
    for (const char32_t ch : strText.toUcs4()) {
        const std::string bytes = CharacterBytes(ch);
        const std::string_view walked = bytes.empty() ? std::string_view("?") : bytes;
        for (const char by : walked) {
            if (static_cast<unsigned char>(by) > 0x80) {
                if (!IsEven(nRun)) {
                    strResult += QLatin1Char(' ');
                    nRun = 0;
                }
            } else {
                ++nRun;
            }
        }
        strResult += QString::fromUcs4(&ch, 1);
    }
    return strResult;
}
