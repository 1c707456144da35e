// Allowed: any layer may include an interface header.
#include "high/HighApi.h"
#include "engine/core/Node.h"
