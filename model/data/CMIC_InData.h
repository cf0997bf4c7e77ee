// The processor's microphone input: the microphone block of g_ParamImage (112 bytes at
// 184), class 1, channel 0 on the device. The block layout and the shared setters,
// writers, loaders and texts are CInputData's (9 bands, band 0 a low shelf and band 8 a
// high shelf: main group 9, crossover 10, noise gate 11, extra 12, name 13); byte 72 of
// the main group is the level (0 = off), byte 74 the mode.
//
// The name is a bounded 8-byte field of code page 936 bytes, not terminated when all 8
// are used: loads copy it from the block up to the first zero byte, SetName keeps at most
// 8 bytes. Writing a name of 8 bytes back into the block is refused with the length
// message unless the block already holds exactly those bytes (a full name from the
// device or a file), in which case nothing is written and nothing is shown.
//
// The synchronisation step does not visit the microphone and no command sends it; it
// lives in the image and in the PC files.
#pragma once

#include "model/data/CInputData.h"

#include <array>

class CMIC_InData : public CInputData
{
public:
    static constexpr int BAND_COUNT = 9;
    static constexpr int GAIN_DEFAULT = 400;
    static constexpr int NAME_SIZE = 8;

    // Level 0, mode 1, gain 400, noise gate 40, extra value 500; the EQ is empty until
    // BuildEq.
    CMIC_InData();

    // At most 8 bytes of the text (whole characters); marks the name.
    void SetName(const std::string& strName);
    std::string GetName() const override;
    void SetLevel(int nLevel);
    int GetLevel() const { return m_nLevel; }
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // Gain-is-zero alone; marks the main group.
    void SetGainZero(int bZero);
    void SetNameGroup(int n) { m_nNameGroup = n; }
    void SetMainGroup(int n) { m_nMainGroup = n & 0xFF; }
    void SetNoiseGroup(int n) { m_nNoiseGroup = n & 0xFF; }
    void SetExtraGroup(int n) { m_nExtraGroup = n & 0xFF; }

    // CKTVEQ::BuildMicEq(lastBand, passGroup); the array calls it with (8, 10).
    void BuildEq(int nLastBand, int nPassGroup);
    // 11: the bands and the two pass filters.
    int GetBandCount() const { return m_Eq.GetSize(); }

    // The 8 name bytes, gain, delay and the EQ.
    void CopyFrom(const CMIC_InData& src);
    // One element's response alone into the integer and float points.
    void ShowBandCurve(int nElement);

    // " %dLevel" / " OFF " (Chinese " %d级" / " 关 ").
    std::string GetLevelText() const;

    // Name; level, on, polarity, mode, gain, delay, noise gate (int32); extra value
    // (16 bits); extra byte 1, extra byte 2, all-bypass (int32); the EQ. A load that runs
    // short changes nothing; loading keeps at most 8 name bytes and sets gain-is-zero.
    void Serialize(CArchive& ar);

private:
    void WriteNameField(BYTE* pField) const override;
    void LoadNameField(const BYTE* pField) override;
    void StoreName(const std::string& strName);

    std::array<BYTE, NAME_SIZE> m_szName{};
};
