#pragma once
// The result popup of draws and purchases: one good the player has just obtained (a mystery-store
// draw, purchase or card exchange, a pet-hotel draw, a pet bought with a pet coupon, or one reward
// cell of a package, the pet collection or the gift balloon). Dismissing it flies the good to the
// HUD and applies it to the client's records once: objects into storage, NPC billboards to their
// NPC, avatar coupons and dresses to the player. The server has granted the good already.
//
//   VAZNewMagicShopResultWnd.cpp          layout, the fills, touches, the acquire effect
//   VAZNewMagicShopResultWndSections.cpp  the sections of each kind of good
#include <string>

#include "engine/core/Ref.h"
#include "shop/MagicGachaGoods.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class ObjData;
struct HotelGachaItemInfo;
struct HotelPetBuyInfo;
struct tagPACKAGECELL;

class VAZNewMagicShopResultWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_magicresult.UI".
    enum Ctrl {
        kPanel = 1,           // image: the good's frame panel (frame 1 for reward cells)
        kTitle = 2,           // label: the title
        kPetHeader = 3,       // image: section of pets and avatar dresses
        kPetIcon = 5,         // image: the pet or dress
        kPetName = 8,         // label
        kPetExplain = 10,     // label
        kPetLine = 11,        // label: the second line
        kObjHeader = 13,      // image: section of objects and NPC billboards
        kObjIcon = 15,        // image
        kObjName = 18,        // label
        kObjExplain = 20,     // label
        kMoneyHeader = 21,    // image: section of currencies
        kMoneyName = 22,      // label
        kMoneyIcon = 24,      // image: frame = money kind
        kMoneyAmount = 25,    // label
        kClose = 26,          // button: dismisses (the back key presses it)
        kCardHeader = 28,     // image: section of NPC cards and pet coupons
        kCardName = 29,       // label
        kCardIcon = 30,       // image: frame = card grade
        kCardCount = 31,      // label: "X n"
        kCouponHeader = 32,   // image: section of avatar coupons
        kCouponIcon = 34,     // image: the coupon family, frame 0
        kCouponKindIcon = 36, // image: frame = coupon kind - 1
        kKind = 37,           // label: what kind of good it is
        kScoreMark = 41,      // image: the object's appeal mark
        kScore = 42,          // label: the object's appeal
        kPetPanel = 43,       // image: the pet panel of pet-hotel results
    };
    // Language texts.
    enum Text {
        kTextTitleGood = 3265,      // objects, billboards, cards, dresses
        kTextTitleMoney = 3267,
        kTextTitleCoupon = 3268,
        kTextTitleCell = 3636,      // a reward cell
        kTextTitleSecond = 3741,    // a reward cell shown as the second step (the balloon)
        kTextKindPattern = 38,      // "%s": the kind's name
        kTextMoney0 = 3259,
        kTextMoney1 = 289,
        kTextMoney2 = 6862,
        kTextObject = 2848,
        kTextDress = 2858,
        kTextNpcCard = 2877,
        kTextCoupon = 3269,
        kTextPetCard = 1020,
        kTextDressLine = 452,
        kTextBillboardLine = 3270,
        kTextBuffTarget = 391,
        kTextBuffLine = 398,
        kTextAskTitle = 133,         // the go-to-the-object question of a draw
        kTextAskDraw = 3678,
        kTextAskShopTitle = 12220,   // the same for a purchase on the shop's pages
        kTextAskShop = 12219,
        kTextHotelKind = 1021,
        kTextHotelTitle = 1014,
        kTextCouponPetTitle = 1035,
        kTextCouponPetLine = 1019,
    };
    static constexpr const char* kLayout = "Data/UI/popup_magicresult.UI";
    static constexpr int kIndex = 236;

    VAZNewMagicShopResultWnd();
    ~VAZNewMagicShopResultWnd() override;

    // The popup of the running controller, or null.
    static VAZNewMagicShopResultWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // A mystery-store good; with a category the analytics record (category, command) goes out.
    void fnMagicShopResult(bool show, MAGIC_GACHA_G_TYPE goodsType, int type, int subtype, int frame, int count,
                           const char* category, const char* command);
    // Shows the good of a hidden fill (the store's reveal fills first and shows at its end).
    void fnShowKept();
    // One reward cell, shown only (a tap closes it); `second` shows it as the second step.
    void fnResultShow_GType(bool show, const tagPACKAGECELL* cell, bool second);
    // One pet-hotel draw, and a pet bought with a pet coupon.
    void setShow_HotelGachaResult(bool show, const HotelGachaItemInfo* result);
    void setShow_HotelCouponBuyResult(bool show, const HotelPetBuyInfo* offer);

    // The sections.
    void fnShowObj(int type, int subtype, int frame, int count);
    void fnShowMoney(int kind, int amount);
    void fnShowBillBoard(int id, int level, int count);
    void fnShowCoupon(int type, int subtype, int count);
    void fnShowAvataDress(int code, int count);
    void fnShowNPCCard(int index, int grade, int count);
    void fnShowPetCoupon(int count);

    // The good's fly-out toward the HUD; the good is applied to the records first.
    void fnAcquireEffect();
    // Yes of the go-to-the-object question.
    void fnBuyObjectGoInven(engine::Node* node, void* data);

    int getGoodsType() const { return m_goodsType; }
    int getGoodType() const { return m_type; }
    int getSubtype() const { return m_subtype; }
    int getFrame() const { return m_frame; }
    int getCount() const { return m_count; }
    const std::string& getCommand() const { return m_command; }

    std::string_view kindName() const override { return "VAZNewMagicShopResultWnd"; }

private:
    // The object table's record of (type, subtype, frame), or null.
    static ObjData* findObject(int type, int subtype, int frame);
    void open(bool show);
    void hideHeaders();
    // Shows panel 1 and hides the pet panel, as every section does first.
    void sectionPanels();
    void setIcon(int index, const std::string& file, unsigned frame);
    void setIconFrame(int index, int frame);
    // Text 38 with the name text of a kind of good.
    static std::string kindLine(int nameText);
    void showPetResult(int title, const std::string& file, int frame, const std::string& name,
                       const std::string& line);
    void removeObjEffect();
    // Applies a good not applied yet to the client's records, exactly once.
    void grantPending();
    void keep(int goodsType, int type, int subtype, int frame, int count);
    // The sections of the kept good; false for a good the popup does not know.
    bool showSections();
    void dismiss();

    int m_goodsType = MAGIC_GACHA_G_NONE;
    int m_type = 0;
    int m_subtype = 0;
    int m_frame = 0;
    int m_count = 0;
    std::string m_command;
    // The shown good is still to be applied to the records.
    bool m_grantPending = false;
    engine::RefPtr<CZQBaseSprite> m_objEffect;
};
