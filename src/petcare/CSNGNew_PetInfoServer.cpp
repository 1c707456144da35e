// The pet info window's stat points and salon grade upgrade: the stat buttons and their pulse,
// pet/apply_pet_stat and pet_salon/upgrade_pet_at_salon.
//
// Each answer acts on the pet its request was sent for, also once the window closed or shows
// another pet: the stat point was taken from that pet before the answer.
#include "petcare/CSNGNew_PetInfo.h"

#include <utility>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/PetcareApi.h"
#include "engine/render/LabelTTF.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kStatCategory = "pet";
constexpr const char* kStatCommand = "apply_pet_stat";
constexpr const char* kStatGate = "CSNGNew_PetInfo:1763";
constexpr const char* kStatTag = "apply_pet_stat";
constexpr const char* kUpgradeCategory = "pet_salon";
constexpr const char* kUpgradeCommand = "upgrade_pet_at_salon";
constexpr const char* kUpgradeGate = "CSNGNew_PetInfo:2049";
constexpr const char* kUpgradeTag = "dye_pet_at_salon_FromServer";
// Stat kinds 0 skill, 1 grace, 2 charm: their buttons, names and analytics words.
constexpr int kStatButtons[] = {CSNGNew_PetInfo::kSkillUp, CSNGNew_PetInfo::kGraceUp, CSNGNew_PetInfo::kCharmUp};
constexpr int kStatNames[] = {461, 462, 463};
constexpr const char* kStatLogs[] = {"skill %d", "grace %d", "charm %d"};
// Cost kinds of the kind table and the currencies they are checked in.
constexpr int kCostCash = 1;
constexpr int kCostGold = 2;
constexpr int kCurrencyCash = 18;
constexpr int kCurrencyGold = 19;
// Village quest kinds: stat points applied, a salon grade upgraded.
constexpr int kQuestStat = 22;
constexpr int kQuestUpgrade = 111;
// The map name label keeps its colour from this grade on.
constexpr int kLastColouredMapGrade = 11;
// The stat pulse: 1.1 and back in 0.2 s each, then 0.4 s still.
constexpr float kStatPulseScale = 1.1f;
constexpr float kStatPulseStep = 0.2f;
constexpr float kStatPulseRest = 0.4f;

// Kinds other than 0 and 1 fall through to the charm level, so callers must pass 0, 1 or 2.
int statLevel(const PetInfo& r, int kind)
{
    return kind == 0 ? r.getSkill_Level() : kind == 1 ? r.getGrace_Level() : r.getCharming_Level();
}

// The highest level a stat may reach at the pet's present grade. The salon table is asked with
// grade + 1, so a pet of grade 3 looks up 4; a pet without kind data counts as grade 0. Without
// the table the cap is 0, and as no level is then below it, no button pulses and pressStat answers
// with the cap message.
int statCap(const CZQPet& pet)
{
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    const int grade = pet.getPetData() ? pet.getPetData()->getRare() : 0;
    return table ? table->getPetSalonData_Grade(2, grade + 1) : 0;
}

void logDetail(const char* category, const char* action, const std::string& detail)
{
    CZQOrvaneLog::instance().SendLog(category, action, detail);
}

} // namespace

// --- stat buttons --------------------------------------------------------------------------------

