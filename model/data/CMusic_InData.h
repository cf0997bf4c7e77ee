// One of the processor's four music inputs: music block i of g_ParamImage (288 bytes at
// 296 + 288 i), class 3, channel i on the device. The block layout and the shared setters,
// writers, loaders and texts are CInputData's (31 bands: main group 31, crossover 32,
// noise gate 33, extra 34, name 35); byte 248 of the main group is reserved and never
// written, byte 250 is the GEQ mode.
//
// The name is the PC's: loads keep it, and it reaches the block only through
// WriteAllToImage and WriteNameGroup (a name of 8 or more bytes is refused there, with
// the length message, and the name bytes keep their content).
#pragma once

#include "model/data/CInputData.h"

class CMusic_InData : public CInputData
{
public:
    static constexpr int BAND_COUNT = 31;
    static constexpr int GAIN_DEFAULT = 600;

    // Gain 600, GEQ mode 1, noise gate 40, extra value 500; the EQ is empty until BuildEq.
    CMusic_InData();

    void SetName(const std::string& strName);
    std::string GetName() const override;
    void SetNameGroup(BYTE byGroup) { m_nNameGroup = byGroup; }
    // 0 PEQ, 1 GEQ; given to bands 0..30; marks the main group.
    void SetGeqMode(int nMode);
    int GetGeqMode() const { return m_nMode; }

    // CKTVEQ::BuildMusicEq(lastBand, passGroup); the array calls it with (30, 32).
    void BuildEq(int nLastBand, int nPassGroup);
    // 31: the bands, without the pass filters.
    int GetBandCount() const { return m_Eq.GetSize() - 2; }

    // Name, gain, extra group, on, polarity, delay and the EQ; no GEQ mode, noise gate or
    // flag.
    void CopyFrom(const CMusic_InData& src);
    // One element's response alone into the integer points.
    void ShowBandCurve(int nElement);

    // Name; on, polarity, gain, delay, noise gate, extra value, extra byte 1, extra byte 2
    // (int32 each); the EQ. A load that runs short changes nothing; loading sets
    // gain-is-zero from the gain.
    void Serialize(CArchive& ar);

private:
    void WriteNameField(BYTE* pField) const override;
    void ApplyMode(int nMode) override;

    std::string m_strName;
};
