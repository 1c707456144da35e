// The HUD's village-quest icon list, its sub-quest and completion marks, the three offer banners
// that take turns in one place and the monthly-event banner.
#include "hud/CZQHudInfoLayer.h"

#include <algorithm>
#include <optional>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CSNGQuestIconItem.h"
#include "net/CZQTimer.h"
#include "net/ServerTime.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// Above this level the list starts with the order board row.
constexpr int kOrderBoardLevel = 2;
// The list shows while no tutorial quest runs, and during this one.
constexpr int kListTutorialQuest = 41;
// Only the first three sub-quests of a quest have counters and seen flags.
constexpr int kCountedSubQuests = CZQHudInfoLayer::kSubQuests;
constexpr std::size_t kTextBuffer = 256;
// Sub-quest kinds by what their progress text names.
constexpr int kObjectKinds[] = {1, 3, 5, 6, 26, 45, 51, 53, 74, 83, 90, 95, 100, 117};
constexpr int kObjectCountKind = 112;
constexpr int kIdKinds[] = {10, 11};
constexpr int kPetStatKind = 22;
constexpr int kVipKinds[] = {29, 30, 31, 32, 54, 55, 56};
constexpr int kManagerStatKind = 42;
constexpr int kPetKinds[] = {57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 77, 93, 97};
constexpr const char* kNoData = "No_Data";
// The pet stats of kind 22 and the manager stats of kind 42, by option flag.
constexpr int kTextPetSkill = 331, kTextPetGrace = 332, kTextPetCharm = 333;
constexpr int kTextHealth = 2734, kTextSkill = 2915, kTextKindness = 2739;

// The banners: a move out ends off the right edge, a move in overshoots by 20 and settles.
constexpr float kOffScreenX = 800;
constexpr float kBannerOutSeconds = 0.3f;
constexpr float kBannerInSeconds = 0.3f;
constexpr float kBannerSettleSeconds = 0.1f;
constexpr float kBannerOvershoot = 20;
constexpr float kBannerSeconds = 10;
// Marks the pending banner step, so that fnInAppBannerChange can stop that one action and leave
// the layer's others running.
constexpr int kBannerActionTag = 0x4241;
// The monthly banner's attention pulse starts above this level.
constexpr int kMonthlyPulseLevel = 6;
constexpr const char* kAnimatedMonthlyBanner = "event_banner_img_b.spr";

// The array length is deduced, so a kind can be added to a list above without changing a count.
template <std::size_t N>
bool listed(const int (&list)[N], int value)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool tutorialRuns() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0; }

bool isFarsi() { return appApi().CZQGameLayer.getLanguage() == "Language_fa"; }

