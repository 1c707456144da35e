// An obstacle of the outside grounds: its kind, its touch (level gate, quest notice, the clearing
// popup), the answers of the two clearing commands, and the clearing animation that ends with the
// obstacle leaving the map.
#include "outside/CSNGCatOut_DummyObj.h"

#include <algorithm>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Below this level obstacles cannot be cleared.
constexpr int kClearingLevel = 10;
// Texts of the touch.
constexpr int kTextQuestRunning = 85;
constexpr int kTextLevelTitle = 632;
constexpr int kTextLevelBody = 633;
constexpr int kFadeFontSize = 20;
// Stamina one clearing with tools takes, and the fly-out kind that shows it.
constexpr int kClearingStamina = 10;
constexpr int kStaminaFlyKind = 14;
// Answers of the clearing commands: tools short, and tools short on the ribbon road.
constexpr int kToolsShort = -6;
constexpr int kToolsShortRibbon = -4;
// Progress hooks of a clearing.
constexpr int kDemandCleared = 27;
constexpr int kVillageStamina = 43;
constexpr int kVillageCleared = 40;
constexpr int kDailyStamina = 8;

using namespace engine;

// Rewinds to the first frame before running, so an animation that has already played shows from
// its start again. A missing sprite or one without an animation is passed over.
void play(CZQBaseSprite* sprite)
{
    if (!sprite || !sprite->getAnimation())
        return;
    sprite->ChangeFrame(0);
    sprite->runAction(sprite->getAnimation());
}

// The end of every effect sprite's sequence.
CallFunc* emptyCall()
{
    return CallFunc::create([] {});
}

// The lambda holds a plain pointer, so the action belongs on the very sprite it names, as in the
// sequences of PlayDeleteAction; the sprite then outlives its own action. The checks in play run
// when the call fires, not when the sequence is built.
CallFunc* playCall(CZQBaseSprite* sprite)
{
    return CallFunc::create([sprite] { play(sprite); });
}

// An instant transform run every frame, so the sprite's own frames cannot undo it.
void holdScale(CZQBaseSprite* sprite, float scale)
{
    sprite->runAction(RepeatForever::create(ScaleTo::create(0, scale)));
}
void holdRotation(CZQBaseSprite* sprite, float degrees)
{
    sprite->runAction(RepeatForever::create(RotateTo::create(0, degrees)));
}

// Animation seconds of a sprite; 0 without one.
int aniMs(const CZQBaseSprite* sprite) { return sprite ? std::max(0, sprite->getAniTime()) : 0; }

} // namespace

CSNGCatOut_DummyObj::CSNGCatOut_DummyObj() = default;
CSNGCatOut_DummyObj::~CSNGCatOut_DummyObj() = default;

CSNGCatOut_DummyObj::Kind CSNGCatOut_DummyObj::kindOf(int subtype)
{
    if (subtype >= 3 && subtype <= 6)
        return kTree;
    if (subtype >= 9 && subtype <= 12)
        return kRock;
    // The fallback also takes 0, 7, 8 and negative numbers, so a new tree or rock subtype outside
    // the two ranges would be cleared with the pond's animation.
    return kPond;
}

void CSNGCatOut_DummyObj::Create()
{
    const CSNGOutObjectInfo* info = getVazObjInfo();
    // Without map info the kind is rock, whereas kindOf(0) would have given pond.
    m_kind = info ? kindOf(info->getObjSubType()) : kRock;
    if (m_kind == kTree)
        fnSetObjEffect(kOutEffectTreeShadow);
}

// The order of the tests decides the outcome. At level 9 with a quest running the player gets the
// fading notice and the result is 0; at level 9 without one, on the own map, the message box; from
// level 10 on, the popup. Every path but the notice returns 1, also when the base class reports 0.
int CSNGCatOut_DummyObj::IsTouchedEvent(VAZPanZoomLayer* view, Point point)
{
    if (CSNGCatOutObj::IsTouchedEvent(view, point) == 0)
        return 1;
    // A missing player record counts as being below the level, so it takes the same paths as a low
    // level.
    const UserData* record = cafereq::playerRecord();
    const bool allowed = record && record->getLevel() >= kClearingLevel;
    if (!allowed && questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0) {
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->setActionLabel_Fade(kFadeFontSize, text(kTextQuestRunning).c_str(), Color3B{0, 255, 255});
        return 0;
    }
    auto& popup = outsideApi().CSNGDummyObjectWnd;
    // A second touch closes the popup again, since the new state is the opposite of the visible
    // one. Once the clearing animation has begun, touches no longer reach the popup.
    if (popup.exists() && !m_deleting && !onFriendMap() && allowed) {
        popup.setShow(!popup.isVisible(), this);
        return 1;
    }
    // Leaves the message box to players below the level on their own map; a friend's map, a
    // running animation or an absent popup ends here without a word.
    if (onFriendMap() || allowed)
        return 1;
    cafereq::messageBox(kTextLevelTitle, kTextLevelBody);
    return 1;
}

