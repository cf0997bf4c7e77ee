// The mix panel: the sources' levels into the twelve outputs, on the view's tab area in
// place of the output page. A placeholder: it has the panel's size and operations, which
// do nothing yet.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>

class CKTV_Data;
class IInputHost;

class CMixInPutCom : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 965;

    CMixInPutCom(IInputHost& host, CKTV_Data* pData, QWidget* pParent);
    ~CMixInPutCom() override;

    void CreateColumns();
    void LoadColumnLevels();
    void ApplyLanguage();

    IInputHost* m_pView;
    CKTV_Data* m_pData;
};
