/*
 * Runs the expert window: it requests the expert data when opened and narrows the entries from
 * first tab to sub-tab to group to item. Each step reads what the one before it left, so a tab
 * touch calls fnFristTapChoice, fnCategoryChoise, fnThirdTypeChoise and refreshPanel in that
 * order, and a sub-tab touch starts at the second. m_entries holds the entries, while m_groups and
 * m_selectedGroup only point at them and are valid only as long as those entries live. The panel
 * and the item rows read the selection back from here.
 */
#include "quests/VAZExpertWnd.h"

#include <algorithm>
#include <iterator>

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "quests/VAZExpertFourthTypeWnd.h"
#include "quests/VAZExpertThirdTypeWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Sub-tab captions and the points title of each first tab; 0 for a sub-tab the tab lacks.
struct TabTexts {
    int captions[3];
    int title;
};
constexpr TabTexts kTabTexts[] = {{{491, 492, 493}, 625}, {{494, 495, 0}, 624}, {{496, 497, 0}, 626}};
constexpr int kSubControls[] = {VAZExpertWnd::kSub0, VAZExpertWnd::kSub1, VAZExpertWnd::kSub2};
constexpr std::size_t kTextBuffer = 256;
// The chosen sub-tab's caption colour.
constexpr uint8_t kChosenR = 145, kChosenG = 245, kChosenB = 70;

// A sub-tab's caption: the label of the same index inside the sub-tab's image.
CZQLabelTTFWnd* captionOf(CZQBaseSpriteWnd* subTab, int index)
{
    return subTab ? dynamic_cast<CZQLabelTTFWnd*>(subTab->WndAtIndex(index)) : nullptr;
}

} // namespace

VAZExpertWnd::VAZExpertWnd() = default;
VAZExpertWnd::~VAZExpertWnd() = default;

VAZExpertWnd* VAZExpertWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZExpertWnd>(WndSlot::ExpertWnd) : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZExpertWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BASE && index == kPanel) {
        m_panel = new VAZExpertThirdTypeWnd();
        return m_panel;
    }
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kItemRow ? static_cast<CZQBaseSpriteWnd*>(new VAZExpertFourthTypeWnd())
                                                  : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kItemList)
            m_itemList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_RADIO, WND_KIND_RADIOWND,
                                WND_KIND_PROGRESS});
}

bool VAZExpertWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZExpertWnd::loadLayout()
{
    // A window that was never shown reads its layout on its first show.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
}

// --- opening ---------------------------------------------------------------------------------

void VAZExpertWnd::fnExpertView(bool show)
{
    // The controls have to exist before the answer can fill them, so a window that isn't on screen
    // loads its layout first.
    if (!isVisible())
        loadLayout();
    if (!show) {
        setVisible(false);
        return;
    }
    // Opening is only requested here; showing the window is left to the handling of the answer.
    // The flag is set before the send so that it already holds should an answer be handled inside
    // that call.
    m_openOnAnswer = true;
    // A refused gate sends nothing; nothing waits to open then.
    if (!sendGetExperts())
        m_openOnAnswer = false;
}

void VAZExpertWnd::fnFristTapChoice(int control)
{
    // The subtraction below needs the tab controls to have consecutive indices. This check then
    // keeps m_firstTab within 0 to 2, the rows of kTabTexts, whose order must follow the tabs;
    // kTabPets gives 2.
    if (control < kTabMachines || control > kTabPets)
        return;
    CZQBaseSpriteWnd* title = WndAtIndex(kTitle);
    if (title)
        title->setVisible(false);
    if (auto* radio = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(control)))
        radio->getHead()->SetAllCheck(radio->getNumber());
    m_firstTab = control - kTabMachines;
    const TabTexts& texts = kTabTexts[m_firstTab];
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(title)) {
        const std::string line =
            formatChecked(text(texts.title), kTextBuffer, "expert points title", fnGetAllCount(m_firstTab)).value_or(std::string());
        label->setString(line.c_str());
        label->setVisible(true);
    }
    for (int n = 0; n < 3; ++n) {
        CZQBaseSpriteWnd* image = WndAtIndex(kSubControls[n]);
        CZQLabelTTFWnd* caption = captionOf(image, kSubControls[n]);
        // A caption number of 0 hides both the sub-tab's image and its caption, as with the third
        // one on the town and pet tabs. fnCategoryChoise tests the caption's visibility, so this
        // has to run before it.
        const bool has = texts.captions[n] != 0;
        if (image)
            image->setVisible(has);
        if (caption) {
            caption->setVisible(has);
            if (has)
                caption->setString(text(texts.captions[n]).c_str());
        }
    }
}

