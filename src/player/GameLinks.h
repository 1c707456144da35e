#pragma once
// What the player object, the analytics log and the clock ask of the main game layer and of the
// managers that hang off it. The game layer installs its own links; until then the defaults
// answer as if nothing were there yet: no player, not signed in, no avatar, no buffs, no windows.
#include <optional>
#include <string>

#include <rapidxml/rapidxml.hpp>

class CSNGUser;

// The social profile the game layer keeps from the platform sign-in.
struct SocialProfile {
    std::string id;
    std::string name;
    std::string pictureUrl;
};

class GameLinks {
public:
    virtual ~GameLinks() = default;

    // The player object of the game layer; null before login.
    virtual CSNGUser* player() { return nullptr; }
    // The game layer's own cafe id (before a player record exists).
    virtual long cafeId() { return 0; }
    virtual SocialProfile socialProfile() { return {}; }
    virtual bool isGoogleLogin() { return false; }
    // The manager's avatar stands on the map.
    virtual bool avatarExists() { return false; }
    virtual int attendanceKind() { return 0; }
    // Reset state: the player record comes from the "Data/Org_" files.
    virtual bool isReset() { return false; }

    // Before-answer snapshot that the central answer check takes and the analytics log reads.
    virtual int beforeServerExp() { return m_beforeExp; }
    virtual void setBeforeServerExp(int v) { m_beforeExp = v; }
    virtual int beforeServerLv() { return m_beforeLv; }
    virtual void setBeforeServerLv(int v) { m_beforeLv = v; }
    virtual int beforeServerAvataHP() { return m_beforeHp; }
    virtual void setBeforeServerAvataHP(int v) { m_beforeHp = v; }

    // Popularity-stand stat bonus of stat type 1, 2 or 3: the stand buffs' active value, 0 while
    // no stand buff manager exists.
    virtual unsigned char standStatBonus(int statType);
    // Landmark buff value of a buff kind for a landmark buff index (ZQBuffData).
    virtual int landmarkBuffValue(int lmi, int kind);
    // The landmark buff's end-condition value (the level threshold for index 1) (ZQBuffData).
    virtual int landmarkEndConditionValue(int lmi, int index);
    // Landmark buff data of a login record (`LDI`), for the monthly-event admin.
    virtual void landmarkBuffData(const char* text) { (void)text; }
    // The full-screen ad cool-time node of an answer (`ADI`), kept by the ad manager (ZQAd).
    virtual void adCoolTimes(rapidxml::xml_node<char>* adi, bool atLogin);
    // The network of the last rewarded-video show (ZQAd's Log; 0 while there is no ad manager).
    virtual int adLog();

    // Card counts of the mystery store window (set 0..7); nullopt while that window does not exist.
    virtual std::optional<int> magicShopCardCount(int set) { (void)set; return std::nullopt; }
    // Billboard counts of the NPC window (npc 0..7, board 0..9); nullopt while it does not exist.
    virtual std::optional<int> npcBillboardCount(int npc, int board) { (void)npc; (void)board; return std::nullopt; }

    // HUD refresh from the record, the currency count-up (delayed by 2.5 s when asked) and the
    // level-up popup (or its postponement while the order bill animates).
    virtual void hudShowRecord() {}
    virtual void hudCountUp(bool delayed) { (void)delayed; }
    virtual void showLevelUp(int level) { (void)level; }
    virtual void registerAvatarHpPush() {}

    // A local push of a kind at now + seconds.
    virtual void setLocalPush(int kind, long seconds, const std::string& text) { (void)kind; (void)seconds; (void)text; }
    // The server's midnight passed: the balloon ads of the day start again (ZQBollonAdMgr).
    virtual void midnightPassed();

private:
    int m_beforeExp = 0;
    int m_beforeLv = 0;
    int m_beforeHp = 0;
};

// The links in use; the defaults until the game layer installs its own.
GameLinks& gameLinks();
// Installs links (null restores the defaults); returns the previous ones, not owned.
GameLinks* setGameLinks(GameLinks* links);
