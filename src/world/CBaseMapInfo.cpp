/*
 * Splits the answer's expansion value into flag and direction: 3 becomes flag 0, direction 1.
 */
#include "world/CBaseMapInfo.h"

void CBaseMapInfo::setExpandFromAnswer(uint8_t expand)
{
    setisExpand(expand);
    if (expand == 2) {
        setisExpand(0);
        setExpandDirection(0);
    } else if (expand == 3) {
        setisExpand(0);
        setExpandDirection(1);
    }
}
