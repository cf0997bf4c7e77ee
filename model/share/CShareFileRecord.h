// A JSON file for sharing a tuning: a block about the maker ("qvd"), one about the client
// ("client"), descriptive data ("data_info"), the music-input and output blocks of the live
// parameter image and some system settings ("data"), and "fileType" "single".
//
//   {"qvd": {9 texts}, "client": {9 texts}, "data_info": {19 keys},
//    "data": {"music": {"music": [4 arrays of 112 numbers]},
//             "output": {"output": [12 arrays of 296 numbers]},
//             "system": {"cur_password_data", "eff_group_name", "out_led", "pc_source_set",
//                        "sound_delay_field", "system_data", "system_group_name",
//                        "system_spk_type"}},
//    "fileType": "single"}
//
// Reading matches keys without regard to letter case. Every array is stored element by
// element into its field and never beyond it; a number gives the low 8 bits of its integer
// value, anything else leaves its byte as it was; a missing or mistyped leaf leaves its
// member unchanged. The image and the settings are written under g_csSendQueue. Nothing in
// the program reads or writes such a file; the view holds one record.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <string>

struct cJSON;

class CShareFileRecord
{
public:
    static constexpr int kMusicBytesWritten = 112;
    static constexpr long kMaxFileSize = 1L << 20; // a larger file is refused

    CShareFileRecord();

    // Writes the record and the live image; FALSE when the file cannot be written, which
    // leaves a file already there as it was.
    BOOL WriteFile(const std::string& strPath) const;
    // Reads a file into the record, the live image and the settings; FALSE (after the
    // message "Read MusicFile  Error") when it cannot be read or parsed, else ParseJson's
    // result.
    BOOL ReadFile(const std::string& strPath);

    // The JSON tree of the record and the live image; the caller frees it (cJSON_Delete).
    cJSON* BuildJson() const;
    // 1 when every required object was there; 0 at the first missing one, keeping what
    // was taken until then.
    int ParseJson(const cJSON* pRoot);

    // Maker block (members 0-8) and client block (9-17): the nine texts of each.
    struct Company
    {
        std::string strBrand, strBriefingEn, strBriefingZh, strContacts, strName, strQq, strTel,
            strWeb, strWeixin;
    };
    Company m_qvd;
    Company m_client;

    // Descriptive data (members 18-36).
    std::string m_strAndroidVersion = "BRJN-AV1.01";
    std::string m_strCarBrand = "2016-02-30";
    std::string m_strCarType;
    std::string m_strEffBriefing = "木吉他";
    int m_bEncryption = 0;
    int m_nEncryptionByte = 0;
    std::string m_strGroupName = "Share";
    int m_nGroupNum = 0;
    int m_nHeadData = 94;
    std::string m_strIosVersion = "IOS-JN-V1.00";
    std::string m_strJsonVersion = "JsonV1.00";
    std::string m_strMachineType = "JN-DSP-12+";
    std::string m_strMcuVersion = "JN639-V1.00";
    std::string m_strPcVersion = "WX274-V1.01";
    std::string m_strUploadTime;
    std::string m_strUserInfo;
    std::string m_strUserMailbox;
    std::string m_strUserName;
    std::string m_strUserTel;

    std::string m_strFileType = "single";     // member 37
    std::array<int, 16> m_nEffGroupName{};    // 38
    std::array<int, 16> m_nOutLed{};          // 39
    std::array<int, 16> m_nSystemGroupName{}; // 40
};
