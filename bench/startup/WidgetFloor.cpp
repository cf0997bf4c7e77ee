// The program's start window rebuilt from plain Qt widgets that draw nothing of their own:
// the same windows, the same widgets by Qt class, at the same places, shown or hidden as in
// the program, with their accessible names and texts of the same lengths. It measures what
// Qt Widgets alone costs for a window of that many controls, between the hello window and
// the program. Built by scripts/bench-startup with the same compiler and only Qt, from the
// census that build/bench/window_census writes of the program at start.
//
//   widget_floor CENSUS_FILE [shown]
// With "shown", only the widgets shown at start are built: the least any window showing those
// controls as widgets can cost.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the program's controls draw their own faces, the copy draws nothing.
class BareButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

struct Entry
{
    int nParent = -1;
    std::string qtClass;
    bool bShown = false;
    QRect rect;
    bool bNamed = false;
    int nText = 0;
};

// Qt builds the inner widgets of these itself (viewports, scroll bars, scroll buttons).
bool BuildsItsOwnChildren(const std::string& qtClass)
{
    return qtClass == "QListWidget" || qtClass == "QPlainTextEdit" || qtClass == "QMenu" ||
           qtClass == "QTabBar" || qtClass == "QProgressBar" || qtClass == "QScrollBar";
}

QWidget* Make(const Entry& entry, QWidget* pParent)
{
    const QString text(entry.nText, QLatin1Char('0'));
    const std::string& c = entry.qtClass;
    if (c == "QMainWindow")
        return new QMainWindow(pParent);
    if (c == "QDialog")
        return new QDialog(pParent);
    if (c == "QAbstractButton") {
        auto* pButton = new BareButton(pParent);
        pButton->setText(text);
        return pButton;
    }
    if (c == "QPushButton")
        return new QPushButton(text, pParent);
    if (c == "QToolButton")
        return new QToolButton(pParent);
    if (c == "QLabel")
        return new QLabel(text, pParent);
    if (c == "QLineEdit")
        return new QLineEdit(text, pParent);
    if (c == "QListWidget")
        return new QListWidget(pParent);
    if (c == "QPlainTextEdit")
        return new QPlainTextEdit(pParent);
    if (c == "QMenu")
        return new QMenu(pParent);
    if (c == "QTabBar")
        return new QTabBar(pParent);
    if (c == "QProgressBar")
        return new QProgressBar(pParent);
    if (c == "QScrollBar")
        return new QScrollBar(pParent);
    return new QWidget(pParent);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool bShownOnly = argc == 3 && std::string(argv[2]) == "shown";
    if (argc != 2 && !bShownOnly) {
        std::fprintf(stderr, "usage: widget_floor CENSUS_FILE [shown]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "widget_floor: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Entry> entries;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int nSelf = 0, x = 0, y = 0, w = 0, h = 0, nShown = 0, nNamed = 0;
        Entry entry;
        fields >> nSelf >> entry.nParent >> entry.qtClass >> nShown >> x >> y >> w >> h >> nNamed >>
            entry.nText;
        if (!fields || nSelf != static_cast<int>(entries.size()) || entry.nParent >= nSelf) {
            std::fprintf(stderr, "widget_floor: bad census line: %s\n", line.c_str());
            return 1;
        }
        entry.bShown = nShown != 0;
        entry.rect = QRect(x, y, w, h);
        entry.bNamed = nNamed != 0;
        entries.push_back(entry);
    }
    // Parents come before their children in the census.
    std::vector<QWidget*> widgets(entries.size(), nullptr);
    std::vector<QWidget*> windows;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        QWidget* pParent = nullptr;
        if (bShownOnly && !entry.bShown)
            continue;
        if (entry.nParent >= 0) {
            pParent = widgets[static_cast<size_t>(entry.nParent)];
            if (pParent == nullptr ||
                BuildsItsOwnChildren(entries[static_cast<size_t>(entry.nParent)].qtClass)) {
                widgets[i] = nullptr; // inside a widget that Qt builds whole
                continue;
            }
        }
        QWidget* pWidget = Make(entry, pParent);
        widgets[i] = pWidget;
        if (entry.bNamed)
            pWidget->setAccessibleName(QStringLiteral("control %1").arg(i));
        if (pParent == nullptr) {
            pWidget->resize(entry.rect.size());
            if (entry.bShown)
                windows.push_back(pWidget);
            continue;
        }
        if (pWidget->isWindow()) // a popup or a dialog with an owner
            pWidget->resize(entry.rect.size());
        else
            pWidget->setGeometry(entry.rect);
        if (!entry.bShown)
            pWidget->hide();
    }
    if (windows.empty()) {
        std::fprintf(stderr, "widget_floor: the census shows no window\n");
        return 1;
    }
    for (QWidget* pWindow : windows) {
        pWindow->setWindowTitle("floor");
        pWindow->show();
    }
    return app.exec();
}
