/*
 * Shows a pet's information window and runs its buttons. setShow is the hub: with a pet it stores
 * the reference, rebuilds the preview copy, fills the controls from the pet's record, its kind and
 * the salon grade table, and then shows the window; with null it hides the window, lets the pet go
 * and runs what waits for closing. The helper methods read m_showPet, so it must be set before
 * they are called. EventPro routes presses to tooltips and releases to the buttons, while the
 * grade rules turn grades and levels into texts and colours.
 */
#include "petcare/CSNGNew_PetInfo.h"

#include <string>

#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/input/TextField.h"
#include "petcare/PetPreviewCopy.h"
#include "petcare/PetcareApi.h"
#include "engine/render/LabelTTF.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "hud/HudApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The level from which the window no longer counts levels against a cap.
constexpr int kLastCountedLevel = 97;
// One above kLastCountedLevel, so the two limits change at the same level: 97 still shows its
// number, 98 the maximum text.
constexpr int kMaxShownLevel = 98;
// The sell price is half the kind's gold.
constexpr double kSellShare = 0.5;
// The preview copy stands at this z-order, scaled and placed over image 64.
constexpr int kPreviewZ = 100;
constexpr float kPreviewRaise = 1.3f;
constexpr int kPreviewDirection = 3;
// The grade perk tiers: tier 1 from grade 1, 2 from grade 7, 3 from grade 10.
constexpr int kTierSlotCounts[] = {3, 5, 7};
// The class-up pulse: 1.2 and back in 0.2 s each, then 0.4 s still.
constexpr float kPulseScale = 1.2f;
constexpr float kPulseStep = 0.2f;
constexpr float kPulseRest = 0.4f;

std::string formatInt(int id, int value)
{
    // A text that fails the format check gives an empty string, so the label goes blank.
    return formatChecked(text(id), CSNGNew_PetInfo::kTextCapacity, "pet info", value).value_or(std::string());
}

std::string plusValue(int value) { return "+ " + std::to_string(value); }

CZQPetData* kindTable() { return CZQPetData::_sm_SharedPetData; }

// Moves a node's anchor from the layout's top-left (0, 1) to its centre without moving it.
void centreAnchor(engine::Node* node)
{
    // A node already centred is left alone, so calling this again on the class-up button does not
    // shift it twice.
    if (node->getAnchorPoint() != engine::Point{0.0f, 1.0f})
        return;
    const engine::Size size = node->getContentSize();
    node->setAnchorPoint({0.5f, 0.5f});
    // A 100 by 40 node moves its position 50 right and 20 down, which is where its centre already
    // was.
    node->setPosition(node->getPosition() + engine::Point{size.width / 2, -size.height / 2});
}

void layoutScale(CZQBaseSpriteWnd* w)
{
    // Stopping a pulse midway can leave the button enlarged, so the layout's scale is put back
    // afterwards.
    w->stopAllActions();
    if (const stWndInfo* info = w->getWindInfo()) {
        w->setScaleX(info->ScaleX);
        w->setScaleY(info->ScaleY);
    }
}

} // namespace

// --- grade rules ---------------------------------------------------------------------------------

std::optional<engine::Color3B> CSNGNew_PetInfo::gradeColour(int grade)
{
    // Each later test relies on the ones before it: 7 is past the limit of 5 and takes the colour
    // for 6 to 8. Outside 0 to 12 there is no colour, and setShow then leaves the name field and
    // the grade labels as they are.
    if (grade < 0 || grade > 12)
        return std::nullopt;
    if (grade == 0)
        return engine::Color3B{255, 255, 255};
    if (grade <= 5)
        return engine::Color3B{0, 255, 12};
    if (grade <= 8)
        return engine::Color3B{0, 245, 255};
    if (grade <= 11)
        return engine::Color3B{255, 55, 255};
    return engine::Color3B{255, 102, 0};
}

