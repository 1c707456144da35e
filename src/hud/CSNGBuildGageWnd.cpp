/*
 * Runs a small window that counts down the wait of one object and sells an early finish for it. A
 * Show call stores the object in m_select or m_selectOut and clears the other, then opens the
 * window, places it and ticks once. From then on the scheduled tick() reads the object's times
 * afresh, passes them to show(), and calls close() when the wait is over. The finish button copies
 * the shown objects into the pending fields and opens the charge prompt, whose answer arrives in
 * CBPopupResult(). The pending fields outlive close(), so the answer still finds its object after
 * the gauge has gone.
 */
#include "hud/CSNGBuildGageWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "hud/HudApi.h"
#include "hud/HudBubblePlace.h"
#include "net/ServerTime.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideApi.h"
#include "player/CSNGObjectInfo.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Object types the finish-now treats apart.
constexpr int kPetToyType = 2;
constexpr int kConstructionType = 53;
// The pet matching house, and the object group of its skins (named in place of the house).
constexpr int kPetMatchingType = 79;
constexpr int kHouseSkinGroup = 80;
// The effect box's frame of a finished build.
constexpr unsigned kBuildDoneFrame = 1;
// The charge prompt kind that spends time coupons, and the controller's coupon currency.
constexpr int kChargeUseCoupon = 7;
constexpr int kCurrencyCoupon = 72;
// The construction site's tutorial pointer is its child of this tag.
constexpr int kTutorialPointerTag = 201;
constexpr engine::Color3B kProgressColour{255, 167, 8};
// The gauge's left edge sits this far left of the object's middle less 20; it stands 25 higher.
constexpr float kInset = 20.0f;
constexpr float kLift = 25.0f;
constexpr float kMoveSeconds = 0.5f;

// Price of skipping r of building or expansion time. The r > 0 test guards the cast as well: a
// negative time would become a huge unsigned one. Without tables the price is 0.
int facilityPrice(int64_t r)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables && r > 0 ? tables->getFacility_NeedCount(static_cast<unsigned>(r)) : 0;
}

// The same for pet toys and the resting matching house, which are priced from another table. The
// pet toy's r can be negative here and then costs 0.
int orderTimePrice(int64_t r)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables && r > 0 ? tables->getNeedRibbonAtOrderTime(static_cast<int>(r)) : 0;
}

// Done of a duration in percent; a zero duration is over.
float percentDone(int64_t done, int64_t duration)
{
    // 101 rather than 100, because the build and pet toy ticks close only above 100; at exactly
    // 100 a zero duration would leave their gauge open.
    if (duration <= 0)
        return 101.0f;
    return static_cast<float>(done) * 100.0f / static_cast<float>(duration);
}

} // namespace

// Constructor and destructor are defined here because the RefPtr members hold types the header
// only forward declares; their full definitions are included above.
CSNGBuildGageWnd::CSNGBuildGageWnd() = default;
CSNGBuildGageWnd::~CSNGBuildGageWnd() = default;

