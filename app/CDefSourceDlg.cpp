/*
 * Builds the boot-source dialog from its template, fills its drop list with one string per entry
 * of kSourceOfEntry, and applies a choice as soon as the list reports it. kSourceOfEntry is the
 * only mapping between list position and device source code, and EntryOfSource and SourceOfEntry
 * invert each other over it. OnInitDialog selects the entry for the current g_byBootSource.
 * OnSourceSelected stores a different source through SetSetting, then hands kSystemItemSource to
 * the sender.
 */
#include "app/CDefSourceDlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsConfirm.h"

#include <QPainter>
#include <array>
#include <utility>

namespace {

// List entry -> the device's source code.
constexpr std::array<int, 3> kSourceOfEntry = {1, 3, 0};
constexpr int kSystemItemSource = 8;
constexpr COLORREF kQuestionColor = RGB(73, 72, 72);

} // namespace

CDefSourceDlg::CDefSourceDlg(ItemSender sendItem, QWidget* pParent)
    : CModalDialog(pParent), m_sendItem(std::move(sendItem))
{
    setObjectName(QStringLiteral("DefSourceDialog"));
    // Controls are bound before Build(this) lays out the template; the drop list itself is only
    // created in OnInitDialog.
    CDialogBuilder builder(IDD_DEF_SOURCE_DLG);
    builder.Bind(IDC_DEF_SOURCE_TEXT, &m_stQuestion);
    builder.Bind(IDC_DEF_SOURCE_LIST, &m_cbSource);
    builder.Build(this);
    m_cbSource.setAccessibleName(QStringLiteral("boot source"));
}

CDefSourceDlg::~CDefSourceDlg() = default;

int CDefSourceDlg::EntryOfSource(int nSource)
{
    // Linear search, so the table order decides the entry: source 3 gives entry 1, and source 2
    // gives -1.
    for (std::size_t i = 0; i < kSourceOfEntry.size(); ++i) {
        if (kSourceOfEntry[i] == nSource)
            return static_cast<int>(i);
    }
    return -1;
}

int CDefSourceDlg::SourceOfEntry(int nEntry)
{
    // The range check keeps an out-of-range lParam from reading past the table: entry 2 gives
    // source 0, while entry 3 or -1 gives -1.
    if (nEntry < 0 || nEntry >= static_cast<int>(kSourceOfEntry.size()))
        return -1;
    return kSourceOfEntry[static_cast<std::size_t>(nEntry)];
}

BOOL CDefSourceDlg::OnInitDialog()
{
    const bool bChinese = g_bChineseUi != 0;
    m_cbSource.SetBitmap(701, 702);
    m_cbSource.CreateDropList(this, IDN_DEF_SOURCE_LIST);
    m_cbSource.ResetContent();
    m_cbSource.EnableHoverNotify(true);
    // The question in Arial 14 (g_fontText14), dark grey, left-aligned over two lines.
    m_stQuestion.SetFont(QStringLiteral("Arial"), 14, kQuestionColor, 0x40);
    m_stQuestion.m_bMultiLine = 1;
    m_stQuestion.SetText(CStringTable::Text(IDS_DEF_SOURCE_QUESTION, bChinese));
    setWindowTitle(CStringTable::Text(IDS_BOOT_DEFAULT_SOURCE, bChinese));
    // The strings come from consecutive ids starting at IDS_DEF_SOURCE_FIRST, so their order must
    // match kSourceOfEntry.
    for (std::size_t i = 0; i < kSourceOfEntry.size(); ++i)
        m_cbSource.AddString(
            CStringTable::Text(IDS_DEF_SOURCE_FIRST + static_cast<UINT>(i), bChinese));
    // A stored source missing from the table passes -1 here.
    m_cbSource.SetCurSel(EntryOfSource(g_byBootSource));
    return TRUE;
}

bool CDefSourceDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CDefSourceDlg> kMap[] = {
        {WM_DROPLIST_SELECTED, &CDefSourceDlg::OnSourceSelected},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

// WM_DROPLIST_SELECTED (notify id, entry).
LRESULT CDefSourceDlg::OnSourceSelected(WPARAM wParam, LPARAM lParam)
{
    // Notifications from any other drop list are ignored.
    if (wParam != IDN_DEF_SOURCE_LIST)
        return 0;
    const int nSource = SourceOfEntry(static_cast<int>(lParam));
    // An unknown entry, or picking the source already stored (AUX while g_byBootSource is 3),
    // neither stores nor sends.
    if (nSource < 0 || nSource == g_byBootSource)
        return 0;
    SetSetting(g_byBootSource, static_cast<BYTE>(nSource));
    // With an empty sender the setting is only stored.
    if (m_sendItem)
        m_sendItem(kSystemItemSource);
    return 0;
}

void CDefSourceDlg::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(IDB_DEF_SOURCE_BACK));
    CModalDialog::paintEvent(pEvent);
}
