#pragma once
// One person on the cafe map: an ordinary customer, a VIP guest, the manager NPC, the friend's
// grandfather or a tutorial NPC. Drawn from layered body-part sprites (the pets' part scheme) for
// the motion being played, with a shadow, a name label, speech and order balloons, match icons,
// reward effects and a friendliness gauge; its state machine walks it from the street to a chair
// and out again. The guest manager builds one per guest-list row once and reuses it visit after
// visit.
//
// The class is large; its parts live in:
//   CZQGuest.cpp         construction, part sprites, looks, motions, facing, opacity, the seat,
//                        the visit hooks and the tick
//   CZQGuestDisplay.cpp  name label, speech and order balloons, satisfaction stars, friendliness
//                        gauge, the pet-toy match animation
//   CZQGuestTouch.cpp    the body and icon hit tests, the two pet matches (cafe/matching_guest)
//                        and their small effects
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
#include "guests/GuestsApi.h"
#include "pets/StateMachine.h"

class CSNGCatInnerChairObj;
class CSNGCatInnerObj;
class CSNGCatInnerTableObj;
class CZQPet;
namespace engine {
class LabelTTF;
class ProgressTimer;
class Sprite;
}

// The guest's errand (`State`): what it is doing, and what its walk does on arrival.
enum eGUEST_ERRAND : uint8_t {
    GUEST_IDLE = 0,
    GUEST_ENTERED = 1,       // entered, or entering at the door
    GUEST_TO_CHAIR = 2,
    GUEST_TO_COUNTER = 3,
    GUEST_SEATED = 4,
    GUEST_EATING = 5,        // seated with its order
    GUEST_TO_DOOR = 6,       // walking to the door to leave
    GUEST_TO_SNACK_PET = 7,
    GUEST_OUT_DOOR = 8,      // walking out through the door
    GUEST_TO_WATCH = 9,
    GUEST_LEAVING_STREET = 10,  // watching from the seat; in the street: on its way out
    GUEST_STREET = 11,
    GUEST_LEFT = 14,
    GUEST_MANAGER_TO_OBJECT = 16,
};

// Guest kinds (`Type`).
enum eGUEST_KIND : uint8_t {
    GUEST_KIND_NORMAL = 0,
    GUEST_KIND_COUNTER = 1,  // pet match at the counter
    GUEST_KIND_SNACK = 2,
};

class CZQGuest : public PartFigure {
public:
    // Motions the guest code plays (rows of the shared motion table).
    enum Motion : uint16_t {
        kMotionDoorWait = 1,
        kMotionStandBack = 2,
        kMotionStandFront = 3,
        kMotionWalkBack = 4,
        kMotionWalkFront = 5,
        kMotionSitFront = 17,
        kMotionSitBack = 18,
        kMotionPayFront = 19,
        kMotionPayBack = 20,
        kMotionPleased = 21,
        kMotionEnter = 22,
        kMotionServedFront = 25,
        kMotionServedBack = 26,
        kMotionEatFront = 27,
        kMotionEatBack = 28,
        kMotionPetToy = 39,
    };
    // Parts whose sprites are built with the actor but attached only at the first motion change.
    static constexpr uint16_t kFirstLateCostumePart = 14;
    static constexpr uint16_t kLastLateCostumePart = 26;
    // Child tags other code relies on.
    enum ChildTag {
        kTagTalkFirst = 0,       // 0 to 4: talk-balloon children of the talk code
        kTagTalkLast = 4,
        kTagSpark = 100,         // goes to the guest's parent
        kTagIndicator = 109,     // the quest indicator
        kTagTutorialMarker = 204,
        kTagGaugeBack = 205,
        kTagGaugeBar = 206,
        kTagGaugeLabel = 207,
        kTagOutline = 5555,      // the name label's outline
        kTagBackRest = 6000,
    };
    // Pack of the guests' part sprites.
    static constexpr const char* kPack = "Data/Pack/NPC.Pack";

    CZQGuest();
    ~CZQGuest() override;
    std::string_view kindName() const override { return "CZQGuest"; }
    // Guest index, errand, state id, motion, facing and tile.
    void describe(std::string& out) const override;

    // --- build, looks, motions (CZQGuest.cpp) ------------------------------------------------
    // Builds the visible actor for motion 3; `isManager` ends after the parts, marks the actor
    // used and schedules its tick.
    void Create(bool isManager);
    // Grandfather and tutorial NPCs: shadow and parts for a motion, no icons; used and ticking.
    void CreateGrandFar(uint16_t motion);
    // Fills `sprite` from the pack record of `name`; false when the pack has none or the record
    // does not build.
    bool CopyPetSprite(const std::string& pList, const std::string& png, const std::string& name,
                       uint16_t motion, uint16_t part, CZQBaseSprite* sprite);
    void SetLooks(uint16_t part, uint16_t look);
    uint16_t GetLooks(uint16_t part) const;
    void ChangeLooks(uint16_t part, uint16_t look);
    void ChangeMotion(uint16_t motion);
    void ChangeDirection(uint8_t direction);
    void Guest_reorder(uint16_t motion);
    void setFlipX(bool flip);
    // Animation length in ms of the first present part of the current motion; 0 when none.
    int getAniTime() const;
    void setOpacity(uint8_t opacity) override;
    bool CheckFrontParts(uint16_t part) const { (void)part; return true; }
    bool HaveIndicate() const;
    // Creates the preference record once; false when it exists.
    bool CreatePreferencePet();


