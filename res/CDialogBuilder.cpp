/*
 * Turns a dialog template into child widgets. Build sets the dialog's font and caption, then for
 * each control it takes the widget bound to the control's id or creates one by class and style. It
 * tags that widget with its id and style properties, places it in pixels, and applies its text,
 * enabled state, visibility and focus. Pixel positions come from the template font's base units,
 * which are measured once per font and cached for all builders.
 */
#include "res/CDialogBuilder.h"

#include "res/CFont.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/WinResTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVariant>
#include <cstdlib>
#include <mutex>

namespace {

// A string id takes precedence over the template text; with neither, the text is empty.
QString ControlText(const DlgControlDef& control, bool bChinese)
{
    if (control.nTextId != 0)
        return CStringTable::Text(control.nTextId, bChinese);
    return control.pszText != nullptr ? QString::fromUtf8(control.pszText) : QString();
}

Qt::Alignment StaticAlignment(DWORD dwStyle)
{
    // Only the two lowest style bits select the horizontal alignment; every case keeps the text at
    // the top.
    switch (dwStyle & 0x3) {
    case SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Chooses where the text goes by widget kind: a plain-text edit's contents, a group box's title,
// or else the text property of any widget that has one; other widgets get nothing.
void ApplyText(QWidget* pWidget, const QString& strText)
{
    if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pWidget))
        pPlain->setPlainText(strText);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        pGroup->setTitle(strText);
    else if (pWidget->metaObject()->indexOfProperty("text") >= 0)
        pWidget->setProperty("text", strText);
}

} // namespace

CDialogBuilder::CDialogBuilder(UINT nTemplateId) : m_pTemplate(CDialogTemplates::Find(nTemplateId))
{
    // An unknown id leaves the builder invalid: Build returns an empty size, and ClientSize and
    // ControlRect return empty results.
    if (m_pTemplate == nullptr)
        qWarning("dialog templates: no template %u", nTemplateId);
}

CDialogBuilder::CDialogBuilder(const DlgTemplateDef& dlgTemplate) : m_pTemplate(&dlgTemplate) {}

void CDialogBuilder::Bind(UINT nId, QWidget* pWidget)
{
    // A second Bind for the same id replaces the first; binding nullptr makes Build create the
    // control instead.
    m_bound[nId] = pWidget;
}

int CDialogBuilder::MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // The product is taken in long long, so int operands cannot overflow before the division.
    const long long llProduct = static_cast<long long>(nNumber) * nNumerator;
    const long long llHalf = std::llabs(static_cast<long long>(nDenominator)) / 2;
    const bool bNegative = (llProduct < 0) != (nDenominator < 0);
    // Rounds the magnitude half up and then restores the sign, so halves go away from zero:
    // MulDiv(5, 1, 2) is 3 and MulDiv(-5, 1, 2) is -3.
    const long long llQuotient =
        (std::llabs(llProduct) + llHalf) / std::llabs(static_cast<long long>(nDenominator));
    return static_cast<int>(bNegative ? -llQuotient : llQuotient);
}

QFont CDialogBuilder::TemplateFont(const DlgTemplateDef& dlgTemplate)
{
    return CFont::MakeFont(-CFont::PointsToPixels(dlgTemplate.nPointSize), 400,
                           dlgTemplate.pszFace);
}

QSize CDialogBuilder::BaseUnits(const QFont& font)
{
    // The templates use a few fonts over and over: each is measured once.
    static std::mutex mutex;
    static QHash<QFont, QSize> units;
    // One lock covers the lookup, the measuring and the insertion, so builders on several threads
    // share the cache.
    const std::scoped_lock lock(mutex);
    if (const auto it = units.constFind(font); it != units.constEnd())
        return it.value();
    const QFontMetrics metrics(font);
    const int nWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width is the 52-letter run over 26, plus one, halved, which rounds its half: a
    // 312-pixel run gives (12 + 1) / 2 = 6. The height leaves out leading.
    const QSize size((nWidth / 26 + 1) / 2, metrics.ascent() + metrics.descent());
    units.insert(font, size);
    return size;
}

