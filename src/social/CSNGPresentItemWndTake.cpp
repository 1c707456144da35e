// Taking one gift: gift/send_gift_to_inven with its effects, and the coupon draw
// (mystery_store/gacha_mystery_store_item_with_coupon) that spends a mystery-store coupon at once.
#include "social/CSNGPresentItemWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "guests/GuestsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/CSNGMailBoxWnd.h"
#include "social/MailRewards.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kTakeCategory = "gift";
constexpr const char* kTakeCommand = "send_gift_to_inven";
constexpr const char* kTakeGate = "CSNGPresentItemWnd:send_gift_to_inven";
constexpr const char* kTakeTag = "CSNGPresentItemWnd::ReciveItem";
constexpr const char* kDrawCategory = "mystery_store";
constexpr const char* kDrawCommand = "gacha_mystery_store_item_with_coupon";
constexpr const char* kDrawGate = "CSNGPresentItemWnd:gacha_mystery_store_item_with_coupon";
constexpr const char* kDrawTag = "CSNGPresentItemWnd::fnGachaMysteryStoreItemWithCoupon_FromServer";
// Acted on only when the gift asked for is a pet.
constexpr int kResultFullHotel = -13;
constexpr int kPetKind = 10;
constexpr int kObjectKind = 0;
constexpr int kGachaKind = 6;
constexpr int kSeedKind = 7;
constexpr int kLabCouponKind = 11;
// A pet gift waits until the player is past level 4.
constexpr int kPetLevel = 4;
// More room packs than this: the hotel cannot grow.
constexpr int kMostRoomPacks = 4;
constexpr int kHookTaken = 4;
constexpr int kHookStamps = 96;
// The seed gift has no object row of its own in its fields; this fixed row supplies its storage
// and its log text.
constexpr int kSeedType = 9, kSeedSubtype = 39, kSeedFrame = 0;
constexpr int kSeedEffect = 26;
constexpr int kCardEffect = 13;
constexpr int kCardKind = 3;
constexpr int kCouponType = 71, kCouponSubtype = 1, kCouponBase = 300;
// Added to the thousands of an avatar gift's type to get the part to select: type 3012 gives 3 +
// 19 = 22.
constexpr int kPartOffset = 19;
constexpr int kGoldEffect = 0;
// Gold paid instead flies from the middle of the screen.
constexpr engine::Point kGoldFrom{400, 240};
constexpr std::size_t kTextCapacity = 256;

// Null for a missing table as well as a missing row, so callers need one test.
ObjData* objectRow(int type, int subtype, int frame)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(type, subtype, frame) : nullptr;
}

std::string num(int v) { return std::to_string(v); }

} // namespace

// Reacts only to the end of a touch on the take button. The gift is looked up again by its server
// index, and one already taken is ignored; coupons go to the draw, everything else to the plain
// take.
int CSNGPresentItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kTake || !m_gift)
        return 1;
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    const MailItemInfo* gift = mailbox ? mailbox->findGift(*m_gift) : nullptr;
    if (!gift || gift->taken)
        return 1;
    if (mailbox::isCoupon(gift->kind))
        fnGachaMysteryStoreItemWithCoupon();
    else
        get_TakeItem();
    return 1;
}

// The centre of the icon in world coordinates, where the reward effects start. For a 60 by 40 icon
// it converts the point (30, 20); without an icon the row's own origin serves.
engine::Point CSNGPresentItemWnd::iconPoint()
{
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    if (!icon)
        return convertToWorldSpace({0, 0});
    const engine::Size s = icon->getContentSize();
    return icon->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f});
}

// Ends a take for both requests. The record is marked before the count and the list are updated,
// so both work with the new state. With `mark` false the record's taken flag stays as it is, while
// the row still shows the done mark.
void CSNGPresentItemWnd::dropTaken(int32_t giftIndex, bool mark)
{
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    if (!mailbox)
        return;
    // The record may be gone if a newer list arrived while the request was out.
    if (MailItemInfo* g = mailbox->findGift(giftIndex); g && mark)
        g->taken = true;
    // The row may show another gift by now, and the done mark belongs only to the one that was
    // taken.
    if (m_gift == giftIndex)
        setShown(kDone, true);
    mailbox->fnPresentNewCountUpdate();
    mailbox->setting_itemlist(giftIndex);
}