CSNGBuildGageWnd* CSNGBuildGageWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGBuildGageWnd>(WndSlot::BuildGageWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGBuildGageWnd::getReadChildWnd(int kind, int index)
{
    // Called for the controls of the layout as it is read. Labels and progress bars with an index
    // outside Ctrl are refused with null. The pointers kept here stay null until the layout has
    // been read, so their users test them first.
    switch (kind) {
    case WND_KIND_BASE:
    case WND_KIND_BUTTON: return makeControl(WND_KIND_BUTTON);
    case WND_KIND_IMAGE: return makeControl(WND_KIND_IMAGE);
    case WND_KIND_LABELTTF: {
        if (index != kName && index != kTime && index != kPrice && index != kWarning && index != kToyFirst &&
            index != kToyLast)
            return nullptr;
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(makeControl(kind));
        if (index == kName)
            m_nameLabel = label;
        else if (index == kTime)
            m_timeLabel = label;
        else if (index == kPrice)
            m_priceLabel = label;
        return label;
    }
    case WND_KIND_PROGRESS: {
        if (index != kProgress)
            return nullptr;
        m_progress = dynamic_cast<CZQProgressWnd*>(makeControl(kind));
        return m_progress;
    }
    default: return nullptr;
    }
}

bool CSNGBuildGageWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hides through the engine node, not through this window's setVisible(), because the layout
    // may be read from inside the first setVisible(true).
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGBuildGageWnd::open(Kind kind, const std::string& name, bool toyLabels)
{
    // Must come first: the first show reads the layout, and the labels and the bar used below do
    // not exist before that.
    setVisible(true);
    m_kind = kind;
    if (m_progress)
        m_progress->setColor_Progress(kProgressColour);
    if (m_nameLabel) {
        m_nameLabel->setString(name.c_str());
        m_nameLabel->setVisible(!toyLabels);
    }
    setShown(kToyFirst, toyLabels);
    setShown(kToyLast, toyLabels);
    // Removing the tick before adding it keeps a single one when the gauge is opened again while
    // already showing.
    unschedule(engine::schedule_selector(&CSNGBuildGageWnd::tick));
    schedule(engine::schedule_selector(&CSNGBuildGageWnd::tick));
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
}

void CSNGBuildGageWnd::close()
{
    // Releases the shown objects but leaves m_pending, m_pendingOut and m_prompted alone, since a
    // charge prompt may still be waiting for its answer. m_uiLock is not touched either.
    unschedule(engine::schedule_selector(&CSNGBuildGageWnd::tick));
    m_kind = Kind::None;
    m_select = nullptr;
    m_selectOut = nullptr;
    setVisible(false);
}

// Turns the object's position into a world point through its parent, so an object without a parent
// leaves the gauge where it is. With a width of 200 and a point at x 500, the left edge lands at
// 500 - (100 - 20) = 420. lowerBy is added to y.
void CSNGBuildGageWnd::place(engine::Node* object, bool keepOnScreen, float lowerBy)
{
    if (!object || !object->getParent())
        return;
    const engine::Point screen = object->getParent()->convertToWorldSpace(object->getPosition());
    const engine::Size size = getContentSize();
    float x = screen.x - (size.width / 2 - kInset);
    float y = screen.y + lowerBy;
    if (keepOnScreen) {
        const BubbleSpot spot = clampBubble({x, y}, size, engine::Director::instance().getWinSize());
        x = spot.at.x;
        y = spot.at.y;
        // The part that did not fit is made up by sliding the map the opposite way. The ticks pass
        // keepOnScreen as false, so this happens on opening and not again on each tick.
        if (spot.overflow.x != 0 || spot.overflow.y != 0)
            if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
                view->MoveMap(kMoveSeconds, {-spot.overflow.x, -spot.overflow.y});
    }
    setPosition({x, y + kLift});
}

void CSNGBuildGageWnd::ShowBuildGage(CSNGCatInnerObj* obj, const std::string&, bool show)
{
    // Tested before the lock, so on a friend's map the gauge closes even while locked.
    if (appApi().CZQGameLayer.getisFriendMap()) {
        close();
        return;
    }
    // The lock also swallows requests to hide: a locked gauge ignores show == false.
    if (m_uiLock)
        return;
    if (!show || !obj) {
        close();
        return;
    }
    m_selectOut = nullptr;
    // At most one of m_select and m_selectOut is set. askCharge() copies both, and CBPopupResult()
    // looks at the interior one first, so a leftover there would receive the command meant for a
    // building.
    m_select = obj;
    open(Kind::Build, obj->getObjData() ? obj->getObjData()->getName() : std::string(), false);
    place(obj, false);
    m_uiLock = false;
    tick(0);
}

// Unlike ShowBuildGage(), this does not look at m_uiLock, so the expansion gauge can open and
// close while the lock is on.
void CSNGBuildGageWnd::ShowExpentGage(CSNGCatInnerObj* site, bool show)
{
    if (!show || !site) {
        close();
        return;
    }
    m_selectOut = nullptr;
    m_select = site;
    open(Kind::Expansion, std::string(), false);
    place(site, true);
    tick(0);
}

// Shows labels 11 and 12 in place of the name. The gauge is placed once, here; the pet toy tick
// does not move it.
void CSNGBuildGageWnd::ShowPetToyGage(CSNGCatInnerObj* toy, bool show)
{
    if (!show || !toy) {
        close();
        return;
    }
    m_selectOut = nullptr;
    m_select = toy;
    open(Kind::PetToy, std::string(), true);
    place(toy, true);
    tick(0);
}

void CSNGBuildGageWnd::ShowOutObjBuildGage(bool show, CSNGCatOutObj* obj)
{
    if (m_uiLock)
        return;
    if (!show || !obj) {
        close();
        return;
    }
    m_select = nullptr;
    m_selectOut = obj;
    open(Kind::Outside, obj->getVazObjData() ? obj->getVazObjData()->getName() : std::string(), false);
    place(obj, false);
    m_uiLock = false;
    tick(0);
}

void CSNGBuildGageWnd::VAZCatOut_PetMatchingHouseShow(bool show, CSNGCatOutObj* house)
{
    if (m_uiLock)
        return;
    if (!show || !house) {
        close();
        return;
    }
    m_select = nullptr;
    m_selectOut = house;
    std::string name;
    // The name comes from the skin's row if the house has a sprite frame set. If that row is not
    // found the name stays empty; it does not fall back to the house's own name.
    const CSNGOutObjectInfo* info = house->getVazObjInfo();
    if (info && info->getObjSpriteFrame() != 0) {
        // A house wearing a skin is named by the skin.
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        if (const ObjData* skin = table ? table->FindObjData(kHouseSkinGroup, info->getObjSpriteFrame(), 0) : nullptr)
            name = skin->getName();
    } else if (house->getVazObjData()) {
        name = house->getVazObjData()->getName();
    }
    open(Kind::PetMatching, name, false);
    place(house, false, getContentSize().height);
    m_uiLock = false;
    tick(0);
}

// --- ticks ----------------------------------------------------------------------------------

void CSNGBuildGageWnd::show(int64_t remaining, int price, float percent)
{
    m_price = price;
    // Only the stored and drawn value is clamped. Callers keep their raw percent for the end test,
    // which may need to see more than 100.
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (m_timeLabel)
        m_timeLabel->setString(c ? c->getTimeText(static_cast<int>(std::max<int64_t>(0, remaining))).c_str() : "");
    if (m_priceLabel)
        m_priceLabel->setInt(price);
    if (m_progress)
        m_progress->setProgressPercent(m_percent);
}

// Each kind derives its time left in its own way and has its own end test. The frame's dt is
// ignored: times come from the server clock or the game layer, so the Show methods can call
// tick(0) to fill the labels at once.
void CSNGBuildGageWnd::tick(float)
{
    const uint32_t now = server_time::serverNow();
    switch (m_kind) {
    case Kind::Build: {
        CSNGObjectInfo* info = m_select ? m_select->getObjInfo() : nullptr;
        const ObjData* row = m_select ? m_select->getObjData() : nullptr;
        if (!info || !row)
            return;
        // Counts up from the build's start. With a build time of 120, done 30 gives r 90 and 25
        // percent; done 120 gives exactly 100 and stays open, and 121 gives about 100.8 and
        // closes.
        const int64_t done = server_time::elapsed(now, info->getBuildTime());
        const int64_t r = std::max<int64_t>(0, row->getBuildTime() - done);
        const float percent = percentDone(done, row->getBuildTime());
        show(r, facilityPrice(r), percent);
        place(m_select.get(), false);
        if (percent > 100.0f) {
            if (m_progress)
                m_progress->setProgressPercent(0);
            // Has to run before close(), which clears m_select.
            if (CZQBaseSprite* box = m_select->getEffectBox())
                box->ChangeFrame(kBuildDoneFrame);
            close();
        }
        return;
    }
    case Kind::Expansion: {
        // r is held at 0 or more, so with a positive need the percent never passes 100. That is
        // why this kind ends at >= 100 where the build ends at > 100.
        const int64_t r = std::max(0, appApi().CZQGameLayer.getCountDownExpentTime());
        const int64_t need = appApi().CZQGameLayer.getNeedExpentTime();
        const float percent = percentDone(need - r, need);
        show(r, facilityPrice(r), percent);
        place(m_select.get(), false);
        if (percent >= 100.0f)
            close();
        return;
    }
    case Kind::PetToy: {
        CSNGObjectInfo* info = m_select ? m_select->getObjInfo() : nullptr;
        const ObjData* row = m_select ? m_select->getObjData() : nullptr;
        // Also ends the gauge when the object is no longer a pet toy.
        if (!isVisible() || !info || !row || info->getObjType() != kPetToyType) {
            close();
            return;
        }
        // Signed: an end already passed is a negative time left, not a huge one.
        const int64_t r = server_time::remaining(now, static_cast<uint32_t>(info->getGoAttrTime()));
        // r is left signed so that the percent can pass 100: with a build time of 60, r = -1 gives
        // 61 of 60, about 101.7, and closes.
        const float percent = percentDone(row->getBuildTime() - r, row->getBuildTime());
        show(r, orderTimePrice(r), percent);
        if (percent > 100.0f)
            close();
        return;
    }
    case Kind::Outside: {
        CSNGOutObjectInfo* info = m_selectOut ? m_selectOut->getVazObjInfo() : nullptr;
        const ObjData* row = m_selectOut ? m_selectOut->getVazObjData() : nullptr;
        if (!info || !row)
            return;
        // The first term is the creation time minus now, normally negative. Created at 1000 with a
        // build time of 60, at 1045 this is -45 + 60 = 15; left is 25 percent and the bar shows
        // 75.
        const int64_t r = server_time::remaining(now, info->getCreateTime()) + row->getBuildTime();
        const int64_t shown = std::max<int64_t>(0, r);
        const float left = row->getBuildTime() > 0 ? static_cast<float>(r) * 100.0f / static_cast<float>(row->getBuildTime())
                                                   : 0.0f;
        show(shown, facilityPrice(shown), 100.0f - left);
        place(m_selectOut.get(), false);
        if (left <= 0)
            close();
        return;
    }
    case Kind::PetMatching: {
        // A house taken off the map, or a gauge hidden meanwhile, ends the gauge.
        const ObjData* row = m_selectOut ? m_selectOut->getVazObjData() : nullptr;
        if (!isVisible() || !row || !m_selectOut->getParent()) {
            close();
            return;
        }
        // The rest is measured against the row's charge time, not its build time: 30 left of 120
        // is 25 percent left, so the bar shows 75.
        const int64_t r = std::max<int64_t>(0, outsideApi().VAZCatOut_PetMatchingHouse.fnCoolTime(m_selectOut.get()));
        // No cool time in the row counts as rested.
        const float left = row->getChargeTime() > 0
                               ? static_cast<float>(r) * 100.0f / static_cast<float>(row->getChargeTime())
                               : 0.0f;
        show(r, orderTimePrice(r), 100.0f - left);
        place(m_selectOut.get(), false, getContentSize().height);
        if (left <= 0)
            close();
        return;
    }
    case Kind::None: return;
    }
}

// --- finishing now --------------------------------------------------------------------------

int CSNGBuildGageWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kFinish)
        return 0;
    // The first press goes straight to the prompt, and the coupons are checked when it is
    // answered. While m_prompted is still set, a further press checks them first and opens no new
    // prompt if they fall short.
    if (m_prompted) {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        if (!c || !c->fnCheckCashGold(kCurrencyCoupon, m_price)) {
            lockShort();
            return 1;
        }
    }
    askCharge();
    return 1;
}

