// What a guest shows above its head: the name label, the speech and order balloons, the
// satisfaction stars, the friendliness gauge of a VIP guest and the pet-toy match animation.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQOutLine.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "pets/PetChildren.h"

namespace {

using petchild::gameLabel;

// Z orders among the guest's own children; a higher value is drawn later. The order icons at 1101
// thus cover their balloon at 1100, and the gauge effects at 2001 cover the gauge at 2000.
constexpr int kBalloonZ = 1000;
constexpr int kLastingBalloonZ = 100000;
constexpr int kNameZ = 1000;
constexpr int kOrderBalloonZ = 1100;
constexpr int kOrderIconZ = 1101;
constexpr int kStarZ = 10000000;
constexpr int kGaugeZ = 2000;
constexpr int kGaugeEffectZ = 2001;
// Counted down by dt in tickDisplays, which then calls removeOrderBalloon.
constexpr float kOrderBalloonLife = 7;
constexpr int kGoodsType = 9;
// "Lv.%d": the gauge's level caption.
constexpr int kLevelText = 3272;
constexpr std::size_t kLevelTextCapacity = 64;
constexpr int kFlyGold = 0;
constexpr int kFlyExp = 13;
constexpr int kRiseFriendliness = 17;

// The label rules of every text above a guest: black stroke of 1 and a soft shadow.
void strokeAndShadow(engine::LabelTTF* label)
{
    label->enableStroke({0, 0, 0}, 1.0f);
    label->enableShadow({1, -1}, 255, 0.3f);
}

// A sprite of a plain picture that still takes the part-sprite opacity rule; null when the
// picture does not load.
CZQBaseSprite* pictureSprite(const std::string& file)
{
    // The creator's reference goes to the pool and the RefPtr holds one more only while this
    // function runs. The caller gets a sprite it does not own and has to add it to a node at once
    // to keep it.
    auto* sprite = new CZQBaseSprite();
    sprite->handCreatorReferenceToPool();
    engine::RefPtr<CZQBaseSprite> keep(sprite);
    if (!sprite->initWithFile(file))
        return nullptr;
    return sprite;
}

// Text goes through the number conversion unless the language is "Language_zh". Labels whose text
// is replaced later have to pass through here too, or their digits would differ from the other
// labels.
std::string shownText(const std::string& text)
{
    auto& layer = appApi().CZQGameLayer;
    return layer.getLanguage() == "Language_zh" ? text : layer.fnPersianNumberChange(text);
}

// The gauge caption: the data text formatted with the level when it holds exactly one integer
// conversion, else the bare level.
std::string levelCaption(int level)
{
    // The pattern comes from data, so it is checked before use: a conversion other than one
    // integer would read an argument that is not passed. Level 7 gives "Lv.7" with the pattern
    // "Lv.%d", and plain "7" when the table is absent, the pattern does not fit or the formatting
    // fails.
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    const std::string pattern = texts ? texts->getLocalizationText(kLevelText) : std::string();
    if (isSingleIntFormat(pattern))
        if (auto text = formatSingleInt(pattern, level, kLevelTextCapacity, "guest gauge level"))
            return *text;
    return std::to_string(level);
}

// Where the guest stands in the world, for fly-outs.
engine::Point worldPoint(const engine::Node& node)
{
    // A node's position is given in its parent's space, so the parent does the conversion. A node
    // without a parent returns its own position unchanged.
    engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

} // namespace

// ---- name label ----

void CZQGuest::setName(const std::string& text, bool flag)
{
    (void)flag;
    // Only the first call builds the label. Later calls ignore the text and just show the name
    // again; changeName is the way to replace it.
    if (m_nameLabel) {
        setNameVisible(true);
        return;
    }
    engine::LabelTTF* label = gameLabel(text, 18, {152, 40});
    if (!label)
        return;
    label->setColor({237, 29, 206});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, 178);
    addChild(label, kNameZ);
    m_nameLabel = label;
    // The other name methods look for the outline as a separate child under kTagOutline, so they
    // move, hide and refresh it together with the label. When no outline can be made, the label
    // draws its own stroke instead.
    if (!CZQOutLine::_OutLineInstance->createStroke(label, 1, {0, 0, 0}, 255))
        label->enableStroke({0, 0, 0}, 1.0f);
    label->enableShadow({1, -1}, 255, 0.3f);
    // Goes through setNameVisible rather than showing the label directly, so that a name created
    // on a friend's map still obeys the favor toggle.
    setNameVisible(true);
}

