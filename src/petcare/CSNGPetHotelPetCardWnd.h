#pragma once
// The pet hotel's card shop: the coupon table's pets, three to a row, each for its kind's gold
// price in pet cards. The server judges the cards and returns the bought lodger.
#include <array>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
struct HotelPetBuyInfo;

// One row of three offers.
class CSNGPetCardBuyItemWnd : public CZQScrollItemWnd {
public:
    // Row control indices: frame, picture, price and mark of columns 1 to 3.
    enum Ctrl {
        kFrame1 = 1, kPicture1 = 2, kPrice1 = 5, kMark1 = 6,
        kFrame2 = 7, kPicture2 = 8, kPrice2 = 11, kMark2 = 12,
        kFrame3 = 13, kPicture3 = 14, kPrice3 = 17, kMark3 = 18,
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    void showMarks(const HotelPetBuyInfo* selected);
    HotelPetBuyInfo* offer(int column) const { return m_offers[static_cast<std::size_t>(column)]; }
    std::string_view kindName() const override { return "CSNGPetCardBuyItemWnd"; }

private:
    std::array<HotelPetBuyInfo*, 3> m_offers{};
};

class CSNGPetHotelPetCardWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_petcard.UI".
    enum Ctrl {
        kRow = 3,        // the list's row template
        kTitleA = 5,     // labels 5, 10, 17: texts 3547, 1010, 1011
        kNameLB = 9,     // label: the selected pet's name
        kTitleB = 10,
        kBuy = 13,       // button: buys the selected pet
        kPriceLB = 16,   // label: "/ %d" cards
        kTitleC = 17,
        kClose = 18,     // button: closes
        kList = 19,      // scroll list: rows of three
        kPicture = 20,   // image: the selected pet
        kOwnedLB = 21,   // label: the player's pet cards
    };
    enum Text { kTextTitle = 3547, kTextCards = 1010, kTextClose = 1011, kTextAskTitle = 2888, kTextAsk = 114 };
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_petcard.UI";
    static constexpr int kIndex = 366;

    static CSNGPetHotelPetCardWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setShow_HotelPetCardBuyWnd(bool show);
    void setting_Data();
    void setting_SelectPetBuyUI(HotelPetBuyInfo* offer);
    const std::vector<std::array<HotelPetBuyInfo*, 3>>& rows() const { return m_rows; }
    HotelPetBuyInfo* getSelectPetBuyData() const { return m_selected; }

    // --- pet_hotel/buy_pet_at_hotel ---
    void sendserver_buy_pet_coupon(engine::Node*, void*);

    std::string_view kindName() const override { return "CSNGPetHotelPetCardWnd"; }

private:
    void readserver_buy_pet_coupon(AsyncHttpClient*, AsyncHttpResponse* response);

    std::vector<std::array<HotelPetBuyInfo*, 3>> m_rows;
    HotelPetBuyInfo* m_selected = nullptr;
    CZQScrollWnd_Optimization* m_list = nullptr;
    bool m_asked = false;
};
