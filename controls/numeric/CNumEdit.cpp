#include "controls/numeric/CNumEdit.h"

#include "controls/base/ControlNotify.h"
#include "controls/numeric/CSpinBtn.h"
#include "controls/numeric/ILinkedSlider.h"
#include "controls/numeric/IMixColumn.h"
#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QValidator>
#include <algorithm>

namespace {

// Refuses any text that holds a character outside ASCII beyond those the edit shows
// itself (its off word, unit words, degree sign). The line edit then takes back the whole
// keystroke, input-method commit, paste or drop that brought it.
class CAsciiInputValidator final : public QValidator
{
public:
    CAsciiInputValidator(const QString* pShown, QObject* pParent)
        : QValidator(pParent), m_pShown(pShown)
    {
    }

    State validate(QString& strInput, int&) const override
    {
        for (const QChar ch : strInput) {
            if (ch.unicode() > 0x7F && strInput.count(ch) > m_pShown->count(ch))
                return Invalid;
        }
        return Acceptable;
    }

private:
    const QString* m_pShown;
};

// The sixteen source-level edits of an input-mix column.
bool IsMixSourceLevelId(UINT nId)
{
    if (nId >= 2818 && nId <= 2836)
        return nId % 2 == 0;
    if (nId >= 2860 && nId <= 2880)
        return (nId - 2860) % 4 == 0;
    return false;
}

struct TextWidths
{
    QHash<std::pair<QFont, QString>, qreal> widths;
    bool bCleanupRegistered = false;
};

TextWidths& SharedTextWidths()
{
    static TextWidths shared;
    return shared;
}

void DropTextWidths()
{
    TextWidths& shared = SharedTextWidths();
    shared.widths.clear();
    shared.bCleanupRegistered = false;
}

// The width of a text in a font. The edits show a few texts in a few fonts, and every text
// set, resize and font change fits the text again: measured once, on the interface thread,
// and forgotten with the application object (its fonts go with it).
qreal TextAdvance(const QFont& font, const QString& strText)
{
    constexpr qsizetype kMaxEntries = 4096;
    TextWidths& shared = SharedTextWidths();
    if (!shared.bCleanupRegistered) {
        qAddPostRoutine(DropTextWidths);
        shared.bCleanupRegistered = true;
    }
    std::pair<QFont, QString> key{font, strText};
    if (auto it = shared.widths.constFind(key); it != shared.widths.constEnd())
        return it.value();
    if (shared.widths.size() >= kMaxEntries)
        shared.widths.clear();
    const qreal dWidth = QFontMetricsF(font).horizontalAdvance(strText);
    shared.widths.insert(std::move(key), dWidth);
    return dWidth;
}

const QColor kTextWhite(255, 255, 255);
const QColor kTextGrey(128, 128, 128);
const QColor kTextDisabled(200, 200, 200);

} // namespace

CNumEdit::CNumEdit(QWidget* pParent) : QLineEdit(pParent)
{
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, kTextWhite);
    setPalette(pal);
    // A click takes the focus in mousePressEvent, after the parent has been told.
    setFocusPolicy(Qt::TabFocus);
    setValidator(new CAsciiInputValidator(&m_strShown, this));
    connect(this, &QLineEdit::textEdited, this, [this] { m_bModified = true; });
    connect(this, &QLineEdit::textChanged, this, [this] { FitText(); });
    m_fontGiven = font();
}

CNumEdit::~CNumEdit()
{
    // The validator reads m_strShown; it must not outlive it.
    delete validator();
}

NumEditSettings CNumEdit::Settings() const
{
    NumEditSettings s;
    s.nKind = m_nKind;
    s.nMin = m_nMin;
    s.nMax = m_nMax;
    s.dScale = m_dScale;
    s.dOffset = m_dOffset;
    s.nTemperature = m_nTemperature;
    s.strUnit = m_strUnit.toStdString();
    s.bChinese = g_bChineseUi != 0;
    return s;
}

void CNumEdit::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    m_nValue = nMin;
}

void CNumEdit::SetScale(double dScale)
{
    m_dScale = dScale;
}

void CNumEdit::SetOffset(double dOffset)
{
    m_dOffset = dOffset;
}

void CNumEdit::SetKind(NumEditKind nKind, const QString& strUnit)
{
    m_nKind = nKind;
    m_strUnit = strUnit;
    FormatText();
}

void CNumEdit::SetValue(int nValue)
{
    if (nValue < m_nMin || nValue > m_nMax)
        return;
    m_nValue = nValue;
    FormatText();
}

int CNumEdit::GetValue()
{
    if (m_bModified) {
        m_nValue = CNumEditRules::Reparse(Settings(), text().toStdString(), m_nValue);
        m_bModified = false;
    }
    return m_nValue;
}

int CNumEdit::CommitDelay()
{
    if (CNumEditRules::HasLanguageUnit(m_nKind) || m_nKind == NK_DELAY_MS_LIMITED)
        CommitText();
    return m_nValue;
}

