/*
 * Shows one bubble layout for two kinds of target, an inner object or an outside house, and leads
 * from its button to the matching help. fnSetShow and fnPetMatchingObjShow each record their
 * target, clear the other one and switch the panels; EventPro then reads which target is set to
 * choose the tip or the help page, and closes the bubble through fnSetShow.
 */
#include "hud/VAZPetToyStatus.h"

#include <algorithm>

#include "cafe/CSNGCatInnerObj.h"
#include "data/ObjData.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "hud/HudBubblePlace.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The bubble stands its own height less this over the object.
constexpr float kLift = -30.0f;
constexpr int kSecondsPerHour = 3600;
// Three minutes short of a whole hour still count as that hour.
constexpr int kHourRoundUp = 180;

} // namespace

VAZPetToyStatus::VAZPetToyStatus() = default;
VAZPetToyStatus::~VAZPetToyStatus() = default;

VAZPetToyStatus* VAZPetToyStatus::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetToyStatus>(WndSlot::PetToyStatus) : nullptr;
}

CZQBaseSpriteWnd* VAZPetToyStatus::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZPetToyStatus::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the node's own setVisible, past any override, so a
    // freshly loaded window starts hidden.
    engine::Node::setVisible(false);
    return true;
}

// A negative time counts as 0. With 1500 gold, 3420 s gives (3420 + 180) / 3600 = 1, so "1,500 /
// 1h"; 3419 s still gives "0h".
std::string VAZPetToyStatus::houseText(int rewardGold, int chargeSeconds)
{
    // Whole numbers: 7020 s is 2 h, where 1.95 + 0.05 in float may fall just short of 2.
    const int hours = (std::max(0, chargeSeconds) + kHourRoundUp) / kSecondsPerHour;
    return GroupWithCommas(std::to_string(rewardGold)) + " / " + std::to_string(hours) + "h";
}

void VAZPetToyStatus::hide()
{
    setVisible(false);
    m_openCheck = 0;
}

void VAZPetToyStatus::fnSetShow(bool show, CSNGCatInnerObj* object)
{
    if (!getPreLoad())
        setVisible(false);
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    // A null object, or one without info, is treated as a request to close, so the code below can
    // use both freely.
    if (!show || !info) {
        hide();
        return;
    }
    // After a successful show exactly one of m_object and m_house is set. EventPro relies on this,
    // because it tests the object first and a leftover one would hide the house.
    m_house = nullptr;
    m_object = object;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kBack, WND_MSG_ENDED);
    setShown(kToyButton, true);
    setShown(kHousePanel, false);
    m_openCheck = 1;
    placeBubbleOverTile(this, info->getMapPos(), object->getContentSize().height, kLift);
    setVisible(true);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
}

void VAZPetToyStatus::fnPetMatchingObjShow(bool show, CSNGCatOutObj* house)
{
    if (!getPreLoad())
        setVisible(false);
    CSNGOutObjectInfo* info = house ? house->getVazObjInfo() : nullptr;
    // The same rule as in fnSetShow: no house or no info closes the bubble.
    if (!show || !info) {
        hide();
        return;
    }
    m_house = house;
    m_object = nullptr;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kBack, WND_MSG_ENDED);
    m_openCheck = 1;
    setShown(kToyButton, false);
    setShown(kHousePanel, true);
    // Without a data row the bubble still opens, but the reward line is not written.
    if (const ObjData* row = house->getVazObjData())
        setLabel(kHouseText, houseText(row->getRewardGold(), row->getChargeTime()));
    placeBubbleOverTile(this, info->getMapPos(), house->getContentSize().height, kLift);
    setVisible(true);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
}

// The target, not the button index, decides what opens, so the toy button and the house button
// share one path. An ended touch on another control returns 0 and changes nothing here.
int VAZPetToyStatus::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index != kToyButton && event.index != kHouseButton)
        return 0;
    // Held across the hide, which forgets neither.
    const engine::RefPtr<CSNGCatInnerObj> object = m_object;
    const bool house = m_house != nullptr;
    if (object)
        hudApi().VAZPetToyTip.fnSetShow(true, object.get());
    else if (house)
        eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, kHousePage);
    // Passing false closes the bubble for a house as well, since this branch ends in hide before a
    // target is touched.
    fnSetShow(false, nullptr);
    return 1;
}
