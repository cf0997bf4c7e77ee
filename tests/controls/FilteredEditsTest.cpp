// The name and password edits and the address entry: what typing, the input method,
// pasting and leaving the field do to their text, and the address entry's notification.
#include "ControlTestSupport.h"
#include "controls/edits/CChEnEdit.h"
#include "controls/edits/CIpAddressEdit.h"
#include "controls/edits/CPassWordEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

namespace {

// Types one character as the keyboard delivers it (key code and text).
void Type(QWidget* pWidget, const QString& strText, int nKey = 0)
{
    QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, strText);
    QApplication::sendEvent(pWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier, strText);
    QApplication::sendEvent(pWidget, &release);
}

void TypeEach(QWidget* pWidget, const QString& strText)
{
    for (const QChar ch : strText)
        Type(pWidget, QString(ch), ch.isDigit() ? Qt::Key_0 + ch.digitValue() : 0);
}

void Commit(QWidget* pWidget, const QString& strText)
{
    QInputMethodEvent event;
    event.setCommitString(strText);
    QApplication::sendEvent(pWidget, &event);
}

void LoseFocus(QWidget* pWidget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pWidget, &event);
}

} // namespace

TEST(ChEnEdit, AlignedTypingPutsTwoByteCharactersOnEvenOffsets)
{
    struct Case
    {
        const char* pszName;
        const char* pszBefore;
        const char* pszTyped;
        const char* pszAfter;
    };
    const Case kCases[] = {
        {"letter then character", "a", "中", "a 中"},
        {"two letters then character", "ab", "中", "ab中"},
        {"character after character", "中", "文", "中文"},
        {"mixed run, odd", "中a", "文", "中a 文"},
        {"ASCII is never padded", "a", "b", "ab"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CChEnEdit edit;
        edit.setText(QString::fromUtf8(c.pszBefore));
        Type(&edit, QString::fromUtf8(c.pszTyped));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.pszAfter));
    }

    // The count is of the unselected bytes: with "ab" selected out of "abc" one byte stays.
    CChEnEdit edit;
    edit.setText(QStringLiteral("abc"));
    edit.setSelection(0, 2);
    Type(&edit, QStringLiteral("中"));
    EXPECT_EQ(edit.text(), QStringLiteral(" 中c"));
}

