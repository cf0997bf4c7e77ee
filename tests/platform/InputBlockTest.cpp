// The input block on plain Qt widgets, with pointer input sent through the window as the
// platform delivers it (so that Qt's own handling before any filter takes part): what a
// blocked window does not get, what stays unchanged in it, the mouse held when a block
// begins, and how a block moves and ends.
#include "WaitFor.h"
#include "WindowInput.h"
#include "platform/qt/CInputBlock.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// A panel that counts the events that reach it.
class CProbe : public QWidget
{
public:
    using QWidget::QWidget;
    int Count(QEvent::Type eType) const
    {
        const auto it = m_counts.find(eType);
        return it == m_counts.end() ? 0 : it->second;
    }
    void Clear() { m_counts.clear(); }

protected:
    bool event(QEvent* pEvent) override
    {
        ++m_counts[pEvent->type()];
        return QWidget::event(pEvent);
    }

private:
    std::map<QEvent::Type, int> m_counts;
};

// A window of two panels: the left one holds a field and a button "&Go", the right one a
// field; beyond them a bare strip; a window shortcut (Ctrl+K) and an application one (Ctrl+J).
// Another window holds a field.
class InputBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.setGeometry(100, 100, 400, 200);
        m_pLeft = new CProbe(&m_window);
        m_pLeft->setGeometry(0, 0, 150, 200);
        m_pRight = new CProbe(&m_window);
        m_pRight->setGeometry(150, 0, 150, 200);
        m_pLeftEdit = new QLineEdit(m_pLeft);
        m_pLeftEdit->setGeometry(10, 10, 120, 24);
        m_pButton = new QPushButton(QStringLiteral("&Go"), m_pLeft);
        m_pButton->setGeometry(10, 50, 120, 30);
        m_pRightEdit = new QLineEdit(m_pRight);
        m_pRightEdit->setGeometry(10, 10, 120, 24);
        QObject::connect(m_pButton, &QPushButton::clicked, [this] { ++m_nClicks; });
        auto* pWindowKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), &m_window);
        QObject::connect(pWindowKey, &QShortcut::activated, [this] { ++m_nShortcuts; });
        auto* pAppKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+J")), &m_window);
        pAppKey->setContext(Qt::ApplicationShortcut);
        QObject::connect(pAppKey, &QShortcut::activated, [this] { ++m_nShortcuts; });
        m_other.setGeometry(600, 100, 120, 24);
        m_other.show();
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        Rest();
    }

    // The pointer on the bare strip, no field focused, nothing counted.
    void Rest()
    {
        QTest::mouseMove(Window(), QPoint(350, 100));
        m_window.setFocus();
        m_pLeftEdit->clear();
        m_pRightEdit->clear();
        m_pLeft->Clear();
        m_pRight->Clear();
        m_nClicks = 0;
        m_nShortcuts = 0;
    }

    QWindow* Window() const { return m_window.windowHandle(); }
    static QPoint In(const QWidget* pWidget)
    {
        return window_input::InWindow(*pWidget, pWidget->rect().center());
    }

    QWidget m_window;
    QLineEdit m_other; // a window of its own, never blocked
    CProbe* m_pLeft = nullptr;
    CProbe* m_pRight = nullptr;
    QLineEdit* m_pLeftEdit = nullptr;
    QLineEdit* m_pRightEdit = nullptr;
    QPushButton* m_pButton = nullptr;
    int m_nClicks = 0;
    int m_nShortcuts = 0;
    CInputBlock m_block;
};

TEST_F(InputBlockTest, ABlockedWindowTakesNoInputAndTakesItAllAgainAfterwards)
{
    struct Row
    {
        const char* pszInput;
        QWidget* pFocus; // where the keyboard is before the input
        std::function<void()> act;
        std::function<bool()> acted; // the input had its effect
    };
    const auto key = [](QWidget* pTarget, Qt::Key eKey, Qt::KeyboardModifiers modifiers = {}) {
        return [=] { QTest::keyClick(pTarget, eKey, modifiers); };
    };
    const std::vector<Row> rows = {
        {"click on a field", nullptr, [&] { ClickThroughWindow(*m_pRightEdit); },
         [&] { return m_pRightEdit->hasFocus(); }},
        {"click on a button", nullptr, [&] { ClickThroughWindow(*m_pButton); },
         [&] { return m_nClicks == 1; }},
        {"double click", nullptr,
         [&] { DoubleClickThroughWindow(*m_pRight, m_pRight->rect().center()); },
         [&] { return m_pRight->Count(QEvent::MouseButtonDblClick) > 0; }},
        {"right click", nullptr, [&] { ClickThroughWindow(*m_pRight, Qt::RightButton); },
         [&] { return m_pRight->Count(QEvent::ContextMenu) > 0; }},
        {"wheel", nullptr, [&] { WheelThroughWindow(*m_pRight, 120); },
         [&] { return m_pRight->Count(QEvent::Wheel) > 0; }},
        {"pointer over a panel", nullptr, [&] { MoveThroughWindow(*m_pRight); },
         [&] { return m_pRight->Count(QEvent::Enter) > 0; }},
        {"typed key", m_pLeftEdit, key(m_pLeftEdit, Qt::Key_X),
         [&] { return m_pLeftEdit->text() == QStringLiteral("x"); }},
        {"tab", m_pLeftEdit, key(m_pLeftEdit, Qt::Key_Tab),
         [&] { return !m_pLeftEdit->hasFocus(); }},
        {"window shortcut", m_pLeftEdit, key(m_pLeftEdit, Qt::Key_K, Qt::ControlModifier),
         [&] { return m_nShortcuts == 1; }},
        {"application shortcut", m_pLeftEdit, key(m_pLeftEdit, Qt::Key_J, Qt::ControlModifier),
         [&] { return m_nShortcuts == 1; }},
        {"its application shortcut from another window", &m_other,
         key(&m_other, Qt::Key_J, Qt::ControlModifier), [&] { return m_nShortcuts == 1; }},
        {"mnemonic", m_pRight, key(m_pRight, Qt::Key_G, Qt::AltModifier),
         [&] { return m_pButton->isDown(); }}, // pressed now, clicked 100 ms later
    };
    for (const Row& row : rows) {
        Rest();
        if (row.pFocus != nullptr)
            row.pFocus->setFocus();
        m_block.Block({&m_window});
        const QImage before = m_window.grab().toImage();
        row.act();
        EXPECT_FALSE(row.acted()) << row.pszInput << " while blocked";
        EXPECT_EQ(m_window.grab().toImage(), before) << row.pszInput << " while blocked";
        m_block.Unblock();
        Rest();
        if (row.pFocus != nullptr)
            row.pFocus->setFocus();
        row.act();
        EXPECT_TRUE(row.acted()) << row.pszInput << " after the block";
    }
}