// Does nothing until setName has built the label. The outline is refreshed after the new string is
// set, because it is a node of its own and would otherwise keep the shape of the old text.
void CZQGuest::changeName(const std::string& text)
{
    if (!m_nameLabel)
        return;
    m_nameLabel->setString(shownText(text));
    if (engine::Node* outline = getChildByTag(kTagOutline))
        CZQOutLine::_OutLineInstance->changeOutLine(outline);
    setNameVisible(true);
}

// On a friend's map a request to show becomes the state of the favor toggle, while a request to
// hide is kept as it is. Label and outline get the same result, so neither is seen without the
// other.
void CZQGuest::setNameVisible(bool visible)
{
    auto& layer = appApi().CZQGameLayer;
    if (visible && layer.getisFriendMap())
        visible = layer.getFavorToggle();
    if (m_nameLabel)
        m_nameLabel->setVisible(visible);
    if (engine::Node* outline = getChildByTag(kTagOutline))
        outline->setVisible(visible);
}

// A seated guest's name sits at 160, a standing one's at 175. The outline gets the same point, or
// it would separate from the text. The height is not stored: a label built afterwards starts at
// the 178 set in setName.
void CZQGuest::setNamePos_Sit(bool seated)
{
    const engine::Point at{0, seated ? 160.0f : 175.0f};
    if (m_nameLabel)
        m_nameLabel->setPosition(at);
    if (engine::Node* outline = getChildByTag(kTagOutline))
        outline->setPosition(at);
}

// ---- balloons ----

void CZQGuest::setBalloon(bool big, int seconds, const std::string& text)
{
    // A visible balloon wins: the new line is dropped, however little time the old one has left.
    if (m_talkBalloon) {
        if (m_talkBalloon->isVisible())
            return;
        // A lasting balloon hidden by an empty line gives way to the new one.
        removeTalkBalloon();
    }
    CZQBaseSprite* balloon = pictureSprite(big ? "Data/images/effect/speech_balloon_big.png"
                                               : "Data/images/effect/speech_balloon_small.png");
    if (!balloon)
        return;
    // Set only once the picture has loaded, so a failed balloon leaves no countdown behind.
    // tickDisplays counts only values above zero; with 0 or less the balloon stays until something
    // removes it. PetToy_Match_Animation also reads this time to line up its lights and gauge.
    m_talkBalloonTime = static_cast<float>(seconds);
    balloon->setPosition(0, big ? 190.0f : 180.0f);
    balloon->setVisible(true);
    addChild(balloon, kBalloonZ);
    m_talkBalloon = balloon;
    // Without a label the balloon stays up empty and still runs out with its time, since both are
    // already stored.
    engine::LabelTTF* label = gameLabel(text, 15, big ? engine::Size(205, 94) : engine::Size(98, 30));
    if (!label)
        return;
    label->setColor({80, 30, 30});
    label->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = balloon->getContentSize();
    // The big balloon centres its text, 3 higher than the middle. The small one measures from its
    // top edge: a picture 60 high puts the text at 60 - 25 + 3 = 38.
    label->setPosition(size.width / 2, big ? size.height / 2 + 3 : size.height - 25 + 3);
    balloon->addChild(label);
    m_talkLabel = label;
}

