// Production in machines: the queue of products in work, the finished products waiting to be
// collected, and the "system_objs" requests that confirm every change. The machine shows a change
// at once and corrects itself from the reply.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQOutLine.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CZQPacketSender.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

constexpr const char* kCategory = "system_objs";
// Recipes and their ingredients are rows of this object-data group.
constexpr int kRecipeGroup = 8;
// Far above the orders of 25 and less that setComplet gives the visible finished icons, so falling
// ingredients and the harvest spark draw in front of them.
constexpr int kIngredientZ = 1000000;
constexpr int kEffectIdle = 2;
constexpr int kDirectIdle = 0;
constexpr int kTagOutline = 5555;
// The tutorial keeps one product at a time until its quest line has passed this index.
constexpr int kTutorialLastQuest = 8;
// Result code of a refused order that makes the reply handler run check_Lake for the product
// before the general message.
constexpr int kResultShortage = -3;
constexpr int kStandBuffHarvestHp = 6;
// The slot purchase of this system building is paid on the blocking road.
constexpr int kSlotBuildingType = 42;
constexpr int kSlotBuildingSubtype = 8;

using server_time::serverNow;
using cafereq::messageBox;
using cafereq::playerRecord;

// Cuts toward zero, so -2.7 becomes -2. The sign survives, which matters for CT, where below zero
// and not below zero mean different states.
int32_t toInt(double v) { return static_cast<int32_t>(v); }

// Null when the shared table is not there yet or gives no row, so callers test the result before
// they use it.
const ObjData* recipeRow(int index)
{
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->getObjData(kRecipeGroup, index) : nullptr;
}

// Gives an empty name when the shared table is missing. takeIngredients skips the icon in that
// case but has already taken the ingredient.
std::string spriteFile(int type, int subtype)
{
    const CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    return categories ? categories->getFilename(type, subtype) : std::string();
}

// An unchecked cast. It holds because every icon this file puts into m_completProducts is a
// CSNGCatInnerOrderObj; adding another kind to that list would break each caller.
CSNGCatInnerOrderObj* asOrder(const engine::RefPtr<CSNGCatInnerObj>& icon)
{
    return static_cast<CSNGCatInnerOrderObj*>(icon.get());
}

// Puts the earliest finish first, because Making_Production treats the front entry as the one in
// work. Finish seconds 1060, 1030, 1090 become 1030, 1060, 1090.
void sortMaking(std::vector<engine::RefPtr<CProductInfo>>& list)
{
    // Equal finish seconds keep the order the server listed them in.
    std::stable_sort(list.begin(), list.end(), [](const engine::RefPtr<CProductInfo>& a, const engine::RefPtr<CProductInfo>& b) {
        return a->getOrderTime() < b->getOrderTime();
    });
}

} // namespace

// The icon is found by its tag and not through a stored pointer, so changing the tag, as
// setComplet does, is enough to end its role. Null means that no product is shown as in work.
CSNGCatInnerOrderObj* CSNGCatInnerObj::getMakingIcon() const
{
    return dynamic_cast<CSNGCatInnerOrderObj*>(getChildByTag(kTagMakingIcon));
}

// Builds an icon that is not yet a child of the machine. The caller has to add it or keep a
// reference before the pool lets go, and has to handle null, which comes back for a missing row or
// a failed setup.
CSNGCatInnerOrderObj* CSNGCatInnerObj::makeProductIcon(ObjData* row, uint32_t orderId, int32_t machineId) const
{
    if (!row)
        return nullptr;
    auto* made = new CSNGCatInnerOrderObj();
    // The pool holds it until the machine takes it.
    made->handCreatorReferenceToPool();
    const std::string file = spriteFile(row->getType(), row->getSubtype());
    if (!made->init() || !made->CreateInnerObj(file.c_str(), row->getSpriteframe(), row->getType(), row->getSubtype(), 0))
        return nullptr;
    // The order number is kept as the object id of the icon. That is how an icon is later matched
    // with its queue entry through getProduct_Id.
    made->getObjInfo()->setObjsId(orderId);
    made->getObjInfo()->setCropObjId(machineId);
    return made;
}

// Sorts one known order into the right list by its remaining time: still running goes to the
// queue, run out becomes a hidden finished icon. Neither list is put in order or laid out here, so
// InitProduct has to follow once all orders are added.
void CSNGCatInnerObj::AddProduct(CProductInfo* product)
{
    if (!product || !product->getProduct_ObjData())
        return;
    if (server_time::remaining(serverNow(), static_cast<uint32_t>(product->getOrderTime())) > 0) {
        m_makingProducts.emplace_back(product);
        return;
    }
    CSNGCatInnerOrderObj* icon = makeProductIcon(product->getProduct_ObjData(), product->getProduct_Id(), product->getMachine_Id());
    if (!icon)
        return;
    icon->FinishTime = product->getOrderTime();
    icon->setCompleteFlag(true);
    icon->setTouchSelect(false);
    icon->setVisible(false);
    addChild(icon, kTagFinishedIcon, kTagFinishedIcon);
    m_completProducts.emplace_back(icon);
}

