#pragma once
// The landmark buffs the player can own (one at a time, valid while its end conditions hold),
// the reward kinds every reward is named by, the sale packages of the premium shop with their
// purchase state, and the monthly event's gacha boxes. One singleton answers the windows and
// managers of several subsystems; it is made on first use and reads its tables then.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQBaseScript.h"
#include "engine/core/Geometry.h"
#include "player/ZQBuffDataTypes.h"

class CZQBaseSprite;
class CZQImageWnd;
class CZQLabelTTFWnd;

class ZQBuffData : public CZQBaseScript {
public:
    static constexpr const char* kBuffFile = "Data/LandMarkBuffData.csv";
    static constexpr const char* kPackageFile = "Data/BuyPackageInfo.csv";
    static constexpr const char* kGachaFile = "Data/EventGachaData.csv";

    // Condition types of a buff.
    enum ConditionType : int {
        kConditionNone = 0,
        kConditionLevel = 1,          // player level at least the value
        kConditionLandmarkGrade = 2,  // landmark grade of map layer 0 at least the value
    };
    // End condition types.
    enum EndType : int {
        kEndNone = 0,
        kEndLevel = 1,  // holds while the player's level is at most the value
        kEndDays = 2,   // holds for value days from the buff time
        kEndTime = 3,   // holds until the buff time itself
    };

    // The singleton; made on first use, when it reads the buff table and the gacha contents.
    static ZQBuffData* getShareGameBuffData();
    // Drops the singleton (a new one reads the tables again).
    static void deleteShareGameBuffData();

    ~ZQBuffData() override;

    // Reads the buff table when the path names a CSV file.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    // --- landmark buffs -------------------------------------------------------------------
    const std::vector<tagBUFFITEMDATA>& getBuffList() const { return m_buffs; }
    tagBUFFITEMDATA* fnGetBuffData_At_Index(int index);
    bool fnCheckBuffDoItNow(int index, uint32_t time);
    int fnCheckBuffAndRetunValue(int index, int bonusType);
    int fnEndConditionIndexToValue(int index, int endType);
    int fnFindConditionIndex(const tagBUFFITEMDATA* buff, int conditionType) const;
    // Condition i holds; i below 0: all hold.
    bool fnGetCheckCondition(const tagBUFFITEMDATA* buff, int i) const;
    // The upgrade of the active buff when it ends within seven days; null otherwise.
    tagBUFFITEMDATA* fnBuffEndTimeCheck();
    tagBUFFITEMDATA* fnSaleBuff(int n);
    int fnGetBuffDataCount() const;
    // True when a known buff's time changed and it carries a gift bonus (1, 5 or 6).
    bool fnBuffGiftCheck(int index, uint32_t time);

    std::string fnGetConditionName(int conditionType) const;
    std::string fnGetConditionValueText(int conditionType, int value) const;
    std::string fnBuffTypeText(int bonusType) const;
    std::string fnGetBuffComponentsText(int bonusType, int value) const;
    // `detailed`: the time left to the second; `altTexts`: the second set of unit texts.
    std::string fnGetEndConditionText(const tagBUFFITEMDATA* buff, int i, bool detailed, bool altTexts) const;

    // --- reward kinds ---------------------------------------------------------------------
    // Sets the window's image to the reward's icon (the window may be null) and returns the
    // icon file. `gachaSize`: 2 large, 1 icon, else normal.
    std::string setWndImgGtype(CZQImageWnd* wnd, int kind, int value, int subtype, int frame, bool fit,
                               int gachaSize, tagPACKAGEINFO* unused = nullptr);
    // A new sprite of the reward's icon in `place` (null when it cannot be loaded).
    std::string setWndImgGtype_for_sprite(CZQBaseSprite** place, int kind, int value, int subtype, int frame,
                                          int gachaSize);
    // The reward's display name; for objects `logName` picks the log name.
    std::string setWndLBGtype(int kind, int value, int subtype, int frame, bool logName) const;
    // A package content slot: icon, name, and the count in the name or its own label.
    void fnSettingImgAndName(const tagPACKAGECELL* cell, CZQImageWnd** icon, CZQLabelTTFWnd** name, bool withCount,
                             CZQLabelTTFWnd** count);
    // The reward's fly-out effect toward the HUD from a screen point.
    void fnEffectActionUI(int kind, int value, int subtype, int frame, int count, engine::Point from);

