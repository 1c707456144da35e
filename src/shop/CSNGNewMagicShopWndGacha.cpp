// The mystery store's gacha page: the box draw (mystery_store/gacha_mystery_store_item with the
// box fields), and the card reveal that shows the drawn good before the result popup. The close
// stack is locked from the reveal's start to its end, so the back key cannot cut the chain.
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGMagicGachaItemWnd.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicStoreState.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;

constexpr const char* kCategory = "mystery_store";
constexpr const char* kDraw = "gacha_mystery_store_item";
constexpr const char* kDrawGate = "CSNGNewMagicShopWnd:4375";
constexpr const char* kDrawTag = "CSNGNewMagicShopWnd::recive_gacha_mystery_store_item";
constexpr const char* kCouponDraw = "gacha_mystery_store_item_with_coupon";

// BasicQueue of a box object: 0 priced and counted on frame 0, 1 paid from the counter, 2 priced.
constexpr int kCountedBox = 0;
constexpr int kUseCountBox = 1;
constexpr int kPricedBox = 2;

// Progress hooks of a draw.
constexpr int kMonthlyDraw = 19;
constexpr int kType2Draw = 16;
constexpr int kVillageDraw = 51;

// The reveal's effects, in the order the window builds them.
enum Effect { kHatGlow, kEnter, kFocus, kOutGlow, kTwinkleBlue, kRising, kTwinkle, kCross, kRing };
struct EffectSprite {
    const char* file;
    int z;
    float scale;
};
// Effect values index this table and m_effects alike, so the rows must stay in the enum's order,
// and m_effects may hold no more entries than there are rows here.
constexpr EffectSprite kEffectSprites[] = {
    {"gloweff_hat.spr", 100, 1.0f},       {"light_enter_b.spr", 2, 3.0f}, {"light_focus_blue.spr", 2, 1.0f},
    {"eff_hat_outglow.spr", 2, 2.0f},     {"twinkle_vertical_blue_2x.spr", 2, 1.0f},
    {"eff_hat_up.spr", 2, 1.0f},          {"twinkle_a.spr", 2, 1.0f},     {"light_cross_a.spr", 2, 1.0f},
    {"light_ring_green.spr", 2, 1.0f},
};
constexpr const char* kScorePicture = "Data/images/aUI/score_magic.png";

// The card pictures a draw dresses the cards in.
constexpr const char* kUseCountCards[] = {"standpop_magic_a.spr", "standpop_magic_b.spr", "standpop_magic_c.spr",
                                          "standpop_magic_d.spr"};
constexpr float kUseCountCardScale = 0.85f;
constexpr const char* kRibbonCard = "icon_ribbon_b.spr";
constexpr const char* kPlainCard = "drop_icon.spr";
constexpr const char* kCouponCard = "icon_giftbox_b.spr";
constexpr float kBlindDarkness = 0.75f;

// The good's sprite waits here, above the hat, at z 30.
constexpr engine::Point kGoodPlace{400, 100};
constexpr int kGoodZ = 30;
constexpr engine::Point kGoodRise{0, 140};
// The cards' flight: 0.5 s into the hat, 0.2 s apart, a 1.1 s wait, 0.3 s back upright and down;
// the rise starts 0.7 s after the last card and the reveal ends 7 s later.
constexpr float kFlight = 0.5f;
constexpr float kStagger = 0.2f;
constexpr float kHover = 1.1f;
constexpr float kDrop = 0.3f;
constexpr float kAfterLastCard = 0.7f;
constexpr float kRiseToEnd = 7.0f;
constexpr float kTilts[] = {-15.0f, -5.0f, 5.0f, 15.0f};
constexpr float kGoodMove = 0.4f;
constexpr float kPulse = 0.5f;
constexpr float kPulseScale = 1.5f;
constexpr float kRisingStep = 0.1f;
// One tag marks the actions that the reveal starts on the window, the cards, the effects and the
// good, so they can be stopped by tag without touching other actions on the same nodes.
constexpr int kRevealActions = 6543;
// This count indexes kTilts, kUseCountCards, m_cardPlaces and m_cardAnchors alike, so a fifth card
// needs a fifth entry in each of them.
constexpr int kCards = 4;