// Ends the loading that AddProduct began. The queue must be sorted before Making_Production takes
// its front entry, and the finished list before setComplet assigns places by index.
void CSNGCatInnerObj::InitProduct()
{
    if (m_makingProducts.size() >= 2)
        sortMaking(m_makingProducts);
    Making_Production(0, false);
    if (m_completProducts.size() >= 2)
        std::stable_sort(m_completProducts.begin(), m_completProducts.end(),
                         [](const engine::RefPtr<CSNGCatInnerObj>& a, const engine::RefPtr<CSNGCatInnerObj>& b) {
                             // The larger ElapsedTime comes first. The front icon gets the middle
                             // place in setComplet and is the one Havest collects next.
                             return asOrder(a)->ElapsedTime > asOrder(b)->ElapsedTime;
                         });
    setComplet(false);
}

// Takes the recipe's ingredients from the local storage before the server has answered, and drops
// an icon for each that can be drawn. If the order is refused, create_sys_objs_order_FromServer
// reloads the material storage, so nothing is added back by hand.
void CSNGCatInnerObj::takeIngredients(ObjData* recipe)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const engine::Size size = getContentSize();
    float delay = 0;
    for (int k = 0; k < 4; ++k) {
        // A recipe has four ingredient places, and an index below 1 marks an unused one. The loop
        // goes on after a gap, since a later place may still be filled.
        const int index = recipe->getIngIndex(k);
        if (index < 1)
            continue;
        ObjData* ingredient = const_cast<ObjData*>(recipeRow(index));
        if (!ingredient)
            continue;
        // Taken whether or not an icon can show it.
        storage->SubStorage_Obj(ingredient, recipe->getAmount(k));
        const std::string file = spriteFile(ingredient->getType(), ingredient->getSubtype());
        if (file.empty())
            continue;
        CZQBaseSprite* icon = CZQBaseSprite::create(file.c_str());
        if (!icon)
            continue;
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->ChangeFrame(ingredient->getSpriteframe());
        icon->setPosition({size.width * 0.5f, size.height - 10});
        // Each icon waits for its turn, sinks by half the machine's height plus 20 while it
        // shrinks to nothing, and then removes itself. Three drawn ingredients start at 0, 0.5 and
        // 1 second; one without an icon uses up no turn.
        icon->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(engine::MoveBy::create(1.0f, {0, -(size.height * 0.5f) - 20}), engine::ScaleTo::create(1.0f, 0)),
            engine::RemoveSelf::create()));
        addChild(icon, kIngredientZ, kTagIngredient);
        delay += 0.5f;
    }
}

