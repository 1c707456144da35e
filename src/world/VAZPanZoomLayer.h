#pragma once
// The world view: the pan-and-zoom layer on which the shown cafe stands. It holds the tile map
// that gives the isometric geometry, the two depth lists, the camera moves and the touch, pick
// and placement state of the map. Every map actor reaches it for tile maths and depth sorting.
#include <array>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/GameProperty.h"
#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "world/LayerPanZoom.h"
#include "world/ZSortData.h"

namespace engine {
class RenderTexture;
class Sprite;
class TMXTiledMap;
class Touch;
}
class PlaceableObject;
class AsyncHttpClient;
class AsyncHttpResponse;
class CPanZoomInfo;
class CSNGObjectInfo;
class CSNGOutObjectInfo;
class CSNGBaseMapMgr;
class CSNGBaseMapLayer;
struct MapObjectView;

class VAZPanZoomLayer : public LayerPanZoom {
public:
    // Where the tile map stands in the world view, and the fixed point of the inverse tile maths.
    static constexpr engine::Point kMapOrigin{1530, 665};
    static constexpr engine::Point kTileReference{2800, 1940};
    // The world of background cells.
    static constexpr float kWorldWidth = 6000;
    static constexpr float kWorldHeight = 4000;
    // Seconds between timed depth re-sorts.
    static constexpr float kSortInterval = 0.5f;
    // Figures (staff, guests, the avatar) stand this far below their tile's location.
    static constexpr float kAvatarLift = 20;
    // Edge scroll per frame while an object is dragged near a window edge.
    static constexpr float kEdgeScrollStep = 9;
    static constexpr float kFlickSpeedCap = 50;
    static constexpr float kFlickStopSpeed = 0.5f;
    static constexpr float kUIHideSeconds = 30;

    // Child tags used across the map.
    enum ChildTag {
        kTagPickOutline = 1050,  // outline of a picked object
        kTagMovingCopy = 3000,   // moving copy of a picked object
        kTagPickedUnbatched = 3001,
        kTagPiecePlaceholder = 3002,
    };
    // Child tags of an object that carries the server-wait gauge pieces (placement in flight).
    static constexpr int kTagGaugePieces[3] = {101, 102, 103};
    // Map modes: 0, 1, 2 and 5 outside redesign, 3 and 4 in it.
    enum MapMode { kModeNormal = 0, kModeDimmed = 1, kModeDimmedKind = 2, kModeRedesign = 3, kModeExchange = 4,
                   kModeNoHud = 5 };
    // Placement types.
    enum PutType : uint8_t { kPutNone = 0, kPutMove = 1, kPutBought = 2, kPutInventory = 3 };
    // Objects in one multi-selection at most.
    static constexpr std::size_t kMaxSelectObjs = 10;
    // A finger resting this long on an object opens redesign; the tick looks every second
    // (interior) or tenth (outside).
    static constexpr float kLongPressSeconds = 1.6f;
    static constexpr float kLongPressTick = 1.0f;
    static constexpr float kLongPressOutTick = 0.1f;
    // The layer moved less than this from the touch's start: a tap.
    static constexpr float kTapSlop = 10;
    // Edge band of the screen in which a dragged object scrolls the map.
    static constexpr float kEdgeBand = 50;
    // edgeScrollDir values.
    enum EdgeScroll : uint8_t { kEdgeNone = 0, kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 3, kEdgeBottom = 4 };
    // Object record types the depth sort and the camera treat apart.
    enum ObjType {
        kTypeWall = 12,
        kTypeFloor = 13,
        kTypeDoor = 14,
        kTypeWallHung = 15,
        kTypeStacking = 16,
        kTypeMenuBoard = 44,
        kTypeRankingBoard = 51,
        kTypeLandmarkBack = 74,
        kTypeLandmarkBase = 75,
        kTypeRug = 78,
        kTypeBalloonStand = 81,
    };
    // Z orders the depth sort hands out.
    static constexpr int kSortFirstZ = 346;
    static constexpr int kFixedLowZ = 14;
    static constexpr int kFixedLowOutZ = 4;
    static constexpr int kTopZ = 10000;
    static constexpr int kMirroredWalkerZ = 1;
    static constexpr int kBalloonStandZ = 100000;
    static constexpr int kOutZBase = 143;

    static VAZPanZoomLayer* create();
    // A world view of one map definition; null when its map manager cannot be made.
    static VAZPanZoomLayer* create(CPanZoomInfo* info);
    ~VAZPanZoomLayer() override;
    bool init() override;

    // The shown world view: the last one that entered the running scene; null when it is gone.
    static VAZPanZoomLayer* current();

