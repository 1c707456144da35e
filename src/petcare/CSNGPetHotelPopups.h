#pragma once
// The pet hotel's three small popups: a lodger's info (rename, sell, move, swap), the sale's
// confirmation, and the purchase of one more room pack (five rooms) for gold.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;
class HotelPetInfo;

class CSNGPetHotelPetInfoWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_info.UI".
    enum Ctrl {
        kTitle = 4,        // label: text 2953
        kNameLB = 7,       // label: the lodger's name (the kind's when empty)
        kRename = 8,       // button: the naming window
        kStand = 10,       // image: where the copy of the pet stands
        kKindLB = 12,      // label: the kind's name
        kSwatchA = 16,     // images 16, 19, 22: colours A, B, C
        kSwatchB = 19,
        kSwatchC = 22,
        kSwap = 24,        // button: the swap with a cafe pet
        kCaptionA = 25,    // labels 25, 27, 32: texts 1007, 1017, 1018
        kMove = 26,        // button: the move to another room
        kCaptionB = 27,
        kClose = 29,       // button: closes
        kSell = 31,        // button: the sale popup
        kCaptionC = 32,
        kPriceLB = 35,     // label: the sale price
    };
    enum Text {
        kTextTitle = 2953,
        kTextSwapCaption = 1007,
        kTextMoveCaption = 1017,
        kTextSellCaption = 1018,
        kTextNoCopyTitle = 114,
        kTextNoCopy = 12122,
        kTextNameCheckTitle = 12109,
        kTextNameComma = 12150, // a name cannot hold a comma
    };
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_info.UI";
    static constexpr int kIndex = 361;

    CSNGPetHotelPetInfoWnd();
    ~CSNGPetHotelPetInfoWnd() override;
    static CSNGPetHotelPetInfoWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Nothing opens without an actor; closing keeps `lodger` as the lodger (the swap's).
    void setShow_HotelPetInfoWnd(bool show, CZQPet* actor, HotelPetInfo* lodger);

    // The sale price of the actor's kind.
    int salePrice() const;
    HotelPetInfo* getLodger() const { return m_lodger; }
    // The hotel read its list anew: the records the popup knew are gone.
    void forgetLodger() { m_lodger = nullptr; }
    CZQPet* getActor() const { return m_actor.get(); }

    // --- pet_hotel/change_pet_name_at_hotel ---
    void send_change_pet_name_at_hotel(const std::string& name);
    // --- pet_hotel/sell_pet_at_hotel ---
    void send_sell_pet_at_hotel(engine::Node*, void*);

    std::string_view kindName() const override { return "CSNGPetHotelPetInfoWnd"; }

private:
    void recive_change_pet_name(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_sell_pet(AsyncHttpClient*, AsyncHttpResponse* response);
    void dropCopy();

    HotelPetInfo* m_lodger = nullptr;
    engine::RefPtr<CZQPet> m_actor;
    CZQPet* m_copy = nullptr; // a child of the popup
    // What the answers need of their requests.
    std::optional<std::string> m_renameAsked;
    struct SaleAsked {
        HotelPetInfo* lodger;
        int kind;
        int price;
    };
    std::optional<SaleAsked> m_saleAsked;
};

class CSNGPetHotelSellWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_sell.UI".
    enum Ctrl {
        kQuestion = 28, // label: text 1028 with the pet's name
        kPriceLB = 57,  // label: the sale price
        kClose = 58,    // button: closes
        kSell = 60,     // button: sells
    };
    enum Text { kTextQuestion = 1028 };
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_sell.UI";
    static constexpr int kIndex = 362;

    static CSNGPetHotelSellWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setShow_HotelSellWnd(bool show, CZQPet* actor);

    std::string_view kindName() const override { return "CSNGPetHotelSellWnd"; }
};

class CSNGPetHotelAddSlotWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_room.UI".
    enum Ctrl {
        kQuestion = 28, // label: text 1026
        kClose = 29,    // button: closes
        kBuy = 50,      // button: buys one room pack
        kPriceLB = 53,  // label: the pack's gold
        kRoomsLB = 55,  // label: rooms now
        kAfterLB = 56,  // label: rooms after the purchase
    };
    enum Text {
        kTextQuestion = 1026,
        kTextFullTitle = 1030,
        kTextFull = 1033, // five packs: no more rooms
    };
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_room.UI";
    static constexpr int kIndex = 363;

    static CSNGPetHotelAddSlotWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setShow_HotelAddSlotWnd(bool show);
    void send_buy_pet_slot_at_hotel();

    bool getIsGoMailUI() const { return m_fromMail; }
    void setIsGoMailUI(bool on) { m_fromMail = on; }

    std::string_view kindName() const override { return "CSNGPetHotelAddSlotWnd"; }

private:
    void recive_buy_pet_slot(AsyncHttpClient*, AsyncHttpResponse* response);
    bool m_fromMail = false;
    bool m_asked = false;
};
