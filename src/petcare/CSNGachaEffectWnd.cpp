/*
 * Reveals a batch of won goods as cards that turn over, then sends them flying to the HUD. The
 * goods are queued first through setGachaItemInfo; opening makes the lights, cards and goods and
 * starts the light show. The end of that show, or the first touch, lays the goods out and sets
 * m_phase to 2. A good counts as revealed once its sprite is visible, and a touch that finds every
 * made good visible closes the window. Queue and slots share one index throughout, and closing
 * empties both.
 */
#include "petcare/CSNGachaEffectWnd.h"

#include <cstdio>
#include <functional>

#include "app/AppApi.h"
#include "data/CLoadData.h"
#include "data/AvataCosData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "player/ZQBuffData.h"
#include "ui/CZQWndControler.h"

namespace {

const engine::Point kCentre{400, 240};
constexpr const char* kRing = "light_ring_yellow.spr";
constexpr const char* kFocus = "light_focus_yellow.spr";
constexpr const char* kCross = "light_cross_a.spr";
constexpr const char* kTwinkle = "twinkle_a.spr";
constexpr const char* kDropIcon = "drop_icon.spr";
constexpr const char* kStampIcon = "icon_stamp_a.spr";
// The goods start face down and squeezed, so that turning over widens them.
constexpr float kSqueezed = 0.01f;
constexpr float kNameBelow = 45, kCountBelow = 75;
constexpr float kLabelSize = 12;
const engine::Size kLabelBox{100, 40};
// The goods leave for the HUD one after another.
constexpr float kFlightGap = 0.2f;
constexpr int kFlightTarget = 13;
constexpr int kFlightStorage = 1;
// Costume parts start at this part key; the number carries (part - 19) x 1000 + look.
constexpr int kCostumePartBase = 19;
constexpr int kMagicType = 71, kMagicSubtype = 1;

// The first event gacha entry of a kind that names a sprite.
const tagEVENTGACHALIST* gachaEntry(int kind)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    if (!buffs)
        return nullptr;
    // Entries that are null or name no sprite are passed over. The returned pointer belongs to the
    // buff data's list and is valid only as long as its entry is.
    for (const auto& g : buffs->getEventGachas())
        if (g && g->kind == kind && !g->sprite.empty())
            return g.get();
    return nullptr;
}

// Reward icons as the reward-kind rule gives them (the sprite variant, normal size).
std::string rewardIcon(const GachaItemInfo& good)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    return buffs ? buffs->setWndImgGtype(nullptr, good.kind, good.type, good.subtype, good.frame, false, 0)
                 : std::string();
}

// Empty when the table or the row is missing; fnGoodsCreate then gives the good neither a name nor
// a count.
std::string objectName(int type, int subtype, int frame)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* row = table ? table->FindObjData(type, subtype, frame) : nullptr;
    return row ? row->getName() : std::string();
}

std::string costumeName(int value)
{
    CZQAvataCosData* table = CZQAvataCosData::_sm_SharedGameAvataCosData;
    // A value of 3012 splits into part 3 + 19 = 22 and look 12.
    AvataCosData* cos = table ? table->getAvataCosData(value / 1000 + kCostumePartBase, value % 1000) : nullptr;
    return cos ? text(cos->getItemNameIndex()) : std::string();
}

// Accepts an empty reference. Setting it to null matters as much as the removal, because
// fnOpeningCreate makes a sprite only where the reference is empty.
template <class T>
void drop(engine::RefPtr<T>& node)
{
    if (node) {
        node->stopAllActions();
        if (node->getParent())
            node->removeFromParent();
    }
    node = nullptr;
}

// After a wait, plays the sprite's own animation once, hides it and runs `then`. Starting the
// animation stops the sprite's actions, so the rest runs as a new action.
engine::FiniteTimeAction* playOnce(CZQBaseSprite* sprite, float wait, std::function<void()> then)
{
    // The sprite is captured as a plain pointer, so the action has to run on that same sprite, as
    // fnOpeningStart does it; then it cannot outlive the sprite.
    return engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([sprite, then] {
        sprite->StartAnimation();
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(sprite->getAniFrameTotalTime()),
                                                   engine::Hide::create(),
                                                   engine::CallFunc::create([then] {
                                                       // Calling an empty std::function throws, and two of
                                                       // the three lights pass none.
                                                       if (then)
                                                           then();
                                                   })));
    }));
}

} // namespace

CSNGachaEffectWnd::CSNGachaEffectWnd() = default;
CSNGachaEffectWnd::~CSNGachaEffectWnd() = default;

