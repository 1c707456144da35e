/*
 * Fills one row of a scrolling quest list, animates its marks and answers a tap on it. While the
 * layout loads, getReadChildWnd keeps a pointer to each control the code needs later; any of these
 * may stay null, so users check them. setItemWnd then makes the row an order board or a quest, and
 * records the choice in m_bOrderBoardRow and m_QuestMainData. The mark methods and EventPro act on
 * those two fields, so a row must be filled before they mean anything.
 */
#include "hud/CSNGQuestIconItem.h"

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "hud/CZQHudInfoLayer.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Above this level item 0 of the list is the order board.
constexpr int kOrderBoardLevel = 2;
// The low-level pointer is for players up to this level; it rides between two points of the row.
constexpr int kPointerLevel = 4;
constexpr const char* kPointerSprite = "Indicator.spr";
constexpr engine::Point kPointerFrom{60, 30};
constexpr engine::Point kPointerTo{70, 30};
constexpr float kPointerTurn = 90;
constexpr const char* kOrderBoardSprite = "quest_orderboard_a.spr";
constexpr const char* kGiverSprite = "quest_npc%d.spr";
constexpr float kGlowScale = 1.4f;
constexpr float kGlowTurn = 90;
// RotateBy is relative, so repeating a quarter turn every 1.5 seconds gives a full circle in 6
// seconds.
constexpr float kGlowTurnSeconds = 1.5f;
// The complete and sub-complete marks bounce this far right of their layout place and back.
constexpr float kBounce = 10;
// Time of one leg, out or back, so a full bounce takes one second. The low-level pointer uses it
// as well.
constexpr float kBounceSeconds = 0.5f;
constexpr unsigned kSubBounces = 4;
// The pointer of line 1 shows while its quest number is at most this.
constexpr int kFirstLineEarly = 1;
constexpr float kPressPulseGrow = 0.2f;

bool tutorialRuns() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0; }

// Without a player record the level is 0, which fills the list as for a beginner: no order board,
// and item 0 is the first quest.
int playerLevel()
{
    UserData* record = cafereq::playerRecord();
    return record ? record->getLevel() : 0;
}

void show(CZQBaseSpriteWnd* w, bool on)
{
    if (w)
        w->setVisible(on);
}

bool shown(const CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

// The home point of a moving mark. It comes from the layout record, because the current position
// may be halfway through a bounce; that position is only the fallback for a control without a
// record.
engine::Point layoutPosition(const CZQBaseSpriteWnd* w)
{
    const stWndInfo* info = w->getWindInfo();
    return info ? engine::Point(info->PosX, info->PosY) : w->getPosition();
}

engine::Action* bounceForever(engine::Point home)
{
    using namespace engine;
    // Both moves have absolute targets, so the loop cannot drift however long it runs.
    return RepeatForever::create(Sequence::create(MoveTo::create(kBounceSeconds, {home.x + kBounce, home.y}),
                                                  MoveTo::create(kBounceSeconds, home)));
}

engine::Action* turnForever()
{
    return engine::RepeatForever::create(engine::RotateBy::create(kGlowTurnSeconds, kGlowTurn));
}

} // namespace

CSNGQuestIconItem::CSNGQuestIconItem() = default;
CSNGQuestIconItem::~CSNGQuestIconItem() = default;

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGQuestIconItem::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_BUTTON: return makeControl(kind);
    case WND_KIND_IMAGE: {
        // The cast relies on makeControl building the class that belongs to the kind. An index
        // without a case below is still created and returned, only not remembered.
        auto* image = static_cast<CZQImageWnd*>(makeControl(kind));
        switch (index) {
        case kNewEffect: m_NewEffectImage = image; break;
        case kNpc: m_NpcImage = image; break;
        case kEffect: m_EffectImage = image; break;
        case kSubComplete: m_SubCompleteImage = image; break;
        case kNew: m_NewImage = image; break;
        case kCompleteMark: m_CompleteImage = image; break;
        default: break;
        }
        return image;
    }
    case WND_KIND_LABELTTF: {
        auto* label = static_cast<CZQLabelTTFWnd*>(makeControl(kind));
        switch (index) {
        case kCompleteBack: m_CompleteBackText = label; break;
        case kComplete: m_CompleteText = label; break;
        case kSubText: m_SubCompleteLB = label; break;
        case kSubCount: m_SubCompleteCountLB = label; break;
        default: break;
        }
        return label;
    }
    default: return nullptr;
    }
}

void CSNGQuestIconItem::toLayout(CZQBaseSpriteWnd* control)
{
    // The actions stop first, since a MoveTo still running would pull the control away from the
    // restored position.
    control->stopAllActions();
    control->setPosition(layoutPosition(control));
}

