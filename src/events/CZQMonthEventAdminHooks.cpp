// The counting hooks: features report their actions after a successful answer, and the client's
// copy of the progress grows until the next cafe state replaces it. Nothing is sent from here.
#include "events/CZQMonthEventAdmin.h"

#include "net/ServerTime.h"

namespace {

// No HUD mark up to this level: the event opens above it.
constexpr int kEventLevel = 6;
// Kind 14's entry v is the looks v mod 1000 worn on part v / 1000 + 19.
constexpr int kLooksPerPart = 1000;
constexpr int kLooksFirstPart = 19;
constexpr int kLooksEntryKind = 400;
// The helping action on a friend's map counts points only; its mark waits for the own map.
constexpr int kFriendHelpAction = 8;

// The base value that the first fly-out shows, by action.
int baseValue(int action, int a, bool flag)
{
    // With a = 3, action 0 gives 10, or 16 with the flag. An action not listed has base 0, so its
    // points all go to the second fly-out.
    switch (action) {
    case 0: return flag ? 2 * a + 10 : 2 * a + 4;
    case 1: return flag ? 2 * a + 12 : 2 * a + 6;
    case 2:
    case 3:
    case 4: return 2;
    case 5: return 10;
    case 6: return 4;
    case 7: return 6;
    case 8: return 1;
    case 9: return 20;
    case 11: return 10;
    default: return 0;
    }
}

} // namespace

// Sets the progress from the world's present state instead of adding to it, so repeated calls do
// not count twice. An unset hook leaves 0.
void CZQMonthEventAdmin::recountMission(tagMONTHEVENTMISSION& m)
{
    switch (m.kind) {
    case 7: {
        int n = 0;
        for (const auto& o : m.conditionObjects)
            if (o.kind == 0 && m_world.placedObjects)
                n += m_world.placedObjects(o.type, o.subtype, o.frame);
        m.current = n;
        break;
    }
    case 14: {
        // An entry adds at most 1. Type 2005 asks for look 5 on part 2 + 19 = 21.
        int n = 0;
        for (const auto& o : m.conditionObjects)
            if (o.kind == kLooksEntryKind && m_world.avatarLook &&
                m_world.avatarLook(o.type / kLooksPerPart + kLooksFirstPart) == o.type % kLooksPerPart)
                ++n;
        m.current = n;
        break;
    }
    case 16: m.current = m_world.petsOfKind ? m_world.petsOfKind(m.condition) : 0; break;
    case 20: {
        int n = 0;
        for (const auto& o : m.conditionObjects)
            if (o.kind == 0 && m_world.petHouseSkins)
                n += m_world.petHouseSkins(o.subtype);
        m.current = n;
        break;
    }
    default: break;
    }
}

void CZQMonthEventAdmin::fnCurrentMissionCountUp(int kind, int count, int id, int, int type, int subtype, int frame)
{
    if (kind < 1 || kind > 20)
        return;
    // Both limits are needed, since m_shown may be shorter than the shown count. It may also hold
    // null for a position that is empty or just rewarded.
    const int shown = fnShowMissionCount();
    for (int i = 0; i < shown && i < static_cast<int>(m_shown.size()); ++i) {
        tagMONTHEVENTMISSION* m = m_shown[static_cast<std::size_t>(i)];
        if (!m || m->kind != kind)
            continue;
        switch (kind) {
        case 1:
        case 3:
        case 5:
            // Condition 0 accepts any id, whereas kind 4 below wants an exact match.
            if (m->condition == 0 || m->condition == id)
                m->current += count;
            break;
        case 4:
            if (m->condition == id)
                m->current += count;
            break;
        case 8:
            // An empty list matches nothing and a leading 0 matches every id. Otherwise each
            // listed id equal to the reported one adds the count.
            if (m->conditionIds.empty())
                break;
            if (m->conditionIds.front() == 0) {
                m->current += count;
                break;
            }
            for (int listed : m->conditionIds)
                if (listed == id)
                    m->current += count;
            break;
        case 19:
            if (!m->conditionObjects.empty()) {
                const auto& o = m->conditionObjects.front();
                if (o.type == type && o.subtype == subtype && o.frame == frame)
                    m->current += count;
            }
            break;
        case 7:
        case 14:
        case 16:
        // The count passed in is ignored for these kinds.
        case 20: recountMission(*m); break;
        default: m->current += count; break;
        }
    }
    // The recounted kinds are also called from fnSettingMission while a cafe state is being
    // applied, so returning here keeps the HUD check away from half-filled data.
    switch (kind) {
    case 6:
    case 7:
    case 14:
    case 16:
    case 20: return;
    default: fnCompleteCheck();
    }
}

void CZQMonthEventAdmin::fnType2CurrentMissionCountUp(int type, int count, int id)
{
    // Several slots may share a type, and each match grows. Only types 3, 5 and 10 compare the id.
    if (m_current && type >= 1 && type <= 17)
        for (auto& s : m_slots) {
            if (s.missionType != type)
                continue;
            // Unlike the missions, a slot's condition 0 matches only the id 0.
            if ((type == 3 || type == 5 || type == 10) && s.condition != id)
                continue;
            s.current += count;
        }
    fnCompleteCheck();
}

int CZQMonthEventAdmin::fnPointFromAction(int action, engine::Point from, int points, int a, bool flag)
{
    // Negative points are refused, but 0 goes on to the check below.
    if (!m_current || points < 0)
        return 0;
    const int base = baseValue(action, a, flag);
    m_points += points;
    if (action != kFriendHelpAction)
        fnCompleteCheck();
    if (points == 0)
        return 0;
    // The points fly out in two parts, base first. Action 5 with 15 points shows 10 and then 5,
    // and with 10 points the second part is left out.
    if (m_world.pointFlyOut) {
        m_world.pointFlyOut(from, 0.3f, 0.3f, base);
        if (points - base > 0)
            m_world.pointFlyOut(from, 0.3f, 0.6f, points - base);
    }
    return points;
}

void CZQMonthEventAdmin::fnCompleteCheck()
{
    if (!m_world.level || m_world.level() <= kEventLevel)
        return;
    // Takes missions and slots alike, and a null pointer counts as not done.
    const auto done = [](const auto* m) { return m && !m->rewarded && m->current >= m->goal; };
    // The total mission can raise the mark only in a type 1 event.
    bool mark = m_current && m_current->type == 1 && done(m_total);
    const int shown = fnShowMissionCount();
    for (int i = 0; !mark && i < shown && i < static_cast<int>(m_shown.size()); ++i)
        mark = done(m_shown[static_cast<std::size_t>(i)]);
    if (!mark && m_current && m_current->type == 2) {
        // A slot that reached its goal must also have waited out the event's wait time since its
        // start.
        const uint32_t now = server_time::serverNow();
        for (const auto& s : m_slots)
            if (done(&s) && server_time::elapsed(now, s.start) >= m_current->wait)
                mark = true;
    }
    // Points raise the mark only while a point reward is still to be received.
    if (!mark && m_current && m_points >= m_nextThreshold && m_received < m_current->pointRewards.size())
        mark = true;
    if (mark && m_world.markHud)
        m_world.markHud();
}
