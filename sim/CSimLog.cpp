/*
 * Writes tagged text lines to one appended file. Recv and Sent turn bytes into spaced hex and,
 * like Note, go through Line, which does nothing until Open succeeds.
 */
#include "sim/CSimLog.h"

#include "sim/CSimFrame.h"

#include <cerrno>
#include <cstring>

CSimLog::~CSimLog()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

bool CSimLog::Open(const std::string& strPath, std::string* pstrError)
{
    std::scoped_lock lock(m_mutex);
    // A second Open switches files, closing the earlier one first.
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
    m_pFile = std::fopen(strPath.c_str(), "a");
    if (m_pFile == nullptr && pstrError != nullptr)
        *pstrError = "cannot open log file " + strPath + ": " + std::strerror(errno);
    return m_pFile != nullptr;
}

bool CSimLog::IsOpen() const
{
    std::scoped_lock lock(m_mutex);
    return m_pFile != nullptr;
}

void CSimLog::Recv(const std::vector<BYTE>& bytes)
{
    Line("Recv", CSimFrame::ToHex(bytes));
}

void CSimLog::Sent(const std::vector<BYTE>& bytes)
{
    Line("Sent", CSimFrame::ToHex(bytes));
}

void CSimLog::Note(const std::string& strText)
{
    Line("Note", strText);
}

void CSimLog::Line(const char* pszTag, const std::string& strText)
{
    std::scoped_lock lock(m_mutex);
    if (m_pFile == nullptr)
        return;
    std::fprintf(m_pFile, "%s: %s\n", pszTag, strText.c_str());
    // Flushed after each line, so the log is complete up to the last line even if the process is
    // killed.
    std::fflush(m_pFile);
}
