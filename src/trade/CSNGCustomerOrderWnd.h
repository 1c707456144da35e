#pragma once
// The guest order window: what one seated guest wants (up to four goods, a special good) with the
// held and needed counts, what it pays (gold, experience, medals, a VIP card), the event badges,
// the panels that follow the player's level, the tape over a sealed special order, the pet part of
// the order and the VIP pet list; and what its buttons do: complete (from storage, or the shortage
// popup), delete, the ad order and the bonus ad, spice, help.
//
// The class is large; its parts live in:
//   CSNGCustomerOrderWnd.cpp          the layout, the opening and filling, badges, level panels,
//                                     the tape and its tick
//   CSNGCustomerOrderWndTouch.cpp     the touches, the completion, deletion and ad flows with the
//                                     two answers the window handles
//   CSNGCustomerOrderWndPets.cpp      the pet part of an order and the VIP pet list
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "guests/GuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQPet;
class CZQScrollWnd_Optimization;
class ObjData;

namespace engine {
class LabelTTF;
}

// One item row: the icon, the check mark, the held and the needed count.
struct CUSTOM_ORDERINFO {
    CZQBaseSpriteWnd* icon = nullptr;
    CZQBaseSpriteWnd* check = nullptr;
    CZQLabelTTFWnd* held = nullptr;
    CZQLabelTTFWnd* need = nullptr;
};

class CSNGCustomerOrderWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/customer_order_new04.UI".
    enum Ctrl {
        kTitle = 1,            // label: the guest's name
        kPanelA = 3,           // images 3, 4, 5, 34: the panels of goods A to D
        kPanelB = 4,
        kPanelC = 5,
        kComplete = 6,         // button: completes the order
        kCompleteCaption = 7,  // label: text 517
        kIconA = 8,            // image: the icon of good A (also 14, 20, 35 and 52 for B to E)
        kHeldA = 9,            // label: held count of A (also 16, 22, 37, 55)
        kTouchA = 10,          // control: a further touch area of A (also 15, 21, 36, 53)
        kNeedA = 11,           // label: needed count of A (also 17, 23, 38, 56)
        kIconB = 14,
        kTouchB = 15,
        kHeldB = 16,
        kNeedB = 17,
        kIconC = 20,
        kTouchC = 21,
        kHeldC = 22,
        kNeedC = 23,
        kClose = 26,           // control: closes; the back key presses it
        kDelete = 32,          // button: deletes the order after a question
        kDeleteCaption = 33,   // label: text 233
        kPanelD = 34,
        kIconD = 35,
        kTouchD = 36,
        kHeldD = 37,
        kNeedD = 38,
        kGoldBack = 42,        // image: behind the normal gold, frame 1 after the bonus ad
        kExp = 43,             // label: normal experience
        kGold = 44,            // label: normal gold
        kCheckA = 45,          // images 45 to 48, 54: check marks A to E
        kCheckB = 46,
        kCheckC = 47,
        kCheckD = 48,
        kSpecial1 = 50,        // image: first of the special panel's eight images
        kSpecial2 = 51,        // image: carries the light circle and the favour effect
        kIconE = 52,
        kTouchE = 53,
        kCheckE = 54,
        kHeldE = 55,
        kNeedE = 56,
        kSpecial3 = 57,
        kSpecial4 = 58,
        kSpecial5 = 59,
        kSpecial6 = 60,        // image: also behind the special gold, frame 1 after the bonus ad
        kSpecialExp = 61,      // label: special experience
        kSpecialGold = 62,     // label: special gold
        kOrderPanel = 64,      // control: panels of a goods order (with 66 and 68)
        kLevelPanelB = 66,     // control: shown from level 11
        kPetOnMark = 67,       // control: the pet part switched on
        kLevelPanelA = 68,     // control: shown from level 7
        kPetPartOn = 78,       // control: pet part on
        kPetSwitchOff = 86,    // button: switches the pet part off
        kVipPanel = 88,        // control: the VIP panel
        kSpice = 90,           // button: the spice popup for the order
        kInfo = 105,           // button: shows the information bubble
        kPortrait = 106,       // image: the guest's portrait
        kPetPartOff = 108,     // control: pet part off
        kPetPanel = 110,       // control: the pet part's panel
        kPetDetails = 114,     // control: the pet part's details, grey while off
        kTape = 115,           // image: the tape over a sealed special order
        kInfoBubble = 118,     // control: the information bubble
        kSpecial7 = 132,
        kMedals = 133,         // label: medals
        kSpecial8 = 134,
        kPetOffMark = 135,     // control: shown at every opening and when the pet part goes off
        kHelp = 138,           // button: the help window
        kNoSpecial = 146,      // label: no special good (text 841 or 843)
        kLock = 171,           // image: the lock over the VIP special order below level 7
        kLockText = 172,       // label: text 3272 with the level
        kPetList = 175,        // scroll list: the VIP pet list (rows 176)
        kPetRow = 176,         // scroll row: one pet
        kPetListCaption = 178, // label: text 2843
        kSpecialBtn = 179,     // button: the VIP special order with a pet
        kSpecialBtnCaption = 180, // label: text 596
        kPetSwitchOn = 181,    // button: switches the pet part on
        kVipPanelA = 186,      // control: VIP only
        kVipMedals = 187,      // label: the VIP's medals
        kVipPanelB = 188,      // control: VIP only
        kCardCount = 191,      // label: the VIP card count
        kCard = 192,           // image: the VIP card
        kAdPanel = 193,        // control: the ad order's panel
        kAdReward1 = 197,      // controls 197 to 199: the three ad rewards
        kAdReward2 = 198,
        kAdReward3 = 199,
        kAdIcon1 = 201,        // images 201, 204, 207: the ad reward icons
        kAdCount1 = 202,       // labels 202, 205, 208: the ad reward counts
        kAdIcon2 = 204,
        kAdCount2 = 205,
        kAdIcon3 = 207,
        kAdCount3 = 208,
        kAdThreeA = 209,       // controls: more of the three-reward view
        kAdThreeB = 210,
        kWatchAd = 213,        // button: a bonus video doubles the gold
        kWatchAdCaption = 215, // label: text 3681
        kWatchAdMarker = 216,  // control: the bonus ad can be watched
    };
    // Language texts.
    enum Text {
        kTextTutorialFirst = 85,    // the fading notice while a tutorial step holds the window
        kTextNoticeTitle = 86,
        kTextTapeNotYet = 87,       // closing during quest 12 with the tape on
        kTextTutorialClose = 104,   // closing during quests 33 and 34
        kTextInfoTitle = 133,       // the VIP question's and the no-pet box's title
        kTextDeleteTitle = 141,
        kTextDeleteBody = 142,
        kTextGuest = 230,           // an ordinary guest's name
        kTextDelete = 233,
        kTextSealed = 239,          // format: %s the guest's name
        kTextNotSeated = 249,
        kTextComplete = 517,
        kTextSpecialOrder = 596,
        kTextNotSeatedTitle = 603,
        kTextNoSpecial = 841,
        kTextNoSpecialVip = 843,
        kTextNoPet = 854,
        kTextMatched = 2340,        // a VIP at a table in a pet match
        kTextPetList = 2843,
        kTextLockLevel = 3272,      // format: %d the level
        kTextVipQuestion = 3679,
        kTextWatchAd = 3681,
    };
    static constexpr const char* kLayout = "Data/UI/customer_order_new04.UI";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kIndex = 173;
    static constexpr int kGoodsType = 9;
    static constexpr int kItems = 5;
    // The tick runs this often while the window is open.
    static constexpr float kTickSeconds = 0.3f;
    // A touch that moves further right than this tears the tape.
    static constexpr int kTearDistance = 90;

    CSNGCustomerOrderWnd();
    ~CSNGCustomerOrderWnd() override;

    // The window of the running controller, or null.
    static CSNGCustomerOrderWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGCustomerOrderWnd"; }

    // --- opening and filling (CSNGCustomerOrderWnd.cpp) ---
    void ShowCustomerOrder(bool show, int guestIndex, bool sealed, bool openPetList);
    ODER_INFO getCustomerOrder() const { return m_order; }
    void setCustomerOrder(const ODER_INFO& order) { m_order = order; }
    // The watch-ad controls and the gold labels.
    void fnBtnControll();
    // The gold-bonus and VIP-card badges.
    void Event_Icon_Controll();
    void setLevel_UnLock_controll();
    void tick(float dt);
    void EndEffect();
    // The ad-bonus flag of the shown order was set by the watch-ad answer.
    void fnADWatched();

    // --- touches, completion, answers (CSNGCustomerOrderWndTouch.cpp) ---
    void fnCompleteCafeOrderStart(engine::Node* node, void* data);
    void fnPopUpResultDeleteOrder(engine::Node* node, void* data);
    void CB_ADView();
    void CBCompleteCafeAD();
    // The answers of complete_cafe_order and complete_cafe_ad sent for this window; true: taken.
    bool recive_CompleteOrder(const std::string& answer, int guestIndex, bool passed);
    bool complete_cafe_ad_for_server(const std::string& answer, int guestIndex, bool passed);

    // --- the pet part and the VIP pet list (CSNGCustomerOrderWndPets.cpp) ---
    void fnPetOrderRendering(CZQPet* pet);
    void setPetSpecial_ScrollItem();
    void fnGetSpecialOrderPetCute(engine::Node* node, void* data);
    // The pets the list offers, by record index, in the pet manager's order.
    const std::vector<int>& getPetList() const { return m_petList; }
    // The pet of list position `index`, looked up again; null when gone.
    CZQPet* petAt(int index) const;
    // A pet row was released: the special order with that pet (HP 10 or more) or its recovery.
    void fnPetRowReleased(int index, bool recoveryButton);

    // --- state read by tests and the other windows ---
    bool getAllHeld() const { return m_allHeld; }
    int getSpiceableCount() const { return m_spiceable; }
    bool getPetOrderPass() const { return m_petOrderPass; }
    bool getTapeTorn() const { return m_tapeTorn; }
    float getTapeTimer() const { return m_tapeTimer; }
    int getAdRewardKind() const { return m_adRewardKind; }
    int getAdRewardCount() const { return m_adRewardCount; }
    const CUSTOM_ORDERINFO& getItem(int row) const { return m_items[static_cast<std::size_t>(row)]; }
    engine::LabelTTF* getGoldBadgeText(int which) const { return m_goldBadgeText[which]; }
    engine::Node* getGoldBadge(int which) const { return m_goldBadge[which]; }
    engine::LabelTTF* getCardBadgeText() const { return m_cardBadgeText; }
    engine::Node* getCardBadge() const { return m_cardBadge; }

    // Goods rows: the ids A to E of an order (E the special good).
    static int itemId(const ODER_INFO& order, int row);

