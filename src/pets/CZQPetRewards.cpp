// What the pet's server answers share: taking the wait gauge down, the source of a pet being
// placed, fly-outs and experience pops from the pet, the level rise of talk rewards and pet toys,
// and the quest and achievement reports of a sub-species.
#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/PetData.h"
#include "engine/render/ProgressTimer.h"
#include "net/JavaCalls.h"
#include "pets/CZQPet.h"
#include "quests/QuestsApi.h"
#include "ui/ZQSeverLodingBar.h"

namespace {

// Used when a gain is shown as two numbers, so that the second rises after the first.
constexpr float kSecondPopDelay = 0.7f;
// The rising text of an experience gain of nothing.
constexpr int kTextNoExp = 644;
constexpr float kNoExpTextSize = 22.0f;
constexpr float kNoExpTextSeconds = 2.0f;
constexpr engine::Color3B kNoExpTextColour{80, 214, 255};
constexpr int kMaxLoyal = 100;
constexpr int kVillageLevelRose = 64;

} // namespace

// May be called whether or not a gauge is up: without the gauge child it does nothing. That lets
// the request and answer methods call it on each way out without asking first.
void CZQPet::endWaitGauge()
{
    engine::Node* fill = getChildByTag(kTagWaitGauge2);
    if (!fill)
        return;
    // A fill that is no progress timer skips this step but is still handed over to be ended.
    if (auto* timer = dynamic_cast<engine::ProgressTimer*>(fill))
        timer->setPercentage(100);
    ZQSeverLodingBar::getSeverLodingBar()->EndLodingBar(fill);
}

// The first flag set wins, in the order shop, collection, social, inventory. A pet with no flag
// reads as 0, the same as one from the shop. ServerPostBuyPet sends this number as the source.
int CZQPet::sourceNumber() const
{
    if (getShop())
        return 0;
    if (getCollection())
        return 1;
    if (getSocial())
        return 2;
    if (getInven())
        return 3;
    return 0;
}

void CZQPet::clearSourceFlags()
{
    setShop(false);
    setCollection(false);
    setSocial(false);
    setInven(false);
}

engine::Point CZQPet::worldPosition() const
{
    // The pet's position is in its parent's space, so the parent converts it; without a parent the
    // raw position is returned.
    const engine::Node* parent = getParent();
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

void CZQPet::rewardFlyOut(int kind, int amount)
{
    CZQEffectAction::GetInstance()->SetEffectActionUI(worldPosition(), kind, 0.3f, 0.3f, amount, false);
}

void CZQPet::popExp(int amount, float delay)
{
    CZQEffectAction::GetInstance()->SetEffectAction_UpAni(this, 1, 0, delay, amount, nullptr, 0);
}

// Shows a gain as one or two numbers and answers true just when it beats the base. A gain of 150
// against a base of 100 pops 100, then 50 after 0.7 seconds; 80 against 100 pops once and gives
// false.
bool CZQPet::popExpAgainstBase(int exp, int base)
{
    if (exp <= 0) {
        popExp(exp, 0);
        const PetInfo* info = getPetInfo();
        const int level = info ? info->getLevel() : 0;
        // A pet without a record counts as level 0 and so gets no text, nor does a pet at level
        // 100.
        if (level >= 1 && level <= 99)
            CZQEffectAction::GetInstance()->SetEffect_Text_Up_ToTarget(this, engine::Point(), text(kTextNoExp).c_str(),
                                                                       kNoExpTextSize, kNoExpTextSeconds,
                                                                       kNoExpTextColour);
        return false;
    }
    if (exp > base) {
        popExp(base, 0);
        popExp(exp - base, kSecondPopDelay);
        return true;
    }
    popExp(exp, 0);
    return false;
}

// Does not compare the two levels; the caller decides that there was a rise. An old level of 0 is
// turned away, so a pet at level 0 gets neither loyalty nor the quest report.
void CZQPet::levelRise(int oldLevel, int newLevel)
{
    PetInfo* info = getPetInfo();
    if (!info || oldLevel == 0)
        return;
    // One point of loyalty per rise, held at 100: 99 becomes 100, and 100 stays.
    info->setLoyal(static_cast<uint16_t>(std::min(info->getLoyal() + 1, kMaxLoyal)));
    StartLevelUpAni(false);
    info->setLevel(newLevel);
    if (m_EffUpStatus && m_EffUpStatus->isVisible())
        m_EffUpStatus->setVisible(false);
    setLevelUpCheck(true);
    setHP_Max(false);
    villageQuest(kVillageLevelRose, true);
}

void CZQPet::villageQuest(int kind, bool withSubSpecies)
{
    const PetData* row = getPetData();
    // The sub-species is sent as 0 when it is not wanted or the pet has no data row.
    const int sub = withSubSpecies && row ? row->getSubSpecies() : 0;
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, sub, 0, 0, 0, 0, 0, 0);
}

void CZQPet::reportAchievement()
{
    if (!appApi().CZQGameLayer.getIsGoogleLogin())
        return;
    const PetData* row = getPetData();
    // A pet without a data row becomes -1, which matches no case, so nothing is reported for it.
    switch (row ? row->getSubSpecies() : -1) {
    case 2: setAddGoogleAchive(9); break;
    case 6: setAddGoogleAchive(10); break;
    case 8: setAddGoogleAchive(11); break;
    case 18: setAddGoogleAchive(12); break;
    case 11: setAddGoogleAchive(13); break;
    default: break;
    }
}
