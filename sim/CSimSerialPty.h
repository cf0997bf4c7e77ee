// The simulator on a serial line: a pseudo-terminal pair whose master side it serves with
// the answer rules of its TCP link (its own frame reader, the run's faults, the log). The
// program opens the other side, SlavePath(), as a serial port. A serial line cannot be
// closed by the device: an answer that would close the link (a close fault) is cut short
// and the line stays.
//
// The slave side is held open by the simulator itself, in raw mode, so that its line
// settings outlive the program's opens and can be read back (LineSettings).
#pragma once

#include "sim/CSimFrameReader.h"
#include "sim/CSimulator.h"

#include <atomic>
#include <string>
#include <thread>

class CSimSerialPty
{
public:
    struct Settings
    {
        int nBaud = 0;
        int nDataBits = 0;
        char cParity = '?';
        int nStopBits = 0;
    };

    explicit CSimSerialPty(CSimulator& sim);
    ~CSimSerialPty();
    CSimSerialPty(const CSimSerialPty&) = delete;
    CSimSerialPty& operator=(const CSimSerialPty&) = delete;

    // Makes the pair and starts serving; false with *pstrError when the system refused.
    bool Start(std::string* pstrError = nullptr);
    // Stops serving and closes both sides.
    void Stop();

    const std::string& SlavePath() const { return m_strSlave; }
    // The line settings of the slave side as they stand now.
    Settings LineSettings() const;

private:
    void Serve();
    bool Write(const std::vector<BYTE>& bytes);

    CSimulator& m_sim;
    int m_nMaster = -1;
    int m_nSlave = -1;
    int m_wakePipe[2] = {-1, -1};
    std::string m_strSlave;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
};
