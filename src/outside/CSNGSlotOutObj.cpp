// The order side of a slot production building: the orders read from the login text, the reload
// and the create answer, the per-frame completion check, and the finished items hopping above it.
#include "outside/CSNGSlotOutObj.h"

#include <algorithm>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Request category of the order reload; the action name is passed beside it in get_sys_objs_order.
constexpr const char* kCategory = "system_objs";
// Products of the slot buildings are rows of this object-data group.
constexpr int kProductGroup = 8;
// The facilities whose products a login order may name.
constexpr int kFacilities[] = {CSNGCatOutObj::kTypeForge, CSNGCatOutObj::kTypeAlchemy, CSNGCatOutObj::kTypeToolWorks};
// The friend record of the game's own NPC cafe: its buildings always take favours.
constexpr int32_t kNpcCafeId = 1;
// Title and body of the message a visitor gets when the owner of the visited cafe is not found
// among the player's friends.
constexpr int kTextVisitTitle = 221;
constexpr int kTextNotFriend = 658;

// Applied to login orders only; the reload accepts a product as soon as it has a row.
bool isFacility(int facility)
{
    return std::find(std::begin(kFacilities), std::end(kFacilities), facility) != std::end(kFacilities);
}

// Null while the shared table is not set, which callers handle the same way as a product without a
// row.
ObjData* findRow(int type, int subtype, int frame)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(type, subtype, frame) : nullptr;
}

// Returns an empty name while the shared table is not set; fnSettingItem takes an empty name as
// "no item can be built".
std::string spriteFile(int type, int subtype)
{
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    return kinds ? kinds->getFilename(type, subtype) : std::string();
}

// Signed, so that subtracting an order's CT and comparing with its completion second also work on
// negative values.
int64_t now() { return static_cast<int64_t>(server_time::serverNow()); }

} // namespace

CSNGSlotOutObj::CSNGSlotOutObj() = default;

// The tick is unscheduled only if fnSettingItem scheduled it, which m_productionTick records.
CSNGSlotOutObj::~CSNGSlotOutObj()
{
    clearItemsAndOrders();
    if (m_productionTick)
        unschedule(schedule_selector(&CSNGSlotOutObj::fnProductionTick));
    m_productionTick = false;
}

// The object-data row decides first, then the instance info; 0 means neither is set.
int CSNGSlotOutObj::buildingType() const
{
    if (m_row)
        return m_row->getType();
    return m_info ? m_info->getObjType() : 0;
}

int CSNGSlotOutObj::buildingId() const { return m_info ? m_info->getObjsId() : 0; }

// Finished items are children of the building as well as entries of m_productItems, so each is
// detached before the list drops it. The tick stays scheduled and returns early while there are no
// orders.
void CSNGSlotOutObj::clearItemsAndOrders()
{
    for (const auto& item : m_productItems)
        if (item && item->getParent())
            item->removeFromParentAndCleanup(true);
    m_productItems.clear();
    m_orders.clear();
}

// On the player's own map a touch that hits the building harvests first, and only when Havest()
// reports nothing does it ask for the orders, whose answer opens the factory window. On a friend's
// map it leads to the favour window, after the friend check for any cafe but the NPC one. It
// returns 1 on every path, even when the base class reports no hit.
int CSNGSlotOutObj::IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point)
{
    if (!appApi().CZQGameLayer.getisFriendMap()) {
        if (CSNGCatOutObj::IsTouchedEvent(view, point) != 0 && !Havest())
            get_sys_objs_order();
        return 1;
    }
    const auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    const FriendInfo* friendRecord = visited ? visited->getFriendInfo() : nullptr;
    if (friendRecord && friendRecord->getCafeId() != kNpcCafeId) {
        const CSNGUser* user = appApi().CZQGameLayer.getUser();
        const CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
        if (!friends || !friends->fnGetFriendForLogin(friendRecord->getCafeId())) {
            cafereq::messageBox(kTextVisitTitle, kTextNotFriend);
            return 1;
        }
    }
    hudApi().VAZFavorWnd.fnShow_Favor_OutcafeObj(true, this);
    return 1;
}

