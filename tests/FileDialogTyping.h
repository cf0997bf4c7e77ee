// A name typed into the file dialog the runner really shows (offscreen, no hook): when the
// dialog is up, the name goes into its name field key by key and Enter is pressed, as a user
// does. A dialog still open after the Enter (a refusal, another folder shown, a replace
// answered NO) is looked at and cancelled, and a guard cancels one that a broken case would
// leave waiting, so nothing blocks. Run the code that opens the dialog inside TypeName (or,
// to act on the dialog otherwise, inside ActInFileDialog).
#pragma once

#include "res/CFileNameDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

struct TypedNameOutcome
{
    bool bTyped = false;        // a file dialog came up and took the name
    QString strOpenedIn;        // the folder it showed when it came up
    bool bButtonUsable = false; // its Open or Save button could be clicked before the Enter
    bool bStayedOpen = false;   // it was still open after the Enter (then cancelled)
    QString strShownFolder;     // the folder it showed after the Enter
    QString strField;           // what its name field held after the Enter
};

// Runs open, and act on the file dialog it brings up, which is cancelled afterwards when it
// is still open; a guard cancels one that a broken case would leave waiting.
inline void ActInFileDialog(const std::function<void(CFileNameDialog&)>& act,
                            const std::function<void()>& open)
{
    QTimer::singleShot(0, [&] {
        auto* pDialog = dynamic_cast<CFileNameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr) << "no file dialog came up";
        act(*pDialog);
        if (pDialog->isVisible())
            pDialog->reject();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            pDialog->reject();
    });
    guard.start(20000);
    open();
}

inline TypedNameOutcome TypeName(const QString& strTyped, const std::function<void()>& open)
{
    TypedNameOutcome outcome;
    const auto type = [&](CFileNameDialog& dialog) {
        outcome.strOpenedIn = dialog.directory().absolutePath();
        QLineEdit* pEdit = dialog.NameEdit();
        ASSERT_NE(pEdit, nullptr);
        // The field has the focus, as when a user types into it (the dialog puts the name
        // of a file it finds selected into a field without the focus).
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        pEdit->setFocus();
        ASSERT_TRUE(pEdit->hasFocus());
        pEdit->clear();
        for (const QChar ch : strTyped) {
            // QTest knows keys for ASCII only; other letters come as the text of a key.
            if (ch.unicode() < 0x80)
                QTest::keyClick(pEdit, ch.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, pEdit, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        }
        // The completer's list, when it shows, would take the Enter for itself.
        if (QCompleter* pCompleter = pEdit->completer())
            pCompleter->popup()->hide();
        outcome.bTyped = true;
        if (auto* pButtons = dialog.findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* pButton : pButtons->buttons())
                if (pButtons->buttonRole(pButton) == QDialogButtonBox::AcceptRole)
                    outcome.bButtonUsable = pButton->isEnabled();
        }
        QTest::keyClick(pEdit, Qt::Key_Return);
        if (dialog.isVisible()) {
            outcome.bStayedOpen = true;
            outcome.strShownFolder = dialog.directory().absolutePath();
            outcome.strField = pEdit->text();
        }
    };
    ActInFileDialog(type, open);
    return outcome;
}
