/*
 * Defines the single recursive lock that data objects share; one thread may lock it more than
 * once.
 */
#include "model/SendQueueLock.h"

std::recursive_mutex g_csSendQueue;
