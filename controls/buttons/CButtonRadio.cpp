/*
 * Paints a radio button or check box through the widget style, with no background and in its own
 * text colour. PreSubclassWindow picks the kind from the template style, and InitOption fills the
 * style option used by both painting and the size hint.
 */
#include "controls/buttons/CButtonRadio.h"

#include "controls/buttons/SkinButtonStyle.h"

#include <QPainter>
#include <QStyleOptionButton>

CButtonRadio::CButtonRadio(QWidget* pParent) : CControlWnd<QAbstractButton>(pParent)
{
    setCheckable(true);
    setAutoExclusive(true);
    SetAccessibleBase(QStringLiteral("Option"));
    NotifyClicks();
}

void CButtonRadio::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd::PreSubclassWindow(dwStyle);
    // Check-box types: BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE.
    const DWORD dwType = dwStyle & BS_TYPEMASK;
    m_bCheckBox = dwType == 2 || dwType == 3 || dwType == 5 || dwType == 6;
    // Check boxes turn auto-exclusive grouping off, so each one toggles on its own.
    setAutoExclusive(!m_bCheckBox);
    update();
}

void CButtonRadio::InitOption(QStyleOptionButton* pOption) const
{
    pOption->initFrom(this);
    pOption->text = text();
    pOption->state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        pOption->state |= QStyle::State_Sunken;
    // The colour goes into both text roles, so the style uses it whichever role it paints with.
    const QColor text(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText));
    pOption->palette.setColor(QPalette::WindowText, text);
    pOption->palette.setColor(QPalette::ButtonText, text);
}

QSize CButtonRadio::sizeHint() const
{
    QStyleOptionButton option;
    InitOption(&option);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    const QStyle::ContentsType type = m_bCheckBox ? QStyle::CT_CheckBox : QStyle::CT_RadioButton;
    const int nIndicator = style()->pixelMetric(m_bCheckBox ? QStyle::PM_IndicatorWidth
                                                            : QStyle::PM_ExclusiveIndicatorWidth,
                                                &option, this);
    // The width is indicator plus a 4-pixel gap plus text; e.g. a 13-pixel indicator and 60-pixel
    // text ask the style for 77 by the text height.
    return style()->sizeFromContents(type, &option,
                                     QSize(nIndicator + 4 + text.width(), text.height()), this);
}

bool CButtonRadio::hitButton(const QPoint& pos) const
{
    // Any point of the widget rectangle, mark or text, counts as a hit.
    return rect().contains(pos);
}

void CButtonRadio::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    InitOption(&option);
    style()->drawControl(m_bCheckBox ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, &option,
                         &painter, this);
}
