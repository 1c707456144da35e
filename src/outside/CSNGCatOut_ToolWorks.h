#pragma once
// The tool works (type 69): a slot production building.
#include "outside/CSNGSlotOutObj.h"

class CSNGCatOut_ToolWorks : public CSNGSlotOutObj {
public:
    std::string_view kindName() const override { return "CSNGCatOut_ToolWorks"; }
};
