// The time-driven side of an interior object: its per-frame update (pet-toy readiness, finished
// product icons, builds and repairs, the mailbox mark, the door), the once-a-second expiry check
// of pet toys, a pet taking a pet toy, the repair shows, the product counts and the pet-toy
// message boxes.
#include "cafe/CSNGCatInnerObj.h"

#include <algorithm>
#include <cstdint>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "pets/PetsApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr int kRowPetToy = 2;
constexpr int kRowMixer = 6;
constexpr int kRowOven = 8;
constexpr int kRowSystem = 42;
constexpr int kRowGarden = 56;
constexpr int kRowAttraction = 73;
// The kRow numbers are compared with a data row's getType(), this one with the record's
// getObjType(), so the two sets of numbers must not be mixed.
constexpr int kRecordMailbox = 20;
constexpr int64_t kSecondsPerDay = 86400;

// Status effects: none, the mailbox's mark, a pet toy ready to play.
constexpr int kEffectNone = 0;
constexpr int kEffectMailbox = 11;
constexpr int kEffectToyReady = 31;
// Quest demand of a build that is finished and waits to be opened.
constexpr int kDemandBuildDone = 5;
// Child tag of the quest pointer a pet may carry.
constexpr int kTagPetQuestPointer = 1;

constexpr const char* kBrokenMark = "favor_breakdown_eff.spr";
constexpr const char* kAcquireEffect = "acquire_eff.spr";
constexpr const char* kRepairA = "toyeff_repair_a.spr";
constexpr const char* kRepairB = "toyeff_repair_b.spr";

// Message boxes: a pet of another species, the removal of an expired pet toy or sofa.
constexpr int kWrongPetTitle = 120;
constexpr int kWrongPetText = 859;
constexpr int kExpiredTitle = 595;
constexpr int kExpiredText = 563;
constexpr int kExpiredBoxType = 8;

// The range is inclusive at both ends: 29 and 38 count, 39 and 46 do not. Update uses this to
// decide whose finished product icons get laid out.
bool machineRow(int type) { return type == kRowMixer || type == kRowOven || (type >= 29 && type <= 38) || type == 47 || type == 48; }

// A build time of -1 marks a row that is not built over time; 0 still passes and gives a build
// that ends as soon as a second has gone by.
bool buildable(const ObjData& row) { return row.getCategory() == 1 && row.getSubCategory() == 1 && row.getBuildTime() != -1; }

// Null matches nothing, not even another null, so the product counts below come out as 0 for a
// null row.
bool sameItem(const ObjData* a, const ObjData* b)
{
    return a && b && a->getType() == b->getType() && a->getSubtype() == b->getSubtype() &&
           a->getSpriteframe() == b->getSpriteframe();
}

// Where a script's first frame is drawn from a point of its parent: the frame's offset is added,
// or taken away when the object is mirrored.
engine::Point offsetBy(const CZQBaseSprite& sprite, engine::Point at, bool mirrored)
{
    // A script without frames has no offset to read, and at(0) would throw on the empty list.
    if (sprite.getAniFrames().empty())
        return at;
    const engine::Point offset = sprite.getAniFrames().at(0)->getOffset();
    // Both axes flip, not just x: from (50, 0) an offset of (10, 4) gives (60, 4), or (40, -4)
    // when mirrored.
    return mirrored ? engine::Point{at.x - offset.x, at.y - offset.y} : engine::Point{at.x + offset.x, at.y + offset.y};
}

// Meant as the last step of a sequence, so the shared effect handler is told of the end only after
// the delay and the animation before it have run.
engine::FiniteTimeAction* endThroughEffects()
{
    return engine::CallFuncND::create(CZQEffectAction::GetInstance(),
                                      engine::callfuncND_selector(&CZQEffectAction::EndEffect), nullptr);
}

} // namespace

// --- scheduling ------------------------------------------------------------------------------

void CSNGCatInnerObj::scheduleUpdate(bool on)
{
    // Asking isScheduled first makes repeated calls with the same value harmless: the update is
    // neither registered twice nor removed when it is not there.
    const engine::SEL_SCHEDULE perFrame = engine::schedule_selector(&CSNGCatInnerObj::Update);
    if (on && !isScheduled(perFrame))
        schedule(perFrame);
    else if (!on && isScheduled(perFrame))
        unschedule(perFrame);
}

