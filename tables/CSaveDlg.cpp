#include "tables/CSaveDlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/TextFields.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsTables.h"

#include <QValidator>
#include <algorithm>
#include <mutex>

namespace {

// Lets the name field hold only name text (CSaveDlg::IsNameText): an edit that would make
// it hold anything else keeps of its insertion what the field can hold, or is refused when
// that leaves the text as it was. The text before the edit is the edit's last text: every
// change of it passes through here before it is announced.
class CPresetNameValidator : public QValidator
{
public:
    explicit CPresetNameValidator(QLineEdit* pEdit) : QValidator(pEdit), m_strText(pEdit->text())
    {
        connect(pEdit, &QLineEdit::textChanged, this,
                [this](const QString& strText) { m_strText = strText; });
    }

    State validate(QString& strInput, int& nPos) const override
    {
        if (CSaveDlg::IsNameText(strInput))
            return Acceptable;
        return CSaveDlg::TakeInsertion(m_strText, strInput, nPos) ? Acceptable : Invalid;
    }

private:
    QString m_strText;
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
    // The name edit refuses a typed two-byte character; the validator keeps out of the rest
    // (a paste, a drop) what the field cannot hold.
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

bool CSaveDlg::TakeInsertion(const QString& strBefore, QString& strAfter, int& nCursor)
{
    // After the cursor stands the kept end of the old text; before it the kept start and
    // the insertion. The kept start is name text already, so filtering the whole head and
    // cutting it to the room the end leaves keeps the start and as much of the insertion
    // as fits.
    const int nCursorAt = std::clamp(nCursor, 0, static_cast<int>(strAfter.size()));
    const QString strTail = strAfter.mid(nCursorAt);
    if (!strBefore.endsWith(strTail))
        return false;
    const int nRoom = std::max(kMaxNameLength - static_cast<int>(strTail.size()), 0);
    const QString strHead = NameFieldText(strAfter.left(nCursorAt)).left(nRoom);
    // An insertion of which nothing is taken is refused, as a character typed beyond the
    // thirteenth is: the text, and a selection in it, stay as they were.
    if (strHead + strTail == strBefore)
        return false;
    strAfter = strHead + strTail;
    nCursor = static_cast<int>(strHead.size());
    return true;
}

BOOL CSaveDlg::OnInitDialog()
{
    if (m_nPreset >= 1 && m_nPreset <= PRESET_IMAGE_COUNT) {
        std::scoped_lock lock(g_csSendQueue); // the worker writes the names it reads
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