QRect CDialogBuilder::MapDialogRect(const QRect& rcDialogUnits, const QSize& baseUnits)
{
    const int nLeft = MulDiv(rcDialogUnits.left(), baseUnits.width(), 4);
    const int nTop = MulDiv(rcDialogUnits.top(), baseUnits.height(), 8);
    // Right and bottom are mapped from the far edges rather than from the size, so controls that
    // share an edge meet without a rounding gap. With a base width of 7, x 3 and width 3 map to
    // left 5 and right 11.
    const int nRight = MulDiv(rcDialogUnits.left() + rcDialogUnits.width(), baseUnits.width(), 4);
    const int nBottom = MulDiv(rcDialogUnits.top() + rcDialogUnits.height(), baseUnits.height(), 8);
    return {nLeft, nTop, nRight - nLeft, nBottom - nTop};
}

QFont CDialogBuilder::Font() const
{
    return m_pTemplate != nullptr ? TemplateFont(*m_pTemplate) : CFont::MakeFont(-12, 400);
}

QSize CDialogBuilder::BaseUnits() const
{
    return BaseUnits(Font());
}

QSize CDialogBuilder::ClientSize() const
{
    if (m_pTemplate == nullptr)
        return {};
    return MapDialogRect(QRect(0, 0, m_pTemplate->cx, m_pTemplate->cy), BaseUnits()).size();
}

QRect CDialogBuilder::ControlRect(UINT nId) const
{
    if (m_pTemplate == nullptr)
        return {};
    const QSize base = BaseUnits();
    for (const DlgControlDef& control : m_pTemplate->controls) {
        if (control.nId == nId)
            return MapDialogRect(QRect(control.x, control.y, control.cx, control.cy), base);
    }
    return {};
}

QSize CDialogBuilder::Build(QWidget* pDialog)
{
    return Build(pDialog, CUiLanguage::IsChinese());
}

QSize CDialogBuilder::Build(QWidget* pDialog, bool bChinese)
{
    if (m_pTemplate == nullptr || pDialog == nullptr)
        return {};
    const QFont font = Font();
    const QSize base = BaseUnits(font);
    pDialog->setFont(font);
    if (m_pTemplate->nCaptionId != 0)
        pDialog->setWindowTitle(CStringTable::Text(m_pTemplate->nCaptionId, bChinese));
    else if (m_pTemplate->pszCaption != nullptr)
        pDialog->setWindowTitle(QString::fromUtf8(m_pTemplate->pszCaption));

    for (const DlgControlDef& control : m_pTemplate->controls) {
        QWidget* pWidget = nullptr;
        // A bound non-null widget is reparented to the dialog instead of a new one being created;
        // all later steps treat both alike.
        if (auto it = m_bound.find(control.nId); it != m_bound.end() && it->second != nullptr) {
            pWidget = it->second;
            pWidget->setParent(pDialog);
        } else {
            pWidget = CreateControl(control, pDialog);
        }
        // GetDlgItem and GetDlgCtrlId find the control later through this property.
        SetDlgCtrlId(pWidget, control.nId);
        pWidget->setProperty("ctrlStyle", static_cast<uint>(control.dwStyle));
        if (pWidget->objectName().isEmpty())
            pWidget->setObjectName(QStringLiteral("IDC_%1").arg(control.nId));
        pWidget->setGeometry(
            MapDialogRect(QRect(control.x, control.y, control.cx, control.cy), base));
        const QString strText = ControlText(control, bChinese);
        // For a bitmap static the template text is the bitmap id, so it is not shown as text.
        if (!(control.cls == DlgClass::Static && (control.dwStyle & 0x1F) == SS_BITMAP))
            ApplyText(pWidget, strText);
        if (pWidget->accessibleName().isEmpty())
            pWidget->setAccessibleName(strText.isEmpty() ? pWidget->objectName() : strText);
        pWidget->setEnabled((control.dwStyle & WS_DISABLED) == 0);
        // Visibility is set both ways, so a bound widget that was hidden is shown again when the
        // template has WS_VISIBLE.
        if ((control.dwStyle & WS_VISIBLE) == 0)
            pWidget->hide();
        else
            pWidget->show();
        // Focus is only ever removed: without WS_TABSTOP the widget takes no focus by Tab or by
        // click.
        if ((control.dwStyle & WS_TABSTOP) == 0)
            pWidget->setFocusPolicy(Qt::NoFocus);
    }
    const QSize client = MapDialogRect(QRect(0, 0, m_pTemplate->cx, m_pTemplate->cy), base).size();
    pDialog->setFixedSize(client);
    return client;
}

