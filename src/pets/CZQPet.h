#pragma once
// One pet as the player sees it: on the cafe map, in a pet window, or as a dummy in a quest scene.
// A node drawn from layered body-part sprites (one per worn part for the motion being played),
// with a shadow, a name label, status effects and gauges, and the state machine that decides what
// the pet does. It holds the pet's record and the pet table row of its kind.
//
// The class is large; its parts live in:
//   CZQPet.cpp        construction, the sprite builds, motions, facing, looks, dyes, voice, leave
//   CZQPetEffect.cpp  effect sprites, favour mark, head and centre, gauges, balloons, name label
//   CZQPetTouch.cpp   the touch tests, match mode and match effect, the touch reaction
//   CZQPetTick.cpp    the per-frame ticks of map, window and speedy pets
//   CZQPetServer.cpp  placing, moving, selling, caring, sleeping, dyeing: requests and answers
//   CZQPetGrowth.cpp  baby care, growing up, errands and talk rewards: requests and answers
//   CZQPetToy.cpp     the visit of a pet toy, sofa or photo zone, with its pet-toy request
//   CZQPetTalk.cpp    the talk bubble
//   CZQPetRewards.cpp what the answers above share: the wait gauge, experience pops, level rise
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/GameProperty.h"
#include "data/SparePartSprites.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "pets/PetInfo.h"
#include "pets/StateMachine.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGCatInnerObj;
class PetData;
class ObjData;
namespace engine {
class LabelTTF;
class ProgressTimer;
class Sprite;
}

// The effect kinds a pet shows (SetPetEffect); values without an entry do nothing.
enum E_PET_EFFECT : int {
    PET_EFFECT_BABY = 3,         // the breeding heart
    PET_EFFECT_LEVELUP = 4,      // level-up image and text
    PET_EFFECT_MATCH_FOOT = 5,   // the pet-matching icon
    PET_EFFECT_FAVOR = 7,        // rebuild the favour mark
    PET_EFFECT_CARE = 8,         // the care icon
    PET_EFFECT_ATTR_MATCH = 9,   // the pet-toy icon
    PET_EFFECT_SUB_CARE = 10,    // the speedy dust balloon (kind 0 only)
    PET_EFFECT_ERRAND = 11,      // the errand bubble with its item
    PET_EFFECT_SPEEDY_ITEM = 12, // the speedy item bubble
    PET_EFFECT_UP_STATUS = 15,   // the stat-up mark
    PET_EFFECT_FAVOR_REMOVE = 16,
    PET_EFFECT_FAVOR_ING = 17,   // the purple favour-in-progress mark
    PET_EFFECT_FAVOR_CLEAR = 18,
};

// State of a pet's talk bubble.
enum ePET_TALK_STATE : int {
    PET_TALK_NONE = 0,
    PET_TALK_SHOWN = 1,    // bubble up, waiting for a tap
    PET_TALK_REWARD = 2,   // tapped, the reward is being paid
    PET_TALK_ENDING = 3,
};

// A pet's pending return to the sofa it left for a redesign.
struct tagCOMEBACKPETSOFA {
    int32_t sofaId = 0;  // server id of the sofa
    int32_t state = 0;
};

// Ids of the pet's states, registered in this order by the constructor.
enum ePET_STATE : uint16_t {
    PET_FS_STANDBY = 0,
    PET_FS_MOVE = 1,
    PET_FS_CHANGEMOTION = 2,
    PET_FS_SIT = 3,
    PET_FS_MATCH = 4,
    PET_FS_STOP = 5,
    PET_FS_INGUESTMOVE = 6,
    PET_FS_WALKINGMOVE = 7,
};

class CZQPet : public engine::Node {
public:
    // Part indices with a meaning of their own.
    static constexpr uint16_t kFirstCostumePart = 14;
    static constexpr uint16_t kLastCostumePart = 26;       // builds of a whole motion
    static constexpr uint16_t kLastLooksCostumePart = 18;  // rebuilds of a single part
    // Child tags on the pet.
    enum ChildTag {
        kTagGuideArrow = 1,
        kTagOutline = 5555,     // the outline beside a label
        kTagWaitGauge1 = 101,   // the three pieces of the server wait gauge
        kTagWaitGauge2 = 102,
        kTagWaitGauge3 = 103,
        kTagTalkBubble = 10,
        kTagMatchText = 1563,
        kTagParentLeave = 20200,
    };

