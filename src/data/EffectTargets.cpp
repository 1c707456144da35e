/*
 * Turns controls of other windows into target points. centreOf works in the control's own parent
 * coordinates, while windowCentre goes on to world space. The remaining functions choose a
 * control, by index or by which window is visible, and pass it to one of these two. Nothing is
 * cached, so a moved control gives its new place on the next call.
 */
#include "data/EffectTargets.h"

#include "app/AppApi.h"
#include "engine/core/Node.h"
#include "hud/HudApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"

namespace effecttargets {

engine::Point centreOf(const engine::Node* control, float dx)
{
    if (!control)
        return {};
    const engine::Point p = control->getPosition();
    const engine::Size s = control->getContentSize();
    // Half the height is subtracted because y grows upward from the bottom: position (100, 200),
    // size 40 x 20 and dx -50 give (70, 190).
    return {p.x + dx + s.width / 2, p.y - s.height / 2};
}

engine::Point windowCentre(const engine::Node* window)
{
    if (!window)
        return {};
    const engine::Point local = window->getPosition();
    const engine::Point world = window->getParent() ? window->getParent()->convertToWorldSpace(local) : local;
    const engine::Point anchor = window->getAnchorPoint();
    // At this anchor the position already is the centre, so adding half the size would shift it.
    // Other anchors are handled as top-left.
    if (anchor.x == 0.5f && anchor.y == 0.5f)
        return world;
    const engine::Size s = window->getContentSize();
    return {world.x + s.width / 2, world.y - s.height / 2};
}

engine::Point hud(int index, float dx)
{
    return centreOf(hudApi().CZQHudInfoLayer.WndAtIndex(index), dx);
}

engine::Point friendVisit(int index)
{
    return centreOf(socialApi().CSNGFriendvisit.WndAtIndex(index));
}

engine::Point premiumShopOr(engine::Point otherwise)
{
    ShopApi::VAZInAppUINewLinks& shop = shopApi().VAZInAppUINew;
    if (!shop.isVisible())
        return otherwise;
    // A visible shop lacking this control gives (0,0), not `otherwise`.
    return centreOf(shop.WndAtIndex(22));
}

engine::Point storageGage()
{
    return windowCentre(hudApi().CSNGStorageGageWnd.getWnd());
}

engine::Point storageGageOfWindow()
{
    HudApi::CSNGStroageWndLinks& storage = hudApi().CSNGStroageWnd;
    if (storage.isVisible())
        return windowCentre(storage.getGage());
    return storageGage();
}

bool friendMap()
{
    return appApi().CZQGameLayer.getisFriendMap();
}

engine::Point inFriendCafe(int kind)
{
    if (kind >= 9 && kind <= 12)
        return hud(35, -50);
    return friendVisit(2);
}

} // namespace effecttargets
