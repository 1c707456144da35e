#pragma once
// One interior object on a map layer of the shown cafe: a sprite of the object pack bound to its
// instance record and to the table row that the record's (type, subtype, frame) names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cafe/CProductInfo.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGCatInnerOrderObj;
class ObjData;
class VAZPanZoomLayer;
namespace engine {
class RenderTexture;
class SpriteBatchNode;
}

class CSNGCatInnerObj : public CZQBaseSprite, public PlaceableObject {
public:
    // Record types the base acts on.
    enum Type {
        kTypeCounter = 4,
        kTypeFridge = 5,
        kTypeMixer = 6,
        kTypeSnackBooth = 7,
        kTypeOven = 8,
        kTypeOrder = 9,
        kTypeTable = 10,
        kTypeChair = 11,
        kTypeWall = 12,
        kTypeFloor = 13,
        kTypeDoor = 14,
        kTypeLandmarkSide = 76,
    };
    // Tints of a wall piece, unmirrored and mirrored.
    static constexpr uint8_t kWallShade = 240;
    static constexpr uint8_t kWallLit = 255;
    // Tag of the selection outline in the parent.
    static constexpr int kTagStroke = 100001;
    // Child tags: the pet-toy upgrade mark, the working animation, the quest guide arrow.
    static constexpr int kTagUpgradeMark = 8;
    static constexpr int kTagDirect = 9;
    static constexpr int kTagGuideArrow = 201;
    // Child tag of the disable text.
    static constexpr int kTagDisableText = 6;
    // DISABLETEXT kinds 0 to 4 name these text ids.
    static constexpr int kFirstDisableText = 3465;
    static constexpr int kDisableTextKinds = 5;

    // Where a buildable object stands: built, building, or built and waiting to be opened.
    enum class BuildState { Built, Building, Unopened };

    CSNGCatInnerObj();
    ~CSNGCatInnerObj() override;

    virtual void Create() {}
    // Whether Create put the object where it stands (the landmark set's pieces have fixed
    // plots); the others stand at their record's tile.
    virtual bool keepsOwnPlace() const { return false; }
    // Binds the object to a record it then owns; false without a record or a table row.
    virtual bool CreateInnerObj(CSNGObjectInfo* info);
    // Builds the object and a record of its own from a sprite file and an item triple, the
    // record's build time the server clock's now; false without a table row.
    virtual bool CreateInnerObj(const char* file, int frame, int type, int subtype, int mirror);
    // Takes a copy of the other's record, unsent (ObjsId -1), and its table row; nothing else.
    // The world view keeps an object's state this way before moving it.
    CSNGCatInnerObj& operator=(const CSNGCatInnerObj& other);
    CSNGCatInnerObj(const CSNGCatInnerObj&) = delete;
    // The batch node of the object's picture, built on the first call (floor pieces share it).
    engine::SpriteBatchNode* SetBatchNode();
    engine::SpriteBatchNode* getBatchNode() const { return m_batchNode.get(); }
    // The object's animation and the pet-toy upgrade mark's (child kTagUpgradeMark) together.
    void StartAnimation() override;
    void StopAnimation() override;
    // Kept for the callers of the lock; an interior object shows no lock of its own.
    void setLock(bool on) { (void)on; }
    // Action call-backs: the node the action ran on leaves its parent with clean-up.
    void CB_SelfKill(engine::Node* node, void* data);
    void EndMaking_Production_Effect(engine::Node* node);

    CSNGObjectInfo* getObjInfo() const override { return m_info.get(); }
    ObjData* getObjData() const override { return m_row; }
    bool getMoveAble() const override { return m_moveAble; }
    void setMoveAble(bool on) override { m_moveAble = on; }

    // Hit test in the parent's coordinates: the status effect, a menu board's marker (whose tap
    // opens the order board), the favour balloon, then the shown frame's touch rectangles
    // (mirrored inside the box when the record is; an order icon's over its machine).
    bool IsTouch(const engine::Point& point) override;

