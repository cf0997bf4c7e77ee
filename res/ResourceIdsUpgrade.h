// Resource ids of the firmware-upgrade dialog (template 270) and the link chooser
// (template 144) (res/DialogsUpgrade.cpp, StringsUpgrade.cpp). Their texts use 22700-22799.
#pragma once

#include "platform/WinTypes.h"

// Templates.
constexpr UINT IDD_CONNECT_DLG = 144; // the link chooser: USB, WIFI or COM
constexpr UINT IDD_UPGRADE_DLG = 270; // the firmware upgrade

// Controls of the upgrade dialog. Below its 160-pixel cut (hidden): the two group boxes, the
// statics 1878 and 1887, the three radio buttons and the COM list.
constexpr UINT IDC_UPGRADE_PROGRESS = 1414;
constexpr UINT IDC_UPGRADE_FILE_LABEL = 1878; // "Hex File"
constexpr UINT IDC_UPGRADE_WIFI = 1880;
constexpr UINT IDC_UPGRADE_UPDATE = 1881;
constexpr UINT IDC_UPGRADE_PATH = 1882;
constexpr UINT IDC_UPGRADE_BROWSE = 1883;
constexpr UINT IDC_UPGRADE_STATUS = 1886;
constexpr UINT IDC_UPGRADE_LINK_LABEL = 1887; // "Communication interface"
constexpr UINT IDC_UPGRADE_FILE_GROUP = 1889;
constexpr UINT IDC_UPGRADE_LINK_GROUP = 1890;
constexpr UINT IDC_UPGRADE_CANCEL = 1891;
constexpr UINT IDC_UPGRADE_COM_LIST = 1898;
// Shared by both dialogs: the USB and COM radio buttons.
constexpr UINT IDC_LINK_USB = 1798;
constexpr UINT IDC_LINK_COM = 1888;
// The link chooser's WIFI radio button and COM list.
constexpr UINT IDC_LINK_WIFI = 1799;
constexpr UINT IDC_LINK_COM_LIST = 1896;

// Texts.
constexpr UINT IDS_UPGRADE_CAPTION = 22700;
constexpr UINT IDS_UPGRADE_FILE_GROUP = 22701;
constexpr UINT IDS_UPGRADE_FILE_LABEL = 22702;
constexpr UINT IDS_UPGRADE_LINK_GROUP = 22703; // also static 1887
constexpr UINT IDS_UPGRADE_UPDATE = 22704;
constexpr UINT IDS_UPGRADE_BROWSE = 22705;
constexpr UINT IDS_UPGRADE_QUIT = 22706;
constexpr UINT IDS_UPGRADE_QUESTION = 22707; // cancelling a running upgrade
constexpr UINT IDS_UPGRADE_FILE_ERROR = 22708;
constexpr UINT IDS_UPGRADE_ABORTED = 22709; // "The firmware update failed!"
constexpr UINT IDS_UPGRADE_FILE_FILTER = 22710;
constexpr UINT IDS_LINK_CAPTION = 22720; // also the chooser's OK button
constexpr UINT IDS_LINK_USB = 22721;
constexpr UINT IDS_LINK_WIFI = 22722;
constexpr UINT IDS_LINK_COM = 22723;
