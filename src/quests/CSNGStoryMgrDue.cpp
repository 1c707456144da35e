// Which story is due and how it plays: the three due passes over the table, the demands, the
// queue of stories that arrive while one is shown, the pet stories of the mailbox.
#include "quests/CSNGStoryMgr.h"

#include <algorithm>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/NpcInfo.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/PlayerServices.h"
#include "quests/CSNGAlbum.h"
#include "quests/CSNGNpcStoryWnd.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The delivery pages of a pet story, by the player's level.
constexpr const char* kDeliveryPages[] = {"story_pet", "story_pet1", "story_pet2"};
// The lower bounds of the second and third page set: level 25 gets story_pet, 26 to 33 story_pet1,
// and 34 and up story_pet2.
constexpr int kDeliveryLevels[] = {26, 34};
// The album stand's mark of a new story.
constexpr int kAlbumEffect = 16;
// Affinities with NPCs 1 to 10 are kept per pet.
constexpr int kNpcCount = 10;

// Null when there is no shown pet manager, no pet of the sub-species or no record on it. The
// readers turn that into an empty optional, which fails a demand.
const PetInfo* petInfo(int subSpecies)
{
    CZQPetMgr* pets = CZQPetMgr::shown();
    const CZQPet* pet = pets ? pets->getSearch_AtSubSpecies(subSpecies) : nullptr;
    return pet ? pet->getPetInfo() : nullptr;
}

const CZQGuest* guestInCafe(int vip)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    return guests ? guests->SerchGuestEnter_atGuestIndex(vip, false) : nullptr;
}

const engine::Node* tableOf(const CZQGuest* guest)
{
    const CSNGCatInnerChairObj* chair = guest ? guest->getSitChair() : nullptr;
    return chair ? chair->getdependencyTable() : nullptr;
}

// Null when no map is shown, it has no mailbox, or the mailbox node is of another class; callers
// must test for it.
CSNGCatInnerObj* mailboxObject()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto mailbox = map ? map->getMailBox() : std::nullopt;
    return mailbox ? dynamic_cast<CSNGCatInnerObj*>(mailbox->node) : nullptr;
}

bool isPetType(int type) { return type == CSNGStoryMgr::kPet || type == CSNGStoryMgr::kPetSkin; }

CSNGNpcStoryWnd* storyWindow() { return CSNGNpcStoryWnd::shared(); }

} // namespace

// Each reader looks up its manager when it is called and captures nothing. The world can therefore
// be built in the story manager's constructor, before a map, pets or guests exist, and it follows
// later changes of them.
StoryWorld StoryWorld::live()
{
    StoryWorld w;
    w.level = [] { return playersvc::playerLevel(); };
    w.hasPet = [](int subSpecies) {
        CZQPetMgr* pets = CZQPetMgr::shown();
        return pets && pets->getSearch_AtSubSpecies(subSpecies);
    };
    w.petLevel = [](int subSpecies) -> std::optional<int> {
        const PetInfo* info = petInfo(subSpecies);
        return info ? std::optional<int>(info->getLevel()) : std::nullopt;
    };
    w.petAffinity = [](int subSpecies, int npc) -> std::optional<int> {
        const PetInfo* info = petInfo(subSpecies);
        if (!info)
            return std::nullopt;
        const int values[kNpcCount] = {info->getNPC1(), info->getNPC2(), info->getNPC3(), info->getNPC4(), info->getNPC5(),
                                       info->getNPC6(), info->getNPC7(), info->getNPC8(), info->getNPC9(), info->getNPC10()};
        // A pet that exists answers 0 for an npc outside 1 to 10, which keeps the array access in
        // range. Such a demand is met only when it asks for 0.
        return npc >= 1 && npc <= kNpcCount ? values[npc - 1] : 0;
    };
    w.guestIn = [](int vip) { return guestInCafe(vip) != nullptr; };
    w.guestsShareTable = [](int a, int b) {
        const engine::Node* first = tableOf(guestInCafe(a));
        // The null test is needed: two guests without a table would otherwise compare equal and
        // count as sitting together.
        return first && first == tableOf(guestInCafe(b));
    };
    w.npcFriendliness = [](int vip) -> std::optional<int> {
        const NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(vip);
        return npc ? std::optional<int>(npc->friendlyLevel) : std::nullopt;
    };
    w.mailboxEffect = [](bool on) {
        CSNGCatInnerObj* mailbox = mailboxObject();
        CZQBaseSprite* box = mailbox ? mailbox->getEffectBox() : nullptr;
        if (!box)
            return;
        box->setVisible(on);
        if (on)
            box->StartAnimation();
        else
            box->StopAnimation();
        // The two marks alternate: the ordinary effect is hidden while the effect box is shown,
        // and comes back when the box is switched off.
        if (CZQBaseSprite* mark = mailbox->getEffect())
            mark->setVisible(!on);
        mailbox->setEff_MailBox_Basket(on);
    };
    w.albumMark = [](const StoryMainData& story) {
        if (CSNGAlbum* album = CSNGAlbum::shared())
            album->setOpenStoryData(story.SI);
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const auto album = map ? map->getAlbum() : std::nullopt;
        if (auto* stand = album ? dynamic_cast<CSNGCatInnerObj*>(album->node) : nullptr)
            stand->SetObjEffect(kAlbumEffect);
    };
    w.placePet = [](int kind) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        if (!view)
            return;
        view->EndRedesignMode();
        view->CreatePet(kind, 0, std::string());
    };
    return w;
}

