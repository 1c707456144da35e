#pragma once
// The shortage popup: an action short of goods (a machine's ingredients, a guest's order, a pet's
// food, an obstacle's tools, an outside building's materials, a random friend's request) lists
// what is missing, prices the shortfall in ribbons and, on OK, completes the action with ribbons.
// The objects it completes for are kept by id and looked up again at OK: one gone by then sends
// nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "guests/GuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGCatInnerObj;
class CSNGCatOut_DummyObj;
class CSNGSlotOutObj;
class CZQAvata;
class CSNGSlot_LakeWnd;
class CZQLabelTTFWnd;
class CZQPet;
class ObjData;

class CSNGPopUp_Lake : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_shortage.UI".
    enum Ctrl {
        kRow = 3,         // image: the row of slots, centred on the slots shown
        kOk = 17,         // button: completes the action with ribbons
        kPrice = 20,      // label: the ribbon price
        kClose = 22,      // button: closes (the back key presses it too)
        kFirstSlot = 23,  // images 23 to 27: the goods slots
        kLastSlot = 27,
        kPetSlot = 53,    // image: the pet part of a guest order
    };
    // What OK completes.
    enum Mode : uint8_t {
        kModeMachine = 0,   // a machine's recipe
        kModeGuest = 1,     // a guest's order
        kModePet = 2,       // a pet's food
        kModeBus = 3,       // a tourist-bus order
        kModeOutside = 5,   // an outside building's product
        kModeObstacle = 6,  // an obstacle's clearing tool
        kModeFriend = 7,    // a random friend's request
        kModeFriendBus = 8, // a friend's bus order
    };
    // Language texts.
    enum Text {
        kTextLowLevelTitle = 632,  // clearing with ribbons below level 10
        kTextLowLevelBody = 633,
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_shortage.UI";
    static constexpr int kIndex = 172;
    // Clearing with ribbons needs the avatar's energy above this, and a player level above the other.
    static constexpr int kMinClearingEnergy = 9;
    static constexpr int kMinClearingLevel = 9;

    CSNGPopUp_Lake();
    ~CSNGPopUp_Lake() override;

    // The popup of the running controller, or null.
    static CSNGPopUp_Lake* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- entries: true when something is short and the popup opened ---
    bool CheckLake(CSNGCatInnerObj* machine, ObjData* recipe);
    bool CheckLake_GuestOrder(const ODER_INFO& order, uint8_t mode);
    bool CheckLake_At_OneObj(engine::Node* context, ObjData* item, int need, int mode);
    bool OutObjCheckLake(CSNGSlotOutObj* building, ObjData* product);
    void fnDummyObjDeleteRepairitem(CSNGCatOut_DummyObj* obstacle, ObjData* tool);
    bool fnRandomFriendOrderlake(ObjData* item, int need, CZQAvata* avatar);
    // Hides a random friend's popup when that friend (or no friend) is the one it was for.
    void fnRandomFriendCheck(uint32_t cafeId);

    // --- ribbon completions (CSNGPopUp_LakeRequests.cpp) ---
    void CompleteOrder_WithRibon(int guestIndex);
    void recive_CompleteOrder_WithRibon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void feed_pet_WithRibon();
    void recive_feed_pet_WithRibon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnUpdateClearingObjWithRibbon();
    void fnComplete_Friend_Order();
    void fnComplete_Friend_Order_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    int getPrice() const { return m_price; }
    int getId() const { return m_id; }
    uint8_t getMode() const { return m_mode; }
    const std::vector<ObjData*>& getMissing() const { return m_missing; }
    const std::vector<int>& getHeld() const { return m_held; }
    const std::vector<int>& getNeed() const { return m_need; }
    const std::vector<CSNGSlot_LakeWnd*>& getSlots() const { return m_slots; }
    CSNGSlot_LakeWnd* getPetSlot() const { return m_petSlot; }
    // The random friend the popup is for (its cafe id), if any.
    std::optional<uint32_t> getFriendCafe() const { return m_friendCafe; }
    // The row's x offset from its layout place, as last set.
    float getRowOffset() const { return m_rowOffset; }

    std::string_view kindName() const override { return "CSNGPopUp_Lake"; }

private:
    // Starts an entry: price, id, lists and mode.
    void begin(uint8_t mode);
    // Counts one candidate: a shortfall adds its ribbons and a row to the lists.
    void count(ObjData* item, int need, int held);
    void countIngredients(ObjData* recipe);
    // Opens with the lists when something is short; else hides. True when it opened.
    bool open(int id, bool truncateOffset, bool petShort = false);
    float slotOffset() const;
    void hide();
    // The OK button.
    void onOk();
    // The kept objects, found again by id; null when gone.
    CSNGCatInnerObj* machine() const;
    CSNGCatOut_DummyObj* obstacle() const;
    CZQPet* pet() const;
    CSNGSlotOutObj* building() const;
    // The visiting avatar of that random friend, found among the guest manager's visitors.
    static CZQAvata* friendAvatar(std::optional<uint32_t> cafeId);

    CZQLabelTTFWnd* m_priceLabel = nullptr;
    std::vector<CSNGSlot_LakeWnd*> m_slots;
    CSNGSlot_LakeWnd* m_petSlot = nullptr;
    std::vector<ObjData*> m_missing;
    std::vector<int> m_held;
    std::vector<int> m_need;
    // The contexts by id: a machine's, an obstacle's and an outside building's object id, a pet's
    // record index, a visiting random friend's cafe id.
    std::optional<int> m_machineId;
    std::optional<int> m_obstacleId;
    std::optional<int> m_buildingId;
    std::optional<int> m_petId;
    std::optional<uint32_t> m_friendCafe;
    int m_price = 0;
    int m_id = 0;
    uint16_t m_petOrder = 1;
    uint8_t m_mode = 0;
    float m_rowOffset = 0;
    // What a sent request needs of its answer; moved out by the answer.
    std::optional<int> m_guestAsked;
    std::optional<int> m_petAsked;
    // The friend order sent: the friend and the item with its count.
    struct FriendAsked {
        uint32_t cafeId = 0;
        int type = 0, subtype = 0, frame = 0, count = 0;
    };
    std::optional<FriendAsked> m_friendAsked;
};