void CNumEdit::SetTemperature(int nCode)
{
    m_nTemperature = nCode;
    FormatText();
}

void CNumEdit::StepValue(int nDelta)
{
    m_nValue = std::max(m_nMin, std::min(m_nValue + nDelta, m_nMax));
    FormatText();
    SendCommandToParent(this);
}

void CNumEdit::SetHighlight(BOOL bHighlight)
{
    if ((bHighlight != FALSE) == m_bHighlight)
        return;
    m_bHighlight = bHighlight != FALSE;
    update();
}

void CNumEdit::CreateKnob(UINT nId)
{
    if (m_pKnob != nullptr)
        return;
    m_pKnob = new CSpinBtn(this);
    CDialogBuilder::SetDlgCtrlId(m_pKnob, nId);
    m_pKnob->setGeometry(rect());
    m_pKnob->setFont(font());
    m_pKnob->hide();
}

void CNumEdit::AttachKnob(UINT nId, ISpinStepper* pSpin)
{
    if (m_pKnob != nullptr)
        m_pKnob->Attach(nId, pSpin);
}

void CNumEdit::RefreshLanguage()
{
    if (CNumEditRules::HasLanguageUnit(m_nKind)) {
        FormatText();
        return;
    }
    const QString strOffEn =
        QString::fromUtf8(CNumEditRules::kOffEn.data(), CNumEditRules::kOffEn.size());
    const QString strOffCn =
        QString::fromUtf8(CNumEditRules::kOffCn.data(), CNumEditRules::kOffCn.size());
    if (g_bChineseUi != 0 && text() == strOffEn)
        SetShownText(strOffCn);
    else if (g_bChineseUi == 0 && text() == strOffCn)
        SetShownText(strOffEn);
}

BOOL CNumEdit::FormatText()
{
    const QString strBefore = text();
    int nValue = m_nValue;
    if (const std::optional<std::string> strText = CNumEditRules::Format(Settings(), nValue)) {
        m_nValue = nValue;
        SetShownText(QString::fromStdString(*strText));
    }
    if (m_pKnob != nullptr)
        m_pKnob->setText(text());
    // The same text again (a value set again, as the status replies set the gain strip's)
    // draws nothing.
    if (text() != strBefore)
        update();
    return TRUE;
}

void CNumEdit::SetShownText(const QString& strText)
{
    m_strShown = strText;
    // Not an edit of the user: m_bModified stays as it is. The same text is not set again,
    // which would draw the field and put its cursor back at the end.
    if (strText != text())
        setText(strText);
}

void CNumEdit::ShowWindow(int nCmdShow)
{
    if (nCmdShow == SW_HIDE) {
        if (m_bVisible) {
            m_bVisible = false;
            hide();
        } else if (!isHidden()) {
            hide();
        }
    } else if (nCmdShow == SW_SHOW) {
        if (!m_bVisible) {
            m_bVisible = true;
            show();
        } else if (isHidden()) {
            show();
        }
    }
}

void CNumEdit::EnableWindow(BOOL bEnable)
{
    setEnabled(bEnable != FALSE);
}

void CNumEdit::SetReadOnly(BOOL bReadOnly)
{
    update();
    if (m_pKnob != nullptr)
        m_pKnob->setVisible(bReadOnly != FALSE);
    setReadOnly(bReadOnly != FALSE);
}

QColor CNumEdit::TextColour() const
{
    // A field that takes no input looks it, whatever else holds.
    if (!isEnabled())
        return kTextDisabled;
    if (m_bHighlight)
        return Qt::black;
    if (!m_bEditable)
        return kTextDisabled;
    if (IsMixSourceLevelId(CDialogBuilder::GetDlgCtrlId(this))) {
        // Only a real mix column has an output to compare; any other parent draws white.
        const auto* pColumn = dynamic_cast<const IMixColumn*>(parentWidget());
        if (pColumn != nullptr && pColumn->GetMixOutput() != g_nCurOutput)
            return kTextGrey;
    }
    return kTextWhite;
}

// ---- focus, commit and mouse ---------------------------------------------------------

void CNumEdit::OnSetFocus()
{
    m_bHighlight = true;
    update();
    if (m_pLinkedSlider != nullptr)
        m_pLinkedSlider->SetFocusRect(TRUE);
    if (isReadOnly()) {
        if (m_pKnob != nullptr)
            m_pKnob->SetActive(TRUE);
    } else {
        selectAll();
    }
}

void CNumEdit::CommitText()
{
    const std::optional<int> nValue =
        CNumEditRules::Commit(Settings(), text().toStdString(), m_bModified);
    if (!nValue)
        return;
    m_nValue = *nValue;
    if (!m_bModified)
        return;
    FormatText();
    SendCommandToParent(this);
}

