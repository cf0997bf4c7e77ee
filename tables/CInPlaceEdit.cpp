/*
 * Runs a one-cell line editor laid over a grid: the constructor places it on the cell's rectangle,
 * shows and focuses it, and applies the key that started the edit. Typed keys, pastes and
 * input-method text go through OnChar or InsertWithinLimit, which refuse double-byte characters
 * and keep the GbkLength of the text within kTextLimit. Widen grows the field to the right as the
 * text lengthens. Tab, Return, Escape, some navigation keys or a loss of focus end the edit once:
 * EndEdit sends the owner a GRID_NOTIFY_END_EDIT WM_NOTIFY with the text and the ending key, then
 * hides and deletes the editor.
 */
#include "tables/CInPlaceEdit.h"

#include "platform/CTextBytes.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"
#include "tables/GridDefs.h"
#include "tables/GridVirtualKeys.h"
#include "tables/InPlaceText.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

CInPlaceEdit::CInPlaceEdit(QWidget* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                           int nColumn, const std::string& strInitText, UINT nFirstChar)
    : QLineEdit(InPlaceText::ParentFor(pParent)), m_pOwner(pParent), m_nID(nID), m_nRow(nRow),
      m_nColumn(nColumn), m_sInitText(QString::fromStdString(strInitText)),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON), m_Rect(rect)
{
    setObjectName(QStringLiteral("InPlaceEdit"));
    setAccessibleName(QStringLiteral("in-place edit"));
    CDialogBuilder::SetDlgCtrlId(this, nID);
    setFrame(true);
    // If both ES_RIGHT and ES_CENTER are set, right alignment wins.
    if (dwStyle & ES_RIGHT)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (dwStyle & ES_CENTER)
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    if (pParent != nullptr)
        setFont(pParent->font());
    setGeometry(m_Rect.left, m_Rect.top, m_Rect.Width(), m_Rect.Height());
    setText(m_sInitText);
    show();
    // Focus comes before the first key is applied, so that key lands in a live, focused field.
    setFocus(Qt::OtherFocusReason);

    // The key that started the edit.
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        deselect();
        setCursorPosition(static_cast<int>(text().size()));
        break;
    // Backspace starts with the cursor at the end, so the last character of the initial text is
    // deleted.
    case VK_BACK:
        deselect();
        setCursorPosition(static_cast<int>(text().size()));
        OnChar(VK_BACK);
        break;
    default:
        selectAll();
        // Tab, space and the navigation keys select the whole text; a character replaces it.
        if (nFirstChar != VK_TAB && (nFirstChar < VK_SPACE || nFirstChar > VK_DOWN))
            OnChar(nFirstChar);
        break;
    }
}

CInPlaceEdit::~CInPlaceEdit() = default;

bool CInPlaceEdit::event(QEvent* pEvent)
{
    // The editor wants every key, Tab included, before the dialog's focus chain sees it.
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Handling Tab here and returning true stops the widget's focus chain from moving the
        // focus away on its own.
        if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
            keyPressEvent(pKey);
            return true;
        }
    }
    return QLineEdit::event(pEvent);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    // Accepting the event first means every return path below consumes it.
    pEvent->accept();
    if ((modifiers & Qt::AltModifier) && !pEvent->text().isEmpty())
        return; // Alt with a character does nothing here
    const UINT nKey = GridVirtualKey(pEvent->key());
    if (nKey == VK_PRIOR || nKey == VK_NEXT || (nKey >= VK_LEFT && nKey <= VK_DOWN)) {
        // The navigation keys end an edit started from the keyboard, or any with Ctrl.
        if (m_bExitOnArrows || (modifiers & Qt::ControlModifier)) {
            EndWithKey(nKey);
        } else {
            // Without Ctrl, in an edit started by a click, the arrows only move the cursor inside
            // the text.
            QLineEdit::keyPressEvent(pEvent);
            pEvent->accept();
        }
        return;
    }
    if (pEvent->matches(QKeySequence::Paste)) {
        // A paste takes what fits.
        QString strPaste = QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
        // Characters are dropped from the end one at a time until the rest fits. For example, with
        // a limit of 10, 8 bytes already used and "abcd" pasted, "ab" goes in; an empty result
        // inserts nothing.
        while (!strPaste.isEmpty() && !InsertWithinLimit(strPaste))
            strPaste.chop(1);
        Widen();
        return;
    }
    // Ctrl combinations skip OnChar, so shortcuts such as copy or undo reach QLineEdit below.
    if (const UINT nChar = InPlaceText::CharCodeOf(pEvent);
        nChar != 0 && !(modifiers & Qt::ControlModifier)) {
        OnChar(nChar);
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
    pEvent->accept(); // the editor wants every key: none goes on to the grid
}

