#pragma once
// Ground of the monthly event manager's tests: a fresh manager whose view of the game is the
// fixture's (player level, placed objects, avatar looks, pets, the HUD mark, the point fly-outs),
// the server clock at a chosen second, and answers written as the server words them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "events/CZQMonthEventAdmin.h"
#include "net/CZQTimer.h"
#include "support/DataFixture.h"

namespace monthtest {

constexpr uint32_t kStart = 1000000;
constexpr uint32_t kNow = kStart + 500;
constexpr uint32_t kEnd = kStart + 10000;
constexpr uint32_t kAggregation = kEnd + 2000;

// An MM line of the event starting at kStart: id, kind, condition text, goal; the reward fields
// follow as `rest` (reward kind, type, subtype, frame, amount, point, image, final, icon, text,
// FestRun, dress frame, data key).
inline std::string mm(int id, int kind, const std::string& condition, int goal,
                      const std::string& rest = "2,0,0,0,100,10,0,0,0,0,0,0,0")
{
    return "<MM D=\"" + std::to_string(kStart) + "," + std::to_string(kEnd) + "," + std::to_string(kAggregation) +
           "," + std::to_string(id) + "," + std::to_string(kind) + "," + condition + "," + std::to_string(goal) + "," +
           rest + "\" />";
}

// An MP line: reward index, threshold, event type.
inline std::string mp(int index, int threshold, int type)
{
    return "<MP D=\"" + std::to_string(kStart) + "," + std::to_string(kEnd) + "," + std::to_string(kAggregation) +
           "," + std::to_string(index) + "," + std::to_string(threshold) + ",2,0,0,0,50," + std::to_string(type) +
           ",0,0\" />";
}

inline std::string rslt(const std::string& body) { return "<RSLT Result=\"1\">" + body + "</RSLT>"; }

// A DEvent of the event at kStart with extra attributes ("M0=\"10\" ...").
inline std::string dEvent(int type, const std::string& attributes)
{
    return "<DEvent F=\"" + std::to_string(type) + "\" CTS=\"" + std::to_string(kStart) + "\" CTE=\"" +
           std::to_string(kEnd) + "\" CTA=\"" + std::to_string(kAggregation) + "\" TS=\"1200\" " + attributes + " />";
}

class MonthEventTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        freshAdmin();
        setNow(kNow);
    }
    // A new empty manager that sees the fixture's game.
    void freshAdmin()
    {
        CZQMonthEventAdmin::DeleteShareLocalizaion();
        admin = CZQMonthEventAdmin::getShareLocalizaion();
        MonthEventWorld& w = admin->world();
        w.level = [this] { return level; };
        w.placedObjects = [this](int t, int s, int f) { return placed[{t, s, f}]; };
        w.avatarLook = [this](int part) { return looks.count(part) ? looks[part] : -1; };
        w.petsOfKind = [this](int kind) { return pets[kind]; };
        w.petHouseSkins = [this](int subtype) { return skins[subtype]; };
        w.buffObjectPlaced = [this](int t, int s, int f) { return placed[{t, s, f}] > 0; };
        w.pointFlyOut = [this](engine::Point, float, float, int value) { flyOuts.push_back(value); };
        w.markHud = [this] { ++hudMarks; };
    }
    void TearDown() override
    {
        CZQMonthEventAdmin::DeleteShareLocalizaion();
        CZQTimer::DeleteShareLocalizaion();
        DataTest::TearDown();
    }

    static void setNow(uint32_t t) { CZQTimer::getShareLocalizaion()->ServerTime = t; }

    // The definitions, then the cafe's state as an answer gives it.
    void load(const std::string& definitions, const std::string& state)
    {
        admin->get_monthly_event_info_XML(rslt(definitions).c_str());
        admin->fnGetCafeMonthlyEvent_XML(rslt(state).c_str());
    }

    CZQMonthEventAdmin* admin = nullptr;
    int level = 10;
    std::map<std::tuple<int, int, int>, int> placed;
    std::map<int, int> looks;
    std::map<int, int> pets;
    std::map<int, int> skins;
    std::vector<int> flyOuts;
    int hudMarks = 0;
};

} // namespace monthtest
