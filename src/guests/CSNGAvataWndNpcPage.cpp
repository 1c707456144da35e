// The NPC page of the profile window: the list of NPC rows, the friendliness reward read from
// npc/reward_npc with its full-screen level-up effect, and the way from a billboard tooltip to the
// premium shop. The effect stays until the next touch anywhere; the window controller swallows
// that touch and ends it.
#include "guests/CSNGAvataWnd.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "guests/CSNGAvataItemWnd.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "pets/PetChildren.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kTextBalloon = 825;
// Pages of the premium shop's buff list before the first NPC's.
constexpr int kShopBuffPageOffset = 4;
constexpr int kShopBuffTab = 3;
constexpr std::size_t kTextCapacity = 128;

// Backdrop, portrait, pieces and reward icon stack in this order above the controller's other
// children with a lower z. The clover reuses kEffectZ inside the balloon, where it only competes
// with the balloon's own children.
constexpr int kBackdropZ = 10000;
constexpr int kPortraitZ = 10001;
constexpr int kEffectZ = 10002;
constexpr int kRewardIconZ = 10003;

// Gives the position of the NPC in kPageOrder, or -1 when it has no page. 0 is a real page, so
// callers test for a negative result.
int pageOf(int vip)
{
    const auto& order = CSNGAvataWnd::kPageOrder;
    const auto at = std::find(order.begin(), order.end(), vip);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// A sprite of the effect: null when its script does not load.
CZQBaseSprite* effectSprite(const std::string& name) { return CZQBaseSprite::create(name.c_str()); }

// Opacity drops to 0 at once, so the node stays unseen through the delay. The fade runs beside any
// scale or move action already on the node.
void fadeInAfter(engine::Node* node, float delay, float duration)
{
    node->setOpacity(0);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(duration)));
}

// The starting scale is the caller's job: the node waits at whatever scale it has, overshoots to
// 1.05 and settles at 1.0. The balloon, set to 0.3 with times 0.6, 0.3 and 0.2, is at rest after
// 1.1 seconds.
void popAfter(engine::Node* node, float delay, float grow, float settle)
{
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(grow, 1.05f),
                                             engine::ScaleTo::create(settle, 1.0f)));
}

// The point is in the node's own unscaled coordinates, which is what its children are placed in.
// The node's scale must not be multiplied in.
engine::Point centreOf(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

// Cleanup on removal also stops the node's running actions, including the endless ones. An empty
// reference or a node already off its parent is accepted, and the reference ends up empty either
// way.
void drop(engine::RefPtr<engine::Node>& node)
{
    if (node && node->getParent())
        node->removeFromParentAndCleanup(true);
    node.reset();
}

} // namespace

// An NPC without an entry here, such as 5, gives 0.
int CSNGAvataWnd::fnOpenAchievementStep(int vip)
{
    switch (vip) {
    case 1: return 19;
    case 2: return 15;
    case 3: return 14;
    case 4: return 20;
    case 6: return 17;
    case 7: return 18;
    case 8: return 16;
    default: return 0;
    }
}

// --- the list ------------------------------------------------------------------------------------

void CSNGAvataWnd::setting_Wnds()
{
    CZQScrollWnd_Optimization* scroll = getScrollWnd();
    if (!scroll)
        return;
    if (m_npcList.empty()) {
        scroll->setVisible(false);
        return;
    }
    scroll->setVisible(true);
    scroll->settotalItemCount(static_cast<unsigned>(m_npcList.size()));
    scroll->updateScrollWnd(true, 0);
    // A requested NPC is scrolled to once and then forgotten, so a later refill leaves the
    // player's scroll position alone. An NPC outside the page order leaves the request as it was.
    if (m_npcFetched)
        if (const int page = pageOf(m_requestedVip); page >= 0) {
            moveNpcListToPage(page);
            m_requestedVip = 0;
        }
}

void CSNGAvataWnd::moveNpcListToPage(int page)
{
    if (CZQScrollWnd_Optimization* scroll = getScrollWnd())
        scroll->MoveToPage(page, false, nullptr, nullptr, false);
}

// Redraws the matching row in place under its own row index, without rebuilding the list or moving
// it. Slots that are hidden or carry no NPC are passed over.
void CSNGAvataWnd::refreshNpcRowOf(int vip)
{
    CZQScrollWnd_Optimization* scroll = getScrollWnd();
    if (!scroll)
        return;
    for (CZQBaseSpriteWnd* slot : scroll->getSlots()) {
        auto* row = dynamic_cast<CSNGAvataItemWnd*>(slot);
        if (row && row->isVisible() && row->getNpcInfo() && row->getNpcInfo()->vipIndex == vip)
            row->setItemWnd(row->getRowIndex());
    }
}

// --- the reward ----------------------------------------------------------------------------------

