// The document: the one set of data the main view shows. It owns the root data object of
// the parameter model; a new document starts from the reset image.
#pragma once

#include "app/CChildFrame.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CPresetFiles.h"

#include <QPointer>

class CVXM350Doc
{
public:
    CVXM350Doc() = default;
    CVXM350Doc(const CVXM350Doc&) = delete;
    CVXM350Doc& operator=(const CVXM350Doc&) = delete;

    // The child frame that shows the document (null once it is gone).
    CChildFrame* GetFrame() const { return m_pFrame; }
    void SetFrame(CChildFrame* pFrame) { m_pFrame = pFrame; }

    CKTV_Data m_KTVData;

    // The PC files through CPresetFiles (CVXM350DocFiles.cpp). Storing writes the file into
    // the archive and returns 1; loading takes an archive over the whole file's bytes and
    // returns 1 when the file was applied, 0 when it was refused and nothing changed.
    int SerializePreset(CArchive& ar);
    int SerializeAllPresets(CArchive& ar);
    int SerializeOutputMap(CArchive& ar);
    int SerializeMode(CArchive& ar);
    // The routine of the kind.
    int Serialize(PresetFileKind eKind, CArchive& ar);

private:
    QPointer<CChildFrame> m_pFrame;
};
