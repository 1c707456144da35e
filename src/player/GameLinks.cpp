/*
 * Game-layer requests go through one global pointer that starts at a static default object, so
 * gameLinks() has something to return before any install. The default methods below pass their
 * questions on to the buff and ad managers.
 */
#include "player/GameLinks.h"

#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/ZQBuffData.h"

namespace {
GameLinks g_defaults;
GameLinks* g_links = &g_defaults;
} // namespace

GameLinks& gameLinks()
{
    return *g_links;
}

// The defaults are reported as null, so handing the result back to this function restores
// whichever links were in use before.
GameLinks* setGameLinks(GameLinks* links)
{
    GameLinks* previous = g_links == &g_defaults ? nullptr : g_links;
    g_links = links ? links : &g_defaults;
    return previous;
}

unsigned char GameLinks::standStatBonus(int statType)
{
    if (statType < 1 || statType > 3)
        return 0;
    CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    return buffs ? static_cast<unsigned char>(buffs->getActiveValue(statType)) : 0;
}

int GameLinks::landmarkBuffValue(int lmi, int kind)
{
    return ZQBuffData::getShareGameBuffData()->fnCheckBuffAndRetunValue(lmi, kind);
}

int GameLinks::landmarkEndConditionValue(int lmi, int index)
{
    return ZQBuffData::getShareGameBuffData()->fnEndConditionIndexToValue(lmi, index);
}

void GameLinks::adCoolTimes(rapidxml::xml_node<char>* adi, bool atLogin)
{
    ZQAd::getShareLocalizaion()->fnSettingAdmobFullScreanCoolTime(adi, atLogin);
}

int GameLinks::adLog()
{
    ZQAd* ad = ZQAd::existing();
    return ad ? ad->getLog() : 0;
}

void GameLinks::midnightPassed()
{
    // With no balloon manager there is no day count to reset.
    if (ZQBollonAdMgr* balloon = ZQBollonAdMgr::existing())
        balloon->setDayCount(0);
}