// --- rules -------------------------------------------------------------------------------------

bool CSNGStoryMgr::levelAllows(const StoryMainData& story) const { return m_world.level() >= story.REQLV; }

// Delivered is enough here; the earlier story need not be cleared. An earlier story without a
// state entry reads as unseen and blocks this one.
bool CSNGStoryMgr::prerequisiteMet(const StoryMainData& story) const
{
    return story.CI <= 0 || getState(story.CI) != kUnseen;
}

// CD1 is the pet's sub-species and CD2 the lowest level that meets the demand. With CD2 = 5, a
// level 5 pet passes and a missing pet fails.
bool CSNGStoryMgr::CheckStory_DemandType_A(const StoryMainData& story) const
{
    const std::optional<int> level = m_world.petLevel(story.CD1);
    return level && *level >= story.CD2;
}

// CD1 is the sub-species, CD2 the NPC number from 1 and CD3 the lowest affinity that passes.
bool CSNGStoryMgr::CheckStory_DemandType_B(const StoryMainData& story) const
{
    const std::optional<int> affinity = m_world.petAffinity(story.CD1, story.CD2);
    return affinity && *affinity >= story.CD3;
}

// CD1 and CD2 are two VIPs; both must be in the cafe and seated at the same table.
bool CSNGStoryMgr::CheckStory_DemandType_C(const StoryMainData& story) const
{
    return m_world.guestIn(story.CD1) && m_world.guestIn(story.CD2) && m_world.guestsShareTable(story.CD1, story.CD2);
}

// CD1 is the VIP and CD2 the lowest friendliness that passes. Only story types 0 and 2 can use
// this demand.
bool CSNGStoryMgr::CheckStory_DemandType_D(const StoryMainData& story) const
{
    if (story.ST != kNormal && story.ST != kAlbumStory)
        return false;
    const std::optional<int> friendliness = m_world.npcFriendliness(story.CD1);
    return friendliness && *friendliness >= story.CD2;
}

// More than a test: a met demand plays the story at once. True means the demand was met, even if
// PlayStory only queued the story behind the one on screen, so a caller should stop its pass on
// true.
bool CSNGStoryMgr::CheckStory_Demand(const StoryMainData& story)
{
    bool met = false;
    switch (story.DMT) {
    case 1: met = CheckStory_DemandType_A(story); break;
    case 2: met = CheckStory_DemandType_B(story); break;
    case 3: met = CheckStory_DemandType_C(story); break;
    case 4: met = CheckStory_DemandType_D(story); break;
    default: return false;
    }
    if (met)
        PlayStory(story);
    return met;
}

// --- the due passes ----------------------------------------------------------------------------
// Each pass works on a copy: playing a story may change the states it walks over.

