/*
 * Turns a firmware file's bytes into a DSP image, an MCU image, an MCU check byte and a block
 * count, or into the reason for refusing it. Load checks the path with POSIX calls, reads a
 * regular file whole and hands the bytes to Parse. Both start with Clear, so every result other
 * than Loaded leaves the object empty, with the check byte back at its seed.
 */
#include "comm/CFirmwareFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr BYTE DSP_MAGIC[] = {'W', 'D', 'S', 'P'};
constexpr BYTE MCU_MAGIC[] = {'W', 'M', 'C', 'U'};

// The four bytes at nOffset are the magic word; a file that ends before them is no match.
bool HasMagic(std::span<const BYTE> file, std::size_t nOffset, const BYTE (&magic)[4])
{
    // The size test comes first, so std::equal never reads past the end. For example, a 6-byte
    // file checked at offset 4 gives 6 < 8, which is no match.
    return file.size() >= nOffset + 4 && std::equal(magic, magic + 4, file.begin() + nOffset);
}

} // namespace

void CFirmwareFile::Clear()
{
    m_dspImage.clear();
    m_mcuImage.clear();
    m_byMcuCheck = MCU_CHECK_SEED;
    m_nBlockCount = 0;
}

CFirmwareFile::Result CFirmwareFile::Load(const std::string& strPath)
{
    Clear();
    // Non-blocking, so that a FIFO or a device node cannot hold the open; only a regular
    // file is read.
    if (strPath.empty())
        return Result::Missing;
    const int nFile = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // ENOENT or ENOTDIR count as Missing. Any other error, such as a denied permission, is
    // Unreadable.
    if (nFile < 0)
        return errno == ENOENT || errno == ENOTDIR ? Result::Missing : Result::Unreadable;
    struct stat info
    {
    };
    if (::fstat(nFile, &info) != 0 || !S_ISREG(info.st_mode)) {
        // If fstat failed, info is still value-initialised to zero, so S_ISDIR is false and the
        // result is Unreadable.
        const bool bFolder = S_ISDIR(info.st_mode);
        ::close(nFile);
        return bFolder ? Result::Folder : Result::Unreadable;
    }
    // The size is checked before the buffer is allocated.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > MAX_FILE_SIZE) {
        ::close(nFile);
        return info.st_size < 0 ? Result::Unreadable : Result::TooLarge;
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t nRead = 0;
    while (nRead < bytes.size()) {
        const ssize_t n = ::read(nFile, bytes.data() + nRead, bytes.size() - nRead);
        // A read interrupted by a signal is retried, and a read of 0 ends the loop at end of file.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(nFile);
            return Result::Unreadable;
        }
        if (n == 0)
            break;
        nRead += static_cast<std::size_t>(n);
    }
    ::close(nFile);
    // A file that shrank meanwhile is read as far as it goes; one that grew, as far as its
    // size said.
    bytes.resize(nRead);
    return Parse(bytes);
}

CFirmwareFile::Result CFirmwareFile::Parse(std::span<const BYTE> file)
{
    Clear();
    if (file.empty())
        return Result::Empty;
    if (file.size() > MAX_FILE_SIZE)
        return Result::TooLarge;
    // The form is chosen by size alone. A file of 0x40004 bytes or more that starts with "WMCU" is
    // therefore NoImage.
    const bool bDsp = file.size() >= DSP_FORM_SIZE;
    bool bMcu = false;
    std::span<const BYTE> mcu;
    if (bDsp) {
        if (!HasMagic(file, 0, DSP_MAGIC))
            return Result::NoImage;
        // A file of exactly 0x40004 bytes has no room for the tag, so it is DSP only.
        bMcu = HasMagic(file, DSP_MCU_TAG_OFFSET, MCU_MAGIC);
        if (bMcu)
            mcu = file.subspan(DSP_MCU_TAG_OFFSET + MAGIC_SIZE);
    } else {
        if (!HasMagic(file, 0, MCU_MAGIC))
            return Result::NoImage;
        bMcu = true;
        mcu = file.subspan(MAGIC_SIZE);
    }
    // For MCU only, an 8-byte file leaves 4 image bytes and is refused, while a 9-byte file is
    // accepted.
    if (bMcu && mcu.size() <= MCU_START_BYTES)
        return Result::NoImage;

    if (bDsp) {
        const auto dsp = file.subspan(DSP_IMAGE_OFFSET, DSP_IMAGE_SIZE);
        m_dspImage.assign(dsp.begin(), dsp.end());
    }
    m_mcuImage.assign(mcu.begin(), mcu.end());
    for (std::size_t i = MCU_START_BYTES; i < m_mcuImage.size(); ++i)
        m_byMcuCheck ^= m_mcuImage[i];

    // The file size is at most MAX_FILE_SIZE, so it fits an int. For example, an MCU-only file of
    // 100 bytes gives 100 / 48 = 2, and 0x40004 + 48 bytes gives 48 / 48 + 5957 = 5958.
    const int nLength = static_cast<int>(file.size());
    m_nBlockCount =
        bDsp ? (nLength - 5 - static_cast<int>(DSP_IMAGE_SIZE)) / BLOCK_BYTES + DSP_BLOCK_BASE
             : nLength / BLOCK_BYTES;
    return Result::Loaded;
}
