// The program's fixed texts in both languages, its product and file strings, and the
// strings that the connection, file and lock code keep program-wide.
//
// Every visible text exists twice; the user of a pair picks one by g_bChineseUi at each
// use (UiText). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The Chinese text while the interface is Chinese, else the English one.
std::string_view UiText(std::string_view strCn, std::string_view strEn);

// Message and status texts.
inline constexpr std::string_view g_strUsbConnFailCn =
    "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!";
inline constexpr std::string_view g_strUsbConnFailEn = "Connection failure!";
inline constexpr std::string_view g_strWifiConnFailCn =
    "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!";
inline constexpr std::string_view g_strWifiConnFailEn = "Connection failure!";
inline constexpr std::string_view g_strRestoreAllEqCn = "是否恢复所有均衡?";
inline constexpr std::string_view g_strRestoreAllEqEn = "Whether Restore All EQ?";
inline constexpr std::string_view g_strBypassAllEqCn = "是否直通所有均衡?";
inline constexpr std::string_view g_strBypassAllEqEn = "Whether ByPass All EQ?";
inline constexpr std::string_view g_strResetAllEqCn = "是否重置所有均衡?";
inline constexpr std::string_view g_strResetAllEqEn = "Whether the reset All EQ?";
inline constexpr std::string_view g_strPeqToGeqCn = "是否把参量均衡模式转换为图示均衡模式?";
inline constexpr std::string_view g_strPeqToGeqEn = "Whether the PEQ Mode convert to GEQ Mode?";
inline constexpr std::string_view g_strGeqToPeqCn = "是否把图示均衡模式转换为参量均衡模式?";
inline constexpr std::string_view g_strGeqToPeqEn = "Whether the GEQ Mode convert to PEQ Mode?";
inline constexpr std::string_view g_strNotConnectedCn = "未连接设备";
inline constexpr std::string_view g_strNotConnectedEn = "Not connected devices";
inline constexpr std::string_view g_strConnectedCn = "已连接设备";
inline constexpr std::string_view g_strConnectedEn = "Connected device";
// The device's factory network address (g_strDeviceIp and g_nDevicePort start with it).
inline constexpr std::string_view g_strDefaultDeviceIp = "10.10.100.254";
inline constexpr int g_nDefaultDevicePort = 8899;
inline constexpr std::string_view g_strPromptCn = "提示";
inline constexpr std::string_view g_strPromptEn = "Prompting";
inline constexpr std::string_view g_strWarningCn = "警告";
inline constexpr std::string_view g_strWarningEn = "Warning";
inline constexpr std::string_view g_strWifiResetOkCn = "恢复WIFI出厂设置成功";
inline constexpr std::string_view g_strWifiResetOkEn = "Load WIFI factory default success";
inline constexpr std::string_view g_strWifiResetFailCn = "恢复WIFI出厂设置失败";
inline constexpr std::string_view g_strWifiResetFailEn = "Load WIFI factory default failure";
inline constexpr std::string_view g_strSoftwareVersionCn = "软件版本 MNKZ-DV1.01";
inline constexpr std::string_view g_strSoftwareVersionEn = "Software version MNKZ-DV1.01";

// Product strings.
inline constexpr std::string_view g_strProductName = "RKV 20417 B"; // message boxes, main frame
inline constexpr std::string_view g_strDialogTitle =
    "RKV 20417 B";                                         // administrator and setup dialogs
inline constexpr std::string_view g_strWifiLabel = "WIFI"; // network item of the connect menu

// File extensions and file-dialog filters ("description|pattern||").
inline constexpr std::string_view g_strPresetExt = "kzas";
inline constexpr std::string_view g_strPresetFilter = ".kzas|*.kzas||";
inline constexpr std::string_view g_strAllPresetsExt = "kzaa";
inline constexpr std::string_view g_strAllPresetsFilter = ".kzaa|*.kzaa||";
inline constexpr std::string_view g_strMapExt = "jnvc";
inline constexpr std::string_view g_strMapFilter = ".jnvc|*.jnvc||";
inline constexpr std::string_view g_strFirmwareExt = "bin";
inline constexpr std::string_view g_strFirmwareFilter = ".bin|*.bin||";