CSNGachaEffectWnd* CSNGachaEffectWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGachaEffectWnd>(WndSlot::GachaEffectWnd) : nullptr;
}

bool CSNGachaEffectWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- the goods ----------------------------------------------------------------------------------

CSNGachaEffectWnd::Look CSNGachaEffectWnd::lookOf(const GachaItemInfo& good)
{
    // Turns a good into an icon file, a sprite frame and a name. An empty file means there is
    // nothing to draw, and fnGoodsCreate stops at such a good.
    const int kind = good.kind;
    switch (kind) {
    case 0:
        if (good.type == 0)
            return {kDropIcon, 20, text(kTextDrop)};
        // The reward rule keeps type 9's category file and gives the others their "_icon" variant.
        return {rewardIcon(good), good.frame, objectName(good.type, good.subtype, good.frame)};
    case 1: return {kDropIcon, 8, text(kTextCurrency1)};
    case 2: return {kDropIcon, 0, text(kTextCurrency2)};
    case 3: return {kStampIcon, 0, text(kTextStamp)};
    case 4: return {kDropIcon, 18, text(kTextKind4)};
    case 5: return {kDropIcon, 19, text(kTextKind5)};
    // The good is itself a gacha: its type is the kind to look up, and icon and name come from
    // that entry.
    case 6: {
        const tagEVENTGACHALIST* entry = gachaEntry(good.type);
        if (!entry)
            return {};
        return {entry->sprite + ".spr", 0, text(entry->nameIndex)};
    }
    // Here the type carries the packed costume number that costumeName splits.
    case 400:
        return {rewardIcon(good), 0, costumeName(good.type)};
    default:
        break;
    }
    // These frames count from 1 and the sprite's from 0, so frame 3 shows sprite frame 2. A frame
    // of 0 gives -1, which both the icon and the flight raise to 0.
    if (kind >= 201 && kind <= 208)
        return {rewardIcon(good), good.frame - 1, text(kTextBillboard)};
    // The kind itself picks the frame: 305 shows frame 5. The name is the same object's for the
    // whole range.
    if (kind >= 300 && kind <= 399)
        return {rewardIcon(good), kind - 300, objectName(kMagicType, kMagicSubtype, 0)};
    return {};
}

void CSNGachaEffectWnd::setGachaItemInfo(int kind, int type, int subtype, int frame, int count)
{
    // Goods beyond the limit are dropped without notice. This bound keeps the queue's index inside
    // m_slots in fnGoodsCreate.
    if (m_queue.size() >= kMostGoods)
        return;
    // Everything but the count is cut to 16 bits, so these values have to lie between 0 and 65535.
    m_queue.push_back({.kind = static_cast<uint16_t>(kind),
                       .type = static_cast<uint16_t>(type),
                       .subtype = static_cast<uint16_t>(subtype),
                       .frame = static_cast<uint16_t>(frame),
                       .count = count});
}

// Places good i of n in rows of six, 110 apart, with 150 between the rows. With 8 goods, index 7
// is column 1 of row 1 and stands at (240, 90); with 10 goods the rows start higher and it stands
// at (240, 170). The third of 3 goods stands at (570, 240).
engine::Point CSNGachaEffectWnd::slotPosition(std::size_t i, std::size_t n)
{
    const float column = static_cast<float>(i % 6), row = static_cast<float>(i / 6);
    // One good stands at the centre; two to five start at 350; six or more fill rows from 130.
    const float left = n == 1 ? 400 : n <= 5 ? 350 : 130;
    const float top = n < 10 ? 240 : 320;
    return {110 * column + left, top - 150 * row};
}

// Every node gets a higher order than the one before, so the order of creation is the order of
// drawing.
void CSNGachaEffectWnd::add(engine::Node* node)
{
    addChild(node, ++m_z);
}

// --- opening and closing --------------------------------------------------------------------------

void CSNGachaEffectWnd::setShow_GachaEffectWnd(bool show, int eventGachaKind)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        fnFlyAndRemove();
        setVisible(false);
        return;
    }
    m_eventGachaKind = eventGachaKind;
    // The order of the three calls matters: goods made after the cards are drawn above them, and
    // fnOpeningStart can animate only lights that exist already.
    fnOpeningCreate();
    fnGoodsCreate();
    fnOpeningStart();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

