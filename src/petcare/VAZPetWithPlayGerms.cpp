// The germ game: normal germs are tapped away, decoys left alone; from score 11 a boss appears
// that takes five taps, and its end wakes the pet and wins the game.
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "petcare/VAZPetWithPlay.h"
#include "pets/CZQPet.h"
#include "ui/CZQProgressWnd.h"

namespace {

constexpr const char* kGermPicture = "petcare_virusa.spr";
constexpr const char* kDecoyPicture = "petcare_virusb.spr";
constexpr const char* kBurstPicture = "eff_petcare_virus.spr";
constexpr engine::Point kBurstAt{40, 40};
constexpr int kBurstZ = 11000;
constexpr int kBurstTag = 11000;
// A decoy plays its animation this many times before it fades and turns.
constexpr int kDecoyPlays = 3;
constexpr int kGermZ = 10001;

// Germ controls wanted by score: 2 below 2, 3 below 5, 5 up to 10, none from 11.
int wantedGerms(int score)
{
    if (score < 2)
        return 2;
    if (score < 5)
        return 3;
    if (score <= 10)
        return 5;
    return 0;
}

// Places: a side of the window, then a spot inside its band.
constexpr int kLeftX = 20;
// The draw is added to a side's start, so a germ's x is 20 to 144 on the left or 280 to 404 on the
// right, and its y is 100 to 289. No germ is started from an x between the two bands.
constexpr int kRightX = 280;
constexpr unsigned kBandWidth = 125;
constexpr int kTopY = 100;
constexpr unsigned kBandHeight = 190;

constexpr int kBossScore = 11;
constexpr int kBossHits = 5;
// Boss mode starts at score 11 and each boss tap adds one, so five taps give 11 + 5 = 16.
// CB_SelfKill waits for this score: kBossScore, kBossHits and this value have to change together.
constexpr int kBossResetScore = 16;
// The last score at which a decoy may still be chosen: 6 allows one, 7 does not.
constexpr int kNoDecoyScore = 6;
constexpr engine::Point kBossAt{250, 175};
constexpr float kBossScale = 3.0f;
constexpr engine::Point kAsideAt{200, 175};
constexpr float kFadeSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.3f;
constexpr int kBossStep = 4;
constexpr int kFull = 100;
constexpr int kFinishTicks = 12;
constexpr unsigned short kWakeMotionBase = 13;
constexpr unsigned char kWakeDirection = 3;
constexpr int kWakeMotions = 3;

uint32_t nextDraw() { return CWellRandom::getInstance()->WELLRNG512a(); }

// The seconds of one run of a sprite's animation.
float oneRun(const CZQBaseSprite* sprite) { return sprite ? static_cast<float>(sprite->getAniTime()) / 1000.0f : 0; }

} // namespace

// Emptying the slot also clears its boss flag, which ends boss mode when slot 0 is reset. Late
// callbacks carry a slot number, find no control there and return.
void VAZPetWithPlay::removeGerms()
{
    for (GermSlot& g : m_germs) {
        if (g.control)
            g.control->removeFromParentAndCleanup(true);
        g = GermSlot{};
    }
}

// Idle until BossKillAndPetWakeUp raises the count from 0 to 1. From then on each tick adds one,
// so the window closes on the eleventh tick, when the count reaches 12.
void VAZPetWithPlay::VirusTick(float)
{
    if (m_finishCount <= 0)
        return;
    ++m_finishCount;
    // The pet may have gone over to another motion since the last tick; the chosen wake motion, 13
    // to 15, is put back until the window closes.
    if (CZQPet* pet = m_carePet.get(); pet && pet->getCurMotion() != kWakeMotionBase + m_wakeMotion) {
        pet->ChangeMotion(static_cast<unsigned short>(kWakeMotionBase + m_wakeMotion));
        pet->ChangeDirection(kWakeDirection);
    }
    if (m_finishCount >= kFinishTicks)
        fnShow(false, 0, nullptr);
}

