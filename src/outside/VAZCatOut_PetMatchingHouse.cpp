/*
 * Runs a building that asks for a pet, pays a reward when touched and then cools down until it
 * asks for the next. Pet kind, state and cooldown start live in members and are mirrored in the
 * object's info, from which initialisation reads them back. A scheduled update drives it: it
 * requests orders, refreshes the balloon and repairs the skin. Server requests come in pairs, a
 * method that posts and a receiver that applies the answer, and the picture is redrawn after the
 * state is set. Skin changes follow the same pattern and use the item chosen in the home layer's
 * manager.
 */
#include "outside/VAZCatOut_PetMatchingHouse.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideLayers.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

constexpr const char* kCategory = "pet_order";
constexpr float kUpdateInterval = 1.0f;
constexpr const char* kBalloonScript = "eff_pethouse_baloon.spr";
constexpr const char* kFaceScript = "petface%04d.spr";
constexpr float kFaceScale = 2.3f;
constexpr float kFaceRaise = 20.0f;
// Skins above 1 carry the balloon 20 points right of the centre, at the skin's height.
constexpr float kSkinBalloonShift = 20.0f;
constexpr int kSkinCategory = 80;
constexpr float kSkinShift = 192.0f;
constexpr int kVillageHouse = 117;
// States of the order.
constexpr int16_t kOpen = 0, kMatched = 1, kFailed = 2;
// The tenth failure since the count was reset points to the pet hotel.
constexpr int kFailuresBeforeHotel = 8;
constexpr int kHotelType = 42, kHotelSubtype = 6;
constexpr int kPictureBox = 6;
constexpr float kHotelScroll = 1.0f;
constexpr int kMonthPoints = 11;
constexpr engine::Color3B kCyan{0, 255, 255};

// Signed and 64 bits wide, so that differences with past times can go below zero.
int64_t now() { return static_cast<int64_t>(server_time::serverNow()); }

const CZQObjectData* table() { return CZQObjectData::_sm_SharedGameObjData; }

} // namespace

VAZCatOut_PetMatchingHouse::VAZCatOut_PetMatchingHouse() = default;

// The face goes before the balloon that holds it, while its pointer is still good. The update is
// unscheduled so it can't be called on a dead house.
VAZCatOut_PetMatchingHouse::~VAZCatOut_PetMatchingHouse()
{
    removeSprite(m_petFace);
    removeSprite(m_balloon);
    removeSprite(m_skin);
    if (m_scheduled)
        unschedule(engine::schedule_selector(&VAZCatOut_PetMatchingHouse::Update));
}

// Takes the pointer by reference so that the member itself becomes null; the other methods read a
// null member as "no such sprite". A sprite without a parent is just forgotten.
void VAZCatOut_PetMatchingHouse::removeSprite(CZQBaseSprite*& sprite)
{
    if (sprite && sprite->getParent())
        sprite->removeFromParent();
    sprite = nullptr;
}

// Frame 0 and missing info both count as skin 1, the plain one, so the result is never 0.
int VAZCatOut_PetMatchingHouse::skinNumber() const
{
    const int f = m_info ? m_info->getObjSpriteFrame() : 0;
    return f == 0 ? 1 : f;
}

