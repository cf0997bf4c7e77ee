// The machine-preset dialog over a fake view: its texts and rows, which request each
// trigger makes in each mode, the checks of a save, the refusals without a link or before
// the device is read, the delete question, and the keys that must not close it.
#include "ProgramDlgFixture.h"

#include "model/image/SendQueueLock.h"
#include "res/CStringTable.h"

#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::vector<std::string> Calls(std::initializer_list<std::string> calls)
{
    return calls;
}

// Types a text key by key, any character (QTest's key clicks take ASCII only).
void TypeText(QWidget* pWidget, const QString& strText)
{
    for (const QChar ch : strText)
        QTest::sendKeyEvent(QTest::Click, pWidget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

TEST_F(ProgramDlgTest, EachModeShowsItsTextsAndTheSixPresets)
{
    struct Row
    {
        int nMode;
        bool bChinese;
        const char* pszCaption;
        const char* pszAction;
        const char* pszHeadNumber;
        const char* pszHeadName;
        const char* pszQuit;
    };
    const Row rows[] = {
        {0, false, "Load Machine Preset", "Load", "No.", "Preset", "Quit"},
        {1, false, "Save As Machine Preset", "Save", "No.", "Preset", "Quit"},
        {2, false, "Delete Machine Preset", "Delete", "No.", "Preset", "Quit"},
        {0, true, "加载 机器预置场景", "加载", "序号", "场景名", "退出"},
        {1, true, "另存为 机器预置场景", "保存", "序号", "场景名", "退出"},
        {2, true, "删除 机器预置场景", "删除", "序号", "场景名", "退出"},
    };
    // A name field starting with a zero byte shows as empty.
    g_PresetImages[5].Name()[0] = 0;
    g_PresetImages[5].Name()[1] = 'X';
    for (const Row& row : rows) {
        g_bChineseUi = row.bChinese ? 1 : 0;
        Run(row.nMode, [&](CProgramDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(row.pszCaption));
            EXPECT_EQ(dialog.ActionButton().text(), QString::fromUtf8(row.pszAction));
            EXPECT_EQ(dialog.QuitButton().text(), QString::fromUtf8(row.pszQuit));
            CComboGridCtrl& grid = dialog.Grid();
            EXPECT_EQ(grid.GetItemText(0, 0), row.pszHeadNumber);
            EXPECT_EQ(grid.GetItemText(0, 1), row.pszHeadName);
            ASSERT_EQ(grid.GetRowCount(), 7);
            ASSERT_EQ(grid.GetColumnCount(), 2);
            const char* const names[] = {"Club", "Concert", "Quiet", "", "Stage5", ""};
            for (int nRow = 1; nRow <= 6; ++nRow) {
                EXPECT_EQ(grid.GetItemText(nRow, 0), std::to_string(nRow));
                EXPECT_EQ(grid.GetItemText(nRow, 1), names[nRow - 1]);
                EXPECT_EQ(grid.GetItemFormat(nRow, 1), 0x8025u);
            }
            EXPECT_EQ(grid.GetFocusCell(), CGridCellId(1, 1));
            EXPECT_EQ(dialog.Preset(), 1);
            EXPECT_FALSE(grid.IsEditable());
            // Every row and both columns show, with no scroll bar.
            EXPECT_EQ(grid.GetColumnWidth(1), 262);
            EXPECT_LE(grid.GetVirtualWidth(), grid.viewport()->width());
            EXPECT_LE(grid.GetVirtualHeight(), grid.viewport()->height());
            EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
            EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
        });
    }
    EXPECT_TRUE(m_host.calls.empty());
}

// Every trigger in every mode: the action it makes and the preset it acts on. A load reads
// the preset, a save opens the name entry and stores under the typed name, a delete asks
// and erases the name (preset n is not the device's selected one here).
TEST_F(ProgramDlgTest, EachTriggerInEachModeActsOnItsRow)
{
    enum Trigger { Button, DoubleClick, DeleteKey, EndEdit, Menu714, Menu713, Menu715 };
    enum Expect { Load, Save, Delete };
    struct Row
    {
        Trigger trigger;
        int nMode;
        Expect expect;
    };
    const Row rows[] = {
        {Button, 0, Load},      {Button, 1, Save},      {Button, 2, Delete},
        {DoubleClick, 0, Load}, {DoubleClick, 1, Save}, {DoubleClick, 2, Delete},
        {DeleteKey, 0, Delete}, {DeleteKey, 1, Delete}, {DeleteKey, 2, Delete},
        {EndEdit, 0, Save},     {EndEdit, 2, Save},     {Menu714, 2, Load},
        {Menu714, 1, Load},     {Menu713, 0, Save},     {Menu713, 2, Save},
        {Menu715, 0, Delete},   {Menu715, 1, Delete},
    };
    AnswerEntryWith(QStringLiteral("Lounge"));
    int nRow = 2;
    for (const Row& row : rows) {
        nRow = nRow % 6 + 1; // rows 3, 4, 5, 6, 1, 2 ...
        SCOPED_TRACE(testing::Message()
                     << "trigger " << row.trigger << " mode " << row.nMode << " row " << nRow);
        m_host.calls.clear();
        m_boxes.clear();
        m_entries.clear();
        SetPresetName(nRow - 1, "Old");
        Run(row.nMode, [&](CProgramDlg& dialog) {
            CComboGridCtrl& grid = dialog.Grid();
            switch (row.trigger) {
            case Button:
                grid.SetFocusCell(nRow, 1);
                QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
                break;
            case DoubleClick:
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(dialog, nRow));
                break;
            case DeleteKey:
                grid.setFocus();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(dialog, nRow));
                QTest::keyClick(&grid, Qt::Key_Delete);
                break;
            case EndEdit:
                Notify(dialog, GRID_NOTIFY_END_EDIT, nRow);
                break;
            case Menu714:
            case Menu713:
            case Menu715:
                m_nMenuChoice = row.trigger == Menu714 ? 714 : row.trigger == Menu713 ? 713 : 715;
                QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, CellCentre(dialog, nRow));
                m_nMenuChoice = 0;
                break;
            }
            Settle();
            EXPECT_EQ(dialog.Preset(), nRow);
            EXPECT_TRUE(dialog.isVisible()); // the dialog stays open after every action
        });
        const std::string strRow = std::to_string(nRow);
        switch (row.expect) {
        case Load:
            EXPECT_EQ(m_host.calls, Calls({"ReadAllFromDevice " + strRow + " 0"}));
            EXPECT_EQ(LiveName(), "Old");
            break;
        case Save:
            ASSERT_EQ(m_entries.size(), 1u);
            EXPECT_EQ(m_entries[0], "No." + QString::number(nRow));
            EXPECT_EQ(m_host.calls, Calls({"ShowPresetName 1", "SendPreset " + strRow + " 1"}));
            EXPECT_EQ(PresetName(nRow - 1), "Lounge");
            EXPECT_EQ(LiveName(), "Lounge");
            break;
        case Delete:
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText,
                      "Are you delete No." + QString::number(nRow) + " preset?");
            EXPECT_EQ(m_boxes[0].nValue, -3);
            EXPECT_EQ(m_host.calls, Calls({"SendCommand 0 " + strRow}));
            EXPECT_EQ(PresetName(nRow - 1), "");
            break;
        }
        SetPresetName(nRow - 1, "Old");
        SetPresetName(0, "Club");
    }
}

