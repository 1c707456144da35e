#pragma once
// One cell of a sell stand row: an empty slot, the next slot for sale, a listing, a sale waiting
// to be collected on the own stand, or a sold listing seen on a friend's. Its touches list,
// collect, open the listing's popup, buy (typing the lock code when there is one) or buy a slot.
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQImageWnd.h"

class CZQAvataPhoto;
class CZQLabelTTFWnd;
class SellStandItemInfo;

class CSlot : public CZQImageWnd {
public:
    // Child indices: the left cell's design first, the right cell's second.
    enum Ctrl {
        kBackground = 3,     // image 3 or 10: the slot background; a tap acts on the slot
        kIcon = 4,           // image 4 or 11: the good (not touchable)
        kListing = 5,        // group 5 or 12: count and icon
        kPriceIcon = 6,      // image 6 or 13
        kPrice = 7,          // label 7 or 14: the listing's price
        kCount = 8,          // label 8 or 15: "%d x"
        kAdMark = 9,         // image 9 or 16: advertised
        kBuyer = 17,         // group 17 or 21: the buyer
        kBuyerPhoto = 18,    // image 18 or 22
        kBuyerFrame = 19,    // image 19 or 23: the buyer's avatar
        kBuyerName = 20,     // label 20 or 24
        kBuySlot = 25,       // button 25 or 28: the overlay of the slot for sale
        kBuySlotPrice = 27,  // label 27 or 30: its ribbons
        kSoldMark = 31,      // image 31 or 32
        kLevelLock = 33,     // label 33 or 34: text 74 with the good's level
        kLockMark = 35,      // image 35 or 36: a lock code is set
    };
    enum Part {
        kPartBackground, kPartIcon, kPartListing, kPartPriceIcon, kPartPrice, kPartCount, kPartAdMark,
        kPartBuyer, kPartBuyerPhoto, kPartBuyerFrame, kPartBuyerName, kPartBuySlot, kPartBuySlotPrice,
        kPartSoldMark, kPartLevelLock, kPartLockMark, kParts
    };
    enum Text {
        kTextLevel = 74,
        kTextBuySlotTitle = 2888,
        kTextBuySlotBody = 114,
        kTextBuyTitle = 12098,
        kTextBuyBody = 532,
        kTextCodeTitle = 597,
        kTextWrongCode = 425,
    };
    static constexpr const char* kComputerBuyerShown = "Fabian";
    static constexpr const char* kDefaultPicture = "Data/images/aUI/profile_default_pic.png";
    static constexpr const char* kAvatarBack = "Data/images/aUI/avata_bg.png";

    CSlot();
    ~CSlot() override;
    std::string_view kindName() const override { return "CSlot"; }

    // Finds the child controls, once.
    void initWnd();
    void setSlot(SellStandItemInfo* listing, unsigned char state);
    int EventPro(stWndEventPrc event) override;
    void fnAddSlotPopup(engine::Node* node, void* data);
    void fnEarn();
    void fnBuy(engine::Node* node, void* data);
    // The keypad's OK in code mode: the typed code goes to the server, which judges it.
    void setting_LockNumber();

    int getSlotPosition() const { return m_position; }
    void setSlotPosition(int position) { m_position = position; }
    SellStandItemInfo* getListing() const { return m_listing.get(); }
    // The child control of a part, or null.
    CZQBaseSpriteWnd* part(Part p);
    bool partShown(Part p);
    CZQAvataPhoto* getPortrait() const { return m_portrait; }
    // The cell drawn grey (a sold or level-locked listing), and its background (the slot for sale).
    bool isGrey() const { return m_grey; }
    bool isBackgroundGrey() const { return m_backGrey; }
    const std::string& getTypedCode() const { return m_typedCode; }

private:
    void show(Part p, bool on);
    void text(Part p, const std::string& s);
    void dressBuyer(const SellStandItemInfo& l);
    void grey(bool cell, bool background);
    void buyNow();

    CZQBaseSpriteWnd* m_parts[kParts] = {};
    // The price label, for the listing popup to show a new price in.
    CZQLabelTTFWnd* m_priceLabel = nullptr;
    bool m_found = false;
    bool m_grey = false;
    bool m_backGrey = false;
    CZQAvataPhoto* m_portrait = nullptr; // a child of the buyer frame
    engine::RefPtr<SellStandItemInfo> m_listing;
    int m_position = 0;
    std::string m_typedCode;
};