bool shown(const CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

void show(CZQBaseSpriteWnd* w, bool on)
{
    if (w)
        w->setVisible(on);
}

// The arguments must match the placeholders of the localized text in type and order. If the
// checked formatting fails, the result is an empty string, not a partly filled one.
template <class... Args>
std::string formatted(int textId, Args... args)
{
    return formatChecked(text(textId), kTextBuffer, "hud sub-quest text", args...).value_or(std::string());
}

// A pair of a number and a text in the order the text's format takes it; swapped for Farsi.
std::string numberAndText(int textId, int number, int named, bool numberFirst)
{
    const std::string name = text(named);
    // The comparison flips the order for Farsi. With numberFirst true, other languages pass number
    // then name and Farsi passes name then number; with it false, as for the charm text, both are
    // reversed.
    if (numberFirst != isFarsi())
        return formatted(textId, number, name.c_str());
    return formatted(textId, name.c_str(), number);
}

// The progress line of a reached sub-quest; empty when the data it names is missing.
std::string subQuestText(const VQuestData& sub)
{
    // The title text is the format string for every kind; the kind only decides which arguments it
    // gets.
    const int f = sub.QuestTitleText;
    const int kind = sub.Kind;
    const int target = sub.Count;
    // These kinds name an object found by type, subtype and frame. Only kind 112 also passes the
    // target count, after the name.
    if (listed(kObjectKinds, kind) || kind == kObjectCountKind) {
        CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* object = objects ? objects->FindObjData(sub.Type, sub.SubType, sub.Frame) : nullptr;
        if (!object)
            return {};
        const std::string name = object->getName();
        return kind == kObjectCountKind ? formatted(f, name.c_str(), target) : formatted(f, name.c_str());
    }
    if (listed(kIdKinds, kind))
        return formatted(f, int{sub.Type});
    // The three target fields serve as flags, and the first nonzero one wins, so skill hides grace
    // and grace hides charm. With none set there is no text.
    if (kind == kPetStatKind) {
        if (sub.TargetType)
            return numberAndText(f, target, kTextPetSkill, true);
        if (sub.TargetSubType)
            return numberAndText(f, target, kTextPetGrace, true);
        if (sub.TargetFrame)
            return numberAndText(f, target, kTextPetCharm, false);
        return {};
    }
    if (listed(kVipKinds, kind)) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const std::string* name = guests ? guests->getName_At_GuestVipIndex(sub.Type) : nullptr;
        return name && !name->empty() ? formatted(f, name->c_str()) : std::string();
    }
    if (kind == kManagerStatKind) {
        // The same order of flags as for pets, but the text takes only the stat's name. A stat of
        // 0 means that no flag was set and yields an empty line.
        const int stat = sub.TargetType ? kTextHealth : sub.TargetSubType ? kTextSkill : sub.TargetFrame ? kTextKindness : 0;
        return stat ? formatted(f, text(stat).c_str()) : std::string();
    }
    if (listed(kPetKinds, kind)) {
        CZQPetData* table = CZQPetData::_sm_SharedPetData;
        const PetData* petKind = table ? table->getPetData_SubSpecies(sub.Type) : nullptr;
        if (!petKind)
            return {};
        // A pet of this subspecies found among the shown pets lends its user name; otherwise the
        // kind's general name is used. The kind must be in the table either way, since the check
        // above returns first.
        CZQPetMgr* pets = CZQPetMgr::shown();
        const CZQPet* own = pets ? pets->getSearch_AtSubSpecies(sub.Type) : nullptr;
        const std::string name = own && own->getPetInfo() ? own->getPetInfo()->getUserName() : petKind->getName();
        return formatted(f, name.c_str());
    }
    return formatted(f, kNoData);
}

// Every bound row of the list (emptying the list takes its rows off the strip but keeps them).
std::vector<CSNGQuestIconItem*> questRows(CZQScrollWnd_Optimization* list)
{
    std::vector<CSNGQuestIconItem*> rows;
    if (!list)
        return rows;
    // Slots that are null or of another class fail the cast and are skipped. The parent test drops
    // rows that were taken off the strip but still sit in the slot list.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGQuestIconItem*>(slot);
            row && row->isVisible() && row->getParent() == list->getMoveWnd())
            rows.push_back(row);
    return rows;
}

// Gives the place from the window's layout data, not where an action has moved it. The banner
// rotation compares the two. Without layout data the current position is returned, so such a
// window always seems to be in place.
engine::Point layoutPosition(const CZQBaseSpriteWnd* w)
{
    const stWndInfo* info = w->getWindInfo();
    return info ? engine::Point(info->PosX, info->PosY) : w->getPosition();
}

} // namespace

// --- the quest list --------------------------------------------------------------------------

void CZQHudInfoLayer::setting_VillageQuestScroll()
{
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    // Rows are probed from 0 until one has no quest, so the count relies on the quests filling
    // rows without gaps.
    int lines = 0;
    while (CSNGQuestIconItem::questOfRow(lines))
        ++lines;
    const int level = playerLevel();
    if (level <= kOrderBoardLevel && lines == 0) {
        setShown(kQuestList, false);
        return;
    }
    // The extra row is the order board: level 5 with 4 quests gives 5 rows, level 2 with 4 quests
    // gives 4. A low level without quests has already returned above.
    const int rows = lines + (level > kOrderBoardLevel ? 1 : 0);
    if (m_QuestScrollWnd) {
        // Old rows are removed before the new total is set, and the update then fills the list
        // from that total.
        if (m_QuestScrollWnd->gettotalItemCount() > 0)
            m_QuestScrollWnd->deleteAll();
        m_QuestScrollWnd->settotalItemCount(static_cast<unsigned>(rows));
        m_QuestScrollWnd->updateScrollWnd(true, 0);
        m_QuestScrollWnd->setVisible(true);
    }
    worldApi().CSNGBaseMapMgr.setMenu();
    // Must follow the list update, because it looks for the bound rows to put its marks on.
    Autoset_QuestScroll_State();
    const int tutorial = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
    // A negative index hides the list as well, since only 0 and 41 pass.
    setShown(kQuestList, tutorial == 0 || tutorial == kListTutorialQuest);
}

