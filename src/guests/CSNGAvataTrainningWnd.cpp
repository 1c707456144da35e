/*
 * Shows what one more training level of a stat would bring and starts the training.
 * setShow_TrainningWnd stores the kind and fills the labels from the player's data. The train
 * button only sends a request through the profile window and changes no number here, so new values
 * appear when setShow_TrainningWnd is called again. Change_Action and End_Action share the
 * m_animating flag with EventPro, which drops touches while it is set.
 */
#include "guests/CSNGAvataTrainningWnd.h"

#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/LabelTTF.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/WndLayout.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kTextBuffer = 256;
constexpr int kGoldCurrency = 19;
constexpr float kFadeSeconds = 0.3f;
// Each label starts 0.05 s after the one before. The last of the 15 in kFadeOrder starts at 0.75 s
// and is fully visible at 1.05 s.
constexpr float kFadeStep = 0.05f;
// Tag of the action that ends the change animation; a new change restarts it.
constexpr int kEndActionTag = 0x7419;

// The labels that fade in one after the other during a change (53 fades at once, before them).
constexpr int kFadeOrder[] = {
    CSNGAvataTrainningWnd::kLevelNext,   CSNGAvataTrainningWnd::kLevelGain,   CSNGAvataTrainningWnd::kLevelCap,
    CSNGAvataTrainningWnd::kStatNow,     CSNGAvataTrainningWnd::kStatNext,    CSNGAvataTrainningWnd::kStatGain,
    CSNGAvataTrainningWnd::kStatCap,     CSNGAvataTrainningWnd::kEffect1Now,  CSNGAvataTrainningWnd::kEffect1Next,
    CSNGAvataTrainningWnd::kEffect1Gain, CSNGAvataTrainningWnd::kEffect1Cap,  CSNGAvataTrainningWnd::kEffect2Now,
    CSNGAvataTrainningWnd::kEffect2Next, CSNGAvataTrainningWnd::kEffect2Gain, CSNGAvataTrainningWnd::kEffect2Cap,
};

CSNGUser* player() { return appApi().CZQGameLayer.getUser(); }

// Null without a player. The callers then work with 0 for levels and gold.
const UserData* record()
{
    const CSNGUser* u = player();
    return u ? u->getUserData() : nullptr;
}

// The plus sign is fixed, so the helpers expect an increase of 0 or more.
std::string gain(int n) { return "(+" + std::to_string(n) + ")"; }
std::string percent(int n) { return std::to_string(n) + "%"; }
std::string percentGain(int n) { return "(+" + std::to_string(n) + "%)"; }

} // namespace

CSNGAvataTrainningWnd::CSNGAvataTrainningWnd() = default;
CSNGAvataTrainningWnd::~CSNGAvataTrainningWnd() = default;

CSNGAvataTrainningWnd* CSNGAvataTrainningWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAvataTrainningWnd>(WndSlot::AvataTrainningWnd) : nullptr;
}

bool CSNGAvataTrainningWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* CSNGAvataTrainningWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

int CSNGAvataTrainningWnd::trainingLevel(int kind)
{
    const UserData* r = record();
    if (!r)
        return 0;
    switch (kind) {
    case kKindHealth: return r->getUserHealthLevel();
    case kKindSkill: return r->getUserSkillLevel();
    case kKindKindness: return r->getUserKindnessLevel();
    default: return 0;
    }
}

// Asks the table for the level after the current one: at level 4 it reads the cost of level 5.
// Both the cost label and the gold check in EventPro use it, so the price shown follows the same
// rule as the price tested.
int CSNGAvataTrainningWnd::nextLevelCost(int kind)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables ? tables->getUserInfo_LevelCost(trainingLevel(kind) + 1, kind) : 0;
}

