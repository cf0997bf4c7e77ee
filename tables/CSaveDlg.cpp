#include "tables/CSaveDlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/TextFields.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsTables.h"

#include <QValidator>

namespace {

// Refuses any text the name field does not take: the edit then inserts nothing of a typed
// or pasted text that holds one refused character.
class CPresetNameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& strInput, int&) const override
    {
        return CSaveDlg::IsNameText(strInput) ? Acceptable : Invalid;
    }
};

bool IsNameChar(QChar ch)
{
    return ch.unicode() >= 0x20 && ch.unicode() <= 0x7E;
}

} // namespace

CSaveDlg::CSaveDlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("PresetNameEntry"));
    CDialogBuilder builder(IDD_SAVE_DLG);
    builder.Bind(IDOK, &m_btnOK);
    builder.Bind(IDCANCEL, &m_btnCancel);
    builder.Bind(IDC_PRESET_NAME_EDIT, &m_editName);
    builder.Bind(IDC_PRESET_NUMBER_LABEL, &m_staticNumber);
    builder.Build(this);
    // Enter is OK, Esc is Cancel, as in any dialog.
    m_btnOK.setDefault(true);
    // The name edit refuses a typed two-byte character; the validator also refuses one in
    // pasted text, a control character and a fourteenth character.
    m_editName.EnableAlign(FALSE);
    m_editName.setValidator(new CPresetNameValidator(&m_editName));
    m_editName.setAccessibleName(QStringLiteral("Preset name"));
    m_staticNumber.setWordWrap(false);
    connect(&m_btnOK, &QPushButton::clicked, this, &CSaveDlg::OnOK);
    connect(&m_btnCancel, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
}

CSaveDlg::~CSaveDlg() = default;

bool CSaveDlg::IsNameText(const QString& strText)
{
    if (strText.size() > kMaxNameLength)
        return false;
    return std::all_of(strText.begin(), strText.end(), IsNameChar);
}

QString CSaveDlg::NameFieldText(const QString& strText)
{
    QString strName;
    for (QChar ch : strText) {
        if (IsNameChar(ch))
            strName += ch;
    }
    return strName.left(kMaxNameLength);
}

BOOL CSaveDlg::OnInitDialog()
{
    if (m_nPreset >= 1 && m_nPreset <= PRESET_IMAGE_COUNT) {
        const ParamImage& image = g_PresetImages[m_nPreset - 1];
        m_strName = BytesToText(image.Name().data(), ParamImage::NAME_SIZE);
    }
    m_editName.setText(NameFieldText(QString::fromStdString(m_strName)));
    ApplyLanguage();
    m_editName.selectAll();
    m_editName.setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void CSaveDlg::ApplyLanguage()
{
    const bool bChinese = g_bChineseUi != 0;
    m_strLabel = CStringTable::Text(IDS_PRESET_NAME_LABEL, bChinese).arg(m_nPreset);
    m_staticNumber.setText(m_strLabel);
    m_btnOK.setText(CStringTable::Text(IDS_BTN_OK, bChinese));
    m_btnCancel.setText(CStringTable::Text(IDS_BTN_CANCEL, bChinese));
    setWindowTitle(CStringTable::Text(IDS_PRESET_NAME_CAPTION, bChinese));
}

void CSaveDlg::OnOK()
{
    m_strName = m_editName.text().toStdString();
    EndDialog(IDOK);
}