    explicit CZQPet(bool uiPet);
    ~CZQPet() override;
    std::string_view kindName() const override { return "CZQPet"; }
    // The record's index and tile, the state, motion and facing.
    void describe(std::string& out) const override;

    // --- build (CZQPet.cpp) ----------------------------------------------------------------
    void initWearLook();
    void SetLooks(unsigned short part, unsigned short look);
    void Create(unsigned short motion);
    void CreateStandardMotion(unsigned short motion);
    void CreateLightMotion(unsigned short motion);
    void Create();
    CZQBaseSprite* CopyPetSprite(const std::string& pList, const std::string& png, const std::string& sprName,
                                 unsigned short motion, unsigned short part, CZQBaseSprite* sprite, bool costume);
    void ChangeMotion(unsigned short motion);
    void ChangeDirection(unsigned char direction);
    void ChangeLooks(unsigned short part, unsigned short look);
    void ChangeLooksCurrentMoiton(unsigned short part, unsigned short look);
    void ChangeColor();
    void setPetCharacter(unsigned char character);
    int getPetImage();
    void RemoveAllParts();
    void setOpacity(unsigned char opacity);
    void StartAllAnimation();
    void StopAllAnimation();
    int getAniTime() const;
    void AnimateExpSprite(engine::Node* view, engine::Point point, int value);
    void HideExpSprite(engine::Node* node, void* data);
    void select();
    // One draw from the idle motions (kind 255: a fixed five; others: the idle bag), fitted to
    // the species.
    int RandomMotion();
    void CheckMotion();

    // The worn look of a part; 0 when not worn or out of range.
    unsigned short getLook(unsigned short part) const;
    // The built sprite of a part in a motion; null when none.
    CZQBaseSprite* getPartSprite(unsigned short motion, unsigned short part) const;
    int getState() const { return m_stateMachine ? m_stateMachine->getCurrentId() : -1; }
    fsm::StateMachine<CZQPet>* getStateMachine() const { return m_stateMachine.get(); }
    // The idle motion list and its not-yet-drawn flags.
    const std::vector<int>& getIdleMotions() const { return m_idleMotions; }
    const std::vector<uint8_t>& getIdleFlags() const { return m_idleFlags; }
    uint8_t getIdleMotionCount() const { return m_idleMotionCount; }

    // --- effects, gauges, balloons (CZQPetEffect.cpp) ----------------------------------------
    void SetPetEffect(int kind);
    engine::Point getHeadPos() const;
    engine::Rect getCenterPos() const;
    void setSystemNavi(int subSpecies, int value, CZQBaseSprite* arrow, bool remove);
    void fnPetErrandItemEffectLoad(int itemSubtype, int frame);
    int nPetMaxHpCalculation() const;
    void setHP_Max(bool full);
    void fnStartUseSpeedyTick(bool on);
    float getLevelScale() const;
    void EffectVisible(bool show);
    void setNameVisible(bool visible);
    // Hides the name label and its outline wherever the pet stands: setNameVisible acts only on
    // a pet of the world view, and a window's pet is never one.
    void hideNameLabel();
    void removeFavor();
    void AddExp_and_Action(int amount, float delay);
    void Create_Gage();
    void SetGage_At_Type(int type, float value);
    void Start_GageAction(int type, float value);
    void End_GageAction(engine::Node* node, void* data);
    void Ballon_Controller(float dt);
    void StartLevelUpAni(bool stay);
    bool CheckPet_UpStatus();
    void setTutorialBalloon(const char* text);
    void fnPetTalkEnd();
    void fnPetTalkTimeLimit();
    std::string getTextAtLoyal() const { return {}; }
    void ServerPostGiveFavor() {}
    void fnPhysicalEffect(short) {}
    // The name label in the kind's rarity colour (built by the build operations).
    void CreateNameLabel(float boxHeight);
    float getBalloonTimer() const { return m_balloonTimer; }
    int getBalloonInterval() const { return m_balloonInterval; }
    void setBalloonTimer(float seconds) { m_balloonTimer = seconds; }
    CZQBaseSprite* getTutorialBalloon() const { return m_tutorialBalloon; }
    engine::LabelTTF* getTutorialLabel() const { return m_tutorialLabel; }

    // --- touch and matching (CZQPetTouch.cpp) ------------------------------------------------
    bool IsTouch(engine::Point point);
    bool IsTouchIcon(engine::Point point);
    void setMatchMode(bool on, int mode);
    void SetMatchEffect(int n);
    void EndMatchEffect(engine::Node* node);
    void IsTouchedEvent();
    // The red matching text (0: pet found, 1: match made); one at a time.
    void setMatchText(int n);
    // The pet-toy play ended: the quest demand and the rare drops of its matches.
    void RewardPetToy();

