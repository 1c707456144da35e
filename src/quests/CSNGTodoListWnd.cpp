/*
 * Keeps the to-do entries and shows them as rows in a sliding panel. The to-do checks insert and
 * delete entries by kind whether or not the panel is open; showing it sets the row count and
 * refreshes the scroll list, whose rows then bind to entries through setItemWnd. A tap on a row's
 * go button passes the entry to CSNGTodoMgr and closes the panel. The rows point into the window's
 * entries and do not own them.
 */
#include "quests/CSNGTodoListWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "hud/CZQHudInfoLayer.h"
#include "quests/CSNGTodoMgr.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// The panel slides from off the left edge to its place; hidden it waits off the right edge.
constexpr engine::Point kSlideFrom{-200, 295};
constexpr engine::Point kShownAt{60, 295};
constexpr engine::Point kHiddenAt{800, 380};
constexpr float kSlideSeconds = 0.2f;
// The HUD's new-task mark, hidden once the list is seen.
constexpr int kHudTodoMark = 125;
// A small notice: no backdrop behind it.
constexpr unsigned char kNoticeType = 1;

// Texts by entry kind; the three formats take the object's name.
enum Text {
    kTextBuy = 830,        // kinds 1, 2: a format
    kTextLandmark = 831,   // kinds 3 to 11: one text each, 831 + kind - 3
    kTextOpen = 844,       // kinds 12, 13: a format
    kTextFinish = 845,     // kinds 14, 15: a format
};

// A row finds its window by climbing its parents, starting with the node itself. A row that is not
// attached under the window falls back to the shared one, so the result can still be null.
CSNGTodoListWnd* windowOf(const engine::Node* node)
{
    for (const engine::Node* n = node; n; n = n->getParent())
        if (auto* w = dynamic_cast<const CSNGTodoListWnd*>(n))
            return const_cast<CSNGTodoListWnd*>(w);
    return CSNGTodoListWnd::shared();
}

} // namespace

CSNGTodoListWnd::CSNGTodoListWnd() = default;
CSNGTodoListWnd::~CSNGTodoListWnd() = default;

CSNGTodoListWnd* CSNGTodoListWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGTodoListWnd>(WndSlot::TodoListWnd) : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGTodoListWnd::getReadChildWnd(int kind, int index)
{
    // Just the entry row needs its own class, since it binds to an entry; other scroll rows are
    // plain sprites.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? static_cast<CZQBaseSpriteWnd*>(new CSNGTodoListItemWnd())
                                              : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    // The list is remembered while the layout is being built, so that showing the panel can
    // refresh it without a search.
    if (kind == WND_KIND_SCROLL_OPT)
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

bool CSNGTodoListWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the engine's version and bypasses any override of
    // setVisible.
    engine::Node::setVisible(false);
    setType(kNoticeType);
    return true;
}

// --- the entries ------------------------------------------------------------------------------

void CSNGTodoListWnd::insert_TodoData(int kind, int type, int subtype, int frame, const std::string& sprite)
{
    // The search runs on after a match, so the last entry of the kind wins. The entry is
    // overwritten in place, which keeps its address valid for a row that is bound to it. The
    // numbers are stored in 8 bits and must lie within 0 to 255.
    TodoData* found = nullptr;
    for (const auto& e : m_entries)
        if (e->kind == kind)
            found = e.get();
    if (!found) {
        m_entries.push_back(std::make_unique<TodoData>());
        found = m_entries.back().get();
    }
    *found = TodoData{static_cast<uint8_t>(kind), static_cast<uint8_t>(type), static_cast<uint8_t>(subtype),
                      static_cast<uint8_t>(frame), sprite};
}

void CSNGTodoListWnd::Delete_TodoData(int kind)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [kind](const auto& e) { return e->kind == kind; });
    if (it != m_entries.end())
        m_entries.erase(it);
}

// --- opening ----------------------------------------------------------------------------------