TEST(ChEnEdit, LeavingAlignsTheText)
{
    struct Case
    {
        const char* pszName;
        const char* pszText;
        const char* pszAligned;
    };
    const Case kCases[] = {
        {"two letters before the character", "ab中", "ab中"},
        {"three letters: a space after the third", "abc中", "abc 中"},
        {"each odd run gets its space", "a中bcd文", "a 中bcd 文"},
        {"a trail byte up to 0x80 counts in the run", "丂中", "丂 中"},
        {"plain ASCII", "name 1", "name 1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CChEnEdit::AlignedText(QString::fromUtf8(c.pszText)),
                  QString::fromUtf8(c.pszAligned));
    }

    // Pasted text is not filtered while typing; it is aligned when the focus leaves.
    CChEnEdit edit;
    QGuiApplication::clipboard()->setText(QStringLiteral("abc中"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("abc中"));
    LoseFocus(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("abc 中"));

    // With alignment off nothing is rewritten.
    edit.EnableAlign(0);
    edit.setText(QStringLiteral("abc中"));
    LoseFocus(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("abc中"));
}

TEST(ChEnEdit, AlignmentOffRefusesCharactersBeyondAsciiWhole)
{
    CChEnEdit edit;
    edit.EnableAlign(0);
    Type(&edit, QStringLiteral("a"), Qt::Key_A);
    Type(&edit, QStringLiteral("中"));
    Commit(&edit, QStringLiteral("文b"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab")); // no stray byte of the refused characters

    // A paste is not filtered.
    QGuiApplication::clipboard()->setText(QStringLiteral("中"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("ab中"));
    // Ctrl+V is the paste, not the letter, also where the key event carries "v".
    QGuiApplication::clipboard()->setText(QStringLiteral("c"));
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    QApplication::sendEvent(&edit, &ctrlV);
    EXPECT_EQ(edit.text(), QStringLiteral("ab中c"));
    Key(&edit, Qt::Key_Backspace);

    // Backspace and the arrows still work.
    Key(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));

    // A character GBK cannot hold is refused in either mode.
    edit.EnableAlign(1);
    Type(&edit, QStringLiteral("\u0E01")); // Thai
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
}

TEST(PassWordEdit, TakesOnlyDigitsLettersAndBackspace)
{
    CPassWordEdit edit;
    const char* const kTyped[] = {"a", "Z", "7", " ", "-", "!", ".", "é", "中"};
    for (const char* psz : kTyped)
        Type(&edit, QString::fromUtf8(psz));
    EXPECT_EQ(edit.text(), QStringLiteral("aZ7"));
    Commit(&edit, QStringLiteral("b 9?"));
    EXPECT_EQ(edit.text(), QStringLiteral("aZ7b9"));
    Type(&edit, QStringLiteral("\b"), Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("aZ7b"));
}

// Keeps each field-changed notification as it arrives (the record is the control's own).
class CAddressParent : public CRecordingParent
{
public:
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        if (nMsg == WM_NOTIFY) {
            const auto* pNote = reinterpret_cast<const NMIPADDRESS*>(lParam);
            EXPECT_EQ(wParam, 2739u);
            EXPECT_EQ(pNote->hdr.code, IPN_FIELDCHANGED);
            m_notes.emplace_back(pNote->iField, pNote->iValue);
        }
        return CRecordingParent::OnProgramMessage(nMsg, wParam, lParam, lResult);
    }
    std::vector<std::pair<int, int>> m_notes;
};

class IpAddressEditTest : public ::testing::Test
{
protected:
    IpAddressEditTest()
    {
        m_pEdit = new CIpAddressEdit(&m_parent);
        m_pEdit->SetDlgCtrlID(2739);
        m_pEdit->setGeometry(10, 10, 120, 20);
    }

    // The field-changed notifications received: (part, value).
    const std::vector<std::pair<int, int>>& Notes() const { return m_parent.m_notes; }

    CAddressParent m_parent;
    CIpAddressEdit* m_pEdit;
};

TEST_F(IpAddressEditTest, TextRoundTripsAndOnlyDottedQuadsShow)
{
    struct Case
    {
        const char* pszSet;
        const char* pszShown;
        bool bComplete;
    };
    const Case kCases[] = {
        {"127.0.0.1", "127.0.0.1", true}, {"255.255.255.255", "255.255.255.255", true},
        {"127.0.0.256", "...", false},    {"127.0.0", "...", false},
        {"a.b.c.d", "...", false},        {"", "...", false},
        {"1.2.3.4.5", "...", false},      {"127.0.0.-1", "...", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszSet);
        m_pEdit->SetText(QString::fromUtf8(c.pszSet));
        EXPECT_EQ(m_pEdit->GetText(), QString::fromUtf8(c.pszShown));
        EXPECT_EQ(m_pEdit->IsComplete(), c.bComplete);
    }
    EXPECT_TRUE(Notes().empty()); // setting the text is no user change
}

TEST_F(IpAddressEditTest, TypingMovesBetweenPartsClampsAndNotifies)
{
    ASSERT_TRUE(ShowActive(&m_parent));
    m_pEdit->Part(0)->setFocus();
    TypeEach(m_pEdit->Part(0), QStringLiteral("127")); // the third digit moves on
    EXPECT_TRUE(m_pEdit->Part(1)->hasFocus());
    Type(m_pEdit->Part(1), QStringLiteral("x")); // letters are refused
    Type(m_pEdit->Part(1), QStringLiteral("0"), Qt::Key_0);
    Type(m_pEdit->Part(1), QStringLiteral("."), Qt::Key_Period); // '.' moves on
    EXPECT_TRUE(m_pEdit->Part(2)->hasFocus());
    Type(m_pEdit->Part(2), QStringLiteral("."), Qt::Key_Period); // not from an empty part
    EXPECT_TRUE(m_pEdit->Part(2)->hasFocus());
    TypeEach(m_pEdit->Part(2), QStringLiteral("999")); // left above 255: 255
    EXPECT_TRUE(m_pEdit->Part(3)->hasFocus());
    EXPECT_EQ(m_pEdit->GetText(), QStringLiteral("127.0.255."));
    EXPECT_FALSE(m_pEdit->IsComplete());

    // Backspace in the empty last part goes back to the end of the third.
    Key(m_pEdit->Part(3), Qt::Key_Backspace);
    EXPECT_TRUE(m_pEdit->Part(2)->hasFocus());
    Key(m_pEdit->Part(2), Qt::Key_Backspace);
    EXPECT_EQ(m_pEdit->GetText(), QStringLiteral("127.0.25."));

    const std::vector<std::pair<int, int>> expected = {{0, 1},  {0, 12},  {0, 127}, {1, 0}, {2, 9},
                                                       {2, 99}, {2, 999}, {2, 255}, {2, 25}};
    EXPECT_EQ(Notes(), expected);
}
