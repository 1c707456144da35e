#pragma once
// A person's avatar on the map: the player's own manager, the visited friend, a random friend who
// visits with an order, a friend helping with a bus order, or a lifeless preview in a window.
// Assembled from layered part sprites (the pets' part and motion data, its own pack), with a
// shadow, a name label, a title badge, balloons and a small state machine that walks it. Every map
// avatar's tick also tops up the player's stamina once a minute.
//
// The class is large; its parts live in:
//   CZQAvata.cpp         construction, part sprites, looks, motions, facing, opacity, touch
//   CZQAvataDisplay.cpp  name label, title badge, speech balloons, the visitor's reward balloon
//   CZQAvataTick.cpp     the per-frame tick: the state machine, balloon life, visit ends, stamina
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "guests/PartFigure.h"
#include "engine/core/Ref.h"
#include "pets/StateMachine.h"

class CSNGCatInnerObj;
namespace engine {
class LabelTTF;
class Sprite;
}

// Who an avatar shows.
enum eAVATA_TYPE : uint8_t {
    AVATA_PREVIEW = 0,         // a window's preview
    AVATA_MINE = 1,            // the player's own manager
    AVATA_FRIEND = 2,          // the visited friend on the friend's map
    AVATA_RANDOM_FRIEND = 3,   // a random friend visiting with an order
    AVATA_BUS_HELP = 4,        // a friend helping with a bus order
};

// Ids of the avatar's states.
enum eAVATA_STATE : uint16_t {
    FSA_STANDBY = 1,
    FSA_MOVE = 2,
    FSA_CHANGE_MOTION = 3,
    FSA_IN_LANDMARK = 12,
    FSA_OUT_LANDMARK = 13,
    FSA_IN_BUS_ORDER_HELP = 14,
    FSA_OUT_BUS_ORDER_HELP = 15,
};

class CZQAvata : public PartFigure {
public:
    // The costume parts and their companion.
    static constexpr uint16_t kFirstCostumePart = 20;
    static constexpr uint16_t kLastCostumePart = 26;
    static constexpr uint16_t kCompanionPart = 38;
    // Parts built with the actor but attached only at the first motion or look change.
    static constexpr uint16_t kFirstLatePart = 14;
    static constexpr uint16_t kLastLatePart = 26;
    // Motions: standing and walking, seen from behind (directions 0 and 3) or the front (1, 2).
    enum Motion : uint16_t {
        kMotionStandBack = 45,
        kMotionStandFront = 46,
        kMotionWalkBack = 47,
        kMotionWalkFront = 48,
    };
    // The walk purpose (`State`) of a walk the player ordered with a tap on the floor.
    static constexpr uint8_t kStateOrderedWalk = 16;
    // Child tags other code relies on.
    enum ChildTag {
        kTagOutline = 5555,  // the name label's outline
    };
    // Pack of the avatar's part sprites and the folder of its frame lists.
    static constexpr const char* kPack = "Data/Pack/avata.Pack";
    static constexpr const char* kFrameListFolder = "Data/images/avata/";
    // Colour triples kept: parts 20 to 27.
    static constexpr int kColourSlots = 8;

    CZQAvata();
    ~CZQAvata() override;
    std::string_view kindName() const override { return "CZQAvata"; }
    // Avatar type, state id, motion, direction, tile and the worn looks of parts 20 to 26 and 38.
    void describe(std::string& out) const override;

    // --- build, looks, motions (CZQAvata.cpp) --------------------------------------------------
    void SetLooks(uint16_t part, uint16_t look);
    uint16_t getLooks(uint16_t part) const;
    // The cape's look that a look of the top (part 20) brings; 0 takes the cape off.
    static uint16_t companionLook(uint16_t look);
    // The own avatar: shadow, parts for motion 46, colours, the tick.
    void Create();
    // A preview or a visitor: the same without colours, tick or name label.
    void Create_Dumy();
    // Fills `sprite` from the avatar pack's record of `name`; false when the pack has none or the
    // record does not build.
    bool CopyPetSprite(const std::string& pList, const std::string& png, const std::string& name,
                       uint16_t motion, uint16_t part, CZQBaseSprite* sprite);
    void ChangeLooks(uint16_t part, uint16_t look);
    void ChangeMotion(uint16_t motion);
    void ChangeDirection(uint8_t direction);
    void Guest_reorder(uint16_t motion);
    void setOpacity(uint8_t opacity) override;
    void setFlipX(bool flip);
    // The animation time (ms, as the sprite script sums it) of the first part sprite of the current
    // motion, never below 0; 0 when the motion has none.
    float getAniTime() const;
    bool IsTouch(engine::Point point);
    // Stops every action and goes back to standing (state 1).
    void stopMove();

    // The colour triple of a part (20 to 27), black for any other.
    engine::Color3B getPartColour(uint16_t part) const;
    // The palette writes a triple; ChangeMotion(46) then applies it.
    void setPartColour(uint16_t part, engine::Color3B colour);


    // --- labels, title, balloons (CZQAvataDisplay.cpp) ----------------------------------------
    void setName(const std::string& text, bool flag);
    void changeName(const std::string& text, bool flag, int n);
    void setNameVisible(bool visible);
    void setAvataTitle(bool own, bool hide, int n);
    void setAvataTitle_VisibleControll(bool visible);
    void setBalloon(bool big, float seconds, const std::string& text);
    void setBalloon_continue(int n, const std::string& text);
    void fnRemoveBalloon();
    // The visitor's reward balloon and its completion.
    void fnBalloonSetting(int type, int subtype, int frame);
    void fnBalloonDestroy();
    void fnBalloonAction();
    void fnBalloonActionEnd();
    float fnRandomFriendCompleteEffect();
    void fnRandomFriendCompleteEffectDestroy();
    // Visitors built with Create_Dumy tick from here on.
    void fnRandomFriendTickPlay();

