/*
 * Holds the one map size shared by all depth entries, zero until set.
 */
#include "world/ZSortData.h"

int ZSortData::_mapWidth = 0;
int ZSortData::_mapHeight = 0;
