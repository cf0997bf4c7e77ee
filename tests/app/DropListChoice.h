// Choosing an entry of a skinned drop list as a user does: a click on the button opens the
// list, a click on the entry chooses it; the choice posted to the list's parent is delivered.
#pragma once

#include "WaitFor.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

inline void ChooseInDropList(CComBoxBtn& list, int nEntry)
{
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(5, 5));
    CDropWnd* pPopup = list.GetDropWnd();
    ASSERT_TRUE(WaitFor([&] { return pPopup->isVisible(); }, 2000));
    CDropListBox* pBox = list.GetListBox();
    const QPoint ptItem = pBox->visualItemRect(pBox->item(nEntry)).center();
    const QPoint ptGlobal = pBox->viewport()->mapToGlobal(ptItem);
    CDropWnd::SetCursorPosSource([ptGlobal] { return ptGlobal; });
    QTest::mouseClick(pBox->viewport(), Qt::LeftButton, {}, ptItem);
    QCoreApplication::processEvents();
}
