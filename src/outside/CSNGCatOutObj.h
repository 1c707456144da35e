#pragma once
// One object on the outside grounds of a map layer: a sprite of the object pack bound to the
// record it owns and to the table row that the record's (type, subtype, frame) names. It takes
// its own touches, builds under a scaffold on a timer, shows its overlays and sends its own
// server commands. Obstacles, production buildings, the windmill and the upgrade building derive
// from it; decorations and signs are this class itself.
#include <cstdint>
#include <string>

#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "engine/render/LabelTTF.h"
#include "outside/CSNGOutObjectInfo.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class ObjData;
class VAZPanZoomLayer;

// The main overlay of an outside object; at most one is shown at a time.
enum eOUTOBJEFFECT : int {
    kOutEffectNone = 0,          // removes the main overlay only
    kOutEffectTreeShadow = 1,    // "tree_shadow.spr"
    kOutEffectBuilding = 2,      // the scaffold at work, with the builder (tag 20000)
    kOutEffectBuilt = 3,         // the scaffold finished, builder removed
    kOutEffectDurability = 4,    // the durability colour balloon of a friend's map
    kOutEffectFriendProfile = 5, // a friend's profile balloon with the name
    kOutEffectFavor = 6,         // the favour and durability balloon (sprite B)
    kOutEffectFavorOff = 7,      // removes sprite B
    kOutEffectSign = 8,          // the cafe sign's name label
    kOutEffectMission = 9,       // the mission mark
};

// The short-lived effects, found again by their child tag.
enum eOUTOBJEFFECTTAG : int {
    kOutTagBuilder = 20000,      // "buildeff_a.spr": the builder at work
    kOutTagComplete = 20001,     // "buildeff_b.spr" with the building's jump
    kOutTagPortraitBack = 20002, // the portrait background in the profile balloon
    kOutTagPortrait = 20003,     // the friend's portrait itself
};

class CSNGCatOutObj : public CZQBaseSprite {
public:
    // Record and row types the base acts on.
    enum Type {
        kTypeWall = 12,
        kTypeDummy = 57,        // obstacles
        kTypeSign = 61,         // with subtype 31: the cafe sign
        kTypeForge = 62,        // smithy
        kTypeWindmill = 63,
        kTypeUpgrade = 67,      // the upgrade building
        kTypeAlchemy = 68,
        kTypeToolWorks = 69,
        kTypePetHouse = 79,     // the pet matching house
        kTypePetHouseSkin = 80, // a skin for it, an inventory item
    };
    static constexpr int kSubtypeCafeSign = 31;
    // Child tags other code relies on.
    static constexpr int kTagNaviArrow = 201;
    static constexpr int kTagOutline = 5555;
    static constexpr int kTagWaitGauge = 102;
    static constexpr int kTagRepairGlow = 100;
    // Depth of an object: the whole part of (x + y) plus this.
    static constexpr int kDepthBase = 143;

    CSNGCatOutObj();
    ~CSNGCatOutObj() override;

    // Copies every member, the record included (a copy of its own, never shared): the world view
    // keeps a copy of the selected object.
    CSNGCatOutObj& operator=(const CSNGCatOutObj& other);