// A balloon meant to stay: an empty text hides it instead of removing it, so the next line can
// reuse it. A balloon that is already up is reused too, even a timed one from setBalloon; its text
// is replaced and its countdown runs on.
void CZQGuest::setBalloon_continue(int unused, const std::string& text)
{
    (void)unused;
    if (text.empty()) {
        if (m_talkBalloon)
            m_talkBalloon->setVisible(false);
        return;
    }
    if (!m_talkBalloon) {
        CZQBaseSprite* balloon = pictureSprite("Data/images/effect/speech_balloon_big01.png");
        if (!balloon)
            return;
        balloon->setPosition(0, 190);
        addChild(balloon, kLastingBalloonZ);
        m_talkBalloon = balloon;
        // Built with an empty string because the text is set further down, on the one path that
        // serves both a new and a reused balloon.
        if (engine::LabelTTF* label = gameLabel(std::string(), 15, {205, 94})) {
            label->setColor({255, 255, 255});
            label->setAnchorPoint({0.5f, 0.5f});
            const engine::Size size = balloon->getContentSize();
            label->setPosition(size.width / 2, size.height / 2 + 3);
            balloon->addChild(label);
            m_talkLabel = label;
        }
    }
    m_talkBalloon->setVisible(true);
    if (m_talkLabel)
        m_talkLabel->setString(shownText(text));
}

// The label is a child of the balloon and goes with it, so its pointer is cleared first and never
// outlives the node. The zero time keeps tickDisplays from counting for a balloon that is gone.
void CZQGuest::removeTalkBalloon()
{
    m_talkLabel = nullptr;
    petchild::dropChild(m_talkBalloon);
    m_talkBalloonTime = 0;
}

// One order is shown at a time; a second one is ignored while the balloon is up. Icons and counts
// are added to the guest, not to the balloon, so stretching the balloon to fit them does not
// distort them. In return removeOrderBalloon has to drop each of them separately.
void CZQGuest::setOrderBalloon(const ODER_INFO& order)
{
    if (m_orderBalloon)
        return;
    engine::Sprite* balloon = engine::Sprite::create("Data/images/effect/order_balloon_big.png");
    if (!balloon)
        return;
    balloon->setPosition(0, 180);
    balloon->setVisible(true);
    addChild(balloon, kOrderBalloonZ);
    m_orderBalloon = balloon;
    m_orderBalloonTime = kOrderBalloonLife;

    CZQObjectData* goods = CZQObjectData::_sm_SharedGameObjData;
    CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    std::vector<int> shown;  // item slots with an icon, in order
    // Set when an icon cannot be made. The later slots are then not tried, but the icons made so
    // far are still laid out.
    bool stopped = false;
    for (int i = 0; i < ODER_INFO::kItems && !stopped; ++i) {
        const int item = order.items[i];
        // Item 0 has this meaning in the first slot only; in a later slot it marks an empty place
        // and is skipped below.
        if (item == 0 && i == 0) {
            // An advertisement order: the film icon, no count.
            CZQBaseSprite* icon = CZQBaseSprite::create("icon_movie.spr");
            if (!icon) {
                stopped = true;
                break;
            }
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setScale(0.7f);
            addChild(icon, kOrderIconZ);
            m_orderItemIcons[i] = icon;
            shown.push_back(i);
            continue;
        }
        if (item <= 0)
            continue;
        const ObjData* row = goods ? goods->FindObjData(kGoodsType, item) : nullptr;
        const std::string file = row && categories ? categories->getFilename(row->getType(), row->getSubtype())
                                                   : std::string();
        CZQBaseSprite* icon = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str());
        if (!icon) {
            stopped = true;
            break;
        }
        icon->ChangeFrame(row->getSpriteframe());
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setScale(0.7f);
        addChild(icon, kOrderIconZ);
        m_orderItemIcons[i] = icon;
        shown.push_back(i);
        // The order has one count for all its items, so each goods icon shows the same number. An
        // icon whose label fails stays without one.
        engine::LabelTTF* count =
            gameLabel(std::to_string(order.count), 15, {icon->getContentSize().width, 20});
        if (!count)
            continue;
        count->setColor({0, 200, 200});
        count->setAnchorPoint({0.5f, 0.5f});
        strokeAndShadow(count);
        addChild(count, kOrderIconZ);
        m_orderCountLabels[i] = count;
    }
    // With no icon the bare balloon remains until its time runs out. Leaving here also protects
    // the front() call below, which needs at least one entry.
    if (shown.empty())
        return;

    // The start moves left with the number of icons so that the row stays roughly centred, and the
    // balloon is stretched to match. Each further icon advances by its own unscaled width less 7.
    // With three icons 60 wide, x runs -65, -12, 41 and the balloon is scaled to 1.5.
    const float w1 = m_orderItemIcons[shown.front()]->getContentSize().width;
    float x = -5;
    switch (shown.size()) {
    case 1: x = -5; balloon->setScaleX(0.7f); break;
    case 2: x = -w1 / 2 - 5; break;
    case 3: x = -w1 - 5; balloon->setScaleX(1.5f); break;
    default: x = -1.5f * w1 - 5; balloon->setScaleX(1.8f); break;
    }
    constexpr float kIconY = 190;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        CZQBaseSprite* icon = m_orderItemIcons[shown[k]];
        if (k > 0)
            x += icon->getContentSize().width - 7;
        // The count sits 27 to the right of its icon's centre and 3 above it. Both arrays are
        // indexed by slot, not by place in the row, hence the lookup through shown.
        icon->setPosition(x, kIconY);
        if (engine::LabelTTF* count = m_orderCountLabels[shown[k]])
            count->setPosition(x + 27, kIconY + 3);
    }
}

