// The machine-preset dialog end to end: opened from the view's preset menu on the program
// connected to the tuned simulator over TCP, driven with clicks and keys while it is shown,
// and checked by the frames the simulator received and what it holds afterwards.
#include "ConnectedViewFixture.h"
#include "StripControls.h"
#include "WindowInput.h"

#include "app/CMessageBox.h"
#include "controls/buttons/CBitButton.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "pages/output/COutRoute_Dlg.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"
#include "tables/CProgramDlg.h"
#include "tables/CSaveDlg.h"

#include <QAbstractButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The view's preset-menu button.
constexpr UINT kPresetButtonId = IDC_MAIN_PRESET_MENU;

// Byte offsets inside an output block: the gain and the delay words.
constexpr std::size_t kGainOffset = 250;
constexpr std::size_t kDelayOffset = 252;

std::vector<BYTE> NameBytes(const std::string& strName)
{
    std::vector<BYTE> bytes(ParamImage::NAME_SIZE, 0);
    std::copy(strName.begin(), strName.end(), bytes.begin());
    return bytes;
}

class PresetDialogEndToEnd : public ConnectedViewFixture
{
protected:
    // Chooses a preset-menu item (720-722) on the view's preset button; the dialog it opens
    // is handed to drive while it is shown, the name entry to m_entry.
    void OpenFromMenu(UINT nItem, const std::function<void(CProgramDlg&)>& drive)
    {
        int nShown = 0;
        CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
            if (auto* pEntry = dynamic_cast<CSaveDlg*>(&dialog)) {
                m_entryLabels.push_back(pEntry->NumberLabel().text());
                m_entryTexts.push_back(pEntry->NameEdit().text());
                return m_entry ? m_entry(*pEntry) : static_cast<int>(IDCANCEL);
            }
            ++nShown;
            auto& presets = dynamic_cast<CProgramDlg&>(dialog);
            drive(presets);
            if (presets.isVisible())
                QTest::mouseClick(&presets.QuitButton(), Qt::LeftButton);
            return dialog.result();
        });
        CPopupMenuRunner::ScopedHook menuHook(
            [nItem](const std::vector<PopupMenuItem>&, const QPoint&) { return nItem; });
        auto* pPresetButton =
            qobject_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&View(), kPresetButtonId));
        ASSERT_NE(pPresetButton, nullptr);
        pPresetButton->click();
        EXPECT_EQ(nShown, 1);
        EXPECT_EQ(g_pProgramDlg, nullptr);
    }

    void AnswerEntryWith(const QString& strName)
    {
        m_entry = [strName](CSaveDlg& entry) {
            entry.NameEdit().selectAll();
            QTest::keyClicks(&entry.NameEdit(), strName);
            QTest::keyClick(&entry.NameEdit(), Qt::Key_Return);
            return entry.result();
        };
    }

    // Answers the program's questions with this answer, recording their texts.
    void AnswerQuestions(int nAnswer)
    {
        m_boxHook.emplace([this, nAnswer](CMessageBox& box) {
            m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
            if (m_onBox)
                m_onBox();
            return nAnswer;
        });
    }

    static QPoint CellCentre(CProgramDlg& dialog, int nRow)
    {
        CRect rect;
        dialog.Grid().GetCellRect(nRow, 1, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // A load or save transfer: the progress window shows and blocks the dialog, then the
    // window hides and the dialog takes input again.
    static void WaitForTransfer(CProgramDlg& dialog)
    {
        EXPECT_TRUE(WaitFor(
            [&] { return g_pDisplayDlg != nullptr && g_pDisplayDlg->Blocks(dialog); }, 10000));
        EXPECT_TRUE(WaitFor([] { return g_pDisplayDlg->isVisible(); }, 10000));
        ASSERT_TRUE(WaitFor(
            [&] {
                return g_bTransferBusy == 0 && !g_pDisplayDlg->Blocks(dialog) &&
                       !g_pDisplayDlg->isVisible();
            },
            60000));
    }

    std::vector<SimFrame> Blocks(int nOpcode, int nPreset) const
    {
        std::vector<SimFrame> frames;
        for (int i = 0; i < 4; ++i)
            frames.push_back({nOpcode, nPreset, 3, i, 0});
        for (int i = 0; i < 12; ++i)
            frames.push_back({nOpcode, nPreset, 4, i, 0});
        return frames;
    }

    std::vector<BYTE> SimName(int nPreset) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(nPreset);
        return {image.begin(), image.begin() + ParamImage::NAME_SIZE};
    }

    std::vector<BYTE> SimBlocks(int nPreset) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(nPreset);
        const std::size_t nFrom = ParamImage::BlockOffset(ParamImage::CLASS_MUSIC, 0);
        return {image.begin() + static_cast<std::ptrdiff_t>(nFrom), image.end()};
    }

    static std::vector<BYTE> LiveBlocks()
    {
        const BYTE* pData = g_ParamImage.Data();
        const std::size_t nFrom = ParamImage::BlockOffset(ParamImage::CLASS_MUSIC, 0);
        return {pData + nFrom, pData + ParamImage::SIZE};
    }

    std::function<int(CSaveDlg&)> m_entry;
    std::function<void()> m_onBox;
    std::vector<QString> m_entryLabels;
    std::vector<QString> m_entryTexts;
};

