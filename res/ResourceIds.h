// Resource ids: dialog templates, menus, bitmaps and PNG images, cursors, icons, strings
// and the command ids of menus and buttons that the resource tables name. The numbers are
// the program's own resource numbers, which the rest of the code passes around.
//
// Strings with a number below 20000 are the program's string-table entries; the range
// 20000-29999 holds the texts of dialogs, buttons and skins that have no entry of their
// own (the words painted on a skin are looked up here too).
#pragma once

#include "platform/WinTypes.h"

// Dialog and form templates.
constexpr UINT IDD_MAIN_FORM = 101;     // the main view's form
constexpr UINT IDD_PROGRESS = 104;      // progress window
constexpr UINT IDD_LOCK_DATA = 109;     // communication monitor
constexpr UINT IDD_MESSAGE_BOX = 115;   // the program's message box
constexpr UINT IDD_CAPTION_VIEW = 227;  // start page
constexpr UINT IDD_WARN = 676;          // notice dialog
constexpr UINT IDD_UNENCRYPTION = 1133; // password of the tuning lock
constexpr UINT IDD_ENCRYPTION = 1134;   // overlay of the locked tuning (nothing shows it)

// Menus.
constexpr UINT IDR_SPEAKER_MENU_CN = 106; // speaker types, Chinese
constexpr UINT IDR_SPEAKER_MENU_EN = 107; // speaker types, English
constexpr UINT IDR_PRESET_MENU = 112;
constexpr UINT IDR_SETTINGS_MENU = 113;
constexpr UINT IDR_LINK_MENU = 114;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_VXM350TYPE = 129;

// Icons and cursors.
constexpr UINT IDI_SMALL_ICON = 273;
constexpr UINT IDC_HAND = 213;
constexpr UINT IDC_SIZE_CURSOR = 106;

// Commands.
constexpr UINT ID_OPEN_MAIN_VIEW_MODE1 = 8000;
constexpr UINT ID_OPEN_MAIN_VIEW_MODE2 = 8001;
constexpr UINT ID_OPEN_START_PAGE = 32774;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_SPEAKER_TYPE_FIRST = 4100; // + speaker type 0..30

// Menu commands of the view's menus.
constexpr UINT ID_LOAD_MACHINE_PRESET = 720;
constexpr UINT ID_SAVE_MACHINE_PRESET = 721;
constexpr UINT ID_DELETE_MACHINE_PRESET = 722;
constexpr UINT ID_LOAD_PRESET_FILE = 723;
constexpr UINT ID_LOAD_ALL_PRESETS_FILE = 724;
constexpr UINT ID_SAVE_PRESET_FILE = 725;
constexpr UINT ID_SAVE_ALL_PRESETS_FILE = 726;
constexpr UINT ID_FIRMWARE_UPGRADE = 727;
constexpr UINT ID_ADVANCED = 728;
constexpr UINT ID_LANGUAGE = 729;
constexpr UINT ID_HELP_FILE = 730;
constexpr UINT ID_ABOUT = 731;
constexpr UINT ID_CONNECT_USB = 732;
constexpr UINT ID_CONNECT_NETWORK = 733;
constexpr UINT ID_RESTORE_FACTORY = 32775;
constexpr UINT ID_BOOT_DEFAULT_SOURCE = 32776;

