// A back-edge: low includes a header of the layer above it.
#include "high/B.h"
#include "low/A.h"