// --- answers ------------------------------------------------------------------------------------

bool CSNGCatOut_DummyObj::ReadServerScript_update_clearing_obj(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* root = doc.top();
    if (!root)
        return false;
    // The reward node is there for later use; nothing of it is taken.
    (void)root->first_node("ClearingReward");
    // True only says that the answer had a top node; a missing reward node does not change it.
    return true;
}

bool CSNGCatOut_DummyObj::toolsShort() const
{
    // The comparison is strict: with a need of 3, a stored count of 2 is short and 3 is enough.
    // Missing storage, tool or entry gives false, so the callers do not open the shortage popup on
    // incomplete data.
    const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && m_tool && m_entry && storage->getStorage_Obj_Count(m_tool) < m_entry->needToolAmount;
}

void CSNGCatOut_DummyObj::restoreNeighbours()
{
    // The shown layer's manager is asked first because DeleteThis calls this after the obstacle
    // has left the map, when its parent may be gone. The parent serves only as the fallback.
    CSNGCatOutObjMgr* mgr = outside_layers::shown(0);
    if (!mgr)
        mgr = outside_layers::of(getParent());
    if (!mgr)
        return;
    // Only a restore: the objects faded around this obstacle come back and none fades again.
    const CSNGOutObjectInfo* info = getVazObjInfo();
    const Point tile = m_entry ? m_entry->tile : (info ? info->getMapPos() : Point());
    mgr->fnTouchOutObjAroundOutObjAlpha(nullptr, tile, false);
}

// Shared by both ways of clearing. Without a user only the personal count is skipped; the village
// quests are still told.
void CSNGCatOut_DummyObj::countCleared()
{
    if (CSNGUser* user = appApi().CZQGameLayer.getUser())
        user->setClearingCount(static_cast<int16_t>(user->getClearingCount() + 1));
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageStamina, 0, 0, 0, kClearingStamina, 0, 0, 0);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageCleared, 0, 0, 0, 0, 0, 0, 0);
}

void CSNGCatOut_DummyObj::logClearing(const char* command) const
{
    // A missing table row drops only the object part of the log; the command is still sent, with
    // index 0 if there is no entry.
    if (const ObjData* row = getVazObjData())
        CZQOrvaneLog::instance().fnObjLogSetting(row->getType(), row->getSubtype(), row->getSpriteframe(), 1);
    CZQOrvaneLog::instance().SendLog("outcafe_objs", command,
                                     "ObjIndex:" + std::to_string(m_entry ? m_entry->clearingIndex : 0));
}

// Handles three outcomes: success plays the obstacle away and books the cost, a confirmed lack of
// tools opens the shortage popup, and any other failure brings the faded neighbours back. A
// tools-short answer without a known tool or entry counts as such a failure.
void CSNGCatOut_DummyObj::Recive_update_clearing_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Holds a reference until the handler returns, because the obstacle is passed to popups and
    // its removal is started while members are still needed.
    RefPtr<CSNGCatOut_DummyObj> keep(this);
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The flag stops a second answer from restarting the animation and adding another set of
        // effect sprites.
        if (!m_deleting)
            PlayDeleteAction();
        auto& popup = outsideApi().CSNGDummyObjectWnd;
        if (popup.isVisible())
            popup.setShow(false, this);
        ReadServerScript_update_clearing_obj(reply.text().c_str());
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyStamina, kClearingStamina);
        // Stamina stops at zero: 25 becomes 15, but 7 becomes 0 and not -3. The fly-out below
        // shows the full -10 in either case.
        if (UserData* record = cafereq::playerRecord())
            record->setUserHp(static_cast<int16_t>(std::max(0, record->getUserHp() - kClearingStamina)));
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            if (Node* hud = ctrl->getWnd(WndSlot::HudInfoLayer))
                CZQEffectAction::GetInstance()->SetEffectAction_UpAni(hud, kStaminaFlyKind, 0, 0, -kClearingStamina,
                                                                      nullptr, 0);
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandCleared);
        countCleared();
        logClearing("update_clearing_obj");
    } else if (reply.passed() && reply.result() == kToolsShort && m_tool && m_entry) {
        // The server's refusal is compared with the local stock. If the stock is short too, the
        // popup takes over and the storage call at the end is skipped; if it looks sufficient, no
        // popup opens and that call still runs.
        if (toolsShort()) {
            hudApi().CSNGPopUp_Lake.fnDummyObjDeleteRepairitem(this, m_tool);
            return;
        }
    } else {
        restoreNeighbours();
    }
    CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kProduct, nullptr);
}

