#include "app/CPresetsRole.h"

#include "app/CDefSourceDlg.h"
#include "app/CINIT.h"
#include "app/CTuningLock.h"
#include "app/CVXM350View.h"
#include "app/CViewLanguage.h"
#include "comm/CDeviceOperations.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "pages/output/CCurSYSDlg.h"
#include "platform/CTextBytes.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsConfirm.h"
#include "tables/CDataViewDlg.h"
#include "tables/CProgramDlg.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <array>
#include <mutex>

namespace {

constexpr std::string_view kCustomCn = "自定义";

// The live image's preset name, read under the queue lock that its writers hold (the
// worker's synchronisation step, a loaded file's title).
std::string LiveName()
{
    std::array<BYTE, ParamImage::NAME_SIZE> name{};
    {
        std::scoped_lock lock(g_csSendQueue);
        std::ranges::copy(g_ParamImage.Name(), name.begin());
    }
    return BytesToText(name.data(), name.size());
}

} // namespace

CPresetsRole::CPresetsRole(CVXM350View& view, CKTV_Data* pModel, CDeviceOperations& operations)
    : m_view(view), m_pModel(pModel), m_ops(operations),
      m_pNameButton(CDialogBuilder::Item<CBitButton>(&view, IDC_MAIN_PRESET_NAME)),
      m_pNameEdit(CDialogBuilder::Item<QLineEdit>(&view, IDC_MAIN_PRESET_NAME_EDIT)),
      m_pMenuButton(CDialogBuilder::Item<CXPButton>(&view, IDC_MAIN_PRESET_MENU))
{
    for (std::size_t i = 0; i < m_presetButtons.size(); ++i)
        m_presetButtons[i] =
            CDialogBuilder::Item<CXPButton>(&view, IDC_MAIN_PRESET_FIRST + static_cast<UINT>(i));
}

void CPresetsRole::CreatePanels()
{
    m_pNameButton->SetDisabledBitmaps(718, 716);
    m_pNameButton->SetDisabledTextColor(0x8B0E0E);
    m_pNameButton->SetTextFormat(0);
    m_pNameButton->SetTextLeftOffset(50);
    m_pNameButton->setText(QString());
}

void CPresetsRole::CreateFonts()
{
    m_fontName.CreateFont(20, 400, "Arial");
    m_pNameEdit->setFont(m_fontName);
    m_pNameButton->setFont(m_fontName);
    m_pNameButton->SetDisabledFont(&m_fontName);
}

void CPresetsRole::LoadMenu()
{
    m_menuPreset.LoadMenu(IDR_PRESET_MENU);
}

void CPresetsRole::ApplyMenuSkin()
{
    if (g_bChineseUi)
        m_pMenuButton->SetBitmaps(8701, 8710, 8710, 8710, 8710, 8710);
    else
        m_pMenuButton->SetBitmaps(8720, 8730, 8730, 8730, 8730, 8730);
}

// --- IProgramHost

void CPresetsRole::ReadAllFromDevice(int nPreset, int nUnused)
{
    m_view.ReadAllFromDevice(nPreset, nUnused);
}

void CPresetsRole::SendPresetNameAndSelect(int nPreset)
{
    m_ops.SendPresetNameAndSelect(nPreset);
}

void CPresetsRole::SendPreset(int nPreset, BOOL bFull)
{
    m_view.SendPreset(nPreset, bFull);
}

void CPresetsRole::ShowPresetName(BOOL bSendName)
{
    const QString strName = QString::fromStdString(LiveName()).trimmed();
    m_pNameButton->SetCheck(strName.isEmpty() ? FALSE : TRUE);
    m_pNameEdit->setText(strName);
    m_pNameButton->setText(strName);
    g_bSendItem0 = bSendName ? 1 : 0;
}

// --- the preset name

LRESULT CPresetsRole::OnShowCustomName()
{
    m_pNameButton->SetCheck(TRUE);
    m_pNameButton->setText(
        QString::fromStdString(g_bChineseUi ? std::string(kCustomCn) : g_strPresetName));
    g_bSendItem0 = 1;
    return 0;
}

void CPresetsRole::RelabelCustomCaption(bool bChinese)
{
    m_pNameButton->setText(CViewLanguage::SwapCustomCaption(
        m_pNameButton->text(), bChinese, g_bDeviceSynced != 0, g_byMachinePreset));
}

void CPresetsRole::UpdatePresetNameButton()
{
    const QString strName = QString::fromStdString(LiveName()).trimmed();
    if (strName.isEmpty()) {
        m_pNameButton->SetCheck(FALSE);
        m_pNameButton->setText(QString());
        return;
    }
    m_pNameButton->SetCheck(TRUE);
    if (strName == QLatin1String("Custom") && g_byMachinePreset == 0 && g_bChineseUi)
        m_pNameButton->setText(QString::fromUtf8(kCustomCn.data(), kCustomCn.size()));
    else
        m_pNameButton->setText(strName);
}

void CPresetsRole::ShowPresetNameButton(const QString& strText, BOOL bChecked)
{
    m_pNameButton->SetCheck(bChecked);
    m_pNameButton->setText(strText);
    m_pNameButton->update();
}