bool CSNGCatInnerObj::isUpdateScheduled() const { return isScheduled(engine::schedule_selector(&CSNGCatInnerObj::Update)); }

// Needs a charge time above 0, which is stricter than fnCheckPetToyPlayPet, where a toy with
// charge time 0 can still be played with.
bool CSNGCatInnerObj::isTimedPetToy() const { return m_row && m_row->getType() == kRowPetToy && m_row->getChargeTime() > 0; }

// For these rows getMaxQueue() is a lifetime in days counted from the build time, and 0 or less
// means no expiry. With 3 days the limit is 259200 seconds: at exactly that age the sum is 0 and
// the object still lives, one second later it is -1 and over. The 64-bit day constant keeps the
// product from overflowing an int.
bool CSNGCatInnerObj::lifetimeOver(uint32_t now) const
{
    if (!m_info || !m_row || (m_row->getType() != kRowPetToy && m_row->getType() != kRowAttraction) ||
        m_row->getMaxQueue() <= 0)
        return false;
    return server_time::remaining(now, m_info->getBuildTime()) + m_row->getMaxQueue() * kSecondsPerDay < 0;
}

// --- per frame -------------------------------------------------------------------------------

void CSNGCatInnerObj::Update(float dt)
{
    // The helpers called from here read m_info and m_row without testing them again, so this check
    // has to stay ahead of them.
    if (!Updata_User_Info::loadingEnded() || !m_info || !m_row)
        return;
    const uint32_t now = server_time::serverNow();

    // The expiry is the once-a-second check's answer; an expired toy keeps its look.
    if (isTimedPetToy() && !m_toyExpired) {
        // Ready once its time has come, not only on the very second.
        if (server_time::remaining(now, static_cast<uint32_t>(m_info->getGoAttrTime())) < 1) {
            // The effect is created once and afterwards just made visible again, instead of being
            // rebuilt on each frame.
            if (!m_effect)
                SetObjEffect(kEffectToyReady);
            else
                m_effect->setVisible(true);
        } else if (m_effect) {
            SetObjEffect(kEffectNone);
        }
    }

    if (machineRow(m_row->getType()) && !m_completProducts.empty())
        layOutFinishedIcons();

    // Skipped on a friend's map, so a visit neither finishes builds nor triggers the quest check.
    if (isUnderConstruction() && !appApi().CZQGameLayer.getisFriendMap())
        updateConstruction(now);

    if (m_info->getObjType() == kRecordMailbox && !appApi().CZQGameLayer.getisFriendMap())
        updateMailbox();

    if (m_closeDoorTime != 0) {
        // A time of 0 means no countdown is running. With 0.05 left and a frame of 0.06 the result
        // is negative, so the door goes to frame 0 and the timer is put back to exactly 0.
        m_closeDoorTime -= dt;
        // 0 also stops the timer: a time that lands on it exactly would leave the door open.
        if (m_closeDoorTime <= 0) {
            ChangeFrame(0);
            m_closeDoorTime = 0;
        }
    }
}

void CSNGCatInnerObj::layOutFinishedIcons()
{
    // Without a view there is no zoom to work from, and the icons keep their last place and size.
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return;
    const float zoom = view->getScale();
    // Makes up for zooming out: 0 at zoom 1, 1.25 at zoom 0.5. The icon scale has a floor of 0.7,
    // while the spacing has none, so at zoom 1 the icons all sit at the centre.
    const float grown = (1.0f - zoom) * 2.5f;
    const float width = getContentSize().width;
    // Icons past the limit are not touched here.
    const std::size_t shown = std::min(m_completProducts.size(), static_cast<std::size_t>(kShownFinishedIcons));
    for (std::size_t i = 0; i < shown; ++i) {
        CSNGCatInnerObj* icon = m_completProducts[i].get();
        const int n = static_cast<int>(i);
        float scale = std::max(grown, 0.7f);
        if (n > 0)
            scale *= 0.8f;
        // Icon 0 stays in the middle, odd ones go right and even ones left, in pairs at the same
        // distance. At zoom 0.5 the step is 22 for icons 1 and 2, and 16 for icons 3 and 4, which
        // are two steps out: offsets +22, -22, +32, -32. The cast drops the fraction before the
        // multiplication.
        const int step = static_cast<int>(grown * (n < 3 ? 18.0f : 13.0f));
        const float off = static_cast<float>(step * ((n + 1) / 2));
        icon->setPosition({n % 2 == 1 ? width / 2 + off : width / 2 - off, icon->getPositionY()});
        icon->setScale(scale, false);
    }
}

