// The visitor verb: a tap on the random friend walking in the cafe, or on the friend asking for
// bus-order help, handed to the guest manager at a point of its drawn body, as the world view hands
// it a tap that no guest took.
#include "GameRun.h"

#include <optional>

#include "data/CZQBaseSprite.h"
#include "data/SpriteFrameEx.h"
#include "engine/platform/Log.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"

namespace {

// The costume part whose drawing always carries a hit rectangle.
constexpr uint16_t kTopPart = 20;

// The middle of the top part's first hit rectangle, in the avatar's parent's space.
std::optional<engine::Point> bodyPoint(CZQAvata& avatar)
{
    CZQBaseSprite* top = avatar.getPartSprite(avatar.getCurMotion(), kTopPart);
    if (!top || top->getCurFrame() >= top->getAniFrames().size())
        return std::nullopt;
    const SpriteFrameEx* frame = top->getAniFrames()[top->getCurFrame()];
    if (!frame || frame->hitRects().empty())
        return std::nullopt;
    const engine::Rect r = frame->hitRects().front();
    const engine::Point origin = avatar.boundingBox().origin;
    return engine::Point{origin.x, origin.y + top->boundingBox().size.height - (r.origin.y + r.size.height) + r.size.height / 2};
}

} // namespace

void GameRun::tapVisitor(const std::string& which)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (which == "helper") {
        CZQAvata* helper = guests ? guests->getBusOrderHelpFriendAvata() : nullptr;
        const std::optional<engine::Point> at =
            helper && helper->isVisible() ? bodyPoint(*helper) : std::optional<engine::Point>{};
        if (!at) {
            say("cafe-host: visitor helper: no bus-help friend in the cafe");
            return;
        }
        const bool taken = guests->isAvataTouch(*at);
        say(engine::formatString("cafe-host: visitor helper: at (%.0f, %.0f) %s", static_cast<double>(at->x),
                                 static_cast<double>(at->y), taken ? "tapped" : "not taken"));
        return;
    }
    for (int slot = 0; guests && slot < CZQGuestMgr::kRandomFriendSlots; ++slot) {
        CZQAvata* visitor = guests->getRandomFriendAvata(slot);
        if (!visitor || !visitor->isVisible() || visitor->getRandomFriendCafeID() <= 1)
            continue;
        const std::optional<engine::Point> at = bodyPoint(*visitor);
        if (!at)
            continue;
        const bool taken = guests->isAvataTouch(*at);
        say(engine::formatString("cafe-host: visitor %s: cafe %u at (%.0f, %.0f) %s", which.c_str(),
                                 visitor->getRandomFriendCafeID(), static_cast<double>(at->x), static_cast<double>(at->y),
                                 taken ? "tapped" : "not taken"));
        return;
    }
    say("cafe-host: visitor " + which + ": no random friend in the cafe");
}