void CInPlaceEdit::OnChar(UINT nChar)
{
    if (InPlaceText::IsDoubleByte(nChar))
        return; // a character of two bytes in the device's code page is refused
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
        EndWithKey(nChar);
        return;
    case VK_ESCAPE:
        // Escape restores the initial text before ending, so the notice carries the text as it
        // was.
        setText(m_sInitText);
        EndWithKey(VK_ESCAPE);
        return;
    case VK_BACK:
        backspace();
        break;
    default: {
        const char32_t code = nChar;
        // A refused character leaves the text and the width unchanged.
        if (!InsertWithinLimit(QString::fromUcs4(&code, 1)))
            return;
        break;
    }
    }
    Widen();
}

bool CInPlaceEdit::InsertWithinLimit(const QString& strText)
{
    QString strAfter = text();
    // The check runs on the text as it would be, with the selection replaced or the text put at
    // the cursor, before anything changes.
    const int nStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int nLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    strAfter.replace(nStart, nLength, strText);
    if (CTextBytes::GbkLength(strAfter.toStdString()) > kTextLimit)
        return false;
    insert(strText);
    return true;
}

void CInPlaceEdit::Widen()
{
    // The field only grows, to the text's width plus two spaces; it never shrinks.
    const int nWidth = fontMetrics().horizontalAdvance(text() + QStringLiteral("  "));
    if (nWidth <= m_Rect.Width())
        return;
    const QWidget* pClient = parentWidget();
    // The right edge stops at the parent's width; with no parent there is no clamp.
    const int nClientRight = pClient != nullptr ? pClient->width() : m_Rect.left + nWidth;
    m_Rect.right = std::min(m_Rect.left + nWidth, nClientRight);
    setGeometry(m_Rect.left, m_Rect.top, m_Rect.Width(), m_Rect.Height());
}

void CInPlaceEdit::inputMethodEvent(QInputMethodEvent* pEvent)
{
    // Text from an input method keeps to the same rules as typed text.
    const QString strCommit = pEvent->commitString();
    QString strAfter = text();
    strAfter.replace(hasSelectedText() ? selectionStart() : cursorPosition(),
                     hasSelectedText() ? static_cast<int>(selectedText().size()) : 0, strCommit);
    if (!strCommit.isEmpty() && (InPlaceText::HasDoubleByte(strCommit) ||
                                 CTextBytes::GbkLength(strAfter.toStdString()) > kTextLimit)) {
        // A refused commit is replayed with only its preedit part, so the composition still shows
        // but nothing is committed.
        QInputMethodEvent refused(pEvent->preeditString(), pEvent->attributes());
        QLineEdit::inputMethodEvent(&refused);
        return;
    }
    QLineEdit::inputMethodEvent(pEvent);
    if (!strCommit.isEmpty())
        Widen();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    EndEdit();
}

void CInPlaceEdit::EndWithKey(UINT nChar)
{
    // The key is stored first, so the EndEdit reached through the focus change puts it in the
    // notice.
    m_nLastChar = nChar;
    if (m_pOwner != nullptr)
        m_pOwner->setFocus(Qt::OtherFocusReason); // which ends the edit
    // This covers the case where there is no owner or no focus change; once the edit has ended,
    // the guard makes this call do nothing.
    EndEdit();
}

void CInPlaceEdit::EndEdit()
{
    // A key end and a focus loss can both reach here; the flag lets only the first one notify.
    if (m_bEnded)
        return;
    m_bEnded = true;
    GRID_DISPINFO dispinfo;
    dispinfo.hdr.hwndFrom = static_cast<QWidget*>(this);
    dispinfo.hdr.idFrom = m_nID;
    dispinfo.hdr.code = static_cast<UINT>(GRID_NOTIFY_END_EDIT);
    dispinfo.item.mask = GRID_ITEM_TEXT | GRID_ITEM_PARAM;
    dispinfo.item.row = m_nRow;
    dispinfo.item.col = m_nColumn;
    dispinfo.item.strText = text().toStdString();
    // lParam carries the key that ended the edit, so the owner can tell Escape, Tab or an arrow
    // from a plain focus loss.
    dispinfo.item.lParam = static_cast<LPARAM>(m_nLastChar);
    if (m_pOwner != nullptr)
        CQtMessageTarget::Send(m_pOwner, WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&dispinfo));
    hide();
    // Deletion is deferred because this runs inside the editor's own key or focus handler.
    deleteLater();
}