    // --- the tick (CZQAvataTick.cpp) -------------------------------------------------------------
    void tick(float dt);

    // --- state machine -----------------------------------------------------------------------------
    fsm::StateMachine<CZQAvata>* getStateMachine() const { return m_stateMachine.get(); }
    int getStateId() const { return m_stateMachine ? m_stateMachine->getCurrentId() : -1; }
    void changeState(uint16_t id) { m_stateMachine->changeState(id); }
    void setCurrentState(uint16_t id) { m_stateMachine->setCurrentState(id); }
    void sendMsg(uint16_t id, fsm::stFSMEventMsg msg) { m_stateMachine->sendMsg(id, msg); }

    // --- read-only views for the states, the windows and tests ---------------------------------------
    engine::LabelTTF* getNameLabel() const { return m_nameLabel; }
    engine::Sprite* getBalloon() const { return m_balloon; }
    engine::LabelTTF* getBalloonLabel() const { return m_balloonLabel; }
    float getBalloonTime() const { return m_balloonTime; }
    CZQBaseSprite* getTitleBackground() const { return m_titleBackground; }
    CZQBaseSprite* getTitleIcon() const { return m_titleIcon; }
    CZQBaseSprite* getTitleFrame() const { return m_titleFrame; }
    engine::LabelTTF* getTitleLabel() const { return m_titleLabel; }
    CZQBaseSprite* getRewardBalloon() const { return m_rewardBalloon; }
    CZQBaseSprite* getRewardIcon() const { return m_rewardIcon; }
    CZQBaseSprite* getCompleteEffect() const { return m_completeEffect; }
    bool getBalloonAction() const { return m_balloonAction; }
    uint8_t getAppliedOpacity() const { return m_opacity; }
    bool isTickScheduled() const { return m_tickScheduled; }

    // --- accessors ----------------------------------------------------------------------------------
    CZQ_GAME_PROPERTY(engine::Point, MapPos);
    CZQ_GAME_PROPERTY(uint16_t, CurMotion) = kMotionStandFront;
    CZQ_GAME_PROPERTY(uint8_t, Direction) = 2;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, Shadow) = nullptr;
    CZQ_GAME_PROPERTY(float, Velocity) = 0.7f;
    CZQ_GAME_PROPERTY(uint8_t, State) = 0;
    CZQ_GAME_PROPERTY(bool, Sex) = false;
    CZQ_GAME_PROPERTY(bool, IsMoving) = false;
    CZQ_GAME_PROPERTY(engine::Point, TouchPos);
    CZQ_GAME_PROPERTY(engine::Point, MasterManagerEndPos);
    CZQ_GAME_PROPERTY(bool, RandomFriendFirst) = false;
    CZQ_GAME_PROPERTY(uint8_t, AvataType) = AVATA_PREVIEW;
    CZQ_GAME_PROPERTY(uint32_t, RandomFriendCafeID) = 0;
    // Server second at which a visit ends; 0 none. Compared with the clock as a signed difference.
    CZQ_GAME_PROPERTY(uint32_t, ChangeTimer) = 0;
    CZQ_GAME_PROPERTY(int32_t, RewardRandomFriendExp) = 0;
    CZQ_GAME_PROPERTY(int32_t, RewardRandomFriendGold) = 0;

public:
    // The interior object beside which the world view last placed the manager; held, so an object
    // taken off the map stays valid until the avatar lets go.
    virtual CSNGCatInnerObj* getMasterManagerTouchObj() const;
    virtual void setMasterManagerTouchObj(CSNGCatInnerObj* obj);

private:
    // --- private: actor (CZQAvata.cpp) ---
    // Builds the sprite of a part in a look for a motion (mirrored by the facing, coloured when
    // `coloured`); null when the look has no script or the pack has none.
    CZQBaseSprite* buildPartSprite(uint16_t motion, uint16_t part, uint16_t look, bool coloured);
    void applyFacing(CZQBaseSprite* sprite) const;
    void applyColour(CZQBaseSprite* sprite, uint16_t part) const;
    void dropPart(uint16_t part);       // from every motion row
    uint16_t partCount() const;
    uint16_t motionCount() const;
    uint16_t lookCount(uint16_t part) const;
    void buildParts(bool coloured);     // Create and Create_Dumy
    void scheduleTick();

    std::unique_ptr<fsm::StateMachine<CZQAvata>> m_stateMachine;
    std::array<engine::Color3B, kColourSlots> m_partColours{};
    engine::RefPtr<CSNGCatInnerObj> m_masterManagerTouchObj;
    bool m_tickScheduled = false;
    // --- end of private: actor ---

    // --- private: displays (CZQAvataDisplay.cpp) ---
    // The name as the label shows it: empty for the own manager while it is the user key.
    std::string nameShown(const std::string& text) const;
    engine::Sprite* m_balloon = nullptr;
    engine::LabelTTF* m_balloonLabel = nullptr;
    float m_balloonTime = 0;
    engine::LabelTTF* m_nameLabel = nullptr;
    CZQBaseSprite* m_titleBackground = nullptr;
    CZQBaseSprite* m_titleIcon = nullptr;
    CZQBaseSprite* m_titleFrame = nullptr;
    engine::LabelTTF* m_titleLabel = nullptr;
    CZQBaseSprite* m_rewardBalloon = nullptr;
    CZQBaseSprite* m_rewardIcon = nullptr;
    CZQBaseSprite* m_completeEffect = nullptr;
    bool m_balloonAction = false;
    // --- end of private: displays ---
};
