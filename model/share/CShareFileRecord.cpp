/*
 * Converts a CShareFileRecord and the live parameter image into a cJSON tree and back, and moves
 * that tree to and from a file. BuildJson writes the record's texts and numbers. While holding
 * g_csSendQueue, it then copies the music-input blocks, the output blocks and several system byte
 * ranges out of g_ParamImage and related globals. ParseJson reads the same keys in the other
 * direction and stores array elements byte by byte into those globals. WriteFile prints
 * BuildJson's tree to a temporary file and renames it over the target. ReadFile checks the file's
 * size, reads it whole, parses it and passes the tree to ParseJson.
 */
#include "model/share/CShareFileRecord.h"

#include "model/image/IModelNotifier.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"

#include <cJSON.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unistd.h>

namespace {

// Frees a whole cJSON tree through cJSON_Delete, so a Tree releases its tree on every return path,
// including the early returns in ReadFile.
struct TreeDeleter
{
    void operator()(cJSON* p) const { cJSON_Delete(p); }
};
using Tree = std::unique_ptr<cJSON, TreeDeleter>;

// The nine keys of a company block, with the member each one fills.
using CompanyField = std::string CShareFileRecord::Company::*;
// One row of kCompanyKeys: the JSON key and a pointer to the Company member that holds its text.
struct CompanyKey
{
    const char* pszKey;
    CompanyField field;
};
using C = CShareFileRecord::Company;
// AddCompany and TakeCompany both loop over this table, so a key added or renamed here changes
// writing and reading together and the two always match.
constexpr CompanyKey kCompanyKeys[] = {
    {"company_brand", &C::strBrand},
    {"company_briefing_en", &C::strBriefingEn},
    {"company_briefing_zh", &C::strBriefingZh},
    {"company_contacts", &C::strContacts},
    {"company_name", &C::strName},
    {"company_qq", &C::strQq},
    {"company_tel", &C::strTel},
    {"company_web", &C::strWeb},
    {"company_weixin", &C::strWeixin},
};

// The text keys of "data_info", in writing order, with their members; the numbers are
// written between them where the order puts them (WriteDataInfo).
using R = CShareFileRecord;
// One row of ParseJson's kTexts: a "data_info" key and a pointer to the record's string member
// that it fills.
struct TextKey
{
    const char* pszKey;
    std::string R::*member;
};

// Adds an array under the key holding one number per byte, in order; an empty span gives an empty
// array.
void AddBytes(cJSON* pObject, const char* pszKey, std::span<const BYTE> bytes)
{
    cJSON* pArray = cJSON_AddArrayToObject(pObject, pszKey);
    for (BYTE b : bytes)
        cJSON_AddItemToArray(pArray, cJSON_CreateNumber(b));
}

// Works like AddBytes for the sixteen ints of a group-name or LED table, written as plain numbers.
void AddInts(cJSON* pObject, const char* pszKey, const std::array<int, 16>& values)
{
    cJSON* pArray = cJSON_AddArrayToObject(pObject, pszKey);
    for (int n : values)
        cJSON_AddItemToArray(pArray, cJSON_CreateNumber(n));
}

// Stores the elements of an array into a field, at most the field's size; a number gives
// its low 8 bits, anything else leaves its byte. A missing or non-array item stores nothing.
void TakeBytes(const cJSON* pArray, std::span<BYTE> field)
{
    if (!cJSON_IsArray(pArray))
        return;
    // i counts array elements, not bytes stored, so a skipped element still uses up its position
    // in the field.
    size_t i = 0;
    for (const cJSON* pItem = pArray->child; pItem != nullptr && i < field.size();
         pItem = pItem->next, ++i) {
        // A string, null, infinite or NaN element leaves field[i] as it was; continue still
        // advances both the item and i.
        if (!cJSON_IsNumber(pItem) || !std::isfinite(pItem->valuedouble))
            continue;
        const double d = std::trunc(pItem->valuedouble);
        // The value is truncated, reduced modulo 256 and masked: 300 gives 44, 3.7 gives 3, and -1
        // gives an fmod of -1, whose low 8 bits are 255.
        const auto n = static_cast<long long>(std::fmod(d, 256.0));
        field[i] = static_cast<BYTE>(n & 0xFF);
    }
}

void TakeText(const cJSON* pObject, const char* pszKey, std::string& strMember)
{
    // cJSON_GetObjectItem matches the key without regard to letter case; a missing key, a
    // non-string value or a null string leaves strMember unchanged.
    const cJSON* pItem = cJSON_GetObjectItem(pObject, pszKey);
    if (cJSON_IsString(pItem) && pItem->valuestring != nullptr)
        strMember = pItem->valuestring;
}

void TakeInt(const cJSON* pObject, const char* pszKey, int& nMember)
{
    // valueint is cJSON's integer form of the number, so 2.9 stores 2; a missing or non-number
    // item leaves nMember as it was.
    const cJSON* pItem = cJSON_GetObjectItem(pObject, pszKey);
    if (cJSON_IsNumber(pItem))
        nMember = pItem->valueint;
}

void TakeCompany(const cJSON* pObject, CShareFileRecord::Company& company)
{
    for (const CompanyKey& key : kCompanyKeys)
        TakeText(pObject, key.pszKey, company.*key.field);
}

void AddCompany(cJSON* pRoot, const char* pszKey, const CShareFileRecord::Company& company)
{
    cJSON* pObject = cJSON_AddObjectToObject(pRoot, pszKey);
    for (const CompanyKey& key : kCompanyKeys)
        cJSON_AddStringToObject(pObject, key.pszKey, (company.*key.field).c_str());
}

// A span of nCount bytes starting at first. The callers choose the count, so the global at first
// must hold at least that many bytes: 8 for g_byMachinePreset, 16 from g_byOutputMap[0].
std::span<BYTE> SystemBytes(BYTE& first, size_t nCount)
{
    return {&first, nCount};
}

// The message of a file that cannot be read or parsed (two blanks in the English one).
constexpr std::string_view kReadErrorCn = "读音乐文件错误!";
constexpr std::string_view kReadErrorEn = "Read MusicFile  Error";

// UiText picks one of the two texts, and NotifyModelMessage passes the result to the user.
void ShowReadError()
{
    NotifyModelMessage(std::string(UiText(kReadErrorCn, kReadErrorEn)));
}

} // namespace

