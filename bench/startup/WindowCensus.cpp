// window_census: the program's windows as they stand at start, one line per widget, for
// bench/startup's plain-widget copy of them (WidgetFloor.cpp). Starts as the program does
// (main.cpp, no device), lets the first window draw, then prints for every widget of every
// window the program has built: its number, its parent's number (-1 for a window), the
// nearest class of Qt's own, whether it is shown, its geometry, whether it has an
// accessible name, and the length of its text (edits, labels and buttons).
//
//   window_census OUT_FILE
#include "app/CVXM350App.h"
#include "res/CDisplaySetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

// The first class up the chain that Qt itself defines (ours start with C or I).
const char* QtClassOf(const QObject* pObject)
{
    const QMetaObject* pMeta = pObject->metaObject();
    while (pMeta != nullptr && pMeta->className()[0] != 'Q')
        pMeta = pMeta->superClass();
    return pMeta != nullptr ? pMeta->className() : "QWidget";
}

void Dump(FILE* pOut)
{
    int nNext = 0;
    std::map<std::string, int> counts;
    // Parents before children: walk each window's tree depth first.
    std::function<void(QWidget*, int)> walk = [&](QWidget* pWidget, int nParent) {
        const int nSelf = nNext++;
        const char* pszClass = QtClassOf(pWidget);
        const QRect rect = pWidget->geometry();
        int nText = 0;
        if (const auto* pEdit = qobject_cast<const QLineEdit*>(pWidget))
            nText = static_cast<int>(pEdit->text().size());
        else if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget))
            nText = static_cast<int>(pLabel->text().size());
        else if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
            nText = static_cast<int>(pButton->text().size());
        std::fprintf(pOut, "%d %d %s %d %d %d %d %d %d %d\n", nSelf, nParent, pszClass,
                     pWidget->isVisible() ? 1 : 0, rect.x(), rect.y(), rect.width(), rect.height(),
                     pWidget->accessibleName().isEmpty() ? 0 : 1, nText);
        ++counts[std::string(pszClass) + (pWidget->isVisible() ? " shown" : " hidden")];
        for (QObject* pChild : pWidget->children())
            if (auto* pChildWidget = qobject_cast<QWidget*>(pChild))
                walk(pChildWidget, nSelf);
    };
    // A popup or dialog with a parent is a window too, but is walked under its parent.
    for (QWidget* pTop : QApplication::topLevelWidgets())
        if (pTop->parentWidget() == nullptr)
            walk(pTop, -1);
    for (const auto& [name, n] : counts)
        std::fprintf(stderr, "%5d %s\n", n, name.c_str());
    std::fprintf(stderr, "%5d widgets in all\n", nNext);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_census OUT_FILE\n");
        return 2;
    }
    CDisplaySetup::Force96Dpi();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);
    theApp.SetCommandLine({});
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        std::fprintf(stderr, "window_census: the program did not start\n");
        return 1; // no census
    }
    FILE* pOut = std::fopen(argv[1], "w");
    if (pOut == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    QTimer::singleShot(500, [pOut] {
        Dump(pOut);
        std::fclose(pOut);
        QApplication::quit();
    });
    QApplication::exec();
    return theApp.ExitInstance();
}