    // The selection outline: the object drawn 24 times around itself into a render texture that
    // lives in the parent (tag kTagStroke), tinted green; null without a texture or a size.
    engine::RenderTexture* createStroke(int width, const engine::Color3B& colour, uint8_t opacity) override;
    void RemoveStroke() override;
    engine::RenderTexture* getStroke() const { return m_stroke.get(); }

    // The object's opacity and its children's; system buildings and gardens keep theirs unless
    // forced.
    void setObjOpacity(uint8_t opacity, bool force) override;
    void setPutSelectOpacity() override { setObjOpacity(255, false); }

    // The working animation of a machine (child tag kTagDirect): 0 stops it and the object's own
    // animation, 2 starts the one of the machine's type, any other value only removes it.
    void setObjDirect(int direct);
    CZQBaseSprite* getDirect() const;
    // The machine was set working last (with or without a working animation to show).
    bool isWorking() const { return m_working; }

    // Flips the object: mode < 0 toggles, 0 unflips, > 0 flips.
    void setMirrorEffrct(int mode) override;
    // Takes the pet-toy upgrade mark (child kTagUpgradeMark) off; the argument is not read.
    void setShowUpgradePettoyEffect(int kind);
    // A red text over the object for a few seconds; the text is shown as it stands.
    void setDisableText(int kind);
    void EndDisableText();
    // Whether guests can walk from the door to the object; a lock (child tag kTagLock) shows
    // while they cannot.
    void checkAttachAble(bool showText);
    static constexpr int kTagLock = 5;

    int getLayerIndex() const override { return m_layerIndex; }
    void setLayerIndex(int index) override { m_layerIndex = index; }

    // --- in the world view's edit mode (CSNGCatInnerObjPlacing.cpp) ---
    engine::Node* CreateMoveCopy() override;
    engine::Node* CreatePlaceholder() override;
    void setDisableLock(bool on) override { (void)on; }
    bool checkChairCount() override { return true; }
    engine::Sprite* getStrokeCompanion() const override { return nullptr; }
    bool isUnderConstruction() const { return m_buildState != BuildState::Built; }
    BuildState getBuildState() const { return m_buildState; }
    bool getCompleteFlag() const { return m_complete; }
    void setCompleteFlag(bool on) { m_complete = on; }
    bool getTouchSelect() const { return m_touchSelect; }
    void setTouchSelect(bool on) { m_touchSelect = on; }
    virtual bool getCompleteGrow() const { return m_completeGrow; }
    virtual void setCompleteGrow(bool on) { m_completeGrow = on; }
    virtual bool getInven() const { return m_inven; }
    virtual void setInven(bool on) { m_inven = on; }
    virtual bool getUseAttr() const { return m_useAttr; }
    virtual void setUseAttr(bool on) { m_useAttr = on; }

    std::string_view kindName() const override { return "CSNGCatInnerObj"; }
    void describe(std::string& out) const override;

    // --- attraction use (CSNGCatInnerObj.cpp) ---
    // A pet starts its visit: a pet toy animates and selects the pet.
    void AttrObjAction(engine::Node* pet);
    // The row's sound, when it has one.
    void setSound();

    // --- production in machines (CSNGCatInnerObjProduction.cpp) ---
    // Child tags: the making icon, the finished product icons, the ingredients dropping in.
    static constexpr int kTagMakingIcon = 2;
    static constexpr int kTagFinishedIcon = 19;
    static constexpr int kTagIngredient = 11;
    // Finished products a machine may hold before it refuses another order.
    static constexpr int kMaxFinishedProducts = 50;
    // Finished icons shown over a machine; the rest wait hidden.
    static constexpr int kShownFinishedIcons = 5;

