/*
 * Defaulted constructor and destructor; members take their in-class initial values.
 */
#include "tables/CGridCell.h"

CGridCell::CGridCell() = default;
CGridCell::~CGridCell() = default;