int CSNGAvataWnd::ReadServerData_reward_npc(const char* xml, int vip, int level)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml ? xml : "");
    AnswerDocument::Node* top = doc.top();
    AnswerDocument::Node* reward = top ? top->first_node("NPCRWD") : nullptr;
    // Without a reward element nothing is logged and no effect starts. The return value is 1 in
    // both cases, so it does not tell the caller whether a reward came.
    if (!reward)
        return 1;
    // kind, type, subtype, frame, count; a missing token reads 0.
    int parts[5] = {};
    const char* d = first_attributeChar(reward, "D");
    if (d) {
        std::stringstream tokens(d);
        std::string token;
        // At most five tokens are read and further ones are ignored. "2,5,0,7" gives kind 2, type
        // 5, subtype 0, frame 7 and count 0.
        for (int& part : parts) {
            if (!std::getline(tokens, token, ','))
                break;
            part = static_cast<int>(parseLeadingInt(token));
        }
    }
    // The item details are handed over before the log is sent. The kind is not among them; it only
    // serves the effect's icon.
    CZQOrvaneLog& log = CZQOrvaneLog::instance();
    log.fnObjLogSetting(parts[1], parts[2], parts[3], parts[4]);
    log.SendLog("npc", "reward_npc",
                formatChecked("NPC:%d; LV:%d", kTextCapacity, "reward log", vip, level).value_or(std::string()));
    // Without "D" the server named no reward: the effect shows the level without a reward icon.
    fnVIPLevelUpRewardEffect(vip, d ? parts[0] : -1, parts[1], parts[2], parts[3], level);
    return 1;
}

void CSNGAvataWnd::fnVIPLevelUpRewardEffect(int vip, int kind, int type, int subtype, int frame, int level)
{
    // A second reward while the first is still showing must take down the old nodes first, because
    // the members below hold one node each and would lose track of the earlier ones.
    EndEffectAction(nullptr, nullptr);
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    if (!ui)
        return;

    // The pieces hang on the window controller, not on this window, so hiding the window does not
    // remove them. Each is kept in a member for EndEffectAction, and a script that fails to load
    // costs just that piece and its children.
    if (CZQBaseSprite* backdrop = effectSprite("itemlist_black_a.spr")) {
        backdrop->setAnchorPoint({0.5f, 0.5f});
        backdrop->setPosition(400, 240);
        backdrop->setScaleX(80);
        backdrop->setScaleY(48);
        ui->addChild(backdrop, kBackdropZ, 0);
        m_effectBackdrop = engine::RefPtr<engine::Node>(backdrop);
    }

    // Kept outside the block because the balloon is placed from it. A portrait of 300 by 400
    // slides from (0, 200) to (150, 200), and the balloon sits at (350, 300).
    engine::Size portraitSize;
    if (CZQBaseSprite* portrait = effectSprite(formatChecked("NPC00%d.spr", kTextCapacity, "portrait", vip).value_or(""))) {
        portraitSize = portrait->getContentSize();
        portrait->setAnchorPoint({0.5f, 0.5f});
        portrait->setPosition(0, portraitSize.height / 2);
        ui->addChild(portrait, kPortraitZ);
        portrait->runAction(engine::MoveTo::create(0.6f, {portraitSize.width / 2, portraitSize.height / 2}));
        fadeInAfter(portrait, 0, 0.3f);
        m_effectPortrait = engine::RefPtr<engine::Node>(portrait);
    }

    if (CZQBaseSprite* balloon = effectSprite("baloon_npclevelup.spr")) {
        balloon->setAnchorPoint({0.5f, 0.5f});
        balloon->setPosition(portraitSize.width + 50, portraitSize.height - 100);
        balloon->setScale(0.3f);
        ui->addChild(balloon, kEffectZ);
        // The 0.6 second wait matches the portrait's slide, so the balloon opens as the portrait
        // comes to rest.
        popAfter(balloon, 0.6f, 0.3f, 0.2f);
        fadeInAfter(balloon, 0.6f, 0.15f);
        m_effectBalloon = engine::RefPtr<engine::Node>(balloon);

        if (engine::LabelTTF* caption = petchild::gameLabel(text(kTextBalloon), 18, {0, 0})) {
            caption->setColor({80, 30, 0});
            caption->setPosition(centreOf(balloon));
            // Hidden until 1.0 second, when the balloon has passed its largest size at 0.9 and is
            // settling.
            caption->setVisible(false);
            balloon->addChild(caption);
            caption->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Show::create()));
            m_effectBalloonText = engine::RefPtr<engine::Node>(caption);
        }

        // As a child of the balloon the clover moves and scales with it. Its fade starts at 0.9
        // seconds, when the balloon has finished growing.
        if (CZQBaseSprite* clover = effectSprite("icon_clover_a.spr")) {
            clover->setAnchorPoint({0.5f, 0.5f});
            clover->setScale(1.8f);
            clover->setPosition(50, balloon->getContentSize().height - 50);
            balloon->addChild(clover, kEffectZ);
            fadeInAfter(clover, 0.9f, 0.1f);
            m_effectClover = engine::RefPtr<engine::Node>(clover);

            const std::string number = std::to_string(level);
            const engine::Point middle = centreOf(clover);
            // Builds a fresh action per call, since one action instance can drive only one node.
            // Shadow and number start together with equal timings, so they pulse in step.
            auto pulse = [] {
                return engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(0.2f, 1.4f), engine::ScaleTo::create(0.2f, 1.0f),
                    engine::DelayTime::create(1.0f)));
            };
            if (engine::LabelTTF* shadow = petchild::gameLabel(number, 18, {0, 0})) {
                shadow->setColor({0, 0, 0});
                // One unit right and one down from the number, and below it in z, which gives the
                // drop shadow.
                shadow->setPosition(middle.x + 1, middle.y - 1);
                clover->addChild(shadow, 0);
                shadow->runAction(pulse());
                m_effectLevelShadow = engine::RefPtr<engine::Node>(shadow);
            }
            if (engine::LabelTTF* shown = petchild::gameLabel(number, 18, {0, 0})) {
                shown->setPosition(middle);
                clover->addChild(shown, 1);
                shown->runAction(pulse());
                m_effectLevel = engine::RefPtr<engine::Node>(shown);
            }
        }
    }

    if (CZQBaseSprite* gift = effectSprite("giftbox_a.spr")) {
        gift->setAnchorPoint({0.5f, 0.5f});
        gift->setPosition(560, 180);
        gift->setScale(0.3f);
        ui->addChild(gift, kEffectZ);
        // The fade starts at 1.0 and the growth at 1.2 seconds, so the box first appears small and
        // then springs open.
        popAfter(gift, 1.2f, 0.3f, 0.1f);
        fadeInAfter(gift, 1.0f, 0.3f);
        m_effectGift = engine::RefPtr<engine::Node>(gift);
    }

    if (CZQBaseSprite* light = effectSprite("light_5gon_b.spr")) {
        light->setAnchorPoint({0.5f, 0.5f});
        light->setPosition(530, 192);
        light->setScale(3.5f);
        ui->addChild(light, kEffectZ);
        // A quarter turn per second without end; it stops when EndEffectAction removes the node.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
        fadeInAfter(light, 1.4f, 0.3f);
        m_effectLight = engine::RefPtr<engine::Node>(light);
    }

    // A negative kind means there is no reward to draw. The icon pointer starts as null and is
    // tested afterwards, so a reward without an image is skipped. It fades in together with the
    // light behind it.
    if (kind >= 0) {
        CZQBaseSprite* icon = nullptr;
        ZQBuffData::getShareGameBuffData()->setWndImgGtype_for_sprite(&icon, kind, type, subtype, frame, 0);
        if (icon) {
            icon->setScale(1.7f);
            icon->setPosition(520, 192);
            icon->setAnchorPoint({0.5f, 0.5f});
            ui->addChild(icon, kRewardIconZ, 0);
            fadeInAfter(icon, 1.4f, 0.3f);
            m_effectRewardIcon = engine::RefPtr<engine::Node>(icon);
        }
    }

    // Raised last, because the EndEffectAction call at the top has just cleared both flags.
    ui->setNPCReward(true);
    m_effectShown = true;
}

