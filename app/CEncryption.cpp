#include "app/CEncryption.h"

#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgTemplateDef kShape{CEncryption::IDD, 457, 278, WS_CHILD, "System", 8, 0, nullptr, {}};

} // namespace

CEncryption::CEncryption(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setObjectName(QStringLiteral("LockOverlay"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CEncryption::~CEncryption() = default;
