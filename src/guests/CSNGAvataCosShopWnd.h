#pragma once
// The costume shop: a preview copy of the manager's avatar dressed one body part at a time, the
// part tabs and the costume list, buying through the confirmation window, and the coupon page.
//
// The class is large; its parts live in:
//   CSNGAvataCosShopWnd.cpp        the shop: opening, pages, preview, try-on, revert, purchase
//   CSNGAvataCosShopWndCoupon.cpp  the coupon page: the offer table, periods, choice, trade
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "guests/AvataCoupon.h"
#include "guests/TitleBadge.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class AvataCosData;
class CZQAvata;
class CZQScrollWnd_Optimization;

class CSNGAvataCosShopWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/costume_shop_new.UI";
    static constexpr int kIndex = 232;

    CSNGAvataCosShopWnd();
    ~CSNGAvataCosShopWnd() override;
    std::string_view kindName() const override { return "CSNGAvataCosShopWnd"; }

    // The window of the running controller, or null.
    static CSNGAvataCosShopWnd* shared();

    // --- the shop (CSNGAvataCosShopWnd.cpp) --------------------------------------------------------
    // Control indices of "Data/UI/costume_shop_new.UI" (shop page; the coupon page's are below).
    enum Ctrl {
        kPageRadios = 1,     // radio group: the pages; the first radio is the costume page
        kCostumePage = 2,    // button: the costume page, marks the new content seen
        kNoAction5 = 5,      // button: no action
        kTabList = 8,        // list: one row per body part
        kTabRow = 9,         // row template of the part list
        kCosList = 10,       // list: the costumes of the current part
        kCosRow = 11,        // row template of the costume list
        kPreviewHolder = 12, // image: holds the preview avatar
        kTitleHost = 34,     // any: host of the title badge
        kRevertAll = 36,     // button: reverts every part
        kBuy = 38,           // button: opens the confirmation
        kCashShop = 40,      // button: closes and opens the premium shop's cash tab
        kCashLabel = 41,     // label: the cash
        kGoldShop = 42,      // button: closes and opens the premium shop's gold tab
        kGoldLabel = 43,     // label: the gold
        kClose = 44,         // button: closes, marks the new content seen
        kNoAction96 = 96,    // button: no action
        kCostumePanel = 108, // any: shown on the costume page
        kCouponPanel = 109,  // any: hidden on the costume page
        kGoldShop2 = 141,    // button: as 42
        kCashShop2 = 142,    // button: as 40
        kNewMark = 144,      // image: the shop's "new" mark
        kCouponRow = 2,      // row template of the coupon page's list
    };
    enum eAVATACOSTAP : int {
        AVATACOSTAP_COSTUME = 0,  // the only page the shop opens on
    };
    // Language texts.
    enum Text {
        kTextNothingTitle = 612,   // nothing to buy
        kTextNothingBody = 613,
        kTextRefusedTitle = 2876,  // a costume that cannot be bought
        kTextOffSale = 640,
        kTextAboveLevel = 641,
    };
    static constexpr uint16_t kFirstPart = 20;
    static constexpr uint16_t kLastPart = 26;
    static constexpr int kParts = 7;
    // Icon and revert-mark images of parts 20 to 26.
    static constexpr std::array<int, kParts> kPartIcon = {14, 23, 17, 20, 32, 29, 26};
    static constexpr std::array<int, kParts> kPartRevert = {15, 24, 18, 21, 33, 30, 27};
    // Minimap entry of the shop building, for its new mark.
    static constexpr int kMinimapEntry = 2;
    static constexpr const char* kGate = "CSNGAvataCosShopWnd:1960";

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens (the integer is not used) or closes the shop.
    void setshow_AvataCosShopWnd(bool show, int unused);
    void fnChangeTap(eAVATACOSTAP page);
    void ControllPage(int page);
    void Controll_PartsScroll(unsigned short part);
    void Controll_PartsItemScroll(unsigned short unused, unsigned short look);
    void Setting_Avata();
    void Setting_Avata_CosICon();
    void setting_Now_Select_ItemInfo(AvataCosData* costume);
    void set_Rollback_Avata();
    void set_Rollback_Avata_At_Parts(unsigned short part);
    void set_Buy_ConfirmWnd();
    void SendServer_buy_avata_item();
    void Recive_buy_avata_item(AsyncHttpClient* client, AsyncHttpResponse* response);
    void set_Buy_WearAvata();
    void setting_Gold_Cash(bool shown);
    void fnNewMarkingCheck();
    void setting_TitleImage(CZQBaseSpriteWnd* host, int titleIndex);

    // Looks of a part (20 to 26; 0 for any other): the real avatar's at the last preview reset,
    // and the one picked for purchase (0 none).
    uint16_t getWornLook(uint16_t part) const;
    uint16_t getChosenLook(uint16_t part) const;
    void setChosenLook(uint16_t part, uint16_t look);
    // The preview's look of a part; 0 before the preview exists.
    uint16_t getPreviewLook(uint16_t part) const;
    // The manager's avatar on the map, or null.
    static CZQAvata* realAvata();
    // An inventory entry of that part and look exists.
    static bool isOwned(uint16_t part, uint16_t look);

    CZQAvata* getPreviewAvata() const { return m_previewAvata.get(); }
    uint16_t getCurrentPart() const { return m_currentPart; }
    void setCurrentPart(uint16_t part) { m_currentPart = part; }
    eAVATACOSTAP getPage() const { return m_page; }
    void setPage(eAVATACOSTAP page) { m_page = page; }
    CZQScrollWnd_Optimization* getTabList() const { return m_tabList; }
    CZQScrollWnd_Optimization* getCosList() const { return m_cosList; }
    const TitleBadge& getTitleBadge() const { return m_titleBadge; }


    // --- the coupon page (CSNGAvataCosShopWndCoupon.cpp) -------------------------------------------
    // Coupon page controls (the list's row template is kCouponRow).
    enum CouponCtrl {
        kCouponPicture1 = 111,  // images 111..116: the coupons of kinds 1..6
        kChosenPicture = 126,   // image: the chosen offer's good
        kChosenName = 127,      // label: the chosen offer's costume name
        kChosenHidden1 = 128,   // controls 128..131: hidden while an offer is chosen
        kChosenHidden4 = 131,
        kCouponOwned = 132,     // image: the chosen offer is owned
        kCouponList = 135,      // list: one row per offer of the current period
        kPeriodLabel = 137,     // label: the current period's last day
        kCouponTrade = 139,     // button: trades coupons for the chosen offer
    };
    // Count labels of coupon kinds 1..6 (118 is not used).
    static constexpr std::array<int, 6> kCouponCountLabel = {117, 119, 120, 121, 122, 123};
    static constexpr int kTextPeriodEnd = 15;  // two %d: the last day and month (month first in Persian)
    static constexpr const char* kCouponGate = "CSNGAvataCosShopWnd:2618";
    static constexpr const char* kCouponTable = "Data/AvataCouponData.csv";

    // Reads the offer table into the periods (once, with the layout).
    void fnReadCouponData(const char* path = kCouponTable);
    // Finds the period of today and refreshes the page; clears the chosen offer.
    void fnSettingCouponData();
    // The n-th offer of the current period; null without one.
    tagAVATACOUPONCELL* fnGetCouponData(int n);
    void fnCouponChoice(tagAVATACOUPONCELL* cell, bool owned);
    void fnCouponScrollItemFocusInit();
    void fnBuy_avata_item_with_coupon();
    void fnBuy_avata_item_with_coupon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The shop's touches of the coupon page; true when the event was one of them.
    bool fnCouponEventPro(const stWndEventPrc& event);
    // An offer's costume counts as owned (the worn look of its part, or an owned entry of it).
    bool isCouponOwned(const tagAVATACOUPONCELL& cell) const;

    const std::vector<std::shared_ptr<tagAVATACOUPONDATA>>& getCouponPeriods() const { return m_couponPeriods; }
    // The current period; null when no period contained a refresh's day yet.
    tagAVATACOUPONDATA* getCurrentCouponPeriod() const;
    tagAVATACOUPONCELL* getChosenCoupon() const { return m_chosenCoupon; }
    CZQScrollWnd_Optimization* getCouponList();