// Integer division drops the rest: level 7 gives + 2, and below 3 the text is a plain 0.
std::string CSNGNew_PetInfo::skillBonusText(int level) { return level < 3 ? "0" : plusValue(level / 3); }
std::string CSNGNew_PetInfo::graceBonusText(int level) { return level < 5 ? "0" : plusValue(level / 5); }
std::string CSNGNew_PetInfo::charmBonusText(int level)
{
    // Halving comes first and drops the rest, so levels 4 and 5 both give - 60s.
    return level < 2 ? "0s" : "- " + std::to_string((level / 2) * 30) + "s";
}

// Grade 8 lies in tier index 1: badge frame 1, level text with 2, five slots; its bonus is 2,
// shown as + 2. Grade 5 has the first tier but no bonus, and grade 0 has neither and leaves
// badgeFrame at its default.
CSNGNew_PetInfo::GradePerks CSNGNew_PetInfo::gradePerks(int grade)
{
    GradePerks p;
    if (grade <= 0) {
        p.tierSlots = p.tierText = text(kTextNoPerk);
    } else {
        const int tier = grade <= 6 ? 0 : grade <= 9 ? 1 : 2;
        p.badgeFrame = static_cast<unsigned>(tier);
        p.tierSlots = formatInt(kTextLevel, tier + 1);
        p.tierText = formatInt(kTextTierSlots, kTierSlotCounts[tier]);
    }
    if (grade <= 5) {
        p.bonusTier = p.bonusValue = text(kTextNoPerk);
    } else {
        // The steps fall at grades 6, 8, 9 and 11, the same grades that have a bonus row in the
        // grade-up popup, so the two must be changed together.
        const int bonus = grade <= 7 ? 1 : grade == 8 ? 2 : grade <= 10 ? 3 : 4;
        p.bonusTier = formatInt(kTextLevel, bonus);
        p.bonusValue = plusValue(bonus);
    }
    return p;
}

int CSNGNew_PetInfo::packageItemType(int grade)
{
    // 0 stands for no package; setShow tests it as false when the window closes.
    switch (grade) {
    case 2: return 23;
    case 3: return 24;
    case 4: return 25;
    case 5: return 30;
    default: return 0;
    }
}

std::array<std::string, 3> CSNGNew_PetInfo::skillStrings(int grade)
{
    static const char* const kS1 = "113210320000000000000000000";
    static const char* const kS2 = "11321032040/501000000000000";
    static const char* const kS3 = "1232/030140/51062071181/000";
    // Strings add up with the grade: 1 to 5 get the first, 6 to 10 the first two, higher grades
    // all three. Unused places hold empty strings, so the array keeps its size of three.
    if (grade <= 0)
        return {};
    if (grade <= 5)
        return {kS1, "", ""};
    if (grade <= 10)
        return {kS1, kS2, ""};
    return {kS1, kS2, kS3};
}

// --- layout --------------------------------------------------------------------------------------

CSNGNew_PetInfo::CSNGNew_PetInfo() = default;
CSNGNew_PetInfo::~CSNGNew_PetInfo() = default;

CSNGNew_PetInfo* CSNGNew_PetInfo::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGNew_PetInfo>(WndSlot::New_PetInfo) : nullptr;
}

CZQBaseSpriteWnd* CSNGNew_PetInfo::getReadChildWnd(int kind, int index)
{
    // Decorations of the layout that the window does without.
    if (kind == WND_KIND_IMAGE && (index == 118 || index == 119 || index == 120 || index == 136 || index == 138 ||
                                   index == 140))
        return nullptr;
    if (kind == WND_KIND_LABELTTF && (index == 127 || index == 137 || index == 139 || index == 141))
        return nullptr;
    return CZQBaseSpriteWnd::getReadChildWnd(kind, index);
}

