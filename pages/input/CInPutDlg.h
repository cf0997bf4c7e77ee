// The input EQ page: a member of the view that is constructed and never created.
// A placeholder: it has the page's size and nothing else.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>

class CKTV_Data;
class IInputHost;

class CInPutDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 382;

    CInPutDlg(IInputHost& host, CKTV_Data* pData);
    ~CInPutDlg() override;

    IInputHost* m_pView;
    CKTV_Data* m_pKTVData;
};
