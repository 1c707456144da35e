/*
 * Gives the landmark its place, its start-up order, its balloon and its teardown, and answers
 * lookups about its parts. Create places the node, builds the parts, starts a first cycle for some
 * themes and schedules the tick last, so the tick's first run finds theme and parts ready. The
 * theme subtype picks the number base, the cycle length and the balloon frame, so anything asked
 * before Create sees subtype 0. The destructor stops the tick before it detaches any sprite.
 */
#include "outside/CSNGCatInnerLandMarkObj.h"

#include <cstdio>

#include "app/AppApi.h"
#include "data/AnimateEx.h"
#include "engine/actions/Actions.h"
#include "world/WorldApi.h"

namespace {

// Used for subtype 5 only: the destructor detaches these two before its sweep, which would
// otherwise reach them after slots 26 to 11.
constexpr int kEggCrackSlots[] = {9, 10};

} // namespace

// Bases lie at least 100 apart and slots end at 26, so ranges of different bases cannot overlap:
// subtype 2 ends at 10726, subtype 3 starts at 10800.
int CSNGCatInnerLandMarkObj::themeBase(int subtype)
{
    switch (subtype) {
    case kLampTheme:
    case kGiftTheme: return 10700;
    case kCapeTheme: return 10800;
    case kSweetsTheme: return 10900;
    case kEggTheme: return 11000;
    case kBearTheme: return 12000;
    case kPrinceTheme: return 13000;
    case kPumpkinTheme: return 14000;
    default: return 0;
    }
}

float CSNGCatInnerLandMarkObj::cycleLength(int subtype)
{
    switch (subtype) {
    case kCapeTheme: return 20;
    case kSweetsTheme: return 23;
    case kEggTheme: return 25;
    case kBearTheme: return 20;
    case kPrinceTheme: return 20;
    case kPumpkinTheme: return 26;
    default: return 0;
    }
}

CSNGCatInnerLandMarkObj::CSNGCatInnerLandMarkObj() = default;

CSNGCatInnerLandMarkObj::~CSNGCatInnerLandMarkObj()
{
    unschedule(engine::schedule_selector(&CSNGCatInnerLandMarkObj::tick_for_LandMark));
    if (getThemeSubtype() == kEggTheme)
        for (int slot : kEggCrackSlots)
            if (CZQBaseSprite* crack = getPart(slot); crack && crack->getParent())
                crack->removeFromParentAndCleanup(true);
    // Parts already detached have no parent and are skipped. The slots still hold their references
    // here, so each pointer stays valid throughout the sweep.
    for (int slot = kPartCount - 1; slot >= 0; --slot)
        if (CZQBaseSprite* part = getPart(slot); part && part->getParent())
            part->removeFromParentAndCleanup(true);
    if (m_favorBalloon && m_favorBalloon->getParent())
        m_favorBalloon->removeFromParentAndCleanup(true);
}


CZQBaseSprite* CSNGCatInnerLandMarkObj::getPart(int slot) const
{
    // Tested while still signed: -1 cast to size_t would become a huge index.
    if (slot < 0 || slot >= kPartCount)
        return nullptr;
    return m_parts[static_cast<std::size_t>(slot)].get();
}

engine::Point CSNGCatInnerLandMarkObj::getPartHome(int slot) const
{
    return slot >= 0 && slot < kPartCount ? m_partHome[static_cast<std::size_t>(slot)] : engine::Point{};
}

float CSNGCatInnerLandMarkObj::getPartHomeRotation(int slot) const
{
    return slot >= 0 && slot < kPartCount ? m_partHomeRotation[static_cast<std::size_t>(slot)] : 0.0f;
}

float CSNGCatInnerLandMarkObj::getPartStepTime(int slot) const
{
    return slot >= 0 && slot < kPartCount ? m_partStepTime[static_cast<std::size_t>(slot)] : 0.0f;
}

bool CSNGCatInnerLandMarkObj::isTickScheduled() const
{
    return isScheduled(engine::schedule_selector(&CSNGCatInnerLandMarkObj::tick_for_LandMark));
}

engine::ActionInterval* CSNGCatInnerLandMarkObj::frameAnimationOnce(CZQBaseSprite* part)
{
    if (!part || part->getAniFrames().empty())
        return nullptr;
    return AnimateEx::create(part->getAniFrames(), nullptr, 0);
}

void CSNGCatInnerLandMarkObj::Create()
{
    init_Position();
    // Takes the theme from the table row first.
    Create_LandMarkEffect();
    const int subtype = getThemeSubtype();
    // The lamp-chase themes (2, 9) and subtype 3 start their first cycle from the tick.
    if (subtype >= kSweetsTheme && subtype <= kPumpkinTheme)
        Make_LandMark_Action();
    schedule(engine::schedule_selector(&CSNGCatInnerLandMarkObj::tick_for_LandMark));
}

void CSNGCatInnerLandMarkObj::init_Position()
{
    const engine::Point at = worldApi().VAZPanZoomLayer.getLocationFromTilePos(kPlotTile);
    if (CSNGObjectInfo* info = getObjInfo())
        info->setMapPos(kPlotTile);
    setPosition(at + kPlotOffset * 1.0f);
}

void CSNGCatInnerLandMarkObj::fnLandMarkFavorBalloon(bool show)
{
    // Runs for show as well as hide, so repeated calls never stack balloons and a new one picks
    // its script and frame afresh.
    if (m_favorBalloon) {
        m_favorBalloon->stopAllActions();
        m_favorBalloon->removeFromParentAndCleanup(true);
        m_favorBalloon.reset();
    }
    if (!show)
        return;
    const char* script =
        appApi().CZQGameLayer.getisFriendMap() ? "landmark_baloon_heart.spr" : "landmark_baloon_stamp.spr";
    CZQBaseSprite* balloon = CZQBaseSprite::create(script);
    // The slot was emptied above, so a failed load leaves no balloon.
    if (!balloon)
        return;
    m_favorBalloon = balloon;
    balloon->ChangeFrame(getThemeSubtype() >= 2 ? 1 : 0);
    addChild(balloon, kBalloonZ);
    // The turns add up to zero (8 - 16 + 8), so the 1.2 second loop swings between 8 and -8
    // degrees without drifting.
    balloon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(0.3f, 8), engine::RotateBy::create(0.6f, -16), engine::RotateBy::create(0.3f, 8))));
    const engine::Size size = getContentSize();
    // Added to the sprite's current position, not replacing it: a 100 by 80 landmark shifts the
    // balloon by (50, 40).
    balloon->setPosition(balloon->getPosition() + engine::Point(size.width / 2, size.height / 2));
}

void CSNGCatInnerLandMarkObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    const int subtype = getThemeSubtype();
    if (!hasTheme(subtype))
        return;
    char line[64];
    std::snprintf(line, sizeof line, " clock=%.2f", static_cast<double>(m_changeTime));
    out += line;
    if (subtype == kLampTheme || subtype == kGiftTheme) {
        std::snprintf(line, sizeof line, " lamp=%u", static_cast<unsigned>(m_lampStep));
        out += line;
    }
}
