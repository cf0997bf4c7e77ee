#include "app/CEncryption.h"

#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"

#include <QPaintEvent>
#include <QPainter>

CEncryption::CEncryption(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setObjectName(QStringLiteral("LockOverlay"));
    // The view lays it over the page area: the template gives only its first size.
    resize(CDialogBuilder(IDD_ENCRYPTION).ClientSize());
    // Nothing is erased: the picture covers what it shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnInitDialog();
}

CEncryption::~CEncryption() = default;

// The pictures are drawn when first painted (the catalogue keeps them): nothing to load.
void CEncryption::OnInitDialog() {}

UINT CEncryption::BitmapId() const
{
    return g_bChineseUi ? IDB_LOCK_OVERLAY_CN : IDB_LOCK_OVERLAY_EN;
}

void CEncryption::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    CSkinCatalogue::Paint(painter, pEvent->rect(), BitmapId(), CUiLanguage::IsChinese());
}
