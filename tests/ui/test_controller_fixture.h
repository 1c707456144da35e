#pragma once
// Ground of the window-controller tests: the popups ground (sample data, UI pack, running scene,
// touches in design points), a recording Java side, clean framework links and window table, and a
// window class that records the events it is sent.
#include <memory>
#include <string>
#include <vector>

#include "net/JavaCalls.h"
#include "engine/platform/RecordingJavaSide.h"
#include "test_popups_fixture.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQWndTable.h"
#include "app/SubsystemWiring.h"

namespace ctrltest {

// A top-level window that keeps every touch it is handed and every event it is sent.
class RecordingWnd : public CZQBaseSpriteWnd {
public:
    std::vector<stWndEventPrc> events;
    void TouchBegin(const engine::Point& p) override { record(WND_MSG_BEGAN, p); }
    void TouchEnded(const engine::Point& p) override { record(WND_MSG_ENDED, p); }
    // Moves reach EventPro through the base TouchMove.
    void record(WND_MSG_TYPE m, const engine::Point& p)
    {
        stWndEventPrc e;
        e.message = m;
        e.index = getIndex();
        e.point = p;
        events.push_back(e);
    }
    int offers = 0;  // touches the controller offered it
    bool MessageProc(int message, const engine::Point& point) override
    {
        ++offers;
        return CZQBaseSpriteWnd::MessageProc(message, point);
    }
    int EventPro(stWndEventPrc event) override
    {
        events.push_back(event);
        return 1;
    }
};

inline CZQBaseSpriteWnd* makeRecording() { return new RecordingWnd(); }
inline CZQBaseSpriteWnd* makePlain() { return new CZQBaseSpriteWnd(); }

class ControllerTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        unwireSubsystems();
        CZQWndTable::clearAdded();
        auto side = std::make_unique<engine::RecordingJavaSide>();
        m_java = side.get();
        m_previousJava = engine::setJavaSide(std::move(side));
    }
    void TearDown() override
    {
        if (m_ctrl) {
            m_ctrl->removeFromParentAndCleanup(true);
            m_ctrl = nullptr;
        }
        frames(1);
        CZQWndTable::clearAdded();
        unwireSubsystems();
        engine::setJavaSide(std::move(m_previousJava));
        PopupTest::TearDown();
    }

    // A controller made as the game layer makes it, added to the running scene.
    CZQWndControler* makeController()
    {
        auto* c = new CZQWndControler();
        if (!c->init()) {
            delete c;
            return nullptr;
        }
        scene()->addChild(c, 1);
        m_ctrl = c;
        return c;
    }

    // A window made in code: a plain box of (w, h) at the top-left point (x, yTop), under the
    // controller at z 0, registered in `slot`, visible.
    template <class T = RecordingWnd>
    T* addBox(WndSlot slot, float x, float yTop, float w, float h, int index)
    {
        auto* wnd = new T();
        stWndInfo info;
        info.PosX = x;
        info.PosY = yTop;
        info.RectW = w;
        info.RectH = h;
        info.Index = index;
        wnd->CreateWnd(nullptr, info);
        m_ctrl->addChild(wnd, 0);
        wnd->release();
        m_ctrl->setWnd(slot, wnd);
        return wnd;
    }

    std::size_t exitCalls(int kind) const
    {
        std::size_t n = 0;
        for (const auto& call : m_java->callsTo(kEngineHelperClass, "fnExitApp"))
            if (call.args.size() == 1 && std::get<int>(call.args[0]) == kind)
                ++n;
        return n;
    }

    void tap(const engine::Point& p)
    {
        touchDown(p);
        touchUp(p);
    }

    CZQWndControler* m_ctrl = nullptr;
    engine::RecordingJavaSide* m_java = nullptr;
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

} // namespace ctrltest
