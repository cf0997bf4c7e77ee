// One fuzz input run through the settings file reader and writer: the file loaders' fuzz
// target (an input whose first byte has bit 4 set) and the replay of its seed corpus share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Reads the bytes as a settings file, writes one value derived from them and reads the
// result with a fresh store. Returns an empty string when the store kept its promises (a
// text file is read, the save succeeds, and the fresh store reads every value as the first
// one did, the written one included, while comments, blank lines, section headers and
// lines it does not understand survive the save in their order; a file with binary bytes
// is refused with a log line and gives the defaults, the written value is held in memory
// and the file left as it was, until the user's save sets it aside unchanged and writes
// one that the fresh store reads), otherwise what went wrong.
// Every input runs over files in memory (CMemoryFileSystem: a run there makes no system
// call, which is most of a small file's time on disk); with bAlsoOnDisk, and for one input
// in 32 by a hash of its bytes, it runs on the real file system too, where it must keep the
// same promises and save the same file.
std::string RunSettingsInput(const std::uint8_t* pData, std::size_t nSize,
                             bool bAlsoOnDisk = false);

} // namespace fuzz
