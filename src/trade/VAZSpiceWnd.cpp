/*
 * Shows which spices a guest order needs against what is stored, and lets the player buy the
 * shortfall, follow a guide or serve the order. fnSpiceView keeps a copy of the order, and
 * fnSetSlot turns it into slots packed from the left, each remembering its spice and shortfall.
 * The row hands its touches to the popup, whose EventPro works out the slot from the control index
 * and acts on what fnSetSlot stored there. The slots must therefore be filled before a buy or
 * guide touch can do anything.
 */
#include "trade/VAZSpiceWnd.h"

#include <string>

#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "guests/CZQGuestMgr.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Ordered products and the spices themselves are both looked up under this type.
constexpr int kGoodsType = 9;
// The guest manager's mark of an order served through this popup.
constexpr int kServedSpiced = 1;

} // namespace

// --- the slot row ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZSpiceWnd::Row::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Row and popup indices meet in one handler and are told apart by number alone, so a new touchable
// control in either layout needs an index the other does not use.
int VAZSpiceWnd::Row::EventPro(stWndEventPrc event)
{
    VAZSpiceWnd* popup = VAZSpiceWnd::shared();
    return popup ? popup->EventPro(event) : 1;
}

// --- layout ---------------------------------------------------------------------------------------

VAZSpiceWnd* VAZSpiceWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZSpiceWnd>(WndSlot::Spice) : nullptr;
}