bool CSNGNew_PetInfo::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The layout's label serves as a pattern: the text field takes over its size, colour, anchor
    // and position, goes one z-order above it in the same parent, and the label is hidden. Without
    // the label no field is created here, which is why the users of m_nameInput test it.
    if (CZQLabelTTFWnd* templ = label(kNameTemplate)) {
        const stWndInfo* info = templ->getWindInfo();
        // FixWidth is read as the font size here; 0 or no info gives 18.
        const float size = info && info->FixWidth ? static_cast<float>(info->FixWidth) : 18.0f;
        m_nameInput = engine::TextField::create("", templ->getContentSize(), engine::TextHAlignment::Center, kFont, size);
        if (m_nameInput) {
            if (info)
                m_nameInput->setColor(engine::Color3B{info->ColorR, info->ColorG, info->ColorB});
            m_nameInput->setAnchorPoint(templ->getAnchorPoint());
            m_nameInput->setPosition(templ->getPosition());
            m_nameInput->setVerticalAlignment(engine::TextVAlignment::Center);
            if (engine::Node* parent = templ->getParent())
                parent->addChild(m_nameInput, templ->getZOrder() + 1);
        }
        templ->setVisible(false);
    }
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening -------------------------------------------------------------------------------------

void CSNGNew_PetInfo::setShow(CZQPet* pet)
{
    // Null closes the window. The quest step and the package offer come after hiding, and
    // m_closePackageGrade is cleared so the same offer is not repeated on the next close. A value
    // of 3 there asks for item type 24, one outside 2 to 5 for none.
    if (!pet) {
        setVisible(false);
        m_showPet.reset();
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
            view->setPetInfoShown(false);
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        if (const int item = packageItemType(m_closePackageGrade))
            if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
                shopApi().VAZTimeSaleWnd.fnPetToyPackage(true, buffs->fnGetPackageInfo_ItemType(item));
        m_closePackageGrade = 0;
        return;
    }
    // The first show reads the layout.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Set before the helpers below, as Create_DummyPet, fillStats and fnRatingBtnAction read the
    // pet from here and not from a parameter.
    m_showPet = pet;
    m_applyStatKind = 0;
    m_closePackageGrade = 0;
    PetInfo* record = pet->getPetInfo();
    PetData* kind = pet->getPetData();
    if (!record || !kind)
        return;
    const int grade = kind->getRare();
    const int level = record->getLevel();

    set_ScaleAction_Is_BonusStat(record->getBonusStat() != 0);
    Create_DummyPet();
    if (auto* rate = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kRateBar)))
        rate->setProgressPercent(record->getRate());
    setLabel(kRateText, std::to_string(record->getRate()) + "%");
    if (CZQBaseSpriteWnd* sell = WndAtIndex(kSell))
        sell->setGray(!kind->getSell(), false);
    // The cast cuts off fractions: 25 gold gives a price of 12.
    setLabel(kSellPrice, std::to_string(static_cast<int>(kind->getGold() * kSellShare)));

    // The class-up text counts from 1 and so takes grade + 1; the fallback takes the grade itself.
    std::string gradeName = petcareApi().VAZPetClassUp.fnPetRatingText(kind, grade + 1);
    if (gradeName.empty())
        gradeName = PetData::getRareText_Normal(grade);
    setLabel(kGradeName, gradeName);
    setLabel(kGradeName2, gradeName);
    const PetData* skin = pet->getSkinPetData();
    setLabel(kKindName, (skin ? skin : kind)->getName());

    setLabel(kLevel, level < kMaxShownLevel ? formatInt(kTextLevel, level) : text(kTextMaxLevel));
    if (CZQLabelTTFWnd* points = label(kPoints)) {
        points->setVisible(record->getBonusStat() >= 1);
        points->setString(formatInt(kTextPoints, record->getBonusStat()).c_str());
    }
    if (CZQLabelTTFWnd* levelText = label(kLevelText)) {
        levelText->setString(formatInt(kTextLevel, level).c_str());
        // Stops a running pulse first, since a refresh can find the button still moving; the pulse
        // starts again below if the level suffices.
        fnRatingBtnAction(false);
        // getBasicLoyal() serves as the level needed for the class-up: with 20 needed, level 19
        // shows red and the button rests, while level 20 gets the layout's colour and the pulse.
        if (static_cast<unsigned>(level) < kind->getBasicLoyal()) {
            levelText->setLableColor(255, 0, 0, false);
        } else {
            if (const stWndInfo* info = levelText->getWindInfo())
                levelText->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
            fnRatingBtnAction(true);
        }
    }
    setLabel(kNeedLevel, "/ " + formatInt(kTextLevel, static_cast<int>(kind->getBasicLoyal())));
    constexpr int captions[] = {3091, 2816, 3092, 3093};
    for (int i = 0; i < 4; ++i)
        setLabel(kCaptionFirst + i, captions[i]);

    const GradePerks perks = gradePerks(grade);
    if (CZQBaseSpriteWnd* badge = WndAtIndex(kTierBadge))
        badge->ChangeFrame(perks.badgeFrame);
    setLabel(kTierSlots, perks.tierSlots);
    setLabel(kTierText, perks.tierText);
    setLabel(kBonusTier, perks.bonusTier);
    setLabel(kBonusValue, perks.bonusValue);
    fillStats();

    const CZQPetData* table = kindTable();
    // Type 1 of the salon table is the level cap, and rows run one above the grade, so grade 0
    // reads row 1.
    const int levelCap = table ? table->getPetSalonData_Grade(1, grade + 1) : 0;
    if (level <= kLastCountedLevel) {
        const auto capText = formatChecked(text(kTextLevelCap), kTextCapacity, "pet info", level, levelCap);
        setLabel(kLevelCap, capText.value_or(std::string()));
    } else {
        setLabel(kLevelCap, kTextMaxLevel);
    }

    if (m_nameInput)
        m_nameInput->setString(record->getUserName());
    if (const auto colour = gradeColour(grade)) {
        if (m_nameInput)
            m_nameInput->setColor(*colour);
        for (int index : {static_cast<int>(kGradeName), static_cast<int>(kGradeName2)})
            if (CZQLabelTTFWnd* l = label(index))
                l->setLableColor(colour->r, colour->g, colour->b, false);
    }

    // HP against the kind's HP and the grade's growth; a maximum of 0 shows an empty bar.
    const int hpMax = kind->getHP() + (table ? table->getPetSalonData_Grade(0, grade + 1) : 0);
    const int hp = record->getHP_Current();
    // Both numbers are cast to float, as integer division would give 0 for a partly filled bar; 30
    // of 120 gives 25.
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kHpBar)))
        bar->setProgressPercent(hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) * 100.0f : 0.0f);
    setLabel(kHpText, std::to_string(hp) + "/ " + std::to_string(hpMax));

    auto& hints = questsApi().CSNGCheckQuestMgr;
    constexpr int kLevelHint = 19;
    // The hint needs level 2 exactly and a state of 0, so a pet first opened at level 3 does not
    // start it.
    if (hints.getCheckQuestCount() > 18 && hints.getCheckQuest_State(kLevelHint) == 0 && level == 2) {
        hints.CheckQuestIndicator_AtType(kLevelHint);
        hints.startTutorial(kLevelHint);
    }

    // The colour group is shown when its tip controls are complete; with one missing, nothing here
    // changes its visibility.
    bool allTips = true;
    for (int i = kColourTipFirst; i <= kColourTipLast; ++i)
        allTips = allTips && WndAtIndex(i) != nullptr;
    if (allTips)
        for (int index : {166, 167, 168, static_cast<int>(kSwatchGroup)})
            setShown(index, true);
    // The order must match the swatches, the colour names and the tips in tooltip(), which pick by
    // the same position.
    const int colours[] = {record->getType_1_Color(), record->getType_2_Color(), record->getType_3_Color()};
    if (CSNGColorMgr* dyes = CSNGColorMgr::getInstance()) {
        for (int i = 0; i < 3; ++i) {
            if (CZQBaseSpriteWnd* swatch = WndAtIndex(kSwatchFirst + i))
                swatch->setColor(dyes->getColor_at_ColorIndex(colours[i]));
            setLabel(kColourNameFirst + i, dyes->getColorName_at_ColorIndex(colours[i]));
        }
    }

    setVisible(true);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGNew_PetInfo::fillStats()
{
    const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
    if (!record)
        return;
    setLabel(kSkill, std::to_string(record->getSkill_Level()));
    setLabel(kGrace, std::to_string(record->getGrace_Level()));
    setLabel(kCharm, std::to_string(record->getCharming_Level()));
    setLabel(kSkillBonus, skillBonusText(record->getSkill_Level()));
    setLabel(kGraceBonus, graceBonusText(record->getGrace_Level()));
    setLabel(kCharmBonus, charmBonusText(record->getCharming_Level()));
}