// Does two jobs. With index 0 it brings the making icon in line with the front of the queue; with
// any other index it orders that recipe row and queues it. It returns true only when a new order
// was queued, so a refresh gives false even when it changed the icon.
bool CSNGCatInnerObj::Making_Production(int index, bool withRibbon)
{
    CSNGObjectInfo* info = getObjInfo();
    if (!info || !m_row)
        return false;
    auto& quests = questsApi().CSNGNew_QuestMgr;
    if (quests.getCurrentQuestType(0) == 0 && quests.getCurrentQuestIndex(0) <= kTutorialLastQuest &&
        !m_makingProducts.empty())
        return false;

    // The product the icon should stand for. Left null when nothing is in work or the order was
    // turned down.
    engine::RefPtr<CProductInfo> shown;
    bool started = false;
    const bool orderCall = index != 0;
    if (!orderCall) {
        if (!m_makingProducts.empty())
            shown = m_makingProducts.front();
    } else if (static_cast<int>(m_makingProducts.size()) >= info->getCurrent_Slot()) {
        // With 3 slots the fourth order stops here. This and the two empty branches below, for an
        // unknown recipe and for a positive check_Lake, queue nothing but still reach the window
        // update at the end.
        messageBox(374, 375);
    } else if (ObjData* recipe = const_cast<ObjData*>(recipeRow(index)); !recipe) {
    } else if (!withRibbon && uiApi().CZQWndControler.check_Lake(this, recipe)) {
    } else {
        if (!cafereq::passGate("CSNGCatInnerObj:7692"))
            return false;
        // The request goes first: if it is refused, no new entry is queued and no ingredient is
        // taken.
        if (!create_sys_objs_order(recipe, withRibbon))
            return false;
        // A worn-out machine works at half speed.
        const bool worn = info->getDRB() >= outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax(m_row->getType());
        engine::RefPtr<CProductInfo> order(new CProductInfo());
        // The RefPtr took its own reference, so the one from new is given up here and the object
        // lives as long as some RefPtr holds it.
        order->release();
        order->setMachine_Id(static_cast<int32_t>(info->getObjsId()));
        order->setProduct_ObjData(recipe);
        // A local estimate until the reply brings the server's time. At server second 1000 a build
        // time of 60 gives 1060, or 1120 on a worn machine. No product id is set here: an id of 0
        // is what marks the order as unconfirmed for dropUnconfirmedOrder and the reply.
        order->setOrderTime(static_cast<int32_t>(serverNow()) + recipe->getBuildTime() * (worn ? 2 : 1));
        m_makingProducts.push_back(order);
        takeIngredients(recipe);
        shown = order;
        started = true;
    }

    CSNGCatInnerOrderObj* icon = getMakingIcon();
    // Creates the icon under the making tag and leaves it hidden. It can return null, which is why
    // the refresh below tests the icon again before setting its times.
    const auto makeIcon = [this](CProductInfo& product) {
        CSNGCatInnerOrderObj* made = makeProductIcon(product.getProduct_ObjData(), product.getProduct_Id(), product.getMachine_Id());
        if (!made)
            return static_cast<CSNGCatInnerOrderObj*>(nullptr);
        made->FinishTime = product.getOrderTime();
        made->setCompleteFlag(false);
        made->setTouchSelect(false);
        made->setVisible(false);
        addChild(made, 1, kTagMakingIcon);
        return made;
    };
    // Puts direction, litter status and effect back to rest when no product is in work.
    const auto idle = [this, info] {
        setObjDirect(kDirectIdle);
        info->setLitterStatus(0);
        SetObjEffect(kEffectIdle);
    };
    // Without an icon, the machine either gets one for the product or goes idle. With an icon, a
    // new order changes nothing, since it waits behind the product already shown.
    if (!icon) {
        if (shown)
            makeIcon(*shown);
        else
            idle();
    } else if (!orderCall) {
        if (shown) {
            // The icon is replaced only when it stands for another order. If it shows order 7 and
            // the front is now 9, a new one is made; if the front is still 7, just its times are
            // set again.
            if (icon->getObjInfo()->getObjsId() != shown->getProduct_Id()) {
                icon->removeFromParentAndCleanup(true);
                icon = makeIcon(*shown);
            }
            if (icon) {
                icon->FinishTime = shown->getOrderTime();
                icon->ElapsedTime = 0;
            }
        } else {
            icon->removeFromParentAndCleanup(true);
            idle();
        }
    }
    tradeApi().CSNGMachineWnd.Updata_Production(this);
    return started;
}

// Takes back the first queue entry that still has id 0, together with its icon. Does nothing when
// every entry has its order number.
void CSNGCatInnerObj::dropUnconfirmedOrder()
{
    const auto pending = std::find_if(m_makingProducts.begin(), m_makingProducts.end(),
                                      [](const engine::RefPtr<CProductInfo>& p) { return p->getProduct_Id() == 0; });
    if (pending == m_makingProducts.end())
        return;
    // Compared before the erase, because the iterator is invalid afterwards. The id test spares
    // the icon of an earlier, confirmed order that is still in work.
    if (CSNGCatInnerOrderObj* icon = getMakingIcon(); icon && icon->getObjInfo()->getObjsId() == (*pending)->getProduct_Id())
        icon->removeFromParentAndCleanup(true);
    m_makingProducts.erase(pending);
    Making_Production(0, false);
}

// Checks and sends one order. False means that no request went out, and the caller must then not
// queue the product. What the reply needs later is left in m_orderedProduct and m_lastCommand.
bool CSNGCatInnerObj::create_sys_objs_order(ObjData* product, bool withRibbon)
{
    if (!product || !getObjInfo())
        return false;
    const int finished = static_cast<int>(m_completProducts.size());
    engine::logf("### nProductionCount %d ###", finished);
    if (finished > kMaxFinishedProducts) {
        dropUnconfirmedOrder();
        messageBox(133, 3726);
        return false;
    }
    if (!cafereq::passGate("CSNGCatInnerObj:9058")) {
        dropUnconfirmedOrder();
        return false;
    }
    RequestParams p(cafereq::playerCafeId());
    p.add(static_cast<int>(getObjInfo()->getObjsId()))
        .add(product->getType())
        .add(product->getSubtype())
        .add(product->getSpriteframe())
        .add(0)
        .add(0);
    const char* command = withRibbon ? "create_sys_objs_order_with_ribbon" : "create_sys_objs_order";
    // Kept as plain numbers, so the quest count in the reply does not depend on the queue entry,
    // which a re-read may have removed by then.
    m_orderedProduct = std::array<int, 3>{product->getType(), product->getSubtype(), product->getSpriteframe()};
    m_lastCommand = command;
    cafereq::send(kCategory, command, p, this, httpresponse_selector(&CSNGCatInnerObj::create_sys_objs_order_FromServer),
                  "CSNGCatInnerObj::create_sys_objs_order_FromServer");
    return true;
}