    // --- set-up ----------------------------------------------------------------------------
    // The pan-and-zoom base, then the map manager from the kept cafe-map answer; false when
    // the base fails.
    bool init(CPanZoomInfo* info);
    // A new map manager of the definition's index, reading the answer text when there is one.
    int InitBaseMapMgr(const char* text, CPanZoomInfo* info);
    // Gives every layer of the manager its world view; the main layer gives the map size.
    void SetAddMapLayer();
    // Builds the map: tile map, scale bounds, background, floors, path grid. 0 when the tile map
    // file does not load.
    int SetZoomLayer(CPanZoomInfo* info);
    int ResetZoomLayer(int width, int height);
    void SetMapResize(int width, int height, bool outer);
    void SetPathFinderAll();
    void SetBackGround();
    void fnBackGraoundImgLoading();
    void OutObject_controller(bool reset);
    CSNGBaseMapMgr* getMapMgr() const { return m_mapMgr.get(); }
    // --- attraction objects (pets at toys) ---
    // Offers the pet the attraction objects of the map (the shown map manager when the view has
    // none of its own) and drops the pick outline; true when one took the pet.
    bool CheckCollisionAttObj(engine::Node* pet, int flag);
    // --- end of attraction objects ---
    // The map's pet manager; held type-erased because the pets stand above the world view.
    void setPetMgr(std::shared_ptr<void> manager) { m_petMgr = std::move(manager); }
    void* getPetMgr() const { return m_petMgr.get(); }
    CSNGBaseMapLayer* getMainMapLayer() const { return m_mainMapLayer; }
    // The blocking logout of the player's account; false (and the connection-failure popup)
    // when it fails, false without a player record.
    bool LogOut();
    // The pets and the main layer's objects show or hide their status effects of a kind.
    void set_All_Effect_Visible(bool flag, int kind);
    // Plays the sea sound of the intro when sound effects are on.
    void Sound_Sea(engine::Node* node, void* data);
    // Every pet not in care takes the match mode; then the view's flag follows.
    void setPetMatchMode(bool flag, int value);
    // The breed result and the message backdrop on the game layer, above the map, hidden.
    void setMaainEffect();
    // The background keeps its parent.
    void ChangeBackGround_Parent(engine::Node* node) { (void)node; }
    // Creation steps of the loading chain: 1 while a step made something, 0 when done.
    int CreatePet();
    // The pets' loading step: the map is built now that every object of the cafe is loaded
    // (floors, walls and objects take their places in the view), then the pets are read.
    bool initLoadinPet();
    int CreateMapObject();
    void CreateMapObject_OutMap_Dummy();
    // [obstacles] A cleared obstacle leaves the view: its depth entries, its node, and its
    // footprint on the outside grid (the tile, size and mirror of its record and row).
    void DeleteOutObject_Dummy(engine::Node* object, engine::Point tile, engine::Size footprint, uint8_t mirror,
                               int type);
    int Create_Obj_Product();
    void InitMachine();

    // --- frame update ----------------------------------------------------------------------
    void update(float dt) override;
    // Scheduled every frame while the storage manager has finished products to upload.
    void tick_for_Stock(float dt);
    void onEnter() override;
    void onExit() override;
    // The re-sort timer is one for all world views.
    static float sortTimer();
    static void setSortTimer(float seconds);

    // --- tile maths and picking ------------------------------------------------------------
    void setTileMap(engine::TMXTiledMap* map);
    engine::TMXTiledMap* getTileMap() const { return m_mapTmx.get(); }
    engine::Point getMapOffset() const { return m_mapOffset; }
    void setMapOffset(engine::Point offset) { m_mapOffset = offset; }
    // Bottom corner of the tile's diamond in world-view coordinates; (0, 0) without a tile map.
    engine::Point getLocationFromTilePos(engine::Point tile, bool flag = false) const;
    // Not the inverse of the above: it goes through the fixed reference and subtracts one.
    engine::Point getTilePosFromLocation(engine::Point point, bool flag = false) const;
    // The tile under a touch, without the minus one; stores the touch point in the layer.
    engine::Point GetTouchedTile(engine::Touch* touch);
    int getPanzoomZorder(engine::Point tile) const;
    void SetSelectMapLayer(engine::Touch* touch);
    // The interior object anchored on a tile of the map layer holding it (type 0 any, else that
    // type with sameType or any other), never `except`; null when no layer holds the tile.
    engine::Node* getObjectAtPosition(engine::Point tile, int type, bool sameType, engine::Node* except) const;
    // The rug of that layer covering the tile, other than the one with that id.
    engine::Node* getRugObjectAtPosition(engine::Point tile, int exceptId) const;
    engine::Node* getTouchedMapLayer() const { return m_touchedMapLayer; }
    bool SetSelectTouchPetIcon(engine::Touch* touch);
    // A tap on a pet at touch began (its bubbles, then its body); true when the touch was used.
    bool SetSelectTouchPet(engine::Touch* touch);
    bool SetSelectTouchEndedPet(engine::Touch* touch);
    bool SetSelectTouchMovedPet();
    // Lets the carried pet go where the finger left it (VAZPanZoomLayerPetDrop.cpp); `tap` is the
    // game layer's tap decision.
    void CheckPutPet(engine::Touch* touch, bool tap);
    bool SetSelectTouchEndedObject(engine::Touch* touch);
    bool SetSelectTouchEndedNPC(engine::Touch* touch);
    // Map and guest opacity for the current map mode; the argument is not read.
    void SetMapOpacity(int value);
    bool Check_ProductTouch(engine::Point point);
    int Serch_ProductTouch(engine::Node* machine, engine::Point point);