// Counts only m_orders. fnSettingItem moves finished orders out of that list, so items waiting
// above the building take no slot: with 3 slots, 2 orders in work and 4 finished items, another
// product still fits.
bool CSNGSlotOutObj::fnInputProductCheck() const
{
    return m_info && static_cast<int64_t>(m_orders.size()) < m_info->getSlotCount();
}

// `ct` is the number of seconds since completion, negative while work remains. At second 1000 a ct
// of -30 gives completion at 1030 and a push in 30 seconds; a ct of 20 gives 980, already
// finished. The order is only appended, so callers run fnSettingItem once all are added.
void CSNGSlotOutObj::addOrder(uint32_t orderId, int type, int subtype, int frame, int64_t ct)
{
    auto order = std::make_unique<OutObjOrderInfo>();
    order->orderId = orderId;
    order->type = static_cast<uint8_t>(type);
    order->subType = static_cast<uint8_t>(subtype);
    order->frame = static_cast<uint8_t>(frame);
    order->completeTime = clampTo<int32_t>(static_cast<double>(now() - ct));
    m_orders.push_back(std::move(order));
    // Only a product still in work has a completion ahead to announce.
    if (ct < 0)
        appApi().CZQGameLayer.fnProductCompletedPushRegist(clampTo<int>(-static_cast<double>(ct)));
}

// Rebuilds the building from the login text. That text can list orders of other buildings, so a
// node counts only if its Oid is this building's id, its product has a row and that product
// belongs to one of kFacilities.
void CSNGSlotOutObj::get_sys_objs_order_for_login_Xml(const char* text)
{
    clearItemsAndOrders();
    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    const int self = buildingId();
    // Only the order nodes: other nodes beside them are not orders.
    for (XmlNode* node = root ? root->first_node("SysOrder") : nullptr; node; node = node->next_sibling("SysOrder")) {
        const int oid = attributeAs<int32_t>(node, "Oid");
        const int type = attributeAs<int32_t>(node, "Type");
        const int subtype = attributeAs<int32_t>(node, "SubType");
        const int frame = attributeAs<int32_t>(node, "Frame");
        const ObjData* product = findRow(type, subtype, frame);
        if (!product || !isFacility(product->getReqFacil()) || oid != self)
            continue;
        addOrder(attributeAs<uint32_t>(node, "Sid"), type, subtype, frame, attributeAs<int64_t>(node, "CT"));
    }
    fnSettingItem();
}

// The request names the cafe and the building type, not the single building, so the answer handler
// picks out its own orders by Oid. While either queue holds something, no request is sent and the
// factory window is not opened from here.
void CSNGSlotOutObj::get_sys_objs_order()
{
    // The orders the server lists still hold the items waiting for their stock request.
    if (!m_stockQueue.empty() || !m_sentQueue.empty())
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(buildingType());
    cafereq::post("CSNGSlotOutObj:627", kCategory, "get_sys_objs_order", p, this,
                  httpresponse_selector(&CSNGSlotOutObj::get_sys_objs_order_FromServer),
                  "CSNGSlotOutObj::get_sys_objs_order_FromServer");
}

// Result 0 drops the orders in work, keeps the finished items and opens the window; result 1
// rebuilds both lists from the answer, then opens it. Any other result, or a reply that did not
// pass, changes nothing.
void CSNGSlotOutObj::get_sys_objs_order_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    const int result = static_cast<int>(reply.result());
    if (result == 0) {
        m_orders.clear();
        outsideApi().CSNGOutFactoryWnd.fnOutFactoryShow(true, this);
        return;
    }
    if (result != 1)
        return;

    // The answer replaces what is held; appending to the old lists would show the same order
    // twice.
    clearItemsAndOrders();
    AnswerDocument doc;
    XmlNode* root = doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    // Here the node name carries the building type, for example "SysOrder_5" for type 5, unlike
    // the plain "SysOrder" of the login text.
    const std::string name = "SysOrder_" + std::to_string(buildingType());
    const int self = buildingId();
    for (XmlNode* node = root ? root->first_node(name.c_str()) : nullptr; node;
         node = node->next_sibling(name.c_str())) {
        const int oid = attributeAs<int32_t>(node, "Oid");
        const uint32_t sid = attributeAs<uint32_t>(node, "Sid");
        const int type = attributeAs<int32_t>(node, "Type");
        const int subtype = attributeAs<int32_t>(node, "SubType");
        const int frame = attributeAs<int32_t>(node, "Frame");
        const int64_t ct = attributeAs<int64_t>(node, "CT");
        if (oid != self)
            continue;
        // A product without a row could never be shown or harvested.
        if (!findRow(type, subtype, frame)) {
            engine::logf("CSNGSlotOutObj: order %u names no product %d/%d/%d; skipped", sid, type, subtype, frame);
            continue;
        }
        addOrder(sid, type, subtype, frame, ct);
    }
    fnSettingItem();
    outsideApi().CSNGOutFactoryWnd.fnOutFactoryShow(true, this);
}

