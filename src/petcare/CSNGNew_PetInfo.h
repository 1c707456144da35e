#pragma once
// The pet info window: one cafe pet's preview copy, name, kind and grade, level against the
// grade's cap, HP, rate, three stats with their bonuses, the grade's perks and dye colours. From it
// the player renames the pet, spends stat points and starts the salon grade upgrade.
//
// Files: CSNGNew_PetInfo.cpp (layout, opening, touches, closing), CSNGNew_PetInfoServer.cpp
// (pet/apply_pet_stat, pet_salon/upgrade_pet_at_salon).
#include <array>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQPet;
class PetData;
namespace engine {
class TextField;
}

class CSNGNew_PetInfo : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Pet_info_new04.UI".
    enum Ctrl {
        kNameTemplate = 6,    // label: template of the name field; hidden
        kClose = 9,           // button: closes (the back key presses it too)
        kGradeName = 15,      // label: grade name
        kHpBar = 27,          // progress: HP percentage
        kSell = 43,           // button: sell; grey when the kind cannot be sold
        kSellPrice = 46,      // label: half the kind's gold
        kBabyCare = 47,       // button: baby care
        kRateBar = 56,        // progress: rate percentage
        kPreviewAnchor = 64,  // image: the preview copy stands on it
        kRename = 67,         // button: opens the naming window
        kRateText = 82,       // label: "%d%%" of the rate
        kHpText = 83,         // label: "current / maximum"
        kRefresh = 85,        // any: a release refills the window
        kTraining = 86,       // button: does nothing
        kSkill = 87,          // label: skill level
        kSkillBonus = 88,     // label: skill bonus
        kSkillUp = 89,        // button: a stat point on skill
        kGrace = 92,          // label: grace level
        kGraceBonus = 93,     // label: grace bonus
        kGraceUp = 94,        // button: a stat point on grace
        kCharm = 97,          // label: charm level
        kCharmBonus = 98,     // label: charm bonus
        kCharmUp = 99,        // button: a stat point on charm
        kGradeName2 = 114,    // label (optional): grade name
        kTierBadge = 115,     // image: grade tier badge, frames 0 to 2
        kSwatchGroup = 128,   // any: shown when all three swatch tooltips exist
        kKindName = 134,      // label: kind name
        kTouchBlocker = 142,  // any: hidden and disabled on every release
        kLevelCap = 160,      // label: level against the grade's level cap
        kLevel = 164,         // label (optional): level
        kPoints = 165,        // label (optional): unspent stat points
        kColourTipFirst = 166,  // any: colour tooltips 166 to 168
        kColourTipLast = 168,
        kSwatchFirst = 169,   // images: dye colour swatches 169 to 171
        kErrandFrame = 175,   // any: frame of the errand item
        kCaptionFirst = 176,  // labels: fixed captions 176 to 179
        kBonusTier = 180,     // label: bonus perk tier
        kTierSlots = 181,     // label: grade tier perk
        kBonusValue = 182,    // label: bonus perk value
        kTierText = 183,      // label: grade tier perk text
        kClassUp = 184,       // button: the salon grade upgrade
        kLevelText = 185,     // label (optional): level, red below the upgrade level
        kNeedLevel = 186,     // label (optional): "/ " the upgrade level
        kErrandIcon = 191,    // image: the errand item
        kColourNameFirst = 192,  // labels (optional): dye colour names 192 to 194
    };
    // Language texts.
    enum Text {
        kTextLevel = 3272,          // "Lv.%d", also the perk tiers
        kTextPoints = 823,          // unspent stat points, "%d"
        kTextNoPerk = 11988,
        kTextTierSlots = 3098,      // "%d" perk slots
        kTextLevelCap = 3740,       // level and cap, "%d" twice
        kTextMaxLevel = 3739,
        kTextNotForSale = 55,       // the sell button pressed while grey
        kTextSellAsk = 56,          // "%s" the pet's name
        kTextSellNo = 57,           // caption of the answer that keeps the pet
        kTextSellYes = 58,          // caption of the answer that sells it
        kTextNoPreviewTitle = 114,
        kTextNoPreview = 12122,
        kTextStatTitle = 12048,
        kTextStatAsk = 12047,       // "%s" the stat's name
        kTextStatCapTitle = 2957,
        kTextStatCap = 12191,
        kTextUpgradeTitle = 330,
        kTextUpgradeLevel = 335,    // "%d" the upgrade level
    };
    static constexpr const char* kLayout = "Data/UI/Pet_info_new04.UI";
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    static constexpr int kIndex = 51;
    // Texts formed from language patterns are cut to this many bytes less one.
    static constexpr std::size_t kTextCapacity = 256;

    // The name colour of a grade; none above 12 (the colour is left as it is).
    static std::optional<engine::Color3B> gradeColour(int grade);
    // The bonus texts of a stat level.
    static std::string skillBonusText(int level);
    static std::string graceBonusText(int level);
    static std::string charmBonusText(int level);
    // The perk controls of a grade.
    struct GradePerks {
        unsigned badgeFrame = 0;  // image 115
        std::string tierSlots;    // label 181
        std::string tierText;     // label 183
        std::string bonusTier;    // label 180
        std::string bonusValue;   // label 182
    };
    static GradePerks gradePerks(int grade);
    // The pet package offered when the window closes after an upgrade to this grade; 0 none.
    static int packageItemType(int grade);
    // The skill strings a pet of this grade holds after an upgrade; empty ones are not set.
    static std::array<std::string, 3> skillStrings(int grade);

    CSNGNew_PetInfo();
    ~CSNGNew_PetInfo() override;

    // The window of the running controller, or null.
    static CSNGNew_PetInfo* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens the window for the pet and fills it; null closes it.
    void setShow(CZQPet* pet);
    void Create_DummyPet();
    void fnRatingBtnAction(bool pulse);
    void setting_TrainingPage(bool) {}
    // The sale's confirmation (a message-box callback): with yes the pet is sold.
    void CallBack_SellPet(engine::Node* node, void* yes);

    // --- stat points and the salon upgrade (CSNGNew_PetInfoServer.cpp) ---
    void set_ScaleAction_Is_BonusStat(bool hasPoints);
    void send_apply_pet_stat(int kind);
    void recive_apply_pet_stat(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnPopupResultStateUp(engine::Node* node, void* data);
    void fnPopupResultFailStateUp(engine::Node* node, void* data);
    void upgrade_pet_at_salon();
    void upgrade_pet_at_salon_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);

    CZQPet* getShowPet() const { return m_showPet.get(); }
    CZQPet* getDummyPet() const { return m_dummyPet; }
    engine::TextField* getNameInput() const { return m_nameInput; }
    int getSelectStatKind() const { return m_selectStatKind; }
    int getClosePackageGrade() const { return m_closePackageGrade; }

    std::string_view kindName() const override { return "CSNGNew_PetInfo"; }

private:
    void fillStats();
    void askSale();
    void pressStat(int kind);
    void tooltip(int index, const engine::Point& point);

    engine::RefPtr<CZQPet> m_showPet;
    CZQPet* m_dummyPet = nullptr;              // a child of this window
    engine::TextField* m_nameInput = nullptr;  // a child of label 6's parent
    int m_selectStatKind = 0;
    uint8_t m_applyStatKind = 0;
    int m_closePackageGrade = 0;
    // The pet of the stat request in flight and its stat; moved out by the answer.
    engine::RefPtr<CZQPet> m_statAsked;
    int m_statAskedKind = 0;
    // The pet of the upgrade in flight.
    engine::RefPtr<CZQPet> m_upgradeAsked;
};