// --- gift/send_gift_to_inven ----------------------------------------------------------------

void CSNGPresentItemWnd::get_TakeItem()
{
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    const MailItemInfo* gift = mailbox && m_gift ? mailbox->findGift(*m_gift) : nullptr;
    // m_takeAsked doubles as a lock: while a take or a draw of this row is out, no second one
    // starts.
    if (!gift || m_takeAsked)
        return;
    // An object bound for storage 2 or 3 needs room there. With 20 of 20 places used, nothing is
    // sent: the extend window opens for that storage and the mailbox closes.
    if (gift->kind == kObjectKind) {
        ObjData* row = objectRow(gift->type, gift->subtype, gift->frame);
        const int storage = row ? row->getInven() : 0;
        CSNGStorageMgr* store = CSNGStorageMgr::getStorageMgr();
        if ((storage == 2 || storage == 3) && store && store->getStorageCount(storage) >= store->getStorageMaxCount(storage)) {
            outsideApi().CSNGPopUp_Extend.setShow_Lake(storage, nullptr, nullptr, true);
            mailbox->setShowMail(false);
            return;
        }
    }
    if (gift->kind == kPetKind) {
        const UserData* player = cafereq::playerRecord();
        // Level 4 is refused and level 5 goes on. An unknown player counts as too low.
        if (!player || player->getLevel() <= kPetLevel) {
            CZQWndControler::messageBox(kTextMailbox, kTextLowLevel);
            return;
        }
    }
    // A copy, because the answer handler needs the gift's fields and the mailbox's records can be
    // replaced before it runs. It is set before the request goes out.
    m_takeAsked = *gift;
    // A request that could not be sent gets no answer, so the lock is freed here to let the player
    // try again.
    if (!cafereq::post(kTakeGate, kTakeCategory, kTakeCommand, RequestParams(cafereq::playerCafeId()).add(gift->giftIndex),
                       this, httpresponse_selector(&CSNGPresentItemWnd::ReciveItem), kTakeTag))
        m_takeAsked.reset();
}