// Confirms or takes back the order that Making_Production queued ahead of the answer. An accepted
// order gets its number and the server's times; otherwise the entry and its icon go, the next
// product moves up and the material storage is reloaded.
void CSNGCatInnerObj::create_sys_objs_order_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto ordered = std::move(m_orderedProduct);
    // Moving the value out would leave the member still counting as filled, so it is emptied
    // explicitly and a later reply cannot count the same product again.
    m_orderedProduct.reset();
    CSNGObjectInfo* info = getObjInfo();
    if (!info || !m_row)
        return;
    engine::RefPtr<CProductInfo> pending;
    // The first entry without an id is taken as the one this reply is about. The RefPtr keeps it
    // alive even if the queue has been rebuilt meanwhile.
    for (const auto& p : m_makingProducts)
        if (p->getProduct_Id() == 0) {
            pending = p;
            break;
        }
    const CurlAnswer reply(response);
    AnswerDocument doc;
    // Null stands for a failed request and for text that cannot be parsed alike, so one test of
    // root covers both.
    XmlNode* root = reply.succeeded() && doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    bool accepted = false;
    if (root) {
        char name[32];
        // The element name carries the machine's type: type 42 looks for SysOrder_42.
        std::snprintf(name, sizeof name, "SysOrder_%d", info->getObjType());
        if (XmlNode* order = root->first_node(name)) {
            const auto orderId = static_cast<uint32_t>(first_attributeVal(order, "SOid"));
            const int32_t ct = toInt(first_attributeVal(order, "CT"));
            const int32_t bt = toInt(first_attributeVal(order, "BT"));
            appApi().CZQGameLayer.fnProductCompletedPushRegist(bt);
            if (pending) {
                // CT is negative while time is left, so subtracting it gives the finish second. At
                // 1000, a CT of -60 gives 1060, and a CT of 5 gives 995, which has already passed.
                const int32_t finish = static_cast<int32_t>(serverNow()) - ct;
                CSNGCatInnerOrderObj* icon = getMakingIcon();
                // Both ids are still 0 if the icon belongs to this order. The comparison therefore
                // has to come before setProduct_Id below; with the new number already in the
                // entry, the icon would no longer match.
                if (icon && icon->getObjInfo()->getObjsId() == pending->getProduct_Id()) {
                    icon->getObjInfo()->setObjsId(orderId);
                    if (ct < 0) {
                        icon->FinishTime = finish;
                        icon->ElapsedTime = 0;
                    } else {
                        // Elapsed equal to finish is the same state Commit_Production sets for a
                        // product that needs no more time.
                        icon->ElapsedTime = icon->FinishTime;
                    }
                }
                pending->setOrderTime(finish);
                pending->setProduct_Id(orderId);
                if (icon) {
                    const ObjData* row = pending->getProduct_ObjData();
                    CZQOrvaneLog::instance().fnObjLogSetting(row->getType(), row->getSubtype(), row->getSpriteframe(), 1);
                }
            }
            accepted = true;
            // Counted once the server took the order, not when it was asked for.
            if (ordered)
                questsApi().CSNGVillageQuestMgr.CheckVillageQuest(90, (*ordered)[0], (*ordered)[1], (*ordered)[2], 1, 0, 0, 0);
        }
        // A Result 1 answer used the machine whether or not it named the order: its durability,
        // record and quests count it, and the failure below only takes the unnamed order back.
        auto& upgrades = outsideApi().ZQUpgradeObjectData;
        // A call with 0 serves as a reading, so the values on both sides of the update can be
        // logged. The log turns them round into what is left: with a maximum of 100 and a reading
        // of 30, BFD is 70.
        const int before = upgrades.fnDurabilityValue(this, 0);
        const int max = upgrades.fnDurabilityValueMax(m_row->getType());
        int used = 0;
        if (XmlNode* durability = root->first_node("SysOrder")) {
            used = toInt(first_attributeVal(durability, "Ribbon"));
            upgrades.fnDurabilityValue(this, used);
            tradeApi().CSNGMachineWnd.fnUpdateDurability(this);
        }
        const int after = upgrades.fnDurabilityValue(this, 0);
        CZQOrvaneLog::instance().SendLog(kCategory, m_lastCommand,
                                         engine::formatString("BFD:%d; UseD:%d; AFD:%d; nMax:%d; ObjType:%d", max - before,
                                                              used, max - after, max, m_row->getType()));
        questsApi().CSNGNew_QuestMgr.checkCompletQuest(8);
        tradeApi().CSNGMachineWnd.Updata_Production(this);
    }
    if (accepted)
        return;
    if (reply.passed() && static_cast<int>(reply.result()) == kResultShortage && pending)
        uiApi().CZQWndControler.check_Lake(this, pending->getProduct_ObjData());
    messageBox(0, 14);
    if (pending) {
        // Only the icon of the refused order goes; one that shows an earlier order has another id
        // and stays.
        if (CSNGCatInnerOrderObj* icon = getMakingIcon(); icon && icon->getObjInfo()->getObjsId() == pending->getProduct_Id())
            icon->removeFromParentAndCleanup(true);
        // A re-read in between may have replaced the queue already.
        if (const auto at = std::find(m_makingProducts.begin(), m_makingProducts.end(), pending); at != m_makingProducts.end())
            m_makingProducts.erase(at);
        // Has to follow the erase, so that the refresh sees the next product at the front, or an
        // empty queue and goes idle.
        Making_Production(0, false);
    }
    // The ingredients went before the answer: the server's material storage gives them back.
    CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kMaterial, nullptr);
}

