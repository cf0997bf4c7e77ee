// Test stand-ins for the transfer window's progress bar and the upgrade dialog's status line.
#pragma once

#include "app/UpgradeTexts.h"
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
    // As the upgrade dialog shows it: the text of the status in the interface's language.
    void ShowUpgradeStatus(UpgradeStatus eStatus) override
    {
        m_texts.emplace_back(UpgradeStatusText(eStatus));
    }

    std::vector<std::string> m_texts;
};