// Follows the same three outcomes as the tool form, but with its own shortage code. It leaves the
// player's stamina, the daily mission and the quest demand alone and does not close the clearing
// popup.
void CSNGCatOut_DummyObj::Recive_update_clearing_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    RefPtr<CSNGCatOut_DummyObj> keep(this);
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        if (!m_deleting)
            PlayDeleteAction();
        ReadServerScript_update_clearing_obj(reply.text().c_str());
        countCleared();
        logClearing("update_clearing_obj_with_ribbon");
    } else if (reply.passed() && reply.result() == kToolsShortRibbon && m_tool && m_entry) {
        if (toolsShort()) {
            hudApi().CSNGPopUp_Lake.fnDummyObjDeleteRepairitem(this, m_tool);
            return;
        }
    } else {
        restoreNeighbours();
    }
    CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kProduct, nullptr);
}

// --- clearing animation -------------------------------------------------------------------------

CZQBaseSprite* CSNGCatOut_DummyObj::addEffect(const char* script, Point at, Point anchor, bool visible)
{
    CZQBaseSprite* sprite = CZQBaseSprite::create(script);
    if (!sprite)
        return nullptr; // a script that does not load is left out with its steps
    sprite->setPosition(at);
    sprite->setAnchorPoint(anchor);
    sprite->setVisible(visible);
    // Using the child count as z-order gives each new effect a higher place than the one added
    // before it, so the order of the addEffect calls decides which covers which. As a child, the
    // sprite also follows the obstacle's moves and turns.
    addChild(sprite, static_cast<int>(getChildrenCount()));
    return sprite;
}

// The sequence runs on the obstacle itself, so a stopAllActions after this call would cancel the
// removal and leave the obstacle on the map. Negative delays are raised to zero, which happens
// when a rock's dust sprite is missing. With the fade, removal comes half a second later.
void CSNGCatOut_DummyObj::runEnd(float delay, bool fade)
{
    auto* end = CallFuncND::create(this, callfuncND_selector(&CSNGCatOut_DummyObj::DeleteThis), nullptr);
    if (fade)
        runAction(Sequence::create(DelayTime::create(std::max(0.0f, delay)), FadeOut::create(0.5f), end));
    else
        runAction(Sequence::create(DelayTime::create(std::max(0.0f, delay)), end));
}

