/*
 * Runs the dig window, where a skill dragged from the selected pet onto the grid opens cells. The
 * grid in m_cells is the source for everything drawn: relight derives lighting, block frames,
 * items and twinkles from it. setShow picks a pet, starts two timers and builds the sprites.
 * EventPro then carries a drag: a press on a skill icon arms it, moves lay the shape through
 * set_secret_arear, and the release commits it through clear_Arear, which opens cells at once and
 * then asks the server. A release that ends no drag tries to take an item and then acts on the
 * control.
 */
#include "petcare/CSNGSecretGardenWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "hud/CSNGRewardListWnd.h"
#include "events/EventsApi.h"
#include "outside/OutsideApi.h"
#include "net/SettingsKeys.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/DataFile.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "data/PetData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/CSNGSecretGardenItemWnd.h"
#include "petcare/VAZPopupRecovery.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "net/ServerTime.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace sg = secretgarden;

namespace {

// A cell's side on the grid image, in points.
constexpr float kCell = 50.0f;
// Rows count downward from the top while the engine's y grows upward, so each cell position is
// subtracted from this height.
constexpr float kGridHeight = kCell * sg::kRows;
// The cell every opening marks dug: the garden's gate.
constexpr int kGateX = 0;
// With this cell open, a fresh map has a lit area to dig from and a farthest opened column of at
// least 0.
constexpr int kGateY = 3;
// Below this HP a pet is not picked first at opening.
constexpr int kAbleHp = 9;
constexpr int kOreType = 9;
constexpr int kOreSubtype = 23;
constexpr int kProductStorage = 3;
constexpr int kRecoveryType = 9;
constexpr int kRecoverySubtype = 35;
constexpr int kTextPickedPet = 169;
constexpr int kTextRewardClosed = 168;
constexpr int kFadeSize = 20;
constexpr engine::Color3B kCyan{0, 255, 255};
// Stands for no touch: clear_Arear compares its argument with it to skip the gate check and the
// text for an empty dig.
constexpr engine::Point kNoPoint{-1, -1};
constexpr float kTickPeriod = 0.2f;
constexpr float kLabelPeriod = 1.0f;
constexpr float kPulseStep = 0.07f;
constexpr int64_t kSpinnerAfter = 2;
constexpr const char* kPreviewSquare = "garden_skill_one.spr";
// The preview's bottom row sits this many squares below the icon's origin.
constexpr float kPreviewLift = 1.3f;
constexpr engine::Color3B kPreviewAnchor{255, 255, 0};
constexpr engine::Color3B kPreviewCovered{100, 100, 100};
constexpr engine::Color3B kPreviewBlank{255, 255, 255};
// The digging pet stands over the dug cell.
constexpr float kDummyRise = 100.0f;
constexpr float kDummyFor = 1.5f;
constexpr const char* kDigSound = "Data/Sound/drop_effect01.mp3";
// The laboratory research whose run the garden marks.
constexpr int kGardenResearch = 6;
// The free auto-explore period runs a day from its start.
constexpr int64_t kFreeDay = 86400;
constexpr std::size_t kTextSize = 128;
constexpr float kPulseWait = 0.5f;

// Every block value other than rock is drawn as grass.
const char* blockSprite(uint8_t block) { return block == sg::kRock ? "garden_block_brock.spr" : "garden_block_bgrass.spr"; }

// Unlisted values fall to the box icon, so the caller must rule out kNoItem before asking for a
// file.
const char* itemFile(uint8_t item)
{
    switch (item) {
    case sg::kSteel: return "icon_or_steel_garden.spr";
    case sg::kCopper: return "icon_or_copper_garden.spr";
    case sg::kSilver: return "icon_or_silver_garden.spr";
    case sg::kGold: return "icon_or_gold_garden.spr";
    case sg::kFood: return "icon_food.spr";
    default: return "icon_landombox.spr";
    }
}

// Items stand a little below their cell's top edge.
constexpr float kItemDrop = 15.0f;
constexpr int kTwinkleZ = 1000;
constexpr float kHopHeight = 15.0f;
constexpr float kHopUp = 0.4f;
constexpr float kHopDown = 0.2f;
constexpr float kBounceHeight = 3.0f;
constexpr float kBounceStep = 0.08f;
constexpr float kHopRest = 1.5f;
constexpr float kEaseRate = 2.0f;

// A missing window counts as hidden, which lets callers pass the result of shared() without a test
// of their own.
bool shown(const CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

} // namespace

CSNGSecretGardenWnd::CSNGSecretGardenWnd() = default;
CSNGSecretGardenWnd::~CSNGSecretGardenWnd() = default;

// Null while there is no controller, so callers test the result before use.
CSNGSecretGardenWnd* CSNGSecretGardenWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSecretGardenWnd>(WndSlot::SecretGardenWnd) : nullptr;
}

// --- layout --------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGSecretGardenWnd::getReadChildWnd(int kind, int index)
{
    // Both kind and index must match; a scroll item with another index goes on to makeControlOf
    // like the other controls.
    if (kind == WND_KIND_SCROLLITEM && index == kPetRow) {
        auto* row = new CSNGSecretGardenItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
                                               WND_KIND_PROGRESS, WND_KIND_SCROLLITEM, WND_KIND_SCROLL_OPT});
    if (index == kPetList)
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    else if (index == kBackImg)
        m_backImg = w;
    else if (index == kMeterLB)
        m_meterLB = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

// A layout that can't be read stops here, before the rate table is loaded or the window's type is
// set.
bool CSNGSecretGardenWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    CSVread_GarendRate(kRateTable);
    // The qualified name bypasses virtual dispatch, so no override of setVisible runs during
    // loading.
    engine::Node::setVisible(false);
    return true;
}

// An unreadable or empty table is logged and leaves m_rates as they were; a table that fails to
// parse raises an alert. Neither keeps the window from loading.
void CSNGSecretGardenWnd::CSVread_GarendRate(const char* path)
{
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text || text->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    // The data comes with a length, and the copy gives the parser the terminating zero it needs.
    const std::string plain(text->data(), text->length());
    if (!sg::readRates(m_rates, plain.c_str()))
        engine::AlertBox::show(" --Guest CSV Read Fail--", "CSV Read Fail");
}

// --- opening -------------------------------------------------------------------------------------

void CSNGSecretGardenWnd::setPets(const std::vector<CZQPet*>& pets)
{
    // The new list replaces the old one and null pointers are dropped, which is why
    // setting_FirstPage can dereference each entry unchecked. The selected pet is not touched
    // here; setting_FirstPage chooses it anew.
    m_pets.clear();
    for (CZQPet* p : pets)
        if (p)
            m_pets.emplace_back(p);
}

