#include "tables/CProgramDlg.h"

#include "controls/base/DrawText.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramColors.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsTables.h"
#include "res/WinResTypes.h"
#include "tables/CSaveDlg.h"
#include "tables/IProgramHost.h"

#include <QPalette>
#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

TablesState g_TablesState;
CProgramDlg*& g_pProgramDlg = g_TablesState.pProgramDlg;

namespace {

constexpr int kRows = 7; // the headings and the six presets
constexpr int kColumns = 2;
constexpr UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The caption selector of the program's message box: "提示" or "Prompting".
int PromptCaption()
{
    return g_bChineseUi ? -2 : -3;
}

bool IsPresetRow(int nRow)
{
    return nRow >= 1 && nRow <= PRESET_IMAGE_COUNT;
}

} // namespace

CProgramDlg::CProgramDlg(IProgramHost& host, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pView(&host)
{
    setObjectName(QStringLiteral("MachinePresetDialog"));
    CDialogBuilder builder(IDD_PROGRAM_DLG);
    builder.Bind(IDC_PRESET_ACTION, &m_btnAction);
    builder.Bind(IDCANCEL, &m_btnQuit);
    builder.Bind(IDC_PRESET_GRID, &m_Grid);
    builder.Build(this);
    m_Grid.setAccessibleName(QStringLiteral("Machine presets"));
    // Enter presses no button here: it only takes the focus.
    for (QPushButton* pButton : {&m_btnAction, &m_btnQuit}) {
        pButton->setDefault(false);
        pButton->setAutoDefault(false);
        WatchKeys(pButton);
    }
    WatchKeys(&m_Grid);
    // The dialog's own background is the program's dialog brush; the controls keep theirs.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, g_brDialogBack.IsCreated()
                                           ? g_brDialogBack.Color()
                                           : ColorRefToQColor(g_clrDialogBack));
    setPalette(palette);
    setAutoFillBackground(true);
    connect(&m_btnAction, &QPushButton::clicked, this, [this] {
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(IDC_PRESET_ACTION), BN_CLICKED), 0);
    });
    connect(&m_btnQuit, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
}

CProgramDlg::~CProgramDlg()
{
    if (g_pProgramDlg == this)
        g_pProgramDlg = nullptr;
}

BOOL CProgramDlg::OnInitDialog()
{
    m_nPreset = 1;
    SetUpGrid();
    FillRows();
    ApplyLanguage();
    update();
    g_pProgramDlg = this;
    return TRUE;
}

void CProgramDlg::SetUpGrid()
{
    m_Grid.SetRowCount(kRows);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetColumnCount(kColumns);
    m_Grid.SetFixedColumnCount(1);
    // The name column is 262 pixels; the number column keeps the grid's default width
    // unless that would push the names past the client area.
    m_Grid.SetColumnWidth(1, kNameColumnWidth);
    const int nClientWidth = m_Grid.contentsRect().width();
    m_Grid.SetColumnWidth(0, std::min(m_Grid.GetColumnWidth(0), nClientWidth - kNameColumnWidth));
    m_Grid.SetRowResize(FALSE);
    m_Grid.SetSingleSelection(TRUE);
    m_Grid.SetEditable(FALSE);
    for (int nRow = 0; nRow < kRows; ++nRow) {
        for (int nCol = 0; nCol < kColumns; ++nCol) {
            GRID_ITEM item;
            item.mask = GRID_ITEM_TEXT | GRID_ITEM_FORMAT;
            item.row = nRow;
            item.col = nCol;
            item.nFormat = kCellFormat;
            m_Grid.SetItem(&item);
        }
    }
    m_Grid.SetItemText(0, 0, "No.");
    m_Grid.SetItemText(0, 1, "Name");
    m_Grid.SetSelectedRange(1, 0, 1, kColumns - 1, FALSE);
    m_Grid.EnsureVisible(1, 0);
    m_Grid.SetGridLineColour(RGB(0x33, 0x99, 0xFF));
    m_Grid.SetFont(&g_fontText16, TRUE);
    // Every row shows without a scroll bar: rows taller than the client area allows share
    // its height.
    const int nFitHeight = m_Grid.contentsRect().height() / kRows;
    for (int nRow = 0; nRow < kRows; ++nRow)
        m_Grid.SetRowHeight(nRow, std::min(m_Grid.GetRowHeight(nRow), nFitHeight));
    m_Grid.ResetScrollBars();
}

