// The single-line edit in which a page shows and takes one integer parameter value.
//
// The value is held in device units with its range; the edit shows it in the form of its
// value kind (NumEditKind, rules in CNumEditRules) with the page's scale, offset and unit
// text. When the focus leaves after the user typed (or on Enter), the text is read by the
// kind's commit rule, clamped, stored, shown again in canonical form, and the parent is
// told with WM_COMMAND (controls/base/ControlNotify.h); the parent reads the value with
// GetValue inside its handler. A click also tells the parent. Up and Down step the value
// through the buddy spin (CNumSpin), which installs itself on the edit.
//
// The text is drawn white on a transparent background over the page's skin, black on
// light blue while the edit has the focus, light grey while it takes no input (disabled,
// or clicks only end editing). The edit accepts ASCII characters only: a
// character outside ASCII (a keystroke, an input-method commit, pasted or dropped text)
// is refused whole.
#pragma once

#include "controls/numeric/CNumEditRules.h"
#include "controls/numeric/ILinkedEdit.h"
#include "controls/numeric/ISpinStepper.h"
#include "controls/numeric/NumEditKind.h"
#include "platform/WinTypes.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

class CSpinBtn;
class ILinkedSlider;

class CNumEdit : public QLineEdit, public ILinkedEdit
{
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* pParent = nullptr);
    ~CNumEdit() override;

    // Set-up by the page. SetRange makes the minimum the value without reformatting;
    // SetScale and SetOffset only store; SetKind stores and reformats.
    void SetRange(int nMin, int nMax);
    void SetScale(double dScale);
    void SetOffset(double dOffset);
    void SetKind(NumEditKind nKind, const QString& strUnit = QString());

    // Stores and shows a value inside the range; any other value is ignored (the old
    // value and text stay).
    void SetValue(int nValue);
    // The value; typed text is first read by the kind's re-parse rule.
    int GetValue();
    NumEditKind GetKind() const { return static_cast<NumEditKind>(m_nKind); }
    BOOL GetModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified != FALSE; }

    // The delay kinds' commit as on focus loss (with the notification); the value.
    int CommitDelay();
    // Ambient temperature code of the distance kinds (degrees Celsius + 50); reformats.
    void SetTemperature(int nCode);
    // Adds nDelta, clamps, reformats and tells the parent.
    void StepValue(int nDelta);

    void SetLinkedSlider(ILinkedSlider* pSlider) { m_pLinkedSlider = pSlider; }
    // Called by the linked slider while it has the focus, and by pages.
    void SetHighlight(BOOL bHighlight) override;

    // The knob: a hidden child button over the edit, shown while the edit is read-only,
    // that steps the attached spin (the numeric spin, as its ISpinStepper).
    void CreateKnob(UINT nId);
    void AttachKnob(UINT nId, ISpinStepper* pSpin);
    CSpinBtn* GetKnob() const { return m_pKnob; }

    // Reformats the delay kinds (their unit words) and swaps the off word of the others.
    void RefreshLanguage();

    virtual BOOL FormatText();
    // SW_SHOW and SW_HIDE only; remembers the request and repairs a window that differs.
    virtual void ShowWindow(int nCmdShow);
    virtual void EnableWindow(BOOL bEnable);
    // Read-only edits show their knob (when created) instead of a caret.
    virtual void SetReadOnly(BOOL bReadOnly);

    bool IsEditable() const { return m_bEditable; }
    bool IsHighlighted() const { return m_bHighlight; }
    // The text colour the edit draws with now.
    QColor TextColour() const;

    static double RoundDecimals(double x, int nDecimals)
    {
        return CNumEditRules::RoundDecimals(x, nDecimals);
    }

protected:
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

    // While false, a click only ends editing and the text is light grey. Nothing in the
    // program clears it.
    bool m_bEditable = true;

private:
    NumEditSettings Settings() const;
    void SetShownText(const QString& strText);
    // Keeps the whole text inside the edit: a text wider than the edit is drawn with its
    // letters closer, then smaller, never below a legible size; a text that fits keeps the
    // font the page gave.
    void FitText();
    void OnSetFocus();
    void OnKillFocus();
    // Runs the kind's commit rule; reformats and tells the parent when the user had typed.
    void CommitText();

    ILinkedSlider* m_pLinkedSlider = nullptr;
    CSpinBtn* m_pKnob = nullptr;
    int m_nValue = 0;
    int m_nKind = NK_DELAY_MS;
    int m_nMax = 0;
    int m_nMin = 0;
    bool m_bModified = false;
    double m_dScale = 0.0;
    double m_dOffset = 0.0;
    int m_nTemperature = 75;
    QString m_strUnit;
    QColor m_crHighlight{137, 172, 209};
    bool m_bHighlight = false;
    bool m_bVisible = true;

    QFont m_fontGiven;          // the font the page gave; FitText draws with a fitted copy
    bool m_bFitting = false;    // FitText is setting the fitted copy
    QString m_strShown;         // the text the edit last set itself (its non-ASCII words)
    bool m_bCommitting = false; // a commit is running: a nested focus loss does not commit again
    bool m_bPressTookFocus = false; // the current left press gave the edit the focus
};