void CSNGNew_PetInfo::set_ScaleAction_Is_BonusStat(bool hasPoints)
{
    // Puts the three stat buttons into the state that fits the points left. It can be called
    // repeatedly, since each call starts again from the layout's scale.
    const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
    for (int kind = 0; kind < 3; ++kind) {
        CZQBaseSpriteWnd* button = WndAtIndex(kStatButtons[kind]);
        if (!button)
            continue;
        button->setGray(!hasPoints, false);
        // Stopped before the scale is reset: a pulse still running would go on changing it, and a
        // second call would lay a new pulse over the old one.
        button->stopAllActions();
        if (const stWndInfo* info = button->getWindInfo()) {
            button->setScaleX(info->ScaleX);
            button->setScaleY(info->ScaleY);
        }
        if (!hasPoints || !record)
            continue;
        // The button must grow around its centre, so a top left anchor is moved there and the
        // position shifted by half the size to keep the button in place. At scale 1, a 40 by 20
        // button at (100, 200) goes to (120, 190). The test lets the shift happen only once, as
        // the anchor is (0.5, 0.5) afterwards.
        if (button->getAnchorPoint() == engine::Point{0.0f, 1.0f}) {
            const engine::Size size = button->getContentSize();
            button->setAnchorPoint({0.5f, 0.5f});
            button->setPosition(button->getPosition() + engine::Point{size.width / 2, -size.height / 2});
        }
        // A stat at its cap is not grey but stays still, and a press on it brings the cap message.
        // One cycle of the others lasts 0.2 + 0.2 + 0.4 = 0.8 s.
        if (statLevel(*record, kind) < statCap(*m_showPet))
            button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(kStatPulseStep, kStatPulseScale), engine::ScaleTo::create(kStatPulseStep, 1.0f),
                 engine::DelayTime::create(kStatPulseRest))));
    }
}

// Asks before a point is spent. Nothing is taken here: the yes callback sends the request, and the
// no callback only sets the buttons again.
void CSNGNew_PetInfo::pressStat(int kind)
{
    const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
    if (!record || record->getBonusStat() < 1)
        return;
    if (statLevel(*record, kind) >= statCap(*m_showPet)) {
        CZQWndControler::messageBox(kTextStatCapTitle, kTextStatCap);
        return;
    }
    // The callbacks are registered with null data, so the chosen stat travels to
    // fnPopupResultStateUp in this member.
    m_selectStatKind = kind;
    const std::string ask =
        formatChecked(text(kTextStatAsk), kTextCapacity, "pet info", text(kStatNames[kind]).c_str()).value_or("");
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->VAZMessageBox(text(kTextStatTitle).c_str(), ask.c_str(), MSGBOX_YESNO, this,
                            engine::callfuncND_selector(&CSNGNew_PetInfo::fnPopupResultStateUp),
                            static_cast<int>(MESSAGE_KIND::TEXT), 0,
                            engine::callfuncND_selector(&CSNGNew_PetInfo::fnPopupResultFailStateUp), nullptr, nullptr);
}

void CSNGNew_PetInfo::fnPopupResultStateUp(engine::Node*, void*) { send_apply_pet_stat(m_selectStatKind); }

// No point has to be given back here, because points are taken in send_apply_pet_stat and that has
// not run.
void CSNGNew_PetInfo::fnPopupResultFailStateUp(engine::Node*, void*)
{
    const PetInfo* record = m_showPet ? m_showPet->getPetInfo() : nullptr;
    set_ScaleAction_Is_BonusStat(record && record->getBonusStat() != 0);
}

// --- pet/apply_pet_stat --------------------------------------------------------------------------

void CSNGNew_PetInfo::send_apply_pet_stat(int kind)
{
    // One stat request at a time: m_statAsked stays set until the answer moves it out. A second
    // request would overwrite the pet and the kind the first answer needs. The number of points is
    // not tested here, so the caller must have done it, as pressStat does.
    if (!m_showPet || !m_showPet->getPetInfo() || m_statAsked)
        return;
    PetInfo* record = m_showPet->getPetInfo();
    RequestParams params(cafereq::playerCafeId());
    // The request counts the stats from 1: skill 0 goes out as 1, charm 2 as 3.
    params.add(record->getIndex()).add(kind + 1);
    // Passed before any state changes, so a refusal costs no point and leaves the way free for the
    // next try.
    if (!cafereq::passGate(kStatGate))
        return;
    m_applyStatKind = static_cast<uint8_t>(kind);
    // The reference keeps the pet alive until the answer, even when m_showPet moves on to another
    // pet in the meantime.
    m_statAsked = m_showPet;
    m_statAskedKind = kind;
    // Taken at once; the answer gives it back when it fails.
    record->setBonusStat(record->getBonusStat() - 1);
    cafereq::send(kStatCategory, kStatCommand, params, this,
                  httpresponse_selector(&CSNGNew_PetInfo::recive_apply_pet_stat), kStatTag);
}

