// Screenshot entries of the connection's popups and message boxes.
#include "app/ConnectionTexts.h"
#include "app/MessageBoxShot.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/CMenu.h"
#include "res/CStringTable.h"
#include "res/CWindowShots.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

#include <QMenu>

namespace {

// Loads the link menu resource and grabs an image of its first submenu.
QImage DrawLinkMenu(const ShotContext&)
{
    CMenu menu;
    menu.LoadMenu(IDR_LINK_MENU);
    // The network item is relabelled from g_strWifiLabel before the grab, so the image shows that
    // label.
    menu.SetItemText(ID_CONNECT_NETWORK, FromUtf8(g_strWifiLabel));
    QMenu* pPopup = menu.GetSubMenu(0);
    // A menu resource without a first submenu yields an empty image.
    return pPopup != nullptr ? CWindowShots::Grab(*pPopup) : QImage();
}

QImage DrawUsbMenu(const ShotContext&)
{
    // Built directly rather than from a resource: each action carries a data value, and the
    // network one carries ID_CONNECT_NETWORK, the command id the link menu uses.
    QMenu menu;
    menu.addAction(QStringLiteral("USB1"))->setData(6600);
    menu.addAction(QStringLiteral("USB2"))->setData(6601);
    menu.addAction(QStringLiteral("127.0.0.1"))->setData(ID_CONNECT_NETWORK);
    return CWindowShots::Grab(menu);
}

QImage DrawConnectFailure(const ShotContext&)
{
    // UiText picks the Chinese or English text, and FromUtf8 turns it into a QString for the box.
    return DrawMessageBox(FromUtf8(UiText(g_strWifiConnFailCn, g_strWifiConnFailEn)), 2000);
}

QImage DrawNoConnection(const ShotContext&)
{
    return DrawMessageBox(FromUtf8(UiText(g_strNoConnectionCn, g_strNoConnectionEn)), 2000);
}

QImage DrawVersionOlder(const ShotContext& context)
{
    // The %1 placeholders take the sample major version 1, so "RDZE-MV%1.01" reads "RDZE-MV1.01";
    // the second argument differs by interface language.
    return DrawMessageBox(FromUtf8(UiText(g_strOlderDeviceCn, g_strOlderDeviceEn)).arg(1),
                          context.bChinese ? -4 : -5);
}

QImage DrawVersionNewer(const ShotContext& context)
{
    // Same as the older-device box, with 2 as the sample version, so "MNZE-MV%1.99" reads
    // "MNZE-MV2.99".
    return DrawMessageBox(FromUtf8(UiText(g_strNewerDeviceCn, g_strNewerDeviceEn)).arg(2),
                          context.bChinese ? -4 : -5);
}

QImage DrawNeedsFirmware(const ShotContext&)
{
    return DrawMessageBox(FromUtf8(UiText(g_strNeedsFirmwareCn, g_strNeedsFirmwareEn)), 2001);
}

QImage DrawChangesNotWritten(const ShotContext&)
{
    // Unlike the boxes above, these texts come from the string table rather than from
    // ConnectionTexts.
    return DrawMessageBox(CStringTable::Text(IDS_CHANGES_NOT_WRITTEN), 2001);
}

// A transfer the device's going away cut (CConnectionRole::OnBatchEnded).
QImage DrawTransferCut(const ShotContext&)
{
    return DrawMessageBox(CStringTable::Text(IDS_TRANSFER_CUT), 2001);
}

// Each Registrar is built at static initialization with an entry's name, description and drawing
// function.
const CWindowShots::Registrar s_link({"link-menu", "connect button: USB or network",
                                      &DrawLinkMenu});
const CWindowShots::Registrar s_usb({"usb-menu", "connect button: two USB devices and the network",
                                     &DrawUsbMenu});
const CWindowShots::Registrar s_failure({"connect-failure", "the link failed or was lost",
                                         &DrawConnectFailure});
const CWindowShots::Registrar s_none({"no-connection", "nothing to connect", &DrawNoConnection});
const CWindowShots::Registrar s_older({"version-older", "the device's firmware is too old",
                                       &DrawVersionOlder});
const CWindowShots::Registrar s_newer({"version-newer", "the device's firmware is too new",
                                       &DrawVersionNewer});
const CWindowShots::Registrar s_firmware({"needs-firmware", "the device asks for firmware",
                                          &DrawNeedsFirmware});
const CWindowShots::Registrar s_notWritten({"changes-not-written",
                                            "the program ends with changes the device lacks",
                                            &DrawChangesNotWritten});
const CWindowShots::Registrar s_cut({"transfer-cut", "a transfer the device's going away cut",
                                     &DrawTransferCut});

} // namespace
