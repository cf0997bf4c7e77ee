/*
 * Builds the address entry as a sunken frame holding four borderless line edits with dot labels
 * between them, and filters every part's key and focus events through this control. Keys pass
 * through eventFilter, which blocks non-digits and handles '.' and Backspace; user edits arrive
 * through textEdited at OnPartEdited, which reports the change and may move on; leaving a part
 * clamps it. NotifyFieldChanged compares each part with m_nLastValue, so a change is reported only
 * when the value differs. SetText refreshes m_nLastValue without reporting anything.
 */
#include "controls/edits/CIpAddressEdit.h"

#include "platform/qt/CQtMessageTarget.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

namespace {

constexpr int kMaxPart = 255;
constexpr int kDigits = 3;

} // namespace

CIpAddressEdit::CIpAddressEdit(QWidget* pParent) : CControlWnd<QFrame>(pParent)
{
    SetAccessibleBase(QStringLiteral("IP address"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(2, 0, 2, 0);
    pLayout->setSpacing(0);
    // A dot label goes before every part but the first, giving part . part . part . part; stretch
    // 1 shares the width equally among the parts.
    for (int i = 0; i < kParts; ++i) {
        if (i > 0) {
            auto* pDot = new QLabel(QStringLiteral("."), this);
            pDot->setAlignment(Qt::AlignCenter);
            pLayout->addWidget(pDot);
        }
        auto* pPart = new QLineEdit(this);
        pPart->setFrame(false);
        pPart->setAlignment(Qt::AlignCenter);
        pPart->setMaxLength(kDigits);
        pPart->setAccessibleName(QStringLiteral("IP address part %1").arg(i + 1));
        pPart->installEventFilter(this);
        pPart->setContextMenuPolicy(Qt::NoContextMenu);
        // textEdited fires for user edits only, not for setText, so SetText and ClampPart never
        // reach OnPartEdited; the lambda captures the part index.
        connect(pPart, &QLineEdit::textEdited, this, [this, i] { OnPartEdited(i); });
        pLayout->addWidget(pPart, 1);
        m_parts[i] = pPart;
    }
    // Focusing the control focuses the first part.
    setFocusProxy(m_parts[0]);
    setFocusPolicy(Qt::StrongFocus);
}

bool CIpAddressEdit::Owns(const QWidget* pWidget) const
{
    return pWidget == this || PartIndex(pWidget) >= 0;
}

int CIpAddressEdit::PartIndex(const QObject* pPart) const
{
    for (int i = 0; i < kParts; ++i) {
        if (m_parts[i] == pPart)
            return i;
    }
    return -1;
}

std::optional<std::array<int, CIpAddressEdit::kParts>>
CIpAddressEdit::ParseAddress(const QString& strAddress)
{
    // "1.2.3" splits into three pieces and "1.2.3.4." into five (the last one empty), so both are
    // refused.
    const QStringList parts = strAddress.split(QLatin1Char('.'));
    if (parts.size() != kParts)
        return std::nullopt;
    std::array<int, kParts> values{};
    for (int i = 0; i < kParts; ++i) {
        const QString& str = parts[i];
        // Each piece must be one to three decimal digits; leading zeros pass, and "010" reads as
        // 10.
        if (str.isEmpty() || str.size() > kDigits)
            return std::nullopt;
        for (const QChar ch : str) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return std::nullopt;
        }
        values[i] = str.toInt();
        // "256" passes the digit checks and is refused only here.
        if (values[i] > kMaxPart)
            return std::nullopt;
    }
    return values;
}

void CIpAddressEdit::SetText(const QString& strAddress)
{
    const auto values = ParseAddress(strAddress);
    for (int i = 0; i < kParts; ++i) {
        // An address that does not parse clears all four parts; m_nLastValue follows what is
        // shown, so the next user edit is compared against it.
        m_parts[i]->setText(values ? QString::number((*values)[i]) : QString());
        m_nLastValue[i] = PartValue(i);
    }
}

QString CIpAddressEdit::GetText() const
{
    QStringList parts;
    // The raw texts are joined, so a part being typed may hold up to 999 here.
    for (const QLineEdit* pPart : m_parts)
        parts << pPart->text();
    return parts.join(QLatin1Char('.'));
}

bool CIpAddressEdit::IsComplete() const
{
    // A part still holding 300, or an empty part, makes this false.
    return ParseAddress(GetText()).has_value();
}

int CIpAddressEdit::PartValue(int nPart) const
{
    const QString str = m_parts[nPart]->text();
    return str.isEmpty() ? -1 : str.toInt();
}

void CIpAddressEdit::OnPartEdited(int nPart)
{
    NotifyFieldChanged(nPart);
    // The move happens only when the third digit lands at the end: typing 3 between the digits of
    // "12" gives "132" with the cursor at 2, and the focus stays. The last part never moves on.
    if (m_parts[nPart]->text().size() == kDigits && m_parts[nPart]->cursorPosition() == kDigits &&
        nPart + 1 < kParts)
        MoveToPart(nPart + 1, true);
}

void CIpAddressEdit::ClampPart(int nPart)
{
    if (PartValue(nPart) > kMaxPart) {
        // setText emits no textEdited, so the clamped value is reported here.
        m_parts[nPart]->setText(QString::number(kMaxPart));
        NotifyFieldChanged(nPart);
    }
}

void CIpAddressEdit::MoveToPart(int nPart, bool bSelectAll)
{
    QLineEdit* pPart = m_parts[nPart];
    pPart->setFocus(Qt::OtherFocusReason);
    if (bSelectAll)
        pPart->selectAll();
    else
        pPart->setCursorPosition(static_cast<int>(pPart->text().size()));
}

void CIpAddressEdit::NotifyFieldChanged(int nPart)
{
    const int nValue = PartValue(nPart);
    // Retyping "7" over a selected "7" reports nothing; an emptied part compares as -1.
    if (nValue == m_nLastValue[nPart])
        return;
    m_nLastValue[nPart] = nValue;
    // The record is a member, so the pointer sent in lParam stays valid after the send; each
    // notification overwrites it.
    m_notify.hdr.hwndFrom = this;
    m_notify.hdr.idFrom = GetDlgCtrlID();
    m_notify.hdr.code = IPN_FIELDCHANGED;
    m_notify.iField = nPart;
    m_notify.iValue = nValue;
    SendToParent(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&m_notify));
}

