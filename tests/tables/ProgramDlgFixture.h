// The machine-preset dialog over a fake view that records what the dialog asks of it: the
// dialog runs through the modal hook, which hands it (and the name entry it opens) to the
// test; message boxes are answered by the fixture and recorded.
#pragma once

#include "WaitFor.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "res/AfxMessageBox.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIdsTables.h"
#include "res/WinResTypes.h"
#include "tables/CProgramDlg.h"
#include "tables/CSaveDlg.h"
#include "tables/IProgramHost.h"

#include <QApplication>
#include <QTest>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Records each request to the view as a string with its arguments, in call order; the link state
// is a settable flag, and each time it is asked, the ask is counted.
class CFakeProgramHost : public IProgramHost
{
public:
    void ReadAllFromDevice(int nPreset, int nUnused) override
    {
        Record("ReadAllFromDevice " + std::to_string(nPreset) + " " + std::to_string(nUnused));
    }
    void SendPresetNameAndSelect(int nPreset) override
    {
        Record("SendPresetNameAndSelect " + std::to_string(nPreset));
    }
    void SendPreset(int nPreset, BOOL bFull) override
    {
        Record("SendPreset " + std::to_string(nPreset) + " " + std::to_string(bFull));
    }
    void ShowPresetName(BOOL bSendName) override
    {
        Record("ShowPresetName " + std::to_string(bSendName));
    }
    bool IsConnected() override
    {
        ++nConnectionAsked;
        // The hook runs before the answer, so a test can drop the link or take a lock at the
        // moment the dialog asks.
        if (onConnectionAsked)
            onConnectionAsked();
        return bConnected;
    }
    void SendCommand(int nItem, int nPreset) override
    {
        Record("SendCommand " + std::to_string(nItem) + " " + std::to_string(nPreset));
    }
    void ShowNotConnected() override { Record("ShowNotConnected"); }

    void Record(const std::string& strCall) { calls.push_back(strCall); }

    bool bConnected = true;
    int nConnectionAsked = 0;
    std::function<void()> onConnectionAsked; // runs at every ask, before the answer
    std::vector<std::string> calls;
};

// One message box as the handler received it: text, type flags and value.
struct ShownBox
{
    QString strText;
    UINT nType;
    int nValue;
};

class ProgramDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets the model, sets the English UI and a synced device, and names presets 1, 2, 3 and
        // 5 (indices 0, 1, 2, 4); presets 4 and 6 are left empty.
        ResetModelState();
        g_bChineseUi = 0;
        g_bDeviceSynced = 1;
        SetPresetName(0, "Club");
        SetPresetName(1, "Concert");
        SetPresetName(2, "Quiet");
        SetPresetName(4, "Stage5");
        // Records the box and runs m_onBox while it is "shown"; boxes whose low four type bits are
        // MB_YESNO get m_nBoxAnswer, and every other box gets IDOK. The previous handler is kept
        // for TearDown.
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT nType, int nValue) {
            m_boxes.push_back({strText, nType, nValue});
            if (m_onBox)
                m_onBox();
            return (nType & 0xF) == MB_YESNO ? m_nBoxAnswer : IDOK;
        });
        m_modalHook.emplace([this](QDialog& dialog) {
            // The name entry is recorded by its number label and answered by m_entry, or cancelled
            // when no answer is set.
            if (auto* pEntry = dynamic_cast<CSaveDlg*>(&dialog)) {
                m_entries.push_back(pEntry->NumberLabel().text());
                return m_entry ? m_entry(*pEntry) : static_cast<int>(IDCANCEL);
            }
            // Any other dialog must be the preset dialog, which must also be the one in
            // g_pProgramDlg; drive runs on it, and its own result is returned.
            auto& presets = dynamic_cast<CProgramDlg&>(dialog);
            EXPECT_EQ(g_pProgramDlg, &presets);
            if (m_drive)
                m_drive(presets);
            return dialog.result();
        });
        m_menuHook.emplace(
            [this](const std::vector<PopupMenuItem>&, const QPoint&) { return m_nMenuChoice; });
    }

    void TearDown() override
    {
        // Restores the previous box handler and removes both hooks before resetting the model.
        SetMessageBoxHandler(m_oldBoxes);
        m_modalHook.reset();
        m_menuHook.reset();
        g_pProgramDlg = nullptr;
        ResetModelState();
    }

    static void SetPresetName(int nIndex, const std::string& strName)
    {
        auto name = g_PresetImages[nIndex].Name();
        // The whole field is zeroed first, so a shorter name leaves no bytes of an earlier one
        // behind.
        std::fill(name.begin(), name.end(), BYTE{0});
        TextToField(name.data(), ParamImage::NAME_SIZE, strName);
    }
    static void SetLiveName(const std::string& strName)
    {
        auto name = g_ParamImage.Name();
        std::fill(name.begin(), name.end(), BYTE{0});
        TextToField(name.data(), ParamImage::NAME_SIZE, strName);
    }
    static std::string PresetName(int nIndex)
    {
        return BytesToText(g_PresetImages[nIndex].Name().data(), ParamImage::NAME_SIZE);
    }
    static std::string LiveName()
    {
        return BytesToText(g_ParamImage.Name().data(), ParamImage::NAME_SIZE);
    }

    // Runs the dialog in a mode; drive works on it while it is shown.
    void Run(int nMode, const std::function<void(CProgramDlg&)>& drive)
    {
        CProgramDlg dialog(m_host);
        // The link is asked once here to set up the dialog; the count is reset afterwards, so
        // tests count only the asks the dialog makes itself.
        dialog.m_bConnected = m_host.IsConnected() ? TRUE : FALSE;
        m_host.nConnectionAsked = 0;
        dialog.m_nMode = nMode;
        m_drive = drive;
        // DoModal goes through the modal hook, which runs drive while the dialog is shown.
        dialog.DoModal();
        m_drive = nullptr;
    }

    // The name entry answers OK with this name typed over the pre-filled one.
    void AnswerEntryWith(const QString& strName)
    {
        m_entry = [strName](CSaveDlg& entry) {
            // Selecting everything first makes the typed name replace the pre-filled one.
            entry.NameEdit().selectAll();
            QTest::keyClicks(&entry.NameEdit(), strName);
            QTest::mouseClick(&entry.OkButton(), Qt::LeftButton);
            return entry.result();
        };
    }

    // A notification of the grid, as the grid sends it.
    static void Notify(CProgramDlg& dialog, int nCode, int nRow, int nCol = 1)
    {
        GRID_NMHDR header;
        header.hdr.hwndFrom = &dialog.Grid();
        header.hdr.idFrom = IDC_PRESET_GRID;
        header.hdr.code = static_cast<UINT>(nCode);
        header.iRow = nRow;
        header.iColumn = nCol;
        // Sent, not posted, so the dialog handles the notification before this returns.
        dialog.SendMessage(WM_NOTIFY, IDC_PRESET_GRID, reinterpret_cast<LPARAM>(&header));
    }

    // The centre of a cell of the dialog's grid, in viewport coordinates.
    static QPoint CellCentre(CProgramDlg& dialog, int nRow, int nCol = 1)
    {
        CRect rect;
        dialog.Grid().GetCellRect(nRow, nCol, &rect);
        // The midpoint of the cell rectangle: left 0, right 60, top 20, bottom 40 gives (30, 30).
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Lets posted messages arrive.
    static void Settle() { QApplication::processEvents(); }

    CFakeProgramHost m_host;
    std::vector<ShownBox> m_boxes;
    std::vector<QString> m_entries; // the number labels of the name entries shown
    // The answer to every Yes/No box; IDYES unless a test changes it.
    int m_nBoxAnswer = IDYES;
    UINT m_nMenuChoice = 0;
    std::function<void()> m_onBox;
    std::function<int(CSaveDlg&)> m_entry;
    // Set only for the length of a Run.
    std::function<void(CProgramDlg&)> m_drive;
    MessageBoxHandler m_oldBoxes;
    // Held in an optional so TearDown can remove the hook before the model is reset.
    std::optional<CModalRunner::ScopedHook> m_modalHook;
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
};