// Load: a double-click on row 4 recalls preset 4 into the live settings.
TEST_F(PresetDialogEndToEnd, ADoubleClickLoadsThePresetIntoTheLiveSettings)
{
    // Preset 4: its own name, and output 3 with a gain and a delay of its own.
    m_sim.Device().WriteImage(4, 0, NameBytes("Stage 4"));
    const std::size_t nOutput3 = ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 3);
    m_sim.Device().WriteImage(4, nOutput3 + kGainOffset, {0xE0, 0x01});  // 480
    m_sim.Device().WriteImage(4, nOutput3 + kDelayOffset, {0x2C, 0x01}); // 300
    Connect(false);
    const std::vector<BYTE> presetBlocks = SimBlocks(4);
    ASSERT_NE(presetBlocks, LiveBlocks());
    COutRoute_Dlg& strip = *View().GetOutputStrip(3);
    ASSERT_NE(GainSpinOf(strip).GetPos(), 480);
    ASSERT_NE(DelaySpinOf(strip).GetPos(), 300);
    const std::size_t nFrom = Received().size();
    OpenFromMenu(ID_LOAD_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        EXPECT_EQ(dialog.Grid().GetItemText(4, 1), "Stage 4");
        QTest::mouseDClick(dialog.Grid().viewport(), Qt::LeftButton, {}, CellCentre(dialog, 4));
        WaitForTransfer(dialog);
    });
    std::vector<SimFrame> expected = {Write(9, 5)};
    const std::vector<SimFrame> reads = Blocks(0xA2, 4);
    expected.insert(expected.end(), reads.begin(), reads.end());
    expected.push_back(Write(9, 0));
    expected.push_back(Write(9, 5));
    std::vector<SimFrame> frames = FramesOnceSince(nFrom);
    ASSERT_GE(frames.size(), expected.size());
    frames.resize(expected.size());
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(LiveBlocks(), presetBlocks);
    EXPECT_EQ(BytesToText(g_ParamImage.Name().data(), ParamImage::NAME_SIZE), "Stage 4");
    EXPECT_EQ(SimName(0), NameBytes("Stage 4"));
    EXPECT_EQ(g_byMachinePreset, 4);
    EXPECT_TRUE(m_boxes.empty());
    // The output strip shows the loaded gain and delay.
    EXPECT_EQ(GainSpinOf(strip).GetPos(), 480);
    EXPECT_EQ(DelaySpinOf(strip).GetPos(), 300);
}

