/*
 * Maps cursor resource ids to Qt's built-in shapes. Program and system ids for the same look share
 * one case, and every unlisted id, IDC_ARROW included, falls to the arrow.
 */
#include "res/CCursors.h"

#include "res/ResourceIds.h"

Qt::CursorShape CCursors::Shape(UINT nId)
{
    switch (nId) {
    case IDC_HAND:
    case IDC_SYSTEM_HAND:
        return Qt::PointingHandCursor;
    case IDC_SIZE_CURSOR:
    case IDC_SIZEALL:
        return Qt::SizeAllCursor;
    case IDC_IBEAM:
        return Qt::IBeamCursor;
    case IDC_WAIT:
        return Qt::WaitCursor;
    case IDC_CROSS:
        return Qt::CrossCursor;
    case IDC_SIZENWSE:
        return Qt::SizeFDiagCursor;
    case IDC_SIZENESW:
        return Qt::SizeBDiagCursor;
    case IDC_SIZEWE:
        return Qt::SizeHorCursor;
    case IDC_SIZENS:
        return Qt::SizeVerCursor;
    case IDC_NO:
        return Qt::ForbiddenCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Builds a new cursor from the shape on each call; nothing is cached.
QCursor CCursors::Load(UINT nId)
{
    return QCursor(Shape(nId));
}