// Groups digits by three from the right: 1234567 becomes 1234,567 and then 1,234,567. Working
// leftwards keeps the remaining insert positions correct.
std::string VAZCatOut_PetMatchingHouse::setInt(long long value)
{
    // The sign is taken off first, since counting it as a digit would turn -123456 into -,123,456.
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

// The balloon is first placed without a skin; the skin step then moves it to suit the skin's
// height.
void VAZCatOut_PetMatchingHouse::Create()
{
    fnPetMatchingHouseInit();
    fnPetMatchingHouseSkin();
}

void VAZCatOut_PetMatchingHouse::fnPetMatchingHouseInit()
{
    // The flag keeps a repeated init from scheduling twice, while the order below is read again on
    // each call.
    if (!m_scheduled) {
        schedule(engine::schedule_selector(&VAZCatOut_PetMatchingHouse::Update), kUpdateInterval);
        m_scheduled = true;
    }
    if (m_info) {
        // The info's general fields carry the order here: DRB is the pet kind, the create time is
        // the start of the cooldown and the slot count is the state.
        m_petKind = m_info->getDRB();
        m_coolStart = m_info->getCreateTime();
        m_state = static_cast<int16_t>(m_info->getSlotCount());
    }
    if (m_state == kOpen)
        fnQuestPetImg();
    else
        fnQuestPetImg_after();
}

// True while an order waits for its pet: the house is built, a pet kind is known and the state is
// open. This one test decides both whether the balloon is drawn and whether a touch asks for the
// reward.
bool VAZCatOut_PetMatchingHouse::fnGetPetMatchingCheck() const
{
    return m_info && m_info->getisBuilding() && m_petKind > 0 && m_state == kOpen;
}

// Time left until the next order. With a start of 1000 and a charge of 300, the clock at 1200
// gives 100 and at 1400 gives -100. Without a table row the charge counts as 0.
int64_t VAZCatOut_PetMatchingHouse::fnCoolTime() const
{
    const int64_t charge = m_row ? m_row->getChargeTime() : 0;
    // Signed: a start in the past with a short charge gives a negative time, the rest is over.
    return static_cast<int64_t>(m_coolStart) + charge - now();
}

void VAZCatOut_PetMatchingHouse::fnQuestPetImg_after()
{
    // Face first: it is the balloon's child, and removing the balloon could free it while
    // m_petFace still pointed to it.
    removeSprite(m_petFace);
    removeSprite(m_balloon);
}

void VAZCatOut_PetMatchingHouse::fnQuestPetImg()
{
    // Clearing comes before the check, so calling this without a waiting order leaves the house
    // with no balloon.
    fnQuestPetImg_after();
    if (!fnGetPetMatchingCheck())
        return;
    m_balloon = CZQBaseSprite::create(kBalloonScript);
    if (!m_balloon)
        return;
    const engine::Size size = getContentSize();
    m_balloon->setPosition(size.width * 0.5f, size.height);
    addChild(m_balloon);
    char face[32];
    // The kind is padded to four digits: 7 gives petface0007.spr.
    std::snprintf(face, sizeof face, kFaceScript, m_petKind);
    m_petFace = CZQBaseSprite::create(face);
    if (m_petFace) {
        const engine::Size b = m_balloon->getContentSize();
        // Measured inside the balloon: in one of 100 by 80 the face sits at 50, 60.
        m_petFace->setPosition(b.width * 0.5f, b.height * 0.5f + kFaceRaise);
        m_petFace->setScale(kFaceScale);
        m_balloon->addChild(m_petFace);
    }
    fnPetBallonPositionSetting();
}

// Called after either the balloon or the skin changes, as the place depends on both. For a house
// 200 wide with skin 2 of height 150, the balloon goes to 120, 150; skin 1 or a missing skin puts
// it at the top centre of the house.
void VAZCatOut_PetMatchingHouse::fnPetBallonPositionSetting()
{
    if (!m_balloon)
        return;
    const engine::Size size = getContentSize();
    if (skinNumber() <= 1 || !m_skin)
        m_balloon->setPosition(size.width * 0.5f, size.height);
    else
        m_balloon->setPosition(size.width * 0.5f + kSkinBalloonShift, m_skin->getContentSize().height);
}

// Tests a point given in the space of the house's parent. The balloon's position is local to the
// house, so the origin of the house's box is added. With that origin at 100, 50 and a 40 by 30
// balloon at 60, 90, the area runs from 140 to 180 across and from 140 to 170 up, edges included.
bool VAZCatOut_PetMatchingHouse::fnPetMatchingEffectTouch(engine::Point point) const
{
    if (!m_balloon)
        return false;
    const engine::Rect box = boundingBox();
    const engine::Size b = m_balloon->getContentSize();
    const float x = m_balloon->getPositionX() + box.origin.x - b.width * 0.5f;
    const float y = m_balloon->getPositionY() + box.origin.y;
    return point.x >= x && point.x <= x + b.width && point.y >= y && point.y <= y + b.height;
}

void VAZCatOut_PetMatchingHouse::fnPetMatchingHouseSkin()
{
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = kinds ? kinds->getObjInfo(kSkinCategory, skinNumber()) : nullptr;
    // Leaving before the old sprite is removed means that an unknown skin number keeps the current
    // picture.
    if (!entry)
        return;
    removeSprite(m_skin);
    m_skin = CZQBaseSprite::create(entry->getFileName().c_str());
    // A sprite that could not be made leaves m_skin null, and Update tries again on its next tick.
    if (!m_skin)
        return;
    m_skin->setAnchorPoint(getAnchorPoint());
    m_skin->setPosition(m_skin->getPositionX() + kSkinShift, m_skin->getPositionY());
    addChild(m_skin, -1);
    if (m_info)
        m_skin->setFlipX(m_info->getMirror() != 0);
    fnPetBallonPositionSetting();
}

void VAZCatOut_PetMatchingHouse::setMirrorEffrct(int mirror)
{
    // The base class goes first; the skin then takes its side from the info, not from the
    // argument. The skin is a separate sprite, so it needs its own flip.
    CSNGCatOutObj::setMirrorEffrct(mirror);
    if (m_skin && m_info)
        m_skin->setFlipX(m_info->getMirror() != 0);
}

// Runs about once a second, and its order matters: visibility first, then the exits for an unready
// game, a friend's map or an unbuilt house, then orders, the balloon and the skin.
void VAZCatOut_PetMatchingHouse::Update(float delta)
{
    const bool built = m_info && m_info->getisBuilding();
    // Hides the house's own picture once it is built; the skin sprite has its own opacity, which
    // is handled at the end.
    if (built)
        setOpacity(0);
    if (!appApi().CZQGameLayer.getbInitEnd() || onFriendMap())
        return;
    if (!built) {
        // A house that isn't built but already has a pet kind gets its order reopened once it is
        // built, through the pending flag.
        if (m_petKind > 0)
            m_resetPending = true;
        return;
    }
    if (m_row)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageHouse, m_row->getType(), m_row->getSubtype(), 0, 1, 0, 0, 0);
    if (m_petKind <= 0 || m_resetPending) {
        // Idle time adds up over ticks. Past the limit each further tick comes through here as
        // well, and the throttle in create_pet_order is what spaces the requests.
        m_idle += delta;
        if (m_idle > kIdleBeforeOrder) {
            if (m_resetPending) {
                // The known pet is asked for again without a server request. The state has to be
                // open before fnQuestPetImg, which draws nothing otherwise.
                m_state = kOpen;
                m_lastOrderAsk = 0;
                fnQuestPetImg();
                m_resetPending = false;
            } else {
                create_pet_order();
            }
        }
    } else if (fnCoolTime() <= 0 && m_state > kOpen) {
        // The last order was matched or failed and its cooldown is over, so the next one is
        // requested.
        create_pet_order();
    }
    if (m_petKind > 0 && m_state == kOpen && m_balloon) {
        // A pet staying at the hotel counts as owned too. The check repeats on each tick, so the
        // balloon follows a pet gained or lost while the order waits: frame 0 for owned, 1 for not
        // owned.
        std::vector<int> hotel = petcareApi().CSNGPetHotelWnd.getHotelPetKinds();
        const bool owned = petsApi().CZQPetMgr.getSearch_At_PetSkinKind(m_petKind) != nullptr ||
                           std::find(hotel.begin(), hotel.end(), m_petKind) != hotel.end();
        m_balloon->ChangeFrame(owned ? 0 : 1);
    }
    if (!m_skin) {
        fnPetMatchingHouseSkin();
    } else if (m_skin->getOpacity() != 255) {
        // A faded skin gets full opacity back unless the home layer's manager still reports a
        // reason to keep it faded.
        CSNGCatOutObjMgr* home = outside_layers::shown(0);
        if (!home || home->fnCheckDummyObjectAlpha(this) == 0)
            m_skin->setOpacity(255);
    }
}

