// The read sequence the program runs when a link opens, as a script of literal request
// frames: the handshake and version reads, the six preset names, the system items, then the
// four music input blocks and the twelve output blocks of the live settings.
#pragma once

#include "RawLink.h"

#include <vector>

namespace raw {

// Runs the script over the link and checks every answer with gtest assertions: a good data
// frame echoing the request's preset, class, item and group, of the right length, carrying
// the version the program accepts and the default system settings. With images (the live
// image, then presets 1..6, 5000 bytes each) the names and blocks are compared with them.
void RunConnectScript(Link& link, const std::vector<std::vector<BYTE>>* pImages = nullptr);

} // namespace raw
