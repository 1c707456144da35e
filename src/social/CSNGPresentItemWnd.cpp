/*
 * Fills one row of the mailbox's gift list from the gift record at the row's place. The list calls
 * setItemWnd with a position; it fetches the record, lets dress write the controls and then keeps
 * the gift's server index for later touches. A pure table, dressOf, turns reason code and sender
 * into a choice of picture, sender line and message, and dress carries that choice out in three
 * switches. Common values are written first and the switches then override them, so the order
 * inside dress matters.
 */
#include "social/CSNGPresentItemWnd.h"

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "guests/GuestsApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "social/CSNGMailBoxWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr const char* kNpc01 = "Data/images/aUI/profile_npc01_pic.png";
constexpr const char* kNpc03 = "Data/images/aUI/profile_npc03_pic.png";
constexpr const char* kNpc06 = "Data/images/aUI/profile_npc06_pic.png";
constexpr const char* kPortraitBackFile = "Data/images/aUI/avata_bg.png";
constexpr const char* kBuffIcons = "landmarkbuff_icon.spr";
constexpr const char* kVipPicture = "quest_npc%d.spr";
constexpr int kGameSender = 1;
constexpr int kPetKind = 10;
constexpr int kCouponType = 71;
constexpr int kCouponSubtype = 1;
// Subtracted from a coupon's kind to get the frame of its object row: kind 305 looks up type 71,
// subtype 1, frame 5.
constexpr int kCouponBase = 300;
// Reasons 8, 9 and 10 map to buff frames 2, 3 and 4 through reason - 8 + 2.
constexpr int kFirstBuffFrame = 2;
constexpr std::size_t kTextCapacity = 256;

// Picture, Line and Message are chosen independently, so a reason can join any picture with any
// sender line.
enum class Picture { Npc01, Npc03, Npc06, BuffFrame, CurrentBuff, VipSprite, ItemIcon, SenderPortrait, OwnPortrait };
enum class Line { SenderName, OwnName, Text, BuffName, CurrentBuffName, VipName };
enum class Message { Gift, Coupon, Text };
// The defaults make a short entry of picture and line show the gift's own message. lineText counts
// only with Line::Text; messageText only with Message::Text and Message::Coupon, where 0 means no
// fixed text.
struct Dress {
    Picture picture;
    Line line;
    int lineText = 0;
    Message message = Message::Gift;
    int messageText = 0;
};

// The sender picture, sender line and message of a row by reason code.
Dress dressOf(int reason, int sender)
{
    // Sender id 1 is the game itself, and several reasons pick another picture for it.
    const bool game = sender == kGameSender;
    switch (reason) {
    // A gift that is no coupon shows text 586 here; a coupon shows its own message instead.
    case 7: return {Picture::Npc03, Line::Text, 13113, Message::Coupon, 586};
    case 8: case 9: case 10: return {Picture::BuffFrame, Line::BuffName, 0, Message::Text, 750};
    case 20: return {Picture::CurrentBuff, Line::CurrentBuffName, 0, Message::Text, 750};
    case 21: return {game ? Picture::Npc01 : Picture::SenderPortrait, Line::SenderName};
    case 41: case 42: case 43: case 47: case 48:
        return {game ? Picture::Npc01 : Picture::OwnPortrait, Line::OwnName};
    case 45: case 46: return {Picture::Npc01, Line::Text, 3214};
    case 59: case 60: return {game ? Picture::Npc06 : Picture::OwnPortrait, Line::OwnName};
    case 61: return {Picture::Npc01, Line::Text, 13};
    case 63: return {Picture::VipSprite, Line::VipName};
    case 64: case 65: case 66: return {Picture::Npc01, Line::Text, 13121};
    case 50: case 54: return {Picture::ItemIcon, Line::Text, 3214};
    case 51: case 55: return {Picture::OwnPortrait, Line::Text, 3214};
    case 52: return {Picture::OwnPortrait, Line::Text, 2942};
    // Splits by sender: from sender 77 it shows the own portrait and the player's name, while from
    // sender 1 it falls through and is dressed like an unlisted reason.
    case 56:
        if (!game)
            return {Picture::OwnPortrait, Line::OwnName};
        [[fallthrough]];
    // Reasons without an entry land here, so an unknown code still gives a complete row with the
    // gift's sender name.
    default:
        return {game ? Picture::Npc01 : Picture::SenderPortrait, Line::SenderName, 0, Message::Coupon};
    }
}

bool persian() { return CZQLocalizaion::getCurrentLanguageName() == "Language_fa"; }

} // namespace

