// The finders: what on the shown map gets a pointer, where the view scrolls, and the message when
// nothing qualifies.
#include <algorithm>
#include <cstdint>

#include "quests/CSNGIndicatorMgr.h"

#include "cafe/CafeLayers.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/SPRITEINFO.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "net/ServerTime.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideLayers.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using engine::Point;

// Pointer offsets in the marked node's own points.
constexpr Point kSystemOffset{50, 140};    // inside system buildings, pet toys, sofas, billboards
// Offsets are added to the marked node itself, so a pointer moves along with a walking pet or
// guest.
constexpr Point kOutsideOffset{200, 300};  // outside objects
constexpr Point kActorOffset{20, 150};     // pets and guests
constexpr Point kStandPopOffset{50, 200};
constexpr Point kGardenOffset{460, 320};
constexpr Point kObjectOffset{160, 320};
constexpr Point kHotelOffset{550, 350};
// Tag of the hotel's open-sign child; no pointer is added while it shows.
constexpr int kHotelSignTag = 201;
// Guest indices above this are VIPs.
constexpr int kLastPlainGuest = 16;
// Pets below this HP cannot walk or take a pet order.
constexpr int kTiredHp = 10;
// Kind 4 of the object search marks every match (up to this many).
constexpr int kMarkAll = 999;

// Values compared with PetInfo's pet state. Only the step from kDigesting to kErrandReady is made
// in these finders, by Serch_Pet_IsAble_Errand.
enum PetState { kHungry = 0, kDigesting = 1, kErrandReady = 2, kOnErrand = 3, kBaby = 5 };
enum Types {
    kTypePetToy = 2,
    kTypeSystem = 42,
    kTypeMenu = 44,
    kTypeMarket = 43,
    kTypeRanking = 51,
    kTypeGarden = 56,
    kTypeBillboard = 70,
    kTypeSofa = 73,
    kTypeLandmark = 74,
};
enum Subtypes { kSubMagic = 5, kSubHotel = 6 };
// Texts of the finders' messages.
enum Text {
    kTitleDaily = 2777,
    kTitleQuest = 12041,
    kTitleWalk = 2687,
    kTitlePlay = 3228,
    kTitleVip = 298,
    kBodyVip = 299,
    kBodyNoSystemRepair = 850,
    kBodyNoPetRepair = 851,
    kBodyNoErrand = 852,
    kBodyNoWalk = 853,
    kBodyNoStrongPet = 854,
    kBodyNoVip = 855,
    kBodyNoPetOrder = 856,
    kBodyNoSpecial = 857,
    kBodyOnlyTired = 858,
    kBodyNoFood = 847,
    kBodyNoPlay = 848,
    kTitleNoBillboard = 3544,
    kBodyNoBillboard = 722,
    kBodyVipTarget = 717,  // a format with the VIP's name twice
};
// The 717 text is formed into a buffer of this size.
constexpr std::size_t kVipTextBuffer = 512;

// An OK box; through the controller's link, as the other features' boxes.
void message(int title, int body) { uiApi().CZQWndControler.VAZMessageBox(text(title), text(body), 0, nullptr, nullptr); }

// The shown managers are fetched anew on each call and can be null, for instance while the other
// map is up. The finders test for that and then act as if there were no objects, pets or guests.
CSNGCatInnerObjMgr* inside() { return cafe_layers::shown(0); }
CSNGCatOutObjMgr* outside() { return outside_layers::shown(0); }
CZQPetMgr* pets() { return CZQPetMgr::shown(); }
CZQGuestMgr* guests() { return CZQGuestMgr::shared(); }

// Type, subtype and sprite frame must all agree, so two looks of one object count as different
// kinds. A null on either side is no match, which lets callers pass the result of a table lookup
// without testing it.
bool sameKind(const CSNGObjectInfo* info, const ObjData* row)
{
    return info && row && info->getObjType() == row->getType() && info->getObjSubType() == row->getSubtype() &&
           info->getObjSpriteFrame() == row->getSpriteframe();
}
bool sameKind(const CSNGOutObjectInfo* info, const ObjData* row)
{
    return info && row && info->getObjType() == row->getType() && info->getObjSubType() == row->getSubtype() &&
           info->getObjSpriteFrame() == row->getSpriteframe();
}