void CSNGCatInnerObj::updateConstruction(uint32_t now)
{
    const int rowType = m_row->getType();
    // This test comes first, so a garden row that is buildable is handled as a build; the system
    // row is kept out and always takes the repair branch.
    if (buildable(*m_row) && rowType != kRowSystem) {
        // Signed: a build start ahead of the clock is still building.
        if (m_info->getBuildTime() != 0 && server_time::elapsed(now, m_info->getBuildTime()) > m_row->getBuildTime() &&
            m_info->getBuildCnk() == 0 && m_effectBox) {
            // The object is made fully transparent and the box switches to its second frame, which
            // stands in for it until it is opened. The quest check runs last, when the state
            // already reads Unopened.
            m_buildState = BuildState::Unopened;
            setOpacity(0, false);
            m_effectBox->ChangeFrame(1);
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandBuildDone);
        }
    } else if (rowType == kRowSystem || rowType == kRowGarden) {
        m_repairElapsed = static_cast<float>(server_time::elapsed(now, m_info->getBuildTime()));
        // Clamped so that the elapsed time never ends above the full build time: 130 seconds of a
        // 120 second repair are stored as 120. Unlike the build above, reaching the exact second
        // is enough.
        if (m_repairElapsed >= static_cast<float>(m_row->getBuildTime())) {
            m_repairElapsed = static_cast<float>(m_row->getBuildTime());
            setRepair_Effect(false);
        }
    }
}

void CSNGCatInnerObj::updateMailbox()
{
    // A missing player record skips just the buff check; the mark below is still created and shown
    // or hidden.
    if (const UserData* record = cafereq::playerRecord()) {
        ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        if (buffs->fnCheckBuffDoItNow(record->getLMI(), record->getLMET()) &&
            buffs->fnBuffGiftCheck(record->getLMI(), record->getLMUT()))
            SetObjEffect(kEffectMailbox);
    }
    if (!m_effect)
        SetObjEffect(kEffectMailbox);
    // The mark's script may not load: there is then nothing to show or hide.
    if (!m_effect)
        return;
    if (!appApi().CZQGameLayer.getisPresent())
        m_effect->setVisible(false);
    else
        m_effect->setVisible(!(m_effectBox && m_effectBox->isVisible()));
}

// --- pet-toy expiry --------------------------------------------------------------------------

void CSNGCatInnerObj::fnPetObjTick(float) { checkPetToy_Break_Effect(); }

// Brings the expired flag, the once-a-second timer, the grey look and the broken mark in line with
// the clock. It can be called repeatedly, and also undoes the expired look once the lifetime is no
// longer over.
void CSNGCatInnerObj::checkPetToy_Break_Effect()
{
    if (!m_info || !m_row || (m_row->getType() != kRowPetToy && m_row->getType() != kRowAttraction) ||
        m_row->getMaxQueue() <= 0)
        return;
    const engine::SEL_SCHEDULE tick = engine::schedule_selector(&CSNGCatInnerObj::fnPetObjTick);
    m_toyExpired = lifetimeOver(server_time::serverNow());
    if (m_toyExpired) {
        // An expired object has nothing left to wait for. Clearing m_expiryTick lets a later call
        // start the timer again if the object has been renewed.
        unschedule(tick);
        m_expiryTick = false;
        setGray(true);
    } else {
        if (!m_expiryTick) {
            schedule(tick, 1.0f);
            m_expiryTick = true;
        }
        setGray(false);
    }

    engine::Node* mark = getChildByTag(kTagBrokenMark);
    if (!m_toyExpired) {
        if (mark) {
            mark->stopAllActions();
            mark->removeFromParentAndCleanup(true);
        }
        return;
    }
    // The mark is found by its tag, so a second call on an expired object does not stack another
    // one.
    if (mark)
        return;
    CZQBaseSprite* broken = CZQBaseSprite::create(kBrokenMark);
    if (!broken)
        return;
    broken->setPosition(offsetBy(*broken, {getContentSize().width / 2, 0}, m_info->getMirror() != 0));
    // The same constant serves as draw order and tag; fnPetToyrepair looks the mark up by this tag
    // too.
    addChild(broken, kTagBrokenMark, kTagBrokenMark);
    broken->StartAnimation();
}

// --- a pet takes a pet toy -------------------------------------------------------------------