// Tops the germs up to the number the score asks for and takes none away. Slots are counted by
// their control, so a germ that is bursting or fading still counts: its control is used again.
// Going from score 1 to 2 with two controls wants three and makes one; from score 11 the wanted
// number is 0 and the loop does not run.
void VAZPetWithPlay::VirusCountCheck()
{
    int made = 0;
    for (const GermSlot& g : m_germs)
        made += g.control ? 1 : 0;
    for (int i = made; i < wantedGerms(m_germScore); ++i)
        CreateVIrus();
}

// Fills the lowest free slot and does nothing when all six are taken. Slot 0 is therefore filled
// first, which matters because ResetVirus makes the boss out of slot 0.
void VAZPetWithPlay::CreateVIrus()
{
    for (int slot = 0; slot < kGermSlots; ++slot) {
        GermSlot& g = m_germs[static_cast<std::size_t>(slot)];
        if (g.control)
            continue;
        auto* control = new CZQBaseSpriteWnd();
        control->CreateWnd(this, kGermPicture, kGermZ + slot, true);
        g.control = control;
        g.hits = 1;
        g.bad = false;
        g.dead = false;
        // fnTouchVirus subtracts kGermFirst from this index to find the slot again, so a touch on
        // control 1003 means slot 3.
        control->SetIndex(kGermFirst + slot);
        control->setVisible(true);
        fnRandomVirusPos(control, slot);
        return;
    }
}

// A place that overlaps no other germ; after a bounded number of tries the last one tried, so a
// full window never hangs the game.
void VAZPetWithPlay::fnRandomVirusPos(CZQBaseSpriteWnd* control, int slot)
{
    if (!control)
        return;
    const engine::Size mine = control->getContentSize();
    int x = 0;
    int y = 0;
    for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
        const uint32_t side = nextDraw() & 1u;
        x = (side == 0 ? kLeftX : kRightX) + static_cast<int>(nextDraw() % kBandWidth);
        y = kTopY + static_cast<int>(nextDraw() % kBandHeight);
        const int w = static_cast<int>(mine.width);
        const int h = static_cast<int>(mine.height);
        bool refused = false;
        for (int other = 0; other < kGermSlots && !refused; ++other) {
            const GermSlot& g = m_germs[static_cast<std::size_t>(other)];
            // The germ's own slot is skipped, since a germ being moved would otherwise be refused
            // by its own former place.
            if (other == slot || !g.control)
                continue;
            const int ox = static_cast<int>(g.control->getPositionX());
            const int oy = static_cast<int>(g.control->getPositionY());
            const int ow = static_cast<int>(g.control->getContentSize().width);
            const int oh = static_cast<int>(g.control->getContentSize().height);
            // Tests whether the left or right edge of the new place falls within the other germ's
            // width, and the next line does the same for the height. With both 80 wide and the
            // other at x 100, a new x of 150 lies within 100 to 180 and hits, while 190 does not.
            // Touching edges count as a hit, and a place is refused only when both directions hit.
            const bool acrossHit = (ox <= x && x <= ox + ow) || (ox <= x + w && x + w <= ox + ow);
            const bool downHit = (oy <= y && y <= oy + oh) || (oy <= y + h && y + h <= oy + oh);
            refused = acrossHit && downHit;
        }
        if (!refused)
            break;
    }
    control->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void VAZPetWithPlay::fnTouchVirus(int index)
{
    const int slot = index - kGermFirst;
    if (slot < 0 || slot >= kGermSlots)
        return;
    GermSlot& g = m_germs[static_cast<std::size_t>(slot)];
    // A dead germ is still on the window while it bursts and fades; further taps on it must not
    // count twice.
    if (g.dead || !g.control)
        return;
    // The hits before this tap tell the boss's last one: it fills the bar to 100 and leaves its
    // burst to the end of the method, while the four earlier ones burst here and add 4 each. A
    // game without decoys brings 5 x 10 + 6 x 5 = 80 up to the boss, then 4 x 4 makes 96, and the
    // last tap 100.
    const int before = g.hits;
    --g.hits;
    if (m_germs[0].boss) {
        ++m_germScore;
        if (before <= 1) {
            m_germProgress = kFull;
        } else {
            burst(slot);
            m_germProgress += kBossStep;
        }
        setBar(static_cast<float>(m_germProgress));
    }
    if (g.hits < 0)
        g.hits = 0;
    if (g.hits > 0)
        return;
    // Has to be set before the burst, which stops the germ's running actions only when it is dead.
    // A decoy has one hit like a normal germ, so it dies here too; whether the tap was right is
    // judged later, in VirusProgress.
    g.dead = true;
    burst(slot);
}

