// The yardstick of bench/startup: the smallest Qt Widgets program with a window, built by the
// same script with the same compiler, so that start-up and memory can be compared as ratios.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window("Hello, world");
    window.setWindowTitle("hello");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
