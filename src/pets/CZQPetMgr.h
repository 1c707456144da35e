#pragma once
// The pets of the cafe map on screen (the player's own, or a visited friend's): the one place
// where features find a pet (by record, kind, touch point or the object it plays with), add and
// remove pets, pause and resume them and switch map-wide pet effects. It also keeps the records
// still waiting to be built after a load, the two speedy pets, the physical-state bands and the
// talk lines.
//
// The world view owns one manager per map (VAZPanZoomLayer::setPetMgr); forView and shown find it.
//
//   CZQPetMgr.cpp      lookups, counts, searches, add and remove, map-wide operations, notices,
//                      texts, the talk choice
//   CZQPetMgrList.cpp  the server and local pet lists, the physical states, the talk table
//   CZQPetMgrLoad.cpp  the view's loading step, the building of a loaded pet, the speedy pets
//   CZQPetMgrLinks.cpp the answers to the lower layers' calls
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"
#include "engine/core/Geometry.h"
#include "engine/core/IntDictionary.h"
#include "engine/core/Ref.h"
#include "pets/PetInfo.h"

class CZQPet;
class CZQBaseSprite;
class CSNGCatInnerObj;
class PetData;
class VAZPanZoomLayer;
struct ODER_INFO;
namespace engine {
class Node;
}

// One physical-state band: the percentages it covers (both inclusive) and the value it gives.
struct tagPHYSICALSTATE {
    int16_t StartPer = 0;
    int16_t EndPer = 0;
    int16_t Return = 0;
};

// The walk time (WT) and the play time (PT), seconds.
struct tagPETPLAYTIME {
    int32_t WT = 0;
    int32_t PT = 0;
};

// A CountInfo entry of a talk row: the player levels it applies to (inclusive), the number put
// into the line and the bubble frame.
struct tagPETTALKDATAADD {
    int32_t minLevel = 0;
    int32_t maxLevel = 0;
    int32_t value = 0;
    int32_t frame = 0;
};

// One row of the talk table.
struct tagPETTALKDATA {
    int32_t TalkIndex = 0;
    int32_t ReqLevelMin = 0;
    int32_t ReqLevelMax = 0;
    int32_t SpriteFrame = 0;
    std::vector<tagPETTALKDATAADD> CountInfo;
};

// The pet, line and bubble frame a talk choice settled on.
struct PetTalkChoice {
    CZQPet* pet = nullptr;
    std::string text;
    int frame = 0;
};

class CZQPetMgr : public CZQBaseScript {
public:
    using PetDictionary = engine::IntDictionary<CZQPet>;
    // Physical-state bands, in lookup order.
    enum Band { kBandLow = 0, kBandNomal = 1, kBandHigh = 2, kBandCount = 3 };
    // The speedy pet's fixed record.
    static constexpr int kSpeedyIndex = -10000;
    static constexpr int kSpeedyLevel = 100;

    // `view`: the world view whose map the pets stand on (may be null in a window or a test).
    explicit CZQPetMgr(VAZPanZoomLayer* view = nullptr);
    ~CZQPetMgr() override;

    // The manager a world view holds; null when it holds none.
    static CZQPetMgr* forView(VAZPanZoomLayer* view);
    // The manager of the shown world view (VAZPanZoomLayer::current()).
    static CZQPetMgr* shown();
    // The pets' loading step of a world view: a new manager for the view, filled from the reset
    // file on a cafe reset or else from the kept pet-list answer, then the physical states. False
    // (and the view keeps no manager) when the list does not read.
    static bool initLoadinPet(VAZPanZoomLayer* view);

    // The local pet list (Data/Org_PetInfo.xml): every pet built and added at once.
    bool ReadScriptInfo(const char* path) override;
    // The server pet list (pet/get_pets): records for the loading list; false when refused.
    bool ReadServerScriptInfo(const char* text);
    // Data/PhysicalState.xml into the bands and the play times.
    void fnGetPhysicalStateXML();
    // Data/pet_talk.csv appended to the talk rows.
    void fnPetTalkDataRead();

    virtual CZQPet* getSpeedy() const { return m_speedy; }
    virtual void setSpeedy(CZQPet* pet) { m_speedy = pet; }
    virtual bool getTouchPet() const { return m_touchPet; }
    virtual void setTouchPet(bool on) { m_touchPet = on; }
    virtual CZQPet* getFriendSpeedy() const { return m_friendSpeedy.get(); }
    virtual void setFriendSpeedy(CZQPet* pet);
    virtual tagPETPLAYTIME getfnPetPlayTime() const { return m_playTime; }
    virtual void setfnPetPlayTime(tagPETPLAYTIME times) { m_playTime = times; }

