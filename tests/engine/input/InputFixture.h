#pragma once
// Shared ground for the input tests: clean dispatchers and keyboard around each test, and
// delegates that write what they are handed into one log.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextField.h"
#include "engine/input/TouchDispatcher.h"
#include "support/EngineFixture.h"

namespace inputtest {

class InputTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        clean();
    }
    void TearDown() override
    {
        EngineTest::TearDown();  // layers leave the scene first and unregister
        clean();
    }
    static void clean()
    {
        engine::TouchDispatcher::instance().reset();
        engine::KeypadDispatcher::instance().reset();
        engine::TextField::resetKeyboard();
    }
    static engine::TouchDispatcher& touches() { return engine::TouchDispatcher::instance(); }
};

using Log = std::vector<std::string>;

// "<name> <phase> <id>" for each touch it is handed.
class RecordingTarget : public engine::TargetedTouchDelegate {
public:
    RecordingTarget(std::string name, Log& log, bool claims = true) : m_name(std::move(name)), m_log(log), m_claims(claims) {}
    std::function<void(engine::Touch*)> onBegan;  // runs inside the dispatch
    std::function<void(engine::Touch*)> onEnded;

    bool touchBegan(engine::Touch* t, engine::TouchEvent*) override
    {
        note("began", t);
        if (auto hook = onBegan)  // a copy: the hook may replace itself
            hook(t);
        return m_claims;
    }
    void touchMoved(engine::Touch* t, engine::TouchEvent*) override { note("moved", t); }
    void touchEnded(engine::Touch* t, engine::TouchEvent*) override
    {
        note("ended", t);
        if (auto hook = onEnded)
            hook(t);
    }
    void touchCancelled(engine::Touch* t, engine::TouchEvent*) override { note("cancelled", t); }
    void setClaims(bool c) { m_claims = c; }

private:
    void note(const char* phase, engine::Touch* t) { m_log.push_back(m_name + " " + phase + " " + std::to_string(t->getID())); }
    std::string m_name;
    Log& m_log;
    bool m_claims;
};

// "<name> <phase> <id>,<id>..." for each set it is handed.
class RecordingStandard : public engine::StandardTouchDelegate {
public:
    RecordingStandard(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void touchesBegan(const engine::TouchSet& s, engine::TouchEvent*) override { note("began", s); }
    void touchesMoved(const engine::TouchSet& s, engine::TouchEvent*) override { note("moved", s); }
    void touchesEnded(const engine::TouchSet& s, engine::TouchEvent*) override { note("ended", s); }
    void touchesCancelled(const engine::TouchSet& s, engine::TouchEvent*) override { note("cancelled", s); }

private:
    void note(const char* phase, const engine::TouchSet& s)
    {
        std::string ids;
        for (const engine::Touch* t : s)
            ids += (ids.empty() ? "" : ",") + std::to_string(t->getID());
        m_log.push_back(m_name + " " + phase + " " + ids);
    }
    std::string m_name;
    Log& m_log;
};

} // namespace inputtest