void CSNGTodoListWnd::setShow_TodoListWnd(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (show) {
        if (CZQBaseSpriteWnd* empty = WndAtIndex(kEmpty))
            empty->setVisible(m_entries.empty());
        if (m_list) {
            // The count has to be set before the refresh, which would otherwise work with the
            // number of rows from the last showing.
            m_list->settotalItemCount(static_cast<unsigned>(m_entries.size()));
            m_list->updateScrollWnd(true, 0);
        }
        // The panel is put back at its start on every opening, wherever it was left, and then
        // covers 260 points in 0.2 seconds.
        setPosition(kSlideFrom);
        runAction(engine::MoveTo::create(kSlideSeconds, kShownAt));
        if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
            if (CZQBaseSpriteWnd* mark = hud->WndAtIndex(kHudTodoMark))
                mark->setVisible(false);
        // The window registers with the same message that EventPro answers by closing.
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    } else {
        // A slide still under way would pull the panel back from its hidden place, so it is
        // stopped before the position is set.
        stopAllActions();
        setPosition(kHiddenAt);
    }
    setVisible(show);
}

int CSNGTodoListWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        setShow_TodoListWnd(false);
    return 1;
}

// Each entry is written as kind:type/subtype/frame with spaces between entries, for example
// "entries=1:10/3/0 4:0/85/0".
void CSNGTodoListWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " popup_todolist entries=";
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        out += (i ? " " : "") + std::to_string(int{m_entries[i]->kind}) + ":" + std::to_string(int{m_entries[i]->type}) + "/" +
               std::to_string(int{m_entries[i]->subtype}) + "/" + std::to_string(int{m_entries[i]->frame});
}

// --- a row ------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGTodoListItemWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (kind == WND_KIND_IMAGE && index == kIcon)
        m_image = dynamic_cast<CZQImageWnd*>(w);
    else if (kind == WND_KIND_LABELTTF && index == kText)
        m_text = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

// Kinds 3 to 11 have fixed texts, so kind 5 takes text 831 + 5 - 3 = 833. The other known kinds
// put the object's name into a format. The result is empty for an unknown kind, for an object
// missing from the table and when the format check yields nothing.
std::string CSNGTodoListItemWnd::entryText(const TodoData& e)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* row = table ? table->FindObjData(e.type, e.subtype, e.frame) : nullptr;
    auto named = [&](int id) -> std::string {
        if (!row)
            return {};
        return formatChecked(text(id), kTextBuffer, "to-do entry", row->getName().c_str()).value_or(std::string());
    };
    switch (e.kind) {
    case 1:
    case 2: return named(kTextBuy);
    case 12:
    case 13: return named(kTextOpen);
    case 14:
    case 15: return named(kTextFinish);
    default:
        if (e.kind >= 3 && e.kind <= 11)
            return text(kTextLandmark + e.kind - 3);
        return {};
    }
}

void CSNGTodoListItemWnd::setItemWnd(int index)
{
    // An index outside the entries leaves the row as it was, with its earlier entry, icon and
    // text. The size is tested before the entry is read.
    CSNGTodoListWnd* window = windowOf(this);
    if (!window || index < 0 || static_cast<std::size_t>(index) >= window->getEntries().size() ||
        !window->getEntries()[static_cast<std::size_t>(index)])
        return;
    CZQScrollItemWnd::setItemWnd(index);
    m_entry = window->getEntries()[static_cast<std::size_t>(index)].get();
    if (m_image)
        m_image->setWndImage(m_entry->sprite.c_str(), m_entry->frame, false);
    if (m_text)
        m_text->setString(entryText(*m_entry).c_str());
}

// Reacts only to the release of the go button on a row that has been bound to an entry.
int CSNGTodoListItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kGo || !m_entry)
        return 1;
    // Copied first: closing the list may rebind the row.
    const TodoData entry = *m_entry;
    CSNGTodoMgr::getInstance()->MoveTodo_Guide(entry.kind, entry.type, entry.subtype, entry.frame);
    // The guide runs first and the list closes after it, so from here on only the copy of the
    // entry may be relied on.
    if (CSNGTodoListWnd* window = windowOf(this))
        window->setShow_TodoListWnd(false);
    return 1;
}