void CSNGachaEffectWnd::fnOpeningCreate()
{
    m_skip = false;
    m_phase = 0;
    if (CZQBaseSpriteWnd* flash = WndAtIndex(kFlash))
        if (CZQBaseSprite* s = flash->getWndSprite())
            s->setOpacity(0, true);
    setShown(kFrame, true);
    // Stays when the window closes, because the delayed launches of the later goods run on it
    // after the other nodes are dropped.
    if (!m_flights) {
        m_flights = engine::Node::create();
        addChild(m_flights.get(), 0);
    }
    // Reuses a node that is already there and just sets its visibility; false means the sprite
    // could not be created.
    const auto make = [this](engine::RefPtr<CZQBaseSprite>& place, const char* file, bool shown) {
        if (!place) {
            CZQBaseSprite* s = CZQBaseSprite::create(file);
            if (!s)
                return false;
            place = s;
            s->setAnchorPoint({0.5f, 0.5f});
            s->setPosition(kCentre);
            add(s);
        }
        place->setVisible(shown);
        return true;
    };
    // A node that cannot be made drops itself and every later one.
    if (!make(m_ring, kRing, true))
        return;
    // With no entry for this kind the opening ends at the ring, without lights or cards. The goods
    // are still made, and fnSkip can reveal them without a card.
    const tagEVENTGACHALIST* entry = gachaEntry(m_eventGachaKind);
    if (!entry || !make(m_backdrop, (entry->sprite + ".spr").c_str(), true))
        return;
    for (auto& focus : m_focus)
        if (!make(focus, kFocus, true))
            return;
    if (!make(m_cross, kCross, false))
        return;
    // The twinkles of all slots are made before the first card, so every card is drawn above them.
    for (Slot& slot : m_slots) {
        if (!make(slot.twinkle, kTwinkle, false))
            return;
        slot.twinkle->setAniScale(1);
        slot.twinkle->StartAnimation();
    }
    const std::string frameFile = entry->sprite + "_icon.spr";
    for (Slot& slot : m_slots)
        if (!make(slot.frame, frameFile.c_str(), false))
            return;
}

void CSNGachaEffectWnd::fnGoodsCreate()
{
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        Slot& slot = m_slots[i];
        const Look look = lookOf(m_queue[i]);
        // A good whose icon cannot be made ends the row: it and the later goods stay without one.
        CZQBaseSprite* sprite = look.file.empty() ? nullptr : CZQBaseSprite::create(look.file.c_str());
        if (!sprite)
            return;
        slot.good = sprite;
        // File and frame are kept next to the sprite because the flight makes a fresh icon from
        // them after this sprite is gone.
        slot.file = look.file;
        slot.iconFrame = look.frame;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->ChangeFrame(static_cast<unsigned>(look.frame < 0 ? 0 : look.frame));
        sprite->setVisible(false);
        sprite->setScaleX(kSqueezed);
        add(sprite);
        if (look.name.empty())
            continue;
        // Name and count start hidden and squeezed like the good, so that one set of actions can
        // open all three. A label that cannot be made stays null, and the later steps test for
        // that.
        const auto label = [this](const std::string& said) {
            engine::LabelTTF* l =
                engine::LabelTTF::create(appApi().CZQGameLayer.fnPersianNumberChange(said), std::string(), kLabelSize,
                                         kLabelBox, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
            if (l) {
                l->setAnchorPoint({0.5f, 0.5f});
                l->setVisible(false);
                l->setScaleX(kSqueezed);
                add(l);
            }
            return l;
        };
        slot.name = label(look.name);
        slot.count = label(std::to_string(m_queue[i].count));
    }
}

void CSNGachaEffectWnd::fnOpeningStart()
{
    // The third light drives the show: the end of its animation calls fnGoodsLayout. If one of the
    // three is missing none is started, and the layout waits for the first touch.
    if (m_focus[0] && m_focus[1] && m_focus[2]) {
        m_focus[0]->runAction(playOnce(m_focus[0].get(), 0.1f, nullptr));
        m_focus[1]->runAction(playOnce(m_focus[1].get(), 1.3f, nullptr));
        m_focus[2]->runAction(playOnce(m_focus[2].get(), 2.6f, [this] { fnGoodsLayout(); }));
    }
    // The ring breathes twice, swells and is hidden after 4 x 0.6 + 1.8 = 4.2 s.
    if (m_ring)
        m_ring->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.6f, 2.4f), engine::ScaleTo::create(0.6f, 2.0f), engine::ScaleTo::create(0.6f, 2.4f),
            engine::ScaleTo::create(0.6f, 2.0f), engine::ScaleTo::create(1.8f, 5.0f), engine::Hide::create()));
    // Shown at 3.0 s and hidden at 4.6 s; the half turn runs beside the growth and is over at 4.0
    // s.
    if (m_cross)
        m_cross->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::DelayTime::create(3.0f), engine::Show::create(),
                                     engine::ScaleTo::create(1.6f, 8.2f), engine::Hide::create()),
            engine::Sequence::create(engine::DelayTime::create(3.0f), engine::RotateBy::create(1.0f, 180))));
    // The flash is full from 4.0 to 4.4 s and gone at 4.9 s, so the ring's disappearance at 4.2 s
    // falls under it.
    if (CZQBaseSpriteWnd* flash = WndAtIndex(kFlash))
        if (CZQBaseSprite* s = flash->getWndSprite())
            s->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeIn::create(1.0f),
                                                  engine::DelayTime::create(0.4f), engine::FadeOut::create(0.5f)));
}