// Icons and counts hang on the guest itself, so removing the balloon alone would leave them
// floating. The zero time stops the countdown in tickDisplays.
void CZQGuest::removeOrderBalloon()
{
    for (CZQBaseSprite*& icon : m_orderItemIcons)
        petchild::dropChild(icon);
    for (engine::LabelTTF*& label : m_orderCountLabels)
        petchild::dropChild(label);
    petchild::dropChild(m_orderBalloon);
    m_orderBalloonTime = 0;
}

// ---- satisfaction stars ----

void CZQGuest::fnSatisfactionStarView(int count)
{
    // The first star is required because its width sets the spacing; any other star may be missing
    // and is skipped.
    if (!m_stars[0])
        return;
    const int n = std::clamp(count, 0, static_cast<int>(m_stars.size()));
    // Half a star plus 20 is the distance between centres, and the row is centred on the guest.
    // Stars 40 wide give s = 40, so three of them stand at -40, 0 and 40.
    const float s = m_stars[0]->getContentSize().width / 2 + 20;
    for (int i = 0; i < static_cast<int>(m_stars.size()); ++i) {
        CZQBaseSprite* star = m_stars[i];
        if (!star)
            continue;
        // Every star is reset, including those beyond the count. An earlier run leaves them moved,
        // turned and shrunk to nothing, and one that was cut short could still be visible.
        star->stopAllActions();
        star->setScale(1.0f);
        star->setRotation(0.0f);
        star->setPosition(s * i - s * (n - 1) / 2, 130);
        reorderChild(star, kStarZ);
        star->setOpacity(0, true);
        if (i >= n)
            continue;
        auto* rise = engine::Spawn::create(
            engine::MoveBy::create(0.5f, {0, 50}), engine::FadeIn::create(0.5f),
            engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.6f), engine::ScaleTo::create(0.1f, 1.5f)),
            engine::RotateBy::create(0.5f, 360));
        auto* pulses = engine::Repeat::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.05f, 1.0f)), 4);
        auto* leave = engine::Spawn::create(engine::MoveBy::create(0.5f, {0, 50}), engine::RotateBy::create(0.5f, 360),
                                            engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.5f, 0.0f));
        // Star i starts i * 0.5 late and then waits less the later it came, so all stars pulse
        // together at n * 0.5 + 0.8. With three stars that is 2.3; the four pulses take 0.6, the
        // stars leave at 2.9, 3.4 and 3.9, and the last is gone at 4.4.
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(i * 0.5f), rise, engine::DelayTime::create((n - i - 1) * 0.5f + 0.8f), pulses,
            engine::DelayTime::create(i * 0.5f), leave};
        // Only the last star to leave reports the end, so the callback runs once per view. A count
        // of 0 starts no star and therefore no callback.
        if (i == n - 1)
            steps.push_back(engine::CallFuncN::create([this](engine::Node* node) { fnSatisfactionEnd(node); }));
        star->runAction(engine::Sequence::createWithList(steps));
    }
}