    // --- sale packages --------------------------------------------------------------------
    void fnSetPackageInfo_ForCSV();
    // Applies the PKGI and Package children of `node`.
    void fnSetPackageInfo(rapidxml::xml_node<char>* node);
    const std::vector<std::unique_ptr<tagPACKAGEINFO>>& getPackages() const { return m_packages; }
    tagPACKAGEINFO* getPackageInfo(int itemType);
    tagPACKAGEINFO* fnGetPackageInfo_ItemType(int itemType) { return getPackageInfo(itemType); }
    std::string fnGetPackageName(int itemType);
    // True when the package cannot be bought now.
    bool fnPackageBuyCheck(const tagPACKAGEINFO* pkg) const;
    int fnAvailabilityPackage(int tab);
    tagPACKAGEINFO* fnGetPackage_to_Index(int n, int tab);
    bool fnPeriodCheck(const tagPACKAGEINFO* pkg) const;
    tagPACKAGEINFO* fnGetLevelLimitPackage(int n);
    bool fnBuyCheckLevelPackage() const;
    bool fnBeginnerPackageBuyCheck() const;
    // With a package: the next one in table order when timed and not bought. Without: the
    // level package for the player's level.
    tagPACKAGEINFO* fnGetPackageInfo(tagPACKAGEINFO* pkg);
    tagPACKAGEINFO* fnPackageTimeLevelCheck();
    const tagTIMEBUNDLE* fnPackageEventTimeCheck(const tagPACKAGEINFO* pkg) const;
    long fnTimeLimit(tagPACKAGEINFO* pkg);
    long fnShortTime() const;
    long fnOnePlusOneCheckTime() const;
    void fnSettingPush(tagPACKAGEINFO* pkg);
    int fnCheckBillBoard(const tagPACKAGEINFO* pkg) const;
    int fnCheckPet(const tagPACKAGEINFO* pkg) const;
    bool fnPetPackageCheck() const;
    long fnPetPackageTimer() const;

    // --- event gachas ---------------------------------------------------------------------
    // Replaces the gacha list with the `D` texts of the `EG` children of `node`, then merges the
    // contents table into them.
    void fnSetServerEventGachaList(rapidxml::xml_node<char>* node);
    // Appends one gacha from a server text.
    void fnFromServerEventGachaList(const char* text);
    void fnClearEventGachaList();
    void fnReadEventGachaData();
    const std::vector<std::unique_ptr<tagEVENTGACHALIST>>& getEventGachas() const { return m_gachas; }
    bool isEventGacha() const;
    int fnGetEventCount();
    tagEVENTGACHALIST* fnGetEventGachaListData(int n);
    int fnFindNumberGachaKind(int kind);
    int fnFindKindForObject(int kind, int value, int subtype, int frame);
    bool fnCheckGachaData_Costum();
    void fnResetEventGachaTime(uint32_t start, uint32_t end);
    void fnResetEventGachaTimeForPackage(uint32_t start, uint32_t end, int kind);
    // The gacha of that kind in arrival order; null when none.
    tagEVENTGACHALIST* findGacha(int kind) const;

private:
    ZQBuffData();

    struct RewardImage {
        std::string file;
        int frame = 0;
        bool forSprite = true;  // the sprite variant may use it
    };
    RewardImage rewardImage(int kind, int value, int subtype, int frame, int gachaSize) const;
    std::string slotName(int kind, int value, int subtype, int frame) const;
    void readBuffTable(const char* path);
    void rebuildLevelPackages();
    bool levelPackageBuyable() const;
    bool monthEventRunning() const;
    std::string formatTimeLeft(long seconds, bool detailed, bool altTexts, int endValue) const;

    std::vector<tagBUFFITEMDATA> m_buffs;
    std::vector<tagBUFFUPDATETIME> m_buffTimes;
    std::vector<std::unique_ptr<tagPACKAGEINFO>> m_packages;
    std::vector<tagPACKAGEINFO*> m_levelPackages;  // working list, not owned
    std::vector<std::unique_ptr<tagEVENTGACHALIST>> m_gachas;
    std::vector<tagEVENTGACHALIST*> m_onSale;      // rebuilt by fnGetEventCount, not owned

    static ZQBuffData* s_shared;
};