    // --- camera moves ----------------------------------------------------------------------
    void MoveMap(float duration, engine::Point delta);
    // Scales the view and moves it over a second so that a point of the view stands 130 points
    // below the screen's centre.
    void MoveMapBelowCentre(float scale, engine::Point point);
    void MoveMap_Selector(float duration, engine::Point delta, engine::SEL_CallFuncND callback);
    void recive_MoveMap(engine::Node* node, void* data);
    void MapMoveAction(engine::Point point, engine::FiniteTimeAction* follow);
    void MapMoveAction_Focus(engine::Point point, engine::FiniteTimeAction* follow);
    void MapMoveAction_SubCare(engine::Point delta, float scale, float duration);
    void Moving_Garden();
    void Moving_Pet();
    void Moving_MagicCafe();
    void Moving_AvataCosShop();
    void recive_Moving_Garden(engine::Node* node, void* data);
    void recive_Moving_Pet(engine::Node* node, void* data);
    void recive_Moving_MagicCafe(engine::Node* node, void* data);
    void recive_Moving_AvataCosShop(engine::Node* node, void* data);
    void LoginAction_At_ForcusIndex(float duration, int objectId);
    void Avata_setPosition_And_Move(int kind, float duration, engine::Point tile);
    void Intro_End_Move(engine::Node* node, void* data);
    void Create_Friendliness_Present(engine::Point point, int value);
    void fnMapScalePlus(engine::Node* node, void* data);
    void fnDeleteSpr(engine::Node* node, void* data);
    // The offset that keeps position + delta inside the layer's position window, reaching its
    // bounds exactly.
    engine::Point boundedDelta(engine::Point delta) const;
    // The player's tap on the own cafe: the avatar stands beside a touched object, or walks to a
    // touched floor tile (VAZPanZoomLayerAvatar.cpp).
    void fnMasterManagerMove(engine::Point tile, engine::Point point);

    // --- depth lists -----------------------------------------------------------------------
    void InsertZNode(engine::Node* node, engine::Point tilePos, engine::Size size, bool fixedLow,
                     uint8_t mirror, int kind, bool top);
    void InsertZNode_Out(engine::Node* node, engine::Point tilePos, engine::Size size, bool fixedLow,
                         uint8_t mirror, int kind, bool top);
    void RemoveZNode(engine::Node* node);
    void ReorderZNode(engine::Node* node, engine::Point tilePos, uint8_t mirror);
    void setZNodeTop(engine::Node* node, bool top);
    void ZOrderSorting(bool all);
    void ZOrderSorting_OutObject();
    // The tables, respectively chairs, over all layers reached the current expansion step's most.
    bool CheckTableCnt() const;
    bool CheckChairCnt() const;
    // A node that leaves the world view leaves the depth lists too.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const std::list<ZSortData>& getDepthList() const { return m_depthList; }
    const std::list<ZSortData>& getOutDepthList() const { return m_outDepthList; }

    // --- outside objects being placed (VAZPanZoomLayerOutside.cpp) ---
    // Takes an outside object off the map: its layer's outside manager lets it go (footprint freed),
    // it leaves the depth list and the view, the path grid is fed again and the placement state
    // forgets every pick; false (nothing else done) without an object.
    bool DeleteOutObject(engine::Node* object);
    // Ends a placement command of the picked outside object with the server's result: 1 or more
    // keeps it and clears the placement state, 0 the connection failure popup, -1 and -2 their
    // message boxes.
    void OutObjectBuyResult(int result);
    // --- end of outside objects being placed ---

    // --- placement checks (VAZPanZoomLayerPlacement.cpp) -----------------------------------
    // Whether the picked object may stand at its record's anchor; `b` runs the check even while
    // the input lock is set (`a` is not read). A pass sets the object's movable flag.
    bool CheckPutObject(bool a, bool b);
    // The same rules for another object, whose record already holds the candidate tile; a rug
    // is judged as a floor piece.
    bool CheckPutObject_for_Auto(engine::Node* object, bool a, bool b);
    // The short footprint test of a continued take-out at a tile.
    bool CheckPutObject(engine::Point tile, engine::Node* object);
    // The picked wall piece's middle lies within the map along its wall.
    bool CheckPutDoor();
    // Takes one interior object off the map; in exchange mode puts the picked object back where
    // it was picked up instead (false).
    bool DeleteObject(engine::Node* object);
    // Hides (entering redesign) or brings back the pets and guests.
    void AllPetStateChange(bool show, int mode);
    // An object leaving the map leaves every pick and reference of the edit mode with it.
    void forgetPicks(engine::Node* object);