// Reached half a second after the star before the last has finished, so stopping all of them cuts
// off nothing that can still be seen.
void CZQGuest::fnSatisfactionEnd(engine::Node* node)
{
    (void)node;
    for (CZQBaseSprite* star : m_stars)
        if (star)
            star->stopAllActions();
}

// ---- friendliness gauge ----

void CZQGuest::setPetIntimate(int points)
{
    // Only VIP guests have a friendliness record, so the others never get a gauge.
    if (m_VipNumber == 0)
        return;
    const NpcInfo* record = CSNGAvataWnd::sharedNpcRecord(m_VipNumber);
    if (!record)
        return;
    const int friendliness = static_cast<int>(record->friendlyExp);
    // The gauge runs from the recorded value to that value plus the points. tickDisplays divides
    // the speed by a further 1.5, so the run takes 4.5 seconds whatever the points: from 120 with
    // 30 points the target is 150, the speed 10, and the bar gains about 6.67 a second.
    m_gaugeValue = static_cast<float>(friendliness);
    m_gaugeTarget = static_cast<float>(friendliness + points);
    m_gaugeSpeed = static_cast<float>(points) / 3.0f;

    // The nodes are built once and reused by later calls. The back is left hidden here, and
    // tickDisplays advances the value only while it is visible, so preparing the gauge does not
    // start it. set_friendlinessGage_Action and PetToy_Match_Animation show it.
    if (!m_gaugeBack) {
        m_gaugeBack = engine::Sprite::create("Data/images/aUI/gageback_petmatch.png");
        if (!m_gaugeBack)
            return;
        m_gaugeBack->setAnchorPoint({0.5f, 0.5f});
        m_gaugeBack->setPosition(0, 250);
        m_gaugeBack->setVisible(false);
        addChild(m_gaugeBack, kGaugeZ, kTagGaugeBack);
    } else {
        m_gaugeBack->setVisible(false);
    }
    const engine::Size back = m_gaugeBack->getContentSize();
    if (!m_gaugeFace && (m_gaugeFace = CZQBaseSprite::create("petmatching_npc.spr"))) {
        m_gaugeFace->setAnchorPoint({0, 0.5f});
        m_gaugeFace->setPosition(0, back.height / 2 + 7);
        m_gaugeBack->addChild(m_gaugeFace, 2);
    }
    // VIP numbers start at 1 and frames at 0, so VIP 1 takes frame 0. Set on each call, as the
    // face may be left from an earlier one.
    if (m_gaugeFace)
        m_gaugeFace->ChangeFrame(static_cast<unsigned>(m_VipNumber - 1));
    // The lamp and the arrow hang on the guest, not on the gauge back, so they can light up while
    // the gauge is still hidden.
    if (!m_lampEffect && (m_lampEffect = CZQBaseSprite::create("eff_matching_lamp.spr"))) {
        m_lampEffect->setVisible(false);
        addChild(m_lampEffect, kGaugeEffectZ);
    }
    if (!m_downEffect && (m_downEffect = CZQBaseSprite::create("eff_matching_down.spr"))) {
        m_downEffect->setVisible(false);
        addChild(m_downEffect, kGaugeEffectZ);
    }
    if (!m_gaugeBar) {
        engine::Sprite* bar = engine::Sprite::create("Data/images/aUI/gage_petmatch.png");
        if (bar && (m_gaugeBar = engine::ProgressTimer::create(bar))) {
            // A midpoint at the left and a change rate along x only make the bar grow from left to
            // right at full height.
            m_gaugeBar->setType(engine::ProgressTimer::Type::Bar);
            m_gaugeBar->setMidpoint({0, 0});
            m_gaugeBar->setBarChangeRate({1, 0});
            m_gaugeBar->setAnchorPoint({1, 0.5f});
            m_gaugeBar->setPosition(back.width - 8, 43);
            m_gaugeBack->addChild(m_gaugeBar, 1, kTagGaugeBar);
        }
    }
    // Face, bar and caption are children of the back. Without a bar the caption has no parent to
    // go on, so the preparation ends here.
    if (!m_gaugeBar)
        return;
    // Clears the fill of an earlier run; the first tick with the gauge visible sets the real
    // percentage.
    m_gaugeBar->setPercentage(0);
    if (!m_gaugeLabel && (m_gaugeLabel = gameLabel(std::string(), 20, {152, 25}))) {
        m_gaugeLabel->setColor({255, 255, 255});
        m_gaugeLabel->setAnchorPoint({0.5f, 0.5f});
        m_gaugeLabel->setPosition(m_gaugeBar->getContentSize().width / 2 - m_gaugeLabel->getContentSize().width / 2,
                                  13);
        m_gaugeBar->addChild(m_gaugeLabel, 1, kTagGaugeLabel);
    }
    if (m_gaugeLabel) {
        m_gaugeLabel->setString(shownText(levelCaption(int{record->friendlyLevel})));
        strokeAndShadow(m_gaugeLabel);
    }
}

