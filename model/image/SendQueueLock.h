// The one lock shared by the interface thread and the communication worker.
//
// g_csSendQueue guards the command queue, the frame builders, the parameter image, the
// system settings and the data objects. It is re-entrant (a setter may call another
// setter, a queue operation may build a frame). Hold it briefly with
// std::scoped_lock; never across a wait for the device, a modal dialog or the stop of
// the worker thread.
#pragma once

#include <mutex>

extern std::recursive_mutex g_csSendQueue;
