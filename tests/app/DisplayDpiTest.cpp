// The program keeps its 96-DPI pixel layout at every scale. The screenshot tool (the
// program's own start-up) draws one pixel per logical pixel whatever the desktop asks for,
// and with --ratio as a scaled screen shows the window: twice the pixels at 2, every logical
// size and place the same. The layout tool tells every widget's place at ratio 1 and 2.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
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
// says, and the masked outer band (2 logical pixels, so 2 x ratio picture pixels).
TEST(DisplayDpi, TheMainWindowPictureHasTheRatioAskedForAndNoOtherScale)
{
    const struct Case
    {
        const char* pszWhat;
        QStringList args;
        std::vector<std::pair<QString, QString>> environment;
        QSize size;
        double dRatio;
        const char* pszSays;
    } cases[] = {
        {"a scaled desktop: the picture keeps one pixel per logical pixel",
         {QStringLiteral("--lang"), QStringLiteral("zh")},
         {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")},
          {QStringLiteral("QT_FONT_DPI"), QStringLiteral("144")},
          {QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1")}},
         QSize(1282, 732),
         1.0,
         "1282x732, logical DPI 96\n"},
        {"ratio 2: twice the pixels, the same logical size",
         {QStringLiteral("--ratio"), QStringLiteral("2")},
         {},
         QSize(2564, 1464),
         2.0,
         "2564x1464, logical DPI 96, 1282x732 logical pixels at ratio 2\n"},
        {"ratio 2 asked for on a desktop scaled by 3: the ratio asked for",
         {QStringLiteral("--ratio"), QStringLiteral("2")},
         {{QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("3")},
          {QStringLiteral("QT_FONT_DPI"), QStringLiteral("120")}},
         QSize(2564, 1464),
         2.0,
         "2564x1464, logical DPI 96, 1282x732 logical pixels at ratio 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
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
}

// At ratio 2 the skins, texts and curves are drawn at the screen's pixels, not enlarged
// from a picture of one pixel per logical pixel: an enlarged picture has every 2 x 2 block
// of one colour, a drawn one has edges inside its blocks. The box average of the 2 x 2
// blocks gives back the picture of ratio 1 closely: nothing moved.
TEST(DisplayDpi, AtRatioTwoThePictureIsDrawnAtItsOwnPixelsWithNothingMoved)
{
    QTemporaryDir dir;
    const QString strOne = dir.filePath(QStringLiteral("one.png"));
    const QString strTwo = dir.filePath(QStringLiteral("two.png"));
    for (const auto& [strRatio, strOut] :
         {std::pair{QStringLiteral("1"), strOne}, std::pair{QStringLiteral("2"), strTwo}}) {
        const ToolRun run = RunTool(QStringLiteral(VXM350_SCREENSHOT_TOOL),
                                    {QStringLiteral("--ratio"), strRatio, strOut}, {}, dir.path());
        ASSERT_EQ(run.nExit, 0) << run.strErr.toStdString();
    }
    const QImage one = QImage(strOne).convertToFormat(QImage::Format_ARGB32);
    const QImage two = QImage(strTwo).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(two.size(), one.size() * 2);

    int nBlocks = 0;
    int nUneven = 0;
    long long llDifference = 0;
    int nFar = 0;
    for (int y = 2; y < one.height() - 2; ++y) {
        for (int x = 2; x < one.width() - 2; ++x) {
            const QRgb block[] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                                  two.pixel(2 * x, 2 * y + 1), two.pixel(2 * x + 1, 2 * y + 1)};
            ++nBlocks;
            nUneven += !(block[0] == block[1] && block[0] == block[2] && block[0] == block[3]);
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
            nFar += nLargest > 96;
        }
    }
    // Drawn at its pixels: a good part of the blocks carry an edge (texts, curves, the
    // rounded corners of faces and panels; some 14 percent).
    EXPECT_GT(nUneven * 100, nBlocks * 5) << nUneven << " of " << nBlocks;
    // The same picture: on average within a step or two of 255 (a picture of ratio 1
    // enlarged smoothly, which also has edges in its blocks, is blurred by some 4.4 steps),
    // and far off only where a glyph's edge or a curve's anti-aliasing falls otherwise (a
    // quarter of a percent; a control one pixel off shows along all its edges).
    EXPECT_LT(static_cast<double>(llDifference) / (nBlocks * 3.0), 3.0);
    EXPECT_LT(nFar * 200, nBlocks) << nFar << " of " << nBlocks;
}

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