void CSNGNew_PetInfo::recive_apply_pet_stat(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Moved out before anything can return, so a failed answer also frees the window for the next
    // request.
    const engine::RefPtr<CZQPet> asked = std::move(m_statAsked);
    const int kind = m_statAskedKind;
    const CurlAnswer reply(response);
    PetInfo* record = asked ? asked->getPetInfo() : nullptr;
    if (!record)
        return;
    // The record is updated in any case; the controls are touched only while the window is visible
    // and still shows this pet.
    const bool shown = m_showPet == asked && isVisible();
    if (!reply.succeeded()) {
        // Undoes the deduction made on sending: 3 points became 2 with the request and are 3 again
        // now.
        record->setBonusStat(record->getBonusStat() + 1);
        if (shown)
            setShow(nullptr);
        return;
    }
    // The new level is counted up here from the record and not read from the answer. It is kept
    // for the log line, which for grace going from 4 to 5 reads "grace 5".
    int level = 0;
    switch (kind) {
    case 0: record->setSkill_Level(level = record->getSkill_Level() + 1); break;
    case 1: record->setGrace_Level(level = record->getGrace_Level() + 1); break;
    default: record->setCharming_Level(level = record->getCharming_Level() + 1); break;
    }
    if (shown) {
        fillStats();
        // Runs after the level was raised, so a stat that has just reached its cap stops pulsing.
        // With the last point spent all three buttons turn grey.
        set_ScaleAction_Is_BonusStat(record->getBonusStat() != 0);
        if (CZQLabelTTFWnd* points = label(kPoints)) {
            points->setVisible(record->getBonusStat() >= 1);
            points->setString(
                formatChecked(text(kTextPoints), kTextCapacity, "pet info", record->getBonusStat()).value_or("").c_str());
        }
    }
    if (CZQPetMgr* pets = CZQPetMgr::shown())
        pets->fnPetHpLvLog(static_cast<unsigned>(record->getIndex()), 0, 0);
    logDetail(kStatCategory, kStatCommand,
              formatChecked(kStatLogs[kind], kTextCapacity, "pet stat log", level).value_or(""));
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestStat, 0, 0, 0, 0, 0, 0, 0);
}

// --- pet_salon/upgrade_pet_at_salon --------------------------------------------------------------