// Handles three outcomes by the result number: 1 means the item was given, above 1 is an amount of
// gold paid instead, and -13 means the pet hotel is full. Any other result leaves the gift in the
// list without a message.
void CSNGPresentItemWnd::ReciveItem(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<MailItemInfo> asked = std::move(m_takeAsked);
    // A moved-from optional still counts as filled, so it has to be reset by hand. This happens
    // before the answer is examined, so a failed one frees the row too.
    m_takeAsked.reset();
    const CurlAnswer reply(response);
    // The results handled further down include a negative one, so this test cannot be limited to
    // result 1.
    if (!reply.passed() || !asked)
        return;
    const MailItemInfo& g = *asked;
    const int result = static_cast<int>(reply.result());
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    if (result == 1) {
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookTaken, 1, 0, 0, 0, 0, 0, 0);
        // Point and icon are taken first, while the row still shows the gift; the effects below
        // start from them.
        const engine::Point p = iconPoint();
        const int c = g.count;
        auto* iconWnd = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon));
        CZQBaseSprite* icon = iconWnd ? iconWnd->getWndSprite() : nullptr;
        // Each case fills in its log text; a kind that matches nothing is logged with an empty
        // one.
        std::string detail;
        ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
        const auto rowDetail = [&](const ObjData& row) {
            return "T:" + num(row.getType()) + "; S:" + num(row.getSubtype()) + "; F:" + num(row.getSpriteframe()) +
                   "; C:" + num(c) + " Name:" + row.getName();
        };
        // Only the local effects of the gift are played here, chosen by its kind; the server has
        // already answered with success.
        switch (g.kind) {
        case 1: mailreward::flyCurrency(p, mailreward::currencyEffect(1), c); detail = "C:" + num(c); break;
        case 2: mailreward::flyCurrency(p, mailreward::currencyEffect(2), c); detail = "G:" + num(c); break;
        case 3:
            mailreward::flyCurrency(p, mailreward::currencyEffect(3), c);
            // Stamps also count for a quest hook, with the whole count: 5 stamps report 5.
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookStamps, c, 0, 0, 0, 0, 0, 0);
            detail = "stamp:" + num(c);
            break;
        case 4: mailreward::flyCurrency(p, mailreward::currencyEffect(4), c); detail = "token:" + num(c); break;
        case 5: mailreward::flyCurrency(p, mailreward::currencyEffect(5), c); detail = "coupon:" + num(c); break;
        case kObjectKind:
            // An unknown object plays no effect, but its gift still leaves the list below.
            if (ObjData* row = objectRow(g.type, g.subtype, g.frame)) {
                // For storages 1 and 4 the shop is told which object to point at before the box
                // appears, because the box's callback only opens the shop.
                if (row->getInven() == 1 || row->getInven() == 4) {
                    shopApi().CSNGShopWnd.setIndicateObjData(row);
                    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
                        ctrl->VAZMessageBox(text(kTextShopTitle).c_str(), text(kTextShopBody).c_str(), MSGBOX_YES2687,
                                            this, engine::callfuncND_selector(&CSNGPresentItemWnd::fnBuyObjectGoInven),
                                            0, 0, nullptr, nullptr, nullptr);
                }
                // Runs whether or not the box was shown; it does not wait for the player's choice.
                mailreward::giveObject(*row, icon, p, c);
                detail = rowDetail(*row);
            }
            break;
        case kGachaKind:
            // The draws must be read before the effect window opens, as reading hands them to that
            // window. It also fills m_drawText, which the log text below uses.
            Read_send_gift_to_inven(reply.text().c_str());
            petcareApi().CSNGachaEffectWnd.setShow_GachaEffectWnd(true, g.type);
            if (mailbox)
                mailbox->sendserver_get_gift();
            detail = "Gacha:" + num(g.type) + " " + m_drawText;
            break;
        case kSeedKind:
            if (ObjData* row = objectRow(kSeedType, kSeedSubtype, kSeedFrame)) {
                mailreward::flySprite(icon, p, kSeedEffect, c, row->getInven(), 1.0f);
                detail = rowDetail(*row);
            }
            break;
        case 8: detail = "petCard:" + num(c); break;
        case 9: detail = "MEM:" + num(g.type); break;
        // Nothing flies for a pet; the player is asked whether to go to the hotel, and go_PetHotel
        // is the callback.
        case kPetKind:
            CZQWndControler::messageBox(kTextMailbox, kTextToHotel, this,
                                        engine::callfuncND_selector(&CSNGPresentItemWnd::go_PetHotel), MSGBOX_YESNO);
            detail = "pet:" + num(g.type);
            break;
        case kLabCouponKind: {
            CZQBaseSprite* sprite = nullptr;
            // Fills `sprite` with a picture for the flight; it stays null without the buff table,
            // and then only the flight is skipped.
            if (buff)
                buff->setWndImgGtype_for_sprite(&sprite, g.kind, g.type, g.subtype, g.frame, 0);
            if (sprite) {
                // Types count from 1 and frames from 0: type 3 shows frame 2, and type 0 is held
                // at frame 0 instead of wrapping to a huge unsigned value.
                sprite->ChangeFrame(static_cast<unsigned>(std::max(g.type - 1, 0)));
                mailreward::flySprite(sprite, p, kCardEffect, c, 1, 1.0f);
            }
            // Outside the sprite test, so the coupon count is right even when there was nothing to
            // draw.
            outsideApi().CZQLaboratoryData.fnUpdateLabCouponCount(g.type, c);
            detail = "LabVIP:" + num(g.type) + " Count:" + num(c);
            break;
        }
        default:
            // Billboards and NPC cards are recognised by test functions rather than single kind
            // numbers, so they cannot be cases of the switch.
            if (mailbox::isBillboard(g.kind)) {
                mailreward::giveBillboard(icon, p, g.kind, g.frame, c);
                detail = "Billboard:" + num(g.kind) + " Grade:" + num(g.frame) + " Count:" + num(c);
            } else if (mailbox::isNpcCard(g.kind)) {
                mailreward::flyNpcCard(p, g.type);
                // The card index counts from 0 while the gift's type counts from 1: type 4 updates
                // index 3.
                shopApi().CSNGNewMagicShopWnd.fnCalculCardCount(g.type - 1, kCardKind, c);
                detail = "CardVIP:" + num(g.type) + " CardKind:" + num(kCardKind) + " CardCount:1";
            }
            break;
        }
        CZQOrvaneLog::instance().SendLog("gift", "send_gift_to_inven", detail);
        if (g.kind == mailbox::kAvatarLook) {
            // Integer division drops the last three digits of the type. The part is chosen before
            // the avatar window opens.
            guestsApi().CSNGAvataWnd.setCurrentParts_OutSelect(g.type / 1000 + kPartOffset);
            guestsApi().CSNGAvataWnd.setshow_AvataWnd(true, 0, 0);
            if (mailbox)
                mailbox->setShowMail(false);
        }
        // Comes after the effects, which still read this row's icon, since the list is laid out
        // again here.
        dropTaken(g.giftIndex, true);
        return;
    }
    // The result itself is the amount: 500 means 500 gold. It is kept in m_gold because the gold
    // flies only when the box calls back.
    if (result > 1) {
        m_gold = result;
        // If the localised text cannot be formatted, the bare number is shown.
        const std::string body =
            formatChecked(text(kTextGold), kTextCapacity, "gift gold", result).value_or(std::to_string(result));
        CZQWndControler::messageBoxText(text(kTextGoldTitle), body, this,
                                        engine::callfuncND_selector(&CSNGPresentItemWnd::fnAvataGold), MSGBOX_OK);
        dropTaken(g.giftIndex, false);
        CZQOrvaneLog::instance().SendLog("gift", "send_gift_to_inven", "Avata Gold");
        return;
    }
    // The gift stays in the list, so the player can take it again once there is room.
    if (result == kResultFullHotel && g.kind == kPetKind) {
        const UserData* player = cafereq::playerRecord();
        // Five or more room packs get a plain notice; with four or fewer the box offers to add
        // rooms.
        if (player && player->getPetHotelSlotCount() > kMostRoomPacks)
            CZQWndControler::messageBox(kTextHotelTitle, kTextHotelFull);
        else
            CZQWndControler::messageBoxText("", text(kTextAddRooms), this,
                                            engine::callfuncND_selector(&CSNGPresentItemWnd::go_PetHotel_AddSlot),
                                            MSGBOX_YESNO);
    }
}