// Opens or closes the window. Opening expects setPets to have run, since the pet choice and the
// row count are taken from m_pets.
void CSNGSecretGardenWnd::setShow(bool show, int useTime, CZQPet* pet)
{
    // A window not yet preloaded is shown and hidden once before anything else, on a closing call
    // as well as an opening one.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        unschedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick));
        unschedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick_for_label));
        // A drag left armed would make MessageProc treat the first release after the next opening
        // as a skill drop.
        m_dragging = false;
        m_dragSkill = 0;
        setVisible(false);
        return;
    }
    m_useTime = useTime;
    // Must come before setting_FirstPage and the timers: the picked-pet text appears just on a
    // visible window, and both timers unschedule themselves when they find it hidden.
    setVisible(true);
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kGardenInfoImg))
        panel->setVisible(false);
    setting_Quest();
    // Row 0 is the fallback when the given pet is not in the list or, with no pet given, none has
    // enough HP.
    setting_FirstPage(0, pet);
    schedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick), kTickPeriod);
    schedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick_for_label), kLabelPeriod);
    create_secretmap();
    // setting_FirstPage has already refreshed the labels, but before the gate cell was opened;
    // this second pass gives the meter label its distance on the prepared map.
    refreshLabels();
    start_Quest(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Chooses the pet the window starts with. A given pet is matched by its index, not its pointer, so
// another object for the same pet is found too. Without one, the first pet with at least 9 HP is
// taken: HP 3, 8 and 12 picks the third, while 3 and 8 alone fall back to the pet at `row`. An
// empty list leaves no selection.
void CSNGSecretGardenWnd::setting_FirstPage(int row, CZQPet* pet)
{
    CZQPet* pick = nullptr;
    if (pet) {
        for (const auto& p : m_pets)
            if (p->getPetInfo() && pet->getPetInfo() && p->getPetInfo()->getIndex() == pet->getPetInfo()->getIndex())
                pick = p.get();
    } else {
        for (const auto& p : m_pets)
            if (!pick && p->getPetInfo() && p->getPetInfo()->getHP_Current() >= kAbleHp)
                pick = p.get();
    }
    if (!pick && row >= 0 && static_cast<std::size_t>(row) < m_pets.size())
        pick = m_pets[static_cast<std::size_t>(row)].get();
    // Set before the list update, because rows compare their pet with the selected one while they
    // are filled.
    m_selectedPet = engine::RefPtr<CZQPet>(pick);
    if (m_list) {
        m_list->setVisible(!m_pets.empty());
        m_list->settotalItemCount(static_cast<unsigned>(m_pets.size()));
        m_list->updateScrollWnd(true, 0);
    }
    setting_Skills(pick);
    advanceQuestAt(kQuestPickPet);
    if (isVisible() && pick)
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            if (!shown(CSNGRewardListWnd::shared()))
                c->setActionLabel_Fade(kFadeSize, text(kTextPickedPet).c_str(), kCyan);
}

// Refills the rows in place, so the list keeps its scroll position while HP and selection frames
// are brought up to date. Slots with a negative index are passed over.
void CSNGSecretGardenWnd::refreshPetRows()
{
    if (!m_list)
        return;
    for (CZQBaseSpriteWnd* slot : m_list->getSlots())
        if (auto* row = dynamic_cast<CSNGSecretGardenItemWnd*>(slot); row && row->getCurrentIndex() >= 0)
            row->setItemWnd(row->getCurrentIndex());
}

// Handles a release on a pet row. The recovery button leaves the selection alone and opens the
// popup just for a pet below its maximum HP; elsewhere on the row the pet becomes the selected
// one, and setting_Skills redraws the skills, costs and row frames.
void CSNGSecretGardenWnd::fnPetRowReleased(CSNGSecretGardenItemWnd* row, bool recover)
{
    CZQPet* pet = row ? row->getPet() : nullptr;
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    if (recover) {
        if (info->getHP_Current() < pet->nPetMaxHpCalculation())
            if (VAZPopupRecovery* popup = VAZPopupRecovery::shared())
                popup->fnSetShow_RecoveryPet(true, kRecoveryType, kRecoverySubtype, pet, false, 0, false);
        return;
    }
    setting_Skills(pet);
    advanceQuestAt(kQuestPickPet);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        if (isVisible() && !shown(CSNGRewardListWnd::shared()))
            c->setActionLabel_Fade(kFadeSize, text(kTextPickedPet).c_str(), kCyan);
}

// --- tutorial --------------------------------------------------------------------------------

namespace {

// One tutorial mark; its place in the array is the tutorial step it belongs to.
struct QuestMark {
    const char* file;
    engine::Point at;
};
// Pick a pet, drag a skill (not animated), the legend, the reset.
constexpr QuestMark kQuestMarkPlaces[CSNGSecretGardenWnd::kQuestMarks] = {
    {"shine_selbox_garden.spr", {188, 430}},
    {"garden_tuto_drag.spr", {160, 320}},
    {"shine_selbox_garden.spr", {70, 80}},
    {"shine_selbox_garden.spr", {770, 230}},
};
constexpr int kQuestMarkZ = 10000;
constexpr int kQuestDone = 5;
// An index into kQuestMarkPlaces: start_Quest shows this mark without running its animation.
constexpr int kQuestDragMark = 1;

} // namespace

// The first call reads the saved step and builds the marks hidden. Later calls remove them, so
// they belong to the first opening after the window was created.
void CSNGSecretGardenWnd::setting_Quest()
{
    if (m_questRead) {
        for (CZQBaseSprite*& mark : m_questMarks)
            if (mark) {
                mark->removeFromParentAndCleanup(true);
                // The parent gives up the sprite on removal; a pointer kept here would be used
                // again by start_Quest.
                mark = nullptr;
            }
        return;
    }
    m_questRead = true;
    // The saved step is read once; from then on m_questIndex is counted in memory.
    m_questIndex = readSetting(settings_keys::kSecretQuestIndex);
    for (int k = 0; k < kQuestMarks; ++k) {
        CZQBaseSprite* mark = CZQBaseSprite::create(kQuestMarkPlaces[k].file);
        if (!mark)
            continue;
        mark->setPosition(kQuestMarkPlaces[k].at);
        mark->setVisible(false);
        addChild(mark, kQuestMarkZ, 0);
        m_questMarks[static_cast<std::size_t>(k)] = mark;
    }
}

// Shows the mark of the current step and then moves m_questIndex on, so between calls the index
// names the next step: at 0 it shows mark 0 and leaves 1. Passing false hides the marks and leaves
// the index alone.
void CSNGSecretGardenWnd::start_Quest(bool on)
{
    auto hideAll = [this] {
        for (CZQBaseSprite* mark : m_questMarks)
            if (mark) {
                mark->StopAnimation();
                mark->setVisible(false);
            }
    };
    if (!on) {
        hideAll();
        return;
    }
    // Also holds for a saved kQuestDone, so a finished tutorial shows no marks.
    if (m_questIndex > kQuestLastColumn)
        return;
    for (int k = 0; k < kQuestMarks; ++k) {
        CZQBaseSprite* mark = m_questMarks[static_cast<std::size_t>(k)];
        if (!mark)
            continue;
        const bool current = k == m_questIndex;
        mark->setVisible(current);
        if (current && k != kQuestDragMark)
            mark->StartAnimation();
        else
            mark->StopAnimation();
    }
    ++m_questIndex;
    // Passing the last step saves the tutorial as done and hides even the mark lit a moment ago.
    if (m_questIndex > kQuestLastColumn) {
        writeSetting(settings_keys::kSecretQuestIndex, kQuestDone);
        hideAll();
    }
}

// --- information panel ---------------------------------------------------------------------------

namespace {

constexpr engine::Color3B kTabOff{235, 185, 135};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kShort{255, 0, 0};

// Labels are tried first because their text colour is set through the label itself; other controls
// are tinted through their sprite. A null control is ignored, as the cast of null also yields
// null.
void tint(CZQBaseSpriteWnd* w, engine::Color3B c)
{
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(w))
        label->setLableColor(c.r, c.g, c.b, false);
    else if (w && w->getWndSprite())
        w->getWndSprite()->setColor(c);
}

// A control that is missing or is no label is skipped, but `owner` itself must not be null.
void put(CZQBaseSpriteWnd* owner, int index, const std::string& t)
{
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(owner->WndAtIndex(index)))
        label->setString(t.c_str());
}

} // namespace