void CSNGAvataWnd::EndEffectAction(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // Children come before their parents: the caption and level labels, then the clover, then the
    // balloon. Empty members are skipped, so the call also works when no effect is showing.
    for (engine::RefPtr<engine::Node>* n : {&m_effectBalloonText, &m_effectLevel, &m_effectLevelShadow, &m_effectClover,
                                            &m_effectBalloon, &m_effectPortrait, &m_effectGift, &m_effectLight,
                                            &m_effectRewardIcon, &m_effectBackdrop})
        drop(*n);
    m_effectShown = false;
    if (CZQWndControler* ui = CZQWndControler::sharedUIController()) {
        // The close button ends the effect too: the next touch must not be swallowed for it.
        ui->setNPCReward(false);
        ui->setTouchEnabled(true);
    }
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setTouchEnabled(true);
}

// --- the premium shop ------------------------------------------------------------------------

void CSNGAvataWnd::fnGoPrimeumShopOf(int vip)
{
    const int page = pageOf(vip);
    // An NPC without a page leaves the shop closed and this window open.
    if (page < 0)
        return;
    auto& shop = shopApi().VAZInAppUINew;
    shop.fnShowInApp(true, kShopBuffTab, true);
    // The shop's list begins with its general pages, so the NPC at position 2 of the page order is
    // found on page 6.
    if (auto* buffs = dynamic_cast<CZQScrollWnd_Optimization*>(shop.getBuffScroll()))
        buffs->MoveToPage(page + kShopBuffPageOffset, false, nullptr, nullptr, false);
    setshow_AvataWnd(false, 1, 0);
}