TEST_F(InputBlockTest, ABlockedPanelHoldsBackOnlyWhatItHolds)
{
    m_block.Block({m_pLeft});
    EXPECT_TRUE(m_block.IsBlocked(m_pButton));
    EXPECT_FALSE(m_block.IsBlocked(m_pRightEdit));
    EXPECT_FALSE(m_block.IsBlocked(&m_window));
    ClickThroughWindow(*m_pLeftEdit);
    ClickThroughWindow(*m_pButton);
    EXPECT_FALSE(m_pLeftEdit->hasFocus());
    EXPECT_EQ(m_nClicks, 0);
    ClickThroughWindow(*m_pRightEdit);
    EXPECT_TRUE(m_pRightEdit->hasFocus());
    QTest::keyClick(m_pRightEdit, Qt::Key_X);
    EXPECT_EQ(m_pRightEdit->text(), QStringLiteral("x"));
}

TEST_F(InputBlockTest, CrossingsTakenDuringTheBlockAreGivenBackAtItsEnd)
{
    MoveThroughWindow(*m_pLeft);
    ASSERT_EQ(m_pLeft->Count(QEvent::Enter), 1);
    m_block.Block({&m_window});
    MoveThroughWindow(*m_pRight);
    EXPECT_EQ(m_pLeft->Count(QEvent::Leave), 0);
    EXPECT_EQ(m_pRight->Count(QEvent::Enter), 0);
    m_block.Unblock();
    // The panel the pointer left lets its hover go; the one it is over now gets it.
    EXPECT_EQ(m_pLeft->Count(QEvent::Leave), 1);
    EXPECT_EQ(m_pRight->Count(QEvent::Enter), 1);
    EXPECT_EQ(m_pLeft->Count(QEvent::Enter), 1);
}

TEST_F(InputBlockTest, TheMouseHeldWhenTheBlockBeginsIsLetGoWithoutAClick)
{
    // A button held down: up again, and its release later clicks nothing.
    QTest::mousePress(Window(), Qt::LeftButton, {}, In(m_pButton));
    ASSERT_TRUE(m_pButton->isDown());
    m_block.Block({&m_window});
    EXPECT_FALSE(m_pButton->isDown());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, In(m_pButton));
    EXPECT_EQ(m_nClicks, 0);
    m_block.Unblock();
    // Qt's window has forgotten the press: the pointer reaches the panel it moves over.
    MoveThroughWindow(*m_pRight);
    EXPECT_EQ(m_pRight->Count(QEvent::Enter), 1);
    ClickThroughWindow(*m_pButton);
    EXPECT_EQ(m_nClicks, 1);

    // A panel held (the press went to it) or grabbing the mouse loses it.
    QTest::mousePress(Window(), Qt::LeftButton, {}, In(m_pRight));
    m_block.Block({&m_window});
    EXPECT_EQ(m_pRight->Count(QEvent::UngrabMouse), 1);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, In(m_pRight));
    m_block.Unblock();
    m_pLeft->grabMouse();
    m_block.Block({&m_window});
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(m_pLeft->Count(QEvent::UngrabMouse), 1);
}

TEST_F(InputBlockTest, ABlockClosesAnOpenPopup)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Load"));
    menu.popup(m_window.mapToGlobal(In(m_pRight)));
    ASSERT_TRUE(WaitFor([&] { return menu.isVisible(); }, 1000));
    m_block.Block({&m_window});
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(InputBlockTest, ABlockMovesEndsWhateverBecameOfItsWindowsAndSparesAWindowShownAgain)
{
    m_block.Block({m_pLeft});
    m_block.Block({m_pRight});
    EXPECT_FALSE(m_block.IsBlocked(m_pButton));
    EXPECT_TRUE(m_block.IsBlocked(m_pRightEdit));

    // A blocked window the program hides and shows again is a new opening.
    auto pDialog = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    pDialog->show();
    m_block.Block({m_pRight, pDialog.get()});
    pDialog->hide();
    pDialog->show();
    EXPECT_FALSE(m_block.IsBlocked(pDialog.get()));
    EXPECT_TRUE(m_block.IsActive());

    // A blocked window gone meanwhile.
    m_block.Block({pDialog.get()});
    pDialog.reset();
    EXPECT_FALSE(m_block.IsActive());
    m_block.Unblock();
    ClickThroughWindow(*m_pButton);
    EXPECT_EQ(m_nClicks, 1);
}

} // namespace
