/*
 * Routes every message box through one replaceable handler kept in a function-local static. When
 * no handler is installed, it logs a warning and returns the time-out answer.
 */
#include "res/AfxMessageBox.h"

#include "res/CStringTable.h"

#include <QDebug>

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int TimeoutAnswer(UINT nType)
{
    // A yes/no box that times out answers no; every type other than OK and yes/no answers cancel.
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int AfxMessageBox(const QString& strText, UINT nType, int nValue)
{
    if (!Handler()) {
        qWarning("message box without a handler: %s", qPrintable(strText));
        return TimeoutAnswer(nType);
    }
    return Handler()(strText, nType, nValue);
}

int AfxMessageBox(UINT nIdPrompt, UINT nType, int nValue)
{
    // Raised with the default value, the string id also serves as the value.
    if (nValue == kMessageValueFromId)
        nValue = static_cast<int>(nIdPrompt);
    return AfxMessageBox(CStringTable::Text(nIdPrompt), nType, nValue);
}

int MessageBoxTimeout(QWidget*, const QString& strText, const QString&, UINT nType, int, int nValue)
{
    return AfxMessageBox(strText, nType, nValue);
}