// Adds the one new order to those already held, without clearing. In this answer the order id is
// in SOid, and the product comes from `productIndex` within kProductGroup, not from the node.
void CSNGSlotOutObj::fnRecvcreate_sys_objs_order(int productIndex, const char* text)
{
    AnswerDocument doc;
    XmlNode* root = doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (root && m_info) {
        const std::string name = "SysOrder_" + std::to_string(m_info->getObjType());
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* product = table ? table->getObjData(kProductGroup, productIndex) : nullptr;
        if (XmlNode* made = root->first_node(name.c_str())) {
            const uint32_t sid = attributeAs<uint32_t>(made, "SOid");
            const int64_t ct = attributeAs<int64_t>(made, "CT");
            if (product)
                addOrder(sid, product->getType(), product->getSubtype(), product->getSpriteframe(), ct);
            else
                engine::logf("CSNGSlotOutObj: created order %u names no product %d; not added", sid, productIndex);
        }
        // The plain "SysOrder" node carries the durability change here, not an order. Names are
        // compared whole, so it is not confused with the node that has the type suffix.
        if (XmlNode* wear = root->first_node("SysOrder")) {
            // Ribbon is a signed change: 50 with -3 becomes 47, and 98 with 5 stops at 100 if that
            // is the maximum. The sum is 64-bit so it cannot overflow before it is limited, and it
            // never goes below 0.
            int64_t durability = static_cast<int64_t>(m_info->getDRB()) + attributeAs<int32_t>(wear, "Ribbon");
            const ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
            const int max = upgrades ? upgrades->fnDurabilityValueMax_Out(this) : 0;
            // Without upgrade data there is no maximum to hold the counter to.
            if (upgrades && max > 0)
                durability = std::min<int64_t>(durability, max);
            m_info->setDRB(clampTo<int16_t>(static_cast<double>(std::max<int64_t>(durability, 0))));
        }
    }
    fnSettingItem();
    if (outsideApi().CSNGOutFactoryWnd.isVisible())
        outsideApi().CSNGOutFactoryWnd.fnSettingDurability(true);
}

