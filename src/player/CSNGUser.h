#pragma once
// The player object: holds the current player record and derives what the record does not
// carry (experience requirement, manager stats, HP maximum and recharge). The game layer owns
// exactly one while a player is logged in and adds it as a child node.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQBaseScript.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "player/PetCollection.h"
#include "player/UserData.h"

class CSNGInvenMgr;
class CSNGFriendMgr;
class CSNGPicnicPetMgr;
class CSNGPetVillaMgr;

// What an applied `User` node changed, for the caller's HUD and window work.
struct UserUpdateOutcome {
    bool applied = false;         // the node was for this account and cafe and was applied
    bool countUp = false;         // shown and confirmed currencies (or time coupons) differ
    bool countUpDelayed = false;  // confirmed gold rose or time coupons changed
    bool levelUp = false;
    int newLevel = 0;
    std::vector<int> achievements;  // Google achievements reported on level-up, ascending
};

class CSNGUser : public engine::Node, public CZQBaseScript {
public:
    CSNGUser();
    ~CSNGUser() override;
    static CSNGUser* create() { return engine::create<CSNGUser>(); }

    // Login answer: builds a new record from its `UD` (false when `Result` is -1).
    bool ReadServerScriptInfo(const char* text);
    // Local record file: "Data/UserData.xml", or "Data/Org_UserData.xml" in reset state.
    bool ReadScriptInfo(const char* path) override;
    // The local files are read, never written.
    virtual void WriteScriptInfo() {}

    virtual UserData* getUserData() const { return m_userData.get(); }
    virtual void setUserData(UserData* record) { m_userData.reset(record); }
    // Owned; none until ReadAllMgr. Setting one destroys the one before.
    virtual CSNGInvenMgr* getInvenMgr() const { return m_invenMgr.get(); }
    virtual void setInvenMgr(CSNGInvenMgr* mgr);
    virtual CSNGPetVillaMgr* getVillaMgr() const { return m_villaMgr; }
    virtual void setVillaMgr(CSNGPetVillaMgr* mgr) { m_villaMgr = mgr; }
    // Owned; made by the constructor. Setting one destroys the one before.
    virtual CSNGFriendMgr* getFriendMgr() const { return m_friendMgr.get(); }
    virtual void setFriendMgr(CSNGFriendMgr* mgr);
    virtual std::string getKaKaoId() const { return m_KaKaoId; }
    virtual void setKaKaoId(std::string v) { m_KaKaoId = std::move(v); }
    virtual std::string getKaKaoImgUrl() const { return m_KaKaoImgUrl; }
    virtual void setKaKaoImgUrl(std::string v) { m_KaKaoImgUrl = std::move(v); }
    virtual std::string getKaKaoNickName() const { return m_KaKaoNickName; }
    virtual void setKaKaoNickName(std::string v) { m_KaKaoNickName = std::move(v); }
    virtual bool getKaKaoBlocked() const { return m_KaKaoBlocked; }
    virtual void setKaKaoBlocked(bool v) { m_KaKaoBlocked = v; }
    virtual int16_t getClearingCount() const { return m_ClearingCount; }
    virtual void setClearingCount(int16_t v) { m_ClearingCount = v; }
    virtual int32_t getReqEXP() const { return m_ReqEXP; }
    virtual void setReqEXP(int32_t v) { m_ReqEXP = v; }
    virtual uint8_t getDoorCount() const { return m_DoorCount; }
    virtual void setDoorCount(uint8_t v) { m_DoorCount = v; }

    // The picnic pet manager, held type-erased (pets stand above the player); null until
    // CSNGPicnicPetMgr::forUser makes it on the first request.
    CSNGPicnicPetMgr* getPicnicPetMgr() const { return static_cast<CSNGPicnicPetMgr*>(m_picnicPetMgr.get()); }
    void setPicnicPetMgr(std::shared_ptr<void> manager) { m_picnicPetMgr = std::move(manager); }

    // Creates a new empty inventory manager once the record is in place.
    void ReadAllMgr();

    // (10 x level)^2: the cumulative experience at which the level is complete.
    static int32_t requiredExp(unsigned level);
    // Every numeric `UD` attribute that the login read or an answer's update takes.
    static const std::vector<std::string>& recordNumberCodes();

    int getUser_HealthStat() const;
    int getUser_SkillStat() const;
    int getUser_KindnessStat() const;
    float getUser_KindnessStat_float() const;
    int getUser_HealthMaxStat() const;
    int getUser_SkillMaxStat() const;
    int getUser_KindnessMaxStat() const;
    // 3 x health stat + 48 once the avatar stands on the map; 0 otherwise.
    int getUserHpMax() const;

    void setUser_HealthRecovery();
    void setUserUpdate();
    void setUserCafeAppealUpdate();
    void fnLandMarkBuffGiftLog();

    // A later answer's `User` node applied to the current record (shown currencies stay, the
    // confirmed ones change; level-up handling). The caller gates on the loading chain.
    UserUpdateOutcome fnApplyUserNode(rapidxml::xml_node<char>* userNode);

    // First collection entry of a sub-species; null when none.
    PetCollection* getPetCollectedArray(int subSpecies) const;
    void addPetCollection(PetCollection* entry);

    // Seconds left of the 300-second sell-stand advertisement wait.
    int getSellStand_AD_Remaining_Time() const;
    // Time coupons to skip that wait.
    int fnReAdvertisingCash() const;
    // (CSNGUserSellStand.cpp) Buys the next slot of the own stand, or of the computer stand
    // when that is the one visited; the answer reopens the stand.
    void add_sell_stand_slot();
    void add_sell_stand_slot_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Offers to end the advertisement wait for its time coupons (the charge prompt); yes sends it.
    void update_ad_time_with_ribbon();
    void fnEndAdWait(engine::Node* node, void* data);
    void update_ad_time_with_ribbon_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);

    // Called by other parts; they have no effect.
    void getCurrentCafeAppeal(int index) { (void)index; }
    int check_manger_ui_status_with_Sociel() { return 0; }
    void BuyLicenseAtGold() {}
    void BuyLicenseAtCash() {}
    void BuyVegetableFieldAtGold() {}
    void BuyVegetableFieldAtCash() {}

private:
    // The manager's three stats; the values are the stand-buff bonus types of each.
    enum class ManagerStat { Health = 1, Skill = 2, Kindness = 3 };
    int managerStat(ManagerStat stat, bool maximum) const;

    bool readLocalFile(const char* path);
    void installRecord(UserData* record);

    engine::RefPtr<UserData> m_userData;
    std::unique_ptr<CSNGInvenMgr> m_invenMgr;
    CSNGPetVillaMgr* m_villaMgr = nullptr;
    std::unique_ptr<CSNGFriendMgr> m_friendMgr;
    std::string m_KaKaoId;
    std::string m_KaKaoImgUrl;
    std::string m_KaKaoNickName;
    bool m_KaKaoBlocked = false;
    int16_t m_ClearingCount = 0;
    std::shared_ptr<void> m_picnicPetMgr;
    std::vector<engine::RefPtr<PetCollection>> m_petCollection;
    int32_t m_ReqEXP = 0;
    uint8_t m_DoorCount = 1;
    // The slot command in flight, for its answer's record.
    const char* m_slotCommand = nullptr;
};