// Answers 1 on every path. A friend's map or a touch the base class turns down does nothing more;
// a waiting order asks for its reward; a matched or failed one opens the two status windows. An
// open state with no pet yet falls through.
int VAZCatOut_PetMatchingHouse::IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point)
{
    if (onFriendMap())
        return 1;
    if (CSNGCatOutObj::IsTouchedEvent(view, point) == 0)
        return 1;
    if (fnGetPetMatchingCheck()) {
        reward_pet_order();
        return 1;
    }
    if (m_state >= kMatched) {
        hudApi().VAZPetToyStatus.fnPetMatchingObjShow(true, this);
        hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(true, this);
    }
    return 1;
}

// --- pet_order/create_pet_order ---

void VAZCatOut_PetMatchingHouse::create_pet_order()
{
    // One ask in 120 s of the server clock: the update calls every second.
    if (m_lastOrderAsk != 0 && server_time::elapsed(static_cast<uint32_t>(now()), m_lastOrderAsk) < kOrderThrottle)
        return;
    if (!m_info)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long>(m_info->getObjsId()));
    // The time is noted when the post is accepted, so a request that could not be sent doesn't
    // block the next tick.
    if (cafereq::post("VAZCatOut_PetMatchingHouse:create_pet_order", kCategory, "create_pet_order", p, this,
                      httpresponse_selector(&VAZCatOut_PetMatchingHouse::Recive_create_pet_order),
                      "VAZCatOut_PetMatchingHouse::Recive_create_pet_order"))
        m_lastOrderAsk = static_cast<uint32_t>(now());
}