void CSNGNew_PetInfo::Create_DummyPet()
{
    // The old copy goes first, so an early return leaves no picture of another pet.
    petpreview::drop(m_dummyPet);
    if (!m_showPet || !m_showPet->getPetInfo())
        return;
    CZQPet* copy = petpreview::make(*m_showPet);
    if (!copy) {
        CZQWndControler::messageBox(kTextNoPreviewTitle, kTextNoPreview);
        return;
    }
    if (engine::LabelTTF* name = copy->getPetNameLabel())
        name->setVisible(false);
    copy->ChangeDirection(kPreviewDirection);
    copy->ChangeMotion(1);
    CZQBaseSpriteWnd* anchor = WndAtIndex(kPreviewAnchor);
    // Reparenting comes before placing, because a position counts from the parent's origin.
    // Parent, direction and motion are changed on the copy, not on m_showPet.
    copy->fnChangeParent(this, kPreviewZ, 0);
    if (anchor) {
        const engine::Size size = anchor->getContentSize();
        // For an image 200 wide and 100 high the copy stands 100 right of and 130 below the
        // image's position.
        copy->setPosition(anchor->getPosition() + engine::Point{size.width * 0.5f, -size.height * kPreviewRaise});
    }
    m_dummyPet = copy;
}

void CSNGNew_PetInfo::fnRatingBtnAction(bool pulse)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kClassUp);
    if (!button)
        return;
    // Runs for both values of pulse, so a call with false also ends a pulse and resets the scale.
    layoutScale(button);
    const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
    if (record && record->getLevel() > kLastCountedLevel) {
        button->setVisible(false);
        return;
    }
    button->setVisible(true);
    if (!pulse)
        return;
    // With the anchor in the corner the button would grow to one side; centred, it swells evenly.
    // One round takes 0.2 + 0.2 + 0.4 = 0.8 s.
    centreAnchor(button);
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, kPulseScale), engine::ScaleTo::create(kPulseStep, 1.0f),
         engine::DelayTime::create(kPulseRest))));
}

