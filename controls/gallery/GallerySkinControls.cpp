// Gallery sections of the skinned buttons, the bitmap slider and the labels, each shown
// with the skins and settings the pages give them, in the states a user meets.
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CBtnPng.h"
#include "controls/buttons/CButtonRadio.h"
#include "controls/buttons/CXPButton.h"
#include "controls/buttons/CxSkinButton.h"
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CTransparentStatic.h"
#include "model/image/ModelGlobals.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

namespace {

using Row = CGalleryRow;
using T = CGallery;

bool Chinese()
{
    // An atomic read of the shared language flag on every call. Any non-zero value selects the
    // Chinese resources.
    return g_bChineseUi.load() != 0;
}

QString Normal()
{
    // Shared captions, so each state is named the same way in every section.
    return T::Text("Normal", "正常");
}
QString Hover()
{
    return T::Text("Hover", "悬停");
}
QString Pressed()
{
    return T::Text("Pressed", "按下");
}
QString Checked()
{
    return T::Text("Checked", "选中");
}
QString Disabled()
{
    return T::Text("Disabled", "禁用");
}

// ---- bitmap button

CBitButton* MixButton(Row* pRow)
{
    auto* pButton = new CBitButton(pRow);
    // The language chooses between two sets of six bitmap ids, passed in SetBitmaps' order. All
    // six differ between the two sets.
    if (Chinese())
        pButton->SetBitmaps(1011, 1010, IDB_MIX_PANEL_HOVER_CN, 1012, 1016,
                            IDB_MIX_PANEL_ON_HOVER_CN);
    else
        pButton->SetBitmaps(1013, 1014, IDB_MIX_PANEL_HOVER_EN, 1015, 1017,
                            IDB_MIX_PANEL_ON_HOVER_EN);
    return pButton;
}

CBitButton* SelectButton(Row* pRow, int nChannel)
{
    auto* pButton = new CBitButton(pRow);
    // Each channel owns three consecutive ids, and the third one fills all four remaining slots.
    // Channel 2, for example, passes 824, 823, then 825 four times.
    const UINT nHover = 819 + 3 * nChannel;
    pButton->SetBitmaps(818 + 3 * nChannel, 817 + 3 * nChannel, nHover, nHover, nHover, nHover);
    return pButton;
}

CBitButton* TypeButton(Row* pRow, int nType)
{
    auto* pButton = new CBitButton(pRow);
    // No SetBitmaps call, so this button's look comes from its font and its text colours.
    pButton->resize(75, 15);
    pButton->setFont(g_fontText12);
    pButton->setText(
        CStringTable::Text(Chinese() ? IDS_SPEAKER_TYPE_CN + nType : IDS_SPEAKER_TYPE_EN + nType));
    pButton->SetTextColors(RGB(35, 40, 58), RGB(37, 99, 217), RGB(20, 24, 38), RGB(35, 40, 58),
                           RGB(37, 99, 217), RGB(20, 24, 38));
    // The disabled colour is what the disabled cell in BuildBitButtons shows, on type 22.
    pButton->SetDisabledTextColor(RGB(164, 168, 184));
    return pButton;
}

void BuildBitButtons(QWidget* pContent)
{
    auto* pHeader =
        new Row(pContent, T::Text("Header toggle", "标题栏开关"), Row::Backdrop::Header);
    pHeader->AddCell(MixButton(pHeader), Normal());
    auto* pHover = MixButton(pHeader);
    // Each state is put on its own new button before that button enters its cell, so each cell
    // shows a single state.
    Row::Hover(pHover);
    pHeader->AddCell(pHover, Hover());
    auto* pPressed = MixButton(pHeader);
    Row::Press(pPressed);
    pHeader->AddCell(pPressed, Pressed());
    auto* pChecked = MixButton(pHeader);
    pChecked->SetCheck(TRUE);
    pHeader->AddCell(pChecked, Checked());
    auto* pCheckedPressed = MixButton(pHeader);
    // Checked and pressed are combined on one button: SetCheck first, then Press.
    pCheckedPressed->SetCheck(TRUE);
    Row::Press(pCheckedPressed);
    pHeader->AddCell(pCheckedPressed, T::Text("Checked, pressed", "选中按下"));

    auto* pStrip = new Row(pContent, T::Text("Channel select", "通道选择"), Row::Backdrop::Panel);
    // Each cell uses a different channel, 0 to 3, so the row also shows four different bitmap
    // sets.
    pStrip->AddCell(SelectButton(pStrip, 0), Normal());
    auto* pSelHover = SelectButton(pStrip, 1);
    Row::Hover(pSelHover);
    pStrip->AddCell(pSelHover, Hover());
    auto* pSelPressed = SelectButton(pStrip, 2);
    Row::Press(pSelPressed);
    pStrip->AddCell(pSelPressed, Pressed());
    auto* pSelChecked = SelectButton(pStrip, 3);
    pSelChecked->SetCheck(TRUE);
    pStrip->AddCell(pSelChecked, Checked());

    auto* pCaption =
        new Row(pContent, T::Text("Caption, no bitmap", "无图标题"), Row::Backdrop::Panel);
    // Types 1, 4 and 22 are used, so the three cells also show three different strings.
    pCaption->AddCell(TypeButton(pCaption, 1), Normal());
    auto* pTypeHover = TypeButton(pCaption, 4);
    Row::Hover(pTypeHover);
    pCaption->AddCell(pTypeHover, Hover());
    auto* pTypeDisabled = TypeButton(pCaption, 22);
    pTypeDisabled->setEnabled(false);
    pCaption->AddCell(pTypeDisabled, Disabled());
    Row::StackRows(pContent);
}

// ---- flat bitmap button

CXPButton* ConnectButton(Row* pRow, bool bSynced)
{
    auto* pButton = new CXPButton(pRow);
    pButton->resize(57, 18);
    // Only the first three bitmap slots are filled, and the rest are passed as 0. Synchronised and
    // not-connected buttons use separate id pairs, and the second id fills both the second and
    // third slots.
    if (bSynced)
        pButton->SetBitmaps(Chinese() ? 8741 : 8743, Chinese() ? 8740 : 8742,
                            Chinese() ? 8740 : 8742, 0, 0, 0);
    else
        pButton->SetBitmaps(Chinese() ? 8751 : 8753, Chinese() ? 8750 : 8752,
                            Chinese() ? 8750 : 8752, 0, 0, 0);
    return pButton;
}

CXPButton* PresetMenuButton(Row* pRow)
{
    auto* pButton = new CXPButton(pRow);
    pButton->resize(57, 18);
    // The normal id fills the first slot, and the hover id fills the other five.
    const UINT nNormal = Chinese() ? 8701 : 8720;
    const UINT nHover = Chinese() ? 8710 : 8730;
    pButton->SetBitmaps(nNormal, nHover, nHover, nHover, nHover, nHover);
    return pButton;
}

void BuildXPButtons(QWidget* pContent)
{
    auto* pRow = new Row(pContent, T::Text("Connection", "连接"), Row::Backdrop::Header);
    // The cells pair each connection state with its hover look: synchronised, hover, not
    // connected, hover.
    pRow->AddCell(ConnectButton(pRow, true), T::Text("Synchronised", "已同步"));
    auto* pSyncedHover = ConnectButton(pRow, true);
    Row::Hover(pSyncedHover);
    pRow->AddCell(pSyncedHover, Hover());
    pRow->AddCell(ConnectButton(pRow, false), T::Text("Not connected", "未连接"));
    auto* pOffHover = ConnectButton(pRow, false);
    Row::Hover(pOffHover);
    pRow->AddCell(pOffHover, Hover());

    auto* pMenu = new Row(pContent, T::Text("Menu button", "菜单按钮"), Row::Backdrop::Header);
    pMenu->AddCell(PresetMenuButton(pMenu), Normal());
    auto* pMenuHover = PresetMenuButton(pMenu);
    Row::Hover(pMenuHover);
    pMenu->AddCell(pMenuHover, Hover());
    Row::StackRows(pContent);
}

// ---- PNG button

CBtnPng* SpeakerButton(Row* pRow, UINT nFirst)
{
    auto* pButton = new CBtnPng(pRow);
    // Three consecutive PNG ids starting at nFirst serve the unchecked states. Every checked state
    // uses nFirst + 2, so from 7106 the button shows 7106, 7107 and 7108 unchecked and 7108 in all
    // three checked slots.
    pButton->SetPngImages(nFirst, nFirst + 1, nFirst + 2);
    pButton->SetPngCheckedImages(nFirst + 2, nFirst + 2, nFirst + 2);
    return pButton;
}

void BuildPngButtons(QWidget* pContent)
{
    auto* pStates =
        new Row(pContent, T::Text("Speaker position", "扬声器位置"), Row::Backdrop::Gradient);
    pStates->AddCell(SpeakerButton(pStates, 7106), Normal());
    auto* pHover = SpeakerButton(pStates, 7106);
    Row::Hover(pHover);
    pStates->AddCell(pHover, Hover());
    auto* pPressed = SpeakerButton(pStates, 7106);
    Row::Press(pPressed);
    pStates->AddCell(pPressed, Pressed());
    auto* pChecked = SpeakerButton(pStates, 7106);
    pChecked->SetCheck(1);
    pStates->AddCell(pChecked, Checked());

    auto* pKinds = new Row(pContent, T::Text("Kinds", "类型"), Row::Backdrop::Gradient);
    pKinds->AddCell(SpeakerButton(pKinds, 7100), T::Text("Tweeter", "高音"));
    pKinds->AddCell(SpeakerButton(pKinds, 7103), T::Text("Midrange", "中音"));
    pKinds->AddCell(SpeakerButton(pKinds, 7116), T::Text("Woofer", "低音"));
    // The subwoofer set starts at 582 and is checked, so its checked images all use 584.
    auto* pSub = SpeakerButton(pKinds, 582);
    pSub->SetCheck(1);
    pKinds->AddCell(pSub, T::Text("Subwoofer", "超低音"));
    // Partners light with the button under the pointer.
    auto* pLeft = SpeakerButton(pKinds, 7103);
    auto* pRight = SpeakerButton(pKinds, 7113);
    // pRight is linked as the first partner, and the second is null. Hover is set only on pLeft,
    // and nothing is called on pRight itself.
    pLeft->SetPartners(pRight, nullptr);
    Row::Hover(pLeft);
    pKinds->AddCell(pLeft, Hover());
    pKinds->AddCell(pRight, T::Text("Partner", "联动"));
    Row::StackRows(pContent);
}

// ---- region skin button

CxSkinButton* ModeButton(Row* pRow, UINT nText)
{
    auto* pButton = new CxSkinButton(pRow);
    // No skin is loaded; the button gets only a size and a string-table caption.
    pButton->resize(92, 28);
    pButton->setText(CStringTable::Text(nText));
    return pButton;
}

void BuildSkinButtons(QWidget* pContent)
{
    auto* pRow = new Row(pContent, T::Text("Without skin", "无皮肤"), Row::Backdrop::Dialog);
    pRow->AddCell(ModeButton(pRow, IDS_START_MODE1), Normal());
    auto* pHover = ModeButton(pRow, IDS_START_MODE1);
    Row::Hover(pHover);
    pRow->AddCell(pHover, Hover());
    // The first two cells use IDS_START_MODE1 and the last two use IDS_START_MODE2.
    auto* pPressed = ModeButton(pRow, IDS_START_MODE2);
    Row::Press(pPressed);
    pRow->AddCell(pPressed, Pressed());
    auto* pDisabled = ModeButton(pRow, IDS_START_MODE2);
    pDisabled->setEnabled(false);
    pRow->AddCell(pDisabled, Disabled());
    Row::StackRows(pContent);
}

// ---- bitmap slider

CBitmapSlider* StripFader(Row* pRow, int nGain)
{
    auto* pSlider = new CBitmapSlider(pRow);
    // In this section's captions, 600 is 0 dB and each step is a tenth of a dB, so 420 reads -18
    // dB and 0 reads -60 dB.
    pSlider->SetBitmapChannel(281, 281, FALSE, CLR_DEFAULT, 0, 0);
    pSlider->SetBitmapThumb(358, 280, FALSE, CLR_DEFAULT, 0, 0);
    pSlider->SetRange(0, 600);
    pSlider->SetMargins(11, 4, 1, 4);
    pSlider->SetValue(nGain);
    return pSlider;
}

CBitmapSlider* EqFader(Row* pRow, int nGainPos)
{
    auto* pSlider = new CBitmapSlider(pRow);
    pSlider->SetBitmapChannel(615, 610, FALSE, CLR_DEFAULT, 0, 0);
    pSlider->SetBitmapThumb(611, 613, FALSE, CLR_DEFAULT, 0, 0);
    pSlider->SetRange(0, 240);
    pSlider->SetMargins(4, 1, 1, 1);
    // In the captions, 200 is 0 dB and each step is a tenth of a dB, so 140 reads -6 dB and 320
    // reads +12 dB.
    pSlider->SetValueMode(SVM_INVERTED_80);
    pSlider->SetValue(nGainPos);
    return pSlider;
}

CBitmapSlider* LinkLamp(Row* pRow, bool bLinked)
{
    auto* pSlider = new CBitmapSlider(pRow);
    // A slider used only as a picture: it gets a channel bitmap and no thumb, range or value. 1274
    // is the linked id and 1275 the unlinked one.
    const UINT nId = bLinked ? 1274 : 1275;
    pSlider->SetBitmapChannel(nId, nId, FALSE, CLR_DEFAULT, 0, 0);
    return pSlider;
}

void BuildSliders(QWidget* pContent)
{
    auto* pStrip = new Row(pContent, T::Text("Strip gain", "通道增益"), Row::Backdrop::Panel);
    pStrip->AddCell(StripFader(pStrip, 600), QStringLiteral("0 dB"));
    pStrip->AddCell(StripFader(pStrip, 420), QStringLiteral("-18 dB"));
    pStrip->AddCell(StripFader(pStrip, 0), QStringLiteral("-60 dB"));
    auto* pFocus = StripFader(pStrip, 480);
    // The focused cell sits at 480, which the same scale puts at -12 dB.
    pFocus->SetFocusRect(TRUE);
    pStrip->AddCell(pFocus, T::Text("Focused", "焦点"));

    auto* pEq = new Row(pContent, T::Text("EQ band gain", "均衡增益"), Row::Backdrop::Panel);
    pEq->AddCell(EqFader(pEq, 320), QStringLiteral("+12 dB"));
    pEq->AddCell(EqFader(pEq, 200), QStringLiteral("0 dB"));
    pEq->AddCell(EqFader(pEq, 140), QStringLiteral("-6 dB"));
    auto* pEqFocus = EqFader(pEq, 245);
    pEqFocus->SetFocusRect(TRUE);
    pEq->AddCell(pEqFocus, T::Text("Focused", "焦点"));
    auto* pOutside = EqFader(pEq, 230);
    // This call replaces the thumb that EqFader set, with 612 for both images and TRUE as the
    // third argument.
    pOutside->SetBitmapThumb(612, 612, TRUE, CLR_DEFAULT, 0, 0);
    pEq->AddCell(pOutside, T::Text("Outside pass band", "通带外"));
    auto* pOff = EqFader(pEq, 200);
    // The slider's own Enable is used here, not setEnabled.
    pOff->Enable(FALSE);
    pEq->AddCell(pOff, Disabled());

    auto* pLamp = new Row(pContent, T::Text("Link lamp", "联机指示"), Row::Backdrop::Header);
    pLamp->AddCell(LinkLamp(pLamp, true), T::Text("Linked", "已联机"));
    pLamp->AddCell(LinkLamp(pLamp, false), T::Text("Not linked", "未联机"));
    Row::StackRows(pContent);
}

// ---- transparent labels and radio buttons

CTransparentStatic* Label(Row* pRow, DWORD dwStyle, const QString& strText, int nWidth,
                          int nHeight = 32)
{
    auto* pLabel = new CTransparentStatic(pRow);
    // The style bits reach the label before its size and text are set. In the cells below, only
    // those bits, the size and the colour differ.
    pLabel->PreSubclassWindow(dwStyle);
    pLabel->resize(nWidth, nHeight);
    pLabel->SetText(strText);
    return pLabel;
}

CButtonRadio* Option(Row* pRow, DWORD dwStyle, const char* pszText, bool bChecked)
{
    auto* pButton = new CButtonRadio(pRow);
    pButton->PreSubclassWindow(dwStyle);
    pButton->setText(QString::fromUtf8(pszText));
    // The size follows the text through sizeHint, which is read after the text is set. The style
    // bits differ between the two options and the check box.
    pButton->resize(pButton->sizeHint());
    pButton->setChecked(bChecked);
    return pButton;
}

void BuildTransparent(QWidget* pContent)
{
    const QString strLong =
        T::Text("Keep the device connected while it updates", "升级期间请保持设备连接");
    auto* pLabels = new Row(pContent, T::Text("Label", "标签"), Row::Backdrop::Gradient);
    pLabels->AddCell(Label(pLabels, 0, strLong, 150), T::Text("Wraps", "换行"));
    pLabels->AddCell(Label(pLabels, CTransparentStatic::SS_ENDELLIPSIS | 0x200, strLong, 110, 18),
                     T::Text("End ellipsis", "末尾省略"));
    auto* pStatus = Label(pLabels, 0x1 | 0x200, T::Text("Update failed", "升级失败"), 90, 18);
    pStatus->SetTextColor(RGB(200, 40, 40));
    pLabels->AddCell(pStatus, T::Text("Centred, coloured", "居中，颜色"));

    auto* pOptions = new Row(pContent, T::Text("Option", "选项"), Row::Backdrop::Gradient);
    pOptions->AddCell(Option(pOptions, 0x9, "USB", true), Checked());
    pOptions->AddCell(Option(pOptions, 0x9, "WIFI", false), Normal());
    // The caption is chosen with Chinese() directly because Option takes a raw UTF-8 string rather
    // than a T::Text result.
    pOptions->AddCell(Option(pOptions, 0x3, Chinese() ? "复制" : "Copy", true),
                      T::Text("Check box", "复选框"));
    Row::StackRows(pContent);
}

// ---- label with own font

CFontStatic* FontLabel(Row* pRow, const QString& strText, int nWidth, int nHeight)
{
    auto* pLabel = new CFontStatic(pRow);
    pLabel->resize(nWidth, nHeight);
    pLabel->SetText(strText);
    return pLabel;
}

void BuildFontLabels(QWidget* pContent)
{
    auto* pBands = new Row(pContent, T::Text("Band number", "频段号"), Row::Backdrop::Panel);
    auto* pGrey = FontLabel(pBands, QStringLiteral("12"), 28, 16);
    // An empty family name is passed in every call. The last argument is what differs between
    // these labels, and the captions name the look each value gives.
    pGrey->SetFont(QString(), 14, RGB(178, 177, 176), 1);
    pBands->AddCell(pGrey, Normal());
    auto* pRed = FontLabel(pBands, QStringLiteral("13"), 28, 16);
    pRed->SetFont(QString(), 14, RGB(255, 0, 0), 1);
    pBands->AddCell(pRed, T::Text("Current band", "当前频段"));
    auto* pLeft = FontLabel(pBands, T::Text("Left", "左对齐"), 90, 18);
    pLeft->SetFont(QString(), 14, RGB(35, 40, 58), 0x40);
    pBands->AddCell(pLeft, T::Text("Left", "左"));
    auto* pRight = FontLabel(pBands, T::Text("Right", "右对齐"), 90, 18);
    pRight->SetFont(QString(), 14, RGB(35, 40, 58), 0x80);
    pBands->AddCell(pRight, T::Text("Right", "右"));

    auto* pLines = new Row(pContent, T::Text("Message line", "提示行"), Row::Backdrop::Dialog);
    auto* pTransfer =
        FontLabel(pLines, T::Text("Sending data to the device", "正在向设备发送数据"), 220, 26);
    pTransfer->SetFont(QString(), 18, RGB(0, 0, 128), 0x21);
    pTransfer->SetBkColor(RGB(230, 230, 230));
    pLines->AddCell(pTransfer, T::Text("Back fill", "底色"));
    auto* pBlink = FontLabel(pLines, T::Text("Not connected", "未连接设备"), 120, 26);
    pBlink->SetFont(QString(), 16, RGB(35, 40, 58), 0x21);
    // Blinking starts as soon as the label is built.
    pBlink->StartBlink();
    pLines->AddCell(pBlink, T::Text("Blinking", "闪烁"));

    auto* pWrap = new Row(pContent, T::Text("Word-wrapped", "多行"), Row::Backdrop::Panel);
    auto* pMulti =
        FontLabel(pWrap,
                  T::Text("The input level is set in the advanced settings of the source.",
                          "输入电平在音源的高级设置中调整。"),
                  200, 36);
    pMulti->SetFont(QString(), 14, RGB(35, 40, 58), 0x40);
    // Multi-line mode is set through the field itself, after SetFont.
    pMulti->m_bMultiLine = 1;
    pWrap->AddCell(pMulti, T::Text("Multi-line", "多行"));
    Row::StackRows(pContent);
}

// Each Registrar is a namespace-scope constant, so every section registers while this file's
// statics are initialised. The numbers run from 100 to 160 in steps of ten, below the 500 to 530
// used by the other gallery file.
const CGallery::Registrar s_bitButtons({100, "Bitmap button", "位图按钮", &BuildBitButtons});
const CGallery::Registrar s_xpButtons({110, "Flat bitmap button", "平面位图按钮", &BuildXPButtons});
const CGallery::Registrar s_pngButtons({120, "PNG button", "PNG 按钮", &BuildPngButtons});
const CGallery::Registrar s_skinButtons({130, "Region skin button", "区域皮肤按钮",
                                         &BuildSkinButtons});
const CGallery::Registrar s_sliders({140, "Bitmap slider", "位图推子", &BuildSliders});
const CGallery::Registrar s_transparent({150, "Transparent label and option", "透明标签与选项",
                                         &BuildTransparent});
const CGallery::Registrar s_fontLabels({160, "Label with own font", "自定字体标签",
                                        &BuildFontLabels});

} // namespace