// Gtype frames of the good's sprite: 1 money frame 8, 2 money frame 0, 4 and 5 the subtype.
unsigned revealFrame(int gtype, int subtype, int frame)
{
    // Negative frames and subtypes are raised to 0 before the cast, because -1 turned into
    // unsigned would ask the sprite for frame 4294967295.
    switch (gtype) {
    case MAGIC_GACHA_G_OBJECT:
    case MAGIC_GACHA_G_BILLBOARD: return static_cast<unsigned>(frame < 0 ? 0 : frame);
    case MAGIC_GACHA_G_MONEY_1: return 8;
    case MAGIC_GACHA_G_MONEY_0: return 0;
    default: return static_cast<unsigned>(subtype < 0 ? 0 : subtype);
    }
}

std::string revealFile(int gtype, int type, int subtype, int frame)
{
    // An avatar's file is looked up with subtype 0, whatever subtype the answer carried.
    if (gtype == MAGIC_GACHA_G_AVATA)
        return magic_goods::fnGachaObjImgFileName(gtype, type, 0, frame);
    std::string file = magic_goods::fnGachaObjImgFileName(gtype, type, subtype, frame);
    // Objects other than goods show their category's icon sprite.
    if (gtype == MAGIC_GACHA_G_OBJECT && type != 9 && file.find("_icon") == std::string::npos) {
        // The icon name is built from the category's file: "tree.spr" is cut at ".spr" and becomes
        // "tree_icon.spr". If the info table is missing, or the name has no ".spr", the file found
        // first is kept.
        const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
        std::string category = info ? info->getFilename(type, subtype) : std::string();
        const std::size_t dot = category.rfind(".spr");
        if (dot != std::string::npos)
            file = category.substr(0, dot) + "_icon.spr";
    }
    return file;
}

} // namespace

// --- layout -----------------------------------------------------------------------------------

void CSNGNewMagicShopWnd::buildRevealEffects()
{
    for (int i = 0; i < kCards; ++i)
        if (CZQBaseSpriteWnd* card = WndAtIndex(kCardFirst + i)) {
            // fnCardEffInit puts the cards back to these places and anchors after each reveal.
            // They have to be read while the cards still stand where the layout put them, since a
            // flight moves the cards and changes their anchor.
            m_cardPlaces[static_cast<std::size_t>(i)] = card->getPosition();
            m_cardAnchors[static_cast<std::size_t>(i)] = card->getAnchorPoint();
        }
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        const EffectSprite& e = kEffectSprites[i];
        // A sprite that fails to load leaves a null entry. The reveal tests each effect before
        // using it, so a missing picture costs only its own effect.
        m_effects[i] = CZQBaseSprite::create(e.file);
        if (!m_effects[i])
            continue;
        m_effects[i]->setScale(e.scale);
        m_effects[i]->setVisible(false);
        addChild(m_effects[i].get(), e.z);
    }
    if (engine::RefPtr<CZQBaseSprite> score{CZQBaseSprite::create(kScorePicture)}) {
        score->setVisible(false);
        addChild(score.get(), kGoodZ);
    }
}

void CSNGNewMagicShopWnd::refreshGachaRows()
{
    if (!m_gachaList)
        return;
    // Slots that are not gacha rows fail the cast and are skipped, as are hidden rows.
    for (CZQBaseSpriteWnd* slot : m_gachaList->getSlots())
        if (auto* row = dynamic_cast<CSNGMagicGachaItemWnd*>(slot); row && row->isVisible())
            row->fnUpdate();
}

// --- mystery_store/gacha_mystery_store_item ---------------------------------------------------

void CSNGNewMagicShopWnd::fnGacha_mystery_store_item(const tagMAGICGACHADATA* box)
{
    // Four of the five fields added to the request come from the box's object record, so a box
    // without one sends nothing.
    if (!box || !box->box)
        return;
    const ObjData& object = *box->box;
    RequestParams params(cafereq::playerCafeId());
    params.add(box->kind)
        .add(static_cast<int>(object.getType()))
        .add(static_cast<int>(object.getSubtype()))
        .add(static_cast<int>(object.getSpriteframe()))
        .add(static_cast<int>(object.getBasicQueue()));
    // The box is remembered by pointer until the answer arrives, so the data behind it has to
    // outlive the request. It is set before the post so that the handler finds it, and cleared
    // again when the post fails, so no later answer is matched with a box that was never asked
    // for.
    m_drawAsked = box;
    if (!cafereq::post(kDrawGate, kCategory, kDraw, params, this,
                       httpresponse_selector(&CSNGNewMagicShopWnd::recive_gacha_mystery_store_item), kDrawTag))
        m_drawAsked = nullptr;
}