bool CSNGSecretGardenWnd::isGardenInfoShown() const
{
    // WndAtIndex is not const, so the cast lets this const query look the panel up; it just reads
    // visibility.
    const CZQBaseSpriteWnd* panel = const_cast<CSNGSecretGardenWnd*>(this)->WndAtIndex(kGardenInfoImg);
    return shown(panel);
}

// Puts the panel back on its day page without showing or hiding the panel itself.
void CSNGSecretGardenWnd::Init_GardenInfoUI()
{
    tint(WndAtIndex(kDayTab), kWhite);
    tint(WndAtIndex(kRecordsTab), kTabOff);
    if (CZQBaseSpriteWnd* day = WndAtIndex(kDayPage))
        day->setVisible(true);
    if (CZQBaseSpriteWnd* records = WndAtIndex(kRecordsPage))
        records->setVisible(false);
}

// Fills and shows the panel on one of its two pages. Only the chosen page's labels are written, so
// a change of tab must come through here to get current numbers.
void CSNGSecretGardenWnd::setting_GardenInfo(bool records)
{
    if (CZQBaseSpriteWnd* panel = WndAtIndex(kGardenInfoImg))
        panel->setVisible(true);
    tint(WndAtIndex(kDayTab), records ? kTabOff : kWhite);
    tint(WndAtIndex(kRecordsTab), records ? kWhite : kTabOff);
    if (CZQBaseSpriteWnd* day = WndAtIndex(kDayPage))
        day->setVisible(!records);
    if (CZQBaseSpriteWnd* page = WndAtIndex(kRecordsPage))
        page->setVisible(records);
    // Whole grid widths already passed plus the farthest opened column counted from one: 2 widths
    // and column 4 give 2 * kColumns + 5. With no cell opened the column is -1 and adds nothing.
    const int distance = getRealMeter() * sg::kColumns + farthestOpenedColumn() + 1;
    if (records) {
        put(this, kRecordFirstLB, std::to_string(getRealBlock()));
        put(this, kRecordFirstLB + 1, std::to_string(distance));
        put(this, kRecordFirstLB + 2, std::to_string(getRealGetItem()));
        put(this, kRecordFirstLB + 3, std::to_string(getEnterCount()));
        put(this, kRecordFirstLB + 4, "");
        return;
    }
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const UserData* player = cafereq::playerRecord();
    const int level = player ? player->getLevel() : 0;
    // The order of these counts must match the order of the layout's labels and of the limits
    // below.
    const int counts[5] = {getNowCrashBlock(), getNowMeter(), getNowItemGetCount(), getNowItemCount(),
                           sg::openedCount(m_cells)};
    // The fourth entry is a filler, as the loop leaves before using it. The fifth is the number of
    // opened cells needed for a reset. Without tables the first three are 0, so their counts are
    // not marked short.
    const int limits[5] = {tables ? tables->getUserInfo_BlockLimite(level) : 0,
                           tables ? tables->getUserInfo_LengthLimite(level) : 0,
                           tables ? tables->getUserInfo_ItemLimite(level) : 0, 0, sg::kResetOpened};
    for (int k = 0; k < 5; ++k) {
        CZQBaseSpriteWnd* count = WndAtIndex(kDayFirstLB + k);
        put(this, kDayFirstLB + k, std::to_string(counts[k]));
        // The items lying in the garden have no target: never marked short.
        if (k == 3)
            continue;
        // There are four limit labels for five counts: counts 0 to 2 use labels 0 to 2, and count
        // 4 takes label 3.
        put(this, kDayLimitFirstLB + (k == 4 ? 3 : k),
            formatChecked("/ %d", kTextSize, "garden limit", limits[k]).value_or(""));
        const stWndInfo* info = count ? count->getWindInfo() : nullptr;
        const engine::Color3B layout = info ? engine::Color3B{info->ColorR, info->ColorG, info->ColorB} : kWhite;
        // A count below its limit turns red; on reaching it the colour from the layout returns.
        // With a limit of 30, 29 is red and 30 is not.
        tint(count, counts[k] < limits[k] ? kShort : layout);
    }
}

void CSNGSecretGardenWnd::fnTextAction()
{
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setActionLabel_Fade(kFadeSize, text(kTextRewardClosed).c_str(), kCyan);
}