// Save as: row 5, the action button, the name typed in the entry.
TEST_F(PresetDialogEndToEnd, SaveAsStoresTheLiveSettingsUnderTheNewNameAndItReadsBack)
{
    Connect(false);
    std::optional<SimFrame> last; // the previous round's last frame
    for (const QString& strName : {QStringLiteral("Lounge"), QStringLiteral("Thirteen char")}) {
        SCOPED_TRACE(strName.toStdString());
        m_entryLabels.clear();
        m_entryTexts.clear();
        AnswerEntryWith(strName);
        const std::size_t nFrom = Received().size();
        OpenFromMenu(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
            dialog.Grid().SetFocusCell(5, 1);
            QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
            WaitForTransfer(dialog);
            EXPECT_EQ(dialog.Grid().GetItemText(5, 1), strName.toStdString());
        });
        ASSERT_EQ(m_entryLabels.size(), 1u);
        EXPECT_EQ(m_entryLabels[0], QStringLiteral("No.5"));
        std::vector<SimFrame> expected = {Write(9, 0, 5), Write(9, 0), Write(9, 52)};
        const std::vector<SimFrame> writes = Blocks(0xA1, 5);
        expected.insert(expected.end(), writes.begin(), writes.end());
        expected.push_back(Write(9, 0)); // the synchronisation step sends the live name again
        const SimFrame* pLast = last ? &*last : nullptr;
        ASSERT_TRUE(WaitFor([&] { return FramesOnceSince(nFrom, pLast).size() >= expected.size(); },
                            10000));
        std::vector<SimFrame> frames = FramesOnceSince(nFrom, pLast);
        frames.resize(expected.size());
        EXPECT_EQ(frames, expected);
        last = expected.back();
        EXPECT_EQ(SimName(5), NameBytes(strName.toStdString()));
        EXPECT_EQ(SimBlocks(5), LiveBlocks());
    }
    // The entry showed the current name the second time.
    EXPECT_EQ(m_entryTexts.back(), QStringLiteral("Lounge"));

    // After a reconnection the list shows the name read from the device.
    View().ToggleConnection();
    ASSERT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 10000));
    ASSERT_TRUE(View().ToggleConnection());
    ASSERT_TRUE(
        WaitFor([&] { return g_bDeviceSynced == 1 && g_bTransferBusy == 0 && ViewTakesInput(); },
                kConnectedMs));
    OpenFromMenu(ID_DELETE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        EXPECT_EQ(dialog.Grid().GetItemText(5, 1), "Thirteen char");
        EXPECT_EQ(dialog.Grid().GetItemText(1, 1), "Club");
    });
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].strText.toStdString();
}

// Delete: another preset's name only; the selected preset's name and the selection 0; the
// Delete key answered No sends nothing and the list keeps the name meanwhile.
TEST_F(PresetDialogEndToEnd, DeleteErasesTheNameAndTheSelectionOfTheSelectedPreset)
{
    Connect(false);
    AnswerQuestions(IDYES);
    const std::vector<BYTE> blocks2 = SimBlocks(2);
    std::size_t nFrom = Received().size();
    OpenFromMenu(ID_DELETE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(2, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Grid().GetItemText(2, 1), "");
    });
    ASSERT_TRUE(WaitFor([&] { return SimName(2) == NameBytes(""); }, 10000));
    KeepRunning(200);
    EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{Write(9, 0, 2)});
    EXPECT_EQ(SimBlocks(2), blocks2);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Are you delete No.2 preset?"));

    // Preset 4 loaded, so selected on the device; deleted, the selection goes too.
    m_sim.Device().WriteImage(4, 0, NameBytes("Stage 4"));
    const std::size_t nLoadFrom = Received().size();
    OpenFromMenu(ID_LOAD_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(4, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
        WaitForTransfer(dialog);
    });
    ASSERT_EQ(g_byMachinePreset, 4);
    ASSERT_TRUE(WaitFor([&] { return SystemByte(52, 0) == 4; }, 10000));
    // The load ends with the volume restored after the name, past the transfer's end.
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<SimFrame> frames = FramesSince(nLoadFrom);
            const auto name = std::find(frames.begin(), frames.end(), Write(9, 0));
            return std::find(name, frames.end(), Write(9, 5)) != frames.end();
        },
        10000));
    nFrom = Received().size();
    OpenFromMenu(ID_DELETE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(4, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(WaitFor([&] { return FramesSince(nFrom).size() >= 2; }, 10000));
    KeepRunning(200);
    EXPECT_EQ(FramesSince(nFrom), (std::vector<SimFrame>{Write(9, 0, 4), Write(9, 52)}));
    EXPECT_EQ(SystemByte(52, 0), 0);
    EXPECT_EQ(SimName(4), NameBytes(""));

    // The Delete key on row 3 answered No: the list keeps the name while the question
    // shows, and nothing is sent.
    AnswerQuestions(IDNO);
    m_boxes.clear();
    nFrom = Received().size();
    OpenFromMenu(ID_DELETE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        m_onBox = [&] { EXPECT_EQ(dialog.Grid().GetItemText(3, 1), "Quiet"); };
        QApplication::setActiveWindow(&dialog);
        dialog.Grid().setFocus();
        QTest::mouseClick(dialog.Grid().viewport(), Qt::LeftButton, {}, CellCentre(dialog, 3));
        QTest::keyClick(&dialog.Grid(), Qt::Key_Delete);
        m_onBox = nullptr;
        EXPECT_EQ(dialog.Grid().GetItemText(3, 1), "Quiet");
    });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Are you delete No.3 preset?"));
    KeepRunning(300);
    EXPECT_TRUE(FramesSince(nFrom).empty());
    EXPECT_EQ(SimName(3), NameBytes("Quiet"));
}