// Magic strings at the start of the PC files, compared exactly (letter case included).
inline constexpr std::string_view g_strFileMagic = "RZN4390_File_2.0";       // one preset
inline constexpr std::string_view g_strAllFileMagic = "RZN4390_ALLFile_2.0"; // all presets
inline constexpr std::string_view g_strMapMagic = "RZN4390_Map";             // output map
inline constexpr std::string_view g_strModeFileMagic = "Mode_File";          // mode file

// PC file messages (prompt caption, no time-out). A file that cannot be opened and a file
// that is not of its kind get the same read message.
inline constexpr std::string_view g_strSavePresetFileErrCn = "保存场景文件错误!";
inline constexpr std::string_view g_strSavePresetFileErrEn = "Save presets file error!";
inline constexpr std::string_view g_strReadPresetFileErrCn = "读场景文件错误!";
inline constexpr std::string_view g_strReadPresetFileErrEn = "Read presets file  error!";
inline constexpr std::string_view g_strSaveAllPresetsFileErrCn = "保存整机场景文件错误!";
inline constexpr std::string_view g_strSaveAllPresetsFileErrEn = "Save all presets file error!";
inline constexpr std::string_view g_strReadAllPresetsFileErrCn = "读整机场景文件错误!";
inline constexpr std::string_view g_strReadAllPresetsFileErrEn = "Read all presets file error!";
inline constexpr std::string_view g_strSaveOutputMapErrCn = "保存输出配置错误!";
inline constexpr std::string_view g_strSaveOutputMapErrEn = "Save output map error!";
inline constexpr std::string_view g_strReadOutputMapErrCn = "读输出配置错误!";
inline constexpr std::string_view g_strReadOutputMapErrEn = "Read output map error!";

// Tuning-lock messages (prompt caption, 2000 ms).
inline constexpr std::string_view g_strPasswordLengthCn = "输入密码格式不正确,请输入6位数密码!";
inline constexpr std::string_view g_strPasswordLengthEn =
    "The password length is incorrect, Please enter a 6-digit password!";
inline constexpr std::string_view g_strPasswordMismatchCn = "输入密码与加密文件密码不匹配!";
inline constexpr std::string_view g_strPasswordMismatchEn =
    "Password and enter the password to encrypt the file does not match!";

// Program-wide strings that the program changes (members of g_ModelState,
// model/image/ModelGlobals.h).
extern std::string& g_strDeviceIp; // TCP address of the device (its module's default)
extern int& g_nDevicePort;         // TCP port of the device
// The address and port as one pair under one lock: the worker's network steps and the
// reachability thread read them while the interface thread may store new ones (the
// start-up overrides, a network result, the advanced setting dialog's Apply). Every
// reader and writer that may meet another thread goes through these two.
struct DeviceAddress
{
    std::string strIp;
    int nPort = 0;
};
DeviceAddress GetDeviceAddress();
void SetDeviceAddress(std::string_view strIp, int nPort);
extern std::string& g_strLanguage; // "Chinese" or "English" as kept in the settings; empty at first
extern std::string& g_strAllFilePath;
extern std::string& g_strAllFileTemp;
extern std::string& g_strUsbDevicePath; // device path of the chosen USB device
extern std::string& g_strFirmwarePath;  // the chosen firmware file
extern std::string& g_strLockPassword;  // the tuning-lock password typed by the user
extern std::string& g_strUnlockPassword;
extern std::string& g_strAdminPassword;
extern std::vector<std::string>& g_UsbDevicePaths; // every matching HID device
extern std::vector<std::string>& g_FreeUsbDevices; // those no other running copy claims

// "延时(秒)=%f " of a performance-counter difference, in seconds (g_liPerfFreq).
std::string ElapsedTimeText(std::int64_t nDelta);
// The value in the radix (2..36), upper case; in radix 16 at least four digits. Radix 10
// is signed, other radixes show the 32-bit pattern; an unknown radix gives "".
std::string FormatRadixText(int nValue, int nRadix);
