// The preset-name display of the main view: the name button and edit (both hidden by the
// form, their side effects on the image and the sync step still count).
#include "app/CVXM350View.h"
#include "controls/buttons/CBitButton.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "platform/CTextBytes.h"

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr std::string_view kCustomCn = "自定义";

std::string LiveName()
{
    return BytesToText(g_ParamImage.Name().data(), ParamImage::NAME_SIZE);
}

} // namespace

LRESULT CVXM350View::OnShowCustomName(WPARAM, LPARAM)
{
    m_btnPresetName->SetCheck(TRUE);
    m_btnPresetName->setText(
        QString::fromStdString(g_bChineseUi ? std::string(kCustomCn) : g_strPresetName));
    g_bSendItem0 = 1;
    return 0;
}

void CVXM350View::ShowPresetName(BOOL bSendName)
{
    const QString strName = QString::fromStdString(LiveName()).trimmed();
    m_btnPresetName->SetCheck(strName.isEmpty() ? FALSE : TRUE);
    m_editPresetName->setText(strName);
    m_btnPresetName->setText(strName);
    g_bSendItem0 = bSendName ? 1 : 0;
}

void CVXM350View::UpdatePresetNameButton()
{
    const QString strName = QString::fromStdString(LiveName()).trimmed();
    if (strName.isEmpty()) {
        m_btnPresetName->SetCheck(FALSE);
        m_btnPresetName->setText(QString());
        return;
    }
    m_btnPresetName->SetCheck(TRUE);
    if (strName == QLatin1String("Custom") && g_byMachinePreset == 0 && g_bChineseUi)
        m_btnPresetName->setText(QString::fromUtf8(kCustomCn.data(), kCustomCn.size()));
    else
        m_btnPresetName->setText(strName);
}

// The title of a loaded preset file as the preset name. The title counts in GBK bytes, at
// most 13; a 13-byte title whose twelfth byte is a one-byte character loses its thirteenth,
// and a title cut inside a two-byte character loses the lone lead byte. The image keeps the
// one-byte characters of what is shown (the preset name where there are none), so the
// stored name and the display never disagree.
void CVXM350View::SetPresetNameFromFile(const QString& strTitle)
{
    constexpr std::size_t kMaxBytes = 13;
    const std::string strGbk = CTextBytes::Utf8ToGbk(strTitle.toStdString());
    std::size_t n = std::min(strGbk.size(), kMaxBytes);
    std::string strShown, strStored;
    for (std::size_t i = 0; i < n;) {
        const auto by = static_cast<unsigned char>(strGbk[i]);
        if (CTextBytes::IsGbkLeadByte(by)) {
            if (i + 1 >= n)
                break; // a lead byte without its trail byte
            strShown.append(strGbk, i, 2);
            i += 2;
            continue;
        }
        if (n == kMaxBytes && i == 11)
            n = 12; // the twelfth byte is a one-byte character: the thirteenth goes
        strShown.push_back(static_cast<char>(by));
        if (by < 0x80)
            strStored.push_back(static_cast<char>(by));
        ++i;
    }
    const QString strDisplay = QString::fromStdString(CTextBytes::GbkToUtf8(strShown));
    m_editPresetName->setText(strDisplay);
    m_btnPresetName->SetCheck(strDisplay.isEmpty() ? FALSE : TRUE);
    m_btnPresetName->setText(strDisplay);
    TextToField(g_ParamImage.Name().data(), ParamImage::NAME_SIZE,
                strStored.empty() ? g_strPresetName : strStored);
    g_strPresetNameSent = strDisplay.toStdString();
    g_bSendItem0 = 1;
}