// Prepares the grid for play from the cells in m_cells. The old selection is dropped because it
// points into the former map, the gate is opened before lighting is worked out, and the sprites
// must exist before relight sets their frames and visibility.
void CSNGSecretGardenWnd::create_secretmap()
{
    m_selection = {};
    m_cells[kGateY][kGateX].opened = 1;
    rebuildCellSprites();
    relight();
}

// Throws away the sprites of all three grids and builds them again from the cells. Every cell gets
// a block, even an opened one, whose block is merely hidden; items and twinkles exist just where a
// cell holds an item.
void CSNGSecretGardenWnd::rebuildCellSprites()
{
    for (auto* grid : {&m_blocks, &m_itemSprites, &m_twinkles})
        for (auto& row : *grid)
            for (CZQBaseSprite*& s : row) {
                if (s)
                    s->removeFromParent();
                // Cleared even when nothing is rebuilt: without a background image the method ends
                // below, and other methods then meet null, not a removed sprite.
                s = nullptr;
            }
    if (!m_backImg)
        return;
    for (int y = 0; y < sg::kRows; ++y)
        for (int x = 0; x < sg::kColumns; ++x) {
            const SecretMapInfo& c = m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            CZQBaseSprite* s = CZQBaseSprite::create(blockSprite(c.block));
            if (!s)
                continue;
            // Anchored at the top left corner, so cell (2, 1) is placed at x 100 and 50 points
            // below the grid's top.
            s->setAnchorPoint({0, 1});
            s->setPosition({kCell * static_cast<float>(x), kGridHeight - kCell * static_cast<float>(y)});
            s->setVisible(!c.opened);
            m_backImg->addChild(s, 0, 0);
            m_blocks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = s;
            if (c.item == sg::kNoItem)
                continue;
            const engine::Point at{kCell * static_cast<float>(x), kGridHeight - kCell * static_cast<float>(y) - kItemDrop};
            if (CZQBaseSprite* item = CZQBaseSprite::create(itemFile(c.item))) {
                item->setAnchorPoint({0, 1});
                item->setPosition(at);
                // Starts hidden; relight shows it once an opened cell lies close enough.
                item->setVisible(false);
                m_backImg->addChild(item, 0, 0);
                m_itemSprites[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = item;
            }
            if (CZQBaseSprite* twinkle = CZQBaseSprite::create("eff_garden_twinkle.spr")) {
                twinkle->setAnchorPoint({0, 1});
                twinkle->setPosition(at);
                twinkle->setVisible(false);
                // The high z order keeps the twinkle above the blocks and items, which share z 0.
                m_backImg->addChild(twinkle, kTwinkleZ, 0);
                m_twinkles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = twinkle;
            }
        }
}

// Sends an ore's sprite flying toward the storage. It neither clears the cell nor hides the
// sprite.
void CSNGSecretGardenWnd::flyTakenOre(int x, int y, int count)
{
    constexpr int kFlyToStorage = 16;
    constexpr float kFlyTime = 0.3f;
    CZQBaseSprite* item = itemSprite(x, y);
    CZQEffectAction* fx = CZQEffectAction::GetInstance();
    if (!item || !fx)
        return;
    // The effect works outside the grid image, so the sprite's position inside its parent is
    // converted to world coordinates first.
    const engine::Point at = item->getParent() ? item->getParent()->convertToWorldSpace(item->getPosition())
                                               : item->getPosition();
    fx->SetSparkEffect(at, "acquire_eff.spr");
    fx->SetEffectActionUI_withStorage(item, at, kFlyToStorage, 0, kFlyTime, std::max(count, 0), kProductStorage,
                                      false, 1.0f, nullptr, 0, 0, 0);
}

// Stops the item's endless hop before hiding it. Just the sprites change here: as long as the cell
// still names the item and is lit, the next relight shows it again, so the cell must be cleared
// too.
void CSNGSecretGardenWnd::hideItem(int x, int y)
{
    if (CZQBaseSprite* item = itemSprite(x, y)) {
        EndScaleAction(item);
        item->setVisible(false);
    }
    if (CZQBaseSprite* twinkle = twinkleSprite(x, y)) {
        twinkle->StopAnimation();
        twinkle->setVisible(false);
    }
}

// Mode 0 pulses the scale and mode 1 makes the sprite hop; any other mode merely stops what was
// running.
void CSNGSecretGardenWnd::StartScaleAction(CZQBaseSprite* sprite, int mode, bool repeat)
{
    if (!sprite)
        return;
    // Without this a second start would run on top of the first, and the two would fight over the
    // scale or add up their moves.
    sprite->stopAllActions();
    engine::ActionInterval* once = nullptr;
    if (mode == 0) {
        once = engine::Sequence::create(engine::ScaleTo::create(kPulseStep, 1.2f), engine::ScaleTo::create(kPulseStep, 1.0f),
                                        engine::ScaleTo::create(kPulseStep, 1.1f), engine::ScaleTo::create(kPulseStep, 1.0f),
                                        engine::DelayTime::create(kPulseWait));
    } else if (mode == 1) {
        // The moves cancel out, 15 up and down and then 3 up and down, so endless repetition
        // doesn't make the sprite drift. One round takes 0.4 + 0.2 + 0.08 + 0.08 + 1.5 = 2.26
        // seconds.
        once = engine::Sequence::create(
            engine::EaseIn::create(engine::MoveBy::create(kHopUp, {0, kHopHeight}), kEaseRate),
            engine::EaseOut::create(engine::MoveBy::create(kHopDown, {0, -kHopHeight}), kEaseRate),
            engine::MoveBy::create(kBounceStep, {0, kBounceHeight}), engine::MoveBy::create(kBounceStep, {0, -kBounceHeight}),
            engine::DelayTime::create(kHopRest));
    } else {
        return;
    }
    sprite->runAction(repeat ? static_cast<engine::Action*>(engine::RepeatForever::create(once)) : once);
}

void CSNGSecretGardenWnd::EndScaleAction(CZQBaseSprite* sprite)
{
    if (sprite)
        sprite->stopAllActions();
}

// Brings every sprite in line with m_cells and must run after any change to the opened flags. The
// light is rebuilt from nothing in a first pass, because a cell's frame and item depend on
// neighbours that may come later in the scan.
void CSNGSecretGardenWnd::relight()
{
    m_lit = {};
    for (int y = 0; y < sg::kRows; ++y)
        for (int x = 0; x < sg::kColumns; ++x) {
            if (!m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].opened)
                continue;
            // An opened cell lights itself and its eight neighbours, clipped at the grid's edges:
            // one in column 0 lights columns 0 and 1.
            for (int ny = std::max(0, y - 1); ny <= std::min(sg::kRows - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(sg::kColumns - 1, x + 1); ++nx)
                    m_lit[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)] = true;
        }
    for (int y = 0; y < sg::kRows; ++y)
        for (int x = 0; x < sg::kColumns; ++x)
            if (CZQBaseSprite* s = m_blocks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
                s->setVisible(!m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].opened);
                // Column 0 gets the lit frame even without an opened neighbour, matching
                // set_secret_arear, which lets a dig start at any cell there that isn't rock.
                s->ChangeFrame(m_lit[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] || x == 0 ? 1 : 0);
            }
    // Items show once their cell is lit; a closed one twinkles, an opened one hops to be taken.
    for (int y = 0; y < sg::kRows; ++y)
        for (int x = 0; x < sg::kColumns; ++x) {
            const SecretMapInfo& c = m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            CZQBaseSprite* item = itemSprite(x, y);
            CZQBaseSprite* twinkle = twinkleSprite(x, y);
            const bool lit = isLit(x, y) && c.item != sg::kNoItem;
            if (item && lit && !item->isVisible())
                item->setVisible(true);
            if (twinkle) {
                const bool on = lit && !c.opened;
                // Starts the animation just when the twinkle turns on, so repeated calls don't
                // restart one that is already running.
                if (on && !twinkle->isVisible())
                    twinkle->StartAnimation();
                else if (!on && twinkle->isVisible())
                    twinkle->StopAnimation();
                twinkle->setVisible(on);
            }
            // Frame 1 also records that the hop has begun; without the test each call would start
            // it over.
            if (item && lit && c.opened && item->getCurFrame() != 1) {
                item->ChangeFrame(1);
                StartScaleAction(item, 1, true);
            }
        }
}