// Called by the last light of the show or by fnSkip. It puts cards, twinkles, goods and labels in
// place but leaves the goods hidden; turning over shows them.
void CSNGachaEffectWnd::fnGoodsLayout()
{
    if (m_backdrop)
        m_backdrop->setVisible(false);
    const std::size_t n = m_queue.size();
    for (std::size_t i = 0; i < kMostGoods; ++i) {
        Slot& slot = m_slots[i];
        // Cards exist for every slot, so those beyond the queue are kept hidden.
        if (i >= n) {
            if (slot.frame)
                slot.frame->setVisible(false);
            continue;
        }
        // A slot without a sprite gets no card, and a good already turned over must not be covered
        // again.
        if (!slot.good || slot.good->isVisible())
            continue;
        const engine::Point at = slotPosition(i, n);
        for (CZQBaseSprite* s : {slot.frame.get(), slot.twinkle.get()})
            if (s) {
                s->setVisible(true);
                s->setPosition(at);
            }
        slot.good->setPosition(at);
        if (slot.name)
            slot.name->setPosition(at.x, at.y - kNameBelow);
        if (slot.count)
            slot.count->setPosition(at.x, at.y - kCountBelow);
    }
    // From here on EventPro passes touches on to fnTurnOver.
    m_phase = 2;
}

// Asks about the sprites that were made, not about the queue's length: a good without an icon does
// not hold the window open. If no sprite could be made for a filled queue, the first touch closes
// the window. An empty queue answers false.
bool CSNGachaEffectWnd::allShown() const
{
    if (m_queue.empty())
        return false;
    for (const Slot& slot : m_slots)
        if (slot.good && !slot.good->isVisible())
            return false;
    return true;
}

// --- touches --------------------------------------------------------------------------------------

int CSNGachaEffectWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The first touch of an opening goes to fnSkip whatever the phase, and later ones try a single
    // card.
    if (!m_skip) {
        m_skip = true;
        fnSkip();
    } else if (m_phase == 2) {
        fnTurnOver(event.point);
    }
    // Turning over shows a good only after a delay, so the touch that starts the last turn does
    // not close the window; a later one does.
    if (allShown())
        setShow_GachaEffectWnd(false, 0);
    return 1;
}

void CSNGachaEffectWnd::fnSkip()
{
    stopAllActions();
    // Has to come before the loop below, which reads from a card's visibility whether it should
    // turn.
    fnGoodsLayout();
    if (m_backdrop)
        m_backdrop->setVisible(false);
    // Stopping the third light also drops its waiting call to fnGoodsLayout, and hiding clears
    // lights caught in mid-animation.
    for (auto* light : {m_focus[0].get(), m_focus[1].get(), m_focus[2].get(), m_ring.get(), m_cross.get()})
        if (light) {
            light->stopAllActions();
            light->setVisible(false);
        }
    if (CZQBaseSpriteWnd* flash = WndAtIndex(kFlash))
        if (CZQBaseSprite* s = flash->getWndSprite()) {
            // The flash may be halfway through its fade; stopping alone would leave the screen
            // partly covered.
            s->stopAllActions();
            s->setOpacity(0, true);
        }
    for (std::size_t i = 0; i < kMostGoods; ++i) {
        Slot& slot = m_slots[i];
        const bool faceDown = slot.frame && slot.frame->isVisible();
        // Without its card (the gacha names no sprite) a good would never show and the window
        // never close: it turns over with the others.
        if (!faceDown && !(slot.good && i < m_queue.size()))
            continue;
        // The card narrows, widens mirrored and hides after 0.2 + 0.3 = 0.5 s.
        if (faceDown)
            slot.frame->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, kSqueezed, 1),
                                                           engine::ScaleTo::create(0.3f, -1, 1), engine::Hide::create()));
        if (slot.twinkle)
            slot.twinkle->setVisible(false);
        // The wait of 0.5 s equals the card's turn, so the good appears as the card hides and is
        // at full width at 0.75 s. Changing one of these times means changing the other.
        for (engine::Node* n : {static_cast<engine::Node*>(slot.good.get()), static_cast<engine::Node*>(slot.name.get()),
                                static_cast<engine::Node*>(slot.count.get())})
            if (n)
                n->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Show::create(),
                                                      engine::ScaleTo::create(0.25f, 1, 1)));
    }
}

