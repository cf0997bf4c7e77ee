// Types a text into a widget one key at a time, any characters (QTest::keyClicks knows
// only the keys of an ASCII keyboard).
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

inline void LockTypeText(QWidget* pWidget, const QString& strText)
{
    for (const QChar ch : strText)
        QTest::sendKeyEvent(QTest::Click, pWidget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