// The pets that every pet finder counts: those of a pet kind.
std::vector<CZQPet*> countedPets()
{
    // Pets in this list are sure to have both their info and data, which is why the tests passed
    // to markPets read them without checks. The pointers are borrowed from the pet manager, so the
    // list is good for one pass only.
    std::vector<CZQPet*> out;
    if (CZQPetMgr* m = pets())
        for (const auto& [key, pet] : m->getPets()) {
            (void)key;
            if (pet && pet->getPetInfo() && pet->getPetData() && pet->getPetData()->getKind() != 0)
                out.push_back(pet);
        }
    return out;
}

engine::Point spriteOffset(const CZQBaseSprite* sprite)
{
    const SPRITEINFO* info = sprite ? sprite->getSpriteInfo() : nullptr;
    return info ? info->offsetPoint : engine::Point{};
}

// Where an inside object's pointer stands (the first rule that applies).
engine::Point insidePointer(const CSNGCatInnerObj* o, const ObjData* row)
{
    // Order matters: the garden, menu and landmark rules come before the height rule, so a tall
    // building of those types keeps its own spot. The type 42 and ranking rules below are reached
    // only by objects up to 300 high.
    const engine::Size s = o->getContentSize();
    const engine::Point off = spriteOffset(o);
    const bool mirrored = o->getObjInfo() && o->getObjInfo()->getMirror() != 0;
    const int type = row->getType();
    if (type == kTypeGarden)
        return kGardenOffset;
    if (type == kTypeMenu)
        return {mirrored ? 50.0f : 160.0f, 330};
    if (type == kTypeLandmark)
        return {s.width * 0.5f, s.height * 0.5f};
    if (s.height > 300) {
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        const float scale = view ? view->getScale() : 1.0f;
        // The pointer sits lower the further the view is zoomed in, so that it stays on screen.
        // For a height of 400, scale 0.5 gives 400 * 0.8 = 320, and scale 1.0 gives 400 * 0.3 =
        // 120.
        return {s.width * 0.5f, s.height * (1 - (scale - 0.3f))};
    }
    if (type == kTypeSystem && row->getSubtype() == kSubMagic)
        return {s.width * 0.5f + off.x, s.height + off.y + 50};
    if (type == kTypeRanking)
        return {s.width * 0.5f + off.x + (mirrored ? -20.0f : 20.0f), s.height + off.y + 130};
    return {s.width * 0.5f + off.x, s.height + off.y};
}

// Index 16 is the last plain guest, so 17 is the first VIP, and empty slots with index 0 are not
// VIPs.
bool isVipIndex(int guestIndex) { return guestIndex > kLastPlainGuest; }

} // namespace

// --- the dispatcher ---------------------------------------------------------------------------

void CSNGIndicatorMgr::Create_Indicator(int kind, const ObjData* row, CZQPet* pet, const std::string& file, int index)
{
    // Kinds 4 and 8 do the same, as do 5 and 9; kind 6 is the pet search without a pet, which
    // marks all counted pets. Other kinds do nothing. These numbers are separate from the kind
    // taken by Serch_Object, where 4 means mark every match.
    switch (kind) {
    case 0: Serch_Object(0, row); break;
    case 2: Serch_UI_Indicator(file, index, -30); break;
    case 3: Serch_Pet(pet); break;
    case 4:
    case 8: Serch_Object_InCafe_SystemObjs(); break;
    case 5:
    case 9: Serch_Object_OutCafe_SystemObjs(); break;
    case 6: Serch_Pet(nullptr); break;
    default: break;
    }
}

// --- objects ----------------------------------------------------------------------------------