void CSNGNewMagicShopWnd::recive_gacha_mystery_store_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taking the pointer and clearing it in one step means each request is used at most once: a
    // second answer finds null, fails the test for done, and only refreshes the rows.
    const tagMAGICGACHADATA* asked = std::exchange(m_drawAsked, nullptr);
    const CurlAnswer reply(response);
    const bool done = reply.succeeded() && asked && asked->box;
    if (done) {
        const ObjData& box = *asked->box;
        const AnswerDocument doc(reply.text());
        AnswerDocument::Node* rslt = doc.top();
        // A successful answer without a Gacha node gives no reveal and leaves the counter and the
        // quests alone.
        AnswerDocument::Node* gacha = rslt ? rslt->first_node("Gacha") : nullptr;
        if (gacha) {
            const int gtype = attributeAs<int>(gacha, "GT");
            const int type = attributeAs<int>(gacha, "T"), subtype = attributeAs<int>(gacha, "ST");
            const int frame = attributeAs<int>(gacha, "F"), count = attributeAs<int>(gacha, "C");
            if (attributeAs<int>(gacha, "B") > 0)
                appApi().CZQGameLayer.setisPresent(true);
            m_revealCards = kAllRevealCards;
            for (int i = 0; i < kCards; ++i) {
                CZQBaseSpriteWnd* card = WndAtIndex(kCardFirst + i);
                if (!card)
                    continue;
                card->fnBlindImg("", -1, kBlindDarkness);
                // A box paid from the counter gives each card its own picture at 0.85 scale. For
                // the other boxes all four cards share one picture: the ribbon when the box has a
                // cash price, the plain one when getCash() is 0.
                if (box.getBasicQueue() == kUseCountBox) {
                    card->setWndImage(kUseCountCards[i], 0, false);
                    card->setScale(kUseCountCardScale);
                } else {
                    card->setWndImage(box.getCash() != 0 ? kRibbonCard : kPlainCard, 0, false);
                }
            }
            // The good is handed to the result window before the reveal starts. Start_CardAction
            // then hides that window, and End_Animation brings it up with fnShowKept, so the
            // result has to be stored by then.
            if (VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared())
                result->fnMagicShopResult(false, static_cast<MAGIC_GACHA_G_TYPE>(gtype), type, subtype, frame, count,
                                          kCategory, kDraw);
            Start_CardAction(static_cast<MAGIC_GACHA_G_TYPE>(gtype), type, subtype, frame);
            // Gold and cash are redrawn for the priced boxes only, as a box paid from the counter
            // is settled in the use count below.
            const int queue = box.getBasicQueue();
            if (queue == kCountedBox || queue == kPricedBox)
                showGoldCash(true);
            MagicStoreState& store = MagicStoreState::shared();
            // For a counter box getCash() holds the number of uses it costs: with a count of 12
            // and a cost of 10, 2 remain. A counted box adds one use, but only on sprite frame 0;
            // queue 2 leaves the count as it is.
            if (queue == kCountedBox && box.getSpriteframe() == 0)
                store.setMagicGachaUseCount(store.getMagicGachaUseCount() + 1);
            else if (queue == kUseCountBox)
                store.setMagicGachaUseCount(store.getMagicGachaUseCount() - box.getCash());
            // This runs after the counter change and before refreshGachaRows, so neither can work
            // from the old count.
            store.fnSettingViewMagicGachaData(server_time::serverNow());
            // The monthly hook is given the drawn good's type, subtype and frame, whereas the
            // village quest below is given those of the box that was opened.
            eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthlyDraw, 1, 0, gtype, type, subtype, frame);
            eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kType2Draw, 1, 0);
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageDraw, box.getType(), box.getSubtype(),
                                                              box.getSpriteframe(), 0, 0, 0, 0);
        }
    }
    // Whatever the answer, the rows show what the player can draw now.
    refreshGachaRows();
}

