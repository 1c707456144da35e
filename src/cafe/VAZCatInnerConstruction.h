#pragma once
// The construction site of a map expansion: a sprite on the middle of the edge being expanded,
// which dims the pieces along that edge while it stands and fades out when the expansion ends.
// `side` true is the edge that grows the width.
#include "cafe/CSNGCatInnerObj.h"

class VAZCatInnerConstruction : public CSNGCatInnerObj {
public:
    // The tag of the site among the world view's children.
    static constexpr int kTagSite = 40;

    VAZCatInnerConstruction() = default;

    // A new site built and, with a world view, placed; null without its table row.
    static VAZCatInnerConstruction* create(bool side);

    // False when the table has no construction row.
    bool fnCreate(bool side);
    void fnSetPosition(bool side);
    void fnRemoveChild();
    void fnCB_Effect();

    std::string_view kindName() const override { return "VAZCatInnerConstruction"; }
};