// Enter and Esc leave the dialog open; in the name entry Esc cancels (nothing is saved)
// and Enter is OK; the close box ends the dialog.
TEST_F(PresetDialogEndToEnd, EnterAndEscKeepTheDialogOpenAndTheCloseBoxEndsIt)
{
    Connect(false);
    m_entry = [](CSaveDlg& entry) {
        QTest::keyClicks(&entry.NameEdit(), QStringLiteral("Gone"));
        QTest::keyClick(&entry.NameEdit(), Qt::Key_Escape);
        return entry.result();
    };
    const std::vector<BYTE> name6 = SimName(6);
    const std::size_t nFrom = Received().size();
    int nResult = -1;
    OpenFromMenu(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        QApplication::setActiveWindow(&dialog);
        for (QWidget* pTarget : {static_cast<QWidget*>(&dialog.Grid()),
                                 static_cast<QWidget*>(&dialog.ActionButton())}) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                pTarget->setFocus();
                QTest::keyClick(pTarget, key);
                EXPECT_TRUE(dialog.isVisible());
            }
        }
        dialog.Grid().SetFocusCell(6, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Grid().GetItemText(6, 1), "");
        EXPECT_TRUE(dialog.isEnabled());
        dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        nResult = dialog.result();
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_entryLabels, std::vector<QString>{QStringLiteral("No.6")});
    KeepRunning(300);
    EXPECT_TRUE(FramesSince(nFrom).empty());
    EXPECT_EQ(SimName(6), name6);
    EXPECT_TRUE(m_boxes.empty());
}

// A right-click on row 3 closed without a choice makes row 3 the action's row; the popup's
// load command loads in delete mode.
TEST_F(PresetDialogEndToEnd, TheRightClickedRowIsTheActionsRowAndThePopupActsInAnyMode)
{
    Connect(false);
    AnswerQuestions(IDYES);
    OpenFromMenu(ID_DELETE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        CPopupMenuRunner::ScopedHook closeHook(
            [](const std::vector<PopupMenuItem>&, const QPoint&) { return 0u; });
        QTest::mouseClick(dialog.Grid().viewport(), Qt::RightButton, {}, CellCentre(dialog, 3));
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Preset(), 3);
        m_boxes.clear();
        CPopupMenuRunner::ScopedHook loadHook(
            [](const std::vector<PopupMenuItem>&, const QPoint&) { return 714u; });
        QTest::mouseClick(dialog.Grid().viewport(), Qt::RightButton, {}, CellCentre(dialog, 1));
        WaitForTransfer(dialog);
        EXPECT_TRUE(m_boxes.empty());
    });
    EXPECT_EQ(g_byMachinePreset, 1);
    EXPECT_EQ(BytesToText(g_ParamImage.Name().data(), ParamImage::NAME_SIZE), "Club");
}

