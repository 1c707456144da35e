#pragma once
// The order bill: the popup that lists what a paying guest leaves (exp and gold of the goods and
// of a VIP's special item, the satisfaction grade with its stars, the cafe event and landmark buff
// bonuses, a VIP's friendliness gain). The lines fade in one after another; a touch, allowed one
// second after opening, closes it and completes the payment (the guest leaves, the rewards fly to
// the HUD, the counters advance).
//
// The class's parts live in:
//   VAZReceiptWnd.cpp            the window, the bill record, the amounts, the reveal, reset and
//                                closing
//   VAZReceiptWndCompletion.cpp  the friendliness section with its 0.2 s tick and card reveal,
//                                touches and the payment completion
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "guests/GuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class CZQGuest;
class CZQPet;

// One bill. Exp, gold and the special item are kept in 32 bits: goods prices above 65,535 and
// special item indices above it are real.
struct tagRECEIPTINFO {
    uint16_t item[ODER_INFO::kItems] = {};
    int32_t specialItem = 0;  // 0: no special item (no friendliness section)
    int32_t normalExp = 0;
    int32_t normalGold = 0;   // already doubled for a watched ad
    int32_t specialExp = 0;
    int32_t specialGold = 0;
    int32_t grade = 0;        // satisfaction 0 to 3

    int64_t expSubtotal() const { return int64_t{normalExp} + specialExp; }
    int64_t goldSubtotal() const { return int64_t{normalGold} + specialGold; }
};

class VAZReceiptWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/bill.UI";
    static constexpr int kIndex = 241;

    // Control indices of the layout.
    enum Ctrl {
        kRotatedA = 1,          // tilted by 5 degrees
        kRotatedB = 2,          // tilted by 5 degrees
        kDecorExp = 3,          // image revealed with the subtotals
        kDecorTotal = 4,        // image revealed before the totals
        kDecorBonus = 5,        // image revealed with the bonus caption
        kCaptionNormal = 8,     // label, created, not used
        kNormalExp = 9,         // label: exp of the goods
        kNormalGold = 10,       // label: gold of the goods
        kCaptionSpecial = 12,   // label, created, not used
        kSpecialExp = 13,       // label: exp of the special item
        kSpecialGold = 14,      // label: gold of the special item
        kBonusMarker = 19,      // image: shown with the event or buff icon
        kCaptionBonus = 20,     // label: bonus caption
        kExpBonus = 21,         // label: always "+0"
        kGoldBonus = 22,        // label: final gold minus gold subtotal
        kCaptionSubtotal = 24,  // label: subtotal caption
        kExpSubtotal = 25,      // label: normal + special exp
        kGoldSubtotal = 26,     // label: normal + special gold
        kHiddenLabel = 31,      // label: hidden at every show
        kStar3 = 32,            // image: third grade star
        kStar2 = 33,            // image: second grade star
        kStar1 = 34,            // image: first grade star
        kDecorGrade = 39,       // image revealed with the grade
        kGradeText = 40,        // label: grade text
        kCaptionTotal = 45,     // label: total caption
        kExpTotal = 46,         // label: exp total, pulses
        kFinalGold = 47,        // label: final gold, pulses
        kGuide = 48,            // element whose tag-1 child is the tutorial pointer
        kDecorLevelHint = 49,   // image: below level 7, in place of the special lines
        kLevelHint7 = 50,       // label: level hint for level 7
        kLevelHint11 = 54,      // label: level hint for level 11
        kVipMarker = 55,        // image: shown for a VIP guest
        kFriendGain = 56,       // label: friendliness gain "+%d"
        kVipPicture = 57,       // image: VIP picture, frame VIP number - 1
        kNpcCardPicture = 58,   // image: the VIP's card when the bill has special earnings
        kDummyHolder = 59,      // element: holds the small copy of the guest, slides in
        kFriendSection = 60,    // element: friendliness section frame
        kFriendBar = 61,        // progress: friendliness within the level
        kFriendSectionB = 62,   // element: friendliness section back
        kFriendLevel = 63,      // label: NPC friendliness level
        kCardBack = 64,         // image: the NPC card turns on it
        kFriendPointer = 66,    // image: friendliness pointer, slides in
        kBuffIcon = 67,         // image: landmark buff icon
        kEventIcon = 68,        // image: cafe event icon
        kEventCaption = 69,     // label: event bonus caption
    };
    // Language texts.
    enum Text {
        kTextGradeFirst = 680,     // 680 + grade, grades 0 to 3
        kTextSpecialReward = 3049,
        kTextBuffBonus = 3050,
        kTextEventBonus = 3214,
        kTextGradeBonus = 3255,
        kTextLevelHint = 3272,     // one integer: the level
    };
    // Child tags of the nodes made in code.
    static constexpr int kTagMade = 100003;
    static constexpr int kTagGuidePointer = 1;
    // Card sprites.
    static constexpr const char* kGlowFile = "npccard_glow.spr";
    static constexpr const char* kTwinkleFile = "twinkle_ab.spr";
    // Drop kinds of the fly-outs.
    static constexpr int kKindGold = 0;
    static constexpr int kKindExp = 13;
    static constexpr int kKindPetHp = 14;
    static constexpr int kKindStorage = 22;
    // The store's goods type of the VIPs' card pictures.
    static constexpr int kCardGoodsType = 5;
    // Bonus kinds of a landmark buff.
    static constexpr int kBuffGold = 12;
    static constexpr int kBuffCard = 13;
    // Timing.
    static constexpr float kTouchLock = 1.0f;
    static constexpr float kTickInterval = 0.2f;
    static constexpr float kStarSpacing = 0.4f;
    // The package item type the time-sale window offers after a friendliness level-up.
    static constexpr int kPetToyPackageItem = 14;

    VAZReceiptWnd();
    ~VAZReceiptWnd() override;
    std::string_view kindName() const override { return "VAZReceiptWnd"; }

    // The window of the running controller, or null.
    static VAZReceiptWnd* shared();

    // --- window, record, reveal (VAZReceiptWnd.cpp) --------------------------------------------
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    // Opens (true when it did) or closes the bill. A missing guest only hides the window.
    bool fnSetShow(bool show, CZQGuest* guest, const ODER_INFO* order, int grade, int petCost, int friendlinessGain,
                   int eventValue);
    void fnMakeUpReceiptInfo(const ODER_INFO& order, int grade);
    void fnSetUI(const tagRECEIPTINFO& record);
    void fnSetAction(const tagRECEIPTINFO& record);
    void fnBillInit();
    void fnStopAction();

    // --- friendliness, touch, payment (VAZReceiptWndCompletion.cpp) ----------------------------
    void fnDummyGuest(int vip);
    void fnProgressTick(float dt);
    void fnNPCCardMoveEnd();
    void fnisTouchCheckChange();
    int EventPro(stWndEventPrc event) override;
    void fnNPCAction();

    // --- what the guest manager sets -------------------------------------------------------------
    bool getisLevelUp() const { return m_isLevelUp; }
    void setisLevelUp(bool on) { m_isLevelUp = on; }
    bool getisOrder() const { return m_isOrder; }
    void setisOrder(bool on) { m_isOrder = on; }
    int getNPCCardKind() const { return m_npcCardKind; }
    void setNPCCardKind(int kind) { m_npcCardKind = kind; }
    int getNPCCardCount() const { return m_npcCardCount; }
    void setNPCCardCount(int count) { m_npcCardCount = count; }
    bool getOpenPackage() const { return m_openPackage; }
    void setOpenPackage(bool on) { m_openPackage = on; }

    // --- read-only views -------------------------------------------------------------------------
    const tagRECEIPTINFO* getReceiptInfo() const { return m_record.get(); }
    CZQGuest* getGuest() const { return m_guest.get(); }
    CZQPet* getPet() const { return m_pet.get(); }
    bool getTouchAllowed() const { return m_touchAllowed; }
    // What the open bill was given: the satisfaction grade, the pet HP taken, the friendliness
    // gain and the monthly event points.
    int getGrade() const { return m_grade; }
    int getPetCost() const { return m_petCost; }
    int getFriendlinessGain() const { return m_friendlinessGain; }
    int getEventValue() const { return m_eventValue; }
    int getFriendlinessLeft() const { return m_friendlinessLeft; }
    CZQGuest* getDummyGuest() const { return m_dummyGuest.get(); }
    CZQBaseSprite* getNpcCard() const { return m_npcCard.get(); }
    CZQBaseSprite* getCardGlow() const { return m_cardGlow.get(); }
    CZQBaseSprite* getCardTwinkle() const { return m_cardTwinkle.get(); }
    bool isTickScheduled() const;
    // The final gold of a gold subtotal with a bonus percent (100 + event) and a landmark buff
    // value: subtotal x (percent + buff) / 100, rounded half away from zero, exact in 64 bits.
    static int64_t finalGold(int64_t goldSubtotal, int percent, int buff);
    // The bonus percent of a running event's rate (rate x 100 + 100, cut): 100 without one.
    static int bonusPercent(std::optional<float> rate);