void CSNGCatOut_DummyObj::PlayDeleteAction()
{
    // Set before anything else so that touches and further answers see the clearing as under way.
    // The old actions are stopped before new ones are added, as stopping later would end the
    // animation too.
    m_deleting = true;
    stopAllActions();
    const Size size = getContentSize();
    const float w = size.width;
    const float h = size.height;
    const int subtype = getVazObjInfo() ? getVazObjInfo()->getObjSubType() : 0;
    const Point bottom{0.5f, 0};

    switch (m_kind) {
    case kTree: {
        // Rotation turns about the anchor, so it is set to a tenth of the height for the tree to
        // tip over near its foot. The position rises by a quarter of the height along with it: 50
        // for a height of 200.
        setAnchorPoint({getAnchorPoint().x, 0.1f});
        setPosition(getPosition() + Point(0, 0.25f * h));
        CZQBaseSprite* leaf = addEffect("hurdle_tree_leaf.spr", {w / 2, h / 1.6f}, {0.5f, 0.5f}, false);
        CZQBaseSprite* axe = addEffect("hurdle_tree_axe.spr", {w / 2 + 40, 0}, bottom, true);
        CZQBaseSprite* stone = addEffect("hurdle_tree_stone.spr", {70, 100}, bottom, false);
        CZQBaseSprite* light = addEffect("hurdle_tree_light.spr", {50, 100}, bottom, false);
        CZQBaseSprite* dust = addEffect("hurdle_tree_dust.spr", {-50, 100}, bottom, false);
        fnSetObjEffect(kOutEffectNone);
        // Whole seconds of the axe's swing; without an axe the tree still goes when it would have.
        const int swingMs = aniMs(axe) / 1000 * 1000;
        // An axe animation of 2700 ms is cut to 2000, so t is 2.0 and a is 2.8: the tree starts to
        // fall at 2.0 s, and the fade and the debris start at 2.8 s.
        const float t = static_cast<float>(swingMs) / 1000.0f;
        const float a = t + 0.9f - 0.1f;
        if (axe) {
            if (leaf) {
                const float leafT = static_cast<float>(aniMs(leaf)) / 1000.0f;
                // The leaves grow with the tree: a height of 123 gives scale 1, a height of 246
                // gives scale 2.
                holdScale(leaf, 2 * h / 246);
                // The second burst starts 2 s after the first while the leaf animation is no
                // longer than that. With 0.8 s of animation the leaves show at 1.1 s, hide at 1.9
                // s, wait 1.2 s and show again at 3.1 s.
                leaf->runAction(Sequence::create(DelayTime::create(1.1f), Show::create(), playCall(leaf),
                                                 DelayTime::create(leafT), Hide::create(),
                                                 DelayTime::create(std::max(0.0f, 2.0f - leafT)), Show::create(),
                                                 playCall(leaf), emptyCall()));
            }
            // The axe begins to fade 0.3 s before the fall and is gone 0.1 s before it.
            axe->runAction(Sequence::create(playCall(axe), DelayTime::create(std::max(0.0f, t - 0.3f)),
                                            FadeOut::create(0.2f), emptyCall()));
            // The fall lasts 0.9 s and the fade sets in 0.8 s after its start, so the two overlap:
            // with t at 2.0 the tree falls until 2.9 s and has faded at 3.2 s.
            runAction(Sequence::create(DelayTime::create(t), EaseOut::create(RotateTo::create(0.9f, -90), 0.27f)));
            runAction(Sequence::create(DelayTime::create(a), FadeOut::create(0.4f)));
            // The four moves add up to zero (-7 + 14 - 14 + 7), so the tree ends where it stood.
            // Each call builds a fresh sequence, because one action object cannot serve twice in
            // the same sequence.
            auto shake = [] {
                return Sequence::create(MoveBy::create(0.05f, {-7, 0}), MoveBy::create(0.1f, {14, 0}),
                                        MoveBy::create(0.1f, {-14, 0}), MoveBy::create(0.05f, {7, 0}));
            };
            // One shake takes 0.3 s, so the second begins at 1.1 + 0.3 + 1.7 = 3.1 s, together
            // with the second burst of leaves.
            runAction(Sequence::create(DelayTime::create(1.1f), shake(), DelayTime::create(1.7f), shake()));
            for (CZQBaseSprite* piece : {stone, light, dust}) {
                if (!piece)
                    continue;
                // The pieces are children of the tree, which turns to -90 degrees; holding them at
                // 90 keeps them upright once it lies down.
                holdRotation(piece, 90);
                piece->runAction(Sequence::create(DelayTime::create(a), Show::create(), playCall(piece), emptyCall()));
            }
        }
        // Whole seconds, counted in milliseconds so that no rounding drops a second.
        const int endMs = (swingMs + 600 + aniMs(light)) / 1000 * 1000;
        // With a swing of 2000 ms and a light of 1500 ms the sum is 4100, cut to 4000, so the tree
        // leaves after 4 s. No fade is asked for, as the tree has its own above.
        runEnd(static_cast<float>(endMs) / 1000.0f, false);
        break;
    }
    case kRock: {
        // Subtype 10 has its effects 50 further left and a larger dust cloud than the other rocks.
        const float q = subtype == 10 ? -50.0f : 0.0f;
        CZQBaseSprite* stone = addEffect("hurdle_rock_stone.spr", {w / 2 + q, 0}, bottom, false);
        CZQBaseSprite* light = addEffect("hurdle_rock_light.spr", {w / 2 + q, 0}, bottom, false);
        CZQBaseSprite* dust = addEffect("hurdle_rock_dust.spr", {w / 2 - 20 + q, -80}, bottom, false);
        // Dust comes first, then light, then stone, 0.2 s apart; all three stay hidden until their
        // turn.
        const std::pair<CZQBaseSprite*, float> starts[] = {{stone, 0.6f}, {light, 0.4f}, {dust, 0.2f}};
        for (const auto& [piece, after] : starts)
            if (piece)
                piece->runAction(
                    Sequence::create(DelayTime::create(after), Show::create(), playCall(piece), emptyCall()));
        if (dust)
            holdScale(dust, subtype == 10 ? 4.5f : 3.5f);
        // The integer division drops the part of a second: dust of 2300 ms gives 2 + 0.1 - 0.4 =
        // 1.7 s, and the fade ends at 2.2 s.
        runEnd(static_cast<float>(aniMs(dust) / 1000) + 0.1f - 0.4f, true);
        break;
    }
    default: {
        // Moves the whole set of effects up or down: subtypes 1, 2 and 13 sit 40 lower than the
        // other ponds.
        const float q = (subtype == 1 || subtype == 2 || subtype == 13) ? -30.0f : 10.0f;
        CZQBaseSprite* sand = addEffect("hurdle_pond_sand.spr", {w / 2, q - 50}, bottom, true);
        CZQBaseSprite* light = addEffect("hurdle_pond_light.spr", {w / 2, q + 10}, bottom, false);
        CZQBaseSprite* dust = addEffect("hurdle_pond_dust.spr", {w / 2, q - 50}, bottom, false);
        if (sand)
            sand->runAction(Sequence::create(playCall(sand), emptyCall()));
        if (dust) {
            holdScale(dust, 3.5f);
            dust->runAction(Sequence::create(DelayTime::create(0.6f), Show::create(), playCall(dust), emptyCall()));
        }
        if (light)
            light->runAction(Sequence::create(DelayTime::create(0.54f), Show::create(), playCall(light), emptyCall()));
        // Timed by the light, which itself starts at 0.54 s: 2300 ms gives 2 + 0.54 - 0.4 = 2.14 s
        // before the fade. Without a light the wait is 0.14 s.
        runEnd(static_cast<float>(aniMs(light) / 1000) + 0.54f - 0.4f, true);
        break;
    }
    }
}

