/*
 * Fills a catalogue cell from an entry and takes the player to the seller's cafe when it is
 * tapped. setWnd keeps a reference to the entry, and both kinds of tap, BuyItem for the cell and
 * EventPro for a child, end in visitSeller. They differ only in whether the entry is marked as
 * visited.
 */
#include "trade/Catalogue_ProductItem.h"

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGCatalogueWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kChildren[] = {"name", "item", "num", "num_gold", "icon_gold", "seller", "help_btn_purple"};

// A child that is absent or is not a label is passed over, so a layout may leave some out.
void labelOf(CZQBaseSpriteWnd* cell, const char* name, const std::string& text)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(cell->WndAtName(name)))
        l->setString(text.c_str());
}

std::string goodsOf(const ObjData& item)
{
    // Type, subtype and sprite frame joined by slashes, such as "3/12/5".
    return std::to_string(item.getType()) + "/" + std::to_string(item.getSubtype()) + "/" +
           std::to_string(item.getSpriteframe());
}

} // namespace

void Catalogue_ProductItem::describe(std::string& out) const
{
    CZQImageWnd::describe(out);
    if (!m_entry || !m_entry->item) {
        out += " empty";
        return;
    }
    const Catalogue_ItemInfo& e = *m_entry;
    out += " listing cafe=" + std::to_string(e.id) + " goods=" + goodsOf(*e.item) + " count=" + std::to_string(e.count) +
           " price=" + std::to_string(e.price) + " seller=\"" + e.sellerName + "\"";
    if (e.visited)
        out += " visited";
    if (e.favour)
        out += " favour";
}

void Catalogue_ProductItem::setWnd(Catalogue_ItemInfo* entry)
{
    m_entry.reset(entry);
    for (const char* name : kChildren)
        if (CZQBaseSpriteWnd* w = WndAtName(name))
            w->setVisible(entry != nullptr);
    if (!entry || !entry->item) {
        m_grey = false;
        return;
    }
    labelOf(this, "name", entry->item->getName());
    if (CZQBaseSpriteWnd* icon = WndAtName("item"); icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file =
            CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(entry->item->getType(), entry->item->getSubtype());
        if (!file.empty())
            icon->setWndImage(file.c_str(), entry->item->getSpriteframe(), true);
    }
    labelOf(this, "num", std::to_string(entry->count) + "X");
    labelOf(this, "num_gold", std::to_string(entry->price));
    labelOf(this, "seller", entry->sellerName);
    m_grey = entry->visited;
    // The tint is set for unvisited entries too, so a reused cell returns from 200 to the full
    // 255.
    const uint8_t tint = entry->visited ? kVisitedTint : 255;
    if (CZQBaseSprite* sprite = getWndSprite())
        sprite->setColor({tint, tint, tint});
    setGray(entry->visited, false);
    // This must follow the loop above, which made the mark visible along with the other children.
    if (CZQBaseSpriteWnd* mark = WndAtName("help_btn_purple"))
        mark->setVisible(entry->favour);
}

void Catalogue_ProductItem::visitSeller(bool mark)
{
    CSNGCatalogueWnd* catalogue = CSNGCatalogueWnd::shared();
    // Checked before anything changes: while a quest is current, the tap brings up a message, the
    // entry stays unmarked and the catalogue stays open.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) != 0) {
        CZQWndControler::messageBox(kTextQuestTitle, kTextQuestBody);
        return;
    }
    // Entries with a discount are offers to buy, not cafes to visit.
    if (!m_entry || m_entry->discount >= 1)
        return;
    // The seller's id is copied before the catalogue closes, so the visit no longer depends on
    // m_entry.
    const int32_t seller = static_cast<int32_t>(m_entry->id);
    // The mark goes on the shared entry, not on the cell; the tint follows when setWnd next runs.
    if (mark)
        m_entry->visited = true;
    if (catalogue)
        catalogue->setShow(false);
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr)
        friends->move_FriendCafe(seller, false);
}

void Catalogue_ProductItem::BuyItem()
{
    visitSeller(true);
}

int Catalogue_ProductItem::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && m_entry)
        visitSeller(false);
    return 1;
}