// Controls of the templates of this layer.
// The main view's form (template 101).
constexpr UINT IDC_MAIN_PRESET_NAME_EDIT = 1002; // the preset name (hidden)
constexpr UINT IDC_MAIN_TAB = 1368;              // the tab control of the pages
constexpr UINT IDC_MAIN_CONNECT = 1413;          // connect button and its popups
constexpr UINT IDC_MAIN_TRANSFER_BAR = 1414;     // the form's progress bar (hidden)
constexpr UINT IDC_MAIN_LOCK = 1415;             // tuning lock
constexpr UINT IDC_MAIN_LR_LINK = 1417;          // left/right link
constexpr UINT IDC_MAIN_PRESET_FIRST = 2066;     // preset buttons 2066..2069 (hidden)
constexpr UINT IDC_MAIN_SWITCH = 2561;           // the switch of system item 5
constexpr UINT IDC_MAIN_PAGE_0 = 2562;           // page buttons
constexpr UINT IDC_MAIN_PAGE_2 = 2563;
constexpr UINT IDC_MAIN_PRESET_NAME = 2770; // the preset-name button (hidden)
constexpr UINT IDC_MAIN_MINIMIZE = 2772;
constexpr UINT IDC_MAIN_EXIT = 2773;
constexpr UINT IDC_MAIN_LINK_CAPTION = 2776;
constexpr UINT IDC_MAIN_OUTPUT_PANEL = 2819;  // output page / mix panel swap (hidden)
constexpr UINT IDC_MAIN_UNUSED_BUTTON = 2820; // owner-drawn, hidden and disabled
constexpr UINT IDC_MAIN_RESET_MAP = 2821;     // output-map reset
constexpr UINT IDC_MAIN_INPUT_SOURCE = 2822;  // input source list
constexpr UINT IDC_MAIN_DELAY_PANEL = 2823;   // the delay window
constexpr UINT IDC_MAIN_INPUT_KIND = 2824;    // input kind list
constexpr UINT IDC_MAIN_MIX_PANEL = 2855;     // mix panel on/off
constexpr UINT IDC_MAIN_LINK_LAMP = 2905;
constexpr UINT IDC_MAIN_PRESET_MENU = 8801;   // the preset and file popup (menu 112)
constexpr UINT IDC_MAIN_SETTINGS_MENU = 8802; // the settings popup (menu 113)
constexpr UINT IDC_MAIN_SYSTEM = 8803;        // the limiter dialog (hidden)
constexpr UINT IDC_MAIN_REPORT = 8804;        // (hidden)

// The connect button's USB device popup: "USBn" is ID_USB_DEVICE_FIRST + n - 1.
constexpr UINT ID_USB_DEVICE_FIRST = 6600;
constexpr UINT ID_USB_DEVICE_LAST = 6700;

constexpr UINT IDC_MSG_TEXT = 1001;      // message box text
constexpr UINT IDC_WRITE_LOG = 1221;     // monitor: written data
constexpr UINT IDC_READ_LOG = 1024;      // monitor: read data
constexpr UINT IDC_CLEAR_LOGS = 1222;    // monitor: Clear
constexpr UINT IDC_MONITOR_EDIT1 = 1884; // monitor: small edits
constexpr UINT IDC_MONITOR_EDIT2 = 1885;
constexpr UINT IDC_WRITE_LABEL = 1886; // monitor: labels above the logs
constexpr UINT IDC_READ_LABEL = 1887;
constexpr UINT IDC_WARN_TEXT = 2753;     // notice dialog text
constexpr UINT IDC_PROGRESS_TEXT = 1433; // progress window: status text
constexpr UINT IDC_PROGRESS_BAR = 2777;  // progress window: bar
constexpr UINT IDC_START_MODE1 = 1781;   // start page buttons
constexpr UINT IDC_START_MODE2 = 1837;
constexpr UINT IDC_LOCK_RESET = 3;       // password dialog: Cancel / "reset"
constexpr UINT IDC_LOCK_PASSWORD = 2818; // password dialog: the password edit
constexpr UINT IDC_LOCK_PROMPT = 2846;   // password dialog: the prompt

// Skins of the lock overlay.
constexpr UINT IDB_LOCK_OVERLAY_CN = 1135;
constexpr UINT IDB_LOCK_OVERLAY_EN = 1136;

// The hover faces of the mix-panel and left/right link toggles, one per state (off, on)
// and language: each state under the pointer shows that state.
constexpr UINT IDB_MIX_PANEL_HOVER_CN = 996;
constexpr UINT IDB_MIX_PANEL_ON_HOVER_CN = 997;
constexpr UINT IDB_MIX_PANEL_HOVER_EN = 998;
constexpr UINT IDB_MIX_PANEL_ON_HOVER_EN = 999;
constexpr UINT IDB_LR_LINK_HOVER_CN = 1036;
constexpr UINT IDB_LR_LINK_ON_HOVER_CN = 1037;
constexpr UINT IDB_LR_LINK_HOVER_EN = 1038;
constexpr UINT IDB_LR_LINK_ON_HOVER_EN = 1039;