void CSNGIndicatorMgr::Serch_Object(int kind, const ObjData* row)
{
    // This overload looks only at inside objects and reports nothing. Kind 0 stops after the first
    // match, and kind 4 goes on up to kMarkAll; the view then goes to the last object marked.
    if (!row || (kind != 0 && kind != 4))
        return;
    CSNGCatInnerObjMgr* m = inside();
    if (!m)
        return;
    const int limit = kind == 0 ? 1 : kMarkAll;
    const Point offset = row->getType() == kTypeGarden ? kGardenOffset : kObjectOffset;
    CSNGCatInnerObj* last = nullptr;
    int marked = 0;
    for (const auto& [key, o] : m->getObjects()) {
        (void)key;
        if (!sameKind(o->getObjInfo(), row))
            continue;
        Add_Indicator(o, offset);
        last = o;
        if (++marked >= limit)
            break;
    }
    moveToNode(last);
}

int CSNGIndicatorMgr::Serch_Object(const ObjData* row)
{
    if (!row)
        return 0;
    // Inside objects are tried first, and the search ends at the first match, so one pointer is
    // added even if several of the kind are placed. The result lets callers choose another way,
    // such as opening the shop, when nothing is placed.
    if (CSNGCatInnerObjMgr* m = inside())
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (!sameKind(o->getObjInfo(), row))
                continue;
            Add_Indicator(o, insidePointer(o, row));
            moveToNode(o);
            return 1;
        }
    if (CSNGCatOutObjMgr* m = outside())
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (!sameKind(o->getVazObjInfo(), row))
                continue;
            Add_Indicator(o, kOutsideOffset);
            moveToNode(o);
            return 1;
        }
    return 0;
}

int CSNGIndicatorMgr::Serch_Object_Node(engine::Node* object)
{
    // The casts tell an inside object from an outside one. The search then runs by row, so with
    // several objects of one kind the pointer can land on another than the node passed in. A null
    // or foreign node gives 0.
    if (auto* in = dynamic_cast<CSNGCatInnerObj*>(object))
        return Serch_Object(in->getObjData());
    if (auto* out = dynamic_cast<CSNGCatOutObj*>(object))
        return Serch_Object(out->getVazObjData());
    return 0;
}

int CSNGIndicatorMgr::Serch_Object_NoIndicator(const ObjData* row)
{
    if (!row)
        return 0;
    if (CSNGCatInnerObjMgr* m = inside())
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (!sameKind(o->getObjInfo(), row))
                continue;
            // Scrolls without a pointer, except for the hotel, which still gets one unless its
            // open sign is already showing.
            const bool hotel = row->getType() == kTypeSystem && row->getSubtype() == kSubHotel;
            Point at = o->getPosition();
            if (hotel) {
                // A closed hotel is framed higher, so its sign shows.
                if (!CSNGIndicatorMgr::isOpenForPlayer(row->getType(), row->getSubtype(), row->getSpriteframe()))
                    at.y += o->getContentSize().height / 100 * 50;
            }
            moveToCentre(at);
            // The sign child stands for a mark of its own, so the pointer is added only while no
            // child with that tag exists.
            if (hotel && !o->getChildByTag(kHotelSignTag))
                Add_Indicator(o, kHotelOffset);
            return 1;
        }
    if (CSNGCatOutObjMgr* m = outside())
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (!sameKind(o->getVazObjInfo(), row))
                continue;
            moveToNode(o);
            return 1;
        }
    return 0;
}

namespace {

// A pointer at `offset` on every object of the manager that `takes` accepts; how many.
template <class Manager, class Takes>
int markEvery(CSNGIndicatorMgr& marks, Manager* m, Point offset, Takes takes)
{
    // The count lets repair finders tell "nothing to do" from success. A null manager gives 0, the
    // same as no match.
    int found = 0;
    if (m)
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (takes(*o)) {
                marks.Add_Indicator(o, offset);
                ++found;
            }
        }
    return found;
}

// Beyond category and subcategory, the row must be visible and allow a single copy, which keeps
// out things the player can place several times.
bool isInsideSystemRow(const ObjData* row)
{
    return row && row->getCategory() == 1 && row->getSubCategory() == 1 && row->getSVisible() == 1 &&
           row->getMaxObjCount() == 1;
}

} // namespace

void CSNGIndicatorMgr::Serch_Object_InCafe_SystemObjs()
{
    // The view moves to the fixed inside point even when nothing was marked, because there is no
    // message in this finder.
    markEvery(*this, inside(), kSystemOffset, [](const CSNGCatInnerObj& o) { return isInsideSystemRow(o.getObjData()); });
    moveToCentre(kInsideCentre);
}