// Rows outside 1..6 make no request: the headings' row 0, a row 7 past the presets and -1.
TEST_F(ProgramDlgTest, RequestsForRowsOutsideThePresetsAreIgnored)
{
    for (int nMode = 0; nMode <= 2; ++nMode) {
        Run(nMode, [&](CProgramDlg& dialog) {
            for (int nRow : {0, 7, -1}) {
                Notify(dialog, NM_DBLCLK, nRow);
                Notify(dialog, GRID_NOTIFY_CELL_CLEARED, nRow);
                Notify(dialog, GRID_NOTIFY_END_EDIT, nRow);
                Settle();
            }
            EXPECT_EQ(dialog.Preset(), 1);
        });
    }
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_entries.empty());
}

// The action button without a row chosen acts on preset 1, the focus cell of the opening.
TEST_F(ProgramDlgTest, TheActionButtonFirstActsOnPresetOne)
{
    Run(PRESET_DLG_LOAD,
        [](CProgramDlg& dialog) { QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton); });
    EXPECT_EQ(m_host.calls, Calls({"ReadAllFromDevice 1 0"}));
    EXPECT_EQ(LiveName(), "Club");
}

// The checks of a save in their order; a failed one shows its message and changes nothing.
TEST_F(ProgramDlgTest, SaveChecksTheNameInOrderAndAFailureChangesNothing)
{
    SetPresetName(1, "ABCDEFGHIJKLMNO"); // 15 bytes
    struct Row
    {
        const char* pszName;
        int nPreset;
        const char* pszMessage; // nullptr: saved
    };
    const Row rows[] = {
        {"", 5, "The machine preset name can not be empty!"},
        {"   ", 5, "The machine preset name can not be all spaces!"},
        {"Club", 5, "Have been the same machine preset name!"},
        {"ABCDEFGHIJKLM", 5, "Have been the same machine preset name!"}, // the first 13 bytes
        {"club", 5, nullptr},                                            // case counts
        {"Stage5", 5, nullptr},                                          // its own name
        {"Club", 1, nullptr},
        {"ABCDEFGHIJKLX", 5, nullptr},
        {" Spaced ", 4, nullptr},
    };
    Run(PRESET_DLG_SAVE_AS, [&](CProgramDlg& dialog) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.pszName);
            m_host.calls.clear();
            m_boxes.clear();
            const ParamImage presetBefore = g_PresetImages[row.nPreset - 1];
            const ParamImage liveBefore = g_ParamImage;
            const std::string strCellBefore = dialog.Grid().GetItemText(row.nPreset, 1);
            dialog.SetPreset(row.nPreset);
            dialog.SetName(row.pszName);
            dialog.SavePreset();
            if (row.pszMessage != nullptr) {
                ASSERT_EQ(m_boxes.size(), 1u);
                EXPECT_EQ(m_boxes[0].strText, QString::fromUtf8(row.pszMessage));
                EXPECT_EQ(m_boxes[0].nType, MB_OK);
                EXPECT_EQ(m_boxes[0].nValue, -3);
                EXPECT_TRUE(m_host.calls.empty());
                EXPECT_EQ(g_PresetImages[row.nPreset - 1], presetBefore);
                EXPECT_EQ(g_ParamImage, liveBefore);
                EXPECT_EQ(dialog.Grid().GetItemText(row.nPreset, 1), strCellBefore);
            } else {
                EXPECT_TRUE(m_boxes.empty());
                const std::string strPreset = std::to_string(row.nPreset);
                EXPECT_EQ(m_host.calls,
                          Calls({"ShowPresetName 1", "SendPreset " + strPreset + " 1"}));
                EXPECT_EQ(dialog.Grid().GetItemText(row.nPreset, 1), row.pszName);
                // Spaces around a name stay as typed in the field.
                const auto field = g_PresetImages[row.nPreset - 1].Name();
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(field.data())), row.pszName);
                EXPECT_TRUE(std::equal(field.begin(), field.end(), g_ParamImage.Name().begin()));
            }
        }
    });
}

