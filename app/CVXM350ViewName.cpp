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