// Prepares the gauge and then shows it after the delay. Points of 0 or less give no positive
// speed, so the gauge stays hidden.
void CZQGuest::set_friendlinessGage_Action(float delay, int points)
{
    setPetIntimate(points);
    if (m_gaugeSpeed > 0 && m_gaugeBack && !m_gaugeBack->isVisible())
        m_gaugeBack->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
}

// Takes down everything setPetIntimate built; a later call builds it again. The pointers to face,
// bar and caption are cleared because those nodes go with the children of the back, and the reset
// speed keeps tickDisplays away from the gauge.
void CZQGuest::StopLightEff()
{
    petchild::dropChild(m_lampEffect);
    petchild::dropChild(m_downEffect);
    if (m_gaugeBack) {
        m_gaugeBack->stopAllActions();
        m_gaugeBack->removeAllChildrenWithCleanup(true);
    }
    m_gaugeFace = nullptr;
    m_gaugeBar = nullptr;
    m_gaugeLabel = nullptr;
    petchild::dropChild(m_gaugeBack);
    m_gaugeSpeed = 0;
    m_gaugeValue = 0;
    m_gaugeTarget = 0;
}

// ---- the tick's share ----

void CZQGuest::tickDisplays(float dt)
{
    // A time of zero means no countdown, so balloons that are to stay are not touched here.
    if (m_talkBalloonTime > 0) {
        m_talkBalloonTime -= dt;
        if (m_talkBalloonTime < 0)
            removeTalkBalloon();
    }
    if (m_orderBalloonTime > 0) {
        m_orderBalloonTime -= dt;
        if (m_orderBalloonTime < 0)
            removeOrderBalloon();
    }
    // The value moves only while the back is visible, so the delay before it is shown does not eat
    // into the run.
    if (m_gaugeSpeed > 0 && m_gaugeBack && m_gaugeBack->isVisible()) {
        m_gaugeValue += dt * m_gaugeSpeed / 1.5f;
        // Past the target the run is over: the values are reset and the back is hidden, but its
        // nodes are kept for the next call.
        if (m_gaugeValue > m_gaugeTarget) {
            m_gaugeSpeed = 0;
            m_gaugeValue = 0;
            m_gaugeTarget = 0;
            m_gaugeBack->setVisible(false);
        } else {
            // Read again on each tick, so a level that changes during the run shows at once in the
            // caption and in the limits of the bar.
            const NpcInfo* record = CSNGAvataWnd::sharedNpcRecord(m_VipNumber);
            const int level = record ? int{record->friendlyLevel} : 0;
            CZQObjectTables* tables = CZQObjectTables::getObjTables();
            const float now = tables ? static_cast<float>(tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(level)) : 0;
            const float next =
                tables ? static_cast<float>(tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(level + 1)) : 0;
            // At the top level there is no further step: the bar stays full.
            const float step = next - now;
            // The bar shows the share of the current level's step. With limits of 100 and 200, a
            // value of 150 gives 50 percent. The clamp holds the bar at its ends when the value
            // lies outside the step, as when it passes the next limit before the record's level
            // has risen. Without tables both limits are 0 and the bar is full.
            const float percent = step > 0 ? std::clamp((m_gaugeValue - now) / step * 100.0f, 0.0f, 100.0f) : 100.0f;
            if (m_gaugeBar)
                m_gaugeBar->setPercentage(percent);
            if (m_gaugeLabel) {
                m_gaugeLabel->setString(shownText(levelCaption(level)));
                strokeAndShadow(m_gaugeLabel);
            }
        }
    }
    if (m_nameLabel) {
        auto& layer = appApi().CZQGameLayer;
        // On a friend's map the toggle is applied on each tick, so switching it acts at once and
        // also overrides an earlier hide. Elsewhere only a visible name is refreshed, which brings
        // its outline along, and a hidden one stays hidden.
        if (layer.getisFriendMap()) {
            const bool on = layer.getFavorToggle();
            m_nameLabel->setVisible(on);
            if (engine::Node* outline = getChildByTag(kTagOutline))
                outline->setVisible(on);
        } else if (m_nameLabel->isVisible()) {
            setNameVisible(true);
        }
    }
}