    // --- seat ---------------------------------------------------------------------------------
    // With a chair, replaces the back rest from the chair's picture; null clears the chair.
    void setSitChair(CSNGCatInnerChairObj* chair);
    CSNGCatInnerChairObj* getSitChair() const;
    void Sit(int frame, bool standUp);

    // --- visit hooks ----------------------------------------------------------------------------
    void EnterCafe(bool now);
    void MoveCafe();
    void MoveCafe_End();
    // Back to the pool: hidden, state 1, chair freed, balloons and references dropped.
    void LeaveCafe();

    // The per-frame update, scheduled by the visit hooks.
    void tick(float dt);

    // --- labels, balloons, stars, gauge (CZQGuestDisplay.cpp) ---------------------------------
    void setName(const std::string& text, bool flag);
    void changeName(const std::string& text);
    void setNameVisible(bool visible);
    void setNamePos_Sit(bool seated);
    void setBalloon(bool big, int seconds, const std::string& text);
    void setBalloon_continue(int unused, const std::string& text);
    void setOrderBalloon(const ODER_INFO& order);
    void fnSatisfactionStarView(int count);
    void fnSatisfactionEnd(engine::Node* node);
    void setPetIntimate(int points);
    void set_friendlinessGage_Action(float delay, int points);
    void StopLightEff();
    void setPetToy_Exp(int exp);
    void PetToy_Match_Animation(engine::Node* node, void* data);
    void PetToy_Match_Animation_Reaction(bool show);

    // --- touch and matches (CZQGuestTouch.cpp) ------------------------------------------------
    bool IsTouch(engine::Point point);
    // Whether IsTouch would take the point, without opening anything.
    bool HitsBody(engine::Point point) const;
    // 0 nothing, 1 the exclamation icon, 2 the heart icon (table match), 3 the snack icon.
    int IsTouchIcon(engine::Point point);
    // The icon IsTouchIcon would answer, without sending a match.
    int HitIcon(engine::Point point) const;
    void SetSparkEffect(engine::Point point);
    void EndEffect(engine::Node* node, void* data);
    void SetBoneFlyEffect(engine::Node* node);

    // --- state machine --------------------------------------------------------------------------
    fsm::StateMachine<CZQGuest>* getStateMachine() const { return m_stateMachine.get(); }
    int getStateId() const { return m_stateMachine ? m_stateMachine->getCurrentId() : -1; }
    void changeState(uint16_t id) { m_stateMachine->changeState(id); }
    void sendMsg(uint16_t id, fsm::stFSMEventMsg msg) { m_stateMachine->sendMsg(id, msg); }

    // --- read-only views for the states and tests --------------------------------------------------
    bool isManager() const { return m_isManager; }
    bool isSpecialNpc() const { return m_isSpecialNpc; }
    CZQBaseSprite* getBackRest() const { return m_backRest; }
    CZQBaseSprite* getTalkBalloon() const { return m_talkBalloon; }
    engine::LabelTTF* getTalkLabel() const { return m_talkLabel; }
    float getTalkBalloonTime() const { return m_talkBalloonTime; }
    engine::LabelTTF* getNameLabel() const { return m_nameLabel; }
    engine::Sprite* getOrderBalloon() const { return m_orderBalloon; }
    const std::array<CZQBaseSprite*, ODER_INFO::kItems>& getOrderItemIcons() const { return m_orderItemIcons; }
    const std::array<engine::LabelTTF*, ODER_INFO::kItems>& getOrderCountLabels() const { return m_orderCountLabels; }
    float getOrderBalloonTime() const { return m_orderBalloonTime; }
    const std::array<CZQBaseSprite*, 5>& getStars() const { return m_stars; }
    float getGaugeSpeed() const { return m_gaugeSpeed; }
    float getGaugeValue() const { return m_gaugeValue; }
    float getGaugeTarget() const { return m_gaugeTarget; }
    engine::Sprite* getGaugeBack() const { return m_gaugeBack; }
    engine::ProgressTimer* getGaugeBar() const { return m_gaugeBar; }
    engine::LabelTTF* getGaugeLabel() const { return m_gaugeLabel; }
    const std::vector<int>& getPendingToyExp() const { return m_pendingToyExp; }
    uint8_t getAppliedOpacity() const { return m_opacity; }

