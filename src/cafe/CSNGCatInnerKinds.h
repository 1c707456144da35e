#pragma once
// The interior object kinds that the manager builds by record type. Their own behaviour (the menu
// board, bus, magic and animated objects) is added to these classes; until then they act as the
// base object. The chair and the table have their own files.
#include <cstdint>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CSNGCatInnerTableObj.h"

class CSNGCatInnerMenuObj : public CSNGCatInnerObj {
public:
    std::string_view kindName() const override { return "CSNGCatInnerMenuObj"; }
};

class CSNGCatInnerTourBusObj : public CSNGCatInnerObj {
public:
    std::string_view kindName() const override { return "CSNGCatInnerTourBusObj"; }
};

class CSNGCatInnerMagicObj : public CSNGCatInnerObj {
public:
    std::string_view kindName() const override { return "CSNGCatInnerMagicObj"; }
};

class CSNGCatInnerAnimationObj : public CSNGCatInnerObj {
public:
    std::string_view kindName() const override { return "CSNGCatInnerAnimationObj"; }
};