void CSNGBuildGageWnd::askCharge()
{
    // Holds its own references, so the object stays alive until the answer even if the gauge
    // closes or moves to another object.
    m_pending = m_select;
    m_pendingOut = m_selectOut;
    m_prompted = true;
    shopApi().VAZCharge.fnChargeShow(true, kChargeUseCoupon, m_price, this,
                                     engine::callfuncND_selector(&CSNGBuildGageWnd::CBPopupResult), nullptr);
}

void CSNGBuildGageWnd::lockShort()
{
    // Applies to interior objects only; with an outside building pending there is nothing to lock.
    if (!m_pending)
        return;
    m_uiLock = true;
    CSNGObjectInfo* info = m_pending->getObjInfo();
    if (info && info->getObjType() == kConstructionType)
        questsApi().CSNGNew_QuestMgr.setNextScenario(m_pending->getChildByTag(kTutorialPointerTag));
}

void CSNGBuildGageWnd::CBPopupResult(engine::Node*, void*)
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // m_price is the value of the latest tick, not one saved when the prompt opened. If coupons
    // are short, a pending interior object stays pending with m_prompted set, so the next press
    // takes the check in EventPro(); an outside one is forgotten and the next press prompts again.
    if (!c || !c->fnCheckCashGold(kCurrencyCoupon, m_price)) {
        if (m_pending) {
            lockShort();
            return;
        }
        m_pending = nullptr;
        m_pendingOut = nullptr;
        m_prompted = false;
        return;
    }
    // Moved into locals so that the pending state is already clear when the commands run, while
    // the object is kept alive through them.
    const engine::RefPtr<CSNGCatInnerObj> inner = std::move(m_pending);
    const engine::RefPtr<CSNGCatOutObj> outer = std::move(m_pendingOut);
    m_pending = nullptr;
    m_pendingOut = nullptr;
    m_prompted = false;
    if (inner) {
        const int type = inner->getObjInfo() ? inner->getObjInfo()->getObjType() : 0;
        if (type == kPetToyType) {
            inner->go_pettoy_objs_with_ribbon();
            close();
            hudApi().VAZPetToyStatus.fnSetShow(false, nullptr);
        } else if (type == kConstructionType) {
            // No close() here, nor for outside buildings below: the tick closes the gauge once it
            // sees the wait is over.
            inner->complete_expand_cafe_map_with_ribbon();
        } else {
            inner->complete_system_obj_with_ribbon();
            close();
        }
    } else if (outer) {
        // The matching house has its own command only while getisBuilding() is set; otherwise it
        // is completed like other outside buildings.
        const CSNGOutObjectInfo* info = outer->getVazObjInfo();
        if (info && info->getObjType() == kPetMatchingType && info->getisBuilding())
            outsideApi().VAZCatOut_PetMatchingHouse.create_pet_order_with_coupon(outer.get());
        else
            outer->fnComplete_system_obj_with_ribbon();
    }
}
