// The gallery has sections for the drop lists, the caption, the progress bar and the tab
// frame, and builds them in both languages.
#include "controls/gallery/CGallery.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/ModelGlobals.h"

#include <QImage>
#include <gtest/gtest.h>
#include <set>

TEST(GalleryDropLists, SectionsAreRegisteredAndRenderInBothLanguages)
{
    std::set<int> orders;
    for (const GallerySection& section : CGallery::Sections())
        orders.insert(section.nOrder);
    for (int nOrder : {300, 310, 320, 330})
        EXPECT_TRUE(orders.count(nOrder)) << "section " << nOrder;
    g_bChineseUi.store(0);
    EXPECT_GT(CGallery::RenderPage(false).height(), 0);
    EXPECT_GT(CGallery::RenderPage(true).height(), 0);
    EXPECT_EQ(g_bChineseUi.load(), 0);
    CEnTabCtrl::EnableCustomLook(false, 0);
}
