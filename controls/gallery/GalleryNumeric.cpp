// Gallery sections of numeric entry: the numeric edit in the kinds and ranges the pages
// give it, its spin as the limiter dialog shows it, and the knob in each zone look.
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "controls/numeric/CSpinBtn.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using Row = CGalleryRow;
using T = CGallery;

// The settings Edit applies to one numeric edit: the raw range, a scale and offset, the unit text
// and the raw value. The captions fit shown = raw × scale − offset; for example, output gain 600 ×
// 0.1 − 60 = 0 dB.
struct EditLook
{
    NumEditKind nKind;
    int nMin, nMax;
    double dScale, dOffset;
    const char* pszUnit;
    int nValue;
};

// SetValue comes last, after range, scale, offset and kind are all in place. Edits are 64 px wide
// unless the caller says otherwise.
CNumEdit* Edit(QWidget* pParent, const EditLook& look, int nWidth = 64)
{
    auto* pEdit = new CNumEdit(pParent);
    pEdit->resize(nWidth, 18);
    pEdit->setFont(g_fontText14);
    pEdit->setAlignment(Qt::AlignCenter);
    pEdit->SetRange(look.nMin, look.nMax);
    pEdit->SetScale(look.dScale);
    pEdit->SetOffset(look.dOffset);
    pEdit->SetKind(look.nKind, QString::fromUtf8(look.pszUnit));
    pEdit->SetValue(look.nValue);
    return pEdit;
}

// Reused by the output strip's first and focused cells and by every knob.
constexpr EditLook kOutputGain{NK_DB_OFF_20, 0, 600, 0.1, 60.0, "", 600};
// The delay row shows the same raw 480 in three kinds, each with its own unit text.
constexpr EditLook kDelayMs{NK_DELAY_MS, 0, 960, 0, 0, "MS", 480};

void BuildEdits(QWidget* pContent)
{
    auto* pStrip = new Row(pContent, T::Text("Output strip", "输出通道条"), Row::Backdrop::Header);
    pStrip->AddCell(Edit(pStrip, kOutputGain), QStringLiteral("0 dB"));
    pStrip->AddCell(Edit(pStrip, {NK_DB_OFF_20, 0, 600, 0.1, 60.0, "", 20}),
                    T::Text("Value 20", "数值 20"));
    pStrip->AddCell(Edit(pStrip, {NK_PHASE, 20, 200, 1.0, 20.0, "", 65}), T::Text("Phase", "相位"));
    auto* pFocused = Edit(pStrip, kOutputGain);
    // Draws the focused look without moving keyboard focus to the edit.
    pFocused->SetHighlight(TRUE);
    pStrip->AddCell(pFocused, T::Text("Focused", "焦点"));

    auto* pDelay = new Row(pContent, T::Text("Delay units", "延时单位"), Row::Backdrop::Header);
    pDelay->AddCell(Edit(pDelay, kDelayMs, 80), QStringLiteral("ms"));
    pDelay->AddCell(Edit(pDelay, {NK_DELAY_CM, 0, 960, 0, 0, "CM", 480}, 80), QStringLiteral("cm"));
    pDelay->AddCell(Edit(pDelay, {NK_DELAY_INCH, 0, 960, 0, 0, "INCH", 480}, 80),
                    QStringLiteral("inch"));

    auto* pEq = new Row(pContent, T::Text("Output page", "输出页"), Row::Backdrop::Header);
    pEq->AddCell(Edit(pEq, {NK_INT, 20, 20000, 0, 0, "", 1000}), T::Text("Band frequency", "频点"));
    pEq->AddCell(Edit(pEq, {NK_BAND_Q, 0, 295, 0, 0, "", 95}), QStringLiteral("Q"));
    // Band gain: raw 80 to 320 with scale 0.1 and offset 20 spans −12 to +12; 232 fits 3.2.
    pEq->AddCell(Edit(pEq, {NK_DB, 80, 320, 0.1, 20.0, "", 232}), T::Text("Band gain", "增益"));
    pEq->AddCell(Edit(pEq, {NK_FREQ_RANGE, 20, 20000, 0, 0, "", 80}),
                 T::Text("Crossover", "分频点"));

    auto* pInput = new Row(pContent, T::Text("Input and mix", "输入与混音"), Row::Backdrop::Header);
    pInput->AddCell(Edit(pInput, {NK_DB_OFF_MIN, 0, 66, 1.0, 60.0, "", 0}),
                    T::Text("Input gain", "输入增益"));
    pInput->AddCell(Edit(pInput, {NK_DB_OFF_20, 20, 80, 1.0, 120.0, "dBu", 55}),
                    T::Text("Noise", "噪声门限"));
    pInput->AddCell(Edit(pInput, {NK_DB_INVERTED, 0, 100, 1.0, 100.0, "%", 37}),
                    T::Text("Level", "电平"));
    pInput->AddCell(Edit(pInput, {NK_INT_CLAMPED, 0, 100, 1.0, 0, "", 100}),
                    T::Text("Mix level", "混音电平"));
    Row::StackRows(pContent);
}