int CSNGIndicatorMgr::Serch_Object_InCafe_SystemObjs_Able_Repair(bool quest)
{
    // The same rows as the plain system search, narrowed to those whose DRB is above zero. With
    // none, the message replaces the scroll, and its title depends on whether a quest or a daily
    // mission asked.
    const int found = markEvery(*this, inside(), kSystemOffset, [](const CSNGCatInnerObj& o) {
        return isInsideSystemRow(o.getObjData()) && o.getObjInfo() && o.getObjInfo()->getDRB() > 0;
    });
    if (!found) {
        message(quest ? kTitleQuest : kTitleDaily, kBodyNoSystemRepair);
        return 0;
    }
    moveToCentre(kInsideCentre);
    return 1;
}

namespace {

// Shared by the toy and sofa finders, which differ only in the row type. The view goes to the
// inside centre whether or not one was found.
void markInsideOfType(CSNGIndicatorMgr& marks, int type)
{
    markEvery(marks, inside(), kSystemOffset,
              [type](const CSNGCatInnerObj& o) { return o.getObjData() && o.getObjData()->getType() == type; });
    marks.moveToCentre(CSNGIndicatorMgr::kInsideCentre);
}

} // namespace

void CSNGIndicatorMgr::Serch_Object_InCafe_PettoyObjs() { markInsideOfType(*this, kTypePetToy); }
void CSNGIndicatorMgr::Serch_Object_InCafe_PetSofaObjs() { markInsideOfType(*this, kTypeSofa); }

void CSNGIndicatorMgr::Serch_Object_InCafe_StandPopObjs_NonStandPop()
{
    // Only billboards with no VIP on them (number below 1) are marked. The first billboard of any
    // state is remembered as a fallback, so with all of them taken the view still goes to one,
    // without a pointer.
    CSNGCatInnerObj* first = nullptr;
    CSNGCatInnerObj* last = nullptr;
    if (CSNGCatInnerObjMgr* m = inside())
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (!o->getObjData() || o->getObjData()->getType() != kTypeBillboard)
                continue;
            if (!first)
                first = o;
            if (o->getNPCBillBoardVIPNum() < 1) {
                Add_Indicator(o, kSystemOffset);
                last = o;
            }
        }
    if (last)
        moveToNode(last);
    else if (first)
        moveToNode(first);
    else
        moveToCentre({0, 0});
}

void CSNGIndicatorMgr::Serch_Object_InCafe_StandPopObjs(int vip)
{
    // All billboards showing this VIP are marked and the view rests on the last of them. With
    // none, the player gets a message and the view stays put.
    CSNGCatInnerObj* last = nullptr;
    if (CSNGCatInnerObjMgr* m = inside())
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (o->getObjData() && o->getObjData()->getType() == kTypeBillboard && o->getNPCBillBoardVIPNum() == vip) {
                Add_Indicator(o, kStandPopOffset);
                last = o;
            }
        }
    if (last)
        moveToNode(last);
    else
        message(kTitleNoBillboard, kBodyNoBillboard);
}

namespace {

bool isOutsideSystemRow(const ObjData* row) { return row && row->getCategory() == 10 && row->getSubCategory() == 1; }

} // namespace

void CSNGIndicatorMgr::Serch_Object_OutCafe_SystemObjs()
{
    markEvery(*this, outside(), kOutsideOffset, [](const CSNGCatOutObj& o) { return isOutsideSystemRow(o.getVazObjData()); });
    moveToCentre(kOutsideCentre);
}

int CSNGIndicatorMgr::Serch_Object_OutCafe_SystemObjs_Able_Repair()
{
    // As in the inside version, DRB above zero selects the objects, but the rows are the outside
    // ones and the title is the daily one in each case.
    const int found = markEvery(*this, outside(), kOutsideOffset, [](const CSNGCatOutObj& o) {
        return isOutsideSystemRow(o.getVazObjData()) && o.getVazObjInfo() && o.getVazObjInfo()->getDRB() > 0;
    });
    if (!found) {
        message(kTitleDaily, kBodyNoSystemRepair);
        return 0;
    }
    moveToCentre(kOutsideCentre);
    return 1;
}