void CSNGStoryMgr::updateStory()
{
    // Without the login states each story would look unseen, and ones already told would play
    // again.
    if (!m_statesRead)
        return;
    const std::vector<StoryMainData> table = m_table;
    for (const StoryMainData& s : table) {
        if (getState(s.SI) != kUnseen || !levelAllows(s) || s.ST > kAlbumStory)
            continue;
        // Pet stories skip the prerequisite test, so their CI has no effect in this loop.
        if (s.ST != kPet && !prerequisiteMet(s))
            continue;
        if (s.DM == 0) {
            // Ends only this loop, so the delivered stories below are still looked at. If the
            // window is open by then, a second story found there joins the queue. A story started
            // by its demand ends the whole pass instead.
            PlayStory(s);
            break;
        }
        if (CheckStory_Demand(s))
            return;
    }
    for (const StoryMainData& s : table) {
        if (getState(s.SI) != kDelivered)
            continue;
        // A delivered pet story without a demand is not shown here. The mailbox lights up, and
        // updateStory_forPet plays the story later.
        if (s.ST == kPet && s.DM == 0) {
            setMailboxEffect(true);
            return;
        }
        if (s.ST == kAlbumStory && levelAllows(s) && prerequisiteMet(s) && s.DM == 0) {
            PlayStory(s);
            return;
        }
        if (CheckStory_Demand(s))
            return;
    }
    // Reached only when no loop above returned. The mailbox also lights when a pet of a
    // level-allowed pet story is absent from the cafe, whatever the state of that story.
    const bool petWaits = std::any_of(table.begin(), table.end(), [this](const StoryMainData& s) {
        return s.ST == kPet && levelAllows(s) && !m_world.hasPet(s.CD1);
    });
    if (petWaits)
        setMailboxEffect(true);
}

// Starts the unseen type 3 story of this VIP. For this type DMT holds the VIP and not a demand
// type, and neither DM nor the prerequisite is looked at. True also covers a story that was only
// queued.
bool CSNGStoryMgr::updateStory_forFirstIncafeNPC(int vip)
{
    if (!m_statesRead)
        return false;
    for (const StoryMainData& s : m_table) {
        if (s.ST != kGuestVisit || getState(s.SI) != kUnseen || !levelAllows(s) || s.DMT != vip)
            continue;
        // The VIP is the same for each matching row, so searching further could not change the
        // answer.
        if (!m_world.guestIn(vip))
            return false;
        const StoryMainData story = s;
        PlayStory(story);
        return true;
    }
    return false;
}

// Plays at most one delivered pet story, then goes through the cleared ones to bring pets the cafe
// lacks, and finally switches the mailbox effect off, even when nothing was played.
void CSNGStoryMgr::updateStory_forPet()
{
    if (!m_statesRead)
        return;
    const std::vector<StoryMainData> table = m_table;
    for (const StoryMainData& s : table)
        if (s.ST == kPet && getState(s.SI) == kDelivered && levelAllows(s)) {
            PlayStory_forPet(s);
            break;
        }
    // The rows are a copy but getState reads the live map, so a state changed by the play above
    // already counts here.
    for (const StoryMainData& s : table)
        if (getState(s.SI) == kCleared && isPetType(s.ST) && !m_world.hasPet(s.CD1))
            bringPet(s);
    setMailboxEffect(false);
}

// The pet is looked up by the story's REQLV, not by CD1: a story with REQLV 12 asks for the pet
// data of level 12. The presence test therefore uses the sub-species of the pet found, in addition
// to the caller's test on CD1.
void CSNGStoryMgr::bringPet(const StoryMainData& story)
{
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* pet = pets ? pets->getPetData_Level(story.REQLV) : nullptr;
    if (pet && m_world.level() >= pet->getReqLevel() && !m_world.hasPet(pet->getSubSpecies()))
        m_world.placePet(pet->getKind());
}

// Plays the first unseen story of the pet or skin, without testing the player's level or whether
// the login states were read.
void CSNGStoryMgr::fnUpdateStory_for_PetSkin(int skin)
{
    for (const StoryMainData& s : m_table)
        if (isPetType(s.ST) && s.CD1 == skin && getState(s.SI) == kUnseen) {
            const StoryMainData story = s;
            PlayStory_forPet(story);
            // Sent here because PlayStory_forPet sends a state only for a delivered story, and
            // this one was unseen. It is sent even when the story was only queued.
            if (CSNGNpcStoryWnd* w = storyWindow())
                w->set_story(&story, 1);
            return;
        }
}