void VAZCatOut_PetMatchingHouse::create_pet_order_XML(const std::string& text)
{
    AnswerDocument doc;
    XmlNode* root = doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    XmlNode* order = root ? root->first_node("PO") : nullptr;
    // An answer without an order leaves the pet kind, the info and the balloon as they are.
    if (!order)
        return;
    // The kind is also written to the info, where a later init reads it. The redraw shows a
    // balloon just when the state is already open, so callers set the state first.
    m_petKind = attributeAs<int32_t>(order, "P");
    if (m_info)
        m_info->setDRB(static_cast<int16_t>(m_petKind));
    fnQuestPetImg();
}

void VAZCatOut_PetMatchingHouse::Recive_create_pet_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Done before the result is known, so a failed answer leaves no balloon either.
    fnQuestPetImg_after();
    const CurlAnswer reply(response);
    // On failure the time of the ask stays set, so the next attempt waits out the throttle.
    if (!reply.succeeded())
        return;
    // Must come before create_pet_order_XML, whose redraw depends on the open state.
    m_state = kOpen;
    if (m_info)
        m_info->setSlotCount(kOpen);
    m_lastOrderAsk = 0;
    create_pet_order_XML(reply.text());
    // Closes for this house the two windows that a touch opens during the cooldown, as the
    // cooldown is over.
    hudApi().VAZPetToyStatus.fnPetMatchingObjShow(false, this);
    hudApi().CSNGBuildGageWnd.VAZCatOut_PetMatchingHouseShow(false, this);
}

// --- pet_order/create_pet_order_with_coupon ---

void VAZCatOut_PetMatchingHouse::create_pet_order_with_coupon()
{
    if (!m_info)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long>(m_info->getObjsId()));
    cafereq::post("VAZCatOut_PetMatchingHouse:create_pet_order_with_coupon", kCategory, "create_pet_order_with_coupon",
                  p, this, httpresponse_selector(&VAZCatOut_PetMatchingHouse::Recive_create_pet_order_with_coupon),
                  "VAZCatOut_PetMatchingHouse::Recive_create_pet_order_with_coupon");
}

void VAZCatOut_PetMatchingHouse::Recive_create_pet_order_with_coupon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    CZQOrvaneLog::instance().SendLog(kCategory, "create_pet_order_with_coupon", "");
    // Without this reset, an ask made shortly before would make the throttle swallow the new
    // order. The coupon's own answer isn't parsed; the order comes from the request that follows.
    m_lastOrderAsk = 0;
    create_pet_order();
}

// --- pet_order/reward_pet_order ---

void VAZCatOut_PetMatchingHouse::reward_pet_order()
{
    if (!m_info)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long>(m_info->getObjsId()));
    cafereq::post("VAZCatOut_PetMatchingHouse:reward_pet_order", kCategory, "reward_pet_order", p, this,
                  httpresponse_selector(&VAZCatOut_PetMatchingHouse::Recive_reward_pet_order),
                  "VAZCatOut_PetMatchingHouse::Recive_reward_pet_order");
}

// Applies the order part and the points part separately, as an answer may carry either one.
void VAZCatOut_PetMatchingHouse::reward_pet_order_XML(const std::string& text)
{
    AnswerDocument doc;
    XmlNode* root = doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (!root)
        return;
    if (XmlNode* order = root->first_node("PO")) {
        m_state = static_cast<int16_t>(attributeAs<int32_t>(order, "T"));
        // The cooldown counts from the moment the answer is handled, by the server clock. State
        // and start are copied to the info so that init restores the same cooldown.
        m_coolStart = static_cast<uint32_t>(now());
        if (m_info) {
            m_info->setSlotCount(m_state);
            m_info->setCreateTime(m_coolStart);
        }
        PetMatchingReward paid;
        const char* reward = first_attributeChar(order, "R");
        // The reward is four numbers split by commas: 1,2,3,4 fills kind, type, subtype and frame.
        // A missing text reads 0 fields and 1,2,3 reads 3; both pay nothing.
        const int read =
            reward ? std::sscanf(reward, "%d,%d,%d,%d", &paid.kind, &paid.type, &paid.subtype, &paid.frame) : 0;
        paid.count = attributeAs<int32_t>(order, "C");
        if (read == 4) {
            // A failure's consolation flies at once; a match's waits for the effect window.
            if (m_state == kFailed)
                flyReward(paid);
            else if (m_state == kMatched)
                m_reward = paid;
        }
    }
    if (XmlNode* points = root->first_node("ME"))
        eventsApi().CZQMonthEventAdmin.fnPointFromAction(kMonthPoints, getPosition(), attributeAs<int32_t>(points, "P"),
                                                         0, false);
}