// Without a link, or before the device has been read, no action changes anything or asks
// anything: the user is told why. The link is asked at the request, not taken from the
// state the dialog was opened with.
TEST_F(ProgramDlgTest, NoActionWithoutALinkOrBeforeTheDeviceIsRead)
{
    enum Trigger { LoadButton, SaveButton, DeleteButton, DeleteKey };
    const Trigger triggers[] = {LoadButton, SaveButton, DeleteButton, DeleteKey};
    AnswerEntryWith(QStringLiteral("Lounge"));
    for (const bool bLinkLost : {true, false}) {
        for (const Trigger trigger : triggers) {
            SCOPED_TRACE(testing::Message() << "link lost " << bLinkLost << " trigger " << trigger);
            m_host.calls.clear();
            m_boxes.clear();
            m_entries.clear();
            m_host.bConnected = true;
            g_bDeviceSynced = 1;
            const ParamImage liveBefore = g_ParamImage;
            const int nMode = trigger == LoadButton ? 0 : trigger == SaveButton ? 1 : 2;
            Run(nMode, [&](CProgramDlg& dialog) {
                EXPECT_EQ(dialog.m_bConnected, TRUE);
                if (bLinkLost)
                    m_host.bConnected = false;
                else
                    g_bDeviceSynced = 0;
                dialog.Grid().SetFocusCell(3, 1);
                if (trigger == DeleteKey) {
                    dialog.Grid().setFocus();
                    QTest::keyClick(&dialog.Grid(), Qt::Key_Delete);
                } else {
                    QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
                }
                EXPECT_EQ(dialog.Grid().GetItemText(3, 1), "Quiet");
                EXPECT_EQ(dialog.m_bConnected, bLinkLost ? FALSE : TRUE);
            });
            EXPECT_GE(m_host.nConnectionAsked, 1);
            if (bLinkLost) {
                EXPECT_EQ(m_host.calls, Calls({"ShowNotConnected"}));
                EXPECT_TRUE(m_boxes.empty());
            } else {
                EXPECT_TRUE(m_host.calls.empty());
                ASSERT_EQ(m_boxes.size(), 1u);
                EXPECT_EQ(m_boxes[0].strText,
                          QStringLiteral("The device data has not been read yet, please wait!"));
                EXPECT_EQ(m_boxes[0].nType, MB_OK);
            }
            EXPECT_TRUE(m_entries.empty());
            EXPECT_EQ(PresetName(2), "Quiet");
            EXPECT_EQ(g_ParamImage, liveBefore);
        }
    }
    // The direct calls refuse the same way.
    g_bDeviceSynced = 0;
    m_boxes.clear();
    m_host.calls.clear();
    Run(PRESET_DLG_LOAD, [](CProgramDlg& dialog) {
        dialog.SetPreset(2);
        dialog.SetName("Lounge");
        dialog.LoadPreset();
        dialog.SavePreset();
        dialog.DeletePreset();
    });
    EXPECT_EQ(m_boxes.size(), 3u);
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_EQ(PresetName(1), "Concert");
}

