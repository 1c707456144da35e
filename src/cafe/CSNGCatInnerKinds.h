#pragma once
// The interior object kinds that the manager builds by record type. Their own behaviour (chair and
// table binding, the menu board, bus, magic and animated objects) is added to these classes; until
// then they act as the base object.
#include <cstdint>

#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerTableObj : public CSNGCatInnerObj {
public:
    std::string_view kindName() const override { return "CSNGCatInnerTableObj"; }
};

class CSNGCatInnerChairObj : public CSNGCatInnerObj {
public:
    std::string_view kindName() const override { return "CSNGCatInnerChairObj"; }
};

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

// The timed order hanging on a machine (child tag 2). Its timer fields are set when it is built
// from an order record; the countdown itself runs in its own update.
class CSNGCatInnerOrderObj : public CSNGCatInnerObj {
public:
    int32_t FinishTime = 0;
    float ElapsedTime = 0;
    int32_t StepCount = 0;
    int32_t Feed = 0;

    bool CreateInnerObj(CSNGObjectInfo* info) override;
    std::string_view kindName() const override { return "CSNGCatInnerOrderObj"; }
};