// Reads the draws of a gacha gift into the effect window and gathers them as one text for the log.
// The text is cleared first, so an unreadable answer leaves it empty instead of keeping the last
// draw's.
void CSNGPresentItemWnd::Read_send_gift_to_inven(const char* xml)
{
    m_drawText.clear();
    AnswerDocument doc;
    AnswerDocument::Node* root = xml && doc.parseFromFirstTag(xml) ? doc.top() : nullptr;
    if (!root)
        return;
    ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
    auto& effect = petcareApi().CSNGachaEffectWnd;
    // Each EV element is one draw; several are possible, and they are passed on in the order of
    // the answer.
    for (AnswerDocument::Node* ev = root->first_node("EV"); ev; ev = ev->next_sibling("EV")) {
        const int g = attributeAs<int>(ev, "G"), t = attributeAs<int>(ev, "T"), s = attributeAs<int>(ev, "S"),
                  f = attributeAs<int>(ev, "F"), c = attributeAs<int>(ev, "C");
        const std::string name = buff ? buff->setWndLBGtype(g, t, s, f, true) : std::string();
        // A draw adds a piece such as "G:0;T:5;S:1;F:2;C:3;Name:Chair# ", and the "# " parts it
        // from the next.
        m_drawText += "G:" + num(g) + ";T:" + num(t) + ";S:" + num(s) + ";F:" + num(f) + ";C:" + num(c) + ";Name:" +
                      name + "# ";
        effect.setGachaItemInfo(g, t, s, f, c);
    }
    // The P value of ME goes in as a count with kind, type, subtype and frame all 0, after the
    // draws.
    if (AnswerDocument::Node* me = root->first_node("ME"))
        effect.setGachaItemInfo(0, 0, 0, 0, attributeAs<int>(me, "P"));
}

