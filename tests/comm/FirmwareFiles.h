// Firmware files for the upgrade's tests: the three forms with recognisable image bytes,
// written to a temporary folder when a test needs a path.
#pragma once

#include "comm/CFirmwareFile.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace firmware_files {

// Image bytes that differ from their neighbours and from zero padding.
inline std::vector<BYTE> Pattern(std::size_t nSize, BYTE bySeed)
{
    std::vector<BYTE> bytes(nSize);
    for (std::size_t i = 0; i < nSize; ++i)
        bytes[i] = static_cast<BYTE>(bySeed + i * 7 + (i >> 8));
    return bytes;
}

inline std::vector<BYTE> Magic(const char* pszMagic)
{
    return {static_cast<BYTE>(pszMagic[0]), static_cast<BYTE>(pszMagic[1]),
            static_cast<BYTE>(pszMagic[2]), static_cast<BYTE>(pszMagic[3])};
}

// "WDSP", the DSP image, the unused byte; then "WMCU" and the MCU image when one is given.
inline std::vector<BYTE> DspFile(const std::vector<BYTE>& dsp, const std::vector<BYTE>& mcu = {})
{
    std::vector<BYTE> file = Magic("WDSP");
    file.insert(file.end(), dsp.begin(), dsp.end());
    file.push_back(0xEE); // not used
    if (!mcu.empty()) {
        const std::vector<BYTE> tag = Magic("WMCU");
        file.insert(file.end(), tag.begin(), tag.end());
        file.insert(file.end(), mcu.begin(), mcu.end());
    }
    return file;
}

inline std::vector<BYTE> McuFile(const std::vector<BYTE>& mcu)
{
    std::vector<BYTE> file = Magic("WMCU");
    file.insert(file.end(), mcu.begin(), mcu.end());
    return file;
}

inline std::vector<BYTE> DspImage()
{
    return Pattern(CFirmwareFile::DSP_IMAGE_SIZE, 0x31);
}

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder
{
public:
    explicit TempFolder(const std::string& strName)
        : m_path(std::filesystem::temp_directory_path() /
                 ("vxm350-" + strName + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Write(const std::string& strName, const std::vector<BYTE>& bytes) const
    {
        const std::filesystem::path path = m_path / strName;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string Path(const std::string& strName) const { return (m_path / strName).string(); }
    const std::filesystem::path& Folder() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace firmware_files
