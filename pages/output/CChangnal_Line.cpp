/*
 * Builds the curve toggle column from its template as a child of the output page and gives each of
 * the twelve buttons its images from kImages, all starting unchecked. Clicks arrive as WM_COMMAND
 * through OnProgramMessage, which maps the control id to a channel and calls OnCurveButton. That
 * call flips the button and the channel's g_bShowCurve entry together and may ask the page to
 * refresh. Painting is only the background pixmap, which ApplyLanguage reloads.
 */
#include "pages/output/CChangnal_Line.h"

#include "model/image/ModelGlobals.h"
#include "pages/output/COutputDlg.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"

#include <QKeyEvent>
#include <QPainter>
#include <cmath>

// Channels 5 and 6 take lit images 987 and 986, in this order.
const std::array<CChangnal_Line::ToggleImages, CChangnal_Line::CHANNELS> CChangnal_Line::kImages{{
    {969, 970, IDB_CURVE_HOVER_FIRST + 0, 971},
    {972, 973, IDB_CURVE_HOVER_FIRST + 1, 974},
    {975, 976, IDB_CURVE_HOVER_FIRST + 2, 977},
    {978, 979, IDB_CURVE_HOVER_FIRST + 3, 980},
    {981, 982, IDB_CURVE_HOVER_FIRST + 4, 983},
    {984, 985, IDB_CURVE_HOVER_FIRST + 5, 987},
    {988, 989, IDB_CURVE_HOVER_FIRST + 6, 986},
    {990, 991, IDB_CURVE_HOVER_FIRST + 7, 992},
    {1193, 1194, IDB_CURVE_HOVER_FIRST + 8, 1195},
    {1196, 1197, IDB_CURVE_HOVER_FIRST + 9, 1198},
    {1199, 1200, IDB_CURVE_HOVER_FIRST + 10, 1201},
    {1202, 1203, IDB_CURVE_HOVER_FIRST + 11, 1204},
}};

CChangnal_Line::CChangnal_Line()
{
    setObjectName(QStringLiteral("CurveToggles"));
    setAccessibleName(QStringLiteral("Curves shown"));
}

CChangnal_Line::~CChangnal_Line() = default;

void CChangnal_Line::Create(COutputDlg* pParent)
{
    m_pParent = pParent;
    setParent(pParent);
    CDialogBuilder builder(IDD);
    for (int c = 0; c < CHANNELS; ++c)
        builder.Bind(IDC_CURVE_TOGGLE[c], &m_btnCurve[static_cast<std::size_t>(c)]);
    builder.Build(this);
    CDialogBuilder::SetDlgCtrlId(this, IDD);
    m_bmpBack = CSkinCatalogue::Pixmap(IDB_CURVE_COLUMN);
    for (int c = 0; c < CHANNELS; ++c) {
        const ToggleImages& f = kImages[static_cast<std::size_t>(c)];
        CBitButton& button = m_btnCurve[static_cast<std::size_t>(c)];
        // The off state uses the normal, pressed and hover images. The lit image stands for all
        // three on states, so a checked button looks the same at rest, pressed or under the
        // pointer.
        button.SetBitmaps(f.nNormal, f.nPressed, f.nHover, f.nLit, f.nLit, f.nLit);
        button.SetCheck(FALSE);
        button.setAccessibleName(QStringLiteral("Curve %1").arg(c + 1));
    }
    // The window ends where the skin's panel does (14 pixels below the last toggle, the
    // CURVES line in between): below it the band rows of the page must take the clicks.
    const QRectF rcLast(builder.ControlRect(IDC_CURVE_TOGGLE[CHANNELS - 1]));
    // The width is kPlace's 50. For the height, a last toggle ending at y 200.0 gives ceil(215.5)
    // = 216 pixels.
    setFixedSize(kPlace.width(), static_cast<int>(std::ceil(rcLast.bottom() + 15.5)));
    // Placed at kPlace's corner, (1223, 20) on the page.
    move(kPlace.topLeft());
    show();
}

void CChangnal_Line::ApplyLanguage()
{
    m_bmpBack = CSkinCatalogue::Pixmap(IDB_CURVE_COLUMN);
    update();
}

void CChangnal_Line::OnCurveButton(int nChannel)
{
    // Channels outside 0..11 are ignored, so neither the button array nor g_bShowCurve is indexed
    // beyond the twelve outputs.
    if (nChannel < 0 || nChannel >= CHANNELS)
        return;
    CBitButton& button = m_btnCurve[static_cast<std::size_t>(nChannel)];
    // The new state is the inverse of the button's check: 1 when it was unchecked, 0 when it was
    // checked. The model flag and the button take the same value, so they stay in step.
    const int bFlag = button.GetCheck() ? 0 : 1;
    g_bShowCurve[nChannel] = bFlag;
    button.SetCheck(bFlag);
    // The current output's curve is drawn regardless, so its toggle needs no refresh. m_pParent
    // stays null until Create runs.
    if (nChannel != g_nCurOutput && m_pParent != nullptr)
        m_pParent->RefreshChannel();
}

bool CChangnal_Line::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM, LRESULT& lResult)
{
    if (nMsg != WM_COMMAND)
        return false;
    // The low word of wParam is the control id. Only an id of one of the twelve toggles is handled
    // and answered with 0; anything else returns false for the caller to handle.
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    for (int c = 0; c < CHANNELS; ++c) {
        if (IDC_CURVE_TOGGLE[c] == nId) {
            OnCurveButton(c);
            lResult = 0;
            return true;
        }
    }
    return false;
}

// Below the toggles the page shows through the background.
void CChangnal_Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bmpBack);
}

void CChangnal_Line::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Esc are accepted and go to the empty OnOK and OnCancel, so the keys neither
        // close the column nor reach the page. Other keys get QWidget's handling.
        OnOK();
        pEvent->accept();
        return;
    case Qt::Key_Escape:
        OnCancel();
        pEvent->accept();
        return;
    default:
        QWidget::keyPressEvent(pEvent);
    }
}
