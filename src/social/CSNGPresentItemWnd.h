#pragma once
// A row of the mailbox's gift list: who sent the gift, its message, icon, count and time left,
// and its take button. The row names its gift by server index and looks it up in the mailbox
// each time, since a list answer replaces the records.
//
// File map: CSNGPresentItemWnd.cpp (the row's dress), CSNGPresentItemWndTake.cpp (taking the
// gift: gift/send_gift_to_inven and the coupon draw).
#include <cstdint>
#include <optional>
#include <string>

#include "net/AsyncHttpRequest.h"
#include "social/MailboxGifts.h"
#include "ui/CZQScrollItemWnd.h"

class CSNGMailBoxWnd;

class CSNGPresentItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of the gift row of "Data/UI/mailbox_new.UI".
    enum Ctrl {
        kPortraitBack = 1,  // image: background of the avatar portrait
        kProfile = 2,       // image: the sender picture
        kTime = 4,          // label: time left
        kDelete = 5,        // image: always hidden
        kCount = 6,         // label: the count
        kIcon = 7,          // image: the item icon
        kTake = 8,          // button: takes the gift
        kDone = 9,          // image: the taken mark
        kMessage = 10,      // label: the message
        kSender = 12,       // label: the sender line
    };
    enum Text {
        kTextCoupon = 591,        // "%s": a coupon's name
        kTextMailbox = 3181,      // title of the pet boxes
        kTextLowLevel = 3647,     // a pet at level 4 or lower
        kTextToHotel = 3188,      // a pet taken: to the hotel?
        kTextGoldTitle = 12000,
        kTextGold = 12001,        // "%d": paid as gold instead
        kTextHotelTitle = 1030,
        kTextHotelFull = 1033,    // the hotel holds all its room packs
        kTextAddRooms = 14539,    // offers more rooms
        kTextShopTitle = 12220,
        kTextShopBody = 12219,
    };

    bool ReadScriptInfo(const char*) override { return true; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGPresentItemWnd"; }

    // --- taking (CSNGPresentItemWndTake.cpp) ---
    void get_TakeItem();
    void fnGachaMysteryStoreItemWithCoupon();
    void Read_send_gift_to_inven(const char* xml);

    std::optional<int32_t> giftIndex() const { return m_gift; }
    int getGold() const { return m_gold; }
    const std::string& getDrawText() const { return m_drawText; }

private:
    void ReciveItem(AsyncHttpClient*, AsyncHttpResponse* response);
    void fnGachaMysteryStoreItemWithCoupon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response);
    void fnBuyObjectGoInven(engine::Node*, void*);
    void go_PetHotel(engine::Node*, void*);
    void go_PetHotel_AddSlot(engine::Node*, void*);
    void fnAvataGold(engine::Node*, void*);
    void dress(const MailItemInfo& gift);
    // Marks the gift taken and drops it from its tab.
    void dropTaken(int32_t giftIndex, bool mark);
    engine::Point iconPoint();

    std::optional<int32_t> m_gift;          // server index of the gift shown
    std::optional<MailItemInfo> m_takeAsked; // the gift of the take or draw out
    int m_gold = 0;
    std::string m_drawText;
};
