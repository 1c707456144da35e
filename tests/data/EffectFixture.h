#pragma once
// A stage for the effects: the shared window controller in the running scene with its overlay
// link, the effect sprite pack read, and stand-in windows (HUD counters, the friend-visit overlay,
// the premium shop, the storage gauge) whose controls are real nodes at known places, handed out
// through the windows' interface links. Everything the stage links it unlinks again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/BinaryFrameList.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "hud/HudApi.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace effecttest {

class EffectStage {
public:
    explicit EffectStage(engine::Scene* scene)
    {
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
        m_registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        BinaryFrameList::load("Data/Effect/acquire_eff.bplist");
        engine::SettingsStore::instance().setBool("IsFX", true);

        m_controller = new CZQWndControler();  // the shared controller, its windows not built
        scene->addChild(m_controller);
        m_controller->release();
        m_windows = engine::Node::create();
        scene->addChild(m_windows);
        uiApi().CZQWndControler.addChild.link([](engine::Node* node, int z, int tag) {
            CZQWndControler* c = CZQWndControler::sharedUIController();
            if (!c || !node)
                return false;
            c->addChild(node, z, tag);
            return true;
        });
        hudApi().CZQHudInfoLayer.WndAtIndex.link([this](int i) { return find(m_hud, i); });
        socialApi().CSNGFriendvisit.WndAtIndex.link([this](int i) { return find(m_friendVisit, i); });
        shopApi().VAZInAppUINew.isVisible.link([this] { return shopVisible; });
        shopApi().VAZInAppUINew.WndAtIndex.link([this](int i) { return find(m_shop, i); });
        appApi().CZQGameLayer.getisFriendMap.link([this] { return friendMap; });
        playerApi().UserData.getLevel.link([this] { return level; });
        CZQEffectAction::GetInstance()->setisEffectIng(false);
    }
    ~EffectStage()
    {
        for (engine::LinkBase* link :
             std::vector<engine::LinkBase*>{&uiApi().CZQWndControler.addChild, &hudApi().CZQHudInfoLayer.WndAtIndex,
                                            &socialApi().CSNGFriendvisit.WndAtIndex, &shopApi().VAZInAppUINew.isVisible,
                                            &shopApi().VAZInAppUINew.WndAtIndex, &appApi().CZQGameLayer.getisFriendMap,
                                            &playerApi().UserData.getLevel})
            link->unlink();
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
    }
    EffectStage(const EffectStage&) = delete;
    EffectStage& operator=(const EffectStage&) = delete;

    CZQWndControler* controller() const { return m_controller; }
    // What the effects put on the controller's layer, in drawing order.
    std::vector<engine::Node*> nodes() const
    {
        std::vector<engine::Node*> out;
        for (engine::Node* n : m_controller->getChildren())
            out.push_back(n);
        return out;
    }

    // A control of a window, anchored at its top left like the layout's controls.
    engine::Node* hudControl(int index, engine::Point at, engine::Size size = {40, 20})
    {
        return m_hud[index] = control(at, size);
    }
    engine::Node* friendVisitControl(int index, engine::Point at, engine::Size size = {40, 20})
    {
        return m_friendVisit[index] = control(at, size);
    }
    engine::Node* shopControl(int index, engine::Point at, engine::Size size = {40, 20})
    {
        return m_shop[index] = control(at, size);
    }
    // The centre the effects aim at.
    static engine::Point centre(engine::Node* c)
    {
        const engine::Point p = c->getPosition();
        return {p.x + c->getContentSize().width / 2, p.y - c->getContentSize().height / 2};
    }

    bool friendMap = false;
    bool shopVisible = false;
    int level = 30;

private:
    engine::Node* control(engine::Point at, engine::Size size)
    {
        engine::Node* n = engine::Node::create();
        n->setAnchorPoint({0, 1});
        n->setPosition(at);
        n->setContentSize(size);
        m_windows->addChild(n);
        return n;
    }
    static engine::Node* find(const std::map<int, engine::Node*>& m, int i)
    {
        auto it = m.find(i);
        return it == m.end() ? nullptr : it->second;
    }

    CZQLoadingSpriteMemMgr* m_registry = nullptr;
    CZQWndControler* m_controller = nullptr;
    engine::Node* m_windows = nullptr;
    std::map<int, engine::Node*> m_hud, m_friendVisit, m_shop;
};

} // namespace effecttest
