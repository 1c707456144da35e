#pragma once
// The HUD: the always-present overlay of the cafe screen. It shows the player's level,
// experience, gold and ribbons (rolled up to each answer's values), health, the daily-mission
// total, the landmark buff and the event and sale banners with live countdowns, and its buttons
// open every feature. Built once from "Data/UI/Main_HUD.UI" and kept for the run.
//
// Files:
//   CZQHudInfoLayer.cpp         layout, child factory, player values, aspect, accessors
//   CZQHudInfoLayerTick.cpp     the 0.5 s tick, the gold and ribbon roll-up, countdown texts
//   CZQHudInfoLayerActions.cpp  own cafe and friend visit, attention pulses, portrait, banners
//   CZQHudInfoLayerButtons.cpp  touches: the dispatch of a released control
//   CZQHudInfoLayerQuests.cpp   the quest icon list and the rotating banners
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "guests/CZQAvataPhoto.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQProgressWnd;
class CZQScrollWnd_Optimization;
class UserData;
namespace engine {
class LabelTTF;
class Sprite;
}

class CZQHudInfoLayer : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Main_HUD.UI".
    enum Ctrl {
        kGoldIcon = 3,             // button: gold icon; the premium shop's gold tab
        kCashIcon = 4,             // button: ribbon icon; the premium shop's ribbon tab
        kSystemInfo = 6,           // button: toggles the system objects' info display
        kFriends = 7,              // button: the friends window
        kLabelGold = 11,           // label: shown gold
        kLabelCash = 12,           // label: shown ribbons
        kShop = 16,                // button: the shop
        kAvataBg = 24,             // image: portrait background
        kUserImg = 25,             // image: portrait frame, holds the avatar photo
        kAvatar = 26,              // button: the avatar window
        kFavorImg = 27,            // image: favour requests
        kFavorText = 28,           // label: favour text
        kDropped = 29,             // image: never made
        kEventBtn = 32,            // image: the full-screen event picture toggle
        kMapMode = 37,             // button: map-mode cycle
        kShopNew = 40,             // image: the shop's "new" mark
        kMapModeMark = 42,         // image: shown while the map-mode button pulses
        kAchieve = 45,             // button: expert collection; carries the twinkle
        kProgressExp = 49,         // progress: experience bar
        kRecovery = 50,            // button: avatar health recovery
        kShopNewCount = 51,        // label: the shop's "new" count
        kCafeName = 52,            // label: cafe name
        kLabelExp = 56,            // label: experience value
        kHidden59 = 59,            // image: hidden at start
        kGarden = 61,              // button: to the garden
        kChatting = 66,            // image: hidden at start
        kHpProgress = 67,          // progress: avatar health bar
        kRecovery2 = 69,           // button: avatar health recovery (second copy)
        kHpText = 70,              // label: avatar health
        kHelpCount = 73,           // label: favour requests as n/5
        kPendant = 74,             // button: landmark buff (pendant)
        kPackage = 75,             // button: the premium shop's package tab
        kPackageBanner = 77,       // image: package banner
        kPackageEffect = 78,       // image: carries the rotating package effect
        kShortOfferTime = 80,      // label: short-offer countdown
        kHpText2 = 104,            // label: avatar health (second copy)
        kBuffPanel = 105,          // image: landmark-buff panel
        kBuffEndText = 106,        // label: the buff's end condition
        kDailyMission = 107,       // image: daily missions
        kEventButton = 108,        // image: event button, always hidden
        kDailyDot = 109,           // image: daily-mission dot
        kAvataGrade = 110,         // image: avatar grade badge
        kLabelLv = 121,            // label: player level
        kLabelLv2 = 122,           // label: player level (second copy)
        kTodo = 123,               // button: the to-do list
        kMagicCard = 124,          // button: magic cards
        kMissionProgress = 126,    // progress: daily-mission total
        kMissionComplete = 127,    // image: animated when the daily total is reached
        kMissionCount = 129,       // label: daily-mission count/target
        kMissionCount2 = 130,      // label: the same text
        kShortOfferFrame = 132,    // image: short-offer frame
        kOptions = 134,            // button: the settings window
        kEdit = 135,               // button: edit mode
        kHidden136 = 136,          // image: hidden
        kMenu = 140,               // button: toggles the menu panel
        kMenuPanel = 141,          // image: the menu panel
        kAchievements = 142,       // button: platform achievements
        kLeaderboard = 143,        // button: platform leaderboard
        kAttendance = 144,         // button: attendance result
        kQuestList = 145,          // scroll list: village-quest icons
        kQuestRow = 146,           // scroll row: one village-quest icon
        kMonthly = 147,            // button: the monthly event
        kMonthlyBanner = 166,      // image: the monthly event's banner
        kMonthlyText1 = 167,       // label: the banner's first text
        kMonthlyText2 = 168,       // label: the banner's second text
        kMonthlyText2b = 169,      // label: the second text (shadow copy)
        kEventIcon = 152,          // image: cafe-event icon; shows the event tip
        kEventPicture = 153,       // image: the event's picture
        kEventTip2 = 154,          // button: shows the event tip
        kEventBonus = 155,         // label: event bonus
        kEventBonus2 = 156,        // label: event bonus (shadow copy)
        kEventTime = 157,          // label: event countdown
        kEventText1 = 159,         // label: first event text
        kEventText2 = 160,         // label: second event text
        kOnePlusOne = 161,         // button: one-plus-one badge; the premium shop's ribbon tab
        kOnePlusOneTime = 162,     // label: one-plus-one countdown
        kPetHotel = 165,           // button: the pet hotel
        kMonthlyTime = 170,        // label: monthly countdown
        kMonthlyText1b = 172,      // label: the first text (shadow copy)
        kInAppBonus = 177,         // button: in-app bonus banner
        kInAppBonusTime = 178,     // label: its countdown
        kTimeSale = 179,           // button: time-sale banner
        kTimeSaleTime = 180,       // label: its countdown
        kBuffEndMark = 181,        // image: buff-end mark
        kMiniMap2 = 182,           // button: the minimap
        kBillboard = 183,          // button: NPC billboard
        kBillboardFrame = 184,     // image: billboard frame
        kInspect = 185,            // button: inspect
        kMiniMap = 186,            // button: the minimap
        kMiniMapDot = 187,         // image: minimap dot
        kLabGroup = 188,           // image: laboratory group; the laboratory popup
        kLabTimer = 192,           // label: laboratory timer
        kCollectionImg1 = 194,     // button: pet-collection banner; the next-pet information
        kCollectionImg2 = 195,     // image: pet-collection banner part
        kCollectionLabel2 = 197,   // label: pet-collection banner text
        kCollectionLabel1 = 198,   // label: pet-collection banner text
        kCollectionLabel3 = 199,   // label: pet-collection banner text
        kNextPet = 206,            // button: the next-pet information
        kPetGachaSale = 207,       // image: pet-hotel gacha sale banner
        kPetGachaSaleTime = 208,   // label: its countdown
        kPetGachaSaleMiniMap = 209,// image: its mark on the minimap button
        kPetGachaRate = 210,       // label: discount "%d%%"
        kPetGachaRateBG = 211,     // label: discount (shadow copy)
        kPetGachaRate3 = 218,      // label: discount copy
        kPetGachaRate4 = 219,      // label: discount copy
        kEventTip = 230,           // image: event tip
        kPackageShortcut = 231,    // button: the package shortcut
        kPetPackageTime = 232,     // label: pet-package countdown
    };
    // Language texts.
    enum Text {
        kTextTutorial = 85,        // a button refused during a tutorial quest
        kTextFriendsLocked = 628,  // the friends window at a negative quest index
        kTextFriendsTitle = 12085,
        kTextPlacingTitle = 12043,
        kTextPlacingPet = 12044,   // the shop while a pet is being placed
        kTextPlacingObject = 12045,// the shop while an object is being placed
        kTextHotelLevel = 2296,    // the pet hotel above the player's level
        kTextRequiredLevel = 300,  // "%d": the level it needs
        kTextMonthlyLevel = 678,   // the monthly event below level 7
        kTextGoogleTitle = 10700,
        kTextGoogleAsk = 12170,    // asks to sign in to Google Play
        kTextOnePlusOne = 50,      // before the one-plus-one countdown
        kTextAggregation = 9974,   // the monthly event is being totalled
        kTextPetMatching = 9990,   // the pet-matching event's first text
        kTextPetMatchingPet = 10025,  // "%s": the pet-matching event's pet
    };
    // Countdown texts: day, hour, minute and second formats.
    struct CountdownTexts {
        int day, hour, minute, second;
    };
    static constexpr CountdownTexts kCountdownEvent{40, 41, 42, 6};
    static constexpr CountdownTexts kCountdownSale{3, 4, 5, 6};
    static constexpr CountdownTexts kCountdownOnePlusOne{40, 41, 42, 16};
    static constexpr CountdownTexts kCountdownMonthly{204, 205, 206, 210};

    static constexpr const char* kLayout = "Data/UI/Main_HUD.UI";
    static constexpr int kIndex = 49;
    static constexpr int kZ = 11;
    static constexpr int kVillageLines = 7;
    static constexpr int kSubQuests = 3;

    CZQHudInfoLayer();
    ~CZQHudInfoLayer() override;

    // The HUD of the running controller, or null.
    static CZQHudInfoLayer* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Only a control takes a touch: the HUD's empty area leaves it to the map below.
    bool MessageProc(int message, const engine::Point& point) override;

    // --- player values (CZQHudInfoLayer.cpp) --------------------------------------------------
    void setUserdata(UserData* record);
    // The HUD's scale for a device frame against the design size (1.0 each when they agree).
    static engine::Point aspectScale(const engine::Size& design, const engine::Size& frame);

    // --- tick and roll-up (CZQHudInfoLayerTick.cpp) ------------------------------------------
    void tick(float dt);
    void ScaleAction(int kind, int diff);
    void EndAction(engine::Node* node, void* data);
    // The countdown text of a number of seconds in a text set.
    static std::string countdownText(int64_t seconds, const CountdownTexts& texts);
    // The step one roll-up tick takes for a difference (0 for none).
    static int64_t rollStep(int64_t difference, int64_t taken);

    // --- layouts and attention (CZQHudInfoLayerActions.cpp) ----------------------------------
    void setFriendInfo(bool friendMap);
    void setViewIcon(int frame, bool pulse);
    void Action_ScaleBtn(CZQBaseSpriteWnd* window, bool on, float unused);
    void setAction_Achieve(bool on);
    void fnLandMarkBuffShopAction(bool on);
    void fnCompleteDailyMission(bool on);
    void fnCompleteMonthlyMission(bool on);
    void fnPetHotelBtnAction(bool on);
    void fnLevelFiveBeforVisible(bool show);
    void setScaleAction_OnOff(bool on);
    void setVisible_DailyBtn(bool show);
    void setVisible_EventBtn(bool show);
    void setVisible_AvataUpgradeIcon(bool show);
    void setting_Package_Effect(bool on);
    void setting_EventImage();
    void fnEventPetGachaSale();
    void Banner_Controll(bool show);
    void fnMinimapDot(bool on);
    void fnChangeMyPhoto();

    // --- quest icons and banners (CZQHudInfoLayerQuests.cpp) ---------------------------------
    void setting_VillageQuestScroll();
    void Autoset_QuestScroll_State();
    void fnInAppBannerChange();
    void fnEventBannerImgChange();

    // --- accessors ---------------------------------------------------------------------------
    virtual CZQImageWnd* getUserImg() const { return m_UserImg; }
    virtual void setUserImg(CZQImageWnd* w) { m_UserImg = w; }
    virtual CZQImageWnd* getAvataImg() const { return m_AvataImg; }
    virtual void setAvataImg(CZQImageWnd* w) { m_AvataImg = w; }
    virtual CZQLabelTTFWnd* getLabelLV() const { return m_LabelLV; }
    virtual void setLabelLV(CZQLabelTTFWnd* w) { m_LabelLV = w; }
    virtual CZQLabelTTFWnd* getLabelEXP() const { return m_LabelEXP; }
    virtual void setLabelEXP(CZQLabelTTFWnd* w) { m_LabelEXP = w; }
    virtual CZQLabelTTFWnd* getLabelLV2() const { return m_LabelLV2; }
    virtual void setLabelLV2(CZQLabelTTFWnd* w) { m_LabelLV2 = w; }
    virtual CZQLabelTTFWnd* getLabelGold() const { return m_LabelGold; }
    virtual void setLabelGold(CZQLabelTTFWnd* w) { m_LabelGold = w; }
    virtual CZQLabelTTFWnd* getLabelCash() const { return m_LabelCash; }
    virtual void setLabelCash(CZQLabelTTFWnd* w) { m_LabelCash = w; }
    virtual CZQLabelTTFWnd* getLabelPetFood() const { return m_LabelPetFood; }
    virtual void setLabelPetFood(CZQLabelTTFWnd* w) { m_LabelPetFood = w; }
    virtual CZQProgressWnd* getProgressExp() const { return m_ProgressExp; }
    virtual void setProgressExp(CZQProgressWnd* w) { m_ProgressExp = w; }
    virtual engine::LabelTTF* getFriendText() const { return m_FriendText; }
    virtual void setFriendText(engine::LabelTTF* w) { m_FriendText = w; }
    virtual CZQImageWnd* getFavorImg() const { return m_FavorImg; }
    virtual void setFavorImg(CZQImageWnd* w) { m_FavorImg = w; }
    virtual CZQLabelTTFWnd* getFavorText() const { return m_FavorText; }
    virtual void setFavorText(CZQLabelTTFWnd* w) { m_FavorText = w; }
    virtual CZQImageWnd* getEventBtn() const { return m_EventBtn; }
    virtual void setEventBtn(CZQImageWnd* w) { m_EventBtn = w; }
    virtual CZQImageWnd* getShopNewBtn() const { return m_ShopNewBtn; }
    virtual void setShopNewBtn(CZQImageWnd* w) { m_ShopNewBtn = w; }
    virtual CZQLabelTTFWnd* getShopNewBtnCount() const { return m_ShopNewBtnCount; }
    virtual void setShopNewBtnCount(CZQLabelTTFWnd* w) { m_ShopNewBtnCount = w; }
    virtual bool getbAction() const { return m_bAction; }
    virtual void setbAction(bool on) { m_bAction = on; }
    virtual int getDiffrentAcount() const { return m_DiffrentAcount; }
    virtual void setDiffrentAcount(int d) { m_DiffrentAcount = d; }
    virtual int getDiffrentAcountCash() const { return m_DiffrentAcountCash; }
    virtual void setDiffrentAcountCash(int d) { m_DiffrentAcountCash = d; }
    virtual CZQImageWnd* getGardenButton() const { return m_GardenButton; }
    virtual void setGardenButton(CZQImageWnd* w) { m_GardenButton = w; }
    virtual CZQImageWnd* getDailyMissionBtn() const { return m_DailyMissionBtn; }
    virtual void setDailyMissionBtn(CZQImageWnd* w) { m_DailyMissionBtn = w; }
    virtual CZQLabelTTFWnd* getAvataHPText() const { return m_AvataHPText; }
    virtual void setAvataHPText(CZQLabelTTFWnd* w) { m_AvataHPText = w; }
    virtual CZQLabelTTFWnd* getAvataHPText2() const { return m_AvataHPText2; }
    virtual void setAvataHPText2(CZQLabelTTFWnd* w) { m_AvataHPText2 = w; }
    virtual CZQProgressWnd* getAvataHPProgress() const { return m_AvataHPProgress; }
    virtual void setAvataHPProgress(CZQProgressWnd* w) { m_AvataHPProgress = w; }
    virtual CZQLabelTTFWnd* getEnableHelpCountLB() const { return m_EnableHelpCountLB; }
    virtual void setEnableHelpCountLB(CZQLabelTTFWnd* w) { m_EnableHelpCountLB = w; }
    virtual float getfDelayTime() const { return m_fDelayTime; }
    virtual void setfDelayTime(float t) { m_fDelayTime = t; }
    virtual CZQLabelTTFWnd* getText_CafeName() const { return m_Text_CafeName; }
    virtual void setText_CafeName(CZQLabelTTFWnd* w) { m_Text_CafeName = w; }
    virtual CZQImageWnd* getChattingImg() const { return m_ChattingImg; }
    virtual void setChattingImg(CZQImageWnd* w) { m_ChattingImg = w; }
    virtual CZQBaseSprite* getFriendlnessIndicator() const { return m_FriendlnessIndicator; }
    virtual void setFriendlnessIndicator(CZQBaseSprite* s) { m_FriendlnessIndicator = s; }
    virtual CZQAvataPhoto* getDumyAvata() const { return m_DumyAvata.get(); }
    virtual void setDumyAvata(CZQAvataPhoto* p) { m_DumyAvata = p; }
    virtual CZQImageWnd* getAvataUpGradeImg() const { return m_AvataUpGradeImg; }
    virtual void setAvataUpGradeImg(CZQImageWnd* w) { m_AvataUpGradeImg = w; }
    virtual CZQScrollWnd_Optimization* getQuestScrollWnd() const { return m_QuestScrollWnd; }
    virtual void setQuestScrollWnd(CZQScrollWnd_Optimization* w) { m_QuestScrollWnd = w; }
    virtual bool getFirst() const { return m_First; }
    virtual void setFirst(bool on) { m_First = on; }
    virtual CZQImageWnd* getEventImage() const { return m_EventImage; }
    virtual void setEventImage(CZQImageWnd* w) { m_EventImage = w; }
    virtual CZQImageWnd* getEventTipImage() const { return m_EventTipImage; }
    virtual void setEventTipImage(CZQImageWnd* w) { m_EventTipImage = w; }
    virtual bool getbNoneEffectQuest() const { return m_bNoneEffectQuest; }
    virtual void setbNoneEffectQuest(bool on) { m_bNoneEffectQuest = on; }
    virtual CZQImageWnd* getLabGroupImg() const { return m_LabGroupImg; }
    virtual void setLabGroupImg(CZQImageWnd* w) { m_LabGroupImg = w; }
    virtual CZQLabelTTFWnd* getLabTimerLB() const { return m_LabTimerLB; }
    virtual void setLabTimerLB(CZQLabelTTFWnd* w) { m_LabTimerLB = w; }
    virtual CZQImageWnd* getPetGachaSale() const { return m_PetGachaSale; }
    virtual void setPetGachaSale(CZQImageWnd* w) { m_PetGachaSale = w; }
    virtual CZQImageWnd* getPetGachaSaleMiniMap() const { return m_PetGachaSaleMiniMap; }
    virtual void setPetGachaSaleMiniMap(CZQImageWnd* w) { m_PetGachaSaleMiniMap = w; }
    virtual CZQLabelTTFWnd* getPetGachaSaleTime() const { return m_PetGachaSaleTime; }
    virtual void setPetGachaSaleTime(CZQLabelTTFWnd* w) { m_PetGachaSaleTime = w; }
    virtual CZQLabelTTFWnd* getPetGachaDisCountRate() const { return m_PetGachaDisCountRate; }
    virtual void setPetGachaDisCountRate(CZQLabelTTFWnd* w) { m_PetGachaDisCountRate = w; }
    virtual CZQLabelTTFWnd* getPetGachaDisCountRateBG() const { return m_PetGachaDisCountRateBG; }
    virtual void setPetGachaDisCountRateBG(CZQLabelTTFWnd* w) { m_PetGachaDisCountRateBG = w; }

    bool getbTouchBegan() const { return m_bTouchBegan; }
    bool getbFirstQuestFill() const { return m_bFirstQuestFill; }
    void setbFirstQuestFill(bool on) { m_bFirstQuestFill = on; }
    int getSeenQuestIndex(int line) const;
    void setSeenQuestIndex(int line, int index);
    bool getSeenSubComplete(int line, int sub) const;
    void setSeenSubComplete(int line, int sub, bool seen);
    engine::Sprite* getEventPicture() const { return m_EventPicture; }
    CZQBaseSprite* getAchieveTwinkle() const { return m_AchieveTwinkle; }
    CZQBaseSprite* getPackageEffect() const { return m_PackageEffect; }

    std::string_view kindName() const override { return "CZQHudInfoLayer"; }