void CNumEdit::OnKillFocus()
{
    // The parent's handler runs inside the commit; if it moves the focus about (a message
    // box), the focus losses that nest here must not commit a second time.
    if (m_bCommitting)
        return;
    QPointer<CNumEdit> pSelf(this);
    m_bCommitting = true;
    CommitText();
    if (pSelf == nullptr)
        return;
    m_bCommitting = false;
    if (m_pKnob != nullptr)
        m_pKnob->SetActive(FALSE);
    m_bHighlight = false;
    update();
    if (m_pLinkedSlider != nullptr)
        m_pLinkedSlider->SetFocusRect(FALSE);
}

void CNumEdit::focusInEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusInEvent(pEvent);
    // Back from a context menu the edit never lost its editing state.
    if (pEvent->reason() != Qt::PopupFocusReason)
        OnSetFocus();
}

void CNumEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    if (pEvent->reason() != Qt::PopupFocusReason)
        OnKillFocus();
}

void CNumEdit::keyPressEvent(QKeyEvent* pEvent)
{
    // Enter commits in place, as leaving the edit would; the key then goes on to the
    // parent (a dialog's default button, a page's navigation).
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        QPointer<CNumEdit> pSelf(this);
        CommitText();
        if (pSelf == nullptr)
            return;
        if (hasFocus() && !isReadOnly())
            selectAll();
    }
    QLineEdit::keyPressEvent(pEvent);
}

void CNumEdit::mousePressEvent(QMouseEvent* pEvent)
{
    m_bPressTookFocus = false;
    if (pEvent->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(pEvent);
        return;
    }
    if (!m_bEditable) {
        // A click only ends editing.
        QLineEdit::mousePressEvent(pEvent);
        QMetaObject::invokeMethod(
            this, [this] { clearFocus(); }, Qt::QueuedConnection);
        return;
    }
    QPointer<CNumEdit> pSelf(this);
    SendCommandToParent(this);
    if (pSelf == nullptr)
        return;
    if (!hasFocus()) {
        // The focus handler selects the whole text; no caret placement, no drag.
        m_bPressTookFocus = true;
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QLineEdit::mousePressEvent(pEvent);
}

void CNumEdit::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bPressTookFocus && (pEvent->buttons() & Qt::LeftButton))
        return;
    QLineEdit::mouseMoveEvent(pEvent);
}

void CNumEdit::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_bPressTookFocus = false;
    QLineEdit::mouseReleaseEvent(pEvent);
}

void CNumEdit::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseDoubleClickEvent(pEvent);
    // As if the focus came anew: highlight and the whole text selected.
    QMetaObject::invokeMethod(
        this, [this] { OnSetFocus(); }, Qt::QueuedConnection);
}

void CNumEdit::changeEvent(QEvent* pEvent)
{
    QLineEdit::changeEvent(pEvent);
    if (pEvent->type() == QEvent::FontChange && !m_bFitting) {
        m_fontGiven = font();
        FitText();
    }
}

void CNumEdit::resizeEvent(QResizeEvent* pEvent)
{
    QLineEdit::resizeEvent(pEvent);
    FitText();
}

void CNumEdit::FitText()
{
    // The line edit keeps 2 pixels free on either side of its text rectangle.
    constexpr int kLineEditMargin = 2;
    constexpr int kSmallestPixels = 8;
    constexpr double kTightestSpacing = -1.5;
    const QMargins margins = textMargins();
    const int nRoom =
        contentsRect().width() - margins.left() - margins.right() - 2 * kLineEditMargin;
    const QString strText = text();
    QFont fitted = m_fontGiven;
    const auto fits = [&](const QFont& f) { return TextAdvance(f, strText) <= nRoom; };
    const double dOver = nRoom > 0 && !strText.isEmpty() ? TextAdvance(fitted, strText) - nRoom : 0;
    if (dOver > 0) {
        // Letters closer first: up to 1.5 pixels less between them.
        const double dSpacing =
            std::max(kTightestSpacing, -dOver / std::max<qsizetype>(1, strText.size() - 1));
        fitted.setLetterSpacing(QFont::AbsoluteSpacing, dSpacing);
        // Then smaller, one pixel at a time.
        const int nGiven =
            fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontInfo(fitted).pixelSize();
        for (int nPixels = nGiven - 1; !fits(fitted) && nPixels >= kSmallestPixels; --nPixels)
            fitted.setPixelSize(nPixels);
    }
    if (fitted == font())
        return;
    m_bFitting = true;
    setFont(fitted);
    m_bFitting = false;
}

void CNumEdit::paintEvent(QPaintEvent* pEvent)
{
    // The line edit draws its text in the colour of the palette's group for its state: a
    // disabled edit takes the disabled group's, so every group gets the colour chosen.
    const QColor clrText = TextColour();
    const QPalette::ColorGroup eGroup = palette().currentColorGroup();
    if (palette().color(eGroup, QPalette::Text) != clrText) {
        QPalette pal = palette();
        pal.setColor(QPalette::Text, clrText);
        setPalette(pal);
    }
    if (m_bHighlight) {
        QPainter painter(this);
        painter.fillRect(rect(), m_crHighlight);
    }
    QLineEdit::paintEvent(pEvent);
}