void CSNGachaEffectWnd::fnTurnOver(engine::Point world)
{
    // Card positions are in this window's space, so the touch has to be converted before
    // comparing.
    const engine::Point p = convertToNodeSpace(world);
    for (Slot& slot : m_slots) {
        CZQBaseSprite* frame = slot.frame.get();
        // A hidden card is either turned over already or belongs to an empty slot.
        if (!frame || !frame->isVisible())
            continue;
        const engine::Point at = frame->getPosition();
        // Half sizes work because the cards are anchored at their centre. An 80 x 100 card at
        // (400, 240) takes touches from x 360 to 440 and y 190 to 290, edges included. The content
        // size ignores scale, so a card in mid-turn keeps its full touch area.
        const engine::Size half{frame->getContentSize().width / 2, frame->getContentSize().height / 2};
        if (p.x < at.x - half.width || p.x > at.x + half.width || p.y < at.y - half.height || p.y > at.y + half.height)
            continue;
        // A longer turn than in fnSkip: 0.1 + 0.2 + 0.2 + 0.3 = 0.8 s, matched by the wait of 0.8
        // s before the good shows.
        frame->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, kSqueezed, 1), engine::ScaleTo::create(0.2f, -1, 1),
            engine::ScaleTo::create(0.2f, kSqueezed, 1), engine::ScaleTo::create(0.3f, 1, 1), engine::Hide::create()));
        if (slot.twinkle)
            slot.twinkle->setVisible(false);
        for (engine::Node* n : {static_cast<engine::Node*>(slot.good.get()), static_cast<engine::Node*>(slot.name.get()),
                                static_cast<engine::Node*>(slot.count.get())})
            if (n)
                n->runAction(engine::Sequence::create(engine::DelayTime::create(0.8f), engine::Show::create(),
                                                      engine::ScaleTo::create(0.3f, 1, 1)));
        // One touch turns at most one card.
        return;
    }
}

// --- the goods' flight ----------------------------------------------------------------------------

void CSNGachaEffectWnd::fnFlyAndRemove()
{
    for (std::size_t i = 0; i < kMostGoods; ++i) {
        Slot& slot = m_slots[i];
        // A good that is still face down gets no flight, though its nodes are dropped with the
        // rest.
        if (!slot.good || !slot.good->isVisible() || i >= m_queue.size())
            continue;
        // Position, file, frame and count are copied into the launch, because the slots and the
        // queue are cleared before a delayed one runs.
        const engine::Point from = convertToWorldSpace(slot.good->getPosition());
        const std::string file = slot.file;
        const int frame = slot.iconFrame < 0 ? 0 : slot.iconFrame;
        const int count = m_queue[i].count;
        const float delay = kFlightGap * static_cast<float>(i);
        auto fly = [file, frame, from, count, delay] {
            CZQBaseSprite* icon = CZQBaseSprite::create(file.c_str());
            CZQEffectAction* fx = CZQEffectAction::GetInstance();
            if (!icon || !fx)
                return;
            icon->ChangeFrame(static_cast<unsigned>(frame));
            fx->SetEffectActionUI_withStorage(icon, from, kFlightTarget, 0.3f, delay, count, kFlightStorage, false, 1,
                                              nullptr, 71, 200, 62);
        };
        // The first good leaves at once and the fourth is launched after 3 x 0.2 = 0.6 s. Without
        // m_flights there is nothing to carry the wait, so each is launched directly.
        if (i == 0 || !m_flights)
            fly();
        else
            m_flights->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(fly)));
    }
    for (auto& focus : m_focus)
        drop(focus);
    for (Slot& slot : m_slots) {
        drop(slot.frame);
        drop(slot.twinkle);
        drop(slot.good);
        drop(slot.name);
        drop(slot.count);
        slot.file.clear();
        slot.iconFrame = 0;
    }
    drop(m_backdrop);
    drop(m_ring);
    drop(m_cross);
    // Goods for the next opening have to be queued after this point, or they are thrown away with
    // the old ones.
    m_queue.clear();
    m_phase = 0;
    m_skip = false;
}
