// CIpAddressEdit: the entry of an IPv4 address, four parts of 0..255 between dots, one
// control for its owner (one control id; the parts are its children).
//
// Typing: only digits go into a part; a third digit, or a '.' in a part that holds
// something, moves on to the next part (its text selected); Backspace in an empty part
// goes back to the end of the previous one. A part above 255 becomes 255 when it is
// left. Whenever the user changes a part's value the parent is sent WM_NOTIFY with an
// NMIPADDRESS record, code IPN_FIELDCHANGED (part index, its value or -1 when empty).
//
// SetText shows "a.b.c.d"; a text that is not a dotted quad of 0..255 shows empty parts.
// GetText gives the parts joined by dots, empty parts empty ("10..0.1"); IsComplete says
// whether all four hold a value, which is the only address an owner should store.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QFrame>
#include <QLineEdit>
#include <array>
#include <optional>

// The field-changed notification of the address entry.
constexpr UINT IPN_FIELDCHANGED = static_cast<UINT>(0U - 860U);

struct NMIPADDRESS
{
    NMHDR hdr;
    int iField = 0;
    int iValue = -1; // -1: the part is empty
};

class CIpAddressEdit : public CControlWnd<QFrame>
{
    Q_OBJECT

public:
    static constexpr int kParts = 4;

    explicit CIpAddressEdit(QWidget* pParent = nullptr);

    void SetText(const QString& strAddress);
    QString GetText() const;
    // Four filled parts (each 0..255 once left; a part being typed may hold more).
    bool IsComplete() const;
    // The parsed address of a complete dotted quad, else nothing.
    static std::optional<std::array<int, kParts>> ParseAddress(const QString& strAddress);

    // The part widgets (for the owner's key handling and for tests).
    QLineEdit* Part(int nPart) const { return m_parts[nPart]; }
    // True when pWidget is this control or one of its parts.
    bool Owns(const QWidget* pWidget) const;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    int PartIndex(const QObject* pPart) const;
    void OnPartEdited(int nPart);
    // Leaving a part: a value above 255 becomes 255 (and is reported).
    void ClampPart(int nPart);
    void MoveToPart(int nPart, bool bSelectAll);
    void NotifyFieldChanged(int nPart);
    // The part's value, -1 when empty.
    int PartValue(int nPart) const;

    std::array<QLineEdit*, kParts> m_parts{};
    std::array<int, kParts> m_nLastValue{-1, -1, -1, -1};
    NMIPADDRESS m_notify;
};