// ---- pet-toy match ----

void CZQGuest::setPetToy_Exp(int exp)
{
    // Experience flies out at once while the pet-toy motion plays. Otherwise it is queued until
    // PetToy_Match_Animation starts that motion and empties the queue. Amounts of 0 or less are
    // dropped.
    if (exp <= 0)
        return;
    if (m_CurMotion == kMotionPetToy)
        CZQEffectAction::GetInstance()->SetEffectActionUI(worldPoint(*this), kFlyExp, 0.3f, 0.3f, exp, false);
    else
        m_pendingToyExp.push_back(exp);
}

namespace {

// The lamp fades in just before the talk ends; the down arrow follows 0.4 s later.
void runMatchLights(CZQBaseSprite* lamp, CZQBaseSprite* down, float talk)
{
    // With a talk of 2 seconds the lamp starts at 1.8 and is fully lit at 2.0, and the arrow
    // appears at 2.2. With no talk the floor of 0 lights the lamp at once and the arrow at 0.4.
    const float lampDelay = std::max(talk - 0.2f, 0.0f);
    if (lamp) {
        // A run still waiting from an earlier match is stopped first, or two sequences would act
        // on one lamp. The opacity goes to 0 before Show, so that the lamp fades in instead of
        // flashing up.
        lamp->stopAllActions();
        lamp->setOpacity(0, true);
        lamp->runAction(engine::Sequence::create(
            engine::DelayTime::create(lampDelay), engine::Show::create(),
            engine::Spawn::create(engine::FadeIn::create(0.2f), engine::CallFunc::create([lamp] { lamp->StartAnimation(); }))));
    }
    if (down) {
        down->stopAllActions();
        down->runAction(engine::Sequence::create(engine::DelayTime::create(lampDelay + 0.4f), engine::Show::create(),
                                                 engine::CallFunc::create([down] { down->StartAnimation(); })));
    }
}

} // namespace

