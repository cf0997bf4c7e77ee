// The frames a simulator received, read from its traffic log ("Recv: " lines) as the log
// grows: each call reads only what was added since the last one, so a test that looks at
// the log in every turn of a wait does not read it all again each time. A line is taken
// once it is complete.
#pragma once

#include "HexText.h"

#include "platform/WinTypes.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class SimLogReader
{
public:
    explicit SimLogReader(std::string strPath = {}) : m_strPath(std::move(strPath)) {}

    // Starts over on another log.
    void Open(std::string strPath)
    {
        m_strPath = std::move(strPath);
        m_nOffset = 0;
        m_frames.clear();
    }

    // Every frame received so far, in order.
    const std::vector<std::vector<BYTE>>& Frames()
    {
        std::ifstream in(m_strPath, std::ios::binary);
        if (!in)
            return m_frames;
        in.seekg(static_cast<std::streamoff>(m_nOffset));
        const std::string strNew((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        static const std::string kRecv = "Recv: ";
        std::size_t nStart = 0;
        for (std::size_t nEnd; (nEnd = strNew.find('\n', nStart)) != std::string::npos;
             nStart = nEnd + 1) {
            if (strNew.compare(nStart, kRecv.size(), kRecv) == 0)
                m_frames.push_back(HexBytes(std::string_view(strNew).substr(
                    nStart + kRecv.size(), nEnd - nStart - kRecv.size())));
        }
        m_nOffset += nStart;
        return m_frames;
    }

private:
    std::string m_strPath;
    std::size_t m_nOffset = 0;
    std::vector<std::vector<BYTE>> m_frames;
};
