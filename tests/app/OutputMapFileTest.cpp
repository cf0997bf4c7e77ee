// The output page's hidden output-map file buttons end to end: the program connected to
// the in-process simulator over TCP loopback, the file dialog answered by its hook, the map
// checked in the model, on the strips and in what the simulator holds.
#include "PresetFileTestFiles.h"
#include "StripControls.h"
#include "ViewConnectFixture.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CPresetFiles.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CFileDialogRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <algorithm>
#include <array>

namespace {

// Generous wait for the simulator to catch up with writes the load makes, since several outputs'
// types and crossovers must arrive.
constexpr double kSendMs = 10000;
// Offset of the crossover bytes inside one output's block of the parameter image;
// SimCrossoverIsLocal compares the 8 bytes starting here.
constexpr int kCrossover = 256;

// Fields in the order the map file stores them: frequency, slope, family for the high pass, then
// the same for the low pass.
struct MapCrossover
{
    int nHighFreq, nHighSlope, nHighFamily, nLowFreq, nLowSlope, nLowFamily;
};

// A map file: the magic, twelve types, twelve crossovers in the file's field order.
QByteArray MapFile(const std::array<BYTE, 12>& types, const std::array<MapCrossover, 12>& xo)
{
    // Layout: a count byte of 11 and the 11-character tag, 12 type bytes, then 8 bytes per
    // crossover, so 1 + 11 + 12 + 96 = 120 bytes, as the first test asserts.
    QByteArray bytes;
    bytes.append(char(11));
    bytes.append("RZN4390_Map");
    for (BYTE by : types)
        bytes.append(static_cast<char>(by));
    // Little-endian, low byte first: 5000 (0x1388) is written as 0x88, 0x13.
    auto word = [&bytes](int n) {
        bytes.append(static_cast<char>(n & 0xFF));
        bytes.append(static_cast<char>(n >> 8));
    };
    auto byte = [&bytes](int n) { bytes.append(static_cast<char>(n)); };
    for (const MapCrossover& x : xo) {
        word(x.nHighFreq);
        byte(x.nHighSlope);
        byte(x.nHighFamily);
        word(x.nLowFreq);
        byte(x.nLowSlope);
        byte(x.nLowFamily);
    }
    return bytes;
}

class OutputMapFileTest : public ViewConnectFixture
{
protected:
    void TearDown() override
    {
        // The file-dialog hook is released before the base fixture shuts the program down.
        m_fileHook.reset();
        ViewConnectFixture::TearDown();
    }

    void Connect() { ConnectOnPage(1); }

    COutputDlg& Page() { return View().Outputs().Page(); }
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }

    // The hidden button pressed with the file dialog answering strPath (empty: Cancel).
    void Press(CBitButton& button, const QString& strPath)
    {
        // Replaces any hook from an earlier press, so each press answers with its own path.
        m_fileHook.emplace([strPath](const FileDialogRequest&) { return strPath; });
        button.click();
        // Lets the click's handlers and any message boxes run before the test checks the outcome.
        QApplication::processEvents();
    }

    bool SimCrossoverIsLocal(int nOutput) const
    {
        // For output 2 this reads from OUTPUT_OFFSET + 2 * OUTPUT_SIZE + 256 in the simulator's
        // image 0, the same place the local image is read below.
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        const BYTE* pSim = image.data() + ParamImage::OUTPUT_OFFSET +
                           ParamImage::OUTPUT_SIZE * nOutput + kCrossover;
        const BYTE* pLocal = g_ParamImage.Output(nOutput) + kCrossover;
        return std::equal(pLocal, pLocal + 8, pSim);
    }

    // The map as the model and the globals hold it.
    struct MapState
    {
        std::array<BYTE, 12> outputMap, speakerMap;
        std::array<std::array<int, 6>, 12> crossovers;
        // The defaulted comparison lets the refused-file test compare the whole state at once.
        bool operator==(const MapState&) const = default;
    };
    MapState State()
    {
        MapState s{};
        for (int i = 0; i < 12; ++i) {
            s.outputMap[i] = g_byOutputMap[i];
            s.speakerMap[i] = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i];
            const CFilter& hp = *Output(i).GetHighPass();
            const CFilter& lp = *Output(i).GetLowPass();
            // Order here is frequency, family, slope, unlike the file; it is only ever compared
            // with another State.
            s.crossovers[i] = {hp.GetFreq(), hp.GetFamily(), hp.GetSlope(),
                               lp.GetFreq(), lp.GetFamily(), lp.GetSlope()};
        }
        return s;
    }

    std::optional<CFileDialogRunner::ScopedHook> m_fileHook;
};

