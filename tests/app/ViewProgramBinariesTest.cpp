// The built program against the built simulator, as the demo runs them: the program
// offscreen with its settings in a temporary folder, connecting by itself; the simulator
// killed and started again on the same port, which the test holds meanwhile
// (LoopbackPortHold.h); both ended with SIGTERM. Both run on the test's clock.
#include "ViewConnectFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

class ProgramBinariesTest : public ViewConnectFixture
{
protected:
    void TearDown() override
    {
        for (QProcess* pProcess : {&m_program, &m_simulator}) {
            if (pProcess->state() != QProcess::NotRunning) {
                pProcess->terminate();
                pProcess->waitForFinished(10000);
            }
        }
        ViewConnectFixture::TearDown();
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VXM350_LOOPBACK_ONLY"), QStringLiteral("1"));
        env.insert(QStringLiteral("VXM350_TIME_SCALE"), QString::number(CTiming::Scale()));
        env.insert(QStringLiteral("VXM350_DEVICE_ADDRESS"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("VXM350_CONFIG"), m_dir.filePath(QStringLiteral("vxm350.ini")));
        return env;
    }

    // Starts the simulator with the demo tuning and a new log on the port; returns the port it
    // listens on (0: failed).
    int StartSimulator(int nPort, const QString& strLog)
    {
        m_strLog = strLog.toStdString();
        m_simulator.setProcessEnvironment(Environment());
        m_simulator.start(QStringLiteral(VXM350_SIM_EXECUTABLE),
                          {QStringLiteral("--port"), QString::number(nPort),
                           QStringLiteral("--tuned"), QStringLiteral("--log"), strLog});
        if (!m_simulator.waitForStarted(10000) || !m_simulator.waitForReadyRead(10000))
            return 0;
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("listening on 127.0.0.1:(\\d+)"))
                .match(QString::fromUtf8(m_simulator.readAllStandardOutput()));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    QProcess m_program;
    QProcess m_simulator;
};

TEST_F(ProgramBinariesTest, ProgramConnectsByItselfAndAgainAfterTheSimulatorRestarts)
{
    const int nPort = m_portHold.Port();
    ASSERT_GT(nPort, 0);
    ASSERT_EQ(StartSimulator(nPort, m_dir.filePath(QStringLiteral("sim1.log"))), nPort);
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("VXM350_DEVICE_PORT"), QString::number(nPort));
    m_program.setProcessEnvironment(env);
    m_program.start(QStringLiteral(VXM350_PROGRAM), {});
    ASSERT_TRUE(m_program.waitForStarted(10000));
    std::string strWhy;
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, 200000)) << strWhy;

    m_simulator.terminate();
    ASSERT_TRUE(m_simulator.waitForFinished(10000));
    EXPECT_EQ(m_simulator.exitCode(), 0);
    // Long enough for the program to give the link up (a quicker return is taken up by the
    // worker's own reconnect, which goes on where it was): a closed link is given up at the
    // third write of one frame, after two reconnect pauses of 2 s; three times that.
    KeepRunning(12000);
    ASSERT_EQ(StartSimulator(nPort, m_dir.filePath(QStringLiteral("sim2.log"))), nPort);
    ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(3, &strWhy); }, 200000)) << strWhy;

    m_program.terminate();
    EXPECT_TRUE(m_program.waitForFinished(10000));
    m_simulator.terminate();
    EXPECT_TRUE(m_simulator.waitForFinished(10000));
}

} // namespace
