// The program keeps its 96-DPI pixel layout at every scale. The screenshot tool (the
// program's own start-up) draws one pixel per logical pixel whatever the desktop asks for,
// and with --ratio as a scaled screen shows the window: twice the pixels at 2, every logical
// size and place the same. The layout tool tells every widget's place at ratio 1 and 2.
#include "LiveLinkScale.h"
#include "platform/CTiming.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ToolRun
{
    int nExit = -1;
    QString strOut;
    QString strErr;
};

ToolRun RunTool(const QString& strTool, const QStringList& args,
                const std::vector<std::pair<QString, QString>>& environment, const QString& strDir)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pszVariable :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
        env.remove(QString::fromLatin1(pszVariable));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VXM350_CONFIG"), strDir + QStringLiteral("/vxm350.ini"));
    // The main window and its parts are drawn over the program connected to the simulator:
    // on the suite's clock a loaded machine's late reply drops the link, and the two
    // pictures compared show the view in two states.
    env.insert(QStringLiteral("VXM350_TIME_SCALE"),
               QString::number(std::max(CTiming::Scale(), LIVE_LINK_SCALE)));
    for (const auto& [strName, strValue] : environment)
        env.insert(strName, strValue);
    process.setProcessEnvironment(env);
    process.start(strTool, args);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(10000);
        return run;
    }
    run.nExit = process.exitCode();
    run.strOut = QString::fromUtf8(process.readAllStandardOutput());
    run.strErr = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The main window drawn by the screenshot tool: the picture's size and ratio, what the tool
// says, and the masked outer band (2 logical pixels, so 2 x ratio picture pixels). One case
// a test: each starts the program connected to the simulator, which on a loaded machine
// takes a good part of the time a test may take.
struct MainPictureCase
{
    const char* pszName;
    QStringList args;
    std::vector<std::pair<QString, QString>> environment;
    QSize size;
    double dRatio;
    const char* pszSays;
};