void CSNGCatInnerObj::CheckTimeChangeState()
{
    if (!m_info || !m_row || m_row->getType() != kRowPetToy || appApi().CZQGameLayer.getisFriendMap() ||
        m_row->getChargeTime() == 0)
        return;
    // The whole seconds of the play start must be above 0 (compared as a double: no cast of a
    // value an int may not hold).
    const double start = m_info->getDurationTime() - m_row->getChargeTime();
    // Written as a negation so that a NaN is refused as well. With a charge time of 10, a duration
    // of 10.5 is too early and 11 starts the play. m_readyPettoy keeps a play from taking a second
    // pet.
    if (!(start >= 1.0) || m_readyPettoy)
        return;

    auto& pets = petsApi();
    // The pet the toy still holds gets up first, so it can be drawn again and never stays bound.
    if (m_info->getCropObjId() > 0)
        if (engine::Node* held = pets.CZQPetMgr.getSearchPetAtIndex(m_info->getCropObjId()))
            if (CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0)) {
                engine::logf("CheckTimeChangeState obj %u crop %d: let go", m_info->getObjsId(), m_info->getCropObjId());
                layer0->CheckPetId(this, held);
            }
    engine::Node* pet = pets.CZQPetMgr.getSearchPetAtPettoyRandom(m_info->getObjSubType());
    if (!pet) {
        // m_readyPettoy stays false here, so the next call tries again to find a pet.
        m_info->setActionState(1);
        engine::logf("CheckTimeChangeState obj %u crop %d: no pet", m_info->getObjsId(), m_info->getCropObjId());
        return;
    }
    // Asked before setPettoyUse marks the pet, while the answer still tells of an earlier use.
    if (pets.CZQPet.getPettoyUsing(pet))
        worldApi().CSNGBaseMapMgr.AttrIconReset(pets.CZQPet.getIndex(pet));
    pets.CZQPet.setPettoyUse(pet, true);
    // The toy remembers its pet by index, which is how the held pet is looked up above; 0 or less
    // means none.
    m_info->setCropObjId(pets.CZQPet.getIndex(pet));
    setPossibleAttr(false);
    pets.CZQPet.RewardPetToy(pet);
    if (engine::Node* pointer = pet->getChildByTag(kTagPetQuestPointer))
        questsApi().CSNGNew_QuestMgr.setNextScenario(pointer);
    m_info->setActionState(2);
    m_readyPettoy = true;
    engine::logf("CheckTimeChangeState obj %u pet %d", m_info->getObjsId(), m_info->getCropObjId());
}

// --- repair shows ----------------------------------------------------------------------------

void CSNGCatInnerObj::addAcquireEffect(float delay)
{
    CZQBaseSprite* sparkle = CZQBaseSprite::create(kAcquireEffect);
    // Without an animation there would be nothing to play, so the sprite is dropped before it
    // becomes a child.
    if (!sparkle || !sparkle->getAnimation())
        return;
    const engine::Size size = getContentSize();
    sparkle->setAnchorPoint({0.5f, 0.5f});
    // Two thirds of the way up: y is 60 for a height of 90.
    sparkle->setPosition({size.width / 2, size.height - size.height / 3});
    addChild(sparkle, CZQEffectAction::kEffectZOrder, CZQEffectAction::kEffectTag);
    if (delay > 0)
        sparkle->runAction(engine::Sequence::create(engine::DelayTime::create(delay), sparkle->getAnimation(), endThroughEffects()));
    else
        sparkle->runAction(engine::Sequence::create(sparkle->getAnimation(), endThroughEffects()));
}

// Returns the time until the longer piece ends, delay included, so a caller can wait for the show.
// With a delay of 1.25 and animations of 0.8 and 1.6 seconds that is 2.85; if neither script loads
// it is 0.
float CSNGCatInnerObj::addRepairSprites(float delay)
{
    float longest = 0;
    for (const char* script : {kRepairA, kRepairB}) {
        CZQBaseSprite* piece = CZQBaseSprite::create(script);
        if (!piece)
            continue;
        piece->setPosition(offsetBy(*piece, {getContentSize().width / 2, -20}, m_info->getMirror() != 0));
        // The child count grows with each piece added, so the second gets a higher draw order than
        // the first.
        addChild(piece, static_cast<int>(getChildrenCount()) + 1);
        // Hidden until the Show step, or its first frame would be seen standing still during the
        // delay.
        piece->setVisible(false);
        std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay), engine::Show::create()};
        float length = delay;
        if (engine::ActionInterval* play = piece->getAnimation()) {
            steps.push_back(play);
            length += play->getDuration();
        }
        steps.push_back(endThroughEffects());
        piece->runAction(engine::Sequence::createWithList(steps));
        longest = std::max(longest, length);
    }
    return longest;
}