// With done set, moves the product in work to the finished list, reusing its icon, and starts
// showing the next one. In both cases it then places all finished icons anew, so callers pass
// false when they only changed the list.
void CSNGCatInnerObj::setComplet(bool done)
{
    CSNGCatInnerOrderObj* icon = getMakingIcon();
    if (icon)
        icon->setVisible(false);
    if (done && icon) {
        const uint32_t id = icon->getObjInfo()->getObjsId();
        // An order without a number cannot be completed: it stays in the queue until its reply has
        // named it.
        const auto record = std::find_if(m_makingProducts.begin(), m_makingProducts.end(), [id](const engine::RefPtr<CProductInfo>& p) {
            return p->getProduct_Id() != 0 && p->getProduct_Id() == id;
        });
        if (record != m_makingProducts.end()) {
            engine::RefPtr<CSNGCatInnerOrderObj> keep(icon);
            icon->getObjInfo()->setCropObjId((*record)->getMachine_Id());
            m_makingProducts.erase(record);
            m_completProducts.emplace_back(icon);
            if (icon->getParent() != this) {
                if (icon->getParent())
                    icon->removeFromParentAndCleanup(false);
                addChild(icon, kTagFinishedIcon, kTagFinishedIcon);
            } else {
                // With the new tag getMakingIcon no longer finds this icon. Without that, the
                // Making_Production call below would take it for the current one and remove it.
                icon->setTag(kTagFinishedIcon);
            }
            icon->setVisible(false);
            Making_Production(0, false);
        }
    }

    const float width = getContentSize().width;
    for (std::size_t i = 0; i < m_completProducts.size(); ++i) {
        CSNGCatInnerOrderObj* shown = asOrder(m_completProducts[i]);
        // Icons past the limit stay in the list, hidden, and move into view as those before them
        // are collected.
        if (i >= static_cast<std::size_t>(kShownFinishedIcons)) {
            shown->setVisible(false);
            continue;
        }
        // The first icon sits in the middle, larger and on top; the others alternate right and
        // left, each pair further out and higher. On a width of 100, icons 0 to 4 get x 50, 68,
        // 32, 76, 24 and y 120, 138, 138, 146, 146, with orders 25, 23, 22, 21, 20.
        const int n = static_cast<int>(i);
        const int z = n == 0 ? 25 : 24 - n;
        const float scale = n == 0 ? 0.7f : 0.5f;
        const float step = n <= 2 ? 18.0f : 13.0f;
        const float off = static_cast<float>((n + 1) / 2) * step;
        const float x = width * 0.5f + (n % 2 == 1 ? off : -off);
        const float y = 140 + off - 20;
        if (shown->getParent() == this)
            reorderChild(shown, z);
        shown->setScale(scale);
        shown->setPosition({x, y});
        shown->setVisible(true);
        // The layout runs again after every change, and an earlier endless bounce would otherwise
        // run on beside the new one.
        shown->stopAllActions();
        // Every icon bounces once every 1.5 s, the later ones a little after the first.
        const float delay = n == 0 ? 0.0f : (n <= 2 ? 0.1f : 0.2f);
        // The last wait is shortened by the first, as in 0.2 + 0.3 + 1.0, so the icons keep their
        // offset and do not drift apart.
        shown->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::JumpBy::create(0.3f, {0, 0}, 10, 1), engine::DelayTime::create(1.2f - delay))));
    }
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(7);
}