// --- touches -------------------------------------------------------------------------------------

void CSNGNew_PetInfo::askSale()
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
    // A record implies a pet, so m_showPet can be read in the last test; a pet under sell lock
    // gets no question.
    if (!ctrl || !record || m_showPet->getSellLock())
        return;
    const std::string ask =
        formatChecked(text(kTextSellAsk), kTextCapacity, "pet sale", record->getUserName().c_str()).value_or("");
    ctrl->VAZImageMessageBox(0, ask.c_str(), this, engine::callfuncND_selector(&CSNGNew_PetInfo::CallBack_SellPet));
    if (CSNGImageMessageBox* box = ctrl->getImageMessageBox())
        box->setBtn(text(kTextSellNo).c_str(), text(kTextSellYes).c_str());
}

// The server-wait gauge of a sale.
constexpr uint8_t kSaleGauge = 9;

void CSNGNew_PetInfo::CallBack_SellPet(engine::Node*, void* yes)
{
    // The pointer is used as a flag: null ends the call without a sale.
    if (!yes || !m_showPet)
        return;
    // Holds the pet for the rest of the call, so it stays alive even if the calls below release
    // m_showPet.
    const engine::RefPtr<CZQPet> pet = m_showPet;
    // The wait gauge stands over the pet until the sale's answer ends it.
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(kSaleGauge, pet.get(),
                                                        engine::callfunc_selector(&CZQPet::ServerPostSellPet), false);
    // Without a gauge to run (its sprites missing) the gauge calls nothing: the sale goes all the same.
    if (!pet->getChildByTag(ZQSeverLodingBar::kTagFill))
        pet->ServerPostSellPet();
    hudApi().CZQWndControler.ChangeStatePetinfoWnd(nullptr, {0, 0});
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setPetInfoShown(false);
}