// An edit with its visible spin at the right, as the limiter dialog places them.
QWidget* EditWithSpin(QWidget* pParent, const EditLook& look)
{
    // The pair is 80 × 20: the 64 px edit sits 1 px down at the left, and the 16 px spin starts
    // where the edit ends.
    auto* pPair = new QWidget(pParent);
    pPair->resize(80, 20);
    auto* pEdit = Edit(pPair, look);
    pEdit->move(0, 1);
    auto* pSpin = new CNumSpin(pPair);
    pSpin->setGeometry(64, 0, 16, 20);
    // The spin is tied to the edit and given the same range and value as the look.
    pSpin->SetBuddy(pEdit);
    pSpin->SetRange32(look.nMin, look.nMax);
    pSpin->SetPos(look.nValue);
    return pPair;
}

void BuildSpins(QWidget* pContent)
{
    auto* pRow = new Row(pContent, T::Text("Limiter", "限幅器"), Row::Backdrop::Header);
    pRow->AddCell(EditWithSpin(pRow, {NK_DBU, 0, 420, 0.1, 30.0, "", 300}),
                  T::Text("Threshold", "门限"));
    pRow->AddCell(EditWithSpin(pRow, {NK_TIME_MS, 0, 206, 0, 0, "", 3}),
                  T::Text("Attack", "启动时间"));
    pRow->AddCell(EditWithSpin(pRow, {NK_INT_UNIT, 50, 5000, 0, 0, "ms", 500}),
                  T::Text("Release", "释放时间"));
    pRow->AddCell(EditWithSpin(pRow, {NK_RATIO, 1, 191, 0, 0, "", 11}), T::Text("Ratio", "压缩比"));
    Row::StackRows(pContent);
}

// A read-only edit showing its knob; an active knob shows the zone under the pointer.
CNumEdit* KnobEdit(QWidget* pParent, bool bActive, int x)
{
    CNumEdit* pEdit = Edit(pParent, kOutputGain);
    pEdit->resize(64, 20);
    // The knob is created after the edit has its value and size.
    pEdit->CreateKnob(0);
    pEdit->SetReadOnly(TRUE);
    CSpinBtn* pKnob = pEdit->GetKnob();
    pKnob->SetBitmaps(804, 805, 806, 807);
    // The knob shows the edit's text, which SetValue has already formatted.
    pKnob->setText(pEdit->text());
    if (bActive) {
        pKnob->SetActive(TRUE);
        // x is a point inside the knob, and y 10 is half its 20 px height. The row uses x 4 for
        // the down zone, 60 for the up zone and 32 for the middle.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), pKnob->mapToGlobal(QPointF(x, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pKnob, &move);
    }
    return pEdit;
}

void BuildKnobs(QWidget* pContent)
{
    auto* pRow = new Row(pContent, T::Text("Output page", "输出页"), Row::Backdrop::Panel);
    pRow->AddCell(KnobEdit(pRow, false, 0), T::Text("Inactive", "未激活"));
    pRow->AddCell(KnobEdit(pRow, true, 32), T::Text("Active", "激活"));
    pRow->AddCell(KnobEdit(pRow, true, 4), T::Text("Down zone", "减小区"));
    pRow->AddCell(KnobEdit(pRow, true, 60), T::Text("Up zone", "增大区"));
    Row::StackRows(pContent);
}

// Orders 200 to 220 place the numeric sections together, after the sections below 200.
const CGallery::Registrar s_edits({200, "Numeric edit", "数值编辑框", &BuildEdits});
const CGallery::Registrar s_spins({210, "Numeric spin", "数值微调", &BuildSpins});
const CGallery::Registrar s_knobs({220, "Knob", "旋钮", &BuildKnobs});

} // namespace