void CProgramDlg::FillRows()
{
    ShowPresetNames();
    for (int i = 0; i < PRESET_IMAGE_COUNT; ++i)
        m_Grid.SetItemText(i + 1, 0, std::to_string(i + 1));
    m_Grid.SetFocusCell(1, 1);
}

void CProgramDlg::ShowPresetNames()
{
    std::array<std::string, PRESET_IMAGE_COUNT> names;
    {
        // The worker writes the names it reads from the device under the lock.
        std::scoped_lock lock(g_csSendQueue);
        for (int i = 0; i < PRESET_IMAGE_COUNT; ++i)
            names[i] = BytesToText(g_PresetImages[i].Name().data(), ParamImage::NAME_SIZE);
    }
    for (int i = 0; i < PRESET_IMAGE_COUNT; ++i) {
        if (m_Grid.GetItemText(i + 1, 1) == names[i])
            continue;
        m_Grid.SetItemText(i + 1, 1, names[i]);
        m_Grid.RedrawCell(i + 1, 1);
    }
}

void CProgramDlg::ApplyLanguage()
{
    const bool bChinese = g_bChineseUi != 0;
    m_Grid.SetEditable(FALSE);
    if (m_nMode >= PRESET_DLG_LOAD && m_nMode <= PRESET_DLG_DELETE) {
        const UINT nMode = static_cast<UINT>(m_nMode);
        setWindowTitle(CStringTable::Text(IDS_PRESET_CAPTION_FIRST + nMode, bChinese));
        m_btnAction.setText(CStringTable::Text(IDS_PRESET_ACTION_FIRST + nMode, bChinese));
    }
    m_Grid.SetItemText(0, 0, CStringTable::Text(IDS_PRESET_HEAD_NUMBER, bChinese).toStdString());
    m_Grid.SetItemText(0, 1, CStringTable::Text(IDS_PRESET_HEAD_NAME, bChinese).toStdString());
    m_btnQuit.setText(CStringTable::Text(IDS_PRESET_QUIT, bChinese));
    m_Grid.viewport()->update();
}

bool CProgramDlg::focusNextPrevChild(bool)
{
    return true; // Tab moves nowhere
}

// --- requests