CShareFileRecord::CShareFileRecord() = default;

cJSON* CShareFileRecord::BuildJson() const
{
    // Nothing in BuildJson returns early; root holds the tree until the final release.
    Tree root(cJSON_CreateObject());
    AddCompany(root.get(), "qvd", m_qvd);
    AddCompany(root.get(), "client", m_client);

    cJSON* pInfo = cJSON_AddObjectToObject(root.get(), "data_info");
    cJSON_AddStringToObject(pInfo, "data_android_version", m_strAndroidVersion.c_str());
    cJSON_AddStringToObject(pInfo, "data_car_brand", m_strCarBrand.c_str());
    cJSON_AddStringToObject(pInfo, "data_car_type", m_strCarType.c_str());
    cJSON_AddStringToObject(pInfo, "data_eff_briefing", m_strEffBriefing.c_str());
    cJSON_AddFalseToObject(pInfo, "data_encryption_bool"); // whatever the member holds
    cJSON_AddNumberToObject(pInfo, "data_encryption_byte", m_nEncryptionByte);
    cJSON_AddStringToObject(pInfo, "data_group_name", m_strGroupName.c_str());
    cJSON_AddNumberToObject(pInfo, "data_group_num", m_nGroupNum);
    cJSON_AddNumberToObject(pInfo, "data_head_data", m_nHeadData);
    cJSON_AddStringToObject(pInfo, "data_ios_version", m_strIosVersion.c_str());
    cJSON_AddStringToObject(pInfo, "data_json_version", m_strJsonVersion.c_str());
    cJSON_AddStringToObject(pInfo, "data_machine_type", m_strMachineType.c_str());
    cJSON_AddStringToObject(pInfo, "data_mcu_version", m_strMcuVersion.c_str());
    cJSON_AddStringToObject(pInfo, "data_pc_version", m_strPcVersion.c_str());
    cJSON_AddStringToObject(pInfo, "data_upload_time", m_strUploadTime.c_str());
    cJSON_AddStringToObject(pInfo, "data_user_info", m_strUserInfo.c_str());
    cJSON_AddStringToObject(pInfo, "data_user_mailbox", m_strUserMailbox.c_str());
    cJSON_AddStringToObject(pInfo, "data_user_name", m_strUserName.c_str());
    cJSON_AddStringToObject(pInfo, "data_user_tel", m_strUserTel.c_str());

    // The lock is taken once for all of "data", so the music, output and system values come from
    // one state of the image that other holders of g_csSendQueue cannot change partway through.
    cJSON* pData = cJSON_AddObjectToObject(root.get(), "data");
    {
        std::scoped_lock lock(g_csSendQueue);
        cJSON* pMusic = cJSON_AddArrayToObject(cJSON_AddObjectToObject(pData, "music"), "music");
        // Each of the MUSIC_COUNT blocks starts MUSIC_SIZE bytes after the one before it, counting
        // from MUSIC_OFFSET. Only the first kMusicBytesWritten (112) bytes of each block are
        // written, while ParseJson limits each block by MUSIC_SIZE.
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i) {
            const BYTE* pBlock = g_ParamImage.Data() + ParamImage::MUSIC_OFFSET +
                                 static_cast<ptrdiff_t>(ParamImage::MUSIC_SIZE) * i;
            cJSON* pArray = cJSON_CreateArray();
            for (int j = 0; j < kMusicBytesWritten; ++j)
                cJSON_AddItemToArray(pArray, cJSON_CreateNumber(pBlock[j]));
            cJSON_AddItemToArray(pMusic, pArray);
        }
        cJSON* pOutput = cJSON_AddArrayToObject(cJSON_AddObjectToObject(pData, "output"), "output");
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i) {
            // Output(i) gives the start of block i; all OUTPUT_SIZE bytes of each block are
            // written.
            const BYTE* pBlock = g_ParamImage.Output(i);
            cJSON* pArray = cJSON_CreateArray();
            for (int j = 0; j < ParamImage::OUTPUT_SIZE; ++j)
                cJSON_AddItemToArray(pArray, cJSON_CreateNumber(pBlock[j]));
            cJSON_AddItemToArray(pOutput, pArray);
        }
        cJSON* pSystem = cJSON_AddObjectToObject(pData, "system");
        AddBytes(pSystem, "cur_password_data", SystemBytes(g_byMachinePreset, 8));
        AddInts(pSystem, "eff_group_name", m_nEffGroupName);
        AddInts(pSystem, "out_led", m_nOutLed);
        AddBytes(pSystem, "pc_source_set", SystemItemSlice(2));
        // Only the first 50 bytes of g_byModeTable are written here.
        AddBytes(pSystem, "sound_delay_field", std::span<const BYTE>(g_byModeTable).first(50));
        AddBytes(pSystem, "system_data", SystemItemSlice(5));
        AddInts(pSystem, "system_group_name", m_nSystemGroupName);
        AddBytes(pSystem, "system_spk_type", SystemBytes(g_byOutputMap[0], 16));
    }
    // "fileType" is always written as "single"; m_strFileType is not read.
    cJSON_AddStringToObject(root.get(), "fileType", "single");
    // release passes the tree to the caller, who then owns it and frees it with cJSON_Delete.
    return root.release();
}