void VAZExpertWnd::fnCategoryChoise(int sub)
{
    m_subTab = sub;
    for (int n = 0; n < 3; ++n) {
        CZQLabelTTFWnd* caption = captionOf(WndAtIndex(kSubControls[n]), kSubControls[n]);
        if (!caption || !caption->isVisible())
            continue;
        // Only the chosen caption is tinted. The others go back to the colour in their window
        // info, which also clears the tint of the previous choice.
        if (n == sub) {
            caption->setLableColor(kChosenR, kChosenG, kChosenB, false);
        } else if (const stWndInfo* info = caption->getWindInfo()) {
            caption->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        }
    }
    // Rebuilt from nothing each time, so no group of the previous sub-tab remains. m_selectedGroup
    // isn't touched here, which is why fnThirdTypeChoise has to follow.
    m_groups.clear();
    for (const auto& e : m_entries) {
        if (!e->isGroup())
            continue;
        bool keep = false;
        switch (m_firstTab) {
        case 0: keep = e->firstType == kMachine && e->category == sub; break;
        case 1:
            // The town tab holds two kinds, one for each sub-tab: sub 0 keeps kOutside groups of
            // category 0 and sub 1 keeps kNpc groups of category 1. The other tabs hold one kind
            // and match category to sub directly.
            keep = (sub == 0 && e->firstType == kOutside && e->category == 0) ||
                   (sub == 1 && e->firstType == kNpc && e->category == 1);
            break;
        case 2: keep = e->firstType == kPet && e->category == sub; break;
        default: break;
        }
        if (keep)
            m_groups.push_back(e.get());
    }
}

void VAZExpertWnd::fnThirdTypeChoise(int group)
{
    m_selectedIndex = group;
    // Has to happen before the list is updated, because the item rows look their entry up in the
    // window's selected group.
    if (group >= 0 && static_cast<std::size_t>(group) < m_groups.size())
        m_selectedGroup = m_groups[static_cast<std::size_t>(group)];
    if (!m_itemList || !m_selectedGroup || m_selectedGroup->children.empty())
        return;
    m_itemList->settotalItemCount(static_cast<unsigned>(m_selectedGroup->children.size()));
    m_itemList->updateScrollWnd(false, 0);
}

void VAZExpertWnd::refreshPanel()
{
    if (m_panel)
        m_panel->fnSetting();
}

// --- touches ---------------------------------------------------------------------------------

int VAZExpertWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnExpertView(false); break;
    case kTabMachines:
    case kTabTown:
    case kTabPets:
        fnFristTapChoice(event.index);
        fnCategoryChoise(0);
        fnThirdTypeChoise(0);
        refreshPanel();
        break;
    case kSub0:
    case kSub1:
    case kSub2:
        // Turns the control index into its position in kSubControls, so kSub2 gives 2. The case
        // labels are the same three controls, so the search always finds one.
        fnCategoryChoise(static_cast<int>(std::distance(std::begin(kSubControls),
                                                        std::find(std::begin(kSubControls), std::end(kSubControls), event.index))));
        fnThirdTypeChoise(0);
        refreshPanel();
        break;
    default: break;
    }
    return 1;
}

void VAZExpertWnd::describe(std::string& out) const
{
    CZQBaseSpriteWnd::describe(out);
    out += " workmanship tab=" + std::to_string(m_firstTab) + " sub=" + std::to_string(m_subTab) +
           " groups=" + std::to_string(m_groups.size());
    if (const MeisterInfo* g = m_selectedGroup) {
        out += " group=" + std::to_string(g->firstType) + "/" + std::to_string(g->secondType);
        out += " rating=" + std::to_string(fnRatingNumber(g));
        out += " count=" + std::to_string(g->progress ? g->progress->count : 0u);
        out += " items=";
        for (std::size_t i = 0; i < g->children.size(); ++i) {
            const MeisterInfo* item = g->children[i];
            // An item of thirdType 3, rating 2 and count 15 is written as "3:2:15", with commas
            // between items. An item without progress counts as 0.
            out += (i ? "," : "") + std::to_string(item->thirdType) + ":" + std::to_string(fnRatingNumber(item)) + ":" +
                   std::to_string(item->progress ? item->progress->count : 0u);
        }
    }
}
