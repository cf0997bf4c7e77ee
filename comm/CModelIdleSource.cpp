#include "comm/CModelIdleSource.h"

std::unique_ptr<CSendData> CModelIdleSource::SendNextChange()
{
    return m_data.SendNextChange();
}
