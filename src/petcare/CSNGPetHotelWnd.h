#pragma once
// The pet hotel: the lodgers the server keeps for the cafe, five rooms to a page as standing
// pets, and the way into every hotel action (gacha, card shop, a lodger's info, the move to
// another room, room packs). It owns the lodger list and the hotel's two data tables.
//
// File map: CSNGPetHotelWnd.cpp (layout, opening, pages, rooms, touches),
// CSNGPetHotelWndServer.cpp (the lodger list, the move, the swap with a cafe pet).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "petcare/PetHotelTables.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class CZQPet;

class CSNGPetHotelWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel.UI".
    enum Ctrl {
        kAnchorFirst = 4,     // images 4 to 8: where the pets of rooms 1 to 5 stand
        kAnchorLast = 8,
        kRoomFirst = 12,      // buttons 12 to 16: rooms 1 to 5
        kRoomLast = 16,
        kPetCardLB = 22,      // label: the player's pet cards
        kCashLB = 25,         // label: cash
        kCashBtn = 26,        // button: the premium shop's cash tab
        kClose = 27,          // button: closes (the back key presses it too)
        kGachaBtn = 28,       // button: the currency gacha
        kAlbumBtn = 29,       // button: the pet image album; from level 9
        kCardShopBtn = 30,    // button: the pet card shop
        kNextPage = 31,       // button: next page
        kPrevPage = 32,       // button: previous page
        kCountLB = 61,        // label: "lodgers / rooms"
        kRoomBuyBtn = 63,     // button: the room purchase popup
        kGoldLB = 101,        // label: gold
        kGoldBtn = 102,       // button: the premium shop's gold tab
        kArrowFirst = 201,    // images 201 to 205: move arrows of rooms 1 to 5
        kArrowLast = 205,
        kPageA = 214,         // labels 214, 215: the page number
        kPageB = 215,
        kHintA = 216,         // labels 216, 217: the hint line
        kHintB = 217,
        kAlbumDot = 219,      // image: the album's dot
        kNewMarkA = 220,      // image: new mark
        kCardGachaBtn = 221,  // button: the card gacha; from level 19
        kNewMarkB = 227,      // image: new mark
        kSaleBadge = 232,     // image: the gacha sale badge
        kSaleA = 233,         // labels 233, 234: the sale rate
        kSaleB = 234,
    };
    // Language texts.
    enum Text {
        kTextHint = 1013,
        kTextPage = 1046,      // "%d": the page from 1
        kTextMoving = 1047,    // while a lodger is being moved
        kTextEmpty = 1048,     // no lodger
    };
    static constexpr const char* kLayout = "Data/UI/pethotel.UI";
    static constexpr const char* kGachaTable = "Data/PetHotelGachaData.csv";
    static constexpr const char* kCouponTable = "Data/PetBuyCouponData.csv";
    static constexpr int kIndex = 360;

    CSNGPetHotelWnd();
    ~CSNGPetHotelWnd() override;
    static CSNGPetHotelWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setShow_PetHotelWnd(bool show);

    // --- tables ---
    // Reads both tables anew (the layout's reading does it once); an empty file leaves its table
    // empty.
    void readTables();
    void readTablesFromText(const char* gachaCsv, const char* couponCsv);
    // The gacha rows of a gacha type on offer now, in file order.
    // The tables are read with the layout: asking for their rows reads it first.
    std::vector<HotelGachaItemInfo*> getPetGachaItemInfo(int gachaType);
    const std::vector<std::unique_ptr<HotelPetBuyInfo>>& getCouponRows();

    // --- lodgers and pages ---
    const pethotel::Lodgers& lodgers() const { return m_lodgers; }
    std::vector<int> getHotelPetKinds() const;
    void Change_Page(int page);
    void ChangePage_LastRoom();
    int getPage() const { return m_page; }
    void Create_HotelPet();
    void setting_GoldCash();
    void ChangePet_ArrowControl(bool on);
    // The room actor of room 0 to 4 of the page shown; null for an empty room.
    CZQPet* roomPet(int room) const;
    void AddHotelPetInfo(const HotelGachaItemInfo& row);
    void AddHotelPetInfo_BuyCard(const HotelPetBuyInfo& row);
    // Takes the record out of the list and deletes it; nothing for a record not in it.
    void SellPet(HotelPetInfo* lodger);
    bool fnSearchPetKind(int subSpecies) const;
    void fnPetGachaSale();
    // New marks 220 (the hotel's minimap entry is new) and 227 (a card gacha is affordable).
    void fnNewMarkingCheck();
    bool isNewEffectShown() const;

    // --- server ---
    void sendserver_hotel_pet(bool fromLogin);
    void readLodgers(const char* answer);
    void sendserver_exchange_pet(HotelPetInfo* target);
    // The swap answered yes: the selected lodger and its actor take the cafe pet's looks and the
    // cafe pet the lodger's.
    void Change_Pet(CZQPet* cafePet);

    CZQPet* getTargetPet() const { return m_selectedPet.get(); }
    HotelPetInfo* getTargetLodger() const { return m_selectedLodger; }
    HotelPetInfo* getExChangePet() const { return m_moving; }
    void setExChangePet(HotelPetInfo* lodger) { m_moving = lodger; }
    HotelPetInfo* getExTargetPet() const { return m_moveTarget; }
    bool getMonthlyHelp() const { return m_monthlyHelp; }
    void setMonthlyHelp(bool on) { m_monthlyHelp = on; }
    bool getIsNewPet() const { return m_newPet; }
    void setIsNewPet(bool on) { m_newPet = on; }
    void setShowHelpAtNextOpen(bool on) { m_helpAtNextOpen = on; }
    const std::vector<int>& swappedOut() const { return m_swappedOut; }

    std::string_view kindName() const override { return "CSNGPetHotelWnd"; }

private:
    void recive_hotel_pet(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_exchange_pet(AsyncHttpClient*, AsyncHttpResponse* response);
    void afterListRead(bool answered, bool emptyAnswered);
    void clearRooms();
    void loadLayout();
    void setHint();
    void endMove();
    void touchRoom(int room);
    void close();
    void addLodger(int id, int kind, const std::array<uint8_t, 3>& colours, const std::string& name);

    pethotel::Lodgers m_lodgers;
    std::vector<std::unique_ptr<HotelGachaItemInfo>> m_gachaRows;
    std::vector<std::unique_ptr<HotelPetBuyInfo>> m_coupons;
    std::array<engine::RefPtr<CZQPet>, pethotel::kRoomsPerPage> m_rooms;
    int m_page = 0;
    engine::RefPtr<CZQPet> m_selectedPet;
    HotelPetInfo* m_selectedLodger = nullptr;
    HotelPetInfo* m_moving = nullptr;
    HotelPetInfo* m_moveTarget = nullptr;
    bool m_arrows = false;
    std::vector<int> m_swappedOut;
    bool m_loginRead = false;
    bool m_monthlyHelp = false;
    bool m_newPet = false;
    bool m_firstRefresh = true;
    bool m_helpAtNextOpen = false;
    CZQBaseSprite* m_newEffect = nullptr; // a child of the window
};