// Refusals: while the connect sequence still reads, and after the link has closed, every
// action tells why and sends nothing.
TEST_F(PresetDialogEndToEnd, NothingIsSentBeforeTheDeviceIsReadOrWithoutALink)
{
    AnswerEntryWith(QStringLiteral("Lounge"));
    AnswerQuestions(IDYES);
    StartWithSlowDevice();
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && g_bTransferBusy != 0; }, 10000));
    const struct
    {
        UINT nItem;
        const char* pszName;
    } actions[] = {{ID_LOAD_MACHINE_PRESET, "load"},
                   {ID_SAVE_MACHINE_PRESET, "save"},
                   {ID_DELETE_MACHINE_PRESET, "delete"}};
    auto runEach = [&](const QString& strWhy) {
        for (const auto& action : actions) {
            SCOPED_TRACE(action.pszName);
            m_boxes.clear();
            m_entryLabels.clear();
            int nShown = 0;
            CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
                if (dynamic_cast<CSaveDlg*>(&dialog) != nullptr) {
                    m_entryLabels.push_back({});
                    return static_cast<int>(IDCANCEL);
                }
                ++nShown;
                auto& presets = dynamic_cast<CProgramDlg&>(dialog);
                presets.Grid().SetFocusCell(4, 1);
                QTest::mouseClick(&presets.ActionButton(), Qt::LeftButton);
                return static_cast<int>(IDCANCEL);
            });
            View().OnCmdMsg(action.nItem);
            EXPECT_EQ(nShown, 1);
            EXPECT_TRUE(m_entryLabels.empty());
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText, strWhy);
        }
    };
    const std::size_t nFrom = Received().size();
    runEach(QStringLiteral("The device data has not been read yet, please wait!"));
    m_sim.SetFaults({});
    ASSERT_TRUE(
        WaitFor([&] { return g_bDeviceSynced == 1 && g_bTransferBusy == 0; }, kConnectedMs));
    // The connect ends with the name write, which the worker may still have on its way when
    // the window is done: the frames are taken once it is in.
    const std::vector<SimFrame> sequence = ConnectSequence();
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::vector<SimFrame> since = FramesSince(nFrom);
            return !since.empty() && since.back() == sequence.back();
        },
        10000));
    // Only the rest of the connect sequence arrived meanwhile (a frame written again after
    // a receive wait counts once).
    std::vector<SimFrame> frames = FramesSince(nFrom);
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    ASSERT_LE(frames.size(), sequence.size());
    EXPECT_EQ(frames,
              std::vector<SimFrame>(sequence.end() - static_cast<std::ptrdiff_t>(frames.size()),
                                    sequence.end()));

    View().ToggleConnection();
    ASSERT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 10000));
    const std::size_t nClosed = Received().size();
    runEach(QStringLiteral("Not connected devices"));
    KeepRunning(200);
    EXPECT_EQ(Received().size(), nClosed);
    EXPECT_EQ(BytesToText(g_PresetImages[3].Name().data(), ParamImage::NAME_SIZE), "");
}

// While its save runs the dialog takes no click, key or wheel and looks the same; the
// worker waits for the queue's lock meanwhile, so the save is still under way. Afterwards
// the same input works.
TEST_F(PresetDialogEndToEnd, ADialogBlockedByItsSaveTakesNoInputUntilTheSaveEnds)
{
    Connect(false);
    AnswerEntryWith(QStringLiteral("Blocked"));
    const std::size_t nFrom = Received().size();
    OpenFromMenu(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(5, 1);
        {
            std::scoped_lock lock(g_csSendQueue);
            ClickThroughWindow(dialog.ActionButton());
            ASSERT_TRUE(g_pDisplayDlg->Blocks(dialog));
            const QImage shown = dialog.grab().toImage();
            ClickThroughWindow(dialog.QuitButton());
            DoubleClickThroughWindow(*dialog.Grid().viewport(), CellCentre(dialog, 2)); // a load
            WheelThroughWindow(*dialog.Grid().viewport(), -120);
            QTest::keyClick(&dialog.Grid(), Qt::Key_Up);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Grid().GetFocusCell().row, 5);
            EXPECT_EQ(m_entryLabels.size(), 1u);
            EXPECT_EQ(dialog.grab().toImage(), shown);
        }
        WaitForTransfer(dialog);
        QTest::keyClick(&dialog.Grid(), Qt::Key_Up);
        EXPECT_EQ(dialog.Grid().GetFocusCell().row, 4);
        ClickThroughWindow(dialog.QuitButton());
        EXPECT_FALSE(dialog.isVisible());
    });
    std::vector<SimFrame> expected = {Write(9, 0, 5), Write(9, 0), Write(9, 52)};
    const std::vector<SimFrame> writes = Blocks(0xA1, 5);
    expected.insert(expected.end(), writes.begin(), writes.end());
    ASSERT_TRUE(WaitFor([&] { return FramesOnceSince(nFrom).size() >= expected.size(); }, 10000));
    KeepRunning(200);
    std::vector<SimFrame> frames = FramesOnceSince(nFrom);
    ASSERT_GE(frames.size(), expected.size());
    EXPECT_EQ(std::vector<SimFrame>(frames.begin(), frames.begin() + 19), expected);
    for (const SimFrame& frame : frames)
        EXPECT_NE(frame.nOpcode, 0xA2) << frame << ": a load's read";
}