    // --- lookups (first match in insertion order; none on an empty dictionary) ---------------
    CZQPet* getSearchPetAtIndex(int id) const;
    // With the level gate, none while the player's level is 13 or lower.
    CZQPet* fnFindPetForDBIndex(unsigned id, bool levelGate) const;
    CZQPet* getSearchPetAtSubType(int subSpecies) const;
    CZQPet* getSearch_AtSubSpecies(int subSpecies) const;
    bool getFindPet_AtSubSpecies(int subSpecies) const;
    CZQPet* getSearch_At_PetSkinKind(int subSpecies) const;
    CZQPet* getSearch_AtReqLevel(int level) const;
    int fnGetPetLevel(int subSpecies) const;
    int fnGetPetDBIndex(int subSpecies) const;
    PetData* fnGetPetData(int kind) const;
    CZQPet* fnGetPetToyPlayPet(CSNGCatInnerObj* object) const;
    CZQPet* fnSearchPlayPettoyPet(CSNGCatInnerObj* object) const;
    // -1: the highest level of all; 0 or more: the highest level not above bound; else none.
    CZQPet* fnFindPetMaxLevel(int bound) const;
    CZQPet* getSearchPetAtTouch(engine::Point point) const;
    // The winner (greatest z-order) is told IconSelected.
    CZQPet* getSearchPetIconAtTouch(engine::Point point) const;

    // --- counts and checks ------------------------------------------------------------------
    int fnPetSkinKindCountCheck(int kind) const;
    bool fnRatingUpPetCheck() const;
    bool checkNonActPetRatio() const;
    bool CheckCareLoading() const;
    bool fnMyLovelyPet() const;
    int GetPetQScoreSum() const;

    // --- pet-toy searches -------------------------------------------------------------------
    CZQPet* getSearchPetAtPettoyRandom(int toyKind) const;
    std::vector<CZQPet*> fnPetTotalCount(CSNGCatInnerObj* object) const;
    void setSystemNavi(int subSpecies, int value, CZQBaseSprite* arrow, bool flag);

    // --- the set of pets --------------------------------------------------------------------
    // Files the pet under its record's Index; a pet already filed there leaves the map.
    void AddObject(CZQPet* pet);
    // Nothing happens for a key that is not filed.
    void removePet(int key);
    // Builds the first record of the loading list and places it; false when the list is empty.
    bool CreateLoadingPet();
    void settingSpeedy();
    void fnSetFriendSpeedy();
    void fnFriendSpeedyRemove();

    // --- map-wide operations ----------------------------------------------------------------
    void stopPet();
    void ResumPet();
    void set_SpendTime_Add(float seconds);
    void AllPetGageVisible(bool show);
    void OffAllEffect(bool show, char group);
    void ReturnEffVisibleAttrIcon();
    void ReturnEffVisibleAttrMatch();
    void RePosPet();
    void AllPetStateChange(bool unused);
    // On entering edit mode: pets that left their sofa for a guest go back to it.
    void fnRedesignReturnPetSofa();
    // Pets changed to a rare kind take back the kind they had before.
    void setPrePetKind();
    void set_StageObj_TakeOn();
    void fnVisitFriendMapGetFavor(bool onFriendMap);
    // `guest`: the entering guest (an actor of the guests subsystem).
    bool fnPetsWelcome(engine::Node* guest);
    void setMatchMode(bool on, int mode);

    // --- physical state ---------------------------------------------------------------------
    int fnGetPetPhysicalSteta(int current, int maximum) const;
    const std::array<tagPHYSICALSTATE, kBandCount>& getBands() const { return m_bands; }

    // --- talk -------------------------------------------------------------------------------
    // The pet, line and frame of the next talk; nullopt when no talk starts now.
    std::optional<PetTalkChoice> fnPetTalkSetting();
    const std::vector<std::unique_ptr<tagPETTALKDATA>>& getTalkRows() const { return m_talkRows; }

    // --- local notices ----------------------------------------------------------------------
    void fnAllPetsErrandTimeCompleted();
    void fnAllPetsWalkTimeCimpleted();

    // --- texts ------------------------------------------------------------------------------
    std::string fnAllPetKindString() const;
    void fnPetHpLvLog(unsigned index, int hpChange, int levelChange) const;
    static void fnPetOrderCheck(ODER_INFO* order, const char* text);

    // --- state for the loading chain and the tests ------------------------------------------
    const PetDictionary& getPets() const { return m_pets; }
    int getPetCount() const { return m_petCount; }
    const std::deque<engine::RefPtr<PetInfo>>& getLoadingList() const { return m_loadingList; }
    int64_t getPauseTime() const { return m_pauseTime; }
    int64_t getResumeTime() const { return m_resumeTime; }
    VAZPanZoomLayer* getView() const { return m_view; }

private:
    // Puts a built pet on the view's map at its record tile and in the depth list.
    void placeOnMap(CZQPet* pet);
    // Takes a pet node off the map (parent and depth list).
    void takeOffMap(CZQPet* pet);

    VAZPanZoomLayer* m_view = nullptr;
    PetDictionary m_pets;
    int32_t m_petCount = 0;
    std::deque<engine::RefPtr<PetInfo>> m_loadingList;
    // Wall-clock milliseconds of the last stopPet and ResumPet; 0 when none is pending.
    int64_t m_pauseTime = 0;
    int64_t m_resumeTime = 0;
    CZQPet* m_speedy = nullptr;
    bool m_touchPet = true;
    engine::RefPtr<CZQPet> m_friendSpeedy;
    std::array<tagPHYSICALSTATE, kBandCount> m_bands{};
    tagPETPLAYTIME m_playTime;
    std::vector<std::unique_ptr<tagPETTALKDATA>> m_talkRows;
};