// Gives -1 when no cell is opened, so callers that add 1 get a distance of 0.
int CSNGSecretGardenWnd::farthestOpenedColumn() const
{
    int far = -1;
    for (const auto& row : m_cells)
        for (int x = 0; x < sg::kColumns; ++x)
            if (row[static_cast<std::size_t>(x)].opened)
                far = std::max(far, x);
    return far;
}

// Rewrites the ore counts, skill costs, meter label and pet rows together. Call it after a change
// of pet, storage or HP.
void CSNGSecretGardenWnd::refreshLabels()
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    for (int k = 0; k < sg::kOreKinds; ++k) {
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kOreFirstLB + k));
        // The ore kind k, from 0, serves as the last part of the object key; a missing table,
        // storage or ore shows as 0.
        ObjData* ore = table ? table->FindObjData(kOreType, kOreSubtype, k) : nullptr;
        if (label)
            label->setString(std::to_string(storage && ore ? storage->getStorage_Obj_Count(ore) : 0).c_str());
    }
    // The costs depend on the selected pet, so m_selectedPet must be up to date before this runs.
    const int r = titleReduction(m_selectedPet.get());
    const int costLabels[3] = {kSubHP1, kSubHP2, kSubHP3};
    for (int s = 1; s <= 3; ++s)
        if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(costLabels[s - 1])))
            label->setString(("-" + std::to_string(sg::skillCost(s, r))).c_str());
    // Called directly so the meter text doesn't wait up to a second for its timer; the argument is
    // unused.
    tick_for_label(0);
    refreshPetRows();
}

// Writes a time in its two largest units, cutting off the rest: 93784 seconds give 1 day and 2
// hours, 3725 give 1 hour and 2 minutes. Below a minute just the seconds are shown, and a negative
// time counts as 0.
std::string CSNGSecretGardenWnd::autoTimeText(int64_t seconds, const std::string& language)
{
    const int64_t s = std::max<int64_t>(seconds, 0);
    int64_t first = s % 60;
    int64_t second = 0;
    int id = kTextAutoSeconds;
    if (s >= 86400) {
        first = s / 86400;
        second = (s % 86400) / 3600;
        id = kTextAutoDays;
    } else if (s >= 3600) {
        first = s / 3600;
        second = (s % 3600) / 60;
        id = kTextAutoHours;
    } else if (s >= 60) {
        first = s / 60;
        second = s % 60;
        id = kTextAutoMinutes;
    }
    // This text takes a single number, so it is finished before the swap, which would otherwise
    // put the unused 0 in its place.
    if (id == kTextAutoSeconds)
        return formatChecked(text(id), kTextSize, "garden auto time", static_cast<int>(first)).value_or("");
    if (language == "Language_fa")
        std::swap(first, second);
    return formatChecked(text(id), kTextSize, "garden auto time", static_cast<int>(first), static_cast<int>(second))
        .value_or("");
}

// Runs five times a second for whatever depends on the clock: the digging pet, the slow-answer
// spinner, the laboratory mark, the ad buttons and the countdown. Several branches return early,
// so anything that must run on each tick belongs before the label lookup.
void CSNGSecretGardenWnd::tick(float dt)
{
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick));
        return;
    }
    if (m_dummyPet && m_dummyPet->isVisible()) {
        // Added up in timer steps, so with steps of 0.2 the pet disappears on the eighth, at about
        // 1.6 seconds.
        m_dummyShown += dt;
        if (m_dummyShown >= kDummyFor)
            m_dummyPet->setVisible(false);
    }
    const uint32_t now = server_time::serverNow();
    // An explore answer slower than 2 s shows the spinner.
    if (m_exploreAsked && server_time::elapsed(now, m_exploreAsked->stamp) >= kSpinnerAfter)
        appApi().CZQGameLayer.fnShowProgress(true);
    if (CZQBaseSpriteWnd* lab = WndAtIndex(kLabMark))
        lab->setVisible(outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(kGardenResearch));
    CZQBaseSpriteWnd* adMore = WndAtIndex(kAdMore);
    // Hidden first and shown again at the very end if allowed, so each early return below leaves
    // it hidden.
    if (adMore)
        adMore->setVisible(false);
    if (CZQBaseSpriteWnd* ad = WndAtIndex(kAd))
        ad->setVisible(fnUnityAdsSecretGardenViewCheck());
    auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kResetTimeLB));
    if (!label)
        return;
    const UserData* player = cafereq::playerRecord();
    const int buff = player ? player->getLMI() : 0;
    // With one of these buffs the label shows that buff's end, and the free day and the ad period
    // are not consulted.
    if (buff == 2 || buff == 3 || buff == 7) {
        ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        label->setString(buffs ? buffs->fnGetEndConditionText(buffs->fnGetBuffData_At_Index(buff), 0, true, true).c_str() : "");
        return;
    }
    CSNGSecretGardenEnterWnd* entry = CSNGSecretGardenEnterWnd::shared();
    const uint32_t a = entry ? static_cast<uint32_t>(entry->getAutoTime()) : 0;
    // Without a start time there is nothing to count down, and the label keeps its text.
    if (a == 0)
        return;
    // Time left of the free day: a start 3600 seconds ago leaves 82800, shown as 23 hours and 0
    // minutes. At 0 it still counts as running; from -1 on, the ad period takes over the label.
    const int64_t freeLeft = server_time::remaining(now, a) + kFreeDay;
    const int64_t adLeft = server_time::remaining(now, static_cast<uint32_t>(shopApi().ZQAd.getSecretGardenTime()));
    const std::string& language = CZQLocalizaion::getCurrentLanguageName();
    if (freeLeft >= 0) {
        label->setString(autoTimeText(freeLeft, language).c_str());
        return;
    }
    label->setString(adLeft > 0 ? autoTimeText(adLeft, language).c_str() : "");
    // While the granted period runs a further video is offered, if one can be shown or counted.
    auto& ads = shopApi().ZQAd;
    // This needs a running ad period while the other ad button needs one that has ended, so the
    // two are not offered together.
    if (adLeft > 0 && adMore &&
        (ads.fnADCheck(true) || ads.getViewCount() + ads.getSecretGardenCount() < ads.getDailyLimit() - 1))
        adMore->setVisible(true);
}