private:
    // --- filling (CSNGCustomerOrderWnd.cpp) ---
    void fillGoods();
    void fillSpecial(int vip);
    void fillAdOrder();
    void fillRewards(int vip);
    void fillPortrait(int vip);
    void showSpiceButton();
    void placeButtons(float completeShift, float deleteShift);
    void tapeHint();
    void wiggleTape();
    void closeWindow();
    // A badge sprite and its text label on `label`, made on first use.
    void badge(engine::Node*& sprite, engine::LabelTTF*& text, CZQBaseSpriteWnd* label, engine::Point spriteAt,
               engine::Point textAt, float rotation, bool flip, int size, const std::string& shown);
    void recountAllHeld();

    // --- touches (CSNGCustomerOrderWndTouch.cpp) ---
    void touchBegan(const stWndEventPrc& event);
    void touchEnded(const stWndEventPrc& event);
    void onComplete();
    // The guest checks, the readiness and the completion or the shortage popup.
    void completeGoods();
    void onClose();
    void onWatchAd();
    void tearTape();
    void onTearEnd(float dt);
    // The item row (0 to 4) of a control touched, or -1.
    static int itemRowOf(int control);

    // --- pets (CSNGCustomerOrderWndPets.cpp) ---
    void fillPetList();
    void switchPetPart(bool on);

    ODER_INFO m_order;
    CUSTOM_ORDERINFO m_items[kItems];
    CZQLabelTTFWnd* m_closeLB = nullptr;
    CZQLabelTTFWnd* m_cancelLB = nullptr;
    CZQBaseSpriteWnd* m_npcImg = nullptr;
    CZQBaseSpriteWnd* m_tapeImg = nullptr;
    CZQLabelTTFWnd* m_rewardExpLB = nullptr;
    CZQLabelTTFWnd* m_rewardGoldLB = nullptr;
    CZQLabelTTFWnd* m_rewardSpecialExpLB = nullptr;
    CZQLabelTTFWnd* m_rewardSpecialGoldLB = nullptr;
    CZQLabelTTFWnd* m_titleLB = nullptr;
    CZQLabelTTFWnd* m_notSpecialLB = nullptr;
    CZQScrollWnd_Optimization* m_petScroll = nullptr;
    bool m_petOrderPass = true;
    engine::RefPtr<CZQBaseSprite> m_lightCircle;
    engine::RefPtr<CZQBaseSprite> m_favorEffect;
    bool m_allHeld = true;
    bool m_tapeTorn = false;
    float m_tapeTimer = 0;
    bool m_ticking = false;
    engine::Point m_touchBegan;
    engine::Node* m_goldBadge[2] = {nullptr, nullptr};
    engine::LabelTTF* m_goldBadgeText[2] = {nullptr, nullptr};
    engine::Node* m_cardBadge = nullptr;
    engine::LabelTTF* m_cardBadgeText = nullptr;
    int m_spiceable = 0;
    int m_adRewardKind = 0;
    int m_adRewardCount = 0;
    // The listed pets by record index: looked up again on each use, so a pet gone is skipped.
    std::vector<int> m_petList;
};