// String-table entries. Besides these: 6100-6106 and 6110-6114 the Chinese, 6120-6126 and
// 6130-6134 the English texts of the menus 112 and 113.
constexpr UINT IDS_SOCKET_INIT_FAILED = 105;
constexpr UINT IDS_SPEAKER_TYPE_EN = 6200; // + speaker type 0..30
constexpr UINT IDS_SPEAKER_TYPE_CN = 6300; // + speaker type 0..30
constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT IDS_RESTORE_FACTORY_CN = 61446;
constexpr UINT IDS_RESTORE_FACTORY_EN = 61447;

// Texts without a string-table entry of their own (20000 on).
constexpr UINT IDS_BTN_OK = 20000;
constexpr UINT IDS_BTN_CANCEL = 20001;
constexpr UINT IDS_BTN_YES = 20002;
constexpr UINT IDS_BTN_NO = 20003;
constexpr UINT IDS_BTN_QUIT = 20004;
constexpr UINT IDS_BOOT_DEFAULT_SOURCE = 20005;
constexpr UINT IDS_LANGUAGE_CHINESE_NATIVE = 20006; // "中文" in both languages
constexpr UINT IDS_MENU_USB = 20007;
constexpr UINT IDS_MENU_NETWORK = 20008;
constexpr UINT IDS_MENU_FRONT = 20010;
constexpr UINT IDS_MENU_REAR = 20011;
constexpr UINT IDS_MENU_CENTER = 20012;
constexpr UINT IDS_MENU_SUBWOOFER = 20013;
constexpr UINT IDS_MENU_LEFT = 20014;
constexpr UINT IDS_MENU_RIGHT = 20015;
constexpr UINT IDS_MENU_TWEETER = 20016;
constexpr UINT IDS_MENU_MIDRANGE = 20017;
constexpr UINT IDS_MENU_WOOFER = 20018;
constexpr UINT IDS_MENU_MID_TWEETER = 20019;
constexpr UINT IDS_MENU_MID_WOOFER = 20020;
constexpr UINT IDS_MENU_FULL = 20021;
constexpr UINT IDS_MENU_L_SUBWOOFER = 20022;
constexpr UINT IDS_MENU_R_SUBWOOFER = 20023;
constexpr UINT IDS_MENU_SUBWOOFER_ITEM = 20024;
constexpr UINT IDS_MONITOR_CAPTION = 20030;
constexpr UINT IDS_MONITOR_WRITE = 20031;
constexpr UINT IDS_MONITOR_READ = 20032;
constexpr UINT IDS_MONITOR_CLEAR = 20033;
constexpr UINT IDS_WARN_CAPTION = 20034;
constexpr UINT IDS_START_MODE1 = 20035;
constexpr UINT IDS_START_MODE2 = 20036;
constexpr UINT IDS_START_HINT = 20038;
constexpr UINT IDS_LOCK_CAPTION = 20040; // password dialog: "提示" / "Prompted"
constexpr UINT IDS_LOCK_PROMPT = 20041;  // "请输入6位数密码:"
constexpr UINT IDS_LOCK_SET_OK = 20042;  // set mode: OK, Cancel
constexpr UINT IDS_LOCK_SET_CANCEL = 20043;
constexpr UINT IDS_LOCK_UNLOCK_OK = 20044; // unlock mode: "Unlock", "reset"
constexpr UINT IDS_LOCK_UNLOCK_RESET = 20045;

// Texts of the main view (20100 on): the input-kind list (entries 0..3), the source list
// (entries 0..4), the gain strip's unit list.
constexpr UINT IDS_INPUT_KIND_FIRST = 20100;   // + list entry 0..3
constexpr UINT IDS_INPUT_SOURCE_FIRST = 20110; // + list entry 0..4
constexpr UINT IDS_GAIN_UNIT_FIRST = 20120;    // + 0 ms, 1 cm, 2 inch
// The progress window's texts.
constexpr UINT IDS_PROGRESS_CAPTION = 20130;
constexpr UINT IDS_TRANSFER_TEXT = 20131;
constexpr UINT IDS_TRANSFER_END = 20132;
constexpr UINT IDS_FACTORY_RESET_TEXT = 20133;
constexpr UINT IDS_FACTORY_RESET_CAPTION = 20134;
constexpr UINT IDS_FACTORY_RESET_DONE = 20135;
// The program's end: changes the device could not be given before it ended.
constexpr UINT IDS_CHANGES_NOT_WRITTEN = 20140;
// A transfer that the device's going away cut: abandoned, and the user told.
constexpr UINT IDS_TRANSFER_CUT = 20141;