    // A login product order: still in work joins the queue, otherwise a finished icon.
    void AddProduct(CProductInfo* product);
    // The machine's production state once its login orders are in.
    void InitProduct();
    // Orders recipe `index` of object-data group 8 (0 refreshes the making icon); true when an
    // order was started.
    bool Making_Production(int index, bool withRibbon);
    bool create_sys_objs_order(ObjData* product, bool withRibbon);
    void create_sys_objs_order_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Moves the making product to the finished list when `done`; always lays the icons out again.
    void setComplet(bool done);
    // Collects the first finished product into storage; true when collected.
    bool Havest();
    // A tap at a point of the machine's parent on its finished icons, in collect order: the first
    // icon hit collects (1), or when nothing can be collected re-reads the orders and opens the
    // machine window (1); 0 when no icon takes the tap (a machine without slots, or a system
    // building, never does).
    int fnProductIconTouch(const engine::Point& point);
    void Commit_Production();
    void Commit_Production_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void cancel_sys_obj_order();
    void CB_cancel_sys_obj_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Re-reads the machine's orders from the server.
    void get_products();
    void get_products_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Buys one more queue slot; false when the maximum is reached, cash is short or the gate
    // refused.
    bool AddSlot();
    void AddSlot_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    const std::vector<engine::RefPtr<CProductInfo>>& getMakingProducts() const { return m_makingProducts; }
    // Finished icons in collect order (CSNGCatInnerOrderObj nodes).
    const std::vector<engine::RefPtr<CSNGCatInnerObj>>& getCompletProducts() const { return m_completProducts; }
    CSNGCatInnerOrderObj* getMakingIcon() const;
    const std::string& getLastCommand() const { return m_lastCommand; }
    ObjData* getCommitProductData() const { return m_commitProductData; }
    ObjData* getCancelProductData() const { return m_cancelProductData; }
    bool getTextVisible() const { return m_textVisible; }
    void setTextVisible(bool on) { m_textVisible = on; }
    bool getAddSlotCommunication() const { return m_addSlotCommunication; }
    void setAddSlotCommunication(bool on) { m_addSlotCommunication = on; }

    // --- placing and storing (CSNGCatInnerObjPlacing.cpp) ---
    // Virtual in this order; no kind overrides them.
    // The server id of a placement answer, taken as the record's and filed anew; 0 when none.
    virtual int ReadObjId(const char* xml);
    // The base does nothing here; the reply handlers of the same names take the answers.
    virtual void BuyObject() {}
    virtual void ChangeLook() {}
    // Into the inventory on the blocking road; the object leaves the map whatever the answer.
    virtual void InInvenObject_FromShop();
    virtual void InInvenObject_FromRedesign();
    void ServerPostOutInvenObject() override;
    engine::SEL_CallFunc getOutInvenCallback() const override
    {
        return engine::callfunc_selector(&CSNGCatInnerObj::ServerPostOutInvenObject);
    }
    virtual void ServerPostOutInvenObjectOnlyOne();