    // --- ticks (CZQPetTick.cpp) --------------------------------------------------------------
    void tick(float dt);
    void tick_for_Ani(float dt);
    void tick_for_Ani_Speedy(float dt);
    // Step 5 of every tick: the parts whose frame changed take their draw depths.
    void reorderPartsForFrame();
    void tick_for_Use_Speedy(float dt);
    void EndEffect(engine::Node* node);
    // The welcome of an entering guest (a guest actor of the guests subsystem).
    bool fnPetWelcome(engine::Node* guest);
    void fnWelcomeTick(float dt);
    void fnCB_StopWelcome(engine::Node* node, void* data);
    // The speedy-delivery run along the cafe front carrying an item.
    void goSpeedyMovingAction(int itemSubtype, int count);
    // The match icon was tapped: the wait gauge, then gotoGuest.
    void IconSelected();
    void gotoGuest();
    void GrowupEffect();
    void scheduleGrowup(float dt);
    // The server gave the pet a new kind of the same sub-species.
    void ChangeRarePet(PetData* kind);
    void EndEffect_forFeedAni(engine::Node* node);
    void BabyCareUI_Action();

    // --- reactions (CZQPetReaction.cpp) ------------------------------------------------------
    enum ePET_SKILL : int { PET_SKILL_SKILL = 0, PET_SKILL_GRACE = 1, PET_SKILL_CHARM = 2 };
    // An idle pet of pet state 0 goes to its resting motion.
    void StateController(float dt);
    void PlayOnesCareAni();
    void StartFoodAnimation();
    // `elapsedSeconds`: seconds since the record's Start_BabyTime.
    void setBaby_Care(unsigned elapsedSeconds);
    void EffectPetSleep();
    void EffectPetWakeUp();
    // False when a sofa return is already pending.
    bool fnPetSofaActionPlay(bool move);
    // Moves the pet under another parent; depth or tag -1 restores the saved one.
    void fnChangeParent(engine::Node* parent, int depth, int tag);
    void fnGuestReadyWelcome();
    int fnGetCalculAddDetail(ePET_SKILL stat) const;
    int getWearCosCount() const;
    int getWearCosQscore() const { return 0; }
    void ActionAttr();
    void fnHungryEffectUIShow();

    // --- shared by the answers (CZQPetRewards.cpp) ---------------------------------------------
    // Takes the server wait gauge (children 101-103) off the pet, filled first.
    void endWaitGauge();
    // Where a pet being placed comes from: Collection 1, Social 2, Inven 3, else (Shop) 0.
    int sourceNumber() const;
    void clearSourceFlags();
    // The pet's position in world coordinates (its parent's space converted); its own position
    // without a parent.
    engine::Point worldPosition() const;
    // A reward fly-out of a kind with an amount from the pet's world position.
    void rewardFlyOut(int kind, int amount);
    // One experience pop over the pet after a delay.
    void popExp(int amount, float delay);
    // The pops of an experience gain against a base: none or less than none shows the pop and,
    // for a level of 1 to 99, the rising text; above the base pops the base, then the rest after
    // 0.7 s (true then); otherwise one pop.
    bool popExpAgainstBase(int exp, int base);
    // The record's level rose from `oldLevel` (0: no rise is shown) to `newLevel`.
    void levelRise(int oldLevel, int newLevel);
    // The village quest of a kind for this pet's sub-species.
    void villageQuest(int kind, bool withSubSpecies);
    // The Google achievement of the pet's sub-species when signed in.
    void reportAchievement();