QWidget* CDialogBuilder::CreateControl(const DlgControlDef& control, QWidget* pDialog) const
{
    const DWORD dwStyle = control.dwStyle;
    switch (control.cls) {
    case DlgClass::Button:
        // The low four style bits select the kind; any other value, BS_DEFPUSHBUTTON included,
        // becomes a push button.
        switch (dwStyle & 0xF) {
        case BS_GROUPBOX:
            return new QGroupBox(pDialog);
        case BS_AUTOCHECKBOX:
            return new QCheckBox(pDialog);
        case BS_AUTORADIOBUTTON:
            return new QRadioButton(pDialog);
        default: {
            auto* pButton = new QPushButton(pDialog);
            // With auto-default off, focusing a button does not make it the dialog's default; only
            // the template's default button is.
            pButton->setAutoDefault(false);
            pButton->setDefault((dwStyle & 0xF) == BS_DEFPUSHBUTTON);
            return pButton;
        }
        }
    case DlgClass::Edit:
        if (dwStyle & ES_MULTILINE) {
            auto* pEdit = new QPlainTextEdit(pDialog);
            pEdit->setReadOnly((dwStyle & ES_READONLY) != 0);
            pEdit->setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
            return pEdit;
        } else {
            auto* pEdit = new QLineEdit(pDialog);
            pEdit->setReadOnly((dwStyle & ES_READONLY) != 0);
            if (dwStyle & ES_CENTER)
                pEdit->setAlignment(Qt::AlignCenter);
            if (dwStyle & ES_PASSWORD)
                pEdit->setEchoMode(QLineEdit::Password);
            return pEdit;
        }
    case DlgClass::Static: {
        auto* pLabel = new QLabel(pDialog);
        // The low five style bits mark SS_BITMAP. The text is read as a decimal bitmap id, and
        // text that is missing or does not parse gives 0, which leaves the label empty.
        if ((dwStyle & 0x1F) == SS_BITMAP) {
            const UINT nBitmap =
                control.pszText != nullptr ? static_cast<UINT>(std::atoi(control.pszText)) : 0;
            if (nBitmap != 0)
                pLabel->setPixmap(CSkinCatalogue::Pixmap(nBitmap));
        } else {
            pLabel->setAlignment(StaticAlignment(dwStyle));
            pLabel->setWordWrap(true);
        }
        return pLabel;
    }
    case DlgClass::ListBox:
        return new QListWidget(pDialog);
    case DlgClass::ComboBox:
        return new QComboBox(pDialog);
    case DlgClass::Progress:
        return new QProgressBar(pDialog);
    case DlgClass::Tab:
        return new QTabWidget(pDialog);
    case DlgClass::Slider:
        return new QSlider(pDialog);
    case DlgClass::UpDown:
        return new QSpinBox(pDialog);
    case DlgClass::Custom:
        break;
    }
    // Custom and any unlisted class get a plain widget, which a dialog can replace by binding its
    // own control to the id.
    return new QWidget(pDialog);
}

QWidget* CDialogBuilder::GetDlgItem(const QWidget* pDialog, UINT nId)
{
    if (pDialog == nullptr)
        return nullptr;
    // Only direct children are searched, so a widget nested inside another control is not found;
    // the first match wins.
    for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (GetDlgCtrlId(pChild) == nId)
            return pChild;
    }
    return nullptr;
}

UINT CDialogBuilder::GetDlgCtrlId(const QWidget* pWidget)
{
    if (pWidget == nullptr)
        return 0;
    const QVariant id = pWidget->property("ctrlId");
    return id.isValid() ? id.toUInt() : 0;
}

void CDialogBuilder::SetDlgCtrlId(QWidget* pWidget, UINT nId)
{
    if (pWidget != nullptr)
        pWidget->setProperty("ctrlId", nId);
}
