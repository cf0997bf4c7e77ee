#include "pages/input/CMixInPutCom.h"

#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgTemplateDef kShape{CMixInPutCom::IDD, 559, 323, WS_CHILD, "System", 10, 0,
                                nullptr,           {}};

} // namespace

CMixInPutCom::CMixInPutCom(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("MixPanel"));
    setAccessibleName(QStringLiteral("Mix panel"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CMixInPutCom::~CMixInPutCom() = default;

void CMixInPutCom::CreateColumns() {}
void CMixInPutCom::LoadColumnLevels() {}
void CMixInPutCom::ApplyLanguage() {}