void VAZCatOut_PetMatchingHouse::Recive_reward_pet_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // Drops any reward left from an earlier answer, so this answer can't pay it.
    m_reward.reset();
    // Parsing sets the new state, which the branches and the log below rely on.
    reward_pet_order_XML(reply.text());
    fnQuestPetImg_after();
    if (m_state == kMatched) {
        // Taking the reward out of the member first means it can't be paid a second time. A match
        // without a readable reward still shows the effect, with a default one.
        const std::optional<PetMatchingReward> paid = std::exchange(m_reward, std::nullopt);
        const bool played = m_row && petcareApi().VAZPetMatchingEffectWnd.fnPetMatchingEffectShow(
                                         true, m_row->getAmount2(), m_petKind, paid.value_or(PetMatchingReward{}));
        // Without the effect window the reward is still the player's: it flies at once.
        if (!played && paid)
            flyReward(*paid);
    } else if (m_state == kFailed) {
        failureCount();
    }
    char detail[64];
    // Any state other than matched is logged as a failure, for example "pet:12, success:false".
    std::snprintf(detail, sizeof detail, m_state == kMatched ? "pet:%d, success:true" : "pet:%d, success:false", m_petKind);
    CZQOrvaneLog::instance().SendLog(kCategory, "reward_pet_order", detail);
}

void VAZCatOut_PetMatchingHouse::flyReward(const PetMatchingReward& reward)
{
    if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
        buffs->fnEffectActionUI(reward.kind, reward.type, reward.subtype, reward.frame, reward.count, getPosition());
}

void VAZCatOut_PetMatchingHouse::failureCount()
{
    auto& store = engine::SettingsStore::instance();
    const int failures = store.getInt(kFailKey, 0);
    // Failures one to nine read 0 to 8, store 1 to 9 and show the floating text. The tenth reads
    // 9, which is above 8, and takes the hotel branch.
    if (failures > kFailuresBeforeHotel) {
        // The count starts over even when no hotel is found on the map; in that case nothing is
        // shown for this failure.
        store.setInt(kFailKey, 0);
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const auto hotel = map ? map->getObject(kHotelType, kHotelSubtype, 0) : std::nullopt;
        if (hotel) {
            const ObjData* row = table() ? table()->FindObjData(kHotelType, kHotelSubtype, 0) : nullptr;
            // Three outcomes in order: a level above the player's shows the locked message, a
            // build time of 1 opens the gacha window, and otherwise the map moves to the hotel.
            if (row && row->getReqLevel() > playersvc::playerLevel()) {
                const std::string level = std::to_string(row->getReqLevel());
                // A text that fails the format check becomes an empty line, and the message then
                // ends in empty brackets.
                const std::string line = formatChecked(text(kTextHotelLevel), 256, "hotel level", level.c_str()).value_or("");
                const std::string shown = text(kTextHotelLocked) + "\n\n(" + line + ")";
                if (CZQWndControler* c = CZQWndControler::sharedUIController())
                    c->VAZImageMessageBox(kPictureBox, shown.c_str(), nullptr, nullptr);
            } else if (hotel->info && hotel->info->getBuildTime() == 1) {
                petcareApi().CSNGPetHotelGachaWnd.fnPetMatchingFailShow(true);
            } else if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
                const engine::Point at = hotel->node ? hotel->node->getPosition() : engine::Point{};
                // The map moves opposite to the hotel's position: a hotel at 300, 200 gives -300,
                // -200. Without a node the target is the origin.
                view->MoveMap(kHotelScroll, {-at.x, -at.y});
            }
        }
    } else {
        store.setInt(kFailKey, failures + 1);
        if (CZQEffectAction* effects = CZQEffectAction::GetInstance())
            effects->SetEffect_Text_Up(getPosition(), text(kTextFailed).c_str(), kCyan);
    }
    // Covers both branches, so the count is written out after each failure.
    store.flush();
}

// --- pet_order/create_pet_house_outcafe_obj and delete_pet_house_inven_obj ---

