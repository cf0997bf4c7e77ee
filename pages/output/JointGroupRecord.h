// One link group found by the channel-link dialog: which of outputs 1..8 belong to it.
#pragma once

#include <QString>

struct JointGroupRecord
{
    static constexpr int kChannels = 8;

    int m_bMember[kChannels] = {};
    QString m_strText;

    void Reset()
    {
        for (int& bMember : m_bMember)
            bMember = 0;
        m_strText.clear();
    }
    void Add(int nChannel)
    {
        if (nChannel >= 0 && nChannel < kChannels)
            m_bMember[nChannel] = 1;
    }
    int Contains(int nChannel) const
    {
        return nChannel >= 0 && nChannel < kChannels ? m_bMember[nChannel] : 0;
    }
    bool HasMembers() const
    {
        for (const int bMember : m_bMember) {
            if (bMember != 0)
                return true;
        }
        return false;
    }
    // "channel%d " per member (strWord: the word for channel in the interface language).
    QString GetMemberText(const QString& strWord) const
    {
        QString strText;
        for (int c = 0; c < kChannels; ++c) {
            if (m_bMember[c] != 0)
                strText += strWord + QString::number(c + 1) + QLatin1Char(' ');
        }
        return strText;
    }
};