private:
    // --- members of CSNGAvataCosShopWnd.cpp ---
    // One purchase as asked: what the answer dresses the avatar in.
    struct BuyRequest {
        std::array<uint16_t, kParts> chosen{};
        std::array<uint8_t, kParts> flags{};
        std::array<uint16_t, kParts> preview{};
    };
    CZQBaseSpriteWnd* partImage(const std::array<int, kParts>& table, uint16_t part);
    void hideRevertMarks();
    void refreshCosRows(const std::function<void(CZQBaseSpriteWnd* row)>& each);
    void wear(const BuyRequest& asked);

    engine::RefPtr<CZQAvata> m_previewAvata;
    uint16_t m_currentPart = kFirstPart;
    eAVATACOSTAP m_page = AVATACOSTAP_COSTUME;
    std::array<uint16_t, kParts> m_wornLooks{};
    std::array<uint16_t, kParts> m_chosenLooks{};
    CZQScrollWnd_Optimization* m_tabList = nullptr;  // children of the window
    CZQScrollWnd_Optimization* m_cosList = nullptr;
    TitleBadge m_titleBadge;
    BuyRequest m_asked;

    // --- members of CSNGAvataCosShopWndCoupon.cpp ---
    std::vector<std::shared_ptr<tagAVATACOUPONDATA>> m_couponPeriods;
    int m_currentCouponPeriod = -1;  // into m_couponPeriods
    tagAVATACOUPONCELL* m_chosenCoupon = nullptr;
    // The offer as it was asked: the answer applies to it, whatever is chosen by then.
    std::shared_ptr<tagAVATACOUPONCELL> m_couponAsked;
};