// Compares each line's sub-quest counters with their targets and marks what was newly reached. The
// seen flags make each effect play once: a flag is set when its target is reached and cleared when
// the counter is below it, so a new quest on the same line can play its effects again.
void CZQHudInfoLayer::Autoset_QuestScroll_State()
{
    auto& data = questsApi().CSNGVillageQuestData;
    auto& manager = questsApi().CSNGVillageQuestMgr;
    bool scrolled = false;
    for (int line = 1; line <= kVillageLines; ++line) {
        const VQuestData* main = data.getQuestMainData(line, manager.getCurrentQuestIndex(line));
        if (!main)
            continue;
        const std::vector<const VQuestData*> subs = data.getVectorQuestSubData(line, manager.getUserQuestIndex(line));
        if (subs.empty())
            continue;
        // A fourth sub-quest has no counter or seen flag: the first three decide.
        const int counted = std::min(static_cast<int>(subs.size()), kCountedSubQuests);
        // Reads the flags at the time of the call. It is used right after a flag is set, so the
        // sub-quest just reached is included. Empty entries don't hold the line back.
        const auto allSeen = [&] {
            for (int j = 0; j < counted; ++j)
                if (subs[static_cast<std::size_t>(j)] && !getSeenSubComplete(line - 1, j))
                    return false;
            return true;
        };
        bool allDone = true;
        for (int j = 0; j < counted; ++j) {
            const VQuestData* sub = subs[static_cast<std::size_t>(j)];
            if (!sub)
                continue;
            // A line number from the data outside 1 to 7 has no counter.
            const int subLine = sub->QuestMainType;
            // Counters take the line from 1, while the seen flags take it from 0, hence the line -
            // 1 in the calls around this one. An out-of-range line reads as progress 0.
            const int progress = subLine >= 1 && subLine <= kVillageLines ? manager.getQuestCount(subLine, j) : 0;
            // Reaching the target exactly is enough: with a target of 5, progress 4 clears the
            // flag and 5 counts as done.
            if (progress < sub->Count) {
                setSeenSubComplete(line - 1, j, false);
                allDone = false;
                continue;
            }
            if (getSeenSubComplete(line - 1, j))
                continue;
            setSeenSubComplete(line - 1, j, true);
            // On the first fill the flag is set without an effect, so goals reached before the HUD
            // was filled don't all play at once. The mark for a whole finished line below is still
            // set.
            if (m_bFirstQuestFill)
                continue;
            for (CSNGQuestIconItem* row : questRows(m_QuestScrollWnd)) {
                const VQuestData* quest = row->getQuestMainData();
                if (!quest || quest->QuestMainType == 0 || quest->QuestMainType != main->QuestMainType)
                    continue;
                row->setting_SubCompleteEffect(subQuestText(*sub), progress, sub->Count);
                VAZPanZoomLayer* view = VAZPanZoomLayer::current();
                auto& window = questsApi().CSNGVillageQuestWnd;
                // The completion plays once all counted sub-quests are seen and the HUD is visible
                // or the map is being redesigned. A quest already saved in the window blocks it,
                // so a second one can't replace the first.
                if (allSeen() && (isVisible() || (view && view->getReDesign())) && !window.getQuestCompleteSaveData()) {
                    window.setQuestCompleteSaveData(quest);
                    window.Play_CompleteQuest();
                }
            }
        }
        if (!allDone)
            continue;
        for (CSNGQuestIconItem* row : questRows(m_QuestScrollWnd)) {
            const VQuestData* quest = row->getQuestMainData();
            if (quest && quest->QuestMainType != 0 && quest->QuestMainType == main->QuestMainType)
                row->setting_CompleteEffect();
        }
        // Only the first finished line scrolls the list; without the flag, each later one would
        // move it again and the last would win.
        if (!scrolled && m_QuestScrollWnd) {
            m_QuestScrollWnd->MoveToPage(line, false, nullptr, nullptr, true);
            scrolled = true;
        }
    }
    // Cleared only after all lines are done, so the silent first pass covers every one of them.
    m_bFirstQuestFill = false;
}

// --- the offer banners -----------------------------------------------------------------------