// Fills in this order: both company blocks, "data_info", then the music, output and system parts
// of "data". A missing object returns 0 at that point and keeps everything already stored,
// including bytes already written into the image.
int CShareFileRecord::ParseJson(const cJSON* pRoot)
{
    (void)cJSON_GetObjectItem(pRoot, "message"); // looked up, not used
    const cJSON* pQvd = cJSON_GetObjectItem(pRoot, "qvd");
    // cJSON_IsObject is false for a null pointer, so a missing key and a value of the wrong type
    // both end parsing here.
    if (!cJSON_IsObject(pQvd))
        return 0;
    TakeCompany(pQvd, m_qvd);
    const cJSON* pClient = cJSON_GetObjectItem(pRoot, "client");
    if (!cJSON_IsObject(pClient))
        return 0;
    TakeCompany(pClient, m_client);

    const cJSON* pInfo = cJSON_GetObjectItem(pRoot, "data_info");
    if (!cJSON_IsObject(pInfo))
        return 0;
    static constexpr TextKey kTexts[] = {
        {"data_android_version", &R::m_strAndroidVersion},
        {"data_car_brand", &R::m_strCarBrand},
        {"data_car_type", &R::m_strCarType},
        {"data_eff_briefing", &R::m_strEffBriefing},
        {"data_group_name", &R::m_strGroupName},
        {"data_ios_version", &R::m_strIosVersion},
        {"data_json_version", &R::m_strJsonVersion},
        {"data_machine_type", &R::m_strMachineType},
        {"data_mcu_version", &R::m_strMcuVersion},
        {"data_pc_version", &R::m_strPcVersion},
        {"data_upload_time", &R::m_strUploadTime},
        {"data_user_info", &R::m_strUserInfo},
        {"data_user_mailbox", &R::m_strUserMailbox},
        {"data_user_name", &R::m_strUserName},
        {"data_user_tel", &R::m_strUserTel},
    };
    for (const TextKey& key : kTexts)
        TakeText(pInfo, key.pszKey, this->*key.member);
    const cJSON* pEncryption = cJSON_GetObjectItem(pInfo, "data_encryption_bool");
    // Only a JSON true or false changes m_bEncryption, to 1 or 0; any other value keeps it.
    if (cJSON_IsBool(pEncryption))
        m_bEncryption = cJSON_IsTrue(pEncryption) ? 1 : 0;
    TakeInt(pInfo, "data_encryption_byte", m_nEncryptionByte);
    TakeInt(pInfo, "data_group_num", m_nGroupNum);
    TakeInt(pInfo, "data_head_data", m_nHeadData);
    // "fileType" is read from the root, not from "data_info".
    TakeText(pRoot, "fileType", m_strFileType);

    const cJSON* pData = cJSON_GetObjectItem(pRoot, "data");
    if (!cJSON_IsObject(pData))
        return 0;
    const cJSON* pMusic = cJSON_GetObjectItem(cJSON_GetObjectItem(pData, "music"), "music");
    // A missing "music" object or a missing inner "music" item ends parsing with 0.
    if (pMusic == nullptr)
        return 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        int i = 0;
        // A present but non-array value starts the walk at null, so nothing is stored and parsing
        // goes on. Arrays beyond MUSIC_COUNT are ignored, and when there are fewer arrays the
        // remaining blocks stay unchanged.
        for (const cJSON* pArray = cJSON_IsArray(pMusic) ? pMusic->child : nullptr;
             pArray != nullptr && i < ParamImage::MUSIC_COUNT; pArray = pArray->next, ++i)
            TakeBytes(pArray, {g_ParamImage.Data() + ParamImage::MUSIC_OFFSET +
                                   static_cast<ptrdiff_t>(ParamImage::MUSIC_SIZE) * i,
                               static_cast<size_t>(ParamImage::MUSIC_SIZE)});
    }
    const cJSON* pOutput = cJSON_GetObjectItem(cJSON_GetObjectItem(pData, "output"), "output");
    if (pOutput == nullptr)
        return 0;
    {
        // Each part takes the lock separately, so other holders of g_csSendQueue can run between
        // the music, output and system stores.
        std::scoped_lock lock(g_csSendQueue);
        int i = 0;
        for (const cJSON* pArray = cJSON_IsArray(pOutput) ? pOutput->child : nullptr;
             pArray != nullptr && i < ParamImage::OUTPUT_COUNT; pArray = pArray->next, ++i)
            TakeBytes(pArray,
                      {g_ParamImage.Output(i), static_cast<size_t>(ParamImage::OUTPUT_SIZE)});
    }
    const cJSON* pSystem = cJSON_GetObjectItem(pData, "system");
    if (!cJSON_IsObject(pSystem))
        return 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        TakeBytes(cJSON_GetObjectItem(pSystem, "cur_password_data"),
                  SystemBytes(g_byMachinePreset, 8));
        TakeBytes(cJSON_GetObjectItem(pSystem, "pc_source_set"), SystemItemSlice(2));
        // The limit here is the full size of g_byModeTable, so a longer array can fill bytes past
        // the 50 that BuildJson writes.
        TakeBytes(cJSON_GetObjectItem(pSystem, "sound_delay_field"), g_byModeTable);
        TakeBytes(cJSON_GetObjectItem(pSystem, "system_data"), SystemItemSlice(5));
        TakeBytes(cJSON_GetObjectItem(pSystem, "system_spk_type"),
                  SystemBytes(g_byOutputMap[0], 16));
        // Looked up and not used.
        (void)cJSON_GetObjectItem(pSystem, "eff_group_name");
        (void)cJSON_GetObjectItem(pSystem, "out_led");
        (void)cJSON_GetObjectItem(pSystem, "system_group_name");
    }
    // This line is reached only after every part was found; the lock is no longer held here.
    g_bDeviceLocked = HasOutputMark();
    return 1;
}