const MainPictureCase kMainPictureCases[] = {
    // A scaled desktop: the picture keeps one pixel per logical pixel.
    {"ScaledDesktop",
     {QStringLiteral("--lang"), QStringLiteral("zh")},
     {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")},
      {QStringLiteral("QT_FONT_DPI"), QStringLiteral("144")},
      {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1")}},
     QSize(1282, 732),
     1.0,
     "1282x732, logical DPI 96\n"},
    // Ratio 2: twice the pixels, the same logical size.
    {"RatioTwo",
     {QStringLiteral("--ratio"), QStringLiteral("2")},
     {},
     QSize(2564, 1464),
     2.0,
     "2564x1464, logical DPI 96, 1282x732 logical pixels at ratio 2\n"},
    // Ratio 2 asked for on a desktop scaled by 3: the ratio asked for.
    {"RatioTwoOnADesktopScaledByThree",
     {QStringLiteral("--ratio"), QStringLiteral("2")},
     {{QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("3")},
      {QStringLiteral("QT_FONT_DPI"), QStringLiteral("120")}},
     QSize(2564, 1464),
     2.0,
     "2564x1464, logical DPI 96, 1282x732 logical pixels at ratio 2\n"},
};

void PrintTo(const MainPictureCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class DisplayDpiMainPicture : public ::testing::TestWithParam<MainPictureCase>
{
};

TEST_P(DisplayDpiMainPicture, HasTheRatioAskedForAndNoOtherScale)
{
    const MainPictureCase& c = GetParam();
    QTemporaryDir dir;
    const QString strOut = dir.filePath(QStringLiteral("shot.png"));
    const ToolRun run = RunTool(QStringLiteral(VXM350_SCREENSHOT_TOOL),
                                QStringList(c.args) << strOut, c.environment, dir.path());
    ASSERT_EQ(run.nExit, 0) << run.strErr.toStdString();
    EXPECT_TRUE(run.strOut.endsWith(QStringLiteral(": ") + QString::fromLatin1(c.pszSays)))
        << run.strOut.toStdString();
    const QImage shot(strOut);
    ASSERT_EQ(shot.size(), c.size);
    const int nBand = static_cast<int>(2 * c.dRatio);
    EXPECT_EQ(qAlpha(shot.pixel(nBand - 1, nBand - 1)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(nBand, nBand)), 255);
    EXPECT_EQ(qAlpha(shot.pixel(c.size.width() - nBand, c.size.height() - nBand)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(c.size.width() - nBand - 1, c.size.height() - nBand - 1)), 255);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayDpiMainPicture, ::testing::ValuesIn(kMainPictureCases),
                         [](const ::testing::TestParamInfo<MainPictureCase>& info) {
                             return std::string(info.param.pszName);
                         });

// How a picture of ratio 2 compares with the one of ratio 1, block of 2 x 2 pixels by pixel.
struct BlockComparison
{
    double dUneven = 0; // the share of blocks not of one colour
    double dMean = 0;   // the mean difference of a block's average from the pixel, in steps
    double dFar = 0;    // the share of blocks whose average is more than 96 steps off
};

BlockComparison CompareBlocks(const QImage& one, const QImage& two)
{
    long long llBlocks = 0;
    long long llUneven = 0;
    long long llDifference = 0;
    long long llFar = 0;
    for (int y = 2; y < one.height() - 2; ++y) {
        for (int x = 2; x < one.width() - 2; ++x) {
            const QRgb block[] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                                  two.pixel(2 * x, 2 * y + 1), two.pixel(2 * x + 1, 2 * y + 1)};
            ++llBlocks;
            llUneven += !(block[0] == block[1] && block[0] == block[2] && block[0] == block[3]);
            const QRgb pixel = one.pixel(x, y);
            int nLargest = 0;
            using Channel = int (*)(QRgb);
            for (Channel channel : std::initializer_list<Channel>{qRed, qGreen, qBlue}) {
                int nSum = 0;
                for (QRgb rgb : block)
                    nSum += channel(rgb);
                const int nDifference = std::abs((nSum + 2) / 4 - channel(pixel));
                llDifference += nDifference;
                nLargest = std::max(nLargest, nDifference);
            }
            llFar += nLargest > 96;
        }
    }
    const double dBlocks = static_cast<double>(std::max(llBlocks, 1LL));
    return {llUneven / dBlocks, llDifference / (dBlocks * 3), llFar / dBlocks};
}

// At ratio 2 the skins, texts and curves are drawn at the screen's pixels, not enlarged
// from a picture of one pixel per logical pixel: an enlarged picture has every 2 x 2 block
// of one colour, a drawn one has edges inside its blocks. The box average of the 2 x 2
// blocks gives back the picture of ratio 1 closely: nothing moved. So for the main window
// and for the entries that cut a part out of it (a strip; the speaker-type menu with its
// submenus laid beside each other).
// One window a test: each starts the program twice.
class DisplayDpiAtRatioTwo : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DisplayDpiAtRatioTwo, ThePictureIsDrawnAtItsOwnPixelsWithNothingMoved)
{
    const char* pszWindow = GetParam();
    QTemporaryDir dir;
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        const QString strOut = dir.filePath(QStringLiteral("shot%1.png").arg(i + 1));
        const ToolRun run = RunTool(QStringLiteral(VXM350_SCREENSHOT_TOOL),
                                    {QStringLiteral("--window"), QString::fromLatin1(pszWindow),
                                     QStringLiteral("--ratio"), QString::number(i + 1), strOut},
                                    {}, dir.path());
        ASSERT_EQ(run.nExit, 0) << run.strErr.toStdString();
        pictures[i] = QImage(strOut).convertToFormat(QImage::Format_ARGB32);
    }
    ASSERT_EQ(pictures[1].size(), pictures[0].size() * 2);
    const BlockComparison comparison = CompareBlocks(pictures[0], pictures[1]);
    // Drawn at its pixels: a good part of the blocks carry an edge (texts, curves, the
    // rounded corners of faces and panels; some 14 to 20 percent).
    EXPECT_GT(comparison.dUneven, 0.05);
    // The same picture: on average within a step or two of 255 (a picture of ratio 1
    // enlarged smoothly, which also has edges in its blocks, is blurred by some 4.4
    // steps), and far off only where a glyph's edge or a curve's anti-aliasing falls
    // otherwise (some 0.2 to 0.4 percent; a control or a menu out of place shows along
    // all its edges).
    EXPECT_LT(comparison.dMean, 3.0);
    EXPECT_LT(comparison.dFar, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Windows, DisplayDpiAtRatioTwo,
                         ::testing::Values("main", "strip", "speaker-type-menu"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string strName = info.param;
                             std::replace(strName.begin(), strName.end(), '-', '_');
                             return strName;
                         });

// Every visible widget of the main window, the graph's plot and its markers, the fields the
// display tests type into: at ratio 2 at the same logical place and size as at ratio 1.
TEST(DisplayDpi, TheLayoutIsTheSameAtRatioTwo)
{
    QTemporaryDir dir;
    QString strLayout[2];
    for (int i = 0; i < 2; ++i) {
        const ToolRun run =
            RunTool(QStringLiteral(VXM350_DISPLAY_LAYOUT_TOOL),
                    {QStringLiteral("--ratio"), QString::number(i + 1)}, {}, dir.path());
        ASSERT_EQ(run.nExit, 0) << run.strErr.toStdString();
        strLayout[i] = run.strOut;
    }
    EXPECT_TRUE(strLayout[0].contains(QStringLiteral("\"pixel_ratio\": 1,")));
    EXPECT_TRUE(strLayout[1].contains(QStringLiteral("\"pixel_ratio\": 2,")));
    EXPECT_GT(strLayout[0].count(QStringLiteral("\n    [\"")), 200); // the widgets listed
    strLayout[1].replace(QStringLiteral("\"pixel_ratio\": 2,"),
                         QStringLiteral("\"pixel_ratio\": 1,"));
    EXPECT_EQ(strLayout[1].toStdString(), strLayout[0].toStdString());
}

} // namespace