private:
    // The bill's reveal controls (every control that fades in).
    static const int kRevealControls[];
    static constexpr int kStars[3] = {kStar1, kStar2, kStar3};

    struct Home {
        engine::Point position;
        engine::Point anchor;
    };
    // Closing: stops the reveal, forgets the bill and removes the nodes made for it.
    void close();
    // Anchors a control at its centre: its layout place moved by half its size at `scale`.
    void recentre(int index, float scale);
    // Makes a control transparent and fades it in over 0.1 s after `delay`.
    void revealAt(int index, float delay);
    // The landmark buff value of gold (0 without a buff).
    static int landmarkGoldBuff();
    // Removes a code-made node from its parent and forgets it.
    static void dropNode(engine::RefPtr<CZQBaseSprite>& node);
    void clearDummyGuest();
    void unscheduleTick();
    // The rewards flying out of the guest's place.
    void flyOuts(engine::Point from, int vip);
    // The NPC card picture of a VIP showing a frame; null when none loads.
    CZQBaseSprite* makeCardPicture(int vip, unsigned frame) const;
    // The level popup after a closing touch.
    void levelUpPopup();

    std::unique_ptr<tagRECEIPTINFO> m_record;
    engine::RefPtr<CZQGuest> m_guest;
    engine::RefPtr<CZQPet> m_pet;
    int32_t m_petCost = 0;
    int32_t m_grade = 0;
    int32_t m_eventValue = 0;
    bool m_touchAllowed = false;
    bool m_isLevelUp = false;
    bool m_isOrder = false;
    int32_t m_npcCardKind = 0;
    int32_t m_npcCardCount = 0;
    int32_t m_friendlinessGain = 0;
    int32_t m_friendlinessLeft = 0;
    bool m_openPackage = false;
    bool m_paid = false;             // the payment of the current bill was completed
    std::optional<float> m_eventRate;  // the running cafe event's rate while the bill shows
    int32_t m_buffValue = 0;         // the landmark buff's gold value while the bill shows
    engine::Point m_layoutPos;
    bool m_layoutRead = false;       // the home position is known
    std::map<int, Home> m_homes;
    engine::RefPtr<CZQGuest> m_dummyGuest;
    engine::RefPtr<CZQBaseSprite> m_npcCard;
    engine::RefPtr<CZQBaseSprite> m_cardGlow;
    engine::RefPtr<CZQBaseSprite> m_cardTwinkle;
};