    // --- server operations (CZQPetServer.cpp) --------------------------------------------------
    void ServerPostBuyPet();
    void BuyPet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void CreatePet_Social_Inven(int index);
    void ServerPostSetPetPosition();
    void SetPetPosition(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ServerPostSellPet();
    void SellPet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ServerPostCare();
    void HaveCare(AsyncHttpClient* client, AsyncHttpResponse* response);
    void setRestMotion(bool sleep);
    void recive_setRestMotion_On(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_setRestMotion_Off(AsyncHttpClient* client, AsyncHttpResponse* response);
    // False when the caller may not go on: the price not paid, dye items short, the gate refused.
    bool DoDye(bool flag);
    void dye_pet_at_salon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Send_set_stat(int stat);
    void Recive_set_stat(AsyncHttpClient* client, AsyncHttpResponse* response);
    int ReadPetId(const char* xml);
    void ReadPet(const char* xml);
    void ReadPetCare(const char* xml);
    void ReadPetSell(const char* xml);
    void read_go_sleeping_pet(const char* xml);
    // The close of the box that ends the game after a refused care.
    void CBQuitGame(engine::Node* node, void* data);

    // --- growth and rewards (CZQPetGrowth.cpp) -------------------------------------------------
    void Reward_BabyCare(bool lake);
    void go_adult_pet_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Reward_BabyCare_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void send_complete_errand_pet();
    void complete_errand_pet(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ReadServer_complete_errand_pet(const char* xml);
    void reward_bubble_for_pet();
    void reward_bubble_for_pet_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void reward_bubble_for_pet_with_ad();
    void reward_bubble_for_pet_with_ad_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- interior objects (CZQPetToy.cpp) ------------------------------------------------------
    // The pet meets an attraction object (a toy, sofa, stage or photo zone); `direction` is the
    // facing when the object's row gives none.
    // True when the pet took the object: placed on it, or its start asked of the server.
    bool CollisionAttObj(int direction, CSNGCatInnerObj* obj, unsigned char flag);
    // The pet goes back to the sofa it left; false without a pending return.
    bool fnComeBackPetSofaPlay();
    // A finished toy: the first free of the eight tiles around the pet becomes its tile.
    void stepOffToy();
    void go_pettoy_objs_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void complete_pettoy_objs_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- talk bubble (CZQPetTalk.cpp) ----------------------------------------------------------
    void fnPetTalkSetting(const std::string& text, int iconFrame);
    void fnPetTalkEffectSetting();
    void fnPetTalkADView(engine::Node* node, void* data);

    // --- accessors ---------------------------------------------------------------------------
    CZQ_GAME_PROPERTY(uint16_t, CurMotion) = 1;
    CZQ_GAME_PROPERTY(uint8_t, Direction) = 2;
    CZQ_GAME_PROPERTY(bool, Pickup) = false;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, Shadow) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, BreedEffect) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, BabyEffect) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, LevelUpEffectImage) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, LevelUpEffectText) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffFavor) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffCare) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffSubCare) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffUpStatus) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffSubCareIcon) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, food_effect) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffCareAni) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffAttrMatch) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffErrand) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffErrandItem) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffectFavor) = nullptr;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, EffectFavorIng) = nullptr;
    CZQ_GAME_PROPERTY(PetData*, PetData) = nullptr;
    CZQ_GAME_PROPERTY(PetData*, SkinPetData) = nullptr;

public:
    // The record: retained while held.
    virtual PetInfo* getPetInfo() const { return m_PetInfo.get(); }
    virtual void setPetInfo(PetInfo* info) { m_PetInfo = info; }

