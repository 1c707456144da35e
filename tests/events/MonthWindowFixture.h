#pragma once
// Ground of the monthly event windows' tests: the game batch of windows built, a player of cafe
// 4242 at level 10 on both sides, and a monthly event whose definitions and cafe state a test
// writes as the server words them. Answers to the event commands come from the local server.
#include "app/LoginFixture.h"

#include <string>

#include "data/CsvReader.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthEventWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace monthwnd {

constexpr long kCafe = 4242;
constexpr uint32_t kStart = 1699990000;
constexpr uint32_t kEnd = kStart + 100000;
constexpr uint32_t kAggregation = kEnd + 50000;
constexpr uint32_t kNow = kStart + 500;

inline std::string span()
{
    return std::to_string(kStart) + "," + std::to_string(kEnd) + "," + std::to_string(kAggregation);
}
// An MM line: id, kind, condition text, goal; then reward kind 2 amount 100, 10 points, and the
// given text id and FestRun (the row's shortcut kind).
inline std::string mm(int id, int kind, const std::string& condition, int goal, int textId = 0, int shortcut = 0)
{
    return "<MM D=\"" + span() + "," + std::to_string(id) + "," + std::to_string(kind) + "," + condition + "," +
           std::to_string(goal) + ",2,0,0,0,100,10,0,0,0," + std::to_string(textId) + "," + std::to_string(shortcut) +
           ",0,0\" />";
}
// An MP line: reward number and threshold, for an event of a type.
inline std::string mp(int index, int threshold, int type = 1)
{
    return "<MP D=\"" + span() + "," + std::to_string(index) + "," + std::to_string(threshold) + ",2,0,0,0,50," +
           std::to_string(type) + ",0,0\" />";
}
// The cafe's state in the event: type, points, rewards taken and the mission positions
// ("M0=\"10\" C0=\"3\" ...").
inline std::string dEvent(int type, int points, int received, const std::string& missions)
{
    return "<DEvent F=\"" + std::to_string(type) + "\" CTS=\"" + std::to_string(kStart) + "\" CTE=\"" +
           std::to_string(kEnd) + "\" CTA=\"" + std::to_string(kAggregation) + "\" TS=\"1200\" SC=\"" +
           std::to_string(points) + "\" PRC=\"" + std::to_string(received) + "\" " + missions + " />";
}
inline std::string rslt(const std::string& body) { return "<RSLT Result=\"1\" timestamp=\"1700000000\">" + body + "</RSLT>"; }

class MonthWindowTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        makeGameWindows();
        user = playAs({.cafe = kCafe, .account = 77, .level = 10, .gold = 5000, .cash = 0});
        // Past the tutorial, as the sample player: its first talk would hide every window.
        user->getUserData()->setQIdx_Tuto(14);
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        admin = CZQMonthEventAdmin::getShareLocalizaion();
        admin->world().level = [] { return 10; };
        ASSERT_NE(wnd(), nullptr);
    }

    // The definitions, then the cafe's state; the server keeps the same state for reloads.
    void load(const std::string& definitions, const std::string& state)
    {
        admin->get_monthly_event_info_XML(rslt(definitions).c_str());
        admin->fnGetCafeMonthlyEvent_XML(rslt(state).c_str());
        server.setAnswer("event/get_cafe_monthly_event", rslt(state));
        ASSERT_NE(admin->getCurrentEvent(), nullptr);
    }
    // A help record of the running event with pages "second#main" and a picture.
    void helpRecord(std::vector<std::pair<int, int>> pages, const std::string& sprite)
    {
        auto help = std::make_unique<tagMONTHEVENTHELPDATA>();
        help->start_time = kStart;
        help->sprite_name = sprite;
        for (const auto& [second, main] : pages) {
            help->secondLabelTexts.push_back(second);
            help->firstLabelTexts.push_back(main);
        }
        admin->getCurrentEvent()->presentation = std::move(help);
    }

    static VAZMonthEventWnd* wnd() { return VAZMonthEventWnd::shared(); }
    static bool shown(CZQBaseSpriteWnd* parent, int index)
    {
        const CZQBaseSpriteWnd* w = parent ? parent->WndAtIndex(index) : nullptr;
        return w && w->isVisible();
    }
    static std::string label(CZQBaseSpriteWnd* parent, int index)
    {
        auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : "<no label>";
    }
    static void press(CZQBaseSpriteWnd* w, int index)
    {
        ASSERT_NE(w, nullptr);
        stWndEventPrc e;
        e.message = WND_MSG_ENDED;
        e.index = index;
        w->EventPro(e);
    }
    // The bound row of a list showing an item; null when no row shows it.
    template <class Row>
    static Row* rowFor(CZQScrollWnd_Optimization* list, int item)
    {
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getCurrentIndex() == item)
                return row;
        return nullptr;
    }

    engine::RefPtr<CSNGUser> user;
    CZQMonthEventAdmin* admin = nullptr;
};

} // namespace monthwnd