// Runs in two phases, told apart only by whether data is null; its content is not read. A non-null
// call starts the match and schedules the null call that returns the guest to its seat motion.
// Both phases act only on a seated or eating guest.
void CZQGuest::PetToy_Match_Animation(engine::Node* node, void* data)
{
    (void)node;
    if (m_State != GUEST_SEATED && m_State != GUEST_EATING)
        return;
    if (data) {
        m_PetToy_Match = true;
        if (m_backRest && m_backRest->isVisible())
            m_backRest->setVisible(false);
        if (CZQGuestMgr* manager = CZQGuestMgr::shared())
            manager->addTalkBalloonToGuest(3, m_VipNumber, 2, this, -1);
        ChangeMotion(kMotionPetToy);
        // The queued amounts leave one after another: the fourth argument grows by 0.3 per entry,
        // so three of them get 0, 0.3 and 0.6. The queue is cleared afterwards so that the next
        // match does not show them again.
        for (std::size_t i = 0; i < m_pendingToyExp.size(); ++i)
            CZQEffectAction::GetInstance()->SetEffectActionUI(worldPoint(*this), kFlyExp, 0.3f,
                                                              0.3f * static_cast<float>(i), m_pendingToyExp[i], false);
        m_pendingToyExp.clear();
        // Two rounds of the motion less half a second, cut to whole seconds: 1500 ms gives 2.5 and
        // so a wait of 2. It has to follow ChangeMotion, since the time wanted is that of the
        // motion just set.
        const int wait = std::max(static_cast<int>(2.0f * static_cast<float>(getAniTime()) / 1000.0f - 0.5f), 0);
        runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(wait)),
                                           engine::CallFunc::create([this] { PetToy_Match_Animation(this, nullptr); })));
        // Read after the manager has been asked for a talk balloon, so that gauge and lights
        // follow the time of the balloon now up.
        const float t = m_talkBalloonTime;
        if (m_gaugeSpeed > 0 && m_gaugeBack && !m_gaugeBack->isVisible())
            m_gaugeBack->runAction(
                engine::Sequence::create(engine::DelayTime::create(t + 0.5f), engine::Show::create()));
        // What the gauge still has to gain; right after setPetIntimate this equals its points.
        // With no gauge prepared both values are equal and nothing rises.
        const int amount = static_cast<int>(m_gaugeTarget - m_gaugeValue);
        if (amount > 0)
            CZQEffectAction::GetInstance()->SetEffectAction_UpAni(this, kRiseFriendliness, 0, 2 * t, amount, nullptr, 0);
        runMatchLights(m_lampEffect, m_downEffect, t);
        return;
    }
    // A chair with mirror 0 or 3 is seen from the front, any other from the back. A guest without
    // a chair, or one whose chair has no object info, counts as 0 and faces front.
    const int mirror = m_sitChair && m_sitChair->getObjInfo() ? m_sitChair->getObjInfo()->getMirror() : 0;
    const bool facesAway = !(mirror == 0 || mirror == 3);
    // An eating guest goes back to the eating motion in about half the cases and otherwise just
    // sits. The random number is drawn for eating guests only.
    const bool eating = m_State == GUEST_EATING && (lrand48() & 1) == 0;
    if (eating)
        ChangeMotion(facesAway ? kMotionEatBack : kMotionEatFront);
    else
        ChangeMotion(facesAway ? kMotionSitBack : kMotionSitFront);
    // The back rest is wanted only for a guest seen from behind. The starting phase hid it, so it
    // is set again here from the chair.
    if (m_backRest)
        m_backRest->setVisible(facesAway);
    if (m_lampEffect)
        m_lampEffect->setVisible(false);
    if (m_downEffect)
        m_downEffect->setVisible(false);
    m_PetToy_Match = false;
}

// The lights and the motion without the rest of the match: no talk, no gauge, no queued experience
// and no scheduled return. With show false only the lights are hidden, and the motion is left to
// the caller.
void CZQGuest::PetToy_Match_Animation_Reaction(bool show)
{
    if (!show) {
        if (m_lampEffect)
            m_lampEffect->setVisible(false);
        if (m_downEffect)
            m_downEffect->setVisible(false);
        return;
    }
    // The effects are made here when needed, because setPetIntimate creates them only for a VIP
    // guest with a record.
    if (!m_lampEffect && (m_lampEffect = CZQBaseSprite::create("eff_matching_lamp.spr"))) {
        m_lampEffect->setVisible(false);
        addChild(m_lampEffect, kGaugeEffectZ);
    }
    if (!m_downEffect && (m_downEffect = CZQBaseSprite::create("eff_matching_down.spr"))) {
        m_downEffect->setVisible(false);
        addChild(m_downEffect, kGaugeEffectZ);
    }
    ChangeMotion(kMotionPetToy);
    runMatchLights(m_lampEffect, m_downEffect, m_talkBalloonTime);
}