private:
    engine::RefPtr<PetInfo> m_PetInfo;
    CZQ_GAME_PROPERTY(engine::Sprite*, PetMatchEffect) = nullptr;
    CZQ_GAME_PROPERTY(bool, SellLock) = false;
    CZQ_GAME_PROPERTY(float, matchTick) = 0;
    CZQ_GAME_PROPERTY(bool, Shop) = false;
    CZQ_GAME_PROPERTY(bool, Collection) = false;
    CZQ_GAME_PROPERTY(bool, Social) = false;
    CZQ_GAME_PROPERTY(std::string, CollectLooks) = std::string();
    CZQ_GAME_PROPERTY(bool, Inven) = false;
    CZQ_GAME_PROPERTY(int32_t, PetToyPlayTime) = -1;
    CZQ_GAME_PROPERTY(int32_t, PetToyPlayTime_During) = -1;
    CZQ_GAME_PROPERTY(bool, PetToyFreePlay) = false;
    // The guest table (an interior object) of the guest the pet is matched with.
    CZQ_GAME_PROPERTY(engine::Node*, MatchTable) = nullptr;
    CZQ_GAME_PROPERTY(engine::LabelTTF*, PetNameLabel) = nullptr;
    CZQ_GAME_PROPERTY(bool, PettoyUse) = false;
    CZQ_GAME_PROPERTY(bool, PettoyUsing) = false;
    CZQ_GAME_PROPERTY(bool, WaitNPC) = false;
    CZQ_GAME_PROPERTY(int8_t, CuteNpcIndex) = 0;
    CZQ_GAME_PROPERTY(bool, UIPet) = false;
    CZQ_GAME_PROPERTY(engine::Sprite*, EffFavorFriend) = nullptr;
    CZQ_GAME_PROPERTY(const ObjData*, SpeedyObj) = nullptr;
    CZQ_GAME_PROPERTY(int32_t, SpeedyCnt) = 0;
    CZQ_GAME_PROPERTY(bool, Special) = false;
    CZQ_GAME_PROPERTY(CZQBaseSprite*, GageIconImg) = nullptr;
    CZQ_GAME_PROPERTY(engine::Sprite*, GageBackImg) = nullptr;
    CZQ_GAME_PROPERTY(engine::ProgressTimer*, GageHpImg) = nullptr;
    CZQ_GAME_PROPERTY(engine::ProgressTimer*, GageExpImg) = nullptr;
    CZQ_GAME_PROPERTY(engine::LabelTTF*, HpLB) = nullptr;
    CZQ_GAME_PROPERTY(engine::LabelTTF*, ExpLB) = nullptr;
    CZQ_GAME_PROPERTY(int32_t, PreKind) = 0;
    CZQ_GAME_PROPERTY(bool, Focus_Pet) = false;
    CZQ_GAME_PROPERTY(bool, TickForAniZOrder) = true;
    CZQ_GAME_PROPERTY(bool, isPetPlay) = false;
    // The guest being welcomed (a guest actor of the guests subsystem).
    CZQ_GAME_PROPERTY(engine::Node*, WelcomNPC) = nullptr;
    CZQ_GAME_PROPERTY(bool, InterruptWelcome) = false;
    CZQ_GAME_PROPERTY(bool, Welcome) = false;
    CZQ_GAME_PROPERTY(bool, isFriend) = false;
    CZQ_GAME_PROPERTY(bool, NotOpenPetMenu) = false;

public:
    virtual tagCOMEBACKPETSOFA* getComeBackPetSofa() const { return m_ComeBackPetSofa.get(); }
    virtual void setComeBackPetSofa(std::unique_ptr<tagCOMEBACKPETSOFA> sofa) { m_ComeBackPetSofa = std::move(sofa); }

private:
    std::unique_ptr<tagCOMEBACKPETSOFA> m_ComeBackPetSofa;
    CZQ_GAME_PROPERTY(bool, LevelUpCheck) = false;
    CZQ_GAME_PROPERTY(int, PetTalkState) = PET_TALK_NONE;

public:
    // Seconds per baby-care step (kind's baby time over its step count; 0 with no steps).
    float getBabyCareStep() const { return m_babyCareStep; }
    float getIdleTimer() const { return m_idleTimer; }
    void setIdleTimer(float seconds) { m_idleTimer = seconds; }
    float getStageMotionTimer() const { return m_stageMotionTimer; }
    bool getTutorialFlag() const { return m_tutorialFlag; }
    bool getSpeedyInUse() const { return m_speedyInUse; }
    float getWelcomeTimer() const { return m_welcomeTimer; }
    // The talk bubble's parts.
    const std::string& getTalkText() const { return m_talkText; }
    int getTalkIconFrame() const { return m_talkIconFrame; }
    CZQBaseSprite* getTalkBubble() const { return m_talkBubble; }
    CZQBaseSprite* getTalkIcon() const { return m_talkIcon; }
    engine::LabelTTF* getTalkLabel() const { return m_talkLabel; }
    // The one talk-bubble timer of all pets.
    static float& talkBubbleTimer();

