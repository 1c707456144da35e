#pragma once
// What other subsystems may call on cafe delivery events and monthly events. Each call names the
// class and method that answer it and the absent default: what the game does before this subsystem
// holds state.
#include <string>

#include "engine/core/Link.h"

namespace rapidxml {
template <class Ch>
class xml_node;
}

struct EventsApi : engine::LinkTable {
    EventsApi() : LinkTable("events") {}

    // CZQMonthEventAdmin: the monthly events.
    struct CZQMonthEventAdminLinks : engine::LinkGroup {
        // An answer's monthly rank reward node. Absent: nothing shows.
        engine::Link<void(rapidxml::xml_node<char>* node)> fnMonthlyRankRewardShow{this, "fnMonthlyRankRewardShow"};
        // The cafe's monthly event check (the review prompt holds it back). Absent: nothing happens.
        engine::Link<void()> fnGetCafeMonthlyEvent{this, "fnGetCafeMonthlyEvent"};
        // Counts towards the current mission of a kind. Absent: nothing happens.
        engine::Link<void(int kind, int count, int index)> fnCurrentMissionCountUp{this, "fnCurrentMissionCountUp"};
        // Counts towards a type-2 mission. Absent: nothing happens.
        engine::Link<void(int mission, int count, int index)> fnType2CurrentMissionCountUp{
            this, "fnType2CurrentMissionCountUp"};
        // The landmark buff data (`LDI`) of an answer. Absent: nothing happens.
        engine::Link<void(const std::string& text)> fnSettingLandMarkBuffData{this, "fnSettingLandMarkBuffData"};
        // A monthly event is running (the manager has current event data). Absent: false.
        engine::Link<bool()> getCurrentEventData{this, "getCurrentEventData"};
    } CZQMonthEventAdmin{{this, "CZQMonthEventAdmin"}};

    // CSNGEventMgr: the cafe events.
    struct CSNGEventMgrLinks : engine::LinkGroup {
        // The running cafe events from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking)> get_cafe_event{this, "get_cafe_event"};
    } CSNGEventMgr{{this, "CSNGEventMgr"}};

    // CSNGMonthlyEventMgr: the monthly event tables.
    struct CSNGMonthlyEventMgrLinks : engine::LinkGroup {
        // Reads the event's tables. Absent: nothing happens.
        engine::Link<void()> fnReadCsvFiles{this, "fnReadCsvFiles"};
    } CSNGMonthlyEventMgr{{this, "CSNGMonthlyEventMgr"}};

    // VAZMonthlyEventMissionHelp: the help pages.
    struct VAZMonthlyEventMissionHelpLinks : engine::LinkGroup {
        // Shows or hides a help page. Absent: nothing opens.
        engine::Link<void(bool show, int page)> setShow_HelpData{this, "setShow_HelpData"};
    } VAZMonthlyEventMissionHelp{{this, "VAZMonthlyEventMissionHelp"}};
};

EventsApi& eventsApi();