bool CProgramDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CProgramDlg> kMap[] = {
        {WM_COMMAND, &CProgramDlg::OnCommand},
        {WM_NOTIFY, &CProgramDlg::OnNotify},
        {WM_INPUT_MODE_CHANGED, &CProgramDlg::OnPresetGridLoad},
        {WM_PRESET_GRID_SAVE, &CProgramDlg::OnPresetGridSave},
        {WM_PRESET_GRID_DELETE, &CProgramDlg::OnPresetGridDelete},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CProgramDlg::OnCommand(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return 0;
    switch (LOWORD(wParam)) {
    case IDC_PRESET_ACTION:
        OnActionButton();
        break;
    case ID_PRESET_LOAD:
        OnLoadCommand();
        break;
    case ID_PRESET_SAVE_AS:
        OnSaveAsCommand();
        break;
    case ID_PRESET_DELETE:
        OnDeleteCommand();
        break;
    default:
        break; // the grid's own click
    }
    return 0;
}

LRESULT CProgramDlg::OnNotify(WPARAM wParam, LPARAM lParam)
{
    const auto* pHeader = reinterpret_cast<const GRID_NMHDR*>(lParam);
    if (wParam != IDC_PRESET_GRID || pHeader == nullptr)
        return 0;
    const CGridCellId cell(pHeader->iRow, pHeader->iColumn);
    switch (static_cast<int>(pHeader->hdr.code)) {
    case NM_DBLCLK:
        OnGridDblClk(cell);
        break;
    case GRID_NOTIFY_CELL_CLEARED:
        OnGridCellCleared(cell);
        break;
    case GRID_NOTIFY_END_EDIT:
        OnGridEndEdit(cell);
        break;
    default:
        break;
    }
    return 0;
}

void CProgramDlg::OnActionButton()
{
    RequestForMode(m_Grid.GetFocusCell(), false);
}

void CProgramDlg::OnGridDblClk(const CGridCellId& cell)
{
    RequestForMode(cell, true);
}

void CProgramDlg::OnGridCellCleared(const CGridCellId& cell)
{
    m_cellDelete = cell;
    Request(Action::Delete, m_cellDelete);
}

void CProgramDlg::OnGridEndEdit(const CGridCellId& cell)
{
    m_cellSave = cell;
    PostMessage(WM_PRESET_GRID_SAVE, 0, 0);
}

void CProgramDlg::OnLoadCommand()
{
    m_cellLoad = m_Grid.GetRightClickedCell();
    Request(Action::Load, m_cellLoad);
}

void CProgramDlg::OnSaveAsCommand()
{
    m_cellSave = m_Grid.GetRightClickedCell();
    Request(Action::Save, m_cellSave);
}

void CProgramDlg::OnDeleteCommand()
{
    m_cellDelete = m_Grid.GetRightClickedCell();
    Request(Action::Delete, m_cellDelete);
}

LRESULT CProgramDlg::OnPresetGridLoad(WPARAM, LPARAM)
{
    Request(Action::Load, m_cellLoad);
    return 0;
}

LRESULT CProgramDlg::OnPresetGridSave(WPARAM, LPARAM)
{
    Request(Action::Save, m_cellSave);
    return 0;
}

LRESULT CProgramDlg::OnPresetGridDelete(WPARAM, LPARAM)
{
    Request(Action::Delete, m_cellDelete);
    return 0;
}

void CProgramDlg::RequestForMode(const CGridCellId& cell, bool bPosted)
{
    switch (m_nMode) {
    case PRESET_DLG_LOAD:
        m_cellLoad = cell;
        if (bPosted)
            PostMessage(WM_INPUT_MODE_CHANGED, 0, 0);
        else
            Request(Action::Load, m_cellLoad);
        break;
    case PRESET_DLG_SAVE_AS:
        m_cellSave = cell;
        if (bPosted)
            PostMessage(WM_PRESET_GRID_SAVE, 0, 0);
        else
            Request(Action::Save, m_cellSave);
        break;
    case PRESET_DLG_DELETE:
        m_cellDelete = cell;
        if (bPosted)
            PostMessage(WM_PRESET_GRID_DELETE, 0, 0);
        else
            Request(Action::Delete, m_cellDelete);
        break;
    default:
        break;
    }
}

void CProgramDlg::Request(Action action, const CGridCellId& cell)
{
    // Rows 1..6 are the presets; anything else would read past the preset images.
    if (!IsPresetRow(cell.row))
        return;
    m_nPreset = cell.row;
    switch (action) {
    case Action::Load:
        LoadPreset();
        break;
    case Action::Save:
        AskNameAndSave();
        break;
    case Action::Delete:
        DeletePreset();
        break;
    }
}

// The link is asked at every request: the state the dialog was opened with is stale once
// the link drops while it is open. While the tuning is locked nothing is done and nothing
// is said: the view does not open the dialog then and ends it when the tuning locks while
// it is open, so only a request already under way (a posted one, a save whose name was
// being asked, a delete whose question was open) arrives here.
bool CProgramDlg::DeviceReady()
{
    if (g_bDeviceLocked)
        return false;
    m_bConnected = m_pView->IsConnected() ? TRUE : FALSE;
    if (!m_bConnected) {
        m_pView->ShowNotConnected();
        return false;
    }
    if (g_bDeviceSynced == 0) {
        AfxMessageBox(CStringTable::Text(IDS_PRESET_NOT_READ), MB_OK, PromptCaption());
        return false;
    }
    return true;
}

void CProgramDlg::AskNameAndSave()
{
    if (!DeviceReady())
        return;
    CSaveDlg entry(this);
    entry.m_nPreset = m_nPreset;
    const int nPreset = m_nPreset;
    if (entry.DoModal() != IDOK)
        return;
    m_strName = entry.m_strName;
    m_nPreset = nPreset;
    SavePreset();
}

// --- the actions

void CProgramDlg::LoadPreset()
{
    if (!IsPresetRow(m_nPreset) || !DeviceReady())
        return;
    {
        std::scoped_lock lock(g_csSendQueue);
        const auto name = g_PresetImages[m_nPreset - 1].Name();
        std::copy(name.begin(), name.end(), g_ParamImage.Name().begin());
    }
    m_pView->ReadAllFromDevice(m_nPreset, 0);
}

UINT CProgramDlg::NameCheckFailure() const
{
    if (m_strName.empty())
        return IDS_PRESET_NAME_EMPTY;
    if (IsBlankText(m_strName))
        return IDS_PRESET_NAME_BLANK;
    BYTE byField[ParamImage::NAME_SIZE] = {};
    if (!TextToField(byField, ParamImage::NAME_SIZE, m_strName))
        return 0xFFFFFFFF; // too long: TextToField has told the user
    if (IsPresetNameUsed(m_nPreset - 1, byField, TRUE, CSaveDlg::kMaxNameLength))
        return IDS_PRESET_NAME_USED;
    return 0;
}

void CProgramDlg::SavePreset()
{
    if (!IsPresetRow(m_nPreset))
        return;
    if (const UINT nFailure = NameCheckFailure()) {
        if (nFailure != 0xFFFFFFFF)
            AfxMessageBox(CStringTable::Text(nFailure), MB_OK, PromptCaption());
        return;
    }
    // The link may have dropped while the name was asked.
    if (!DeviceReady())
        return;
    // The name field is made first: TextToField may tell the user, never under the lock. A
    // name it refuses leaves the stored one as it was.
    std::array<BYTE, ParamImage::NAME_SIZE> field{};
    const bool bMade = TextToField(field.data(), ParamImage::NAME_SIZE, m_strName) != 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        const auto preset = g_PresetImages[m_nPreset - 1].Name();
        if (bMade)
            std::copy(field.begin(), field.end(), preset.begin());
        std::copy(preset.begin(), preset.end(), g_ParamImage.Name().begin());
    }
    m_Grid.SetItemText(m_nPreset, 1, m_strName);
    m_Grid.RedrawCell(m_nPreset, 1);
    m_pView->ShowPresetName(TRUE);
    m_pView->SendPreset(m_nPreset, TRUE);
}

void CProgramDlg::DeletePreset()
{
    if (!IsPresetRow(m_nPreset) || !DeviceReady())
        return;
    const QString strQuestion = CStringTable::Text(IDS_PRESET_DELETE_QUESTION).arg(m_nPreset);
    if (AfxMessageBox(strQuestion, MB_YESNO, PromptCaption()) != IDYES)
        return;
    // The link may have dropped while the question was open.
    if (!DeviceReady())
        return;
    m_strName.clear();
    bool bSelected = false;
    {
        std::scoped_lock lock(g_csSendQueue);
        auto name = g_PresetImages[m_nPreset - 1].Name();
        std::fill(name.begin(), name.end(), BYTE{0});
        bSelected = m_nPreset == g_byMachinePreset;
    }
    m_Grid.SetItemText(m_nPreset, 1, std::string());
    m_Grid.RedrawCell(m_nPreset, 1);
    if (bSelected)
        m_pView->SendPresetNameAndSelect(m_nPreset);
    else
        m_pView->SendCommand(0, m_nPreset);
}
