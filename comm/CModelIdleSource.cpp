#include "comm/CModelIdleSource.h"

#include "protocol/FrameBuilders.h"

std::unique_ptr<CSendData> CModelIdleSource::SendNextChange()
{
    // The caller holds g_csSendQueue: the frame carries the image as the step wrote it.
    std::unique_ptr<CSendData> pFrame = BuildFrame(m_data.SendNextChange());
    return pFrame != nullptr ? std::move(pFrame) : BuildFrame(FrameRequest::StatusPoll());
}

std::unique_ptr<CSendData> CModelIdleSource::NextChange()
{
    const FrameRequest request = m_data.SendNextChange();
    return request == FrameRequest::StatusPoll() ? nullptr : BuildFrame(request);
}