namespace {

// One step of the three banners that share the bonus banner's place (bonus must exist).
void rotateBanners(CZQHudInfoLayer& hud, CZQBaseSpriteWnd* bonus, CZQBaseSpriteWnd* sale, CZQBaseSpriteWnd* gacha)
{
    const bool bonusOn = shopApi().CSNGInAppBonusWnd.getUIShow();
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    const std::optional<TimeSaleInfo>& current = clock->getCurrentSale();
    // Added in 64 bits so that a late start plus a long duration can't overflow. A sale starting
    // at 1000 with a time of 600 ends at 1600; it is still on at 1600 and off at 1601.
    const int64_t saleEnd = int64_t{clock->getSaleStart()} + (current ? int64_t{current->time} : 0);
    const bool saleOn = sale && current && saleEnd - int64_t{server_time::serverNow()} >= 0;
    // Read before the branches change any visibility. The rotation shows the gacha banner only if
    // it was already visible, so it never switches that banner on by itself.
    const bool gachaOn = shown(gacha);
    hud.setShown(CZQHudInfoLayer::kPackageShortcut, false);

    const engine::Point place = layoutPosition(bonus);
    // Home compares the whole point with the banner's own layout place, while parked looks at x
    // alone. Banners slide in to the bonus banner's place, so all three must share one layout
    // position or they would never count as home again.
    const auto home = [](CZQBaseSpriteWnd* w) { return w && w->getPosition() == layoutPosition(w); };
    const auto parked = [](CZQBaseSpriteWnd* w) { return w && w->getPositionX() != layoutPosition(w).x; };
    const auto back = [](CZQBaseSpriteWnd* w) {
        if (w)
            w->setPosition(layoutPosition(w));
    };
    const auto park = [](CZQBaseSpriteWnd* w) {
        if (w)
            w->setPositionX(kOffScreenX);
    };
    const auto out = [bonus](CZQBaseSpriteWnd* w) {
        if (w)
            w->runAction(engine::MoveTo::create(kBannerOutSeconds, {kOffScreenX, bonus->getPositionY()}));
    };
    // With the place at x 600 the banner runs to 620 and then settles at 600. This takes 0.4
    // seconds, well before the next timed step reads the positions.
    const auto in = [place](CZQBaseSpriteWnd* w) {
        if (w)
            w->runAction(engine::Sequence::create(
                engine::MoveTo::create(kBannerInSeconds, {place.x + kBannerOvershoot, place.y}),
                engine::MoveTo::create(kBannerSettleSeconds, place)));
    };
    const auto allBack = [&] {
        back(bonus);
        back(sale);
        back(gacha);
    };

    // Bonus and sale go back to their places and are hidden; the gacha banner is moved back too
    // but keeps its visibility.
    if (appApi().CZQGameLayer.getisFriendMap() || (!bonusOn && !saleOn)) {
        allBack();
        show(bonus, false);
        show(sale, false);
    } else if (!bonusOn && !gachaOn) {
        allBack();
        show(sale, true);
        show(bonus, false);
        show(gacha, false);
    } else if (!bonusOn) {
        // Sale and gacha take turns. On the first pass both are in place, so the last branch parks
        // gacha at x 800 and leaves sale; the next pass then swaps them.
        show(bonus, false);
        show(sale, true);
        show(gacha, true);
        if (parked(gacha) && home(sale)) {
            out(sale);
            in(gacha);
        } else if (!parked(gacha) && !home(sale)) {
            in(sale);
            out(gacha);
        } else {
            park(gacha);
            back(sale);
        }
    } else if (!saleOn && !gachaOn) {
        allBack();
        show(bonus, true);
        show(sale, false);
        show(gacha, false);
    } else if (!saleOn) {
        // Bonus and gacha take turns in the same way, with gacha being the one that starts.
        show(bonus, true);
        show(gacha, true);
        show(sale, false);
        if (!home(bonus) && !parked(gacha)) {
            out(gacha);
            in(bonus);
        } else if (home(bonus) && parked(gacha)) {
            in(gacha);
            out(bonus);
        } else {
            park(bonus);
            back(gacha);
        }
    } else if (!gachaOn) {
        // Bonus and sale take turns, starting with sale after the reset.
        show(bonus, true);
        show(sale, true);
        show(gacha, false);
        if (!home(bonus) && home(sale)) {
            out(sale);
            in(bonus);
        } else if (home(bonus) && !home(sale)) {
            in(sale);
            out(bonus);
        } else {
            park(bonus);
            back(sale);
        }
    } else {
        // The cycle runs sale, gacha, bonus, sale.
        show(bonus, true);
        show(sale, true);
        show(gacha, true);
        // Starting from the reset, only sale is home. The first step brings gacha in, the second
        // brings bonus in, the third brings sale back, and the first condition then holds again.
        if (!home(bonus) && parked(gacha) && home(sale)) {
            out(sale);
            in(gacha);
        } else if (home(bonus) && parked(gacha) && !home(sale)) {
            out(bonus);
            in(sale);
        } else if (!home(bonus) && !parked(gacha) && !home(sale)) {
            out(gacha);
            in(bonus);
        } else {
            park(bonus);
            park(gacha);
            back(sale);
        }
    }

    // Runs last so that it overrides the branches: the package shortcut replaces bonus and sale.
    // Their positions have already been stepped, so the rotation goes on while they are hidden.
    if (ZQBuffData::getShareGameBuffData()->fnPetPackageCheck() && !appApi().CZQGameLayer.getisFriendMap()) {
        show(bonus, false);
        show(sale, false);
        hud.setShown(CZQHudInfoLayer::kPackageShortcut, true);
    }
}

} // namespace

