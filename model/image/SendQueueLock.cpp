/*
 * Provides the storage for the recursive mutex that the header declares extern.
 */
#include "model/image/SendQueueLock.h"

std::recursive_mutex g_csSendQueue;