// Tells whether a video may be offered to start a new period. It has to agree with tick: the same
// buffs rule it out, and so does a free day that tick would still be counting down.
bool CSNGSecretGardenWnd::fnUnityAdsSecretGardenViewCheck() const
{
    const UserData* player = cafereq::playerRecord();
    const int buff = player ? player->getLMI() : 0;
    if (buff == 2 || buff == 3 || buff == 7)
        return false;
    CSNGSecretGardenEnterWnd* entry = CSNGSecretGardenEnterWnd::shared();
    const uint32_t a = entry ? static_cast<uint32_t>(entry->getAutoTime()) : 0;
    const uint32_t now = server_time::serverNow();
    if (a == 0 || server_time::remaining(now, a) + kFreeDay >= 0)
        return false;
    auto& ads = shopApi().ZQAd;
    const bool periodOver = server_time::remaining(now, static_cast<uint32_t>(ads.getSecretGardenTime())) <= 0;
    // Both counts share one daily limit and must stay below it by more than one: with a limit of
    // 10, a sum of 8 passes and 9 does not.
    return periodOver && ads.fnADCheck(true) &&
           ads.getViewCount() + ads.getSecretGardenCount() < ads.getDailyLimit() - 1;
}

// Updates the distance once a second and counts the items lying in the grid, in opened and closed
// cells alike. The info panel reads that count through getNowItemCount.
void CSNGSecretGardenWnd::tick_for_label(float)
{
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick_for_label));
        return;
    }
    const int far = farthestOpenedColumn();
    if (m_meterLB)
        m_meterLB->setString((std::to_string(getRealMeter() * sg::kColumns + far + 1) + " m").c_str());
    int items = 0;
    for (const auto& row : m_cells)
        for (const SecretMapInfo& c : row)
            items += c.item != sg::kNoItem ? 1 : 0;
    setNowItemCount(items);
}

void CSNGSecretGardenWnd::pulse(CZQBaseSpriteWnd* control)
{
    if (!control)
        return;
    // A repeated call replaces the running pulse; otherwise several endless ones would pile up on
    // the control.
    control->stopAllActions();
    control->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, 1.2f), engine::ScaleTo::create(kPulseStep, 1.0f),
        engine::ScaleTo::create(kPulseStep, 1.1f), engine::ScaleTo::create(kPulseStep, 1.0f),
        engine::DelayTime::create(kPulseWait))));
}

// Closes first, so this window's timers and drag have ended when the entry window opens.
void CSNGSecretGardenWnd::closeToEntry()
{
    setShow(false, 0, nullptr);
    if (CSNGSecretGardenEnterWnd* entry = CSNGSecretGardenEnterWnd::shared())
        entry->setShow(true);
}

// --- cells under a touch -------------------------------------------------------------------------

engine::Point CSNGSecretGardenWnd::cellPoint(int x, int y) const
{
    // The half cell aims at the centre: cell (2, 1) gives x 125 and 75 points below the grid's
    // top. cellAt maps that point back to the same cell.
    const engine::Point local{kCell * (static_cast<float>(x) + 0.5f), kGridHeight - kCell * (static_cast<float>(y) + 0.5f)};
    return m_backImg ? m_backImg->convertToWorldSpace(local) : local;
}

// Turns a world point into a cell. x and y may be written even when the answer is false, so use
// them only on true.
bool CSNGSecretGardenWnd::cellAt(engine::Point point, int& x, int& y) const
{
    if (!m_backImg)
        return false;
    const engine::Point local = m_backImg->convertToNodeSpace(point);
    // The right and top edges belong to no cell, which keeps x below kColumns.
    if (local.x < 0 || local.y < 0 || local.x >= kCell * sg::kColumns || local.y >= kGridHeight)
        return false;
    x = static_cast<int>(local.x / kCell);
    y = static_cast<int>((kGridHeight - local.y) / kCell);
    // A point exactly on the bottom edge passes the range test above but divides to kRows, so the
    // row is checked again here.
    return y >= 0 && y < sg::kRows;
}

// --- skills --------------------------------------------------------------------------------------

int CSNGSecretGardenWnd::titleReduction(const CZQPet* pet) const
{
    const PetData* kind = pet ? pet->getPetData() : nullptr;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* player = user ? user->getUserData() : nullptr;
    const CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    // With the pet's data, the player or a manager missing there is no reduction, and skills cost
    // their full HP.
    if (!kind || !player || !titles || !friends)
        return 0;
    // The title held for the player's cafe, together with the pet's sub-species, decides how much
    // a skill's HP cost drops.
    const int title = friends->getFriendTitle_At_CafeId(static_cast<int32_t>(player->getBFCafeID()));
    return titles->fnGetPetTitleIndex_for_BuffCount(title, kind->getSubSpecies(), 1);
}

namespace {

// Counts skills from 1, and any number but 1 or 2 reads the third. Without a pet, its info or a
// skill text the result is empty, which EventPro takes as nothing to drag.
std::string skillText(const CZQPet* pet, int skill)
{
    const PetInfo* r = pet ? pet->getPetInfo() : nullptr;
    if (!r)
        return {};
    const std::string& t = skill == 1 ? r->getstrSkill_1() : skill == 2 ? r->getstrSkill_2() : r->getstrSkill_3();
    return t.empty() ? t : sg::skillShape(t);
}

} // namespace