void CSNGAvataTrainningWnd::setShow_TrainningWnd(bool show, int kind)
{
    readLayoutHidden(*this);
    if (!show) {
        // The kind goes back to 0, which stands for no stat.
        m_kind = 0;
        setVisible(false);
        return;
    }
    m_kind = kind;
    // A kind below 1 is stored, but no label is filled and the window is not shown.
    if (kind < 1)
        return;
    if (isVisible())
        Change_Action();
    fillLabels();
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

// Fills all columns from three values of the stat: d is the value now, n the value after one more
// level and f the value at the cap. The effects are computed from these here, so a change to an
// effect's formula has to be made in its now, next, gain and cap labels together.
void CSNGAvataTrainningWnd::fillLabels()
{
    const UserData* r = record();
    const CSNGUser* u = player();
    const int kind = m_kind;
    const int level = trainingLevel(kind);
    const int cap = r ? r->getLevel() : 0;

    setLabel(kNowHeader, kTextNow);
    setLabel(kNextHeader, kTextNext);
    setLabel(kCapHeader, kTextCap);
    setLabel(kGainHeader, kTextGain);

    const std::string levelFormat = text(kTextLevel);
    auto levelText = [&](int n) {
        // A level text that does not pass the check leaves the label empty.
        return formatChecked(levelFormat, kTextBuffer, "training level", n).value_or(std::string());
    };
    setLabel(kLevelNow, levelText(level));
    setLabel(kLevelNext, levelText(level + 1));
    setLabel(kLevelGain, gain(1));
    setLabel(kLevelCap, levelText(cap));

    // g is what one training level adds to the stat: 2 for health, 1 for the others. The starting
    // values of g and title are those of kindness, so the default branch sets only d and f.
    int d = 0, f = 0, g = 1, title = kTextKindnessStat;
    switch (kind) {
    case kKindHealth:
        d = u ? u->getUser_HealthStat() : 0;
        f = u ? u->getUser_HealthMaxStat() : 0;
        g = 2;
        title = kTextHealthStat;
        break;
    case kKindSkill:
        d = u ? u->getUser_SkillStat() : 0;
        f = u ? u->getUser_SkillMaxStat() : 0;
        title = kTextSkillStat;
        break;
    default:
        d = u ? u->getUser_KindnessStat() : 0;
        f = u ? u->getUser_KindnessMaxStat() : 0;
        break;
    }
    // With a health stat of 20, n is 22.
    const int n = d + g;
    setLabel(kStatTitle, title);
    setLabel(kStatNow, std::to_string(d));
    setLabel(kStatNext, std::to_string(n));
    setLabel(kStatGain, gain(g));
    setLabel(kStatCap, std::to_string(f));

    switch (kind) {
    case kKindHealth:
        // Stamina maximum and recharge follow from the health stat.
        setLabel(kEffect1Title, kTextStaminaMax);
        // A stat of 20 gives 3 * 20 + 48 = 108 now and 114 next. The 48 cancels out in the gain,
        // which leaves 3 * 2 = 6.
        setLabel(kEffect1Now, std::to_string(3 * d + 48));
        setLabel(kEffect1Next, std::to_string(3 * n + 48));
        setLabel(kEffect1Gain, gain(3 * g));
        setLabel(kEffect1Cap, std::to_string(3 * f + 48));
        setLabel(kEffect2Title, kTextStaminaRecharge);
        // Whole-number division, so the recharge moves only when the stat passes a multiple of 7:
        // from 20 to 22 it goes from 10 to 11, from 14 to 16 it stays at 10.
        setLabel(kEffect2Now, std::to_string(d / 7 + 8));
        setLabel(kEffect2Next, std::to_string(n / 7 + 8));
        // The gain is the difference of the two rounded values. Dividing g by 7 would show 0 every
        // time.
        setLabel(kEffect2Gain, gain(n / 7 - d / 7));
        setLabel(kEffect2Cap, std::to_string(f / 7 + 8));
        // Switched on explicitly, because the same window hides it for kindness.
        setShown(kSecondRowBack, true);
        break;
    case kKindSkill:
        setLabel(kEffect1Title, kTextSkillEffect1);
        setLabel(kEffect1Now, percent(d / 3));
        setLabel(kEffect1Next, percent(n / 3));
        // Rounded in the same way: a stat going from 8 to 9 shows 2%, 3% and (+1%), from 9 to 10
        // it shows 3%, 3% and (+0%).
        setLabel(kEffect1Gain, percentGain(n / 3 - d / 3));
        setLabel(kEffect1Cap, percent(f / 3));
        setLabel(kEffect2Title, kTextSkillEffect2);
        setLabel(kEffect2Now, percent(d));
        setLabel(kEffect2Next, percent(n));
        setLabel(kEffect2Gain, percentGain(g));
        setLabel(kEffect2Cap, percent(f));
        setShown(kSecondRowBack, true);
        break;
    default:
        setLabel(kEffect1Title, kTextKindnessEffect);
        setLabel(kEffect1Now, percent(d));
        setLabel(kEffect1Next, percent(n));
        setLabel(kEffect1Gain, percentGain(g));
        setLabel(kEffect1Cap, percent(f));
        // Kindness has a single effect.
        for (int index : {kEffect2Title, kEffect2Now, kEffect2Next, kEffect2Gain, kEffect2Cap})
            setLabel(index, std::string());
        setShown(kSecondRowBack, false);
        break;
    }

    setLabel(kCost, std::to_string(nextLevelCost(kind)));
    setLabel(kTitle, kTextTitleBase + kind);
    for (int index : {kKindPicture, kKindPicture2})
        if (CZQBaseSpriteWnd* picture = WndAtIndex(index))
            picture->ChangeFrame(static_cast<unsigned>(kind - 1));
}

// Blocks the buttons, restarts the fade of every value label and schedules End_Action to lift the
// block after kChangeBlock seconds. It may be called again while an earlier change is still
// running.
void CSNGAvataTrainningWnd::Change_Action()
{
    m_animating = 1;
    auto fadeIn = [this](int index, float delay) {
        CZQLabelTTFWnd* l = label(index);
        engine::LabelTTF* textNode = l ? l->getLabelTTF() : nullptr;
        if (!textNode)
            return;
        // Ends a fade left from an earlier change, so that two do not drive the same opacity.
        textNode->stopAllActions();
        // Hidden at once, not when the delay ends; otherwise a waiting label would stand at full
        // strength and then vanish before fading in.
        textNode->setOpacity(0);
        if (delay > 0)
            textNode->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                         engine::FadeIn::create(kFadeSeconds)));
        else
            textNode->runAction(engine::FadeIn::create(kFadeSeconds));
    };
    fadeIn(kLevelNow, 0);
    float delay = 0;
    for (int index : kFadeOrder) {
        delay += kFadeStep;
        fadeIn(index, delay);
    }
    // An end action left from an earlier change would clear the flag in the middle of this one.
    stopActionByTag(kEndActionTag);
    engine::Action* end = engine::Sequence::create(
        engine::DelayTime::create(kChangeBlock),
        engine::CallFuncND::create(this, callfuncND_selector(&CSNGAvataTrainningWnd::End_Action), nullptr));
    if (end) {
        end->setTag(kEndActionTag);
        runAction(end);
    } else {
        // With no action to call End_Action, the flag would stay set and the buttons would stay
        // blocked.
        m_animating = 0;
    }
}