void CSNGNew_PetInfo::tooltip(int index, const engine::Point& point)
{
    struct Tip {
        int index, title, body;
    };
    // Control index, title text, body text; a body of 0 means none. Index 85 shows text 61 with
    // 461, index 41 just 69.
    static const Tip kTips[] = {{15, 59, 0},  {17, 64, 0},  {23, 65, 0},  {41, 69, 0},   {66, 69, 0},   {78, 60, 0},
                                {79, 72, 0},  {80, 71, 0},  {85, 61, 461}, {90, 62, 462}, {95, 63, 463}};
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* control = WndAtIndex(index);
    if (!ctrl || !control)
        return;
    // Handled before the table, with a delay of 0. The tip range must not be wider than the three
    // colours, since index - kColourTipFirst picks the array entry.
    if (index >= kColourTipFirst && index <= kColourTipLast) {
        const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
        CSNGColorMgr* dyes = CSNGColorMgr::getInstance();
        if (!record || !dyes)
            return;
        const int colours[] = {record->getType_1_Color(), record->getType_2_Color(), record->getType_3_Color()};
        ctrl->PopUp_Detail_Delay(control, 0, nullptr, point, true,
                                 text(dyes->getColorName_at_ColorIndex(colours[index - kColourTipFirst])), text(3626));
        return;
    }
    for (const Tip& t : kTips)
        if (t.index == index) {
            ctrl->PopUp_Detail_Delay(control, 1.0f, nullptr, point, true, text(t.title), t.body ? text(t.body) : "");
            return;
        }
    ctrl->PopUp_Detail_Delay(control, 1.0f, nullptr, point, true);
}

int CSNGNew_PetInfo::EventPro(stWndEventPrc event)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    // While a message box is visible the window swallows events, so the buttons behind it do
    // nothing.
    if (ctrl && ctrl->getMessageBox() && ctrl->getMessageBox()->isVisible())
        return 1;
    // Ends name entry on any event that gets this far, before a button acts.
    if (m_nameInput)
        m_nameInput->detachWithIME();
    if (event.message == WND_MSG_BEGAN) {
        // A press on the sell button gives the not-for-sale hint or nothing and does not go on to
        // the tooltips; the sale question waits for the release.
        if (event.index == kSell) {
            const PetData* kind = m_showPet ? m_showPet->getPetData() : nullptr;
            if (ctrl && kind && !kind->getSell())
                ctrl->PopUp_Detail(nullptr, event.point, true, text(kTextNotForSale));
            return 1;
        }
        tooltip(event.index, event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (CZQBaseSpriteWnd* blocker = WndAtIndex(kTouchBlocker)) {
        blocker->setVisible(false);
        blocker->setIsEnable(false);
    }
    switch (event.index) {
    case kClose: setShow(nullptr); break;
    case kSell: askSale(); break;
    case kBabyCare: petcareApi().CZQWndControler.setShow_PetBabyCareWnd(m_showPet.get(), false, false); break;
    case kRename:
        if (m_showPet)
            petcareApi().CSNGPetNameingWnd.setShow(m_showPet.get(), "0000", true, nullptr);
        break;
    // The same pet is passed again, so the window is filled anew from its current record.
    case kRefresh:
        if (m_showPet)
            setShow(m_showPet.get());
        break;
    case kTraining: setting_TrainingPage(true); break;
    case kSkillUp: pressStat(0); break;
    case kGraceUp: pressStat(1); break;
    case kCharmUp: pressStat(2); break;
    case kClassUp:
        // The class-up window gets upgrade_pet_at_salon as its callback; the pulse is stopped once
        // that window has been asked to open.
        if (m_showPet) {
            petcareApi().VAZPetClassUp.fnPetClassUpShow(true, m_showPet.get(), this,
                                                         engine::callfunc_selector(&CSNGNew_PetInfo::upgrade_pet_at_salon));
            fnRatingBtnAction(false);
        }
        break;
    default: break;
    }
    return 1;
}