// Takes the same story as fnUpdateStory_for_PetSkin and sends its state, but loads no pages and
// opens nothing. Without a story window nothing happens.
void CSNGStoryMgr::fnUpdateStory_for_PetSkin_NoView(int skin)
{
    for (const StoryMainData& s : m_table)
        if (isPetType(s.ST) && s.CD1 == skin && getState(s.SI) == kUnseen) {
            if (CSNGNpcStoryWnd* w = storyWindow())
                w->set_story(&s, 1);
            return;
        }
}

// True only for a cleared story of the pet or skin; a delivered one does not count as viewed.
bool CSNGStoryMgr::fnCheckPetStoryView(int skin) const
{
    return std::any_of(m_table.begin(), m_table.end(), [&](const StoryMainData& s) {
        return isPetType(s.ST) && s.CD1 == skin && getState(s.SI) == kCleared;
    });
}

// --- playing -----------------------------------------------------------------------------------

bool CSNGStoryMgr::queueWhileShown(const StoryMainData& story)
{
    CSNGNpcStoryWnd* w = storyWindow();
    if (!w || !w->isVisible())
        return false;
    const bool shown = w->getStory() && w->getStory()->SI == story.SI;
    if (!shown && std::find(m_waiting.begin(), m_waiting.end(), story.SI) == m_waiting.end())
        m_waiting.push_back(story.SI);
    return true;
}

void CSNGStoryMgr::PlayStory(const StoryMainData& story)
{
    // Must come before any page is read: m_pages holds a single story, and loading here would
    // replace the pages of the one on screen.
    if (queueWhileShown(story))
        return;
    CSNGNpcStoryWnd* w = storyWindow();
    switch (story.ST) {
    case kNormal:
    case kAlbumStory:
    case kGuestVisit:
        ReadStorySubData(story.STN);
        m_world.albumMark(story);
        break;
    case kPet: {
        const int level = m_world.level();
        // A pet story's first showing uses the shared delivery pages chosen by player level; its
        // own STN pages are read in PlayStory_forPet.
        ReadStorySubData(kDeliveryPages[level < kDeliveryLevels[0] ? 0 : level < kDeliveryLevels[1] ? 1 : 2]);
        setMailboxEffect(true);
        break;
    }
    // Types 4 to 6 show their own pages but leave no mark on the album stand.
    case 4:
    case 5:
    case 6: ReadStorySubData(story.STN); break;
    // An unknown type leaves before the window opens, so the pages of another story are not shown
    // under it.
    default: return;
    }
    if (w)
        w->setShow_Story(true, &story);
    // hasState is asked as well because getState also gives kUnseen for a story without an entry,
    // and no state is sent for those. Types 0, 2 and 3 send 1; a pet story sends 0, as its 1
    // follows from PlayStory_forPet once it is delivered.
    if (story.ST <= kGuestVisit && hasState(story.SI) && getState(story.SI) == kUnseen && w)
        w->set_story(&story, story.ST == kPet ? 0 : 1);
}

// Shows a pet story's own pages, the second stage after the delivery pages of PlayStory. The state
// is sent only for a delivered story, so replaying a cleared one sends nothing.
void CSNGStoryMgr::PlayStory_forPet(const StoryMainData& story)
{
    if (queueWhileShown(story))
        return;
    ReadStorySubData(story.STN);
    CSNGNpcStoryWnd* w = storyWindow();
    if (!w)
        return;
    w->setShow_Story(true, &story);
    if (getState(story.SI) == kDelivered)
        w->set_story(&story, 1);
}

// Plays the oldest waiting story, one per call: with 7 and 9 waiting, 7 plays and 9 stays. An
// index that is no longer in the table is dropped and nothing plays in this call.
void CSNGStoryMgr::KeepData_PlayStory()
{
    if (m_waiting.empty())
        return;
    const int next = m_waiting.front();
    // Removed before playing, because PlayStory may queue it again: if the window is still
    // visible, 7 goes to the back and the queue becomes 9, 7.
    m_waiting.erase(m_waiting.begin());
    if (const StoryMainData* story = fnBeforStoryClearCheck(next)) {
        const StoryMainData copy = *story;
        PlayStory(copy);
    }
}

void CSNGStoryMgr::setMailboxEffect(bool on) { m_world.mailboxEffect(on); }
