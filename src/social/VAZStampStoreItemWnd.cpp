/*
 * Shows one stamp-store entry in a scroll row and carries a touch on it through to a purchase. The
 * row keeps just an index and looks the entry up in the mailbox's list whenever it is needed.
 * setItemWnd binds and draws the row; EventPro checks the stamp balance and storage room, then
 * opens a confirmation whose callback hands the entry to the mailbox. Once the purchase is
 * answered, fnUpdate plays the reward on the matching row and redraws it.
 */
#include "social/VAZStampStoreItemWnd.h"

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/CSNGMailBoxWnd.h"
#include "social/MailRewards.h"
#include "social/MailboxGifts.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr std::size_t kTextCapacity = 256;
constexpr int kObjectKind = 0;
constexpr int kStampKind = 3;
constexpr int kHookStamps = 96;

} // namespace

const tagSTAMPSTORE* VAZStampStoreItemWnd::entry() const
{
    // Null means no mailbox or no bound index, so callers must test the result. The optional
    // itself is tested, not its value, so index 0 is a valid entry.
    const CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    return mailbox && m_entry ? mailbox->stampEntryAt(*m_entry) : nullptr;
}

CZQBaseSpriteWnd* VAZStampStoreItemWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZStampStoreItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    const CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    const tagSTAMPSTORE* e = mailbox ? mailbox->stampEntryAt(index) : nullptr;
    // An index without an entry unbinds and hides the row; with m_entry empty, entry() gives null,
    // and later touches and updates do nothing.
    if (!e) {
        m_entry.reset();
        setVisible(false);
        return;
    }
    m_entry = index;
    ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon)); icon && buff)
        buff->setWndImgGtype(icon, e->kind, e->type, e->subtype, e->frame, true, 0);
    putText(WndAtIndex(kName), buff ? buff->setWndLBGtype(e->kind, e->type, e->subtype, e->frame, false) : std::string());
    putText(WndAtIndex(kAmount), "X" + std::to_string(e->amount));
    const bool forSale = e->price > 0;
    showWnd(WndAtIndex(kPrice), forSale);
    if (forSale)
        putText(WndAtIndex(kPrice), std::to_string(e->price));
    showWnd(WndAtIndex(kSoldOut), !forSale);
    showWnd(WndAtIndex(kForSaleA), forSale);
    showWnd(WndAtIndex(kForSaleB), forSale);
}

int VAZStampStoreItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    const tagSTAMPSTORE* e = entry();
    // Price 0 is the sold-out state, so a touch on such a row ends here without a message.
    if (!e || e->price == 0)
        return 1;
    const UserData* player = cafereq::playerRecord();
    // A balance equal to the price is enough. A missing player record is treated like too few
    // stamps.
    if (!player || player->getStampCnt() < e->price) {
        CZQWndControler::messageBox(CSNGMailBoxWnd::kTextNotEnough, CSNGMailBoxWnd::kTextFewStamps);
        return 1;
    }
    const auto* name = dynamic_cast<const CZQLabelTTFWnd*>(WndAtIndex(kName));
    const std::string confirm = formatChecked(text(CSNGMailBoxWnd::kTextBuy), kTextCapacity, "stamp store buy",
                                              name ? name->getString().c_str() : "")
                                    .value_or(std::string());
    // Just object rewards need storage room. An object without a table row gets storage 0, which
    // skips the check below.
    if (e->kind == kObjectKind) {
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        ObjData* row = table ? table->FindObjData(e->type, e->subtype, e->frame) : nullptr;
        const int storage = row ? row->getInven() : 0;
        CSNGStorageMgr* store = CSNGStorageMgr::getStorageMgr();
        // Filling the storage exactly is allowed: with room for 50 and 48 held, an amount of 2
        // passes (50 < 50 is false), while 3 makes 51 and opens the extension popup instead of the
        // confirmation.
        if ((storage == 2 || storage == 3) && store &&
            store->getStorageMaxCount(storage) < store->getStorageCount(storage) + e->amount) {
            outsideApi().CSNGPopUp_Extend.setShow_Lake(storage, nullptr, nullptr, true);
            if (CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared())
                mailbox->setShowMail(false);
            return 1;
        }
    }
    CZQWndControler::messageBoxText(text(CSNGMailBoxWnd::kTextNotEnough), confirm, this,
                                    engine::callfuncND_selector(&VAZStampStoreItemWnd::fnResultBuy), MSGBOX_YESNO);
    return 1;
}

void VAZStampStoreItemWnd::fnResultBuy(engine::Node*, void*)
{
    // The entry is looked up afresh, so no pointer into the list has to stay valid while the
    // confirmation box is open.
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    if (const tagSTAMPSTORE* e = entry(); e && mailbox)
        mailbox->fnBuyStampShopItem(*e);
}

void VAZStampStoreItemWnd::fnUpdate(const tagSTAMPSTORE& bought)
{
    const tagSTAMPSTORE* e = entry();
    if (!e || !m_entry)
        return;
    const int index = *m_entry;
    // The match is by entry number, not by row index. The effect starts before the redraw, while
    // the icon still shows what was drawn for the purchase; rows that don't match are redrawn too.
    if (e->number == bought.number)
        play(*e);
    setItemWnd(index);
}

void VAZStampStoreItemWnd::play(const tagSTAMPSTORE& e)
{
    auto* iconWnd = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon));
    CZQBaseSprite* icon = iconWnd ? iconWnd->getWndSprite() : nullptr;
    // The effect starts at the row's own origin unless there is an icon, whose centre then
    // replaces it: an 80 by 60 icon gives its local point (40, 30).
    engine::Point p = convertToWorldSpace({0, 0});
    if (iconWnd) {
        const engine::Size s = iconWnd->getContentSize();
        p = iconWnd->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
    }
    // Currencies are tried first, and a negative effect means the kind is not one. Each branch
    // returns, so a reward plays through one path at most.
    if (const int effect = mailreward::currencyEffect(e.kind); effect >= 0) {
        mailreward::flyCurrency(p, effect, e.amount);
        if (e.kind == kStampKind)
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookStamps, e.amount, 0, 0, 0, 0, 0, 0);
        return;
    }
    if (e.kind == kObjectKind) {
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        ObjData* row = table ? table->FindObjData(e.type, e.subtype, e.frame) : nullptr;
        if (!row)
            return;
        // For a package, the mailbox flag and the shop's indicated object are set before
        // giveObject runs.
        if (mailreward::isPackage(row->getType())) {
            if (CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared())
                mailbox->setGetLandMarkEventItem(true);
            shopApi().CSNGShopWnd.setIndicateObjData(row);
        }
        mailreward::giveObject(*row, icon, p, e.amount);
        return;
    }
    if (mailbox::isBillboard(e.kind)) {
        mailreward::giveBillboard(icon, p, e.kind, e.frame, e.amount);
        return;
    }
    if (mailbox::isNpcCard(e.kind))
        mailreward::flyNpcCard(p, e.type);
}