// Ends the clearing: drops the obstacle from its manager, takes it off the map, then restores its
// neighbours. What the later steps need is read first, while the obstacle is still in place.
void CSNGCatOut_DummyObj::DeleteThis(Node*, void*)
{
    // Leaving the manager and the parent may drop the other references, yet the last step still
    // reads members.
    RefPtr<CSNGCatOut_DummyObj> keep(this);
    fnSetObjEffect(kOutEffectNone);
    stopAllActions();
    StopAnimation();
    const CSNGOutObjectInfo* info = getVazObjInfo();
    const ObjData* row = getVazObjData();
    // The map info comes first here and the layout entry is the fallback, the reverse of
    // restoreNeighbours.
    const Point tile = info ? info->getMapPos() : (m_entry ? m_entry->tile : Point());
    const Size footprint = row ? Size(row->getWorkspaceX(), row->getWorkspaceY()) : Size();
    const uint8_t mirror = info ? info->getMirror() : 0;
    // On the shown map the world view holds the obstacle, not its layer: the manager that lists it
    // is the shown cafe's first layer's, which must forget it too.
    CSNGCatOutObjMgr* own = outside_layers::of(getParent());
    if (!own)
        own = outside_layers::shown(0);
    if (own)
        own->removeObject(this);
    // The view gets the tile, footprint and mirror and does the removal. Without a view the
    // obstacle is detached here and the same values go straight to the path finder.
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        view->DeleteOutObject_Dummy(this, tile, footprint, mirror, kTypeDummy);
    } else {
        if (getParent())
            removeFromParentAndCleanup(true);
        CZQPathFinder::getInstance()->setMapDisAble_OutMap(static_cast<int>(tile.x), static_cast<int>(tile.y),
                                                          static_cast<int>(footprint.width),
                                                          static_cast<int>(footprint.height), mirror, 0, kTypeDummy);
    }
    restoreNeighbours();
}
