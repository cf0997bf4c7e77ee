// The root data model as the worker's idle frame source: when the command queue is empty
// the worker queues the frame that the model's synchronisation step names (the next
// changed group, or the status poll), built here by the protocol layer from the image.
// The device session owns one for the document's model.
#pragma once

#include "comm/IIdleFrameSource.h"
#include "model/data/CKTV_Data.h"

class CModelIdleSource : public IIdleFrameSource
{
public:
    explicit CModelIdleSource(CKTV_Data& data) : m_data(data) {}

    std::unique_ptr<CSendData> SendNextChange() override;
    std::unique_ptr<CSendData> NextChange() override;

private:
    CKTV_Data& m_data;
};
