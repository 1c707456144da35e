#pragma once
// Ground shared by the message-box, scroll-list, open-animation and gauge tests: the build's
// packed sample data (the UI sprite pack registered), a running scene, fixed frames, and helpers
// that write enciphered layout scripts and drive touches in design points.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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
#include "ui/CZQActionPlay.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "app/SubsystemWiring.h"

namespace popuptest {

// A top-level window that keeps every event that reaches it, in order.
class RecordingWnd : public CZQBaseSpriteWnd {
public:
    struct Seen {
        int index;
        WND_MSG_TYPE message;
    };
    int EventPro(stWndEventPrc event) override
    {
        events.push_back({event.index, event.message});
        return 1;
    }
    // Ended events of control `index`.
    int endedOf(int index) const
    {
        int n = 0;
        for (const Seen& e : events)
            n += (e.index == index && e.message == WND_MSG_ENDED);
        return n;
    }
    std::vector<Seen> events;
};

inline std::string encipher(std::string_view plain)
{
    auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()),
                                                         plain.size());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

class PopupTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        engine::AlertBox::clear();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        unwireSubsystems();
        m_scene = engine::Scene::create();
        engine::Director::instance().runWithScene(m_scene);
    }
    void TearDown() override
    {
        testsupport::resetEngine();
        unwireSubsystems();
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        DataTest::TearDown();
    }

    engine::Scene* scene() const { return m_scene; }

    // The real window controller on the running scene; touches reach windows through it.
    CZQWndControler* controller()
    {
        if (!m_controller) {
            m_controller = new CZQWndControler();
            m_controller->init();
            m_scene->addChild(m_controller);
        }
        return m_controller;
    }
    // Reads a layout script (written enciphered first) into a new top-level window of class T
    // under the controller.
    template <class T>
    T* openWindow(const std::string& rel, std::string_view script)
    {
        writeEnciphered(rel, script);
        auto* w = new T();
        const bool read = w->ReadScriptInfo(rel.c_str());
        controller()->addChild(w);
        w->release();
        EXPECT_TRUE(read) << rel;
        return w;
    }
    void frames(int n, float dt = testsupport::kFrameDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }
    // Writes a data file enciphered as the build does.
    void writeEnciphered(const std::string& rel, std::string_view plain) { writeResource(rel, encipher(plain)); }

    // Touches in design points (bottom-left origin, the 800 x 480 screen).
    static engine::Point view(const engine::Point& design) { return {design.x, 480 - design.y}; }
    void touchDown(const engine::Point& p, int id = 1)
    {
        engine::TouchDispatcher::instance().handleTouchesBegan({id}, {view(p)});
    }
    void touchMove(const engine::Point& p, int id = 1)
    {
        engine::TouchDispatcher::instance().handleTouchesMoved({id}, {view(p)});
    }
    void touchUp(const engine::Point& p, int id = 1)
    {
        engine::TouchDispatcher::instance().handleTouchesEnded({id}, {view(p)});
    }

private:

    CZQLoadingSpriteMemMgr* m_registry = nullptr;
    CZQWndControler* m_controller = nullptr;
    engine::Scene* m_scene = nullptr;
};

} // namespace popuptest
