#pragma once
// The alchemy workshop (type 68): a slot production building.
#include "outside/CSNGSlotOutObj.h"

class VAZCatOut_AlchemyObj : public CSNGSlotOutObj {
public:
    std::string_view kindName() const override { return "VAZCatOut_AlchemyObj"; }
};
