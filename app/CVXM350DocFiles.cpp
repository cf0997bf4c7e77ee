/*
 * Each file routine builds a temporary CPresetFiles over m_KTVData for that one call and returns
 * its result unchanged, so the document itself keeps no file state between calls.
 */
#include "app/CVXM350Doc.h"

int CVXM350Doc::SerializePreset(CArchive& ar)
{
    return CPresetFiles(m_KTVData).SerializePreset(ar);
}

int CVXM350Doc::SerializeAllPresets(CArchive& ar)
{
    return CPresetFiles(m_KTVData).SerializeAllPresets(ar);
}

int CVXM350Doc::SerializeOutputMap(CArchive& ar)
{
    return CPresetFiles(m_KTVData).SerializeOutputMap(ar);
}

int CVXM350Doc::SerializeMode(CArchive& ar)
{
    return CPresetFiles(m_KTVData).SerializeMode(ar);
}

int CVXM350Doc::Serialize(PresetFileKind eKind, CArchive& ar)
{
    return CPresetFiles(m_KTVData).Serialize(eKind, ar);
}