void CSNGAvataTrainningWnd::End_Action(engine::Node*, void*) { m_animating = 0; }

int CSNGAvataTrainningWnd::EventPro(stWndEventPrc event)
{
    // The block covers the close button as well as the train button.
    if (event.message != WND_MSG_ENDED || m_animating)
        return 1;
    switch (event.index) {
    case kTrain: {
        const int cost = nextLevelCost(m_kind);
        const UserData* r = record();
        const long long gold = r ? r->getGold() : 0;
        // Gold equal to the cost is enough: 500 gold pays for a cost of 500. When it is short, the
        // controller gets the currency and the full cost, not the missing part, and no training
        // request is sent.
        if (gold < cost) {
            if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
                ctrl->fnCheckCashGold(kGoldCurrency, cost);
        } else if (CSNGAvataWnd* profile = CSNGAvataWnd::shared()) {
            profile->Sendserver_increase_skill_level(m_kind);
        }
        break;
    }
    case kClose:
        // Hides the popup first and then lets the profile window, if there is one, update its
        // upgrade buttons.
        setShow_TrainningWnd(false, 0);
        if (CSNGAvataWnd* profile = CSNGAvataWnd::shared())
            profile->setting_UpGradeButtonAction();
        break;
    default: break;
    }
    return 1;
}
