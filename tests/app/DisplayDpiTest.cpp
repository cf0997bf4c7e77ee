// The program keeps its 96-DPI pixel layout whatever scaling the desktop asks for: the
// screenshot tool (the program's own start-up) runs with a scale factor and a font DPI set.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DisplayDpi, ScaledDesktopStillGivesTheFixedPixelFrame)
{
    QTemporaryDir dir;
    const QString strOut = dir.filePath(QStringLiteral("shot.png"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"));
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("1"));
    env.insert(QStringLiteral("VXM350_CONFIG"), dir.filePath(QStringLiteral("vxm350.ini")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VXM350_SCREENSHOT_TOOL),
                  {strOut, QStringLiteral("--lang"), QStringLiteral("zh")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput())
                    .contains(QStringLiteral("1282x732, logical DPI 96")));
    const QImage shot(strOut);
    EXPECT_EQ(shot.size(), QSize(1282, 732));
    EXPECT_EQ(shot.devicePixelRatio(), 1.0);
    // The outer band is masked off; inside it the header starts.
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shot.pixel(2, 2)), 255);
}

} // namespace