engine::Node* VAZPetWithPlay::burstOf(const CZQBaseSpriteWnd* germ)
{
    return germ ? germ->getChildByTag(kBurstTag) : nullptr;
}

// The burst plays once over the germ, hides and hands the germ to CB_SelfKill.
void VAZPetWithPlay::burst(int slot)
{
    CZQBaseSpriteWnd* germ = m_germs[static_cast<std::size_t>(slot)].control;
    if (!germ)
        return;
    if (engine::Node* old = burstOf(germ))
        old->removeFromParentAndCleanup(true);
    // A germ that is done for stops what it was doing (a decoy's own timer among them).
    if (m_germs[static_cast<std::size_t>(slot)].dead)
        germ->stopAllActions();
    CZQBaseSprite* sprite = CZQBaseSprite::create(kBurstPicture);
    // Without the burst picture its end is reported at once, so the germ is still judged and the
    // game goes on.
    if (!sprite) {
        CB_SelfKill(slot);
        return;
    }
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(kBurstAt);
    germ->addChild(sprite, kBurstZ, kBurstTag);
    sprite->StartAnimation();
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(oneRun(sprite)), engine::Hide::create(),
                                               engine::CallFunc::create([this, slot] { CB_SelfKill(slot); })));
}

void VAZPetWithPlay::CB_SelfKill(int slot)
{
    if (slot < 0 || slot >= kGermSlots)
        return;
    GermSlot& g = m_germs[static_cast<std::size_t>(slot)];
    if (!g.control)
        return;
    if (engine::Node* b = burstOf(g.control))
        b->removeFromParentAndCleanup(true);
    // In boss mode a finished burst leads on only from score 16. After the first four boss taps it
    // is simply taken away, and a normal germ whose burst ends after the boss has come in is not
    // judged either.
    if (m_germs[0].boss) {
        if (m_germScore >= kBossResetScore)
            CB_ResetVirus(slot);
        return;
    }
    if (!g.dead)
        return;  // a boss burst on a germ that still has hits
    g.control->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                  engine::CallFunc::create([this, slot] { CB_ResetVirus(slot); })));
}

// Judges the finished germ first, then gives its slot a new one. VirusProgress returns true in
// boss mode, where no new germ is wanted.
void VAZPetWithPlay::CB_ResetVirus(int slot)
{
    if (VirusProgress(slot))
        return;
    CB_ChangeImg(slot);
}

// Reached after a judgement and from a decoy's own timer. The timer's way skips VirusProgress, so
// a decoy left alone changes neither score nor progress.
void VAZPetWithPlay::CB_ChangeImg(int slot)
{
    if (slot < 0 || slot >= kGermSlots)
        return;
    GermSlot& g = m_germs[static_cast<std::size_t>(slot)];
    if (!ResetVirus(slot) && g.control)
        fnRandomVirusPos(g.control, slot);
    // In boss mode the boss's entrance and the others' making way run their own actions.
    if (!g.control || m_germs[0].boss)
        return;
    // Read after ResetVirus, which has just decided the new kind. A decoy's animation already
    // runs, because its lifetime is counted from there; a normal germ starts moving once it has
    // faded in.
    const bool decoy = g.bad;
    CZQBaseSpriteWnd* control = g.control;
    control->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeInSeconds),
                                                engine::CallFunc::create([control, decoy] {
                                                    if (!decoy && control->getWndSprite())
                                                        control->getWndSprite()->StartAnimation();
                                                })));
}