// Does one banner step and then schedules itself again in 10 seconds. It does so during the
// tutorial too, when it only hides bonus and sale, so the rotation resumes by itself once the
// tutorial has ended.
void CZQHudInfoLayer::fnInAppBannerChange()
{
    CZQBaseSpriteWnd* bonus = WndAtIndex(kInAppBonus);
    CZQBaseSpriteWnd* sale = WndAtIndex(kTimeSale);
    CZQBaseSpriteWnd* gacha = WndAtIndex(kPetGachaSale);
    if (tutorialRuns()) {
        show(bonus, false);
        show(sale, false);
    } else if (bonus) {
        rotateBanners(*this, bonus, sale, gacha);
    }
    // One pending step at a time, however often the call comes.
    stopActionByTag(kBannerActionTag);
    engine::Action* next = engine::Sequence::create(
        engine::DelayTime::create(kBannerSeconds),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQHudInfoLayer::fnInAppBannerChange)));
    // The tag has to be on the sequence for the stop above to find it at the next call. Without
    // it, each outside call would add another running chain.
    next->setTag(kBannerActionTag);
    runAction(next);
}

// --- the monthly banner ----------------------------------------------------------------------

void CZQHudInfoLayer::fnEventBannerImgChange()
{
    auto& monthly = eventsApi().CZQMonthEventAdmin;
    CZQBaseSpriteWnd* button = WndAtIndex(kMonthly);
    const std::optional<MonthEventBanner> banner = monthly.getCurrentEventBanner();
    // Without a current event only the button is hidden; the image and the labels aren't touched.
    if (!banner) {
        show(button, false);
        return;
    }
    if (button) {
        button->setVisible(true);
        // The frame is raised to at least 0 before the cast, because -1 as an unsigned number
        // would become a huge frame index.
        button->setWndImage(banner->buttonSprite.c_str(), static_cast<unsigned>(std::max(banner->buttonFrame, 0)), false);
        button->fnImgSort(0);
    }
    if (CZQBaseSpriteWnd* image = WndAtIndex(kMonthlyBanner)) {
        image->setVisible(true);
        image->setWndImage(banner->bannerSprite.c_str(), static_cast<unsigned>(std::max(banner->bannerFrame, 0)), false);
        image->fnImgSort(0);
        // Only this one sprite is animated, and the animation starts after the image is set, so
        // that it acts on the new sprite.
        if (banner->bannerSprite == kAnimatedMonthlyBanner && image->getWndSprite())
            image->getWndSprite()->StartAnimation();
    }
    for (int index : {int{kMonthlyText1}, int{kMonthlyText1b}})
        setLabel(index, banner->text1);
    for (int index : {int{kMonthlyText2}, int{kMonthlyText2b}})
        setLabel(index, banner->text2);
    // Uses the same level limit as the tap in monthlyEvent, so the button draws attention only for
    // players who can open the event: 6 is too low, 7 is enough. The event's timer must also still
    // be above 0.
    if (playerLevel() > kMonthlyPulseLevel && monthly.fnCurrentEventTimer() > 0)
        fnCompleteMonthlyMission(true);
}