// The dialog open when a connect's read begins takes no input until the read is loaded:
// its save and load start nothing on a device not yet read, then work.
TEST_F(PresetDialogEndToEnd, AConnectsReadHoldsTheOpenDialogsSaveAndLoadUntilItIsLoaded)
{
    Connect(false);
    OpenFromMenu(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        View().ToggleConnection();
        ASSERT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 10000));
        OpenLog();
        ASSERT_TRUE(View().ToggleConnection());
        ASSERT_TRUE(WaitFor([&] { return g_pDisplayDlg->Blocks(dialog); }, kConnectedMs));
        {
            std::scoped_lock lock(g_csSendQueue); // the read stays under way
            ASSERT_EQ(g_bDeviceSynced, 0);
            dialog.Grid().SetFocusCell(5, 1);
            ClickThroughWindow(dialog.ActionButton());
            DoubleClickThroughWindow(*dialog.Grid().viewport(), CellCentre(dialog, 2));
            EXPECT_TRUE(m_entryLabels.empty());
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                return g_bDeviceSynced == 1 && !g_pDisplayDlg->Blocks(dialog) &&
                       !g_pDisplayDlg->isVisible();
            },
            kConnectedMs));
        std::string strWhy;
        EXPECT_TRUE(SequenceThenPolls(0, &strWhy)) << strWhy;
        ClickThroughWindow(dialog.ActionButton()); // the name entry, cancelled
        EXPECT_EQ(m_entryLabels.size(), 1u);
    });
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].strText.toStdString();
}

// A save whose link closes while the name entry is open changes nothing.
TEST_F(PresetDialogEndToEnd, ASaveWhoseLinkClosesDuringTheNameEntryChangesNothing)
{
    Connect(false);
    const ParamImage live = g_ParamImage;
    const std::vector<BYTE> name6 = SimName(6);
    m_entry = [this](CSaveDlg& entry) {
        View().ToggleConnection();
        EXPECT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 10000));
        QTest::keyClicks(&entry.NameEdit(), QStringLiteral("Lounge"));
        QTest::keyClick(&entry.NameEdit(), Qt::Key_Return);
        return entry.result();
    };
    OpenFromMenu(ID_SAVE_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(6, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Grid().GetItemText(6, 1), "");
    });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Not connected devices"));
    EXPECT_EQ(BytesToText(g_PresetImages[5].Name().data(), ParamImage::NAME_SIZE), "");
    EXPECT_EQ(g_ParamImage, live);
    EXPECT_EQ(SimName(6), name6);
}

// A machine preset stored locked (the marks in its outputs, its password in output 0),
// loaded while the window is unlocked: the processor takes the preset as its live tuning,
// marks and all, and the window locks with the preset's password, as the device will
// report it when read again; the dialog, which a locked tuning does not offer, ends.
TEST_F(PresetDialogEndToEnd, ALockedPresetLoadedLocksTheWindowAsTheDevice)
{
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        m_sim.Device().WriteImage(2, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, i) + 289,
                                  {'!'});
    m_sim.Device().WriteImage(2, ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 0) + 290,
                              {'5', '5', '5', '1', '2', '3'});
    Connect(false);
    ASSERT_EQ(g_bDeviceLocked, 0);
    bool bEnded = false;
    OpenFromMenu(ID_LOAD_MACHINE_PRESET, [&](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(2, 1);
        dialog.ActionButton().click();
        WaitForTransfer(dialog);
        bEnded = !dialog.isVisible();
    });
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(g_bDeviceLocked, 1);
    EXPECT_EQ(g_strLockPassword, "555123");
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LOCK)->GetCheck());
    const std::vector<BYTE> live = m_sim.Device().Image(0);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        EXPECT_EQ(live[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, i) + 289], '!') << i;
    const auto password = live.begin() + ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, 0) + 290;
    EXPECT_EQ(std::string(password, password + 6), "555123");
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
