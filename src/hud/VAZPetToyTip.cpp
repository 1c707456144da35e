/*
 * Shows one of two explanation panels over a placed object and reports the showing to the village
 * quests. fnSetShow does both opening and closing: opening picks the object's type, counts the
 * quest, joins the close stack, places the bubble and selects the panel. An ended touch comes back
 * through EventPro as a closing call, which also triggers the quest completion.
 */
#include "hud/VAZPetToyTip.h"

#include "cafe/CSNGCatInnerObj.h"
#include "data/ObjData.h"
#include "hud/HudBubblePlace.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kTypePetToy = 2;
constexpr int kTypeAttraction = 73;
// Village quest kinds counted for a tip shown.
constexpr int kQuestPetToyTip = 99;
constexpr int kQuestAttractionTip = 98;
// The tip stands this far above its own height over the object.
constexpr float kLift = 30.0f;

} // namespace

VAZPetToyTip::VAZPetToyTip() = default;
VAZPetToyTip::~VAZPetToyTip() = default;

VAZPetToyTip* VAZPetToyTip::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetToyTip>(WndSlot::PetToyTip) : nullptr;
}

CZQBaseSpriteWnd* VAZPetToyTip::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZPetToyTip::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    return true;
}

// The control index is not looked at, so an ended touch on whichever control closes the tip,
// including one sent for kBack.
int VAZPetToyTip::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        fnSetShow(false, nullptr);
    return 1;
}

void VAZPetToyTip::fnSetShow(bool show, CSNGCatInnerObj* object)
{
    if (!getPreLoad())
        setVisible(false);
    // Closing needs no object, which is why it is handled before the object is looked at.
    // Play_CompleteQuest runs on each closing call, even if the tip was not open.
    if (!show) {
        setVisible(false);
        m_openCheck = 0;
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        return;
    }
    CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
    if (!info) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const ObjData* row = object->getObjData();
    // The type in the data row wins; the object's own info is the fallback when there is no row.
    const int type = row ? row->getType() : info->getObjType();
    // Type 2 counts quest kind 99 and type 73 counts kind 98; other types still show the tip but
    // count nothing.
    if (type == kTypePetToy || type == kTypeAttraction)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(type == kTypePetToy ? kQuestPetToyTip : kQuestAttractionTip,
                                                          0, 0, 0, 0, 0, 0, 0);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kBack, WND_MSG_ENDED);
    m_openCheck = 1;
    placeBubbleOverTile(this, info->getMapPos(), object->getContentSize().height, kLift);
    // Exactly one panel is shown. A type 2 object with a charge time of 600 gets kTimedToy; with
    // 0, or without a data row, it gets kOther, as does type 73 whatever its charge time.
    const bool timed = type == kTypePetToy && row && row->getChargeTime() > 0;
    setShown(kOther, !timed);
    setShown(kTimedToy, timed);
}