CZQBaseSpriteWnd* VAZSpiceWnd::getReadChildWnd(int kind, int index)
{
    // The row is created while the layout is being read, so m_row is null until then and
    // rowControl returns null for each index.
    if (kind == WND_KIND_BASE && index == kRow) {
        m_row = new Row();
        return m_row;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZSpiceWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* VAZSpiceWnd::rowControl(int index) const
{
    return m_row ? m_row->WndAtIndex(index) : nullptr;
}

// --- opening and filling --------------------------------------------------------------------------

void VAZSpiceWnd::fnSpiceView(bool show, const ODER_INFO* order)
{
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    setVisible(show);
    if (!show) {
        // Without a kept order fnSetSlot returns at once, so a later refresh leaves the slots
        // alone.
        m_order.reset();
        return;
    }
    for (int k = 0; k < kSpices; ++k)
        if (CZQBaseSpriteWnd* frame = rowControl(kFrame + k))
            frame->setVisible(false);
    if (!order) {
        setVisible(false);
        return;
    }
    // A copy is kept, so the caller's order need not outlive this call.
    m_order = *order;
    fnSetSlot();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZSpiceWnd::fnSetSlot()
{
    if (!m_order || !m_row)
        return;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    // Needs are summed per spice, not per product. An order with count 2 and two items whose Feed
    // is 167 gives needed[1] = 2 + 2 = 4. Items with index 0 or below, unknown products and a Feed
    // outside 166 to 168 add nothing.
    int needed[kSpices] = {};
    for (int16_t index : m_order->items) {
        ObjData* product = index > 0 && table ? table->FindObjData(kGoodsType, index) : nullptr;
        const int spice = product ? product->getFeed() - kFirstSpice : -1;
        if (spice >= 0 && spice < kSpices)
            needed[spice] += m_order->count;
    }
    // Slots from an earlier fill are wiped first; otherwise an order with fewer spices would leave
    // old frames, buy buttons and shortfalls behind.
    for (int k = 0; k < kSpices; ++k) {
        if (CZQBaseSpriteWnd* frame = rowControl(kFrame + k))
            frame->setVisible(false);
        m_slots[static_cast<std::size_t>(k)] = Slot{};
        m_row->setShown(kCharge + 2 * k, false);
    }
    bool short_ = false;
    int slot = 0;
    // kind runs over the spices and slot over the places in the row. If only 166 and 168 are
    // needed, 168 lands in slot 1, so controls are addressed by slot while the goods index comes
    // from kind.
    for (int kind = 0; kind < kSpices; ++kind) {
        if (needed[kind] <= 0)
            continue;
        Slot& s = m_slots[static_cast<std::size_t>(slot)];
        s.index = kFirstSpice + kind;
        s.spice = table ? table->FindObjData(kGoodsType, s.index) : nullptr;
        // With no storage or no table record the stored count is 0, so the whole need shows as
        // missing.
        const int stored = storage && s.spice ? storage->getStorage_Obj_Count(s.spice) : 0;
        if (CZQBaseSpriteWnd* frame = rowControl(kFrame + slot))
            frame->setVisible(true);
        if (CZQBaseSpriteWnd* icon = rowControl(kIcon + slot); icon && s.spice && CZQObjectInfo::_sm_SharedGameObjInfo) {
            const std::string file =
                CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(s.spice->getType(), s.spice->getSubtype());
            if (!file.empty())
                icon->setWndImage(file.c_str(), s.spice->getSpriteframe(), true);
            icon->setVisible(true);
        }
        m_row->setLabel(kNeeded + 2 * slot, std::to_string(needed[kind]));
        m_row->setLabel(kStored + 2 * slot, std::to_string(stored));
        CZQLabelTTFWnd* storedLabel = m_row->label(kStored + 2 * slot);
        const bool shortHere = stored < needed[kind];
        short_ = short_ || shortHere;
        m_row->setShown(kCheck + slot, !shortHere);
        m_row->setShown(kCharge + 2 * slot, shortHere);
        // Three consecutive controls belong to each slot: slot 1 uses button 91, image 92 and
        // label 93. The guide is skipped unless all three exist, which is why the later rowControl
        // results are used unchecked.
        const int b = kBookmark + 3 * slot;
        CZQBaseSpriteWnd* bookmark = rowControl(b);
        const bool hasBookmark = bookmark && rowControl(b + 1) && rowControl(b + 2);
        if (shortHere) {
            if (storedLabel)
                storedLabel->setLableColor(255, 0, 0, false);
            // With 5 needed and 2 stored, 3 are missing; at 4 ribbons each the label shows 12.
            // EventPro later buys exactly this amount.
            s.missing = needed[kind] - stored;
            m_row->setLabel(kChargePrice + 2 * slot, std::to_string(s.spice ? s.spice->getNeedRibbon() * s.missing : 0));
            if (hasBookmark) {
                const int index = kFirstSpice + kind;
                auto& guide = questsApi().CSNGIndicatorMgr;
                // Type 0 means there is no guide to show. Other types start at 1 while button
                // frames start at 0, hence type - 1.
                const int type = guide.getBookMarkType_At_Index(index);
                bookmark->setVisible(type != 0);
                if (type != 0) {
                    if (auto* button = dynamic_cast<CZQButtonWnd*>(bookmark))
                        button->ChangeBtnFrame(static_cast<unsigned>(type - 1));
                    const std::string sprite = guide.getSpriteName_At_Index(index);
                    if (!sprite.empty())
                        rowControl(b + 1)->setWndImage(sprite.c_str(), guide.getSpriteFrame_At_Index(index), true);
                    rowControl(b + 1)->setVisible(true);
                    m_row->setLabel(b + 2, text(guide.getIconName_At_Index(index)));
                    m_row->setShown(b + 2, true);
                }
            }
        } else {
            // The layout's own colour is put back, since an earlier fill may have turned this
            // label red.
            if (storedLabel && storedLabel->getWindInfo()) {
                const stWndInfo* info = storedLabel->getWindInfo();
                storedLabel->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
            }
            if (hasBookmark)
                for (int c = b; c < b + 3; ++c)
                    m_row->setShown(c, false);
        }
        ++slot;
    }
    // A hint only: the serve button still works.
    if (CZQBaseSpriteWnd* serve = WndAtIndex(kServe))
        serve->setGray(short_, true);
    m_filled = slot;
    // The filled slots sit in the middle of the row.
    const stWndInfo* rowInfo = m_row->getWindInfo();
    CZQBaseSpriteWnd* first = rowControl(kFrame);
    CZQBaseSpriteWnd* second = rowControl(kFrame + 1);
    if (slot >= 1 && rowInfo && first && second && first->getWindInfo() && second->getWindInfo()) {
        // The shift is half the width of the empty places. With frames 100 apart, one slot moves
        // the row 100 to the right, two move it 50 and three leave it in place. Starting from the
        // layout position keeps repeated fills from adding up.
        const float step = static_cast<float>(second->getWindInfo()->PosX - first->getWindInfo()->PosX);
        m_row->setPosition(rowInfo->PosX + step * static_cast<float>(kSpices - slot) / 2.0f, rowInfo->PosY);
    }
}

// --- touches --------------------------------------------------------------------------------------

int VAZSpiceWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Offsets give the slot: button 56 is 56 - 54 = 2, so slot 1, and bookmark 94 is 94 - 88 = 6,
    // so slot 2. The remainder tests below drop the labels and images lying between the buttons.
    const int charge = event.index - kCharge;
    const int bookmark = event.index - kBookmark;
    if (event.index == kClose) {
        setVisible(false);
    } else if (charge >= 0 && charge < 2 * kSpices && charge % 2 == 0) {
        Slot& s = m_slots[static_cast<std::size_t>(charge / 2)];
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // A slot gets its spice only after fnSetSlot has checked m_row, so the row can be used
        // here without another test.
        if (s.spice && s.missing > 0 && storage) {
            storage->charge_spice_with_ribbon(s.spice, s.missing);
            // Until the storage is read again the shortfall is being bought: no second purchase.
            s.missing = 0;
            m_row->setShown(event.index, false);
        }
    } else if (event.index == kServe) {
        if (m_order)
            if (CZQGuestMgr* guests = CZQGuestMgr::shared())
                guests->CompleteOrder_Guest(m_order->guestIndex, kServedSpiced);
        // Comes after the order is completed, because hiding the popup this way discards m_order
        // and the guest index in it.
        fnSpiceView(false, nullptr);
    } else if (bookmark >= 0 && bookmark < 3 * kSpices && bookmark % 3 == 0 && !getOpenAction()) {
        const Slot& s = m_slots[static_cast<std::size_t>(bookmark / 3)];
        // An unfilled slot has no spice, so its bookmark does nothing. A filled one starts the
        // guide by goods index, then hides this popup, the machine window and a visible factory
        // window.
        if (s.spice) {
            questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(s.index);
            setVisible(false);
            tradeApi().CSNGMachineWnd.hide();
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                if (CZQBaseSpriteWnd* factory = c->getWnd(WndSlot::OutFactoryWnd); factory && factory->isVisible())
                    factory->setVisible(false);
        }
    }
    return 1;
}
