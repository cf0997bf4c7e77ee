// CChEnEdit: the edit of names that mix Chinese and English characters. Names travel to
// the device as code page 936 (GBK) bytes, where a Chinese character is two bytes.
//
// With alignment on (the default) the edit keeps every two-byte character at an even byte
// offset: typing one when the unselected text is an odd number of bytes long types a space
// first, and leaving the edit rewrites the text so that a space stands before each
// two-byte character that follows an odd run of bytes up to 0x80 (trail bytes in that
// range count, as the device's layout counts them). Text pasted in is not filtered while
// typing; it is aligned when the focus leaves.
//
// With alignment off the edit takes single-byte (ASCII) characters only: a character
// outside ASCII, typed or from the input method, is refused whole (never split into a
// stray byte). Pasted text is not filtered. In both modes a character that GBK cannot hold
// is refused: it could not reach the device.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QLineEdit>

class CChEnEdit : public CControlWnd<QLineEdit>
{
    Q_OBJECT

public:
    explicit CChEnEdit(QWidget* pParent = nullptr);

    void EnableAlign(int bOn) { m_bAlign = bOn; }
    int IsAlignEnabled() const { return m_bAlign; }
    static BOOL IsEven(int nNumber) { return nNumber % 2 == 0; }

    // The text as it is after the rewrite of a focus loss (spaces before two-byte
    // characters that follow an odd run of single bytes).
    static QString AlignedText(const QString& strText);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    // Types the characters of strText as the filter lets them through; false when
    // nothing of it was taken.
    bool TypeFiltered(const QString& strText);

    int m_bAlign = 1;
};