// Collects the front finished product into storage. All checks come before the first change, so
// false leaves lists, storage and health as they were. The reason is left in flags: setLackAvataHP
// for too little health, m_textVisible for a full storage.
bool CSNGCatInnerObj::Havest()
{
    m_textVisible = false;
    if (m_completProducts.empty() || !m_row || !getObjInfo())
        return false;
    auto& window = tradeApi().CSNGMachineWnd;
    window.setLackAvataHP(false);
    // Holds the icon through the end of the method, after the list and the parent have both let go
    // of it.
    engine::RefPtr<CSNGCatInnerOrderObj> icon(asOrder(m_completProducts.front()));
    ObjData* product = icon->getObjData();
    auto& upgrades = outsideApi().ZQUpgradeObjectData;
    const int t = product->getBuildTime();
    const int reduction = upgrades.fnObjUpgradeTimeReduction(product->getReqFacil());
    // The saving is rounded up in the player's favour: 7 percent of 90 is 6.3, counted as 7, which
    // leaves 83.
    const int reduced = t - static_cast<int>(std::ceil(static_cast<float>(t) * static_cast<float>(reduction) / 100.0f));
    const CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    int cost = CZQObjectTables::getObjTables()->getNeedAvataHPAtOrderTime(reduced) -
               (buffs ? buffs->getActiveValue(kStandBuffHarvestHp) : 0) - upgrades.fnObjUpgradeAvataHP(m_row->getType());
    // Buff and upgrade may use up the whole cost, as in 5 - 3 - 2, but a harvest still takes at
    // least 1.
    if (cost < 1)
        cost = 1;
    UserData* record = playerRecord();
    if (!record || record->getUserHp() < cost) {
        window.setLackAvataHP(true);
        return false;
    }
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int kind = product->getInven();
    if (storage->getStorageMaxCount(kind) <= storage->getStorageCount(kind)) {
        m_textVisible = true;
        questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(2);
        return false;
    }

    appApi().CZQGameLayer.setStock_sys_obj_order(true);
    // The bonus is rounded up as well: 10 with an added value of 0.25 gives 2.5, counted as 3, so
    // 13 in all.
    const int exp = product->getExp() +
                    static_cast<int>(std::ceil(static_cast<float>(product->getExp()) *
                                               upgrades.fnUpgradeEXAddValue(static_cast<int>(getObjInfo()->getObjsId()))));
    const engine::Point at = cafe_fly::worldPosition(*this);
    cafe_fly::reward(at, cafe_fly::kExp, exp);
    if (CZQBaseSprite* spark = CZQBaseSprite::create("acquire_eff.spr")) {
        const engine::Size size = getContentSize();
        spark->setPosition({size.width * 0.5f, size.height * 0.5f});
        addChild(spark, kIngredientZ);
        spark->StartAnimation();
        spark->runAction(engine::Sequence::create(engine::DelayTime::create(spark->getAniFrameTotalTime()),
                                                  engine::RemoveSelf::create()));
    }
    CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(icon.get(), at, cafe_fly::kStorage, cafe_fly::kScale,
                                                                  cafe_fly::kScale, 1, kind, false, 1.0f, nullptr,
                                       71, 200, 62);
    // The entry is handed over before the icon leaves the machine and carries its own references
    // to the row, the object info and the icon.
    storage->AddStorage_Obj_From_Machine(
        StockEntry{engine::RefPtr<ObjData>(product), engine::RefPtr<CSNGObjectInfo>(icon->getObjInfo()),
                   engine::RefPtr<engine::Ref>(icon.get())});
    m_completProducts.erase(m_completProducts.begin());
    icon->stopAllActions();
    icon->removeFromParentAndCleanup(true);
    setComplet(false);
    // The check above made sure the health is at least the cost, so the result cannot fall below
    // zero.
    record->setUserHp(static_cast<int16_t>(record->getUserHp() - cost));
    return true;
}

// Returns 1 when the touch was used and 0 when it hit no icon. The touched icon only triggers the
// collecting: Havest takes the front one, whichever was hit.
int CSNGCatInnerObj::fnProductIconTouch(const engine::Point& point)
{
    const CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return 0;
    // The collect below takes an icon off the list: walk a copy.
    const std::vector<engine::RefPtr<CSNGCatInnerObj>> icons = m_completProducts;
    for (const auto& icon : icons) {
        if (!icon->IsTouch(point) || info->getCurrent_Slot() <= 0 || info->getObjType() == kSlotBuildingType)
            continue;
        if (Havest())
            return 1;
        // Nothing could be collected, so the lists are read again from the server and the machine
        // window opens.
        get_products();
        if (CZQBaseSprite* box = getEffectBox())
            box->setVisible(false);
        tradeApi().CSNGMachineWnd.setShow(this);
        return 1;
    }
    return 0;
}

// Finishes the product in work at once for ribbons, priced by the seconds still left. The icon is
// switched to finished before the answer, while the queue entry stays where it is until the
// re-read.
void CSNGCatInnerObj::Commit_Production()
{
    CSNGCatInnerOrderObj* icon = getMakingIcon();
    if (!icon || !getObjInfo()) {
        messageBox(376, 377);
        return;
    }
    const int price = CZQObjectTables::getObjTables()->getNeedRibbonAtOrderTime(
        static_cast<int>(server_time::remaining(serverNow(), static_cast<uint32_t>(icon->FinishTime))));
    UserData* record = playerRecord();
    if (!record || record->getTimeCoupon() < price) {
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->fnCheckCashGold(72, price);
        return;
    }
    if (!cafereq::passGate("CSNGCatInnerObj:8108"))
        return;
    engine::RefPtr<CSNGCatInnerOrderObj> keep(icon);
    const uint32_t orderId = icon->getObjInfo()->getObjsId();
    // Remembered for the log entry in the reply, when the making icon may already belong to
    // another product.
    m_commitProductData = icon->getObjData();
    icon->ElapsedTime = icon->FinishTime;
    icon->setCompleteFlag(true);
    icon->setMateralEffect(false);
    RequestParams p(cafereq::playerCafeId());
    p.add(getObjInfo()->getObjType()).add(static_cast<int>(orderId)).add(static_cast<int>(getObjInfo()->getObjsId()));
    cafereq::send(kCategory, "stock_sys_obj_order_with_ribbon", p, this,
                  httpresponse_selector(&CSNGCatInnerObj::Commit_Production_FromServer),
                  "CSNGCatInnerObj::Commit_Production_FromServer");
}