// --- pets -------------------------------------------------------------------------------------

void CSNGIndicatorMgr::Serch_Pet(CZQPet* pet)
{
    // A null pet marks all counted pets. Otherwise pets are matched by their info's index, not by
    // pointer, and the loop ends at the first match; a pet without info matches none. The view
    // goes to the inside centre in each case.
    for (CZQPet* p : countedPets()) {
        if (pet && (!pet->getPetInfo() || p->getPetInfo()->getIndex() != pet->getPetInfo()->getIndex()))
            continue;
        Add_Indicator(p, kActorOffset);
        if (pet)
            break;
    }
    moveToCentre(kInsideCentre);
}

int CSNGIndicatorMgr::Serch_Pet_At_SubSpecies(int subSpecies)
{
    // The first pet of the sub-species is enough, and the view goes to that pet rather than to the
    // fixed centre. A return of 0 leaves the view alone.
    for (CZQPet* p : countedPets())
        if (p->getPetData()->getSubSpecies() == subSpecies) {
            Add_Indicator(p, kActorOffset);
            moveToNode(p);
            return 1;
        }
    return 0;
}

namespace {

// Marks every counted pet that passes; centres on the inside when one did.
template <class Test>
int markPets(CSNGIndicatorMgr& marks, Test test)
{
    // Returns 1 or 0, not the number marked. Nothing moves when no pet passes, so the caller is
    // free to show its message instead.
    int found = 0;
    for (CZQPet* p : countedPets())
        if (test(p)) {
            marks.Add_Indicator(p, kActorOffset);
            ++found;
        }
    if (found)
        marks.moveToCentre(CSNGIndicatorMgr::kInsideCentre);
    return found ? 1 : 0;
}

} // namespace

int CSNGIndicatorMgr::Serch_Pet_Limit_HP(int hp)
{
    // A lower limit, and inclusive: with 10, a pet at exactly 10 HP is marked.
    return markPets(*this, [hp](CZQPet* p) { return p->getPetInfo()->getHP_Current() >= hp; });
}

int CSNGIndicatorMgr::Serch_Pet_IsAble_Repair(bool quest)
{
    const int r = markPets(*this, [](CZQPet* p) { return p->getPetInfo()->getHP_Current() < p->getPetInfo()->getHP_Max(); });
    if (!r)
        message(quest ? kTitleQuest : kTitleDaily, kBodyNoPetRepair);
    return r;
}

int CSNGIndicatorMgr::Serch_Pet_IsAble_Errand(bool quest)
{
    // Pets whose wait is over are first moved from kDigesting to kErrandReady, since the marking
    // below looks only at the state. This changes the pet's own info, not just the guidance.
    const uint32_t now = server_time::serverNow();
    for (CZQPet* p : countedPets()) {
        PetInfo* info = p->getPetInfo();
        if (info->getPetState() != kDigesting)
            continue;
        // An errand wait of no length is over at once (and no division by it).
        const int charge = p->getPetData()->getChargeTime();
        // At least one second counts as waited, even when the clocks give zero or less. With a
        // charge time of 60, 45 seconds make 75 percent and the pet stays as it is; at 60 seconds
        // it reaches 100 and becomes ready.
        const int64_t waited = std::max<int64_t>(server_time::elapsed(now, info->getErrandTime()), 1);
        if (charge <= 0 || static_cast<float>(waited) / static_cast<float>(charge) * 100.0f >= 100.0f)
            info->setPetState(kErrandReady);
    }
    const int r = markPets(*this, [](CZQPet* p) { return p->getPetInfo()->getPetState() == kErrandReady; });
    if (!r)
        message(quest ? kTitleQuest : kTitleDaily, kBodyNoErrand);
    return r;
}

