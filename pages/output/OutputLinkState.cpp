/*
 * Defines the one link state; both legacy names alias its fields.
 */
#include "pages/output/OutputLinkState.h"

OutputLinkState g_OutputLinkState;
int& g_nLastLinkChannel = g_OutputLinkState.nLastLinkChannel;
int& g_bLinkGroupOpen = g_OutputLinkState.bLinkGroupOpen;