void CSNGCatInnerObj::Commit_Production_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded() && m_row) {
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(95, m_row->getType(), m_row->getSubtype(), m_row->getSpriteframe(),
                                                         1, 0, 0, 0);
        if (m_commitProductData)
            CZQOrvaneLog::instance().fnObjLogSetting(m_commitProductData->getType(), m_commitProductData->getSubtype(),
                                                     m_commitProductData->getSpriteframe(), 1);
        CZQOrvaneLog::instance().SendLog(kCategory, "stock_sys_obj_order_with_ribbon", "");
    } else {
        messageBox(376, 276);
    }
    // Asked for after success and failure alike, so the server's list replaces what
    // Commit_Production assumed.
    get_products();
}

// Cancels the order the making icon shows, not one waiting behind it. Nothing is removed locally;
// the queue changes with the re-read that follows the reply.
void CSNGCatInnerObj::cancel_sys_obj_order()
{
    if (!getObjInfo() || !cafereq::passGate("CSNGCatInnerObj:7992"))
        return;
    CSNGCatInnerOrderObj* icon = getMakingIcon();
    if (!icon) {
        messageBox(376, 377);
        return;
    }
    m_cancelProductData = icon->getObjData();
    RequestParams p(cafereq::playerCafeId());
    p.add(getObjInfo()->getObjType()).add(static_cast<int>(icon->getObjInfo()->getObjsId()));
    cafereq::send(kCategory, "cancel_sys_obj_order", p, this, httpresponse_selector(&CSNGCatInnerObj::CB_cancel_sys_obj_order),
                  "CSNGCatInnerObj::CB_cancel_sys_obj_order");
}

void CSNGCatInnerObj::CB_cancel_sys_obj_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(88, 0, 0, 0, 0, 0, 0, 0);
        if (m_cancelProductData)
            CZQOrvaneLog::instance().fnObjLogSetting(m_cancelProductData->getType(), m_cancelProductData->getSubtype(),
                                                     m_cancelProductData->getSpriteframe(), 1);
        CZQOrvaneLog::instance().SendLog(kCategory, "cancel_sys_obj_order", "");
    }
    get_products();
}

// Asks by machine type, not by machine, so the answer can list orders of other machines of that
// type. get_products_FromServer picks out its own.
void CSNGCatInnerObj::get_products()
{
    if (!getObjInfo())
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(getObjInfo()->getObjType());
    cafereq::post("CSNGCatInnerObj:9328", kCategory, "get_sys_objs_order", p, this,
                  httpresponse_selector(&CSNGCatInnerObj::get_products_FromServer), "CSNGCatInnerObj::get_products_FromServer");
}