void CSNGNew_PetInfo::upgrade_pet_at_salon()
{
    // Checks level and money locally, then posts the request. Neither the pet nor the currency is
    // changed here; the grade rises only with a successful answer. As with the stats, a request
    // still in flight blocks a second one.
    if (!m_showPet || !m_showPet->getPetInfo() || !m_showPet->getPetData() || m_upgradeAsked)
        return;
    const PetInfo* record = m_showPet->getPetInfo();
    const PetData* kind = m_showPet->getPetData();
    // getBasicLoyal serves as the level the upgrade needs: with 20, a pet of level 19 gets the
    // message and one of level 20 goes on.
    if (static_cast<unsigned>(record->getLevel()) < kind->getBasicLoyal()) {
        const auto need = formatChecked(text(kTextUpgradeLevel), kTextCapacity, "pet info",
                                        static_cast<int>(kind->getBasicLoyal()));
        CZQWndControler::messageBoxText(text(kTextUpgradeTitle), need.value_or(""));
        return;
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    // Only the two known cost kinds are checked against the player's currency; any other kind goes
    // on to the request without a check. When there is no controller to ask, a cash or gold
    // upgrade ends here.
    const int cost = static_cast<int>(kind->getUpgradeCost());
    if (kind->getUpgradeCostKind() == kCostCash && !(ctrl && ctrl->fnCheckCashGold(kCurrencyCash, cost)))
        return;
    if (kind->getUpgradeCostKind() == kCostGold && !(ctrl && ctrl->fnCheckCashGold(kCurrencyGold, cost)))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(record->getIndex());
    if (!cafereq::post(kUpgradeGate, kUpgradeCategory, kUpgradeCommand, params, this,
                       httpresponse_selector(&CSNGNew_PetInfo::upgrade_pet_at_salon_from_server), kUpgradeTag))
        return;
    // Set only once the post was accepted. Set earlier, a refused post would block later upgrades,
    // since no answer would come to clear it.
    m_upgradeAsked = m_showPet;
}

void CSNGNew_PetInfo::upgrade_pet_at_salon_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Emptied before the checks below, so that after a failure, which changes nothing on the pet,
    // the upgrade can be tried again.
    const engine::RefPtr<CZQPet> asked = std::move(m_upgradeAsked);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked || !asked->getPetInfo())
        return;
    PetInfo* record = asked->getPetInfo();
    AnswerDocument doc;
    doc.parseFromFirstTag(reply.text());
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* upgraded = root ? root->first_node("UgradePet") : nullptr;
    if (upgraded) {
        // Held from before setPetData, because the fallback kind number and the popup need the
        // previous kind.
        PetData* old = asked->getPetData();
        // The answer names the new kind; without it the line's next kind number.
        int next = attributeAs<int>(upgraded, "Kind");
        // Example: a pet of kind 41 whose answer carries no usable number becomes kind 42.
        if (next <= 0 && old)
            next = old->getKind() + 1;
        CZQPetData* table = CZQPetData::_sm_SharedPetData;
        PetData* data = table && next > 0 ? table->getPetData(next) : nullptr;
        // When the lookup finds no data the pet keeps its kind, and the steps after this block
        // work from its present grade.
        if (data) {
            const int grade = data->getRare();
            // The grade before is taken as one less than the new one and not read from the old
            // kind: a new grade 4 passes 3 and 4.
            petcareApi().CSNGGradeUpWnd.setshow_PopUpGrade(true, 0, grade - 1, grade, old ? old->getSubSpecies() : 0,
                                                           data);
            // The pet's data pointer and the kind number in its record must change together, or
            // the two would describe different kinds.
            asked->setPetData(data);
            record->setKind(static_cast<int16_t>(next));
            // Grade 11 is the last that recolours the label; above it the label keeps the colour
            // it had.
            const auto colour = gradeColour(grade);
            if (engine::LabelTTF* name = asked->getPetNameLabel(); name && colour && grade <= kLastColouredMapGrade)
                name->setColor(*colour);
        }
        // Read again from the pet, as the kind may not have changed above.
        const int grade = asked->getPetData() ? asked->getPetData()->getRare() : 0;
        const auto skills = skillStrings(grade);
        // An empty text means the grade sets nothing in this slot, so the skill held so far stays.
        if (!skills[0].empty())
            record->setstrSkill_1(skills[0]);
        if (!skills[1].empty())
            record->setstrSkill_2(skills[1]);
        if (!skills[2].empty())
            record->setstrSkill_3(skills[2]);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestUpgrade, 0, 0, 0, 0, 0, 0, 0);
        // The window is refilled only after kind and skills are in place, so that it shows the new
        // grade.
        const bool shown = m_showPet == asked && isVisible();
        if (shown)
            setShow(asked.get());
        const PetData* now = asked->getPetData();
        // For sub species 2, grade 4 and level 20 this gives "PSub:2; PRating:4; PL:20;".
        const std::string detail =
            now ? "PSub:" + std::to_string(now->getSubSpecies()) + "; PRating:" + std::to_string(now->getRare()) +
                      "; PL:" + std::to_string(record->getLevel()) + ";"
                : std::string();
        logDetail(kUpgradeCategory, kUpgradeCommand, detail);
    }
    // Read and cleared by the next close, which offers the grade's pet package.
    if (m_showPet == asked)
        m_closePackageGrade = asked->getPetData() ? asked->getPetData()->getRare() : 0;
}
