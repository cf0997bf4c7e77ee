// The simulator's traffic log: one line per frame received ("Recv: " and spaced hex), one
// per piece of bytes sent ("Sent: "), and "Note: " lines for everything else (links opened
// and closed, malformed requests, faults applied). Safe to use from several threads.
#pragma once

#include "platform/WinTypes.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class CSimLog
{
public:
    CSimLog() = default;
    CSimLog(const CSimLog&) = delete;
    CSimLog& operator=(const CSimLog&) = delete;
    ~CSimLog();

    // Appends to the file; false (and *pstrError) when it cannot be opened.
    bool Open(const std::string& strPath, std::string* pstrError = nullptr);
    bool IsOpen() const;

    void Recv(const std::vector<BYTE>& bytes);
    void Sent(const std::vector<BYTE>& bytes);
    void Note(const std::string& strText);

private:
    void Line(const char* pszTag, const std::string& strText);

    mutable std::mutex m_mutex;
    std::FILE* m_pFile = nullptr;
};
