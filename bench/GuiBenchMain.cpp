// The main of the offscreen interface benchmarks: Qt offscreen at 96 dpi, the C locale for
// numbers, then Google Benchmark's run; the program-wide fonts and menus are released at
// the end.
#include "res/CDisplaySetup.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplaySetup::Force96Dpi();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyProgramObjects();
    return 0;
}