private:
    // The pet hotel's map object (type, subtype, frame).
    static constexpr int kHotelType = 42, kHotelSubtype = 6, kHotelFrame = 0;

    // The shown player's record and level (null and 0 before the player exists).
    static UserData* playerRecord();
    static int playerLevel();
    // The text of a TrueType label control; anything else is left alone.
    static void setLabelText(CZQBaseSpriteWnd* control, const std::string& text);

    // --- the tick's steps (CZQHudInfoLayerTick.cpp) ------------------------------------------
    // False when a snap ended this tick.
    bool tickRollUp(float dt);
    void tickInspect(bool friendMap);
    void tickCollectionBanner(bool friendMap);
    void tickEventIcon(bool friendMap);
    void tickHealth();
    void tickDailyMission();
    void tickLandmarkBuff(bool friendMap);
    void tickPackages(bool friendMap);
    void tickMonthly(bool friendMap);
    void tickMapButtons(bool friendMap);
    void tickTimeSale();
    void tickInAppBonus();
    // The pet-matching part of the event icon's step.
    void petMatchingIcon(bool friendMap);

    // --- touches (CZQHudInfoLayerButtons.cpp) ------------------------------------------------
    // The effect of a released control; the result EventPro answers.
    int dispatchRelease(int control);
    // Refused during a tutorial quest (the floating notice shows); false when the button may act.
    bool tutorialGate();
    void cycleMapMode();
    void enterEditMode();
    void landmarkBuff();
    void petHotel(int control);
    void monthlyEvent();
    void googlePlay(bool leaderboard);
    void googleLoginAnswer(engine::Node* node, void* data);
    void packageShortcut();
    void toggleEventPicture();

    CZQImageWnd* m_UserImg = nullptr;
    CZQImageWnd* m_AvataImg = nullptr;
    CZQLabelTTFWnd* m_LabelLV = nullptr;
    CZQLabelTTFWnd* m_LabelEXP = nullptr;
    CZQLabelTTFWnd* m_LabelLV2 = nullptr;
    CZQLabelTTFWnd* m_LabelGold = nullptr;
    CZQLabelTTFWnd* m_LabelCash = nullptr;
    CZQLabelTTFWnd* m_LabelPetFood = nullptr;
    CZQProgressWnd* m_ProgressExp = nullptr;
    engine::LabelTTF* m_FriendText = nullptr;
    CZQImageWnd* m_FavorImg = nullptr;
    CZQLabelTTFWnd* m_FavorText = nullptr;
    CZQImageWnd* m_EventBtn = nullptr;
    CZQImageWnd* m_ShopNewBtn = nullptr;
    CZQLabelTTFWnd* m_ShopNewBtnCount = nullptr;
    bool m_bAction = false;
    int m_DiffrentAcount = 0;
    int m_DiffrentAcountCash = 0;
    CZQImageWnd* m_GardenButton = nullptr;
    CZQImageWnd* m_DailyMissionBtn = nullptr;
    CZQLabelTTFWnd* m_AvataHPText = nullptr;
    CZQLabelTTFWnd* m_AvataHPText2 = nullptr;
    CZQProgressWnd* m_AvataHPProgress = nullptr;
    CZQLabelTTFWnd* m_EnableHelpCountLB = nullptr;
    float m_fDelayTime = 0;
    bool m_bTouchBegan = false;
    engine::Sprite* m_EventPicture = nullptr;      // a child of the HUD once made
    CZQBaseSprite* m_AchieveTwinkle = nullptr;     // a child of control 45
    CZQLabelTTFWnd* m_Text_CafeName = nullptr;
    CZQImageWnd* m_ChattingImg = nullptr;
    CZQBaseSprite* m_FriendlnessIndicator = nullptr;
    // Held: clearing control 25's picture (tag 0) takes the photo off too, and it goes back on.
    engine::RefPtr<CZQAvataPhoto> m_DumyAvata;
    CZQImageWnd* m_AvataUpGradeImg = nullptr;
    CZQLabelTTFWnd* m_MissionCountLB = nullptr;
    CZQLabelTTFWnd* m_MissionCountLB2 = nullptr;
    CZQProgressWnd* m_MissionProgress = nullptr;
    CZQImageWnd* m_MissionCompleteImg = nullptr;
    CZQBaseSprite* m_PackageEffect = nullptr;      // a child of control 78 once placed
    CZQScrollWnd_Optimization* m_QuestScrollWnd = nullptr;
    std::array<int, kVillageLines> m_SeenQuestIndex{};
    std::array<std::array<bool, kSubQuests>, kVillageLines> m_SeenSubComplete{};
    bool m_bFirstQuestFill = true;
    bool m_First = false;
    CZQImageWnd* m_EventImage = nullptr;
    CZQImageWnd* m_EventTipImage = nullptr;
    bool m_bNoneEffectQuest = false;
    bool m_nInspectState = false;
    CZQImageWnd* m_LabGroupImg = nullptr;
    CZQLabelTTFWnd* m_LabTimerLB = nullptr;
    CZQImageWnd* m_PetGachaSale = nullptr;
    CZQImageWnd* m_PetGachaSaleMiniMap = nullptr;
    CZQLabelTTFWnd* m_PetGachaSaleTime = nullptr;
    CZQLabelTTFWnd* m_PetGachaDisCountRate = nullptr;
    CZQLabelTTFWnd* m_PetGachaDisCountRateBG = nullptr;
};