    // Senders of the placement requests; the world view calls them once the object stands on the
    // map in edit mode. ServerPostBuyObject is true when the request went out.
    bool ServerPostBuyObject() override;
    void ServerPostChangeLook();
    void ServerPostSellObject();
    void ServerPostAllBuy();
    void BuyObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ChangeLook(AsyncHttpClient* client, AsyncHttpResponse* response);
    void OutInvenObjectOnlyOne(AsyncHttpClient* client, AsyncHttpResponse* response);
    void OutInvenObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void SellObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void AllBuy(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The buttons of the removal message of an expired pet toy or sofa.
    void CBPetToyAndSofaDeleteObj(engine::Node* node, void* data);
    void CBPetToyAndSofaTimeOver_GoShop(engine::Node* node, void* data);
    void setBuildState(BuildState state) { m_buildState = state; }

    // --- status effects and overlays (CSNGCatInnerObjEffect.cpp) ---
    // Child tags of the overlays.
    enum OverlayTag {
        kTagTruckMouth = 13,        // truck stand parts 13 to 15, 17 and 18
        kTagTruckWheel = 14,
        kTagTruckBack = 15,
        kTagTruckBody = 17,
        kTagTruckEye = 18,
        kTagBeforeLook = 19,        // a system building's look while it is not working
                                    // (16 snack box or sell-stand mark, 20 favour balloon: below)
        kTagTruckFlash = 100,       // the flash over a changed truck count
        kTagTruckCount = 3213,
        kTagLandWoodStrut = 5050,
        kTagLandLeaf = 5051,
        kTagLandTwinkle = 5052,
        kTagLandLevelUp = 5053,
        kTagLandBedGrowth = 5054,
        kTagLandLeafGrowth = 5055,
        kTagOutlined = 5555,        // the child of an overlay that may carry an outline
        kTagBuilder = 28001,        // the builder working on a system building
    };
    // Repair states of a system building or garden.
    enum RepairState { kRepairLocked = 0, kRepairing = 1, kRepaired = 2, kRepairWorking = 3 };
    // Replaces the status effect: one OBJ_EFFECT id at a time, the old overlay removed with
    // clean-up first.
    void SetObjEffect(int id);
    // Whether status effect 31 has tried to attach its errand bubble.
    bool getErrandBubble() const { return m_errandBubble; }
    // The state the repair look last showed; -1 before it ran on a system building or garden.
    int getRepairState() const { return m_repairState; }
    CZQBaseSprite* getEffect() const { return m_effect.get(); }
    CZQBaseSprite* getEffectFavorIng() const { return m_effectFavorIng.get(); }
    CZQBaseSprite* getEffectGarden() const { return m_effectGarden.get(); }
    CZQBaseSprite* getEffectBox() const { return m_effectBox.get(); }
    CZQBaseSprite* getSpoil() const { return m_spoil.get(); }
    CZQBaseSprite* getEffectUpdate() const { return m_effectUpdate.get(); }
    CZQBaseSprite* getNPCBillBoardEffect() const { return m_npcBillBoardEffect.get(); }
    CZQBaseSprite* getRedesignEffect() const { return m_redesignEffect.get(); }
    CZQBaseSprite* getRedesignGroundEffect() const { return m_redesignGroundEffect.get(); }
    CZQBaseSprite* getPetMatchEffect() const { return m_petMatchEffect.get(); }
    // The look of a system building or garden from its repair state; `animate` plays the
    // finishing animation when it works again.
    void setRepair_Effect(bool animate);
    void setFavor_Effect();
    void fnNPCBillBoardEffect(int vip, int frame);
    int getNPCBillBoardVIPNum() const { return m_npcBillBoardVIPNum; }
    int getNPCBillBoardFrame() const { return m_npcBillBoardFrame; }
    void setEff_MailBox_Basket(bool on);
    void fnBallonEffeft();
    void CB_TileEffetOpen(engine::Node* node, void* data);
    void fnTileEffect(int n);
    void setSellStandObjEffect(bool show);
    void create_StandTruck();
    void update_StendTruck(bool busy);
    void setTruckNumber(int count);
    bool getFirstBuyTruck() const { return m_firstBuyTruck; }
    void setFirstBuyTruck(bool on) { m_firstBuyTruck = on; }
    bool getCompleteExpandCafeMapLock() const { return m_completeExpandCafeMapLock; }
    void setCompleteExpandCafeMapLock(bool on) { m_completeExpandCafeMapLock = on; }
    void fnLandMarkFrameChange();
    void fnLandMarkGrowTick(float dt);
    void fnLandMarkUpgradeAnimetionTick(float dt);
    void CBLandMarkFlowerBedUpgrade(engine::Node* node, void* data);
    // Shows or hides the first five finished product icons and the outline child.
    void setEffectVisible(bool visible);
    // Lowers the game layer's guide focus for a system building (mode 0 locked, 1 repaired).
    void settingFocus(int mode);
    // End of a build animation (action callback).
    void EndBuild_Ani(engine::Node* node, void* data);

    // --- update and timers (CSNGCatInnerObjUpdate.cpp) ---
    // Per-frame work of the kinds that need it; scheduled only for them.
    virtual void Update(float dt);
    void fnPetObjTick(float dt);
    void checkPetToy_Break_Effect();
    void CheckTimeChangeState();
    void fnRepairObj();
    void fnPetToyrepair();
    void callback_checkPetToy() {}
    int getComplet_Obj_Count(const ObjData* row) const;
    int getMaking_Obj_Count(const ObjData* row) const;
    // Whether the pet (a pet node) may use this attraction object.
    bool fnCheckPetToyPlayPet(engine::Node* pet, bool showMessage);
    void fnPetToyAndSofaDeletePopup();
    // The tap bounce.
    void Select_Action();
    float getCloseDoorTime() const { return m_closeDoorTime; }
    void setCloseDoorTime(float seconds) { m_closeDoorTime = seconds; }
    bool getReadyPettoy() const { return m_readyPettoy; }
    void setReadyPettoy(bool on) { m_readyPettoy = on; }
    bool getbAttr() const { return m_bAttr; }
    void setbAttr(bool on) { m_bAttr = on; }
    bool getPossibleAttr() const { return m_possibleAttr; }
    void setPossibleAttr(bool on) { m_possibleAttr = on; }
    float getRepairElapsed() const { return m_repairElapsed; }
    // Runs Update every frame (on) or stops it; asking twice changes nothing.
    void scheduleUpdate(bool on);
    using engine::Node::scheduleUpdate;
    bool isUpdateScheduled() const;
    // The once-a-second expiry check of a timed pet toy runs (the toy is alive).
    bool isExpiryTickScheduled() const { return m_expiryTick; }
    // Child tag of the broken mark of an expired pet toy.
    static constexpr int kTagBrokenMark = 21;
    // Action tag of a pet toy's repair show while it runs.
    static constexpr int kTagRepairShow = 357841;

    // --- server operations (CSNGCatInnerObjServer.cpp) ---
    // Child tag of a machine's order.
    static constexpr int kTagOrderChild = 2;
    // A tap on a machine's done (complete) or spoiled order: the status effect and the order
    // hide and the wait gauge of that kind fills, then the clear request goes out.
    void startOrderClear(int gaugeKind, bool complete);
    // The system kind of the repair requests (0 to 8), -1 for an object that has none.
    int getSystemKind() const;
    // A failed request shows the status effect it hid again, so that the player can retry.
    void showStatusEffect();
    // Seconds a running repair has been under way, within the row's repair time.
    double repairSeconds() const;
    void ServerPostOrderComplet();
    void OrderComplet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ServerPostOrderCancel();
    void OrderCancel(AsyncHttpClient* client, AsyncHttpResponse* response);
    void resetTime(const char* xml);
    void ServerPostClearTrash();
    void clearTrash(AsyncHttpClient* client, AsyncHttpResponse* response);
    void EndClear();
    void ServerPostHaveFavor();
    void HaveFavor(AsyncHttpClient* client, AsyncHttpResponse* response);
    void SendServerMsg(engine::Node* pet);
    void getServerMsg(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ReadServerAttrScript(const char* xml);
    bool SendServerMsg_StageObj(engine::Node* pet, int value);
    void fnPetSofaTouch();
    void go_pettoy_objs_with_ribbon();
    void go_pettoy_objs_with_ribbon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void complete_system_obj();
    void recive_complete_system_obj(AsyncHttpClient* client, AsyncHttpResponse* response);
    void complete_system_obj_with_ribbon();
    void recive_complete_system_obj_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void StartRepair();
    void recive_StartReair(AsyncHttpClient* client, AsyncHttpResponse* response);
    void unlock_cafe_system_with_ribbon();
    void recive_unlock_cafe_system_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void complete_expand_cafe_map();
    void CB_complete_expand_cafe_map(AsyncHttpClient* client, AsyncHttpResponse* response);
    void complete_expand_cafe_map_with_ribbon();
    void fnCB_complete_expand_cafe_map_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- taps (CSNGCatInnerObjTouch.cpp) ---
    // The tap dispatcher: true when the tap was taken. `view` is the world view of the shown cafe
    // (a VAZPanZoomLayer, or null); the point is not used.
    virtual bool IsTouchedEvent(engine::Node* view, engine::Point point);
    // A tap the world view hands over: the object's own tap, then the quest of the object's guide
    // arrow advances unless that tap already advanced one, so one tap advances one quest step.
    bool TouchedFromWorldView(engine::Node* view, engine::Point point);
    // Record types the dispatcher tells apart beyond the kitchen ones.
    enum TapType {
        kTypePetToy = 2,
        kTypeMailbox = 20,
        kTypeSystemBuilding = 42,
        kTypeTruckStand = 43,
        kTypeMenuBoard = 44,
        kTypeTouristBus = 45,
        kTypeRankingBoard = 51,
        kTypeAlbum = 52,
        kTypeConstructionSite = 53,
        kTypeFlowerBed = 55,
        kTypeSecretGarden = 56,
        kTypeBillboard = 70,
        kTypeAttraction = 73,
        kTypeLandmark = 74,
        kTypeBalloon = 81,
        kTypeVilla = 10000,
    };
    // Child tags of the pet toy's favour balloon and the truck stand's snack box.
    static constexpr int kTagFavorBalloon = 20;
    static constexpr int kTagSnackBox = 16;

    // The table row of a record, and the record's picture from the object pack on the sprite;
    // null (nothing drawn) without a row.
    static ObjData* drawRecord(CZQBaseSprite& sprite, const CSNGObjectInfo& info);
    // A copy of every field of a record, owned by the caller.
    static engine::RefPtr<CSNGObjectInfo> copyRecord(const CSNGObjectInfo& from);
    // A wall piece's tint: 240 unmirrored, 255 mirrored; other records keep their colour.
    static void applyWallShade(engine::Sprite* sprite, const CSNGObjectInfo& info);

protected:
    // A visible child's rectangle, centred on its x over the object's box, holds the point.
    bool childHolds(const engine::Node* child, const engine::Point& point) const;
    // A tap on a menu board's visible marker: the order board for a player of the board's
    // level, else the level refusal; nullopt when the marker is not hit (CSNGCatInnerObjTouch.cpp).
    std::optional<bool> touchMenuMarker(const engine::Point& point);

    // The build state and the wall tint after binding.
    void applyLook();
    // An idle storage's status effect, or its litter on the own cafe.
    void applyStorageEffect();

private:
    // Taps (CSNGCatInnerObjTouch.cpp): the frame's steps and the handlers by object type.
    engine::Node* tapGuide() const;
    bool tapEnd(engine::Node* guide);
    bool m_tapAdvancedGuide = false;  // the running tap's common end advanced a quest
    bool tapUnderConstruction();
    void tapFriendCafe();
    bool tapFavourWaits();
    bool tapLevelGates();
    bool tapDispatch(VAZPanZoomLayer* view, engine::Node* guide);
    bool tapRepairState(engine::Node* guide, int subtype);
    void tapInService(int subtype);
    bool tapMachine(engine::Node* guide);
    bool tapSystemBuilding(engine::Node* guide);
    bool tapPetToy(VAZPanZoomLayer* view, engine::Node* guide);
    bool tapMailbox(engine::Node* guide);
    bool tapMagicCafe(engine::Node* guide);

    engine::RefPtr<CSNGObjectInfo> m_info;
    engine::RefPtr<engine::RenderTexture> m_stroke;
    engine::RefPtr<engine::SpriteBatchNode> m_batchNode;
    ObjData* m_row = nullptr;
    int m_layerIndex = -1;
    bool m_moveAble = true;
    BuildState m_buildState = BuildState::Built;
    bool m_touchSelect = true;
    bool m_complete = true;
    bool m_completeGrow = false;
    bool m_inven = false;
    bool m_useAttr = false;
    bool m_working = false;

    // Production state of a machine.
    CSNGCatInnerOrderObj* makeProductIcon(ObjData* row, uint32_t orderId, int32_t machineId) const;
    void dropUnconfirmedOrder();
    void takeIngredients(ObjData* recipe);
    std::vector<engine::RefPtr<CProductInfo>> m_makingProducts;
    std::vector<engine::RefPtr<CSNGCatInnerObj>> m_completProducts;
    std::string m_lastCommand;
    // The product of the order in flight (type, subtype, frame): the quests count it on the answer.
    std::optional<std::array<int, 3>> m_orderedProduct;
    ObjData* m_commitProductData = nullptr;
    ObjData* m_cancelProductData = nullptr;
    bool m_textVisible = false;
    bool m_addSlotCommunication = false;

    // Status effects and overlays.
    engine::RefPtr<CZQBaseSprite> m_effect;
    engine::RefPtr<CZQBaseSprite> m_effectFavorIng;
    engine::RefPtr<CZQBaseSprite> m_effectGarden;
    engine::RefPtr<CZQBaseSprite> m_effectBox;
    engine::RefPtr<CZQBaseSprite> m_spoil;
    engine::RefPtr<CZQBaseSprite> m_effectUpdate;
    engine::RefPtr<CZQBaseSprite> m_npcBillBoardEffect;
    engine::RefPtr<CZQBaseSprite> m_redesignEffect;
    engine::RefPtr<CZQBaseSprite> m_redesignGroundEffect;
    engine::RefPtr<CZQBaseSprite> m_petMatchEffect;
    float m_growScale = 1.0f;
    float m_growAlpha = 255.0f;
    int m_growState = 0;
    int m_npcBillBoardVIPNum = 0;
    int m_npcBillBoardFrame = 0;
    bool m_firstBuyTruck = false;
    bool m_completeExpandCafeMapLock = false;
    bool m_errandBubble = false;
    int m_repairState = -1;
    // Removes an overlay from its parent with clean-up (and the outline of its child, when
    // asked) and empties its holder.
    static void dropOverlay(engine::RefPtr<CZQBaseSprite>& holder, bool outline);
    // The status effect's overlay; false when its script did not load.
    bool buildObjEffect(int id);
    bool buildLandmarkEffect(int id);
    void buildFavorBalloon(CZQBaseSprite* balloon);
    // Status effect 28: the favour mark in the colour of the object's wear; false without one.
    bool buildFavorColour();
    void buildRedesignEffect();

    // Update and timers.
    float m_repairElapsed = 0;
    float m_closeDoorTime = 0;
    bool m_readyPettoy = false;
    bool m_bAttr = false;
    bool m_possibleAttr = true;
    bool m_expiryTick = false;
    // Result of the last once-a-second expiry check; Update reads it instead of testing again.
    bool m_toyExpired = false;
    // A timed pet toy: row type 2 with a charge time.
    bool isTimedPetToy() const;
    // Whether a record of that type with that row runs Update from its creation.
    static bool needsUpdate(int recordType, const ObjData& row, bool inven);
    // The scheduling and status effects a kind gets at its creation.
    void applyKindLook();
    // Row type 2 or 73 with a lifetime (MaxQueue days) that has run out at `now`.
    bool lifetimeOver(uint32_t now) const;
    void layOutFinishedIcons();
    void updateConstruction(uint32_t now);
    void updateMailbox();
    // The repair scripts over a pet toy, each shown after `delay` seconds; their longest run.
    float addRepairSprites(float delay);
    void addAcquireEffect(float delay);

    // Server operations.
    // The wait gauge over the object ends; the hidden status effect shows again.
    void endServerGauge();
    // The button of the notice that ends the game.
    void CBQuitGame(engine::Node* node, void* data);
    // The step of the repair request in flight, for its answer.
    int m_repairStep = 0;
    // A refused or failed attraction: the gauge, the animation and the pet's toy use undone.
    void undoAttraction();
    // The pet bound to the object gets up from it once the server agreed; false when it did not.
    bool releasePet(engine::Node* pet);
};