// Offers makeControlOf the three control kinds this row uses. The result can be null, so the kind
// is stamped only on a control that was made.
CZQBaseSpriteWnd* CSNGPresentItemWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGPresentItemWnd::setItemWnd(int index)
{
    CSNGMailBoxWnd* mailbox = CSNGMailBoxWnd::shared();
    // The sender label stands for the layout: a row without it is treated like a row without a
    // gift.
    const MailItemInfo* gift = mailbox && WndAtIndex(kSender) ? mailbox->getMailItemInfoAtIndex(index, true) : nullptr;
    if (!gift) {
        // With no gift index kept, EventPro ignores the take button of this row.
        m_gift.reset();
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    dress(*gift);
    // `index` is only the place in the list; the server index stored here finds the same gift
    // after the list has moved.
    m_gift = gift->giftIndex;
}

// Writes both the shown and the hidden state of the controls it switches, because the same row can
// be dressed again for another gift.
void CSNGPresentItemWnd::dress(const MailItemInfo& gift)
{
    showWnd(WndAtIndex(kDelete), false);
    showWnd(WndAtIndex(kDone), gift.taken);
    if (CZQBaseSpriteWnd* take = WndAtIndex(kTake))
        take->setIsEnable(!gift.taken);
    // The starting sender line. It stays in place when a buff reason below finds no record to
    // name.
    putText(WndAtIndex(kSender), gift.senderName);
    // A pet gift counts as 1, whatever its count field says.
    putText(WndAtIndex(kCount), std::to_string(gift.kind == kPetKind ? 1 : gift.count));
    // giftTimeLeft yields a text id with its values; the localised text is fetched by that id and
    // then filled with them.
    const mailbox::TimeText left = mailbox::giftTimeLeft(gift.remaining, persian());
    putText(WndAtIndex(kTime), mailbox::formTime(text(left.text), left));

    ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
    auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon));
    if (buff && icon)
        buff->setWndImgGtype(icon, gift.kind, gift.type, gift.subtype, gift.frame, true, 1);

    // Starts as the gift's own message; only a coupon replaces it with a text built around the
    // coupon's name.
    std::string couponMessage = gift.message;
    if (mailbox::isCoupon(gift.kind)) {
        CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* row = table ? table->FindObjData(kCouponType, kCouponSubtype, gift.kind - kCouponBase) : nullptr;
        // A missing row or a format that formatChecked refuses gives an empty message, not the
        // gift's own.
        couponMessage = row ? formatChecked(text(kTextCoupon), kTextCapacity, "coupon message", row->getName().c_str())
                                  .value_or(std::string())
                            : std::string();
    }

    CZQBaseSpriteWnd* back = WndAtIndex(kPortraitBack);
    CZQBaseSpriteWnd* picture = WndAtIndex(kProfile);
    // The usual state, a picture without background; only the portrait cases turn it round.
    showWnd(back, false);
    showWnd(picture, true);
    const Dress d = dressOf(gift.reason, gift.senderId);
    const UserData* player = cafereq::playerRecord();
    // Gives null without the buff table, so callers test just the record.
    const auto buffRecord = [&](int index) -> const tagBUFFITEMDATA* {
        return buff ? buff->fnGetBuffData_At_Index(index) : nullptr;
    };
    switch (d.picture) {
    case Picture::Npc01: if (picture) picture->setWndImagePNG(kNpc01, true); break;
    case Picture::Npc03: if (picture) picture->setWndImagePNG(kNpc03, true); break;
    case Picture::Npc06: if (picture) picture->setWndImagePNG(kNpc06, true); break;
    case Picture::BuffFrame:
        if (picture)
            picture->setWndImage(kBuffIcons, static_cast<unsigned>(gift.reason - 8 + kFirstBuffFrame), true);
        break;
    case Picture::CurrentBuff: {
        // The player's LMI value picks the buff record. Without a player or record the picture
        // falls back to frame 2.
        const tagBUFFITEMDATA* r = player ? buffRecord(player->getLMI()) : nullptr;
        if (picture)
            picture->setWndImage(kBuffIcons, r ? r->frame : kFirstBuffFrame, true);
        break;
    }
    case Picture::VipSprite:
        // The sender id becomes part of the file name: sender 12 gives quest_npc12.spr.
        if (picture)
            picture->setWndImage(formatChecked(kVipPicture, kTextCapacity, "vip picture", gift.senderId)
                                     .value_or(std::string())
                                     .c_str(),
                                 0, true);
        break;
    case Picture::ItemIcon:
        // Uses the gift's own item picture; it needs an image control, so another kind of control
        // is left alone.
        if (buff && dynamic_cast<CZQImageWnd*>(picture))
            buff->setWndImgGtype(dynamic_cast<CZQImageWnd*>(picture), gift.kind, gift.type, gift.subtype, gift.frame,
                                 true, 0);
        break;
    // Both portraits are drawn alike here: the background shows and the plain picture is hidden.
    case Picture::SenderPortrait:
    case Picture::OwnPortrait:
        if (back) {
            back->setWndImagePNG(kPortraitBackFile, true);
            showWnd(back, true);
        }
        showWnd(picture, false);
        break;
    }
    switch (d.line) {
    case Line::SenderName: putText(WndAtIndex(kSender), gift.senderName); break;
    // Without a player record the line becomes empty, unlike the buff cases, which keep the sender
    // name.
    case Line::OwnName: putText(WndAtIndex(kSender), player ? player->getName() : std::string()); break;
    case Line::Text: putText(WndAtIndex(kSender), text(d.lineText)); break;
    case Line::BuffName:
        // A missing record keeps the line as it was.
        if (const tagBUFFITEMDATA* r = buffRecord(gift.reason - 8 + kFirstBuffFrame))
            putText(WndAtIndex(kSender), r->Name);
        break;
    case Line::CurrentBuffName:
        if (const tagBUFFITEMDATA* r = player ? buffRecord(player->getLMI()) : nullptr)
            putText(WndAtIndex(kSender), r->Name);
        break;
    case Line::VipName: putText(WndAtIndex(kSender), guestsApi().CZQGuestMgr.getNpcName_At_GuestIndex(gift.senderId)); break;
    }
    switch (d.message) {
    case Message::Text:
        putText(WndAtIndex(kMessage), text(d.messageText));
        break;
    case Message::Coupon:
        // A fixed text wins for ordinary gifts. A coupon always writes its own message, even an
        // empty one; any other gift writes its message if it has one.
        if (d.messageText && !mailbox::isCoupon(gift.kind))
            putText(WndAtIndex(kMessage), text(d.messageText));
        else if (mailbox::isCoupon(gift.kind) || !couponMessage.empty())
            putText(WndAtIndex(kMessage), couponMessage);
        break;
    case Message::Gift:
        putText(WndAtIndex(kMessage), gift.message);
        break;
    }
}
