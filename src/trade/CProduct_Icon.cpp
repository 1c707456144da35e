/*
 * Dresses a product button to match its market entry: hidden, locked by level, timed, or on sale
 * with price and stock. The same button is filled again for each page, so parts are switched both
 * on and off instead of relying on what the layout or the former entry left. The trucks view
 * leaves early, before any price or stock is worked out.
 */
#include "trade/CProduct_Icon.h"

#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// A name the button does not have is skipped, so callers need not know which parts a layout
// contains.
void partShown(CZQBaseSpriteWnd* button, const char* name, bool shown)
{
    if (CZQBaseSpriteWnd* w = button->WndAtName(name))
        w->setVisible(shown);
}

void partText(CZQBaseSpriteWnd* button, const char* name, const std::string& text)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(button->WndAtName(name)))
        l->setString(text.c_str());
}

} // namespace

void CProduct_Icon::setProduct_Icon(const MarketInfo* entry)
{
    m_entry = entry;
    if (!entry || !entry->product) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A drag may have moved the button, so it goes back to its kept place. keepPlace must have run
    // before, or the button lands on the default point.
    setPosition(m_place);
    ObjData* product = entry->product;
    if (CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(product->getType(), product->getSubtype());
        if (!file.empty())
            setWndImage(file.c_str(), product->getSpriteframe(), true);
    }
    setScale(kPictureScale);
    const bool timed = entry->timeLeft >= 1;
    partShown(this, "market_slota_time", timed);
    partShown(this, "time", timed);
    if (timed) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            partText(this, "time", c->getTimeText(entry->timeLeft));
        partShown(this, "btn_dia_d", false);
    }
    // A player level equal to the required level is enough; a locked product is grayed and loses
    // its arrow.
    const bool locked = product->getReqLevel() > playersvc::playerLevel();
    setGray(locked, true);
    partShown(this, "arrow", !locked && !timed);
    // Trucks keep the picture and the time parts set above; price, stock and arrow make no sense
    // for them and are hidden.
    if (entry->market == CSNGMarket_OrderWnd::kTrucks) {
        for (const char* name : {"gold", "num_gold", "btn_dia_d", "slot_market_a", "num_count", "arrow"})
            partShown(this, name, false);
        return;
    }
    for (const char* name : {"gold", "num_gold", "slot_market_a", "num_count"})
        partShown(this, name, true);
    partShown(this, "btn_dia_d", false);
    const float discount = CZQObjectTables::getObjTables()->getDiscount(entry->market);
    // The discount is a factor on the price, and adding 0.5 before the cast rounds to the nearest
    // whole number: 25 at 0.75 is 18.75 and shows 19.
    partText(this, "num_gold", std::to_string(static_cast<int>(static_cast<float>(product->getGold()) * discount + 0.5f)));
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    partText(this, "num_count", std::to_string(storage ? storage->getStorage_Obj_Count(product) : 0));
    // Must follow the loop above, which has just shown the stock parts again. The price of a
    // locked product stays visible.
    if (locked)
        for (const char* name : {"slot_market_a", "num_count", "arrow"})
            partShown(this, name, false);
}