// The text goes to a temporary file beside the target, is synced and renamed over it, so a
// failed write leaves the old file whole.
BOOL CShareFileRecord::WriteFile(const std::string& strPath) const
{
    // root owns BuildJson's tree and frees it on every return; cJSON_Print allocates the text,
    // which is freed through cJSON_free.
    Tree root(BuildJson());
    std::unique_ptr<char, void (*)(void*)> text(cJSON_Print(root.get()), cJSON_free);
    // A failed print returns before any file is touched.
    if (!text)
        return FALSE;
    // The temporary name is the target's name plus ".tmp"; a file already there under that name is
    // truncated and, on failure, removed.
    const std::string strTemp = strPath + ".tmp";
    std::FILE* pFile = std::fopen(strTemp.c_str(), "wb");
    if (pFile == nullptr)
        return FALSE;
    const size_t nSize = std::strlen(text.get());
    bool bOk = std::fwrite(text.get(), 1, nSize, pFile) == nSize;
    // Each call is made before bOk is tested, so fflush, fsync and fclose always run and the file
    // is closed even after a short write; any failure clears bOk.
    bOk = std::fflush(pFile) == 0 && bOk;
    bOk = ::fsync(fileno(pFile)) == 0 && bOk;
    bOk = std::fclose(pFile) == 0 && bOk;
    // The rename happens only when every earlier step succeeded; on POSIX it replaces an existing
    // target in one step.
    if (bOk)
        bOk = std::rename(strTemp.c_str(), strPath.c_str()) == 0;
    if (!bOk) {
        std::remove(strTemp.c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL CShareFileRecord::ReadFile(const std::string& strPath)
{
    std::error_code error;
    // The error_code overload reports a missing or unreadable path through error instead of
    // throwing.
    const auto nSize = std::filesystem::file_size(strPath, error);
    std::ifstream file(strPath, std::ios::binary);
    // A file over kMaxFileSize (1 MiB) is refused before any buffer is allocated.
    if (error || !file || nSize > static_cast<std::uintmax_t>(kMaxFileSize)) {
        ShowReadError();
        return FALSE;
    }
    std::string strText(static_cast<size_t>(nSize), '\0');
    file.read(strText.data(), static_cast<std::streamsize>(strText.size()));
    // A short read, such as from a file that shrank after file_size, counts as a read error. An
    // empty file reads 0 of 0 bytes and then fails to parse.
    if (file.gcount() != static_cast<std::streamsize>(strText.size())) {
        ShowReadError();
        return FALSE;
    }
    // The parse is bounded by the length, so strText needs no terminating NUL.
    Tree root(cJSON_ParseWithLength(strText.data(), strText.size()));
    if (!root) {
        ShowReadError();
        return FALSE;
    }
    // A parse failure shows the message; a ParseJson result of 0 returns FALSE without one.
    return ParseJson(root.get()) != 0 ? TRUE : FALSE;
}