// Returns true when the slot must not be refilled because boss mode is on. Otherwise it books the
// tap, adds germs if the new score wants them and returns false.
bool VAZPetWithPlay::VirusProgress(int slot)
{
    GermSlot& g = m_germs[static_cast<std::size_t>(slot)];
    if (m_finishCount != 0) {
        setBar(static_cast<float>(m_germProgress));
        return false;
    }
    if (m_germs[0].boss) {
        // The boss's end may be started only once, as its last step is BossKillAndPetWakeUp, which
        // reports the win.
        if (!m_bossShaken) {
            m_bossShaken = true;
            // The boss shakes for 1.3 s and fades out over 0.5 s; then the pet wakes.
            if (CZQBaseSpriteWnd* boss = m_germs[0].control) {
                // One swing right and back takes 0.2 s, six take 1.2 s. The 20 to the left before
                // and the 20 to the right after make it swing evenly around its place and end
                // where it began.
                engine::FiniteTimeAction* shake = engine::Sequence::create(engine::MoveBy::create(0.1f, {40, 0}),
                                                                          engine::MoveBy::create(0.1f, {-40, 0}));
                boss->runAction(engine::Sequence::create(
                    engine::MoveBy::create(0.05f, {-20, 0}), engine::Repeat::create(shake, 6),
                    engine::MoveBy::create(0.05f, {20, 0}), engine::FadeOut::create(kFadeSeconds),
                    engine::CallFunc::create(this, engine::callfunc_selector(&VAZPetWithPlay::BossKillAndPetWakeUp))));
            }
        }
        return true;
    }
    // The step follows the score before this tap: 10 up to score 4, 5 from 5 to 10. A normal germ
    // at score 4 thus adds 10 and makes the score 5.
    const int step = m_germScore <= 4 ? 10 : m_germScore <= 10 ? 5 : 0;
    if (g.bad) {
        m_germProgress -= step;
        m_germScore = std::max(0, m_germScore - 1);
    } else {
        m_germProgress += step;
        ++m_germScore;
    }
    VirusCountCheck();
    // Marks the slot as no normal germ while its next kind is drawn; otherwise GoodCopBadCopChose
    // would find this finished germ and take it for the normal one that has to remain.
    g.bad = true;
    g.dead = false;
    setBar(static_cast<float>(m_germProgress));
    return false;
}

// True chooses a normal germ, false a decoy. The chance of a decoy is 10 percent below score 2, 30
// percent from 2 to 4 and 40 percent at 5 and 6. At score 3 a draw of 75 is not below 70, so it
// gives a decoy, provided that another slot holds a normal germ; this keeps the window from
// filling up with decoys alone.
bool VAZPetWithPlay::GoodCopBadCopChose()
{
    if (m_germScore > kNoDecoyScore)
        return true;
    const uint32_t r = nextDraw() % 100;
    const uint32_t normalBelow = m_germScore < 2 ? 90 : m_germScore <= 4 ? 70 : 60;
    if (r < normalBelow)
        return true;
    for (const GermSlot& g : m_germs)
        if (g.control && !g.bad)
            return false;
    return true;
}