int CSNGIndicatorMgr::Serch_Pet_IsAble_Walking()
{
    CZQPetMgr* m = pets();
    const int64_t cool = m ? m->getfnPetPlayTime().WT : 0;
    const uint32_t now = server_time::serverNow();
    // Two counts, because there are two messages: no pet is due for a walk, or some are due but
    // all are too tired. Babies and pets still in their cool time enter neither count.
    int eligible = 0;
    int marked = 0;
    for (CZQPet* p : countedPets()) {
        PetInfo* info = p->getPetInfo();
        if (info->getPetState() == kBaby)
            continue;
        // The walk cool time has passed: WT - now + cool < 0, in signed seconds.
        if (-server_time::elapsed(now, static_cast<uint32_t>(info->getWT())) + cool >= 0)
            continue;
        ++eligible;
        if (info->getHP_Current() < kTiredHp)
            continue;
        Add_Indicator(p, kActorOffset);
        ++marked;
    }
    if (!eligible) {
        message(kTitleWalk, kBodyNoWalk);
        return 0;
    }
    if (!marked) {
        message(kTitleWalk, kBodyOnlyTired);
        return 0;
    }
    moveToCentre(kInsideCentre);
    return 1;
}

int CSNGIndicatorMgr::Serch_Pet_IsAble_Playing()
{
    CZQPetMgr* m = pets();
    const int64_t cool = m ? m->getfnPetPlayTime().PT : 0;
    const uint32_t now = server_time::serverNow();
    // The same strict cool-time rule as for walking, with PT in place of WT. HP plays no part
    // here, so a tired pet is marked too.
    const int r = markPets(*this, [&](CZQPet* p) {
        PetInfo* info = p->getPetInfo();
        return info->getPetState() != kBaby &&
               -server_time::elapsed(now, static_cast<uint32_t>(info->getPT())) + cool < 0;
    });
    if (!r)
        message(kTitlePlay, kBodyNoPlay);
    return r;
}

void CSNGIndicatorMgr::Serch_Pet_Baby(int subSpecies)
{
    const int r = markPets(*this, [subSpecies](CZQPet* p) {
        return p->getPetData()->getSubSpecies() == subSpecies && p->getPetInfo()->getLevel() < 1;
    });
    if (!r)
        message(kTitlePlay, kBodyNoFood);
}

int CSNGIndicatorMgr::Serch_Pet_IsAble_Food()
{
    const int r = markPets(*this, [](CZQPet* p) { return p->getPetInfo()->getPetState() == kHungry; });
    if (!r)
        message(kTitlePlay, kBodyNoFood);
    return r;
}

int CSNGIndicatorMgr::Serch_Pet_All()
{
    // Babies are left out, and unlike its neighbours this finder shows no message; the caller gets
    // just the 0.
    return markPets(*this, [](CZQPet* p) { return p->getPetInfo()->getPetState() != kBaby; });
}

// --- guests -----------------------------------------------------------------------------------

namespace {

CZQGuest* seatedGuest(int guestIndex)
{
    // The index found is compared again with the one asked for, so a guest object that answers for
    // another index is not marked. Zero and negative indices give null without asking the manager.
    CZQGuestMgr* m = guests();
    CZQGuest* g = m && guestIndex > 0 ? m->SerchGuest_atGuestIndex(guestIndex) : nullptr;
    return g && g->getGuestIndex() == guestIndex ? g : nullptr;
}

std::vector<ODER_INFO> slots()
{
    // A copy of the slots, so the callers' loops do not depend on the manager's own list while
    // they add pointers and scroll.
    CZQGuestMgr* m = guests();
    return m ? m->getOrderSlots() : std::vector<ODER_INFO>{};
}

} // namespace