// A save whose link drops while the name entry is open changes nothing.
TEST_F(ProgramDlgTest, ASaveWhoseLinkDropsDuringTheNameEntryChangesNothing)
{
    m_entry = [this](CSaveDlg& entry) {
        m_host.bConnected = false;
        entry.NameEdit().setText(QStringLiteral("Lounge"));
        QTest::mouseClick(&entry.OkButton(), Qt::LeftButton);
        return entry.result();
    };
    const ParamImage liveBefore = g_ParamImage;
    Run(PRESET_DLG_SAVE_AS, [](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(4, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.Grid().GetItemText(4, 1), "");
    });
    EXPECT_EQ(m_entries.size(), 1u);
    EXPECT_EQ(m_host.calls, Calls({"ShowNotConnected"}));
    EXPECT_EQ(PresetName(3), "");
    EXPECT_EQ(g_ParamImage, liveBefore);
}

// Holds the send-queue lock on a thread of its own for a nominal while, as the worker does
// while it writes a reply into the images, and notes whether the watched bytes changed
// meanwhile: a writer that takes the lock waits for it, one that does not writes at once.
class CLockHolder
{
public:
    explicit CLockHolder(std::function<std::string()> watch) : m_watch(std::move(watch)) {}
    ~CLockHolder() { Release(); }