// Builds the preview squares under the three skill icons once; setting_Skills then recolours the
// same squares for each pet.
void CSNGSecretGardenWnd::CreateSkillSprite()
{
    if (m_previewBuilt)
        return;
    const int icons[3] = {kSkillImg1, kSkillImg2, kSkillImg3};
    for (int s = 0; s < 3; ++s) {
        CZQBaseSpriteWnd* icon = WndAtIndex(icons[s]);
        if (!icon)
            continue;
        for (int j = 0; j < sg::kPreviewSide; ++j)
            for (int k = 0; k < sg::kPreviewSide; ++k) {
                CZQBaseSprite* square = CZQBaseSprite::create(kPreviewSquare);
                if (!square)
                    continue;
                const engine::Size size = square->getContentSize();
                // Row j grows upward from the bottom: with squares 10 points high, row 0 lies at
                // -13 and row 1 at -3.
                square->setPosition({static_cast<float>(k) * size.width,
                                     -kPreviewLift * size.height + static_cast<float>(j) * size.height});
                icon->addChild(square, 0, 0);
                m_preview[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = square;
            }
    }
    m_previewBuilt = true;
}

// Makes a pet the selected one and redraws what depends on it. Null is allowed: it clears the
// selection and hides all three skills.
void CSNGSecretGardenWnd::setting_Skills(CZQPet* pet)
{
    m_selectedPet = engine::RefPtr<CZQPet>(pet);
    const PetData* kind = pet ? pet->getPetData() : nullptr;
    const int rare = kind ? kind->getRare() : 0;
    // Rarity 1 to 6 shows one skill, 7 to 9 two and 10 to 12 three; anything else, including a pet
    // without data, shows none.
    const int shownSkills = rare >= 1 && rare <= 6 ? 1 : rare >= 7 && rare <= 9 ? 2 : rare >= 10 && rare <= 12 ? 3 : 0;
    const int groups[3] = {kSkillGroup1, kSkillGroup2, kSkillGroup3};
    const int icons[3] = {kSkillImg1, kSkillImg2, kSkillImg3};
    // The squares must exist before the loop below colours them.
    CreateSkillSprite();
    for (int s = 0; s < 3; ++s) {
        if (CZQBaseSpriteWnd* g = WndAtIndex(groups[s]))
            g->setVisible(s < shownSkills);
        if (CZQBaseSpriteWnd* i = WndAtIndex(icons[s]))
            i->setVisible(s < shownSkills);
        if (s >= shownSkills)
            continue;
        const sg::Preview preview = sg::previewOf(skillText(pet, s + 1));
        for (int j = 0; j < sg::kPreviewSide; ++j)
            for (int k = 0; k < sg::kPreviewSide; ++k) {
                CZQBaseSprite* square = m_preview[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
                if (!square)
                    continue;
                const sg::PreviewSquare mark = preview[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
                square->setColor(mark == sg::PreviewSquare::Anchor    ? kPreviewAnchor
                                 : mark == sg::PreviewSquare::Covered ? kPreviewCovered
                                                                      : kPreviewBlank);
                // Squares left white are not drawn.
                square->setOpacity(mark == sg::PreviewSquare::Blank ? 0 : 255);
            }
    }
    // The HP costs and the selection frames in the list follow the new pet.
    refreshLabels();
}


// Works out what a dragged skill would dig at a point and keeps it in m_selection for clear_Arear.
// `skill` counts from 0 here, while skillText counts from 1.
void CSNGSecretGardenWnd::set_secret_arear(engine::Point point, int, int skill)
{
    // Cleared before any test, so a point off the grid or on a cell that can't be dug leaves
    // nothing selected from the last move.
    m_selection = {};
    int x = 0, y = 0;
    if (!cellAt(point, x, y))
        return;
    const SecretMapInfo& c = m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    bool target = c.opened != 0;
    if (x == 0) {
        // In the first column a cell needs no opened neighbour, just not to be rock.
        target = target || c.block != sg::kRock;
    } else {
        // Only the four side neighbours count, not the diagonals: a cell that touches the dug area
        // at a corner is lit but can't be aimed at.
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d) {
            const int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || nx >= sg::kColumns || ny < 0 || ny >= sg::kRows)
                continue;
            const SecretMapInfo& n = m_cells[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
            target = target || (n.opened && n.block != sg::kRock && isLit(nx, ny));
        }
    }
    // A rock target only tints its shape; nothing is selected.
    if (!target || c.block == sg::kRock)
        return;
    m_selection = sg::layShape(m_cells, skillText(m_selectedPet.get(), skill + 1), x, y);
}

// Commits the selection: opens its cells on screen at once, shows the digging pet and asks the
// server. Passing kNoPoint skips the gate check and, with nothing selected, just redraws the
// lighting.
void CSNGSecretGardenWnd::clear_Arear(engine::Point point)
{
    const bool relightOnly = point.x == kNoPoint.x && point.y == kNoPoint.y;
    if (!relightOnly && !cafereq::passGate("CSNGSecretGardenWnd:3482"))
        return;
    // Worked out before the loop, because opening cells changes the very map the connection is
    // judged by.
    const auto joined = sg::connectedEntries(m_cells, m_selection);
    int counted = 0;
    for (int i = 0; i < sg::kShapeEntries; ++i) {
        const sg::SecretAreaInfo& e = m_selection[static_cast<std::size_t>(i)];
        if (!e.selected || !e.valid)
            continue;
        // Counts every selected, valid entry, while just the joined ones are opened. With three
        // entries of which two are joined, two cells open and the server is still asked.
        ++counted;
        if (joined[static_cast<std::size_t>(i)])
            m_cells[static_cast<std::size_t>(e.y)][static_cast<std::size_t>(e.x)].opened = 1;
    }
    if (counted > 0) {
        // Entry 0 is the shape's anchor, and the pet is placed from it: for anchor (2, 1) at x
        // 100, 100 points above that cell's top edge.
        const sg::SecretAreaInfo& anchor = m_selection[0];
        Create_DummyPet({kCell * static_cast<float>(anchor.x), kGridHeight - kCell * static_cast<float>(anchor.y) + kDummyRise}, 0);
        playEffect(kDigSound);
        // Stored before the request goes out, so the point of this dig is already in place when
        // the request is made.
        m_lastTouch = point;
        SendServer_explore_secret_garden();
    } else if (!relightOnly) {
        if (CZQEffectAction* fx = CZQEffectAction::GetInstance())
            fx->SetEffect_Text_NoMove({400, 240}, text(kTextNothingDug).c_str(), 0, 255, 255);
    }
    // Runs on every path that gets this far, as newly opened cells change both the light and the
    // items that show.
    relight();
}

// --- touches -------------------------------------------------------------------------------------

bool CSNGSecretGardenWnd::MessageProc(int message, const engine::Point& point)
{
    // The controls handle the message first. If that already led to a drop, EventPro has cleared
    // m_dragging and the block below doesn't drop a second time.
    const bool taken = CZQBaseSpriteWnd::MessageProc(message, point);
    // A skill dragged off its icon is dropped wherever the finger lifts, on no control of its own.
    if (message == WND_MSG_ENDED && m_dragging && isVisible()) {
        // The release is passed on as one on the background image, so EventPro reaches its drag
        // branch although no control was hit.
        EventPro(stWndEventPrc{WND_KIND_BASE, WND_MSG_ENDED, kBackImg, point});
        return true;
    }
    return taken;
}

// Takes every touch on the window. The order of the tests is the rule: a prize effect comes before
// everything else, a drag before item taking, and taking before the info panel and the buttons.
int CSNGSecretGardenWnd::EventPro(stWndEventPrc event)
{
    const int icons[3] = {kSkillImg1, kSkillImg2, kSkillImg3};
    if (m_rewardEffect) {
        // Any touch only ends the prize's show.
        if (!m_effectSprites.empty())
            EndEffectAction();
        return 1;
    }
    if (event.message == WND_MSG_BEGAN) {
        // No new drag can begin while an explore request is unanswered.
        if (m_exploreAsked)
            return 1;
        for (int s = 1; s <= 3; ++s) {
            if (event.index != icons[s - 1] || !shown(WndAtIndex(icons[s - 1])))
                continue;
            const PetInfo* r = m_selectedPet ? m_selectedPet->getPetInfo() : nullptr;
            const int hp = r ? r->getHP_Current() : 0;
            // A pet too weak for the skill gets the recovery popup in place of a drag, unless an
            // effect is still playing.
            if (!sg::canStartDrag(s, hp, titleReduction(m_selectedPet.get()))) {
                CZQEffectAction* fx = CZQEffectAction::GetInstance();
                if (m_selectedPet && (!fx || !fx->getisEffectIng()))
                    if (VAZPopupRecovery* popup = VAZPopupRecovery::shared())
                        popup->fnSetShow_RecoveryPet(true, kRecoveryType, kRecoverySubtype, m_selectedPet.get(), false, 0, false);
                return 1;
            }
            // The drag is armed just for a skill that has a shape; m_dragSkill counts from 1.
            if (!skillText(m_selectedPet.get(), s).empty()) {
                m_dragging = true;
                m_dragSkill = s;
            }
        }
        return 1;
    }
    if (event.message == WND_MSG_MOVED) {
        if (m_dragging) {
            advanceQuestAt(kQuestDrag);
            // Laid afresh on every move, so the selection follows the finger.
            set_secret_arear(event.point, 0, m_dragSkill - 1);
        }
        return 1;
    }
    // While getIsAutoAble holds, releases do nothing, so automatic exploring isn't disturbed by
    // touches.
    if (event.message != WND_MSG_ENDED || getIsAutoAble())
        return 1;
    if (shown(VAZPopupRecovery::shared()))
        return 1;
    if (event.index == kAdMore) {
        eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay(true, 0);
        return 1;
    }
    if (m_dragging) {
        // Cleared first, so the drag ends whether or not the drop is accepted.
        m_dragging = false;
        const PetInfo* r = m_selectedPet ? m_selectedPet->getPetInfo() : nullptr;
        // The release may lie in another cell than the last move, so the shape is laid again
        // before it is committed.
        set_secret_arear(event.point, 0, m_dragSkill - 1);
        // The HP is tested again at the drop, with the current reduction, as the press was checked
        // earlier.
        if (r && sg::canDrop(m_dragSkill, r->getHP_Current(), titleReduction(m_selectedPet.get())))
            clear_Arear(event.point);
        return 1;
    }
    // A release that ends no drag first tries to take an item at its point, whichever control it
    // hit, and then goes on to that control.
    if (!m_takeAsked) {
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        const bool full = storage && storage->isFull(kProductStorage);
        if (!full) {
            // The handling continues after this, so one tap can ask for an item and also press a
            // button.
            SendServer_take_secret_garden_item(event.point);
        } else if (event.index != kClose && event.index != kReset && event.index != kAuto) {
            outsideApi().CSNGPopUp_Extend.setShow_Lake(kProductStorage, nullptr, nullptr, true);
            setShow(false, 0, nullptr);
            return 1;
        }
    }
    // While the panel is open, a release on a tab changes the page and one anywhere else closes
    // the panel; the buttons behind it don't react.
    if (isGardenInfoShown()) {
        if (event.index == kDayTab || event.index == kRecordsTab)
            setting_GardenInfo(event.index == kRecordsTab);
        else if (CZQBaseSpriteWnd* panel = WndAtIndex(kGardenInfoImg))
            panel->setVisible(false);
        return 1;
    }
    if (event.index == kInfo) {
        // The panel shows once the fresh counts are read.
        if (CSNGSecretGardenEnterWnd* entry = CSNGSecretGardenEnterWnd::shared())
            entry->SendServer_get_secret_garden_info(true, false);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kInfo, WND_MSG_ENDED);
        return 1;
    }
    switch (event.index) {
    case kClose: setShow(false, 0, nullptr); break;
    case kAuto: startAutoExplore(); break;
    case kReset:
        // A reset is held back while an item request is outstanding, since it would replace the
        // map that the answer refers to.
        if (!m_takeAsked)
            Reset_secretmap(0);
        break;
    case kBoxToggle:
        if (CZQBaseSpriteWnd* legend = WndAtIndex(kBoxImg))
            legend->setVisible(!legend->isVisible());
        // m_questIndex already names the step after the one on show, so this hides the mark that
        // pointed at the legend.
        if (m_questIndex == kQuestLastColumn)
            start_Quest(false);
        break;
    default:
        // A release on anything else closes the legend.
        if (CZQBaseSpriteWnd* legend = WndAtIndex(kBoxImg))
            legend->setVisible(false);
        break;
    }
    return 1;
}