bool CSNGIndicatorMgr::isServable(const ODER_INFO& order)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!table || !storage)
        return false;
    for (int16_t item : order.items) {
        const ObjData* row = item > 0 ? table->FindObjData(9, static_cast<int>(item)) : nullptr;
        if (row && storage->getStorage_Obj_Count(row) < order.count)
            return false;
    }
    if (order.petIndex > 0 && order.petOrderPass) {
        CZQPetMgr* m = pets();
        if (CZQPet* pet = m ? m->fnFindPetForDBIndex(static_cast<unsigned>(order.petIndex), true) : nullptr) {
            // The stat kind picks which level is compared. An unknown kind yields the needed value
            // itself, so only the HP test remains for it.
            const PetInfo* info = pet->getPetInfo();
            const int stat = order.petStatKind == 1   ? info->getSkill_Level()
                             : order.petStatKind == 2 ? info->getGrace_Level()
                             : order.petStatKind == 3 ? info->getCharming_Level()
                                                      : order.petStatNeed;
            if (stat < order.petStatNeed || info->getHP_Current() < order.petHpNeed)
                return false;
        }
    }
    const ObjData* special = order.specialItem > 0 ? table->FindObjData(9, order.specialItem) : nullptr;
    if (!special)
        return false;
    // The special item's stock must also cover its use as a normal item. With 5 in stock, a normal
    // count of 2 and a special count of 3, 5 - 2 = 3 is enough; with 4 in stock only 2 remain and
    // the order fails.
    int stock = storage->getStorage_Obj_Count(special);
    // A special item that is also a normal item: the normal count comes off its stock once.
    if (std::find(std::begin(order.items), std::end(order.items), order.specialItem) != std::end(order.items))
        stock = std::max(stock - static_cast<int>(order.count), 0);
    return stock >= order.specialCount;
}

void CSNGIndicatorMgr::Serch_Guest(int guestIndex)
{
    // An index of zero or less does nothing at all, while a valid index whose guest is not found
    // still scrolls to the centre.
    if (guestIndex <= 0)
        return;
    if (CZQGuest* g = seatedGuest(guestIndex))
        Add_Indicator(g, kActorOffset);
    moveToCentre(kInsideCentre);
}

void CSNGIndicatorMgr::Serch_Guest_All()
{
    for (const ODER_INFO& o : slots())
        if (CZQGuest* g = seatedGuest(o.guestIndex))
            Add_Indicator(g, kActorOffset);
    moveToCentre(kInsideCentre);
}

void CSNGIndicatorMgr::Serch_Guest_All_possibleOrder()
{
    int found = 0;
    for (const ODER_INFO& o : slots())
        if (o.guestIndex > 0 && isServable(o))
            if (CZQGuest* g = seatedGuest(o.guestIndex)) {
                Add_Indicator(g, kActorOffset);
                ++found;
            }
    // When no servable order has a guest to point at, all seated guests with an order slot are
    // marked instead.
    if (!found)
        Serch_Guest_All();
    moveToCentre(kInsideCentre);
}

namespace {

int markVips(CSNGIndicatorMgr& marks)
{
    // Counts pointers rather than slots: a VIP slot whose guest cannot be found adds nothing, so
    // the callers then show their message.
    int found = 0;
    for (const ODER_INFO& o : slots())
        if (isVipIndex(o.guestIndex))
            if (CZQGuest* g = seatedGuest(o.guestIndex); g && isVipIndex(g->getGuestIndex())) {
                marks.Add_Indicator(g, kActorOffset);
                ++found;
            }
    return found;
}

} // namespace

void CSNGIndicatorMgr::Serch_Guest_IsVip()
{
    if (!markVips(*this))
        message(kTitleDaily, kBodyNoVip);
    else
        moveToCentre(kInsideCentre);
}

void CSNGIndicatorMgr::Serch_Guest_IsVip_Quest()
{
    if (!markVips(*this))
        message(kTitleVip, kBodyVip);
    else
        moveToCentre(kInsideCentre);
}

void CSNGIndicatorMgr::Serch_Guest_IsVip_Possible()
{
    // Counts servable VIP slots, even one whose guest was not found. Only when there are none does
    // the search widen to VIPs with any order, which also brings that finder's message if no VIP
    // is there.
    int count = 0;
    for (const ODER_INFO& o : slots())
        if (isVipIndex(o.guestIndex) && isServable(o)) {
            ++count;
            if (CZQGuest* g = seatedGuest(o.guestIndex))
                Add_Indicator(g, kActorOffset);
        }
    if (!count)
        Serch_Guest_IsVip_Quest();
    else
        moveToCentre(kInsideCentre);
}