// Gives the slot its next kind, or starts boss mode at score 11. The result says whether boss mode
// is on: if not, CB_ChangeImg finds the germ a new place.
bool VAZPetWithPlay::ResetVirus(int slot)
{
    GermSlot& g = m_germs[static_cast<std::size_t>(slot)];
    if (!g.control)
        return m_germs[0].boss;
    if (GoodCopBadCopChose()) {
        g.control->setWndImage(kGermPicture, 0, false);
        g.bad = false;
        if (m_germScore < kBossScore) {
            g.hits = 1;
        } else if (m_germScore < kBossResetScore && !m_germs[0].boss) {
            // The boss is slot 0, whichever slot's germ brought the score to 11.
            GermSlot& boss = m_germs[0];
            if (boss.control) {
                boss.hits = kBossHits;
                boss.boss = true;
                boss.dead = false;
                boss.bad = false;
                boss.control->setWndImage(kGermPicture, 0, false);
                // Ends a fade or decoy timer still waiting on this control; its callback would
                // otherwise run CB_ChangeImg in the middle of the boss's entrance.
                boss.control->stopAllActions();
                boss.control->setAnchorPoint({0.5f, 0.5f});
                boss.control->setPosition(kBossAt);
                boss.control->setScale(kBossScale);
                boss.control->setVisible(true);
                if (CZQBaseSprite* sprite = boss.control->getWndSprite()) {
                    sprite->stopAllActions();
                    sprite->setOpacity(255);
                    // It swells in: 1.5, 0.9, a pause, 1.8, 0.7, a pause, then full size.
                    sprite->runAction(engine::Sequence::create(
                        engine::ScaleTo::create(0.5f, 1.5f), engine::ScaleTo::create(0.5f, 0.9f),
                        engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.3f, 1.8f),
                        engine::ScaleTo::create(0.3f, 0.7f), engine::DelayTime::create(0.1f),
                        engine::ScaleTo::create(0.1f, kBossScale),
                        engine::CallFunc::create([sprite] { sprite->StartAnimation(); })));
                }
            }
            for (int other = 1; other < kGermSlots; ++other)
                if (CZQBaseSpriteWnd* c = m_germs[static_cast<std::size_t>(other)].control) {
                    c->stopAllActions();
                    if (CZQBaseSprite* sprite = c->getWndSprite()) {
                        sprite->StopAnimation();
                        sprite->stopAllActions();
                    }
                    // They make way: to the side while fading, then hidden.
                    c->runAction(engine::Sequence::create(
                        engine::Spawn::create(engine::MoveTo::create(kFadeSeconds, kAsideAt),
                                              engine::FadeOut::create(kFadeSeconds)),
                        engine::Hide::create()));
                }
        }
    } else if (m_germScore < kBossScore) {
        g.hits = 1;
        g.bad = true;
        g.control->setWndImage(kDecoyPicture, 0, false);
        // Left alone it plays three times, fades and turns into a new germ.
        CZQBaseSprite* sprite = g.control->getWndSprite();
        if (sprite)
            sprite->StartAnimation();
        // The wait is three runs of the animation: at 800 ms a run the decoy stays 2.4 s before
        // its fade. Without a sprite the run counts as 0 and the fade starts at once. A tap before
        // the end stops this sequence in burst.
        g.control->runAction(engine::Sequence::create(
            engine::DelayTime::create(kDecoyPlays * oneRun(sprite)), engine::FadeOut::create(kFadeSeconds),
            engine::CallFunc::create([this, slot] { CB_ChangeImg(slot); })));
    }
    return m_germs[0].boss;
}

void VAZPetWithPlay::BossKillAndPetWakeUp()
{
    if (m_germs[0].hits > 0)
        return;
    // Anchor and scale are put back and the controls hidden, not removed: this runs as the last
    // step of the boss's own sequence.
    for (GermSlot& g : m_germs)
        if (g.control) {
            g.control->setAnchorPoint({0, 1});
            g.control->setScale(1.0f);
            if (CZQBaseSprite* sprite = g.control->getWndSprite())
                sprite->setScale(1.0f);
            g.control->setVisible(false);
        }
    // Starts the countdown in VirusTick.
    ++m_finishCount;
    m_wakeMotion = static_cast<int>(nextDraw() % kWakeMotions);
    if (CZQPet* pet = m_carePet.get()) {
        pet->ChangeMotion(static_cast<unsigned short>(kWakeMotionBase + m_wakeMotion));
        pet->ChangeDirection(kWakeDirection);
    }
    fnplay_pet();
}
