/*
 * Plays reward fly-outs through the shared effect action, and has a node's parent turn its
 * position into a world point.
 */
#include "cafe/CafeFlyOut.h"

#include "data/CZQEffectAction.h"
#include "engine/core/Node.h"

namespace cafe_fly {

engine::Point worldPosition(const engine::Node& node)
{
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

void reward(engine::Point at, int kind, int amount)
{
    CZQEffectAction::GetInstance()->SetEffectActionUI(at, kind, kScale, kScale, amount, false);
}

}  // namespace cafe_fly
