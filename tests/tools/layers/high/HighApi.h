#pragma once
// An interface header may include engine headers only.
#include "engine/core/Link.h"
#include "low/A.h"