    // Takes the lock; true once it is held.
    bool Take(double dNominalHoldMs)
    {
        m_thread = std::thread([this, dNominalHoldMs] {
            std::scoped_lock lock(g_csSendQueue);
            const std::string strBefore = m_watch();
            m_bHeld = true;
            const auto end = std::chrono::steady_clock::now() + CTiming::Scaled(dNominalHoldMs);
            while (!m_bChanged && std::chrono::steady_clock::now() < end) {
                m_bChanged = m_watch() != strBefore;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        const auto deadline = std::chrono::steady_clock::now() + test_wait::ALLOWANCE;
        while (!m_bHeld && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return m_bHeld;
    }
    bool IsTaken() const { return m_thread.joinable(); }
    // Waits for the hold to end; true when the bytes changed while it lasted.
    bool Release()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_bChanged;
    }

private:
    std::function<std::string()> m_watch;
    std::thread m_thread;
    std::atomic<bool> m_bHeld{false};
    std::atomic<bool> m_bChanged{false};
};

// The names that load, save and delete write into the images are written under the send-
// queue lock: while the worker holds it (here from the last ask of the link before the
// write), they wait, and they are written when it is let go.
TEST_F(ProgramDlgTest, TheNameWritesWaitForTheSendQueueLock)
{
    enum Action { Load, Save, Delete };
    struct Row
    {
        const char* pszName;
        Action action;
        const ParamImage* pImage; // whose name the action writes
        const char* pszAfter;
    };
    const Row rows[] = {
        {"load copies the preset's name into the live image", Load, &g_ParamImage, "Quiet"},
        {"save writes the new name into the preset", Save, &g_PresetImages[2], "Lounge"},
        {"and into the live image", Save, &g_ParamImage, "Lounge"},
        {"delete erases the preset's name", Delete, &g_PresetImages[2], ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        SetPresetName(2, "Quiet");
        SetLiveName("Live");
        const ParamImage* pImage = row.pImage;
        CLockHolder holder([pImage] {
            return std::string(reinterpret_cast<const char*>(pImage->Name().data()),
                               ParamImage::NAME_SIZE);
        });
        Run(row.action == Load ? PRESET_DLG_LOAD : PRESET_DLG_SAVE_AS, [&](CProgramDlg& dialog) {
            m_host.onConnectionAsked = [&] {
                if (!holder.IsTaken()) {
                    EXPECT_TRUE(holder.Take(2000));
                }
            };
            dialog.SetPreset(3);
            switch (row.action) {
            case Load:
                dialog.LoadPreset();
                break;
            case Save:
                dialog.SetName("Lounge");
                dialog.SavePreset();
                break;
            case Delete:
                dialog.DeletePreset();
                break;
            }
            m_host.onConnectionAsked = nullptr;
        });
        EXPECT_TRUE(holder.IsTaken());
        EXPECT_FALSE(holder.Release()) << "written while the lock was held";
        EXPECT_EQ(BytesToText(row.pImage->Name().data(), ParamImage::NAME_SIZE), row.pszAfter);
    }
}

// Delete: No changes nothing (the list keeps the name while the question shows); Yes
// erases the name, with the selection 0 when it is the device's selected preset.
TEST_F(ProgramDlgTest, DeleteAsksAndErasesTheNameWithTheSelectionWhenSelected)
{
    struct Row
    {
        int nAnswer;
        int nSelected; // g_byMachinePreset
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {IDNO, 0, {}},
        {IDNO, 3, {}},
        {IDYES, 0, {"SendCommand 0 3"}},
        {IDYES, 2, {"SendCommand 0 3"}},
        {IDYES, 3, {"SendPresetNameAndSelect 3"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nAnswer << " selected " << row.nSelected);
        SetPresetName(2, "Quiet");
        g_byMachinePreset = static_cast<BYTE>(row.nSelected);
        m_nBoxAnswer = row.nAnswer;
        m_host.calls.clear();
        m_boxes.clear();
        Run(PRESET_DLG_DELETE, [&](CProgramDlg& dialog) {
            m_onBox = [&] { EXPECT_EQ(dialog.Grid().GetItemText(3, 1), "Quiet"); };
            dialog.Grid().setFocus();
            QTest::mouseClick(dialog.Grid().viewport(), Qt::LeftButton, {}, CellCentre(dialog, 3));
            QTest::keyClick(&dialog.Grid(), Qt::Key_Delete);
            m_onBox = nullptr;
            EXPECT_EQ(dialog.Grid().GetItemText(3, 1), row.nAnswer == IDYES ? "" : "Quiet");
        });
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].nType, MB_YESNO);
        EXPECT_EQ(m_host.calls, row.calls);
        if (row.nAnswer == IDYES) {
            const auto field = g_PresetImages[2].Name();
            EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](BYTE b) { return b == 0; }));
        } else {
            EXPECT_EQ(PresetName(2), "Quiet");
        }
    }
    // In Chinese.
    g_bChineseUi = 1;
    m_nBoxAnswer = IDNO;
    m_boxes.clear();
    Run(PRESET_DLG_DELETE, [](CProgramDlg& dialog) {
        dialog.Grid().SetFocusCell(3, 1);
        QTest::mouseClick(&dialog.ActionButton(), Qt::LeftButton);
    });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("是否删除第3组场景?"));
    EXPECT_EQ(m_boxes[0].nValue, -2);
}

