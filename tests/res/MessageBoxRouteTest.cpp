/*
 * Checks that AfxMessageBox and MessageBoxTimeout pass their text, type and value to the handler
 * set by SetMessageBoxHandler, and that the handler's return value becomes theirs. With no handler
 * set, the box instead answers by its button type. Each test keeps the handler that
 * SetMessageBoxHandler returns and restores it at the end, so later tests find the handler they
 * had before.
 */
#include "res/AfxMessageBox.h"
#include "res/ResourceIds.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The arguments of the most recent call, as the handler received them.
struct Call
{
    QString strText;
    UINT nType = 0;
    int nValue = 0;
};

TEST(MessageBoxRoute, ValuesReachTheHandlerAsTheCallerGaveThem)
{
    Call last;
    MessageBoxHandler previous =
        SetMessageBoxHandler([&last](const QString& strText, UINT nType, int nValue) {
            last = {strText, nType, nValue};
            // A result no box could return on its own, so equality proves the handler's answer is
            // passed back.
            return 42;
        });

    EXPECT_EQ(AfxMessageBox(QStringLiteral("text"), MB_YESNO, -2), 42);
    EXPECT_EQ(last.strText, QStringLiteral("text"));
    EXPECT_EQ(last.nType, MB_YESNO);
    EXPECT_EQ(last.nValue, -2);

    // A string id without a value: the id itself becomes the value (a time-out in ms).
    AfxMessageBox(IDS_SOCKET_INIT_FAILED);
    EXPECT_EQ(last.nValue, 105);
    EXPECT_FALSE(last.strText.isEmpty());
    AfxMessageBox(IDS_SOCKET_INIT_FAILED, MB_OK, -4);
    EXPECT_EQ(last.nValue, -4);

    // Owner, caption and language are dropped; text, type and value pass.
    MessageBoxTimeout(nullptr, QStringLiteral("t"), QStringLiteral("ignored"), MB_OKCANCEL, 1,
                      2001);
    EXPECT_EQ(last.nType, MB_OKCANCEL);
    EXPECT_EQ(last.nValue, 2001);

    SetMessageBoxHandler(std::move(previous));
}

TEST(MessageBoxRoute, WithoutAHandlerTheBoxAnswersAsOnItsTimeOut)
{
    // An empty handler removes routing altogether.
    MessageBoxHandler previous = SetMessageBoxHandler({});
    EXPECT_EQ(AfxMessageBox(QStringLiteral("a"), MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("a"), MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("a"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("a"), MB_QUIT), IDCANCEL);
    SetMessageBoxHandler(std::move(previous));
}

} // namespace