    // --- accessors --------------------------------------------------------------------------------
    CZQ_GAME_PROPERTY(engine::Point, MapPos);
    CZQ_GAME_PROPERTY(uint16_t, CurMotion) = kMotionStandFront;
    CZQ_GAME_PROPERTY(uint8_t, Direction) = 2;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, Shadow) = nullptr;
    CZQ_GAME_PROPERTY(float, Velocity) = 0.7f;
    CZQ_GAME_PROPERTY(uint8_t, State) = GUEST_IDLE;
    CZQ_GAME_PROPERTY(bool, petMatchVIP) = false;
    CZQ_GAME_PROPERTY(uint8_t, ReqPetMatchSpecies) = 0;
    CZQ_GAME_PROPERTY(uint8_t, ReqPetMatchSubspecies) = 0;
    CZQ_GAME_PROPERTY(uint8_t, ReqPetMatchGrade) = 0;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, MatchGuestIcon) = nullptr;
    CZQ_GAME_PROPERTY(engine::Sprite*, MatchWaitIcon) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, OrderCompleteEff) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, SpecialOrderEff) = nullptr;
    CZQ_GAME_PROPERTY(bool, Used) = false;
    CZQ_GAME_PROPERTY(uint8_t, GuestIndex) = 0;
    CZQ_GAME_PROPERTY(uint8_t, VipNumber) = 0;
    CZQ_GAME_PROPERTY(uint8_t, Type) = GUEST_KIND_NORMAL;
    CZQ_GAME_PROPERTY(bool, Sex) = false;
    CZQ_GAME_PROPERTY(engine::Sprite*, MatchCompleteIcon) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, MatchCompleteIcon2) = nullptr;
    CZQ_GAME_PROPERTY(bool, PetToy_Match) = false;
    CZQ_GAME_PROPERTY(bool, CompletOrder) = false;
    CZQ_GAME_PROPERTY(bool, Focus_NPC) = false;
    CZQ_GAME_PROPERTY(uint8_t, ReqLv) = 0;
    CZQ_GAME_PROPERTY(engine::Point, TouchPos);
    CZQ_GAME_PROPERTY(engine::Point, MasterManagerEndPos);
    CZQ_GAME_PROPERTY(bool, IsCall) = false;

public:
    // Held references: a pet or object taken off the map stays valid until the guest lets go.
    virtual CZQPet* getmatchPet() const;
    virtual void setmatchPet(CZQPet* pet);
    virtual CZQPet* getLovelyPet() const;
    virtual void setLovelyPet(CZQPet* pet);
    virtual CSNGCatInnerObj* getMasterManagerTouchObj() const;
    virtual void setMasterManagerTouchObj(CSNGCatInnerObj* obj);

private:
    // The seated guest's table while it is not matching yet (CZQGuestTouch.cpp).
    CSNGCatInnerTableObj* freeMatchTable() const;

    // --- private: actor (CZQGuest.cpp) ---
    struct PreferencePets {
        int species = 0;
        int subSpecies = 0;
    };
    // Builds the sprite of a part in a look (counted from 1) for a motion; null when none.
    CZQBaseSprite* buildPartSprite(uint16_t motion, uint16_t part, uint16_t look);
    // The mirror flag of a part sprite follows the facing (1 and 3 mirrored; others leave it).
    void applyFacing(CZQBaseSprite* sprite) const;
    uint16_t partCount() const;
    uint16_t motionCount() const;
    // The guest's tick is scheduled (once).
    void scheduleTick();
    void buildIcons();

    std::unique_ptr<fsm::StateMachine<CZQGuest>> m_stateMachine;
    bool m_isManager = false;
    bool m_isSpecialNpc = false;
    bool m_tickScheduled = false;
    engine::RefPtr<CSNGCatInnerChairObj> m_sitChair;
    engine::RefPtr<CZQPet> m_matchPet;
    engine::RefPtr<CZQPet> m_lovelyPet;
    engine::RefPtr<CSNGCatInnerObj> m_masterManagerTouchObj;
    CZQBaseSprite* m_backRest = nullptr;  // child 6000
    std::unique_ptr<PreferencePets> m_preferencePets;
    // --- end of private: actor ---

    // --- private: displays (CZQGuestDisplay.cpp) ---
    CZQBaseSprite* m_talkBalloon = nullptr;
    engine::LabelTTF* m_talkLabel = nullptr;
    float m_talkBalloonTime = 0;
    engine::LabelTTF* m_nameLabel = nullptr;
    engine::Sprite* m_orderBalloon = nullptr;
    std::array<CZQBaseSprite*, ODER_INFO::kItems> m_orderItemIcons{};
    std::array<engine::LabelTTF*, ODER_INFO::kItems> m_orderCountLabels{};
    float m_orderBalloonTime = 0;
    std::array<CZQBaseSprite*, 5> m_stars{};
    float m_gaugeSpeed = 0;
    float m_gaugeValue = 0;
    float m_gaugeTarget = 0;
    engine::Sprite* m_gaugeBack = nullptr;
    CZQBaseSprite* m_gaugeFace = nullptr;
    engine::ProgressTimer* m_gaugeBar = nullptr;
    engine::LabelTTF* m_gaugeLabel = nullptr;
    CZQBaseSprite* m_lampEffect = nullptr;
    CZQBaseSprite* m_downEffect = nullptr;
    std::vector<int> m_pendingToyExp;
    // The tick's share of the displays: balloon lives, the gauge, the name label.
    void tickDisplays(float dt);
    // Drops the speech balloon (its life too) and the order balloon with its icons and labels.
    void removeTalkBalloon();
    void removeOrderBalloon();
    // --- end of private: displays ---
};