// Words painted on skins (21000 on).
constexpr UINT IDS_SKIN_DELAY = 21000;
constexpr UINT IDS_SKIN_MIX = 21001;
constexpr UINT IDS_SKIN_RESET_MAP = 21002;
constexpr UINT IDS_SKIN_SWITCH = 21003;
constexpr UINT IDS_SKIN_PAGE0 = 21004;
constexpr UINT IDS_SKIN_PAGE2 = 21005;
constexpr UINT IDS_SKIN_LOCK = 21006;
constexpr UINT IDS_SKIN_LR_LINK = 21008;
constexpr UINT IDS_SKIN_PRESET = 21009;
constexpr UINT IDS_SKIN_SETTINGS = 21010;
constexpr UINT IDS_SKIN_ONLINE = 21011;
constexpr UINT IDS_SKIN_OFFLINE = 21012;
constexpr UINT IDS_SKIN_LINK = 21013;
constexpr UINT IDS_SKIN_OUTPUTS = 21014;
constexpr UINT IDS_SKIN_INPUT = 21015;
constexpr UINT IDS_SKIN_LOCKED = 21016;
constexpr UINT IDS_SKIN_SUBTITLE = 21017;

// ---- Input and mix pages: the mix panel and its columns, the gain strip, the advanced
// settings and the noise threshold dialog (res/DialogsInput.cpp, SkinsInput.cpp,
// StringsInput.cpp). Their texts use 22200-22299.
constexpr UINT IDD_GAIN_DLG = 737;         // gain strip
constexpr UINT IDD_MIX_INPUT_COM = 965;    // mix panel
constexpr UINT IDD_ROUTE_MIX_COM = 966;    // one mix source column
constexpr UINT IDD_INPUT_NOISE = 1189;     // noise threshold dialog
constexpr UINT IDD_INPUT_NOISE_DLG = 1217; // advanced settings dialog
constexpr UINT IDD_INPUT_DLG = 382;        // input EQ page (res/ResourceIdsInput.h)
constexpr UINT IDD_INMODE_DLG = 653;       // its input selector strip
constexpr UINT IDD_LEVEL_DELAY_DLG = 522;  // level and delay page (res/ResourceIdsLevelDelay.h)
constexpr UINT IDR_SOURCE_MENU = 173;      // the input sources, popup 0: items 174..180

constexpr UINT IDS_MIX_SOURCE_FIRST = 22200; // + source 0..15: "Hi.Level1" .. "Bluetooth-R"
constexpr UINT IDS_ADVANCED_CAPTION = 22220; // "Advanced settings"
constexpr UINT IDS_NOISE_CAPTION = 22221;    // "Input noise threshold set"
constexpr UINT IDS_DELAY_UNIT_MS = 22222;    // the gain strip's delay-unit list
constexpr UINT IDS_DELAY_UNIT_CM = 22223;
constexpr UINT IDS_DELAY_UNIT_INCH = 22224;
constexpr UINT IDS_SKIN_GAIN_TITLE = 22240; // words on the gain strip's backgrounds
constexpr UINT IDS_SKIN_MASTER_VOLUME = 22241;
constexpr UINT IDS_SKIN_ATTENUATION = 22242; // words on the advanced settings' backgrounds
constexpr UINT IDS_SKIN_NOISE_THRESHOLD = 22243;
constexpr UINT IDS_SKIN_NOISE_GATE = 22244;
constexpr UINT IDS_SKIN_GATE_ON = 22245; // words on the noise gate switch
constexpr UINT IDS_SKIN_GATE_OFF = 22246;
