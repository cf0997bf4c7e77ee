// The language of every window scripts/screenshot lists: each is drawn in English and in
// Chinese, as its entry opens it, and a few of its texts (what it draws, its caption) and
// skinned faces are looked for in each language. A window that keeps a text of the other
// language, or misses its own, fails; so does a listed window without a row
// (LanguageRows.cpp), so each new window adds its row there. The switch of the running
// program is in LanguageSwitchTest.cpp.
#include "LanguageRows.h"
#include "ListedWindows.h"
#include "LiveLinkScale.h"
#include "TextRecorder.h"
#include "app/CEncryption.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "controls/buttons/CBitButton.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDialogBuilder.h"
#include "res/CDisplaySetup.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What one window showed in one language.
struct Seen
{
    std::set<QString> texts;    // every text drawn, and every window caption
    std::map<UINT, UINT> faces; // skinned button id -> the face it shows
};

void Collect(QWidget& window, Seen& seen)
{
    if (!window.windowTitle().isEmpty())
        seen.texts.insert(window.windowTitle());
    CTextRecorder recorder(window.size());
    window.render(&recorder);
    for (const DrawnText& text : recorder.Texts())
        seen.texts.insert(text.strText.trimmed());
    for (CBitButton* pButton : window.findChildren<CBitButton*>()) {
        const UINT nId = CDialogBuilder::GetDlgCtrlId(pButton);
        if (nId != 0 && !seen.faces.contains(nId))
            seen.faces[nId] = pButton->CurrentFace().nBitmap;
    }
    if (auto* pButton = qobject_cast<CBitButton*>(&window))
        seen.faces[CDialogBuilder::GetDlgCtrlId(pButton)] = pButton->CurrentFace().nBitmap;
    // The lock overlay's words are its picture, by language.
    QList<CEncryption*> overlays = window.findChildren<CEncryption*>();
    if (auto* pOverlay = qobject_cast<CEncryption*>(&window))
        overlays.append(pOverlay);
    for (CEncryption* pOverlay : overlays)
        seen.faces[IDD_ENCRYPTION] = pOverlay->BitmapId();
}

std::string Listed(const Seen& seen)
{
    std::string str;
    for (const QString& strText : seen.texts) {
        if (!strText.isEmpty())
            str += "  \"" + strText.toStdString() + "\"\n";
    }
    for (auto [nId, nFace] : seen.faces)
        str += "  face " + std::to_string(nId) + " = " + std::to_string(nFace) + "\n";
    return str;
}

class LanguageRelabelWindows : public ::testing::TestWithParam<std::string>
{
protected:
    // The entries that draw the program connected to the simulator keep their link up.
    CLiveLinkClock m_clock;

    void TearDown() override
    {
        CWindowShots::SetInspector({});
        DestroyProgramObjects();
        theApp.SetSettingsStore(nullptr);
        CVXM350App::ResetProgramState();
    }

    // The window drawn by its entry in one language, as the screenshot tool draws it.
    Seen Draw(const WindowShot& shot, bool bChinese)
    {
        CVXM350App::ResetProgramState();
        CDisplaySetup::ApplyProgramLook(*qApp);
        CMemorySettingsStore settings;
        theApp.PrepareWindowShot(settings, bChinese);
        Seen seen;
        CWindowShots::SetInspector([&](QWidget& window, const QImage&) { Collect(window, seen); });
        ShotContext context;
        context.bChinese = bChinese;
        EXPECT_FALSE(shot.pfnDraw(context).isNull());
        CWindowShots::SetInspector({});
        DestroyProgramObjects();
        theApp.SetSettingsStore(nullptr);
        return seen;
    }
};

TEST(LanguageRelabelRows, EveryListedWindowHasARow)
{
    std::set<std::string> rows;
    for (const LanguageRow& row : LanguageRows())
        rows.insert(row.pszWindow);
    std::set<std::string> listed;
    for (const WindowShot& shot : CWindowShots::Entries())
        listed.insert(shot.pszName);
    for (const std::string& strName : listed)
        EXPECT_TRUE(rows.contains(strName)) << "no language row for the window " << strName;
    for (const std::string& strName : rows)
        EXPECT_TRUE(listed.contains(strName)) << "a language row for no window: " << strName;
}

TEST_P(LanguageRelabelWindows, ShowsItsOwnLanguageOnly)
{
    const WindowShot* pShot = CWindowShots::Find(GetParam());
    ASSERT_NE(pShot, nullptr);
    const LanguageRow* pRow = FindLanguageRow(GetParam());
    ASSERT_NE(pRow, nullptr);
    const Seen english = Draw(*pShot, false);
    const Seen chinese = Draw(*pShot, true);
    EXPECT_GE(pRow->samples.size() + pRow->faces.size(), 1u) << "no samples; English:\n"
                                                             << Listed(english) << "Chinese:\n"
                                                             << Listed(chinese);
    for (const TextSample& sample : pRow->samples) {
        const QString strEn = QString::fromUtf8(sample.pszEn);
        const QString strCn = QString::fromUtf8(sample.pszCn);
        EXPECT_TRUE(english.texts.contains(strEn)) << "English lacks \"" << sample.pszEn << "\"\n"
                                                   << Listed(english);
        EXPECT_TRUE(chinese.texts.contains(strCn)) << "Chinese lacks \"" << sample.pszCn << "\"\n"
                                                   << Listed(chinese);
        if (strEn != strCn) {
            EXPECT_FALSE(english.texts.contains(strCn))
                << "English shows \"" << sample.pszCn << "\"";
            EXPECT_FALSE(chinese.texts.contains(strEn))
                << "Chinese shows \"" << sample.pszEn << "\"";
        }
    }
    for (const FaceSample& sample : pRow->faces) {
        ASSERT_TRUE(english.faces.contains(sample.nId)) << "no skinned button " << sample.nId;
        EXPECT_EQ(english.faces.at(sample.nId), sample.nEn) << "button " << sample.nId;
        ASSERT_TRUE(chinese.faces.contains(sample.nId)) << "no skinned button " << sample.nId;
        EXPECT_EQ(chinese.faces.at(sample.nId), sample.nCn) << "button " << sample.nId;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LanguageRelabelWindows, ::testing::ValuesIn(ListedWindows()),
                         WindowName);

} // namespace
