#include "outside/CSNGOutFactoryIcons.h"

#include <cmath>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "hud/HudApi.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kPictureScale = 1.2f;

CZQBaseSpriteWnd* part(CZQBaseSpriteWnd* button, const char* name) { return button ? button->WndAtName(name) : nullptr; }

void setPartText(CZQBaseSpriteWnd* button, const char* name, const std::string& text)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(part(button, name)))
        l->setString(text.c_str());
}

bool unlocked(const ObjData* product) { return product && product->getReqLevel() <= playersvc::playerLevel(); }

} // namespace

CZQBaseSpriteWnd* CSNGOutFactoryIcons::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

CZQBaseSpriteWnd* CSNGOutFactoryIcons::button(int k) const
{
    for (CZQBaseSpriteWnd* w : childWindows())
        if (w->getWindType() == WND_KIND_BUTTON && w->getIndex() == k)
            return w;
    return nullptr;
}

void CSNGOutFactoryIcons::initIcons()
{
    for (int k = kProductFirst; k <= kProductLast; ++k)
        if (CZQBaseSpriteWnd* b = button(k))
            m_places[static_cast<std::size_t>(k - 1)] = b->getPosition();
}

void CSNGOutFactoryIcons::fnSetIcon(const engine::RefArray<ObjData>& products)
{
    m_products = products;
    const int n = static_cast<int>(m_products.size());
    const int pages = (n + kPerPage - 1) / kPerPage;
    setShown(kNextPage, pages > 1);
    if (m_page >= pages)
        m_page = 0;
    const int level = playersvc::playerLevel();
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    for (int k = kProductFirst; k <= kProductLast; ++k) {
        tagOUTFACTORYITEM& item = m_items[static_cast<std::size_t>(k - 1)];
        item.button = button(k);
        const int at = k - 1 + kPerPage * m_page;
        item.product = at < n ? m_products[static_cast<std::size_t>(at)] : nullptr;
        CZQBaseSpriteWnd* b = item.button;
        if (!b)
            continue;
        if (!item.product) {
            b->setVisible(false);
            continue;
        }
        ObjData* product = item.product;
        b->setVisible(true);
        b->setPosition(m_places[static_cast<std::size_t>(k - 1)]);
        if (CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(product->getType(), product->getSubtype());
            if (!file.empty())
                b->setWndImage(file.c_str(), product->getSpriteframe(), true);
        }
        b->setScale(kPictureScale);
        setPartText(b, "num_endu", std::to_string(tables->getNeedRibbonAtOrderTime(product->getBuildTime())));
        const bool locked = product->getReqLevel() > level;
        b->setGray(locked, true);
        CZQBaseSpriteWnd* num = part(b, "num");
        // The count's backdrop is the label's parent when it has one of its own.
        engine::Node* countBox = num && num->getParent() != b ? num->getParent() : num;
        if (countBox)
            countBox->setVisible(!locked);
        if (CZQBaseSpriteWnd* arrow = part(b, "arrow"))
            arrow->setVisible(!locked);
        if (!locked)
            setPartText(b, "num", std::to_string(storage ? storage->getStorage_Obj_Count(product) : 0));
    }
}

void CSNGOutFactoryIcons::fniConInit()
{
    if (m_dragIndex >= kProductFirst && m_dragIndex <= kProductLast)
        if (CZQBaseSpriteWnd* b = button(m_dragIndex))
            b->setPosition(m_places[static_cast<std::size_t>(m_dragIndex - 1)]);
    m_dragIndex = 0;
    m_fired = false;
    m_offset = {};
}

void CSNGOutFactoryIcons::dragMove(const engine::Point& point)
{
    if (m_dragIndex == 0)
        return;
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    if (!window)
        return;
    const engine::Point delta{point.x - m_last.x, point.y - m_last.y};
    m_last = point;
    m_offset = {m_offset.x + delta.x, m_offset.y + delta.y};
    const bool inside = window->containsWorldPoint(point);
    if (std::fabs(m_offset.x) <= kFollowLimit && std::fabs(m_offset.y) <= kFollowLimit && inside) {
        if (CZQBaseSpriteWnd* b = button(m_dragIndex))
            b->setPosition(b->getPositionX() + delta.x, b->getPositionY() + delta.y);
        return;
    }
    m_offset = {m_offset.x - delta.x, m_offset.y - delta.y};
    if (!inside) {
        fniConInit();
        return;
    }
    if (m_fired)
        return;
    m_fired = true;
    CSNGSlotOutObj* building = window->getOutObj();
    const ObjData* product = m_items[static_cast<std::size_t>(m_dragIndex - 1)].product;
    // A full queue keeps the fired drag where it is until the finger lifts.
    if (building && building->fnInputProductCheck() && unlocked(product))
        fnCreateProduct(m_dragIndex);
}

void CSNGOutFactoryIcons::fnCreateProduct(int k)
{
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    if (!window || k < kProductFirst || k > kProductLast)
        return;
    m_bDrag = true;
    ObjData* product = m_items[static_cast<std::size_t>(k - 1)].product;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* row = product && table ? table->FindObjData(product->getType(), product->getSubtype(), product->getSpriteframe())
                                    : nullptr;
    if (!row) {
        fniConInit();
        return;
    }
    if (table->fnMaterialsNeedForProduct(row->getType(), row->getSubtype(), row->getSpriteframe()) > 0) {
        hudApi().CSNGPopUp_Lake.OutObjCheckLake(window->getOutObj(), row);
        shopApi().CSNGNewMagicShopWnd.setOutSlot(window->getOutObj());
        return;
    }
    window->create_sys_objs_order(row, false);
}

int CSNGOutFactoryIcons::EventPro(stWndEventPrc event)
{
    const bool productButton =
        event.kind == WND_KIND_BUTTON && event.index >= kProductFirst && event.index <= kProductLast;
    if (productButton && event.message == WND_MSG_BEGAN) {
        const ObjData* product = m_items[static_cast<std::size_t>(event.index - 1)].product;
        if (!product)
            return 1;
        if (unlocked(product)) {
            fniConInit();
            m_dragIndex = event.index;
            m_last = event.point;
        }
        CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
        CSNGSlotOutObj* building = window ? window->getOutObj() : nullptr;
        const int used = building && building->getVazObjInfo() ? building->getVazObjInfo()->getDRB() : 0;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(const_cast<ObjData*>(product), event.point, false, {}, {}, 0, used,
                            building ? building->getTimeOrdering() : 0);
        return 1;
    }
    // Moves are followed through the window, which sees the finger anywhere.
    if (event.message == WND_MSG_MOVED)
        return 1;
    if (event.message != WND_MSG_ENDED)
        return CZQBaseSpriteWnd::EventPro(event);
    fniConInit();
    const bool dragged = m_bDrag;
    m_bDrag = false;
    if (productButton)
        return 1;
    if (event.kind == WND_KIND_BUTTON && event.index == kNextPage) {
        const int n = static_cast<int>(m_products.size());
        const int pages = (n + kPerPage - 1) / kPerPage;
        m_page = static_cast<uint8_t>(pages > 0 ? (m_page + 1) % pages : 0);
        fnSetIcon(m_products);
        return 1;
    }
    if (event.index == CSNGOutFactoryWnd::kLayoutMany && event.index == getIndex()) {
        if (!dragged)
            if (CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared())
                window->fnOutFactoryShow(false, nullptr);
        return 1;
    }
    return CZQBaseSpriteWnd::EventPro(event);
}