// --- filling ---------------------------------------------------------------------------------

const VQuestData* CSNGQuestIconItem::questOfRow(int row)
{
    if (row < 0)
        return nullptr;
    auto& data = questsApi().CSNGVillageQuestData;
    auto& manager = questsApi().CSNGVillageQuestMgr;
    int seen = 0;
    for (int line = 1; line <= CZQHudInfoLayer::kVillageLines; ++line) {
        const int index = manager.getUserQuestIndex(line);
        if (index <= 0)
            continue;
        const VQuestData* quest = data.getQuestMainData(line, index);
        if (!quest)
            continue;
        if (seen++ == row)
            return quest;
    }
    return nullptr;
}

void CSNGQuestIconItem::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    const int level = playerLevel();
    if (level > kOrderBoardLevel && row == 0)
        fillOrderBoard();
    else
        fillQuest(level > kOrderBoardLevel ? row - 1 : row, level);
}

void CSNGQuestIconItem::fillOrderBoard()
{
    // The quest marks have no meaning on the order board, and the row may have shown a quest
    // before.
    for (CZQBaseSpriteWnd* mark : std::initializer_list<CZQBaseSpriteWnd*>{
             m_NewEffectImage, m_EffectImage, m_SubCompleteImage, m_NewImage, m_CompleteImage})
        show(mark, false);
    if (m_NpcImage)
        m_NpcImage->setWndImage(kOrderBoardSprite, 0, true);
    m_bOrderBoardRow = true;
    // EventPro tests the quest before the order board flag, so a quest left here would open the
    // quest window instead of the board.
    m_QuestMainData = nullptr;
}

void CSNGQuestIconItem::fillQuest(int row, int level)
{
    m_bOrderBoardRow = false;
    m_QuestMainData = questOfRow(row);
    const VQuestData* quest = m_QuestMainData;
    if (!quest)
        return;
    const int line = quest->QuestMainType;
    // A ShowNpc of 0 leaves the picture as it is; 7 would load quest_npc7.spr.
    if (m_NpcImage && quest->ShowNpc != 0)
        m_NpcImage->setWndImage(engine::formatString(kGiverSprite, int{quest->ShowNpc}).c_str(), 0, true);

    if (m_NewEffectImage) {
        // Filling the row again would otherwise add a second turn on top of the running one and
        // speed up the glow.
        m_NewEffectImage->stopAllActions();
        const engine::Point anchor = m_NewEffectImage->getAnchorPoint();
        if (anchor != engine::Point(0.5f, 0.5f)) {
            // Turning about its centre, the glow stays where the layout put it.
            const engine::Size size = m_NewEffectImage->getContentSize();
            // Moving the anchor alone would shift the picture, so the position makes up for it.
            // With anchor (0, 0), size 40 x 20 and scale 1 it moves by (20, 10). The offset uses
            // the scale before kGlowScale is set below, and on a later fill the anchor is already
            // central, so the shift is not added twice.
            m_NewEffectImage->setPosition(
                m_NewEffectImage->getPosition() +
                engine::Point((0.5f - anchor.x) * size.width * m_NewEffectImage->getScaleX(),
                              (0.5f - anchor.y) * size.height * m_NewEffectImage->getScaleY()));
            m_NewEffectImage->setAnchorPoint({0.5f, 0.5f});
        }
        m_NewEffectImage->setScale(kGlowScale);
    }
    show(m_SubCompleteImage, false);
    if (m_CompleteImage) {
        m_CompleteImage->setVisible(false);
        toLayout(m_CompleteImage);
        // The bounce starts while the mark is hidden; setting_CompleteEffect then only has to make
        // it visible. toLayout has just removed the bounce of an earlier fill.
        m_CompleteImage->runAction(bounceForever(layoutPosition(m_CompleteImage)));
    }
    show(m_EffectImage, false);

    CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
    // Unless the HUD has this flag set, every fill shows the new marks. With the flag set, only
    // the test against the seen index below can turn them on.
    if (!hud || !hud->getbNoneEffectQuest()) {
        show(m_NewEffectImage, true);
        show(m_NewImage, true);
    }
    const int index = questsApi().CSNGVillageQuestMgr.getUserQuestIndex(line);
    // The seen indices are stored from 0 while lines count from 1, hence line - 1 and the range
    // check. With 4 stored and index 5 the marks show and 5 is stored, so the next fill at index 5
    // no longer passes this test.
    if (hud && line >= 1 && line <= CZQHudInfoLayer::kVillageLines && index > hud->getSeenQuestIndex(line - 1)) {
        show(m_NewEffectImage, true);
        show(m_NewImage, true);
        hud->setSeenQuestIndex(line - 1, index);
    }
    // Comes after both places that can show the glow, so one turn is started whichever of them
    // did.
    if (shown(m_NewEffectImage))
        m_NewEffectImage->runAction(turnForever());

    // Only the first quest row of a player without the order board gets the pointer, and not while
    // the tutorial runs.
    if (row == 0 && level <= kOrderBoardLevel && !tutorialRuns() &&
        questsApi().CSNGVillageQuestMgr.getCurrentQuestIndex(1) <= kFirstLineEarly)
        setting_LowLevelIndicator();
    const std::string done = text(kTextComplete);
    if (m_CompleteText)
        m_CompleteText->setString(done.c_str());
    if (m_CompleteBackText)
        m_CompleteBackText->setString(done.c_str());
}