void VAZCatOut_PetMatchingHouse::applySkinAnswer(const char* action, int newSkin)
{
    char detail[64];
    // Logged before the info changes, since skinNumber reads it: going from skin 1 to 3 gives
    // "Before:1, After:3", while later both numbers would be 3.
    std::snprintf(detail, sizeof detail, "Before:%d, After:%d", skinNumber(), newSkin);
    CZQOrvaneLog::instance().SendLog(kCategory, action, detail);
    if (m_info)
        m_info->setObjSpriteFrame(newSkin);
    fnSetObjEffect(kOutEffectNone);
    // Reads the frame just stored, so it has to come last.
    fnPetMatchingHouseSkin();
}

void VAZCatOut_PetMatchingHouse::create_pet_house_outcafe_obj()
{
    CSNGCatOutObjMgr* home = outside_layers::shown(0);
    const CSNGObjectInfo* item = home ? home->getChangeOutObjInfo() : nullptr;
    if (!item || !m_info)
        return;
    // The item is copied because the chosen one may have changed by the time the answer comes. Its
    // subtype serves as the new skin number.
    m_skinType = item->getObjType();
    m_skinSubtype = item->getObjSubType();
    m_skinFrame = item->getObjSpriteFrame();
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<long>(m_info->getObjsId())).add(m_skinType).add(m_skinSubtype).add(m_skinFrame);
    cafereq::post("VAZCatOut_PetMatchingHouse:create_pet_house_outcafe_obj", kCategory, "create_pet_house_outcafe_obj", p,
                  this, httpresponse_selector(&VAZCatOut_PetMatchingHouse::Recive_create_pet_house_outcafe_obj),
                  "VAZCatOut_PetMatchingHouse::Recive_create_pet_house_outcafe_obj");
}

void VAZCatOut_PetMatchingHouse::Recive_create_pet_house_outcafe_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A failure changes nothing, and neither result ends the skin choice here, unlike the answer
    // for an inventory item.
    if (reply.succeeded())
        applySkinAnswer("create_pet_house_outcafe_obj", m_skinSubtype);
}

void VAZCatOut_PetMatchingHouse::delete_pet_house_inven_obj()
{
    CSNGCatOutObjMgr* home = outside_layers::shown(0);
    const CSNGObjectInfo* item = home ? home->getChangeOutObjInfo() : nullptr;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr;
    if (!item || !m_info || !inven)
        return;
    m_skinType = item->getObjType();
    m_skinSubtype = item->getObjSubType();
    m_skinFrame = item->getObjSpriteFrame();
    RequestParams p(cafereq::playerCafeId());
    // The inventory entry's index goes first and the house's id second; the create request starts
    // with the house's id instead.
    p.add(static_cast<long>(inven->fnGetSearchObjectDBIndex(m_skinType, m_skinSubtype, m_skinFrame)))
        .add(static_cast<long>(m_info->getObjsId()));
    cafereq::post("VAZCatOut_PetMatchingHouse:delete_pet_house_inven_obj", kCategory, "delete_pet_house_inven_obj", p,
                  this, httpresponse_selector(&VAZCatOut_PetMatchingHouse::Recive_delete_pet_house_inven_obj),
                  "VAZCatOut_PetMatchingHouse::Recive_delete_pet_house_inven_obj");
}

void VAZCatOut_PetMatchingHouse::Recive_delete_pet_house_inven_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr;
    if (!reply.succeeded()) {
        // The skin stays as it was and the choice ends.
        endSkinChange();
        return;
    }
    applySkinAnswer("delete_pet_house_inven_obj", m_skinSubtype);
    // One item is used up. If the count left is 1 the choice stays open for another change; at 0,
    // or without an inventory, it ends.
    const int left = inven ? inven->fnSetSearchObjectCount(m_skinType, m_skinSubtype, m_skinFrame, -1) : 0;
    if (left <= 0)
        endSkinChange();
}

void VAZCatOut_PetMatchingHouse::endSkinChange()
{
    if (CSNGCatOutObjMgr* home = outside_layers::shown(0)) {
        home->fnObjIndecator(kOutEffectNone, false, kTypePetHouse, -1, -1);
        // With the choice cleared, both skin requests find no item and return without posting.
        home->setChangeOutObjInfo(nullptr);
    }
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setSelectOutObject(nullptr);
    hudApi().CSNGRedsignIconsWnd.fnChoiseObjView(false, 0, 0, 0);
    // Asks for the inventory again so that the shop window can match what was used.
    shopApi().CSNGShopWnd.ServerGetInvenObjs();
}