// The title of a loaded preset file as the preset name. The title counts in GBK bytes, at
// most 13; a 13-byte title whose twelfth byte is a one-byte character loses its thirteenth,
// and a title cut inside a two-byte character loses the lone lead byte. The image keeps the
// one-byte characters of what is shown (the preset name where there are none), so the
// stored name and the display never disagree.
void CPresetsRole::SetPresetNameFromFile(const QString& strTitle)
{
    constexpr std::size_t kMaxBytes = 13;
    const std::string strGbk = CTextBytes::Utf8ToGbk(strTitle.toStdString());
    std::size_t n = std::min(strGbk.size(), kMaxBytes);
    std::string strShown, strStored;
    for (std::size_t i = 0; i < n;) {
        const auto by = static_cast<unsigned char>(strGbk[i]);
        if (CTextBytes::IsGbkLeadByte(by)) {
            if (i + 1 >= n)
                break; // a lead byte without its trail byte
            strShown.append(strGbk, i, 2);
            i += 2;
            continue;
        }
        if (n == kMaxBytes && i == 11)
            n = 12; // the twelfth byte is a one-byte character: the thirteenth goes
        strShown.push_back(static_cast<char>(by));
        if (by < 0x80)
            strStored.push_back(static_cast<char>(by));
        ++i;
    }
    const QString strDisplay = QString::fromStdString(CTextBytes::GbkToUtf8(strShown));
    m_pNameEdit->setText(strDisplay);
    m_pNameButton->SetCheck(strDisplay.isEmpty() ? FALSE : TRUE);
    m_pNameButton->setText(strDisplay);
    // The field is made first (TextToField may tell the user, and keeps the old name when the
    // text is too long), then copied under the lock: the worker builds frames from the image.
    std::array<BYTE, ParamImage::NAME_SIZE> field{};
    if (TextToField(field.data(), ParamImage::NAME_SIZE,
                    strStored.empty() ? g_strPresetName : strStored)) {
        std::scoped_lock lock(g_csSendQueue);
        std::copy(field.begin(), field.end(), g_ParamImage.Name().begin());
    }
    g_strPresetNameSent = strDisplay.toStdString();
    g_bSendItem0 = 1;
}

// --- commands

// Preset buttons 2066..2069 (hidden by the form): another preset's row of the mode table.
void CPresetsRole::OnPresetButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_presetButtons.size()) || g_byCurPreset == nIndex)
        return;
    HighlightPresetButton(nIndex, TRUE);
    m_ops.SendCommand(ITEM_MODE_TABLE, 0);
}

void CPresetsRole::HighlightPresetButton(int nIndex, BOOL bSelect)
{
    if (bSelect && nIndex == g_byCurPreset)
        return;
    if (g_byCurPreset < m_presetButtons.size())
        m_presetButtons[g_byCurPreset]->SetCheck(0);
    if (bSelect)
        SetSetting(g_byCurPreset, static_cast<BYTE>(nIndex));
}

// Button 8801: the preset and file popup (menu 112). The machine-preset items and the
// all-presets file items need a device; the one-preset file items never do. While the
// tuning is locked the items that would replace it or write the stored presets are greyed
// (the machine-preset items and both file loads); the saves stay.
void CPresetsRole::OnPresetMenuButton()
{
    QMenu* pPopup = m_menuPreset.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    const QList<QAction*> actions = pPopup->actions();
    for (int nPos : {0, 1, 2, 7, 8}) {
        if (nPos < actions.size())
            actions[nPos]->setEnabled(m_view.IsConnected() != FALSE);
    }
    for (int nPos : {4, 5}) {
        if (nPos < actions.size())
            actions[nPos]->setEnabled(true);
    }
    CTuningLock::GreyEditItems(m_menuPreset);
    const QPoint ptScreen = m_pMenuButton->mapToGlobal(QPoint(0, m_pMenuButton->height() + 2));
    if (const UINT nId = CPopupMenuRunner::Track(*pPopup, ptScreen))
        m_view.OnCmdMsg(nId);
}

bool CPresetsRole::IsConnected()
{
    return m_view.IsConnected();
}

void CPresetsRole::SendCommand(int nItem, int nPreset)
{
    m_ops.SendCommand(nItem, nPreset);
}

void CPresetsRole::ShowNotConnected()
{
    m_view.Connection().ShowNotConnected();
}

void CPresetsRole::RunMachinePresetDialog(int nMode)
{
    CProgramDlg dialog(*this);
    dialog.m_bConnected = m_view.IsConnected();
    dialog.m_nMode = nMode;
    dialog.DoModal();
    g_pProgramDlg = nullptr;
}

void CPresetsRole::CloseMachinePresetDialog()
{
    if (g_pProgramDlg != nullptr && g_pProgramDlg->isVisible())
        g_pProgramDlg->EndDialog(IDCANCEL);
}

// Menu 32775: after the warning, system item 96 restores the processor's factory settings
// and the device is read again once it has accepted them, so that the window shows them
// also when the processor does not restart (or restarts without dropping the link);
// without a link a notice says so (2 s).
void CPresetsRole::OnRestoreFactory()
{
    CINIT dialog(&m_view);
    if (dialog.DoModal() != IDOK)
        return;
    if (!m_ops.RestoreFactorySettings())
        AfxMessageBox(CStringTable::Text(IDS_NO_CONNECTION), MB_OK, 2000);
}

// Menu 32776: the source the processor selects at power-up (item 8), applied as chosen.
void CPresetsRole::OnBootDefaultSource()
{
    CDefSourceDlg dialog([this](int nItem) { m_ops.SendCommand(nItem, 0); }, &m_view);
    dialog.DoModal();
}

void CPresetsRole::OnSystemButton()
{
    CCurSYSDlg dialog(m_pModel);
    dialog.DoModal();
}

void CPresetsRole::OpenDataView()
{
    CDataViewDlg dialog(*this, m_pModel);
    dialog.DoModal();
}