bool CIpAddressEdit::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const int nPart = PartIndex(pWatched);
    if (nPart < 0)
        return CControlWnd<QFrame>::eventFilter(pWatched, pEvent);
    if (pEvent->type() == QEvent::FocusOut) {
        ClampPart(nPart);
        // false lets the line edit still handle its own focus loss.
        return false;
    }
    if (pEvent->type() != QEvent::KeyPress)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    QLineEdit* pEdit = m_parts[nPart];
    if (pKey->key() == Qt::Key_Backspace && pEdit->text().isEmpty()) {
        if (nPart > 0)
            MoveToPart(nPart - 1, false);
        // Backspace in an empty first part is consumed and does nothing.
        return true;
    }
    const QString strText = pKey->text();
    if (strText.isEmpty() || strText.at(0).unicode() < 0x20)
        return false; // keys without a character: arrows, Backspace, Delete, shortcuts
    if (strText == QLatin1String(".")) {
        // After a move the next part's text is selected, so a '.' typed there does not jump again.
        if (!pEdit->text().isEmpty() && !pEdit->hasSelectedText() && nPart + 1 < kParts)
            MoveToPart(nPart + 1, true);
        return true;
    }
    for (const QChar ch : strText) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return true; // digits only
    }
    // Digits reach the line edit, where the maximum length of 3 caps them.
    return false;
}