void CSNGIndicatorMgr::Serch_Guest_IsVip_Target(int vip, int mode)
{
    CZQGuest* last = nullptr;
    for (const ODER_INFO& o : slots()) {
        if (!isVipIndex(o.guestIndex))
            continue;
        CZQGuest* g = seatedGuest(o.guestIndex);
        // VIPs are told apart by their VIP number, which is separate from the guest index used for
        // the slot. Several guests with the number are all marked, and the view goes to the last.
        if (!g || g->getVipNumber() != vip)
            continue;
        Add_Indicator(g, kActorOffset);
        last = g;
    }
    if (last) {
        moveToNode(last);
        return;
    }
    // Mode chooses the message when the VIP is absent: 0 gives the daily text, 1 the quest text
    // with the VIP's name. Other modes stay silent.
    if (mode == 0) {
        message(kTitleDaily, kBodyNoVip);
    } else if (mode == 1) {
        CZQGuestMgr* m = guests();
        const std::string* name = m ? m->getName_At_GuestVipIndex(vip) : nullptr;
        const char* n = name ? name->c_str() : "";
        // The localized text is used as a format, so it is checked against the two string
        // arguments first. If forming it fails, the box opens with an empty body.
        const auto body = formatChecked(text(kBodyVipTarget), kVipTextBuffer, "vip target", n, n);
        uiApi().CZQWndControler.VAZMessageBox(text(kTitleQuest), body.value_or(std::string()), 0, nullptr, nullptr);
    }
}

int CSNGIndicatorMgr::Daily_Indicator_for_PetMatching()
{
    int found = 0;
    // A slot counts when it has both a pet and a guest index. Serch_Guest does the marking and
    // scrolls each time, and the last scroll below goes to the same point.
    for (const ODER_INFO& o : slots())
        if (o.petIndex > 0 && o.guestIndex > 0) {
            Serch_Guest(o.guestIndex);
            ++found;
        }
    if (!found) {
        message(kTitleDaily, kBodyNoPetOrder);
        return 0;
    }
    moveToCentre(kInsideCentre);
    return 1;
}

int CSNGIndicatorMgr::Daily_Indicator_for_SpecialOrder()
{
    // A VIP's special order is served with a pet: with no guest to point at, the pets are next.
    int found = 0;
    int vipSlots = 0;
    for (const ODER_INFO& o : slots()) {
        if (o.specialItem <= 0)
            continue;
        // VIP slots are only counted here; they matter when no other guest has a special order.
        // One such guest is enough to end with guest pointers and leave the pets unmarked.
        if (isVipIndex(o.guestIndex)) {
            ++vipSlots;
            continue;
        }
        Serch_Guest(o.guestIndex);
        ++found;
    }
    if (found) {
        moveToCentre(kInsideCentre);
        return 1;
    }
    if (!vipSlots) {
        message(kTitleDaily, kBodyNoSpecial);
        return 0;
    }
    // Marks the pets with at least kTiredHp as it tests for them, so on success the pointers are
    // already there and only the menu highlight is left to register.
    if (!Serch_Pet_Limit_HP(kTiredHp)) {
        message(kTitleDaily, kBodyNoStrongPet);
        return 0;
    }
    moveToCentre(kInsideCentre);
    setting_UI_OpenEffect(kPetMenuLayout, {5});
    return 1;
}

int CSNGIndicatorMgr::Daily_Indicator_for_TruckOrder()
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CSNGCatInnerObjMgr* m = inside();
    if (!table || !m)
        return 0;
    // Finds the first placed object of a row. A null row from the table matches nothing because
    // sameKind rejects it, so a missing row simply leads on to the next choice.
    auto firstOf = [m](const ObjData* row, bool visibleOnly) -> CSNGCatInnerObj* {
        for (const auto& [key, o] : m->getObjects()) {
            (void)key;
            if (sameKind(o->getObjInfo(), row) && (!visibleOnly || o->isVisible()))
                return o;
        }
        return nullptr;
    };
    // The market object (43, 1, 0) is preferred, but only while it is visible. Otherwise the
    // building (42, 1, 0), the one the truck bookmark leads to, is taken whether visible or not;
    // with neither placed the result is 0 and no message is shown.
    CSNGCatInnerObj* target = firstOf(table->FindObjData(kTypeMarket, 1, 0), true);
    if (!target)
        target = firstOf(table->FindObjData(kTypeSystem, 1, 0), false);
    if (!target)
        return 0;
    Add_Indicator(target, kObjectOffset);
    moveToNode(target);
    return 1;
}