// Turns finished orders into items above the building and leaves the rest in m_orders. Every path
// that adds orders ends here, and so does the tick when one completes. With no orders at all it
// returns at once, leaving items, layout and forge animation as they are.
void CSNGSlotOutObj::fnSettingItem()
{
    if (m_orders.empty())
        return;
    std::stable_sort(m_orders.begin(), m_orders.end(),
                     [](const auto& a, const auto& b) { return a->completeTime < b->completeTime; });

    // One clock reading serves both the loop and the removal below. With a second reading, an
    // order completing in between would be removed without having got an item.
    const int64_t at = now();
    auto* forge = dynamic_cast<CSNGCatOut_ForgeObj*>(this);
    for (const auto& order : m_orders) {
        // Signed: a completion second ahead of the clock is still in work.
        if (static_cast<int64_t>(order->completeTime) > at) {
            if (forge)
                forge->set_effect_Animation(true, false);
            continue;
        }
        const std::string file = spriteFile(order->type, order->subType);
        auto* made = new CSNGCatInnerOrderObj();
        made->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatInnerOrderObj> item(made);
        if (file.empty() || !item->init() ||
            !item->CreateInnerObj(file.c_str(), order->frame, order->type, order->subType, 0)) {
            engine::logf("CSNGSlotOutObj: no item for order %u (%d/%d/%d)", order->orderId, order->type,
                         order->subType, order->frame);
            continue;
        }
        // The item carries the order's id as its own and the building's id beside it, which ties
        // it back to both.
        item->getObjInfo()->setObjsId(order->orderId);
        item->getObjInfo()->setCropObjId(buildingId());
        item->FinishTime = order->completeTime;
        item->setCompleteFlag(true);
        item->setTouchSelect(false);
        // Hidden until Setting_Production_Item decides whether it is among those shown.
        item->setVisible(false);
        addChild(item.get(), kTagItem, kTagItem);
        m_productItems.push_back(item);
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration. An order whose item could not be built goes too, so it is not tried again on
    // later passes.
    m_orders.erase(std::remove_if(m_orders.begin(), m_orders.end(),
                                  [at](const auto& o) { return static_cast<int64_t>(o->completeTime) <= at; }),
                   m_orders.end());

    if (m_orders.empty()) {
        if (forge)
            forge->set_effect_Animation(false, false);
    } else if (!m_productionTick) {
        // The flag keeps a later pass from scheduling the tick a second time.
        schedule(schedule_selector(&CSNGSlotOutObj::fnProductionTick));
        m_productionTick = true;
    }
    // Latest completion first, so the newest product takes the large middle place in the layout.
    std::stable_sort(m_productItems.begin(), m_productItems.end(),
                     [](const auto& a, const auto& b) { return a->FinishTime > b->FinishTime; });
    Setting_Production_Item();
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(7);
}

// Runs every frame but does work only when an order has just come due. Orders are marked first and
// moved afterwards, because fnSettingItem erases from the list this loop walks.
void CSNGSlotOutObj::fnProductionTick(float)
{
    if (m_orders.empty())
        return;
    const int64_t at = now();
    bool marked = false;
    for (const auto& order : m_orders) {
        // Reached or passed: a second the clock skipped still finishes the order.
        if (!order->isDone && static_cast<int64_t>(order->completeTime) <= at) {
            order->isDone = true;
            marked = true;
        }
    }
    if (!marked)
        return;
    fnSettingItem();
    auto& window = outsideApi().CSNGOutFactoryWnd;
    if (window.isVisible()) {
        window.fnOutFactoryShow(true, this);
        window.fnSetSlot(this);
    }
}

// Fans the items out from the middle, odd positions to the right and even ones to the left, each
// pair higher and further out. With a width of 200, item 0 sits at (100, 240), items 1 and 2 at
// (135, 275) and (65, 275), items 3 and 4 at (176, 316) and (24, 316).
void CSNGSlotOutObj::Setting_Production_Item()
{
    const float width = getContentSize().width;
    for (std::size_t i = 0; i < m_productItems.size(); ++i) {
        CSNGCatInnerOrderObj* item = m_productItems[i].get();
        // Items past kShownItems stay in the list, so a later pass can show them once they move
        // up.
        if (i >= static_cast<std::size_t>(kShownItems)) {
            item->setVisible(false);
            continue;
        }
        const int n = static_cast<int>(i);
        // Earlier items are drawn over later ones: 25 for the first, then 23, 22 and so on.
        const int z = n == 0 ? 25 : 24 - n;
        const float scale = n == 0 ? 1.3f : 1.1f;
        const float step = n <= 2 ? 35.0f : 38.0f;
        const float offset = static_cast<float>((n + 1) / 2) * step;
        const float x = n % 2 == 0 ? width / 2 - offset : width / 2 + offset;
        if (item->getParent() == this)
            reorderChild(item, z);
        item->setScale(scale);
        item->setPosition({x, 240 + offset});
        item->setVisible(true);
        // The layout runs again over the same items, and without this each pass would add another
        // endless hop.
        item->stopAllActions();
        // Each hops once every 1.5 s, the outer ones a little later.
        const float delay = n == 0 ? 0.0f : (n <= 2 ? 0.1f : 0.2f);
        // The last pause gives back what the first one took, so the period is equal for all: 0.2 +
        // 0.3 + 1.0 for the outer items, 0 + 0.3 + 1.2 for the first. The items therefore keep
        // their offsets from one another.
        item->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::JumpBy::create(0.3f, {0, 0}, 10, 1),
            engine::DelayTime::create(0.2f - delay + 1.0f))));
    }
}
