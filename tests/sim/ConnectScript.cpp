/*
 * Plays the program's connect sequence as fixed request frames over a link and checks each answer.
 * RunConnectScript sends the entries of s_steps in table order through Exchange and requires
 * exactly one good reply to each. It then compares the reply's echoed header, its payload length
 * and, where a step asks, its exact payload or the matching bytes of a supplied image. The first
 * failing ASSERT returns from RunConnectScript, so no later step is sent after it.
 */
#include "ConnectScript.h"

#include <gtest/gtest.h>

namespace raw {
namespace {

// One request of the script and what its answer must carry; both payload checks are optional: a
// nullptr pszPayload skips the exact comparison and an nImage of -1 skips the image comparison.
struct Step
{
    const char* pszName;
    // A whole request frame as spaced hex, turned into bytes by HexBytes; each one here is 24
    // bytes, the shape raw::Read builds: 14 header bytes, 8 zero payload bytes, a check byte and
    // an end byte.
    const char* pszRequest;
    std::size_t nLength;    // payload length of the answer
    const char* pszPayload; // exact payload, or nullptr
    int nImage;             // image whose bytes the payload must equal (-1: none)
    // The offsets lay the blocks end to end in the image: music 0 starts at 296 and 296 + 288
    // gives music 1 at 584; output 0 follows music 3 at 1160 + 288 = 1448; output 11 at 4704 ends
    // at 4704 + 296 = 5000.
    std::size_t nOffset;    // where in that image
};

// Requests as the program sends them (address 1, 8 zero payload bytes, group 77 for blocks).
const Step s_steps[] = {
    {"handshake", "82 82 82 EE A2 01 00 09 CC 00 00 00 08 00 00 00 00 00 00 00 00 00 6E AA", 1,
     "00", -1, 0},
    {"version", "82 82 82 EE A2 01 00 09 04 00 00 00 08 00 00 00 00 00 00 00 00 00 A6 AA", 11,
     nullptr, -1, 0},
    {"name of preset 1", "82 82 82 EE A2 01 01 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A3 AA",
     16, nullptr, 1, 0},
    {"name of preset 2", "82 82 82 EE A2 01 02 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A0 AA",
     16, nullptr, 2, 0},
    {"name of preset 3", "82 82 82 EE A2 01 03 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A1 AA",
     16, nullptr, 3, 0},
    {"name of preset 4", "82 82 82 EE A2 01 04 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A6 AA",
     16, nullptr, 4, 0},
    {"name of preset 5", "82 82 82 EE A2 01 05 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A7 AA",
     16, nullptr, 5, 0},
    {"name of preset 6", "82 82 82 EE A2 01 06 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A4 AA",
     16, nullptr, 6, 0},
    {"live name", "82 82 82 EE A2 01 00 09 00 00 00 00 08 00 00 00 00 00 00 00 00 00 A2 AA", 16,
     nullptr, 0, 0},
    {"machine preset", "82 82 82 EE A2 01 00 09 34 00 00 00 08 00 00 00 00 00 00 00 00 00 96 AA", 1,
     "00", -1, 0},
    {"input settings", "82 82 82 EE A2 01 00 09 02 00 00 00 08 00 00 00 00 00 00 00 00 00 A0 AA", 8,
     "01 00 3C 3C 3C 3C 3C 3C", -1, 0},
    {"volume settings", "82 82 82 EE A2 01 00 09 05 00 00 00 08 00 00 00 00 00 00 00 00 00 A7 AA",
     8, "3C 00 00 37 00 00 01 00", -1, 0},
    {"output map 1-8", "82 82 82 EE A2 01 00 09 06 00 00 00 08 00 00 00 00 00 00 00 00 00 A4 AA", 8,
     "06 0C 0F 12 00 00 00 00", -1, 0},
    {"output map 9-12", "82 82 82 EE A2 01 00 09 07 00 00 00 08 00 00 00 00 00 00 00 00 00 A5 AA",
     8, "00 00 16 17 00 00 00 00", -1, 0},
    {"option bytes", "82 82 82 EE A2 01 00 09 08 00 00 00 08 00 00 00 00 00 00 00 00 00 AA AA", 8,
     "00 00 00 00 FF 00 00 02", -1, 0},
    {"music 0", "82 82 82 EE A2 01 00 03 00 77 00 00 08 00 00 00 00 00 00 00 00 00 DF AA", 288,
     nullptr, 0, 296},
    {"music 1", "82 82 82 EE A2 01 00 03 01 77 00 00 08 00 00 00 00 00 00 00 00 00 DE AA", 288,
     nullptr, 0, 584},
    {"music 2", "82 82 82 EE A2 01 00 03 02 77 00 00 08 00 00 00 00 00 00 00 00 00 DD AA", 288,
     nullptr, 0, 872},
    {"music 3", "82 82 82 EE A2 01 00 03 03 77 00 00 08 00 00 00 00 00 00 00 00 00 DC AA", 288,
     nullptr, 0, 1160},
    {"output 0", "82 82 82 EE A2 01 00 04 00 77 00 00 08 00 00 00 00 00 00 00 00 00 D8 AA", 296,
     nullptr, 0, 1448},
    {"output 1", "82 82 82 EE A2 01 00 04 01 77 00 00 08 00 00 00 00 00 00 00 00 00 D9 AA", 296,
     nullptr, 0, 1744},
    {"output 2", "82 82 82 EE A2 01 00 04 02 77 00 00 08 00 00 00 00 00 00 00 00 00 DA AA", 296,
     nullptr, 0, 2040},
    {"output 3", "82 82 82 EE A2 01 00 04 03 77 00 00 08 00 00 00 00 00 00 00 00 00 DB AA", 296,
     nullptr, 0, 2336},
    {"output 4", "82 82 82 EE A2 01 00 04 04 77 00 00 08 00 00 00 00 00 00 00 00 00 DC AA", 296,
     nullptr, 0, 2632},
    {"output 5", "82 82 82 EE A2 01 00 04 05 77 00 00 08 00 00 00 00 00 00 00 00 00 DD AA", 296,
     nullptr, 0, 2928},
    {"output 6", "82 82 82 EE A2 01 00 04 06 77 00 00 08 00 00 00 00 00 00 00 00 00 DE AA", 296,
     nullptr, 0, 3224},
    {"output 7", "82 82 82 EE A2 01 00 04 07 77 00 00 08 00 00 00 00 00 00 00 00 00 DF AA", 296,
     nullptr, 0, 3520},
    {"output 8", "82 82 82 EE A2 01 00 04 08 77 00 00 08 00 00 00 00 00 00 00 00 00 D0 AA", 296,
     nullptr, 0, 3816},
    {"output 9", "82 82 82 EE A2 01 00 04 09 77 00 00 08 00 00 00 00 00 00 00 00 00 D1 AA", 296,
     nullptr, 0, 4112},
    {"output 10", "82 82 82 EE A2 01 00 04 0A 77 00 00 08 00 00 00 00 00 00 00 00 00 D2 AA", 296,
     nullptr, 0, 4408},
    {"output 11", "82 82 82 EE A2 01 00 04 0B 77 00 00 08 00 00 00 00 00 00 00 00 00 D3 AA", 296,
     nullptr, 0, 4704},
};

} // namespace

void RunConnectScript(Link& link, const std::vector<std::vector<BYTE>>* pImages)
{
    for (const Step& step : s_steps) {
        SCOPED_TRACE(step.pszName);
        const std::vector<BYTE> request = HexBytes(step.pszRequest);
        // Exchange runs with its default reply count and wait, so no reply in time, or more than
        // one frame gathered, fails the size check below.
        const std::vector<Reply> replies = Exchange(link, request);
        // An ASSERT failure returns from the whole function, so the remaining steps are not sent
        // on this link.
        ASSERT_EQ(replies.size(), 1u);
        const Reply& reply = replies[0];
        ASSERT_TRUE(reply.Good()) << reply.strProblem << ": " << HexText(reply.bytes);
        EXPECT_EQ(reply.Opcode(), 0x53);
        // Bytes 6 to 9 of a request are its preset, class, item and group in raw::Frame's layout;
        // the reply must echo them, compared as hex text so a mismatch prints all four.
        EXPECT_EQ(HexText({reply.Preset(), reply.Class(), reply.Item(), reply.Group()}),
                  HexText({request[6], request[7], request[8], request[9]}));
        // Asserted before the payload is used, so the image slice below is only taken from a reply
        // of the expected size.
        ASSERT_EQ(reply.Length(), step.nLength);
        const std::vector<BYTE> payload = reply.Payload();
        if (step.pszPayload != nullptr) {
            EXPECT_EQ(HexText(payload), step.pszPayload);
        }
        // Needs pImages to hold at least seven images, indexes 0 to 6, each long enough for offset
        // plus length; for example, live name takes bytes 0 to 15 of image 0 and music 2 takes
        // bytes 872 to 1159.
        if (step.nImage >= 0 && pImages != nullptr) {
            const std::vector<BYTE>& image = (*pImages)[step.nImage];
            EXPECT_EQ(HexText(payload),
                      HexText(std::vector<BYTE>(image.begin() + step.nOffset,
                                                image.begin() + step.nOffset + step.nLength)));
        }
        // Matched by the step's name, so renaming the version step silently drops this check.
        if (std::string(step.pszName) == "version") {
            // What the program accepts: the family "RDKZ-DV" and major version 1.
            const std::string strVersion(payload.begin(), payload.end());
            // Only the first eight of the 11 bytes asserted above are compared; the remaining
            // three may hold anything.
            EXPECT_EQ(strVersion.substr(0, 8), "RDKZ-DV1") << strVersion;
        }
    }
}

} // namespace raw