// A map in range for every output: the factory types, output 11 repeating output 0's type.
std::array<BYTE, 12> FileTypes()
{
    std::array<BYTE, 12> types{};
    for (int i = 0; i < 12; ++i)
        types[i] = g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS + i];
    // The duplicate checks how a repeated type is handled: the load leaves it with output 0 and
    // clears output 11.
    types[11] = types[0];
    return types;
}
std::array<MapCrossover, 12> FileCrossovers()
{
    std::array<MapCrossover, 12> xo{};
    // Output 9, for example, gets high pass 130 Hz, slope 2, family 0 and low pass 5900 Hz, slope
    // 7, family 1; families stay within 0 to 2 and slopes within 1 to 8.
    for (int i = 0; i < 12; ++i)
        xo[i] = {40 + 10 * i, 1 + i % 8, i % 3, 5000 + 100 * i, 8 - i % 8, (i + 1) % 3};
    return xo;
}

TEST_F(OutputMapFileTest, LoadedMapReachesModelStripsAndSimulatorAndSavesBackByteForByte)
{
    Connect();
    // The map starts locked so the test can see the load unlock it.
    g_bOutputMapLocked = 1;
    Page().SetOutputMapLockCheck(TRUE);
    const std::array<BYTE, 12> types = FileTypes();
    const std::array<MapCrossover, 12> xo = FileCrossovers();
    const QString strPath = m_dir.filePath(QStringLiteral("map.jnvc"));
    const QByteArray file = MapFile(types, xo);
    ASSERT_EQ(file.size(), 120);
    WriteFile(strPath, file);

    Press(Page().m_btnLoadMap, strPath);
    // The streamed message is only built when the assertion fails, so front() is never reached on
    // an empty list.
    ASSERT_TRUE(m_boxes.empty()) << m_boxes.front().strText.toStdString();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const BYTE byType = i == 11 ? 0 : types[i]; // a repeated type stays with output 0
        EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i], byType);
        EXPECT_EQ(g_byOutputMap[i], byType);
        // Each strip's type button shows the string resource at IDS_SPEAKER_TYPE_EN plus the type.
        EXPECT_EQ(TypeButtonOf(View().Outputs().Strip(static_cast<std::size_t>(i))).text(),
                  CStringTable::Text(IDS_SPEAKER_TYPE_EN + byType));
        const CFilter& hp = *Output(i).GetHighPass();
        const CFilter& lp = *Output(i).GetLowPass();
        EXPECT_EQ(hp.GetFreq(), xo[i].nHighFreq);
        EXPECT_EQ(hp.GetSlope(), xo[i].nHighSlope);
        EXPECT_EQ(hp.GetFamily(), xo[i].nHighFamily);
        EXPECT_EQ(lp.GetFreq(), xo[i].nLowFreq);
        EXPECT_EQ(lp.GetSlope(), xo[i].nLowSlope);
        EXPECT_EQ(lp.GetFamily(), xo[i].nLowFamily);
    }
    EXPECT_EQ(g_bOutputMapLocked, 0) << "a loaded map unlocks the map";
    // Passes once the simulator holds every output's type and crossover bytes as the local image
    // has them.
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int i = 0; i < 12; ++i)
                if (SimOutputType(i) != g_byOutputMap[i] || !SimCrossoverIsLocal(i))
                    return false;
            return true;
        },
        kSendMs));

    // Saved: the file CPresetFiles writes of this map, which is the loaded file with the
    // repeated type cleared.
    const QString strSaved = m_dir.filePath(QStringLiteral("saved.jnvc"));
    Press(Page().m_btnSaveMap, strSaved);
    QByteArray expected = file;
    // Offset 23 is output 11's type: the types begin at 12, after the count byte and the tag.
    expected[12 + 11] = 0;
    EXPECT_EQ(FileBytes(strSaved), expected);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OutputMapFileTest, ARefusedFileOrCancelChangesNothing)
{
    Connect();
    std::array<MapCrossover, 12> bad = FileCrossovers();
    // A family of 3 is outside the 0 to 2 that FileCrossovers uses, and the load refuses this
    // file.
    bad[11].nLowFamily = 3;
    const QString strBad = m_dir.filePath(QStringLiteral("bad.jnvc"));
    WriteFile(strBad, MapFile(FileTypes(), bad));
    struct Case
    {
        QString strPath;
        std::size_t nBoxes;
    };
    // The refused file must raise one box with the output-map read error; Cancel, the empty path,
    // raises none.
    for (const Case& c : {Case{strBad, 1u}, Case{QString(), 0u}}) {
        SCOPED_TRACE(c.strPath.toStdString());
        m_boxes.clear();
        const MapState before = State();
        // The whole parameter image is snapshot so any byte the failed load touched would show.
        const std::vector<BYTE> image(g_ParamImage.Data(), g_ParamImage.Data() + ParamImage::SIZE);
        Press(Page().m_btnLoadMap, c.strPath);
        ASSERT_EQ(m_boxes.size(), c.nBoxes);
        if (c.nBoxes != 0) {
            EXPECT_EQ(m_boxes[0].strText.toStdString(),
                      CPresetFiles::ReadErrorText(PresetFileKind::OutputMap));
        }
        EXPECT_TRUE(State() == before);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), g_ParamImage.Data()));
    }
}

} // namespace
