// Test stand-ins for the transfer window's progress bar and the upgrade dialog's status line.
#pragma once

#include "comm/IProgressCtrl.h"
#include "comm/IStatusText.h"

#include <string>
#include <string_view>
#include <vector>

class CFakeProgressCtrl : public IProgressCtrl
{
public:
    explicit CFakeProgressCtrl(int nUpper = 100) : m_nUpper(nUpper) {}

    void SetPos(int nPos) override
    {
        m_nPos = nPos;
        m_positions.push_back(nPos);
    }
    int GetPos() const override { return m_nPos; }
    void GetRange(int& nLower, int& nUpper) const override
    {
        nLower = 0;
        nUpper = m_nUpper;
    }

    int m_nUpper;
    int m_nPos = 0;
    std::vector<int> m_positions; // every SetPos, in order
};

class CFakeStatusText : public IStatusText
{
public:
    void SetWindowText(std::string_view strText) override { m_texts.emplace_back(strText); }

    std::vector<std::string> m_texts;
};