// --- the reveal -------------------------------------------------------------------------------

void CSNGNewMagicShopWnd::Start_CardAction(MAGIC_GACHA_G_TYPE gtype, int type, int subtype, int frame)
{
    // The result window already holds the new good, and must stay hidden until the cards have
    // played.
    if (VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared())
        result->setVisible(false);
    // End_Animation releases this lock at the end of the chain: the rise action calls
    // End_UpAction, which starts the end action. Code that stops the window's tagged actions
    // before that point has to call End_Animation itself, or the close stack stays locked.
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->setCloseUILock(true);
    // End_Animation does its work only while this flag is set, and clears it first, so a reveal is
    // closed once.
    m_revealing = true;
    showWnd(WndAtIndex(kHiddenOnOpen), true);
    // A good left from an earlier reveal is taken off the window before its reference is dropped;
    // otherwise it would stay on screen beside the new one.
    if (m_revealSprite)
        m_revealSprite->removeFromParentAndCleanup(true);
    m_revealSprite = nullptr;
    const std::string file = revealFile(gtype, type, subtype, frame);
    if (!file.empty())
        m_revealSprite = CZQBaseSprite::create(file.c_str());
    if (m_revealSprite) {
        // The picture only: the good is the player's whether or not it loads.
        m_revealSprite->ChangeFrame(revealFrame(gtype, subtype, frame));
        // End_UpAction shows the good once the cards are in the hat.
        m_revealSprite->setVisible(false);
        m_revealSprite->setAnchorPoint({0.5f, 0.5f});
        m_revealSprite->setPosition(kGoodPlace);
        addChild(m_revealSprite.get(), kGoodZ);
    }
    for (int control : {static_cast<int>(kStoreBoard), static_cast<int>(kMyCards), static_cast<int>(kHatBoard)})
        showWnd(WndAtIndex(control), false);
    showWnd(WndAtIndex(kHat), true);
    showWnd(WndAtIndex(kRevealShade), true);
    if (m_effects[kHatGlow])
        m_effects[kHatGlow]->setVisible(false);

    // Without a hat control the cards fly to the good's own place, so the chain still runs to its
    // end.
    const CZQBaseSpriteWnd* hat = WndAtIndex(kHat);
    const engine::Point into = hat ? hat->getPosition() : kGoodPlace;
    for (int i = 0; i < kCards; ++i) {
        CZQBaseSpriteWnd* card = WndAtIndex(kCardFirst + i);
        if (!card)
            continue;
        const std::size_t k = static_cast<std::size_t>(i);
        card->stopActionByTag(kRevealActions);
        // Bit i of the mask shows card i: with a mask of 5, cards 0 and 2 are shown and cards 1
        // and 3 are hidden. A hidden card still runs its flight, so the timing does not depend on
        // the mask.
        card->setVisible((m_revealCards >> i & 1u) != 0);
        // The centre anchor makes the card tilt about its middle. fnCardEffInit gives the layout's
        // anchor back.
        card->setAnchorPoint({0.5f, 0.5f});
        const engine::Point from = card->getPosition();
        // The tilt also spreads the cards sideways over the hat: -15, -5, 5 and 15 degrees give
        // offsets of -60, -20, 20 and 60. With the hat at (400, 300), card 0 hovers at (340, 420).
        const engine::Point above{into.x + (kTilts[k] * 4), into.y + 120};
        // The first curve lifts the card from where it stands to its spot above the hat; the
        // second carries on from that spot into the hat, so it must run after the first has ended.
        engine::BezierConfig up{from + engine::Point{0, 80}, above + engine::Point{0, 60}, above};
        engine::BezierConfig down{above + engine::Point{0, 20}, into + engine::Point{0, 40}, into};
        // Card i lands 1.9 + 0.2 * i seconds after the start, which is 1.9, 2.1, 2.3 and 2.5
        // seconds for the four cards.
        engine::Action* flight = engine::Sequence::create(
            engine::DelayTime::create(kStagger * static_cast<float>(i)),
            engine::Spawn::create(engine::BezierTo::create(kFlight, up), engine::RotateTo::create(kFlight, kTilts[k])),
            engine::DelayTime::create(kHover),
            engine::Spawn::create(engine::BezierTo::create(kDrop, down), engine::RotateTo::create(kDrop, 0.0f)),
            engine::CallFuncN::create([this](engine::Node* n) { Card_InThe_Hat(n); }));
        flight->setTag(kRevealActions);
        card->runAction(flight);
    }
    // The last card lands after 0.2 * 3 + 0.5 + 1.1 + 0.3 = 2.5 seconds, so End_UpAction runs at
    // 3.2 seconds. The sum repeats the steps of the flight above, and a step added there has to be
    // added here too.
    const float lastCard = kStagger * (kCards - 1) + kFlight + kHover + kDrop;
    // The rise runs on the window and not on a card, so the reveal goes on even when a card
    // control is missing.
    engine::Action* rise = engine::Sequence::create(engine::DelayTime::create(lastCard + kAfterLastCard),
                                                    engine::CallFunc::create([this] { End_UpAction(); }));
    rise->setTag(kRevealActions);
    // Any rise or end action of an earlier reveal is stopped before the new one starts. In the
    // opposite order this call could stop the new one, which carries the same tag.
    stopActionByTag(kRevealActions);
    runAction(rise);
}