// Plays the show and changes nothing in the record. The pieces start half a second after the
// sparkle, and their length is not needed here.
void CSNGCatInnerObj::fnRepairObj()
{
    if (!m_info)
        return;
    addAcquireEffect(0);
    addRepairSprites(0.5f);
}

void CSNGCatInnerObj::fnPetToyrepair()
{
    if (!m_info)
        return;
    m_info->setPetToy_UsedCount(0);
    setGray(false);
    engine::Node* mark = getChildByTag(kTagBrokenMark);
    // The used count and the grey look are already reset at this point; without a broken mark
    // there is no show and no check after it.
    if (!mark)
        return;
    mark->stopAllActions();
    mark->removeFromParentAndCleanup(true);
    addAcquireEffect(1.5f);
    // Waits at least 2.5 seconds, even when the repair scripts are short or do not load, and
    // longer if a piece needs it.
    const float show = std::max(2.5f, addRepairSprites(1.25f));
    engine::Action* wait = runAction(engine::Sequence::create(
        engine::DelayTime::create(show),
        engine::CallFunc::create(this, engine::callfunc_selector(&CSNGCatInnerObj::callback_checkPetToy))));
    // The tag lets the pending wait be found among this node's other actions.
    if (wait)
        wait->setTag(kTagRepairShow);
}

// --- counts and checks -----------------------------------------------------------------------

int CSNGCatInnerObj::getComplet_Obj_Count(const ObjData* row) const
{
    // Finished products are interior objects themselves and are compared by their own data row;
    // the count covers the whole list, including icons beyond the number laid out.
    return static_cast<int>(std::count_if(m_completProducts.begin(), m_completProducts.end(),
                                          [row](const engine::RefPtr<CSNGCatInnerObj>& icon) {
                                              return icon && sameItem(icon->getObjData(), row);
                                          }));
}

int CSNGCatInnerObj::getMaking_Obj_Count(const ObjData* row) const
{
    return static_cast<int>(std::count_if(m_makingProducts.begin(), m_makingProducts.end(),
                                          [row](const engine::RefPtr<CProductInfo>& product) {
                                              return product && sameItem(product->getProduct_ObjData(), row);
                                          }));
}

bool CSNGCatInnerObj::fnCheckPetToyPlayPet(engine::Node* pet, bool showMessage)
{
    const int type = m_row ? m_row->getType() : -1;
    if ((type == kRowPetToy && m_row->getChargeTime() >= 0) || type == kRowAttraction) {
        // An index of 0 means the toy suits any pet, and then even a null pet passes. Otherwise
        // the pet's species must equal getAmount2().
        if (m_row->getIngIndex2() == 0)
            return true;
        if (pet && m_row->getAmount2() == petsApi().CZQPet.getSpecies(pet))
            return true;
    }
    if (showMessage)
        cafereq::messageBox(kWrongPetTitle, kWrongPetText);
    return false;
}

void CSNGCatInnerObj::fnPetToyAndSofaDeletePopup()
{
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    if (!controller)
        return;
    // Kept in locals because the box is given bare character pointers, which must stay valid
    // during the call.
    const std::string title = text(kExpiredTitle);
    const std::string body = text(kExpiredText);
    controller->VAZMessageBox(title.c_str(), body.c_str(), kExpiredBoxType, this,
                              engine::callfuncND_selector(&CSNGCatInnerObj::CBPetToyAndSofaTimeOver_GoShop), 0, 0,
                              engine::callfuncND_selector(&CSNGCatInnerObj::CBPetToyAndSofaDeleteObj), nullptr, nullptr);
}

void CSNGCatInnerObj::Select_Action()
{
    // Two bounces, the second smaller, 0.28 seconds in all. ScaleTo sets absolute values, so the
    // object ends at scale 1 whatever it had before.
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.07f, 1.2f), engine::ScaleTo::create(0.07f, 1.0f),
                                       engine::ScaleTo::create(0.07f, 1.1f), engine::ScaleTo::create(0.07f, 1.0f)));
}