// Enter and Esc take the focus and leave the dialog open; Tab moves nowhere; Quit and the
// close box end it with IDCANCEL.
TEST_F(ProgramDlgTest, EnterAndEscLeaveTheDialogOpenAndQuitOrTheCloseBoxEndIt)
{
    for (const int nEnd : {0, 1}) {
        int nResult = -1;
        CProgramDlg dialog(m_host);
        m_drive = [&](CProgramDlg& shown) {
            QApplication::setActiveWindow(&shown);
            for (QWidget* pTarget : {static_cast<QWidget*>(&shown.Grid()),
                                     static_cast<QWidget*>(&shown.ActionButton())}) {
                pTarget->setFocus();
                for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                    QTest::keyClick(pTarget, key);
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(QApplication::focusWidget(), &shown);
                    pTarget->setFocus();
                }
                QTest::keyClick(pTarget, Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), pTarget);
            }
            EXPECT_TRUE(m_host.calls.empty());
            if (nEnd == 0)
                QTest::mouseClick(&shown.QuitButton(), Qt::LeftButton);
            else
                shown.close();
            EXPECT_FALSE(shown.isVisible());
        };
        nResult = dialog.DoModal();
        EXPECT_EQ(nResult, IDCANCEL);
    }
}

// In the shown dialog Ctrl+C copies the selected name to the system clipboard and Ctrl+A
// then takes every name (an empty one as a space); neither changes the list nor asks the
// view for anything. Ctrl+X and Ctrl+V change nothing: the list is not editable.
TEST_F(ProgramDlgTest, CtrlCCopiesTheSelectedNameAndCtrlATheWholeList)
{
    Run(0, [&](CProgramDlg& dialog) {
        CComboGridCtrl& grid = dialog.Grid();
        QApplication::setActiveWindow(&dialog);
        grid.setFocus();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(dialog, 2));
        QApplication::clipboard()->clear();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Concert"));

        QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringLiteral("Club\nConcert\nQuiet\n \nStage5\n "));

        QApplication::clipboard()->setText(QStringLiteral("Pasted"));
        QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&grid, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Pasted"));
        for (int nRow = 1; nRow <= 6; ++nRow)
            EXPECT_EQ(grid.GetItemText(nRow, 1), PresetName(nRow - 1));
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_boxes.empty());
}