private:
    // --- private: actor (CZQPet.cpp, CZQPetTick.cpp) ---
    // Applies facing (mirror and shadow side) to a built part sprite of the current motion.
    void applyFacing(unsigned short part, CZQBaseSprite* sprite);
    // Applies the dye of a dyed part (28, 31: type 1; 34: type 2; 27, 30, 35, 37: type 3).
    void applyDye(unsigned short part, CZQBaseSprite* sprite);
    // Builds the sprite of a part in a look for a motion; null when its script is in no pack.
    CZQBaseSprite* buildPartSprite(unsigned short motion, unsigned short part, unsigned short look, bool costume);
    // The motion is current or holds a built sprite.
    bool motionBuilt(unsigned short motion) const;
    void dropPartSprite(unsigned short motion, unsigned short part);
    // Takes the part sprite out of its row and the pet, kept for a switch back to its motion.
    void sparePartSprite(unsigned short motion, unsigned short part);
    // The pack a part sprite's record is read from; empty when the pet has none.
    const std::string& partPack(bool costume) const;
    bool isCostumePart(unsigned short part, unsigned short last) const
    {
        return part >= kFirstCostumePart && part <= last;
    }
    void newPetRecordDefaults(int level, bool fullRecord);
    void beginMapBuild();
    void buildWindowMotion(unsigned short motion, bool showCostumes);
    void endMapBuild(unsigned short motion, int newPetLevel, float labelHeight);

    std::unique_ptr<fsm::StateMachine<CZQPet>> m_stateMachine;
    std::vector<uint16_t> m_looks;  // one per catalogue part; 0 = not worn
    // [motion][part]; a built sprite is retained here and a child while its motion is current.
    std::vector<std::vector<engine::RefPtr<CZQBaseSprite>>> m_partSprites;
    SparePartSprites m_spareParts;  // of the motions last left
    std::vector<uint8_t> m_idleFlags;
    std::vector<int> m_idleMotions;
    uint8_t m_idleMotionCount = 0;
    float m_idleTimer = 0;
    float m_babyCareStep = 0;
    float m_welcomeTimer = 0;
    bool m_speedyInUse = false;
    float m_stageMotionTimer = 0;
    bool m_tutorialFlag = false;
    // Per part of the current motion: the frame its draw depth was last set for; -1 when the
    // sprite is new and still has to take its depth.
    std::vector<int> m_orderedFrame;
    // Hands a built sprite to the current motion's children and marks its depth as due.
    void showPartSprite(unsigned short part, CZQBaseSprite* sprite);
    void applyFacingAndDye(unsigned short part, CZQBaseSprite* sprite);
    // --- end of private: actor ---

    // --- private: effects (CZQPetEffect.cpp, CZQPetTouch.cpp) ---
    float m_balloonTimer = 0;
    int m_balloonInterval = 0;
    std::string m_talkText;
    int m_talkIconFrame = 0;
    CZQBaseSprite* m_talkBubble = nullptr;  // children of the pet
    CZQBaseSprite* m_talkIcon = nullptr;
    engine::LabelTTF* m_talkLabel = nullptr;
    engine::Action* m_talkAction = nullptr;
    CZQBaseSprite* m_tutorialBalloon = nullptr;
    engine::LabelTTF* m_tutorialLabel = nullptr;
    // Effect kind 7 and the first step of kinds 7, 17 and 18.
    void rebuildFavorMark();
    void removeFavorMark();
    // The errand bubble (replacing any old one) with the item of a row, showing a frame.
    void buildErrandBubble(const ObjData* row, int frame);
    void addErrandItem(const ObjData* row, int frame);
    // A sub-care balloon frame the record allows now.
    bool balloonFrameFits(int frame) const;
    // --- end of private: effects ---

    // --- private: ticks (CZQPetTick.cpp, CZQPetReaction.cpp) ---
    // Keeps the welcomed guest alive while WelcomNPC points at it.
    engine::RefPtr<engine::Node> m_welcomeGuest;
    // What fnChangeParent saved of the pet's place under its former parent.
    engine::Point m_savedParentPos;
    int m_savedParentDepth = 0;
    int m_savedParentTag = -1;
    // Steps 8-17 of the map tick.
    void tickEffects(float dt);
    // The food sprite beside the mouth for `plays` runs of its animation, then
    // EndEffect_forFeedAni; it replaces an older one.
    void showFoodEffect(int plays);
    // --- end of private: ticks ---

    // --- private: growth (CZQPetGrowth.cpp) ---
    // What a baby-care request changed on the record before its answer, put back when the
    // server refuses it.
    struct BabyCareUndo {
        int32_t level = 0;
        uint8_t petState = 0;
        std::vector<bool> cares;
        uint16_t loyal = 0;
        uint8_t subCareState = 0;
        int32_t hpMax = 0;
        bool adult = false;  // the grow-up road: also the look below
        float scaleX = 1, scaleY = 1;
        engine::Point position;
        engine::Point shadowPosition;
        bool babyEffectShown = false;
    };
    std::unique_ptr<BabyCareUndo> m_babyCareUndo;
    // The feeding care in flight owes the milk it uses: taken from storage on its success only.
    bool m_careMilkOwed = false;
    void keepBabyCareUndo(bool adult);
    void undoBabyCare();
    // The talk reward's cool time has passed on the server clock.
    bool talkCoolTimeOver() const;
    // What both talk-reward answers apply; `rewardKinds` also flies out the RT reward.
    void applyTalkReward(const char* xml, bool rewardKinds);
    // --- end of private: growth ---
};