// Rebuilds both lists from the server's answer, then sorts, refreshes the making icon and lays out
// the finished ones. These last steps also run after a failed answer, on the old lists.
void CSNGCatInnerObj::get_products_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return;
    const CurlAnswer reply(response);
    AnswerDocument doc;
    XmlNode* root = reply.succeeded() && doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    // A failed answer leaves the lists as they were: the machine keeps what it showed.
    if (root) {
        // Entries that are still without a number go too. The reply to such an order therefore
        // holds its own reference and searches the queue before erasing.
        m_makingProducts.clear();
        // The icons are children of the machine as well as list entries, so clearing the list
        // alone would leave them on screen.
        for (const auto& icon : m_completProducts) {
            icon->stopAllActions();
            if (icon->getParent())
                icon->removeFromParentAndCleanup(true);
        }
        if (engine::Node* outlined = getChildByTag(kTagOutline))
            CZQOutLine::_OutLineInstance->removeStroke(outlined);
        m_completProducts.clear();
        // Read once, so that all orders of one answer are measured from the same second.
        const int32_t now = static_cast<int32_t>(serverNow());
        const long cafe = cafereq::playerCafeId();
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        char name[32];
        std::snprintf(name, sizeof name, "SysOrder_%d", info->getObjType());
        for (XmlNode* n = root->first_node(name); n; n = n->next_sibling(name)) {
            const int32_t machineId = toInt(first_attributeVal(n, "Oid"));
            const int32_t cafeId = toInt(first_attributeVal(n, "Cid"));
            const auto orderId = static_cast<uint32_t>(first_attributeVal(n, "Sid"));
            const int32_t ct = toInt(first_attributeVal(n, "CT"));
            const int type = toInt(first_attributeVal(n, "Type"));
            const int subtype = toInt(first_attributeVal(n, "SubType"));
            const int frame = toInt(first_attributeVal(n, "Frame"));
            // Both the machine and the cafe must match, or a machine would show the products of
            // its neighbours.
            if (machineId != static_cast<int32_t>(info->getObjsId()) || cafeId != cafe)
                continue;
            ObjData* row = table ? table->FindObjData(type, subtype, frame) : nullptr;
            if (!row)
                continue;
            // Below zero the order is still running: at 1000, a CT of -30 finishes at 1030 and
            // registers a notice 30 seconds ahead. Zero or more makes a finished icon, hidden
            // until setComplet places it.
            if (ct < 0) {
                engine::RefPtr<CProductInfo> order(new CProductInfo());
                order->release();
                order->setProduct_Id(orderId);
                order->setMachine_Id(machineId);
                order->setProduct_ObjData(row);
                order->setOrderTime(now - ct);
                m_makingProducts.push_back(order);
                appApi().CZQGameLayer.fnProductCompletedPushRegist(-ct);
            } else if (CSNGCatInnerOrderObj* icon = makeProductIcon(row, orderId, machineId)) {
                icon->setCompleteFlag(true);
                icon->setTouchSelect(false);
                icon->setVisible(false);
                addChild(icon, kTagFinishedIcon, kTagFinishedIcon);
                m_completProducts.emplace_back(icon);
            }
        }
    }
    sortMaking(m_makingProducts);
    Making_Production(0, false);
    setComplet(false);
}

// Buys one more production slot. True means that the slot was added or the request was sent; in
// the second case the count changes only with the reply.
bool CSNGCatInnerObj::AddSlot()
{
    CSNGObjectInfo* info = getObjInfo();
    if (!info || !m_row)
        return false;
    const int slots = info->getCurrent_Slot() + 1;
    // The price follows the number of slots beyond the basic ones. With 2 basic and 3 current
    // slots, the new one is the fourth and is priced as the second extra.
    const int price = CZQObjectTables::getObjTables()->getNeedRibbonAtAddQueue(slots - m_row->getBasicQueue());
    if (slots > m_row->getMaxQueue())
        return false;
    UserData* record = playerRecord();
    if (!record || static_cast<long long>(record->getCash()) < price) {
        if (CZQWndControler* controller = CZQWndControler::sharedUIController())
            controller->fnCheckCashGold(18, price);
        return false;
    }
    const long cafe = cafereq::playerCafeId();
    if (m_row->getType() == kSlotBuildingType && m_row->getSubtype() == kSlotBuildingSubtype) {
        CZQPacketSender* sender = CZQPacketSender::getPacketSender()->set_cafe(static_cast<int>(cafe), 0, -price, 0);
        if (sender && static_cast<int>(sender->getResult()) == 1) {
            // Set directly, because this road returns its result here and AddSlot_FromServer does
            // not run for it.
            info->setCurrent_Slot(slots);
            return true;
        }
    }
    RequestParams p(cafe);
    p.add(static_cast<int>(info->getObjsId())).add(0);
    if (!cafereq::post("CSNGCatInnerObj:8451", kCategory, "add_system_obj_slot", p, this,
                       httpresponse_selector(&CSNGCatInnerObj::AddSlot_FromServer), "CSNGCatInnerObj::AddSlot_FromServer")) {
        // Nothing was sent, so no reply will end the purchase.
        m_addSlotCommunication = false;
        return false;
    }
    return true;
}

void CSNGCatInnerObj::AddSlot_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    CSNGObjectInfo* info = getObjInfo();
    const CurlAnswer reply(response);
    AnswerDocument doc;
    XmlNode* root = reply.succeeded() && doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    if (root && info && m_row) {
        // The server's count is taken as it stands instead of adding one, so a local count that
        // had drifted is corrected. Without this element the count stays unchanged.
        if (XmlNode* slot = root->first_node("AddSysSlot"))
            info->setCurrent_Slot(toInt(first_attributeVal(slot, "Slots")));
        CZQOrvaneLog::instance().fnObjLogSetting(m_row->getType(), m_row->getSubtype(), m_row->getSpriteframe(), 1);
        CZQOrvaneLog::instance().SendLog(kCategory, "add_system_obj_slot", engine::formatString("Slot:%d", info->getCurrent_Slot()));
        tradeApi().CSNGMachineWnd.setSlots(info->getCurrent_Slot(), false);
    } else {
        messageBox(0, 14);
    }
    // Cleared after success and failure alike, since the exchange is over either way.
    m_addSlotCommunication = false;
}