    // --- selection and outlines (VAZPanZoomLayerSelect.cpp) -------------------------------
    // The pick outline of a sprite (tag kTagPickOutline in the sprite's parent); one at a time.
    engine::RenderTexture* createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                        uint8_t opacity);
    void RemoveStroke();
    engine::RenderTexture* getCurrentStroke() const { return m_currentStroke.get(); }
    // The outline of the picked object drawn anew (white, width 4) and tinted green or red.
    void createSelectStroke();
    void tintStroke(bool free);
    // The interior and outside pickers of a touch; true when the touch was taken.
    bool SetSelectTouchObject(engine::Touch* touch);
    bool SetSelectTouchOutObject(engine::Touch* touch);
    // Picks an interior object coming from the inventory or a shop, or an outside one.
    void SetSelectObject(engine::Node* object);
    void SetSelect_OutObject(engine::Node* object);
    // Frees the picked object's footprint in the path grid.
    void freePickedTiles(engine::Node* object);

    // --- edit and redesign modes (VAZPanZoomLayerRedesign.cpp) ----------------------------
    int getCurrent_MapMode() const { return m_reDesign ? m_insideMapMode : m_outsideMapMode; }
    void setMapMode(int mode);
    void setReDesign(bool on);
    uint8_t getPutType() const { return m_putType; }
    void setPutType(uint8_t type);
    // The long press: tracking begins on a touch down outside redesign, the tick lifts the
    // object after kLongPressSeconds, every touch end or cancel clears it.
    void startLongPress(engine::Node* object, engine::Node* outObject, engine::Touch* touch);
    void clearLongPress();
    void fnReDesignTick(float dt);
    engine::Node* getLongPressObject() const { return m_longPressObject.get(); }
    engine::Node* getLongPressOutObject() const { return m_longPressOutObject.get(); }
    float getLongPressTime() const { return m_longPressTime; }
    // Multi-selection.
    void SelectObjsArrayInsert(engine::Node* object);
    void SelectObjsArrayDelete_all();
    void DeleteObject_at_Manyobject(engine::Node* object);
    void DeleteObject_SelectAll();
    const std::vector<engine::RefPtr<engine::Node>>& getSelectObjs() const { return m_selectObjs; }
    // Clears the placement state (copies, placeholder, picks, outline); true.
    bool DeleteObject();
    // The door rule after a placement: a second door leaves the map at once.
    void SetPutObjectPanLayer(engine::Node* object);
    // Price of giving the whole floor or every wall the picked look.
    int getAllbuy_Price(bool& isCash);
    void AllBuyObjs();
    engine::Node* getInnerObj_atKey(int id);

    // --- touch handling (VAZPanZoomLayerTouch.cpp) ----------------------------------------
    void touchesBegan(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    // What a touch-down does to a camera move under way: cut short, back to the camera before it.
    void cutCameraMoveShort();
    void touchesMoved(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    void touchesEnded(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    // A cancelled touch (the system took it) ends like a touch end that is no tap.
    void touchesCancelled(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    // Reads "Data/touchObjRedesign.xml" into the pick-type list.
    void fnObjTouchTypeRead();
    const std::vector<int>& getPickTypeList() const { return m_pickTypeList; }
    bool isPickType(int type) const;
    bool getPlacementActive() const { return m_placementActive; }
    void setPlacementActive(bool on) { m_placementActive = on; }
    bool getObjectDragging() const { return m_objectDragging; }
    engine::Point getDragOffset() const { return m_dragOffset; }
    engine::Node* getSelectObjectCopy() const { return m_selectObjectCopy.get(); }
    engine::Node* getSelectOutObjectCopy() const { return m_selectOutObjectCopy.get(); }
    engine::Node* getExchangeObject() const { return m_exchangeObject.get(); }
    void setExchangeObject(engine::Node* object) { m_exchangeObject = object; }
    bool getMapMoved() const { return m_mapMoved; }
    bool getMultiTouch() const { return m_multiTouch; }

    // --- taking objects out and placement at load (VAZPanZoomLayerTakeOut.cpp) ------------
    // The cafe's first view once its pets stand: path grid fed, depths sorted, the smallest
    // scale, the view's centre at kFirstViewPosition. True.
    bool initPetSetting();
    static constexpr engine::Point kFirstViewPosition{470, 440};
    // Creates the object of an inventory or shop record, puts it at its first spot (next to the
    // object placed last when continuing), scrolls there and picks it for placing. A row kept
    // outside (Inven 4) is taken out as an outside object. Nothing without a record.
    void TakeOutInvenObject(CSNGObjectInfo* record, uint8_t putType, bool continuePlacing);
    // The same for an outside record, without entering redesign; the flag is not read.
    void TakeOut_OutObject(CSNGOutObjectInfo* record, uint8_t putType, bool flag);
    // The placed object of the record's kind makes way for the record's look: the new object
    // stands in its place and is sent at once, or after the server-wait gauge.
    void ChangeObjectLook(CSNGObjectInfo* record, bool withLoadingBar);
    // The own cafe's expansion marker shows once the player reached the next step's level,
    // never on a fully grown cafe.
    void ExtendObj_CheckItem();
    // The screen point whose tile the camera centres on and the outside spots of a take-out.
    static constexpr engine::Point kScreenCentre{400, 240};
    static constexpr engine::Point kTutorialTakeOutSpot{3, 15};
    static constexpr engine::Point kOutsideTakeOutSpot{-12, -4};
    static constexpr engine::Point kScenarioTakeOutSpot{-14, 5};
    // --- end of taking objects out ---

    // --- pets on the map: taps, drop, relocation, new pets (VAZPanZoomLayerPetDrop.cpp) ----
    // Puts a new pet of a kind on the map to be carried: mode 0 a new pet at the mailbox, 1 a pet
    // from the inventory, 2 one from a collection or social view; `looks` its part looks (may be
    // empty for modes 0 and 2). False, with its message box, when nothing was placed.
    bool CreatePet(int kind, int mode, const std::string& looks);
    // The pet id of a placement answer; 0 without one.
    static int ReadPetId(const std::string& answer);
    // --- end of pets on the map ---

    // --- bulk store or sale, look change of chairs, tables, landmarks (VAZPanZoomLayerBulk.cpp)
    // The multi-selection goes into the inventory, or is sold, in one blocking request; on the
    // server's 1 the pets lying on them get up and the objects leave the map. Any other outcome
    // only clears the selection. True when the server took the list.
    bool ServerSend_SelectAllObjs_inInven();
    bool ServerSend_SelectAllObjs_Sell();
    // Sends the pending look change of layer 0's interior manager (asynchronous); a landmark
    // piece on no known plot cancels the change instead.
    void change_incafe_chair_table();
    void CBchange_incafe_chair_table(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The shortage confirm paid for the look: the change goes out.
    void fnBuyItemChairAndTable(engine::Node* node, void* data);
    // The plot (1 to 6) of a landmark piece's server id; 0 for any other id.
    static int landmarkPlotOf(uint32_t objectId);
    // --- end of bulk store or sale ---

    // --- first-production camera script (VAZPanZoomLayerFirstProduction.cpp) -------------
    // The end of the cafe's first entry: the camera stops, the HUD shows, and the game layer,
    // the windows and the view take touches again.
    void fnFirstProductionEnd();
    // Child tags of the script's sprites: the sunlight and its light rays on the game layer, the
    // three birds on the landmark, the white cover on the game layer.
    enum FirstProductionTag {
        kTagSunlight = 8000,
        kTagFirstBird = 8001,
        kTagLightRays = 8004,
        kTagWhiteCover = 8005,
    };
    static constexpr int kBirdCount = 3;
    // The pet kinds the day's first entry may give, tried in this order.
    static constexpr std::array<int, 5> kGiftPetKinds{13, 61, 85, 205, 121};
    // The day's first entry into the cafe: the once-a-day popup keys cleared, the view jumps to
    // the landmark area with touches and the HUD off, the sunlight sweeps, and the chain of steps
    // below runs; `withWhite` starts from a white screen that clears over a second.
    void fnFirstProductionStart(bool withWhite);
    // The script's steps, each an action's call-back.
    void fnToLandMark(engine::Node* node, void* data);
    void fnDobeFly(engine::Node* node, void* data);
    void fnToCafe(engine::Node* node, void* data);
    // The script's last step: the end above, then the day's pet gift, popups, quests and the
    // glide to a building waiting for pet matching. Only once per run: an end while no script
    // runs is the plain end.
    void fnFirstProductionEnd(engine::Node* node, void* data);
    // A camera glide by an offset kept inside the map (judged at scale 0.4 when `zoomedOut`);
    // kind 0 straight, 1 and 2 two curves, others stand still. Without a call-back a plain move;
    // a duration of 0 or less jumps at once.
    void fnFirstProdutionMoveMap(float duration, engine::Point offset, int kind, engine::SEL_CallFuncND callback,
                                 bool zoomedOut);
    // The pet kind the gift of the day's first entry would be now: the first of kGiftPetKinds
    // whose level the player reached and of whose sub-species the map has no pet; 0 for none.
    int firstProductionGiftKind() const;
    // The kind the last script's end gave; 0 when it gave none.
    int getFirstProductionGift() const { return m_firstProductionGift; }
    // --- end of first-production camera script ---

    // --- object put commit (VAZPanZoomLayerCommit.cpp) ------------------------------------
    void SetPutObjectPanLayer();
    void SetPutOutObjectPanLayer();
    void EndRedesignMode();

    // --- map size --------------------------------------------------------------------------
    int getMapWidth() const { return m_mapWidth; }
    int getMapHeight() const { return m_mapHeight; }
    // Also copied into ZSortData's class-wide size.
    void setMapSize(int width, int height);
    engine::Size getCurMapSize() const
    {
        return {static_cast<float>(m_mapWidth), static_cast<float>(m_mapHeight)};
    }
    void setInitMapScale(bool flag);

    // --- touch and flick state -------------------------------------------------------------
    uint8_t getEdgeScrollDir() const { return m_edgeScrollDir; }
    void setEdgeScrollDir(uint8_t dir) { m_edgeScrollDir = dir; }
    bool getFlickActive() const { return m_flickActive; }
    void setFlickActive(bool on) { m_flickActive = on; }
    float getFlickSpeed() const { return m_flickSpeed; }
    void setFlickSpeed(float speed) { m_flickSpeed = speed; }
    float getFlickTime() const { return m_flickTime; }
    void setFlickTime(float t) { m_flickTime = t; }
    engine::Point getFlickDirection() const { return m_flickDirection; }
    void setFlickDirection(engine::Point d) { m_flickDirection = d; }
    bool getCameraMoved() const { return m_cameraMoved; }
    void setCameraMoved(bool on) { m_cameraMoved = on; }
    bool getInputLock() const { return m_inputLock; }
    void setInputLock(bool on) { m_inputLock = on; }
    bool getIconTouched() const { return m_iconTouched; }
    void setIconTouched(bool on) { m_iconTouched = on; }
    bool getPetInfoShown() const { return m_petInfoShown; }
    void setPetInfoShown(bool on) { m_petInfoShown = on; }
    int getTouchedPetIndex() const { return m_touchedPetIndex; }
    void setTouchedPetIndex(int index) { m_touchedPetIndex = index; }
    bool getReDesign() const { return m_reDesign; }
    void setReDesignFlag(bool on) { m_reDesign = on; }
    // The map modes outside redesign (0, 1, 2 or 5) and in it (3 or 4).
    int getOutsideMapMode() const { return m_outsideMapMode; }
    void setOutsideMapMode(int mode) { m_outsideMapMode = mode; }
    int getRedesignMapMode() const { return m_insideMapMode; }
    void setRedesignMapMode(int mode) { m_insideMapMode = mode; }
    engine::Node* getSelectObject() const { return m_selectObject.get(); }
    void setSelectObject(engine::Node* object) { m_selectObject = object; }
    engine::Node* getSelectOutObject() const { return m_selectOutObject.get(); }
    void setSelectOutObject(engine::Node* object) { m_selectOutObject = object; }
    engine::Node* getLastMovedPet() const { return m_lastMovedPet.get(); }
    // The objects placed last: the anchors of a continued placement.
    engine::Node* getBeforeInstallObject() const { return m_beforeInstallObject.get(); }
    void setBeforeInstallObject(engine::Node* object) { m_beforeInstallObject = object; }
    engine::Node* getBeforeInstallOutObject() const { return m_beforeInstallOutObject.get(); }
    void setBeforeInstallOutObject(engine::Node* object) { m_beforeInstallOutObject = object; }
    int getSalonIndex() const { return m_salonIndex; }
    void setSalonIndex(int index) { m_salonIndex = index; }
    CPanZoomInfo* getZoomInfo() const { return m_zoomInfo.get(); }
    void setZoomInfo(CPanZoomInfo* info);

    std::string_view kindName() const override { return "VAZPanZoomLayer"; }

protected:
    VAZPanZoomLayer();

private:
    // The placement ends: the objects placed last, both picks, the pick-up tile and both moving
    // copies are dropped.
    void dropPicksAndCopies();
    // An outside object leaves the map (depth, view, path grid) and its placement ends.
    void takeOutObjectOff(engine::Node* object);
    // The outside placement ends: picks, copies, the long-pressed outside object, the flag and
    // the outline go.
    void endOutPlacement();
    // A placed outside object is filed, blocks its footprint and takes its depth at its tile.
    void settleOutObject(engine::Node* object, const MapObjectView& placed);
    void insertInto(std::list<ZSortData>& list, const ZSortData& entry);
    int objectTypeOf(const ZSortData& entry) const;
    // The placement rule: entry goes before other in the on-screen order.
    bool sortsBefore(const ZSortData& entry, const ZSortData& other) const;
    // The world view the game layer shows; this one when there is no game layer.
    VAZPanZoomLayer* gameWorldView();
    void flightTo(engine::Point target, engine::SEL_CallFuncND callback);
    void restoreTouches(bool on);
    // The manager's avatar on a tile (kAvatarLift below its location), facing a direction,
    // re-sorted there.
    void placeAvatarAt(engine::Point tile, int direction);
    // Picking (VAZPanZoomLayerSelect.cpp): the pick of a movable interior object (with or
    // without its moving copy), the multi-select touch, the depth of a lifted piece, the copies,
    // the placement bar at a tile and the outline of an outside object.
    bool pickForMove(engine::Node* object, bool withCopy);
    bool pickIntoSelection(engine::Node* object);
    void raiseForMove(engine::Node* object, int type);
    void attachMoveCopy(engine::Node* object);
    void attachOutCopy(engine::Node* object, int mirror);
    void reorderForPlacing(engine::Node* object, int type);
    void showPutBarAt(engine::Node* object, engine::Point tile, bool outside);
    void outlineOutObject(engine::Node* object, int rowType, int frame);
    // --- touch handling steps (VAZPanZoomLayerTouch.cpp) ---
    // Lets the pick go without a commit (a pending look change refuses it).
    void dropPick();
    // A touch began while an interior or outside object is picked: the placement bar, the drag.
    void beganOnPickedObject(engine::Point layerPoint);
    void beganOnPickedOutObject(engine::Point layerPoint);
    // One step of the finger dragging the picked object.
    void dragOutObject(engine::Point dragTile);
    void dragInnerObject(engine::Point layerPoint, engine::Point dragTile);
    // A tap in redesign on the pick, and the exchange of like pieces in map mode 4.
    void tapPickInRedesign();
    void exchangeInMode4();
    // What every touch end leaves behind, a tap or not (also a cancelled touch's).
    void endTouchState();
    void startFlick();
    // The pick outline follows the dragged object and shows whether it may stand there.
    void followOutline(engine::Node* object, bool mirrored, bool free);
    // --- end of touch handling steps ---
    // --- take-out steps (VAZPanZoomLayerTakeOut.cpp) ---
    // The first spot of a taken-out interior object; the camera centres on a wall-mounted
    // object's spot, on the map's centre tile for the others.
    engine::Point takeOutSpot(engine::Node* object, bool continuePlacing);
    // Next to the object placed before; false when that one has no record.
    bool continuedSpot(engine::Node* object, engine::Node* before, engine::Point& spot);
    // The first free spot from the map's front corner for a footprint of w x h, else the centre.
    engine::Point freeSpotOrCentre(engine::Node* object, float w, float h);
    engine::Point mapCentreTile() const;
    // Scrolls the view at once so that a view point stands under the screen centre.
    void centreOn(engine::Point inView);
    // An outside object comes out at the spot the screen centre gives, picked; returns the spot.
    engine::Point takeOutOutside(engine::Node* object);
    engine::Point outsideTakeOutSpot() const;
    // --- end of take-out steps ---
    // --- pets on the map steps (VAZPanZoomLayerPetDrop.cpp) ---
    // The carried pet under the finger at touch moved: lifted once the finger left the tiles
    // around it, then on the finger tile.
    void carryPet(engine::Touch* touch);
    // The pet toy or attraction object that would take the carried pet on that tile is outlined
    // green; over none the outline goes.
    void outlineAttractionUnder(engine::Node* pet, engine::Point tile);
    // A lifted pet stands again on a tile (the raised offset taken off, for kinds above 0 only
    // when `everyKind` is false), re-sorted there and no longer lifted.
    void putPetDown(engine::Node* pet, engine::Point tile, bool everyKind);
    // The state a put-down pet plays: its talk motion, standby, or motion 1 in redesign.
    void settlePutDownPet(engine::Node* pet);
    // The pet dropped on the waiting match guest's tile while matching is on goes to the counter;
    // false when this drop is no match.
    bool handPetToMatchGuest(engine::Node* pet, engine::Point tile);
    // The nearest free tile along the axes from a tile clamped into the map, or the fallback.
    engine::Point nearestFreePetTile(engine::Point tile) const;
    void relocatePet(engine::Node* pet, engine::Touch* touch, bool tap);
    // A new pet carried from its start: raised, on top of the depth list, the carried pet.
    void showPetLifted(engine::Node* pet, engine::Point tile);
    // The blocking placement of a pet from the inventory; the server's pet id, or 0 (and the
    // network-delay window) when it did not go through.
    int insertPetFromInventory(engine::Node* pet, int kind, int looksMark);
    // --- end of pets on the map steps ---
    // --- bulk store or sale steps (VAZPanZoomLayerBulk.cpp) ---
    bool sendSelectAll(const char* category, const char* command);
    // The pet lying on a photo zone of the selection gets up before the zone leaves.
    void releasePetOf(engine::Node* object);
    // A tap on a chair, table or landmark tile while a look is pending: the change, or the
    // shortage confirm when no copy of the look is left.
    void startLookChange(engine::Node* object);
    // The look change is over: the placement bar goes, the depths are sorted again, no pick.
    void endLookChangePick();
    // --- end of bulk store or sale steps ---
    // --- first-production steps (VAZPanZoomLayerFirstProduction.cpp) ---
    // The node the script's overlays and timed steps stand on: the game layer, else the view's
    // parent (a view shown without a game layer), else the view.
    engine::Node* firstProductionStage();
    // The landmark's anchor on the main map layer; null without one.
    engine::Node* landmarkAnchor() const;
    // The offset that brings a point of the view to the screen's centre at the current scale.
    engine::Point offsetToCentre(engine::Point inView) const;
    // A node's position in the view's own space.
    engine::Point inViewSpace(const engine::Node* node) const;
    void startSunlight();
    // The day's follow-ups of the script's end.
    void giveFirstProductionPet();
    void showDailyFollowUps();
    int m_firstProductionGift = 0;
    // --- end of first-production steps ---

    engine::RefPtr<engine::TMXTiledMap> m_mapTmx;
    std::unique_ptr<CSNGBaseMapMgr> m_mapMgr;
    // Released with the view, while the pets are still its children.
    std::shared_ptr<void> m_petMgr;
    CSNGBaseMapLayer* m_mainMapLayer = nullptr;  // held by the map manager
    // The decorations around the map, and the 4 x 6 background cells of the world.
    engine::RefPtr<engine::Sprite> m_wallSideLeft;
    engine::RefPtr<engine::Sprite> m_wallSideRight;
    std::vector<engine::RefPtr<engine::Sprite>> m_thickTiles;
    std::vector<engine::RefPtr<engine::Sprite>> m_hedges;
    std::array<engine::Sprite*, 24> m_background{};  // children of the view
    std::array<engine::Rect, 24> m_backgroundCells{};
    engine::RefPtr<CPanZoomInfo> m_zoomInfo;
    engine::RefPtr<engine::Node> m_selectObject;
    engine::RefPtr<engine::Node> m_selectOutObject;
    engine::RefPtr<engine::Node> m_selectObjectCopy;
    engine::RefPtr<engine::Node> m_selectOutObjectCopy;
    engine::Point m_sparePoint;
    int m_touchedPetIndex = 0;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    engine::Point m_mapOffset;
    engine::Node* m_touchedMapLayer = nullptr;  // owned by the map manager
    uint8_t m_edgeScrollDir = kEdgeNone;
    bool m_reDesign = false;
    int m_outsideMapMode = 0;
    int m_insideMapMode = 3;
    bool m_petInfoShown = false;
    bool m_inputLock = true;
    bool m_objectDragging = false;
    bool m_iconTouched = false;
    uint8_t m_putType = kPutNone;
    bool m_mapMoved = false;
    int m_lastMoveTime = 0;
    bool m_flickActive = false;
    float m_flickSpeed = 0;
    float m_flickTime = 0;
    bool m_cameraMoved = false;
    bool m_multiTouch = false;
    engine::Point m_flickDirection;
    std::list<ZSortData> m_depthList;
    std::list<ZSortData> m_outDepthList;
    // Each node's entry in m_depthList: walkers move theirs every step. A sort splices the
    // entries it keeps, so their places stay valid.
    std::unordered_map<const engine::Node*, std::list<ZSortData>::iterator> m_depthIndex;
    int m_salonIndex = 0;
    engine::RefPtr<engine::Node> m_lastMovedPet;

    // Edit mode. Every object reference is held, and dropped when the object leaves the map,
    // so no pick outlives its object.
    bool m_placementActive = false;
    engine::Point m_dragOffset;
    engine::Point m_pickStartTile;
    engine::Point m_touchBeganInView;
    engine::Point m_prevTouchInView;
    engine::RefPtr<engine::Node> m_exchangeObject;
    engine::RefPtr<engine::RenderTexture> m_currentStroke;
    std::vector<int> m_pickTypeList;
    float m_longPressTime = 0;
    engine::RefPtr<engine::Node> m_longPressObject;
    engine::RefPtr<engine::Node> m_longPressOutObject;
    engine::RefPtr<engine::Touch> m_longPressTouch;
    std::vector<engine::RefPtr<engine::Node>> m_selectObjs;
    engine::RefPtr<engine::Node> m_beforeInstallObject;
    engine::RefPtr<engine::Node> m_beforeInstallOutObject;
    // The touch began under the input lock: its moves and its end are ignored (the end only
    // clears the lock).
    bool m_touchBeganLocked = false;

    CZQ_GAME_PROPERTY(bool, ObjectBtnMove) = false;
    CZQ_GAME_PROPERTY(engine::Sprite*, BreedResult) = nullptr;
    CZQ_GAME_PROPERTY(engine::Sprite*, BackGroundBG) = nullptr;
    CZQ_GAME_PROPERTY(bool, SystemObjInfo) = false;
    CZQ_GAME_PROPERTY(bool, isPetMatchMode) = false;
    CZQ_GAME_PROPERTY(uint8_t, nMirror) = 255;
    CZQ_GAME_PROPERTY(engine::Point, ptOrgPos);
    CZQ_GAME_PROPERTY(float, fScale) = 0;

public:
    // The zoom-in in flight; retained while set.
    virtual engine::Action* getActionZoomIn() const { return m_ActionZoomIn.get(); }
    virtual void setActionZoomIn(engine::Action* action) { m_ActionZoomIn = action; }

private:
    engine::RefPtr<engine::Action> m_ActionZoomIn;
    CZQ_GAME_PROPERTY(bool, ZoomInAction) = false;
    CZQ_GAME_PROPERTY(engine::Node*, SelectPet) = nullptr;
    CZQ_GAME_PROPERTY(engine::Point, SelectObjPos);
    CZQ_GAME_PROPERTY(engine::Point, SelectObjDisablePos);
    CZQ_GAME_PROPERTY(int, SelectObjMirror) = -1;
    CZQ_GAME_PROPERTY(bool, SelectObjbegan) = false;
    CZQ_GAME_PROPERTY(bool, UpdateZSort) = true;
    CZQ_GAME_PROPERTY(bool, continuePlace) = false;
    CZQ_GAME_PROPERTY(float, UIHideTick) = 0;
    CZQ_GAME_PROPERTY(bool, AllObjsStroke) = false;
    CZQ_GAME_PROPERTY(bool, bObjectStroking) = false;
    CZQ_GAME_PROPERTY(bool, isGoIndicate) = false;
    CZQ_GAME_PROPERTY(bool, FirstProduction) = false;
    CZQ_GAME_PROPERTY(engine::Node*, PetSalonAutoMovePetInfo) = nullptr;
    CZQ_GAME_PROPERTY(bool, AllZSort) = false;
};