// --- marks -----------------------------------------------------------------------------------

void CSNGQuestIconItem::setting_LowLevelIndicator()
{
    // The pointer is kept only as a tagged child, not in a field, so it is looked up each time and
    // created on first use.
    auto* pointer = dynamic_cast<CZQBaseSprite*>(getChildByTag(kPointerTag));
    if (playerLevel() > kPointerLevel) {
        if (pointer)
            pointer->setVisible(false);
        return;
    }
    if (!pointer) {
        pointer = CZQBaseSprite::create(kPointerSprite);
        if (!pointer)
            return;
        addChild(pointer, static_cast<int>(getChildrenCount()), kPointerTag);
    } else {
        // A pointer used before may still be riding; its old loop must end before a new one starts
        // below.
        pointer->stopAllActions();
        pointer->setVisible(true);
    }
    using namespace engine;
    pointer->setPosition(kPointerFrom);
    pointer->setRotation(kPointerTurn);
    pointer->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(kBounceSeconds, kPointerTo), MoveTo::create(kBounceSeconds, kPointerFrom))));
}

// Swaps the new marks for the complete mark, whose bounce fillQuest has already started.
void CSNGQuestIconItem::setting_CompleteEffect()
{
    if (m_bOrderBoardRow)
        return;
    show(m_NewEffectImage, false);
    show(m_EffectImage, false);
    show(m_NewImage, false);
    show(m_CompleteImage, true);
}

void CSNGQuestIconItem::setting_SubCompleteEffect(const std::string& text, int count, int target)
{
    // The mark and both its labels are needed together; if one is absent nothing is changed.
    if (m_bOrderBoardRow || !m_SubCompleteImage || !m_SubCompleteLB || !m_SubCompleteCountLB)
        return;
    m_SubCompleteLB->setString(text.c_str());
    m_SubCompleteCountLB->setString(engine::formatString("%d/%d", count, target).c_str());
    // A second call during the animation starts it afresh from the layout place instead of running
    // two side by side.
    toLayout(m_SubCompleteImage);
    const engine::Point home = layoutPosition(m_SubCompleteImage);
    using namespace engine;
    // Four bounces of one second each, after which the mark hides itself.
    m_SubCompleteImage->runAction(Sequence::create(
        Show::create(),
        Repeat::create(Sequence::create(MoveTo::create(kBounceSeconds, {home.x + kBounce, home.y}),
                                        MoveTo::create(kBounceSeconds, home)),
                       kSubBounces),
        Hide::create()));
}

// --- touches ---------------------------------------------------------------------------------

int CSNGQuestIconItem::EventPro(stWndEventPrc event)
{
    // Only the end of a touch counts as a tap; other messages are reported as handled and change
    // nothing.
    if (event.message != WND_MSG_ENDED)
        return 1;
    CZQWndControler::Action_ScaleBtn(m_NpcImage, false, 0, kPressPulseGrow);
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        if (CZQBaseSpriteWnd* rowTemplate = hud->WndAtIndex(CZQHudInfoLayer::kQuestRow))
            if (rowTemplate->getChildByTag(kGuideTag))
                rowTemplate->removeChildByTag(kGuideTag, true);
    if (m_QuestMainData) {
        // The two new marks go off together, and only if both are showing.
        if (shown(m_NewImage) && shown(m_NewEffectImage)) {
            m_NewImage->setVisible(false);
            m_NewEffectImage->setVisible(false);
        }
        // Hidden rather than removed, so setting_LowLevelIndicator can find it by its tag and use
        // it again.
        if (engine::Node* pointer = getChildByTag(kPointerTag); pointer && pointer->isVisible())
            pointer->setVisible(false);
        questsApi().CSNGVillageQuestWnd.setShow_VillageQuestWnd(true, m_QuestMainData);
    } else if (m_bOrderBoardRow) {
        tradeApi().CSNGOrderBoardWnd.setShow_OrderBoard();
    }
    return 1;
}