// The name entry: printable ASCII, at most 13 characters; a typed character it refuses
// inserts nothing; its pre-fill leaves out what it would refuse. Enter is OK, Esc Cancel.
TEST_F(ProgramDlgTest, TheNameEntryTakesThirteenPrintableCharacters)
{
    SetPresetName(0, "场景A b");         // Chinese from a PC file
    SetPresetName(1, "ABCDEFGHIJKLMNO"); // 15 bytes
    struct Prefill
    {
        int nPreset;
        const char* pszShown;
    } prefills[] = {{1, "A b"}, {2, "ABCDEFGHIJKLM"}, {3, "Quiet"}, {4, ""}};
    for (const Prefill& prefill : prefills) {
        CSaveDlg entry;
        entry.m_nPreset = prefill.nPreset;
        int nSeen = 0;
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            ++nSeen;
            EXPECT_EQ(entry.NameEdit().text(), QString::fromUtf8(prefill.pszShown));
            EXPECT_EQ(entry.NumberLabel().text(), "No." + QString::number(prefill.nPreset));
            EXPECT_EQ(entry.windowTitle(), QStringLiteral("Please enter the preset name"));
            return static_cast<int>(IDCANCEL);
        });
        EXPECT_EQ(entry.DoModal(), IDCANCEL);
        EXPECT_EQ(nSeen, 1);
    }

    // Typing and pasting.
    g_bChineseUi = 1;
    CSaveDlg entry;
    entry.m_nPreset = 4;
    QString strResult;
    CModalRunner::ScopedHook modalHook([&](QDialog&) {
        EXPECT_EQ(entry.NumberLabel().text(), QStringLiteral("序号:4"));
        EXPECT_EQ(entry.OkButton().text(), QStringLiteral("确定"));
        EXPECT_EQ(entry.CancelButton().text(), QStringLiteral("取消"));
        EXPECT_EQ(entry.windowTitle(), QStringLiteral("请输入场景名"));
        QLineEdit& edit = entry.NameEdit();
        QTest::keyClicks(&edit, QStringLiteral(" Big Room 12 X"));
        EXPECT_EQ(edit.text(), QStringLiteral(" Big Room 12 ")); // the 14th refused
        edit.clear();
        TypeText(&edit, QStringLiteral("Ab场c"));
        EXPECT_EQ(edit.text(), QStringLiteral("Abc"));
        edit.clear();
        QApplication::clipboard()->setText(QStringLiteral("Hall 2"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QStringLiteral("Hall 2"));
        QTest::keyClick(&edit, Qt::Key_Return);
        return entry.result();
    });
    EXPECT_EQ(entry.DoModal(), IDOK);
    EXPECT_EQ(entry.m_strName, "Hall 2");

    CSaveDlg cancelled;
    CModalRunner::ScopedHook cancelHook([&](QDialog&) {
        QTest::keyClicks(&cancelled.NameEdit(), QStringLiteral("Gone"));
        QTest::keyClick(&cancelled.NameEdit(), Qt::Key_Escape);
        return cancelled.result();
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

// A paste inserts what the name field can hold: its printable ASCII characters, cut to the
// room that the kept text leaves of 13; with nothing the field can hold it changes nothing.
// Ctrl+V, Shift+Insert, the context menu and a drop all paste so.
TEST_F(ProgramDlgTest, APasteInsertsWhatTheNameFieldCanHold)
{
    struct Case
    {
        const char* pszName;
        const char* pszBefore;
        int nSelStart; // the cursor when nothing is selected
        int nSelLength;
        const char* pszPasted;
        const char* pszAfter;
        int nCursor;
        const char* pszSelectedAfter;
    };
    const Case cases[] = {
        {"thirteen characters, as before", "", 0, 0, "ABCDEFGHIJKLM", "ABCDEFGHIJKLM", 13, ""},
        {"a longer text is cut to thirteen", "", 0, 0, "Club Night Mix 2024", "Club Night Mi", 13,
         ""},
        {"what it cannot hold is left out", "", 0, 0, "x场y", "xy", 2, ""},
        {"both", "", 0, 0, "场景 Big Room Hall é 2", " Big Room Hal", 13, ""},
        {"control characters are left out", "", 0, 0, "Hall\t2\r\n", "Hall2", 5, ""},
        {"at the cursor, cut to the room left", "Room ", 5, 0, "ABCDEFGHIJ", "Room ABCDEFGH", 13,
         ""},
        {"inside the text", "AB", 1, 0, "x场y", "AxyB", 3, ""},
        {"over a selection, which frees its room", "ABCDEFGHIJKLM", 3, 3, "123456", "ABC123GHIJKLM",
         6, ""},
        {"starting with what it replaces", "ABCDEFGHIJKLM", 3, 3, "DE场X", "ABCDEXGHIJKLM", 6, ""},
        {"the same text again: the selection stays", "ABCDEFGHIJKLM", 3, 3, "DEF场X",
         "ABCDEFGHIJKLM", 6, "DEF"},
        {"nothing it can hold: nothing changes", "Hall", 2, 0, "场景", "Hall", 2, ""},
        {"nothing it can hold over a selection", "Hall 2", 4, 2, "场景", "Hall", 4, ""},
        {"a full field takes nothing more", "ABCDEFGHIJKLM", 13, 0, "N", "ABCDEFGHIJKLM", 13, ""},
    };
    enum Route { CtrlV, ShiftInsert, Menu, Drop };
    const Route routes[] = {CtrlV, ShiftInsert, Menu, Drop};

    CSaveDlg entry;
    entry.m_nPreset = 4; // an empty name
    CModalRunner::ScopedHook modalHook([&](QDialog&) {
        QLineEdit& edit = entry.NameEdit();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pszName);
            edit.setText(QString::fromUtf8(c.pszBefore));
            if (c.nSelLength > 0)
                edit.setSelection(c.nSelStart, c.nSelLength);
            else
                edit.setCursorPosition(c.nSelStart);
            QApplication::clipboard()->setText(QString::fromUtf8(c.pszPasted));
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit.text(), QString::fromUtf8(c.pszAfter));
            EXPECT_EQ(edit.cursorPosition(), c.nCursor);
            EXPECT_EQ(edit.selectedText(), QString::fromUtf8(c.pszSelectedAfter));
        }

        const QString strPasted = QStringLiteral("场景Club Night Mix 2");
        for (const Route route : routes) {
            SCOPED_TRACE(testing::Message() << "route " << route);
            edit.clear();
            QApplication::clipboard()->setText(strPasted);
            switch (route) {
            case CtrlV:
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
                break;
            case ShiftInsert:
                QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
                break;
            case Menu: {
                std::unique_ptr<QMenu> pMenu(edit.createStandardContextMenu());
                QAction* pPaste = nullptr;
                for (QAction* pAction : pMenu->actions()) {
                    if (pAction->text().startsWith(QStringLiteral("&Paste")))
                        pPaste = pAction;
                }
                if (pPaste == nullptr) {
                    ADD_FAILURE() << "the context menu has no paste";
                    break;
                }
                pPaste->trigger();
                break;
            }
            case Drop: {
                QMimeData data;
                data.setText(strPasted);
                QDropEvent drop(QPointF(edit.width() - 2, edit.height() / 2), Qt::CopyAction, &data,
                                Qt::LeftButton, Qt::NoModifier);
                // Straight to the edit: the application lets a drop through only while a
                // drag of its own runs.
                static_cast<QObject&>(edit).event(&drop);
                EXPECT_TRUE(drop.isAccepted());
                break;
            }
            }
            EXPECT_EQ(edit.text(), QStringLiteral("Club Night Mi"));
        }

        // What was pasted is what is saved.
        QTest::keyClick(&edit, Qt::Key_Return);
        return entry.result();
    });
    EXPECT_EQ(entry.DoModal(), IDOK);
    EXPECT_EQ(entry.m_strName, "Club Night Mi");
}
