/*
 * Hands two path macros, defined at compile time, over as strings.
 */
#include "HostDefaults.h"

std::string HostDefaults::dataRoot() { return CAFE_HOST_DATA_ROOT; }

std::string HostDefaults::answers() { return CAFE_HOST_ANSWERS; }