// Each flight ends here, so this runs once per card. The entry light is moved to the hat and
// started each time, even if the card was hidden by the mask.
void CSNGNewMagicShopWnd::Card_InThe_Hat(engine::Node* card)
{
    if (card)
        card->setVisible(false);
    if (CZQBaseSprite* enter = m_effects[kEnter].get()) {
        if (const CZQBaseSpriteWnd* hat = WndAtIndex(kHat))
            enter->setPosition(hat->getPosition());
        enter->setVisible(true);
        enter->StartAnimation();
    }
}

void CSNGNewMagicShopWnd::End_UpAction()
{
    const CZQBaseSpriteWnd* hat = WndAtIndex(kHat);
    const engine::Point at = hat ? hat->getPosition() : kGoodPlace;
    // Each effect follows the one before it, for as long as its own animation runs.
    float start = 0.0f;
    // This is the playing order, which differs from the enum's. The entry light and the rising
    // light are left out because Card_InThe_Hat and the block below run them. If the first two
    // animations take 0.4 and 0.6 seconds, the third starts at 1.0; a missing sprite adds no time.
    for (Effect e : {kHatGlow, kOutGlow, kFocus, kTwinkleBlue, kCross, kRing, kTwinkle}) {
        CZQBaseSprite* sprite = m_effects[e].get();
        if (!sprite)
            continue;
        sprite->setPosition(at);
        engine::Action* play = engine::Sequence::create(engine::DelayTime::create(start), engine::Show::create(),
                                                        engine::CallFuncN::create([](engine::Node* n) {
                                                            // The cast holds because the action is run only on
                                                            // sprites taken from m_effects.
                                                            static_cast<CZQBaseSprite*>(n)->StartAnimation();
                                                        }));
        play->setTag(kRevealActions);
        sprite->runAction(play);
        start += sprite->getAniFrameTotalTime();
    }
    if (CZQBaseSprite* rising = m_effects[kRising].get()) {
        // Frames 1, 2 and 3 follow each other at 0, 0.1 and 0.2 seconds, and the light then rests
        // on frame 3 until fnCardEffInit hides it.
        rising->setPosition(at);
        rising->setVisible(true);
        engine::Action* steps = engine::Sequence::create(
            engine::CallFuncN::create([](engine::Node* n) { static_cast<CZQBaseSprite*>(n)->ChangeFrame(1); }),
            engine::DelayTime::create(kRisingStep),
            engine::CallFuncN::create([](engine::Node* n) { static_cast<CZQBaseSprite*>(n)->ChangeFrame(2); }),
            engine::DelayTime::create(kRisingStep),
            engine::CallFuncN::create([](engine::Node* n) { static_cast<CZQBaseSprite*>(n)->ChangeFrame(3); }));
        steps->setTag(kRevealActions);
        rising->runAction(steps);
    }
    if (m_revealSprite) {
        // The scale is read before the pulse so that the last step returns to it. The good moves
        // from (400, 100) to (400, 240) in 0.4 seconds, then grows to one and a half times its
        // size and shrinks back, 0.5 seconds each way.
        const float scale = m_revealSprite->getScale();
        m_revealSprite->setVisible(true);
        engine::Action* move = engine::Sequence::create(
            engine::MoveTo::create(kGoodMove, kGoodPlace + kGoodRise), engine::ScaleTo::create(kPulse, scale * kPulseScale),
            engine::ScaleTo::create(kPulse, scale));
        move->setTag(kRevealActions);
        m_revealSprite->runAction(move);
    }
    // The end comes 7 seconds after the rise, about 10.2 seconds after Start_CardAction. It is a
    // fixed time: longer effect animations do not delay it, and whatever is still playing is cut
    // off.
    engine::Action* end = engine::Sequence::create(engine::DelayTime::create(kRiseToEnd),
                                                   engine::CallFunc::create([this] { End_Animation(); }));
    end->setTag(kRevealActions);
    runAction(end);
}