    // --- record, creation, touch, mirror, opacity, sound, construction, repair (CSNGCatOutObj.cpp) ---
    // Does nothing in the base class.
    virtual void Create() {}
    // Builds the object from a record it then owns; false without a record, a table row or a
    // loadable sprite script (then the message box "outobjinfo error").
    virtual bool CreateOutObj(CSNGOutObjectInfo* info);
    // Builds the object and a record of its own from a file name and an identity (a bought or
    // taken-out object); false without a row or a script, silently.
    virtual bool CreateOutObj(const char* file, int type, int subtype, int frame, unsigned char mirror, bool built);
    // A point of the parent's space in one of the current frame's touch rectangles.
    bool IsTouch(const engine::Point& point) override;
    // The touch: 1 when it is left to the caller or subclass, 0 when it was handled here.
    virtual int IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point);
    // m < 0 toggles, m > 0 mirrors, m = 0 unmirrors.
    virtual void setMirrorEffrct(int m);
    virtual CSNGOutObjectInfo* getVazObjInfo() const { return m_info.get(); }
    virtual void setVazObjInfo(CSNGOutObjectInfo* info) { m_info = info; }
    virtual ObjData* getVazObjData() const { return m_row; }
    virtual void setVazObjData(ObjData* row) { m_row = row; }
    virtual eOUTOBJEFFECT getEffectType() const { return m_effectType; }
    virtual void setEffectType(eOUTOBJEFFECT kind) { m_effectType = kind; }

    // The opacity of the object and its children (tags 6 and 201 keep theirs).
    void setObjOpacity(uint8_t opacity, bool frames);
    void fnSetSound();
    // The touch bounce around the base scale; fnSelectAction bounces around 1 and then shows
    // the overlay `kind`.
    void Select_Action();
    void fnSelectAction(eOUTOBJEFFECT kind);
    // Seconds of construction left (never negative), or with `ribbons` the ribbons that finish
    // them now.
    int fnCheckBuildTime(bool ribbons);
    // The construction look; with `startTimer` the 1 s construction tick.
    void fnCheckBuildEffect(bool startTimer);
    void fnBuildTime(float dt);
    bool isBuildTimerRunning() const { return m_buildTimer; }
    // The building opens after its completion jump.
    void fnOpenEvent();
    void fnRepairObj();
    float getBaseScale() const { return m_baseScale; }
    // The whole tile of the record (x, y cut to whole numbers).
    int tileX() const;
    int tileY() const;
    // On a friend's map (the game layer's flag).
    static bool onFriendMap();
    // Once loading has ended, the record's tile follows the sprite's position in the world view.
    void keepTileInStep();
    // The purchase callback of a pet house skin: the house puts it on.
    void onSkinPaid(engine::Node* node, void* data);

    std::string_view kindName() const override { return "CSNGCatOutObj"; }
    void describe(std::string& out) const override;

    // --- overlays (CSNGCatOutObjEffect.cpp) ---
    void fnSetObjEffect(eOUTOBJEFFECT kind);
    void fnSetObjEffectStartTag(eOUTOBJEFFECTTAG tag, bool removeOnly);
    // Action callback: fnSetObjEffectStartTag(data as a tag, true).
    void CB_ReleaseEffectTag(engine::Node* node, void* data);
    // The balloon script of the durability colour (kind 4) and of the favour balloon (kind 6)
    // for a maximum and a remaining durability d; null when kind 6 shows no balloon.
    static const char* durabilityBalloon(int64_t max, int64_t d);
    static const char* favorBalloon(int64_t max, int64_t d, bool favourCheckIsOne);
    CZQBaseSprite* getEffectA() const { return m_effectA.get(); }
    CZQBaseSprite* getEffectB() const { return m_effectB.get(); }
    engine::LabelTTF* getSignLabel() const { return m_signLabel.get(); }

    // --- server commands (CSNGCatOutObjServer.cpp) ---
    // Request tags of the answers.
    void ServerPostBuyObject();
    void BuyObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void update_outcafe_obj();
    void UpdateObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ServerPostSellObject();
    void SellObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnComplete_system_obj();
    void CBComplete_system_obj(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnComplete_system_obj_with_ribbon();
    void CBComplete_system_obj_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ServerPostOutInvenObject();
    void OutInvenObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Stores the object in the inventory on the blocking road; true when it left the map.
    bool InInvenOutObject();
    // The same as a gauge callback (the placement bar stores after the gauge fills).
    void InInvenOutObjectAfterGauge() { InInvenOutObject(); }
    // The id and the construction start of a create answer; returns the id.
    int ReadObjId(const char* answer);

protected:
    // Removes a sprite with its outline child, its animation and its children.
    static void removeSprite(engine::RefPtr<CZQBaseSprite>& sprite);
    void removeTagged(int tag);
    // Keeps the kind and shows its overlay.
    void showOverlay(eOUTOBJEFFECT kind);

    engine::RefPtr<CSNGOutObjectInfo> m_info;
    ObjData* m_row = nullptr; // a shared table row, not owned
    engine::RefPtr<CZQBaseSprite> m_effectA; // main overlay
    engine::RefPtr<CZQBaseSprite> m_effectB; // favour and durability balloon
    engine::RefPtr<engine::LabelTTF> m_signLabel;
    eOUTOBJEFFECT m_effectType = kOutEffectNone;
    float m_baseScale = 1.0f;
    bool m_buildTimer = false;
};
