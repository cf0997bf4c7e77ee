// An input-mix column: the parent of sixteen source-level numeric edits, which draw their
// text white while the column's output is the current output and grey otherwise.
#pragma once

class IMixColumn
{
public:
    virtual ~IMixColumn() = default;
    // The output channel 0..11 that the column feeds (its m_nOutput).
    virtual int GetMixOutput() const = 0;
};