void CSNGNewMagicShopWnd::fnCardEffInit()
{
    // This stops the rise and end actions waiting on the window, so after this call the chain no
    // longer reaches End_Animation by itself.
    stopActionByTag(kRevealActions);
    for (int i = 0; i < kCards; ++i)
        if (CZQBaseSpriteWnd* card = WndAtIndex(kCardFirst + i)) {
            const std::size_t k = static_cast<std::size_t>(i);
            card->stopActionByTag(kRevealActions);
            card->setRotation(0.0f);
            // Start_CardAction begins each flight from the card's current position. Without this
            // reset the next draw's cards would start inside the hat.
            card->setAnchorPoint(m_cardAnchors[k]);
            card->setPosition(m_cardPlaces[k]);
            card->setVisible(false);
        }
    for (auto& effect : m_effects)
        if (effect) {
            // An effect may still be waiting for its turn. Hiding it alone would not be enough,
            // because its pending Show step would bring it back later.
            effect->stopActionByTag(kRevealActions);
            effect->StopAnimation();
            effect->setVisible(false);
        }
    if (m_revealSprite) {
        m_revealSprite->removeFromParentAndCleanup(true);
        m_revealSprite = nullptr;
    }
}

void CSNGNewMagicShopWnd::End_Animation()
{
    if (!m_revealing)
        return;
    // The flag falls before the windows change, so a call that comes back here while they do
    // returns at once.
    m_revealing = false;
    showWnd(WndAtIndex(kRevealShade), false);
    showWnd(WndAtIndex(kHiddenOnOpen), false);
    // The cards, effects and good are put away before the boards return, so nothing of the reveal
    // lies over them.
    fnCardEffInit();
    showWnd(WndAtIndex(kNpcImage), true);
    showWnd(WndAtIndex(kHat), false);
    showWnd(WndAtIndex(kStoreBoard), true);
    showWnd(WndAtIndex(kMyCards), true);
    // Registering the popup in the close stack also unlocks it.
    if (VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared())
        result->fnShowKept();
    // The lock is released here as well, so that it does not stay on when there is no result
    // window to register.
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->setCloseUILock(false);
    if (!m_continueAfterReveal)
        setshow_MagicShop(false);
}

// Plays the reveal for a good that the caller already has, with no request and no change to the
// use count or quests. The four cards get the gift box picture, and the result window is told that
// the good came from the coupon draw. With m_continueAfterReveal off, End_Animation finishes by
// calling setshow_MagicShop(false).
void CSNGNewMagicShopWnd::fnGachaAniStartAtGachaBox(MAGIC_GACHA_G_TYPE gtype, int type, int subtype, int frame,
                                                    int count)
{
    setVisible(true);
    m_continueAfterReveal = false;
    m_revealCards = kAllRevealCards;
    for (int i = 0; i < kCards; ++i)
        if (CZQBaseSpriteWnd* card = WndAtIndex(kCardFirst + i))
            card->setWndImage(kCouponCard, 0, false);
    if (VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared())
        result->fnMagicShopResult(false, gtype, type, subtype, frame, count, kCategory, kCouponDraw);
    Start_CardAction(gtype, type, subtype, frame);
}
