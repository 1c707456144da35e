#pragma once
// The interior object kinds that the manager builds by record type. Their own behaviour (the menu
// board, bus, magic and animated objects) is added to these classes; until then they act as the
// base object. The chair and the table have their own files.
#include <cstdint>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerAnimationObj.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerMagicObj.h"
#include "cafe/CSNGCatInnerMenuObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CSNGCatInnerTourBusObj.h"
