#pragma once
// Ground of the base-window and control tests: the build's packed sample data with the UI sprite
// pack registered, a running scene, a window that records the events reaching it, and touches
// fed through the engine's dispatcher to that window as the controller offers them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/AlertBox.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "data/CZQBaseSprite.h"
#include "ui/CActionInfos.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "app/SubsystemWiring.h"

namespace wndtest {

inline std::string encipher(std::string_view plain)
{
    auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()),
                                                         plain.size());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

// A top-level window that keeps every event that bubbles up to it and every factory request.
class RecordingWnd : public CZQBaseSpriteWnd {
public:
    std::vector<stWndEventPrc> events;
    std::vector<std::pair<int, int>> made;  // (kind, index) in request order

    int EventPro(stWndEventPrc e) override
    {
        events.push_back(e);
        return 1;
    }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override
    {
        made.emplace_back(kind, index);
        return CZQBaseSpriteWnd::getReadChildWnd(kind, index);
    }
    // Events of one message sent by controls, as (kind, index) pairs; the window's own touches
    // (kind 0, its index 0) are left out.
    std::vector<std::pair<int, int>> of(WND_MSG_TYPE m) const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : events)
            if (e.message == m && !(e.kind == WND_KIND_BASE && e.index == 0)) out.emplace_back(e.kind, e.index);
        return out;
    }
};

// Offers touches to one window as the controller does: began and ended through MessageProc,
// moves through TouchMove.
class TouchRouter : public engine::Ref, public engine::TargetedTouchDelegate {
public:
    explicit TouchRouter(CZQBaseSpriteWnd* w) : m_window(w) {}
    bool touchBegan(engine::Touch* t, engine::TouchEvent*) override
    {
        m_window->MessageProc(WND_MSG_BEGAN, t->getLocation());
        return true;
    }
    void touchMoved(engine::Touch* t, engine::TouchEvent*) override { m_window->TouchMove(t->getLocation()); }
    void touchEnded(engine::Touch* t, engine::TouchEvent*) override { m_window->MessageProc(WND_MSG_ENDED, t->getLocation()); }

private:
    CZQBaseSpriteWnd* m_window;
};

class WndTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        unwireSubsystems();
        engine::AlertBox::clear();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        m_scene = engine::Scene::create();
        engine::Director::instance().runWithScene(m_scene);
        frames(1);
    }
    void TearDown() override
    {
        if (m_router) m_router->release();
        testsupport::resetEngine();
        unwireSubsystems();
        CActionInfos::DeleteShareGameActionInfo();
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        DataTest::TearDown();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(0.025f);
    }
    void writeScript(const std::string& rel, std::string_view xml) { writeResource(rel, encipher(xml)); }

    // A recording window under the scene (the scene holds it), not yet read.
    RecordingWnd* newWindow()
    {
        auto* w = new RecordingWnd();
        m_scene->addChild(w);
        w->release();
        return w;
    }
    // A recording window read from a script; touches are routed to it.
    RecordingWnd* build(const std::string& path)
    {
        RecordingWnd* w = newWindow();
        m_ok = w->ReadScriptInfo(path.c_str());
        route(w);
        return w;
    }
    RecordingWnd* buildText(std::string_view xml)
    {
        writeScript("Data/UI/Case.UI", xml);
        return build("Data/UI/Case.UI");
    }
    void route(CZQBaseSpriteWnd* w)
    {
        if (m_router) {
            engine::TouchDispatcher::instance().removeDelegate(m_router);
            m_router->release();
        }
        m_router = new TouchRouter(w);
        engine::TouchDispatcher::instance().addTargetedDelegate(m_router, -129, false);
    }
    // Touches in design points (origin bottom-left), fed as the host reports them.
    static engine::Point view(float x, float y) { return {x, 480 - y}; }
    void down(float x, float y) { engine::TouchDispatcher::instance().handleTouchesBegan({1}, {view(x, y)}); }
    void move(float x, float y) { engine::TouchDispatcher::instance().handleTouchesMoved({1}, {view(x, y)}); }
    void up(float x, float y) { engine::TouchDispatcher::instance().handleTouchesEnded({1}, {view(x, y)}); }
    void tap(float x, float y)
    {
        down(x, y);
        up(x, y);
    }
    // The world centre of a window.
    static engine::Point centre(const CZQBaseSpriteWnd* w)
    {
        const engine::Size s = w->getContentSize();
        return w->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapOn(const CZQBaseSpriteWnd* w)
    {
        const engine::Point c = centre(w);
        tap(c.x, c.y);
    }

    engine::Scene* m_scene = nullptr;
    bool m_ok = false;

private:
    CZQLoadingSpriteMemMgr* m_registry = nullptr;
    TouchRouter* m_router = nullptr;
};

} // namespace wndtest
