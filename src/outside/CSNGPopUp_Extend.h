#pragma once
// The expansion popup: the player raises a capacity by handing in materials and gold. It serves
// the capacity upgrade of the two storages (kind 2 the fridge, 3 the snack booth), the grade
// upgrade of the landmark flower bed and tree (their requirement list filled by the landmark
// window), and the ribbon purchase of one missing item from its slot.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGExtend_ReqObj;
class ObjData;

// One requirement; item type 19 stands for gold, its count the amount.
struct tagSLOTVIEWITEMINFO {
    uint8_t type = 0;
    uint8_t subtype = 0;
    uint16_t frame = 0;
    int32_t count = 0;
    int32_t spare = 0;
};

class CSNGPopUp_Extend : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Popup_extend02.UI".
    enum Ctrl {
        kDescription = 2, // label: what the upgrade gives
        kName = 16,       // label: the building's name
        kExpand = 17,     // button: upgrades (greyed when short, still answers)
        kTitle = 21,      // label: which storage or landmark
        kClose = 22,      // button: closes (the back key presses it too)
        kPicture = 60,    // image: the building
        kHiddenA = 72,    // buttons kept hidden
        kHiddenB = 74,
    };
    // What the popup does now.
    enum Mode { kModeStorage = 0, kModeBeds = 1, kModeTree = 2 };
    enum Text {
        kTextWithName = 8,     // "%s ... %d": the building's name and the next capacity
        kTextCapacity = 25,    // "... %d": the next capacity
        kTextGold = 440,       // "%d": a gold amount
        kTextConfirmTitle = 133,
        kTextConfirmBody = 159,
        kTextBuyTitle = 2888,
        kTextBuyBody = 114,
        kTextFridge = 3012,
        kTextBooth = 3011,
        kTextBeds = 437,
        kTextTree = 436,
    };
    static constexpr const char* kLayout = "Data/UI/Popup_extend02.UI";
    static constexpr int kIndex = 177;
    static constexpr int kGoldType = 19;

    CSNGPopUp_Extend();
    ~CSNGPopUp_Extend() override;

    // The popup of the running controller, or null.
    static CSNGPopUp_Extend* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Hiding runs a stored close callback once, then closes through setShow_Lake(0).
    void setVisible(bool visible) override;

    // --- the storage upgrade ---
    // Opens (kind 2 or 3) or closes (0 or below); `withName` picks the description text.
    void setShow_Lake(int kind, engine::Ref* target, engine::SEL_CallFunc callback, bool withName);
    // The item and gold slots and the expand button of an open storage upgrade.
    void check_ExtendBtn(bool flag);
    // The confirmation's yes: the storage manager upgrades; the callback runs when it did.
    void fnStorageSizeUpSuccess(engine::Node* node, void* data);

    // --- the landmark upgrades ---
    void fnGetItemInfo(int type, int subtype, int frame, int count, int spare);
    void fnDestroyVector();
    // Opens (kind 1 flower bed, 2 tree) or closes over the requirement list.
    void fnItemShow(bool show, int kind, const std::string& text);
    // Lays out and fills the slots for n requirements.
    void fnSlotViewEmend(int n);

    // --- a missing item for ribbons ---
    // The slot's buy confirmation: remembered, then asked.
    void askBuy(CSNGExtend_ReqObj* slot);
    void fnBuyImte(engine::Node* node, void* data);

    // --- cafe/expand_landmark_beds, cafe/expand_landmark_tree ---
    void expand_landmark_beds();
    void expand_landmark_beds_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void expand_landmark_tree();
    void expand_landmark_tree_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    bool getisInAppLock() const { return m_inAppLock; }
    void setisInAppLock(bool on) { m_inAppLock = on; }
    int getSomePopup() const { return m_somePopup; }
    void setSomePopup(int mode) { m_somePopup = mode; }
    uint8_t getKind() const { return m_kind; }
    bool hasCallback() const { return m_callback != nullptr; }
    const std::vector<tagSLOTVIEWITEMINFO>& getRequirements() const { return m_requirements; }
    const std::vector<CSNGExtend_ReqObj*>& getSlots() const { return m_slots; }
    CSNGExtend_ReqObj* slotAt(int position) const;

    std::string_view kindName() const override { return "CSNGPopUp_Extend"; }

private:
    // Slot arrangement of the storage path.
    void fnIconSort();
    void runCallback();
    void close();
    void registerClose();

    uint8_t m_kind = 0;
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFunc m_callback = nullptr;
    std::vector<tagSLOTVIEWITEMINFO> m_requirements;
    std::vector<CSNGExtend_ReqObj*> m_slots; // children, in layout order
    bool m_inAppLock = false;
    int m_somePopup = kModeStorage;
    bool m_arranged = false;
    // The slot whose missing item the buy confirmation is about (its item and count).
    ObjData* m_buyItem = nullptr;
    int m_buyMissing = 0;
    // What a landmark answer needs of its request: the requirements sent with it.
    std::optional<std::vector<tagSLOTVIEWITEMINFO>> m_landmarkAsked;
};