// --- message-box callbacks ------------------------------------------------------------------

void CSNGPresentItemWnd::fnBuyObjectGoInven(engine::Node*, void*)
{
    // The object to point at was set by ReciveItem before the box came up.
    shopApi().CSNGShopWnd.SetShow(true);
    if (CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared())
        mailbox->setShowMail(false);
}

void CSNGPresentItemWnd::go_PetHotel(engine::Node*, void*)
{
    // The new-pet flag is set before the window is shown, so it is in place when the window opens.
    petcareApi().CSNGPetHotelWnd.setIsNewPet(true);
    petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true);
}

void CSNGPresentItemWnd::go_PetHotel_AddSlot(engine::Node*, void*)
{
    // As with the hotel, the flag comes before the window; the mailbox is hidden only after the
    // new window is up.
    petcareApi().CSNGPetHotelAddSlotWnd.setIsGoMailUI(true);
    petcareApi().CSNGPetHotelAddSlotWnd.setShow_HotelAddSlotWnd(true);
    if (CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared())
        mailbox->setVisible(false);
}

void CSNGPresentItemWnd::fnAvataGold(engine::Node*, void*)
{
    // The callback receives no amount, so it uses the one ReciveItem kept. A fixed start point
    // avoids the row's icon, as the gift has already been dropped from the list.
    mailreward::flyCurrency(kGoldFrom, kGoldEffect, m_gold);
}

// --- mystery_store/gacha_mystery_store_item_with_coupon -------------------------------------

void CSNGPresentItemWnd::fnGachaMysteryStoreItemWithCoupon()
{
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    const MailItemInfo* gift = mailbox && m_gift ? mailbox->findGift(*m_gift) : nullptr;
    // Shares the lock with the plain take, so one row cannot draw and take at the same time.
    if (!gift || m_takeAsked)
        return;
    // The coupon's kind leads to its object row: 305 - 300 gives frame 5 of type 71, subtype 1.
    // Without that row the request cannot be filled, and nothing is sent.
    const ObjData* row = objectRow(kCouponType, kCouponSubtype, gift->kind - kCouponBase);
    if (!row)
        return;
    m_takeAsked = *gift;
    RequestParams params(cafereq::playerCafeId());
    // The parameters carry no names, so their order matters: the row's max queue, type, subtype
    // and frame, then the gift's server index.
    params.add(static_cast<int>(row->getMaxQueue()))
        .add(static_cast<int>(row->getType()))
        .add(static_cast<int>(row->getSubtype()))
        .add(static_cast<int>(row->getSpriteframe()))
        .add(gift->giftIndex);
    if (!cafereq::post(kDrawGate, kDrawCategory, kDrawCommand, params, this,
                       httpresponse_selector(&CSNGPresentItemWnd::fnGachaMysteryStoreItemWithCoupon_FromServer), kDrawTag))
        m_takeAsked.reset();
}

// Starts the draw animation from the answer and drops the coupon from the list. It uses
// succeeded() where the plain take uses passed(), as no other result is handled here.
void CSNGPresentItemWnd::fnGachaMysteryStoreItemWithCoupon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<MailItemInfo> asked = std::move(m_takeAsked);
    // Needed after the move for the same reason as in ReciveItem: the optional would still count
    // as filled and block the next request.
    m_takeAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    // A successful answer without a Gacha element shows no animation, but the coupon is still
    // dropped below.
    if (AnswerDocument::Node* gacha = root ? root->first_node("Gacha") : nullptr) {
        const int gt = attributeAs<int>(gacha, "GT"), t = attributeAs<int>(gacha, "T"), st = attributeAs<int>(gacha, "ST"),
                  f = attributeAs<int>(gacha, "F"), b = attributeAs<int>(gacha, "B");
        // The present flag of the game layer is raised only for a B above 0 and is never lowered
        // here.
        if (b > 0)
            appApi().CZQGameLayer.setisPresent(true);
        shopApi().CSNGNewMagicShopWnd.fnGachaAniStartAtGachaBox(gt, t, st, f, 1);
    }
    // Uses the index copied when the draw was asked, because the row may have been given another
    // gift since.
    dropTaken(asked->giftIndex, true);
}
