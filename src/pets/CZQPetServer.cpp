// The pet's own server requests and their answers, side by side: placing a new pet, moving and
// selling it, caring for it, sleeping and waking, dyeing and setting a stat. Every answer passes
// the central check first; every road out of a request that the wait gauge started, sent or
// not, takes the gauge down, or the pet could never be tapped again.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetChildren.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Motions the answers play.
constexpr uint16_t kLeaveMotion = 12;
constexpr uint16_t kSleepMotion = 24;
// Depth-list kind of a pet.
constexpr int kZKindPet = 2;
// A baby in baby care.
constexpr uint8_t kBabyPetState = 5;
// Care states: the third halves the reward of a pet without a favour mark.
constexpr int kCareStateTired = 3;
// Sub-care states of the bath and the sleep care.
constexpr int kSubCareBath = 3;
constexpr int kSubCareSleep = 4;
constexpr int kResultBusy = 2;
// Used by both the sale and the care answers, each with its own text.
constexpr int kResultRefused = -5;
constexpr int kResultSellRefusedOther = -6;
constexpr int kMaxCareLevel = 100;
// Children a new pet does not keep once the server confirmed it.
constexpr int kPlacingChildren[] = {13, 14, 19};
// Fly-out kinds.
constexpr int kFlyGold = 0;
constexpr int kFlyExp = 13;
// Village quest of a placed pet.
constexpr int kVillagePetPlaced = 65;
// The basic pets a player keeps, in the order they are looked for.
constexpr int kBasicKinds[] = {13, 61, 85, 205, 121, 169, 349, 553, 433, 193};
// The world view's creation mode of a new pet, put at the mailbox.
constexpr int kNewPetAtMailbox = 0;
// The dye items: object rows of this type and subtype, frames 0 to 2.
constexpr int kDyeType = 9;
constexpr int kDyeSubtype = 36;
constexpr int kDyeFrames = 3;
// Goods kinds of the dye cost check.
constexpr int kGoodsCash = 18;
constexpr int kGoodsGold = 19;
// Levels at which a care raises the collection record of the pet's picture.
constexpr int kCollectionLevels[] = {30, 70, 100};
constexpr int kPictureCount = 6;
// The shadow's place under a pet that changed size.
constexpr engine::Point kShadowPos{-5, 50};
// Multiplied by the pet's level scale before use, so a bigger pet is shifted further.
constexpr float kLevelLift = 50.0f;

// Texts the answers show.
constexpr int kTextPlaceFailTitle = 114;
constexpr int kTextPlaceFailBody = 12172;
constexpr int kTextNameCheckTitle = 12109;  // "Name check"
constexpr int kTextNameComma = 12150;       // a name cannot hold a comma
constexpr int kTextSellFailTitle = 12173;
constexpr int kTextSellFailRefused = 12174;
constexpr int kTextSellFailOther = 12175;
constexpr int kTextSellFailed = 12176;
constexpr int kTextCareQuitTitle = 12177;
constexpr int kTextCareQuitBody = 12178;

// The comma separates the request's values: a name or looks text holding one would shift every
// value after it.
bool holdsSeparator(std::string_view text) { return text.find(',') != std::string_view::npos; }

// The fraction of the map position is cut off; the requests carry whole tiles.
int tileX(const PetInfo& info) { return static_cast<int>(info.getMapPos().x); }
int tileY(const PetInfo& info) { return static_cast<int>(info.getMapPos().y); }

// The view that holds the pet comes first. The current view stands in when the pet has no parent
// or hangs under some other node.
VAZPanZoomLayer* viewOf(const CZQPet& pet)
{
    if (auto* view = dynamic_cast<VAZPanZoomLayer*>(pet.getParent()))
        return view;
    return VAZPanZoomLayer::current();
}

// Falls back to the shown manager when the pet's view has none. The result can still be null, so
// each caller tests it.
CZQPetMgr* managerOf(const CZQPet& pet)
{
    if (CZQPetMgr* mgr = CZQPetMgr::forView(viewOf(pet)))
        return mgr;
    return CZQPetMgr::shown();
}

// Callers add in 64 bits and narrow here, so a sum past the range stops at the limit and does not
// wrap: 2147483647 + 1 stays 2147483647.
int32_t saturated(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

CSNGUser* playerObject() { return appApi().CZQGameLayer.getUser(); }

// The collection entry has six separate result fields, so the two tables turn a picture number
// into the matching getter and setter: picture 0 is result 1, picture 5 is result 6. The caller
// must have checked that picture lies between 0 and 5. A result is never lowered: a stored 70
// stays when level 30 comes in.
void setCollected(PetCollection& entry, int picture, int level)
{
    int32_t (PetCollection::*const getters[kPictureCount])() const = {
        &PetCollection::getResult1, &PetCollection::getResult2, &PetCollection::getResult3,
        &PetCollection::getResult4, &PetCollection::getResult5, &PetCollection::getResult6};
    void (PetCollection::*const setters[kPictureCount])(int32_t) = {
        &PetCollection::setResult1, &PetCollection::setResult2, &PetCollection::setResult3,
        &PetCollection::setResult4, &PetCollection::setResult5, &PetCollection::setResult6};
    if ((entry.*getters[picture])() < level)
        (entry.*setters[picture])(level);
}

// The random looks the record's looks text names: its first four digits are the looks of parts
// 7, 9, 6 and 8, each the n-th of the kind's list for that part; 0 keeps the worn one.
void wearRandomLooks(CZQPet& pet, const PetInfo& info)
{
    static constexpr unsigned short kRandomParts[] = {7, 9, 6, 8};
    const std::string looks = info.getLooks();
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    // Digits go with parts by position. With "203", part 7 takes the 2nd look of its list, part 9
    // keeps what it wears, part 6 takes the 3rd, and part 8 is not reached because the text is too
    // short.
    for (std::size_t i = 0; table && i < 4 && i < looks.size(); ++i) {
        if (looks[i] <= '0' || looks[i] > '9')
            continue;
        // A result of 0 or below, or one that does not fit 16 bits, is left out; the cast would
        // otherwise cut it to a different look.
        const int look = table->getRandomPartsLooks(info.getKind(), kRandomParts[i], looks[i] - '0');
        if (look > 0 && look <= 0xFFFF)
            pet.ChangeLooks(kRandomParts[i], static_cast<unsigned short>(look));
    }
}

} // namespace

// --- placing a new pet ---------------------------------------------------------------------

namespace {

// A placing that will not reach the server leaves no trace: the pet is off the map and out of
// the manager, and its source flags are cleared.
void undoPlacing(CZQPet& pet)
{
    // Removing the pet from the manager may drop its last reference, yet its flags are still
    // cleared afterwards.
    engine::RefPtr<CZQPet> keep(&pet);
    pet.endWaitGauge();
    // The record's index is the key in the manager. A pet without a record skips this step and
    // just loses its gauge and flags.
    if (PetInfo* info = pet.getPetInfo())
        if (CZQPetMgr* mgr = managerOf(pet))
            mgr->removePet(info->getIndex());
    pet.clearSourceFlags();
}

// The player keeps a pet of every basic kind open to their level: the first missing one is made
// again as a new pet at the mailbox, out of redesign mode, and the search stops there.
void checkBasicPets(CZQPetMgr* mgr, VAZPanZoomLayer* view)
{
    const UserData* record = cafereq::playerRecord();
    if (!mgr || !record || !CZQPetData::_sm_SharedPetData)
        return;
    for (int kind : kBasicKinds) {
        const PetData* row = CZQPetData::_sm_SharedPetData->getPetData(kind);
        // Kinds above the player's level are passed over, so a missing one of those does not stop
        // the search.
        if (!row || row->getReqLevel() > static_cast<int>(record->getLevel()))
            continue;
        // The search goes by sub-species and not by kind, so a held pet counts when it shares the
        // sub-species of the basic kind.
        CZQPet* held = mgr->getSearch_AtSubSpecies(row->getSubSpecies());
        if (!held) {
            if (view) {
                if (view->getReDesign())
                    view->EndRedesignMode();
                view->CreatePet(kind, kNewPetAtMailbox, "");
            }
            // Returns even when there is no view to make the pet in. One call makes at most one
            // pet; a further missing one waits for the next call.
            return;
        }
        const PetInfo* info = held->getPetInfo();
        // Held pets found before the first missing one are reported from level 3 on;
        // reportAchievement itself picks out the sub-species that have an achievement.
        if (info && info->getLevel() >= 3)
            held->reportAchievement();
    }
}

} // namespace

// Sends the placing of a new pet, usually as the callback of the wait gauge. Text holding a comma
// is turned away first, then the gate is tried. Either refusal undoes the placing, and a refused
// gate also looks for missing basic pets. Once the request is sent, BuyPet takes over and ends the
// gauge.
void CZQPet::ServerPostBuyPet()
{
    PetInfo* info = getPetInfo();
    if (!info || holdsSeparator(info->getUserName()) || holdsSeparator(m_CollectLooks)) {
        // The separator would split the request; the player is told instead of losing the pet
        // without a word.
        if (info)
            cafereq::messageBox(kTextNameCheckTitle, kTextNameComma);
        undoPlacing(*this);
        return;
    }
    if (!cafereq::passGate("CZQPet:5576")) {
        // Both are fetched before the placing is undone: viewOf reads the pet's parent, which may
        // be gone once the manager has removed the pet.
        CZQPetMgr* mgr = managerOf(*this);
        VAZPanZoomLayer* view = viewOf(*this);
        undoPlacing(*this);
        checkBasicPets(mgr, view);
        return;
    }
    RequestParams p(cafereq::playerCafeId());
    // The values are told apart by position alone: source, tile x, tile y, name, kind, looks.
    // Changing their order would change their meaning.
    p.add(sourceNumber()).add(tileX(*info)).add(tileY(*info)).add(info->getUserName());
    p.add(static_cast<int>(info->getKind())).add(m_CollectLooks);
    cafereq::send("pet", "create_pet", p, this, httpresponse_selector(&CZQPet::BuyPet), "ServerPostBuyPet");
}

// Finishes or cancels the placing. A confirmed pet changes from its temporary index to the
// server's, takes over the answer's values, goes onto the view and into the depth list, gets its
// looks, and is offered for naming. Otherwise a message is shown and the pet leaves the manager.
void CZQPet::BuyPet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The pet may lose its place in the manager and its parent below, while this method goes on
    // using it.
    engine::RefPtr<CZQPet> keep(this);
    endWaitGauge();
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    CZQPetMgr* mgr = managerOf(*this);
    const bool fromShop = getShop();
    // Kept because setIndex overwrites it, and the manager still knows the pet under this index.
    const int oldIndex = info ? info->getIndex() : 0;
    // A failed answer, a missing record and an answer without a PetInfo node all end as 0 and take
    // the failure road. Past that check info is therefore known to be set.
    const int newIndex = reply.succeeded() && info ? ReadPetId(reply.text().c_str()) : 0;
    if (newIndex <= 0) {
        cafereq::messageBox(kTextPlaceFailTitle, kTextPlaceFailBody);
        if (mgr && info)
            mgr->removePet(oldIndex);
        clearSourceFlags();
        return;
    }
    info->setIndex(newIndex);
    if (mgr) {
        // The pet is registered under the new index before the old entry goes. When both indices
        // are equal the removal is skipped, or it would take out the pet just added.
        mgr->AddObject(this);
        if (oldIndex != newIndex)
            mgr->removePet(oldIndex);
    }
    // A starting value: ReadPet replaces it with the answer's care kind when the node is there.
    info->setActionState(1);
    ReadPet(reply.text().c_str());

    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (view) {
        // A pet already under the view stays there; one under another parent is taken off first,
        // since a node can have just one parent.
        if (getParent() != view) {
            if (getParent())
                removeFromParentAndCleanup(true);
            view->addChild(this, view->getPanzoomZorder(info->getMapPos()));
        }
        view->InsertZNode(this, info->getMapPos(), {1, 1}, false, 0, kZKindPet, false);
        view->ZOrderSorting(true);
    }
    if (m_stateMachine)
        m_stateMachine->changeState(PET_FS_STANDBY);
    // The pet may already be ticking, so the schedule is asked for just when there is none.
    if (!isScheduled(engine::schedule_selector(&CZQPet::tick)))
        schedule(engine::schedule_selector(&CZQPet::tick));
    // Marks the new pet as the touched one while its looks and naming window are set up; it goes
    // back to 0 right after the window is shown.
    if (view)
        view->setTouchedPetIndex(newIndex);

    // Has to follow ReadPet, which stores the answer's looks text that this call reads.
    wearRandomLooks(*this, *info);

    const PetData* row = getPetData();
    // The experience fly-out is for pets from the shop; those from another source get none.
    if (fromShop && row && row->getExp() > 0)
        rewardFlyOut(kFlyExp, row->getExp());
    petcareApi().CSNGPetNameingWnd.setShow(this, std::string(), false, nullptr);
    if (view)
        view->setTouchedPetIndex(0);
    // A record without care flags gets one unset flag per care step of its kind; a kind with 4
    // steps gets 4. setBaby_Care works through these flags.
    if (info->getIsCares().empty() && row)
        info->setIsCares(std::vector<bool>(row->getNumber(), false));
    info->setHP_Current(info->getHP_Max());
    for (int tag : kPlacingChildren)
        removeChildByTag(tag, true);
    villageQuest(kVillagePetPlaced, true);
    if (mgr)
        mgr->fnPetHpLvLog(static_cast<unsigned>(newIndex), 0, 0);
    CZQOrvaneLog::instance().SendLog("pet", "create_pet", "");
    clearSourceFlags();
}

// Returns the new pet's id, or 0 when the PetInfo node is missing. On the way it also sets the
// start of the baby time, so it does more than read.
int CZQPet::ReadPetId(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* node = root ? root->first_node("PetInfo") : nullptr;
    if (!node)
        return 0;
    const int32_t timestamp = attributeAs<int32_t>(root, "timestamp");
    const int id = attributeAs<int>(node, "PetId");
    PetInfo* info = getPetInfo();
    // The start time matters for babies alone: pets of level 0 or in pet state 5. Others keep the
    // value they have.
    if (id > 0 && info && (info->getLevel() == 0 || info->getPetState() == kBabyPetState)) {
        const int32_t created = attributeAs<int32_t>(node, "CT");
        // A creation time of 0 is replaced by the answer's own timestamp, so the baby time does
        // not start at zero.
        info->setStart_BabyTime(created != 0 ? created : timestamp);
    }
    return id;
}

void CZQPet::ReadPet(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* node = root ? root->first_node("PetInfo") : nullptr;
    PetInfo* info = getPetInfo();
    // Without the node or the record nothing is changed, and the values BuyPet set beforehand
    // stand.
    if (!node || !info)
        return;
    const int32_t start = attributeAs<int32_t>(root, "timestamp");
    info->setStartTime(start);
    info->setActionState(attributeAs<int32_t>(node, "CareKind"));
    info->setCareState(1);
    // The duration ends one second after the start; the sum is made in 64 bits and clamped, so it
    // cannot overflow.
    info->setDurationTime(saturated(static_cast<int64_t>(start) + 1));
    info->setGoRibonTime(start);
    info->setSubCareState(0);
    // An answer without the attribute leaves the record's looks as they are.
    if (const char* looks = first_attributeChar(node, "Looks"))
        info->setLooks(looks);
}

// Puts a pet on the map whose index the caller already has, so no request is sent from here. Its
// steps follow BuyPet: manager, view, depth list, standby, looks, naming window, flags.
void CZQPet::CreatePet_Social_Inven(int index)
{
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    info->setIndex(index);
    // An index of 0 or below is still written to the record, but the pet is neither added to the
    // manager nor shown, and its source flags stay.
    if (index <= 0)
        return;
    appApi().CZQGameLayer.setBeforeUseInfo();
    if (CZQPetMgr* mgr = managerOf(*this))
        mgr->AddObject(this);
    info->setActionState(1);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        const int z = view->getPanzoomZorder(info->getMapPos());
        // A pet already under the view is just moved to the depth of its tile, while one from
        // elsewhere is taken off its parent and added.
        if (getParent() == view) {
            view->reorderChild(this, z);
        } else {
            if (getParent())
                removeFromParentAndCleanup(true);
            view->addChild(this, z);
        }
        view->InsertZNode(this, info->getMapPos(), {1, 1}, false, 0, kZKindPet, false);
        view->ZOrderSorting(true);
        view->setZNodeTop(this, true);
    }
    if (m_stateMachine)
        m_stateMachine->changeState(PET_FS_STANDBY);
    const std::string looks = info->getLooks();
    wearRandomLooks(*this, *info);
    // Unlike BuyPet, which passes an empty text, this hands the window the record's looks, copied
    // before the random looks were put on.
    petcareApi().CSNGPetNameingWnd.setShow(this, looks, false, nullptr);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setTouchedPetIndex(0);
    clearSourceFlags();
}

// --- moving --------------------------------------------------------------------------------

void CZQPet::ServerPostSetPetPosition()
{
    const PetInfo* info = getPetInfo();
    if (!info)
        return;
    RequestParams p(cafereq::playerCafeId());
    // The tile comes from the record and not from the node's position on screen, so the record
    // must hold the new place before this call.
    p.add(info->getIndex()).add(tileX(*info)).add(tileY(*info));
    cafereq::post("CZQPet:6612", "pet", "update_pet", p, this, httpresponse_selector(&CZQPet::SetPetPosition),
                  "CZQPet::SetPetPosition");
}

// Building the CurlAnswer is what runs the central check; the result is not looked at, and the pet
// stays where it is.
void CZQPet::SetPetPosition(AsyncHttpClient*, AsyncHttpResponse* response) { const CurlAnswer reply(response); }

// --- selling -------------------------------------------------------------------------------

void CZQPet::ServerPostSellPet()
{
    const PetInfo* info = getPetInfo();
    if (!info || !cafereq::passGate("CZQPet:6027") || m_SellLock) {
        endWaitGauge();
        return;
    }
    // Keeps a second sale from going out while this one is waiting. SellPet lifts it again when
    // the sale fails.
    m_SellLock = true;
    RequestParams p(cafereq::playerCafeId());
    p.add(info->getIndex());
    cafereq::send("pet", "delete_pet", p, this, httpresponse_selector(&CZQPet::SellPet), "CZQPet::SellPet");
}

void CZQPet::SellPet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Holds the pet through the whole answer, since the steps below start its leaving.
    engine::RefPtr<CZQPet> keep(this);
    endWaitGauge();
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        const int result = static_cast<int>(reply.result());
        // -5 and -6 have texts of their own; other failures share the general one.
        const int body = result == kResultRefused           ? kTextSellFailRefused
                         : result == kResultSellRefusedOther ? kTextSellFailOther
                                                             : kTextSellFailed;
        cafereq::messageBox(kTextSellFailTitle, body);
        // A pet that was not sold can be offered again.
        m_SellLock = false;
        return;
    }
    ReadPetSell(reply.text().c_str());
    if (m_stateMachine) {
        // The sold pet plays the leaving motion. StateController leaves that motion alone, so it
        // is not replaced by the resting one.
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{kLeaveMotion, 0});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
    EffectVisible(false);
    AnimateExpSprite(viewOf(*this), engine::Point(0, 0), 0);
}

void CZQPet::ReadPetSell(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
}

// --- caring --------------------------------------------------------------------------------

void CZQPet::ServerPostCare()
{
    const PetInfo* info = getPetInfo();
    // Checked before the gate, so that a care that is never sent does not hold it.
    if (!info || info->getLevel() >= kMaxCareLevel) {
        endWaitGauge();
        return;
    }
    RequestParams p(cafereq::playerCafeId());
    // The server reads the last value with the blank behind it.
    p.add(info->getIndex()).add(tileX(*info)).add(std::to_string(tileY(*info)) + " ");
    // A care that could not be posted gets no answer, so the gauge is ended here. When it was
    // posted, HaveCare ends it.
    if (!cafereq::post("CZQPet:6303", "pet", "care_pet", p, this, httpresponse_selector(&CZQPet::HaveCare),
                       "ServerPostCare"))
        endWaitGauge();
}

// Works out what a care did. A plain care reads the new state and level from the answer and lets
// experience fly out; a bath or sleep care shows its animation and gold and leaves the rest of the
// answer unread.
void CZQPet::HaveCare(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CZQPet> keep(this);
    endWaitGauge();
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    if (!reply.succeeded()) {
        const int result = static_cast<int>(reply.result());
        // A busy answer puts the care request away and shows the pet's effects again without a
        // message. A refusal opens a box whose callback, CBQuitGame, ends the game.
        if (reply.passed() && result == kResultBusy) {
            info->setSubCareState(0);
            EffectVisible(true);
        } else if (reply.passed() && result == kResultRefused && uiApi().CZQWndControler.exists()) {
            uiApi().CZQWndControler.VAZMessageBox(text(kTextCareQuitTitle), text(kTextCareQuitBody), 0, this,
                                                  engine::callfuncND_selector(&CZQPet::CBQuitGame));
        }
        return;
    }
    // Taken before the branches, because both reset the record's sub-care state.
    const int sub = info->getSubCareState();
    const PetData* row = getPetData();
    const int rewardExp = row ? row->getRewardExp() : 0;
    // The plain care needs action state 1. In another action state, with a sub state other than
    // bath or sleep, neither branch runs and just the toy values below are reset.
    if (info->getActionState() == 1 && sub != kSubCareBath && sub != kSubCareSleep) {
        // Comes before the sub-care state is set to 0, as it picks its motion and effect from that
        // state.
        PlayOnesCareAni();
        select();
        ReadPetCare(reply.text().c_str());
        info->setSubCareState(0);
        // Takes the sub-species' experience and adjusts it. From 100, a favour mark makes 150,
        // unless the pet is tired and off a stage object, which leaves 100. Without a mark a tired
        // pet gives 50 and others 100. Fractions are dropped: 25 with a mark gives 37.
        int reward = rewardExp;
        const bool tired = info->getCareState() == kCareStateTired;
        if (info->getFavorId() > 0) {
            if (info->getStageObjId() > 0 || !tired)
                reward = static_cast<int>(static_cast<int64_t>(reward) * 3 / 2);
            // The mark is used up by the care even when it brought no extra reward.
            info->setFavorId(0);
            removeFavor();
        } else if (tired) {
            reward /= 2;
        }
        rewardFlyOut(kFlyExp, reward);
        info->setCare(true);
    } else if (sub == kSubCareBath || sub == kSubCareSleep) {
        PlayOnesCareAni();
        select();
        info->setSubCareState(0);
        // Uses the same number as the experience reward, but shows it as gold.
        rewardFlyOut(kFlyGold, rewardExp);
        EffectVisible(true);
    }
    setPetToyPlayTime(-1);
    setPetToyFreePlay(false);
}

void CZQPet::CBQuitGame(engine::Node*, void*) { appApi().CZQGameLayer.QuitApp_MustOut(); }

void CZQPet::ReadPetCare(const char* xml)
{
    PetInfo* info = getPetInfo();
    if (!info)
        return;
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* node = root ? root->first_node("PetCareInfo") : nullptr;
    // With no care node the record goes back to plain values with a start of 0 and a duration of
    // 1, and the level is left alone.
    if (!node) {
        info->setActionState(1);
        info->setStartTime(0);
        info->setGoRibonTime(0);
        info->setDurationTime(1);
        return;
    }
    const int32_t start = attributeAs<int32_t>(root, "timestamp");
    info->setActionState(attributeAs<int32_t>(node, "CareKind"));
    info->setStartTime(start);
    info->setGoRibonTime(start);
    info->setDurationTime(saturated(static_cast<int64_t>(start) + 1));
    const int level = attributeAs<int32_t>(node, "PetLevel");
    // The steps from here on belong to a change of level; an unchanged level ends the method with
    // just the times and the action state renewed.
    if (level == info->getLevel())
        return;
    info->setLevel(level);
    // Read after the new level is stored, so the scale is the one for that level.
    const float scale = getLevelScale();
    setScale(scale);
    if (VAZPanZoomLayer* view = viewOf(*this)) {
        // The place is worked out afresh from the tile and not shifted from the present one, so
        // repeated levels do not add up their offsets. With a scale of 1.2 the pet is set 60 below
        // the tile's point.
        engine::Point at = view->getLocationFromTilePos(info->getMapPos(), true);
        const PetData* row = getPetData();
        if (row && row->getKind() > 0)
            at.y -= kLevelLift * scale;
        setPosition(at);
    }
    if (m_Shadow)
        m_Shadow->setPosition(kShadowPos);
    StartLevelUpAni(false);
    // Just each tenth level goes further: 29 to 30 passes, 30 to 31 stops here.
    if (level % 10 != 0)
        return;
    CSNGUser* user = playerObject();
    if (!user)
        return;
    // Levels 30, 70 and 100 go on to the collection record. The other tens, such as 40, just call
    // getCurrentCafeAppeal, whose result is not used.
    if (std::find(std::begin(kCollectionLevels), std::end(kCollectionLevels), level) == std::end(kCollectionLevels)) {
        user->getCurrentCafeAppeal(0);
        return;
    }
    const PetData* row = getPetData();
    PetCollection* entry = row ? user->getPetCollectedArray(row->getSubSpecies()) : nullptr;
    if (!entry)
        return;
    const int picture = getPetImage();
    // The picture number indexes the tables in setCollected, so one outside 0 to 5 is turned away
    // here.
    if (picture >= 0 && picture < kPictureCount)
        setCollected(*entry, picture, level);
}

// --- sleeping and waking -------------------------------------------------------------------

void CZQPet::setRestMotion(bool sleep)
{
    const PetInfo* info = getPetInfo();
    if (!info)
        return;
    RequestParams p(cafereq::playerCafeId());
    // The second value tells the directions apart, 1 for sleep and 0 for waking; the third is 0 in
    // both.
    p.add(info->getIndex()).add(sleep ? 1 : 0).add(0);
    // Each direction has its own answer method, so the answer need not say which one was asked
    // for.
    cafereq::post("CZQPet:7505", "pet", "go_sleeping_pet", p, this,
                  sleep ? httpresponse_selector(&CZQPet::recive_setRestMotion_On)
                        : httpresponse_selector(&CZQPet::recive_setRestMotion_Off),
                  "go_sleeping_pet");
}

void CZQPet::recive_setRestMotion_On(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    if (!reply.succeeded() || !info)
        return;
    // The flag and the motion follow the server's yes; until then, or after a failure, the pet
    // stays awake.
    info->setSleeping(true);
    if (m_stateMachine) {
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{kSleepMotion, 0});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
}

void CZQPet::recive_setRestMotion_Off(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    PetInfo* info = getPetInfo();
    if (!reply.succeeded() || !info)
        return;
    // Takes down a visible care effect, such as the one shown with the sleeping motion, before the
    // pet goes to standby.
    if (m_EffCareAni && m_EffCareAni->isVisible())
        petchild::dropChild(m_EffCareAni);
    // Takes over the HP from the answer. The pet wakes even when the answer holds no HP to read.
    read_go_sleeping_pet(reply.text().c_str());
    info->setSleeping(false);
    if (m_stateMachine)
        m_stateMachine->changeState(PET_FS_STANDBY);
}

void CZQPet::read_go_sleeping_pet(const char* xml)
{
    PetInfo* info = getPetInfo();
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    AnswerDocument::Node* root = doc.top();
    if (!info || !root || doc.result() == -1)
        return;
    AnswerDocument::Node* node = root->first_node("Sleeping");
    if (!node)
        return;
    // Adds the pet's HP and the HP gained, in 64 bits so the sum cannot overflow, and holds it at
    // the maximum: 80 and 30 with a maximum of 100 give 100.
    const int64_t hp = static_cast<int64_t>(attributeAs<int32_t>(node, "PHp")) + attributeAs<int32_t>(node, "PUpHp");
    info->setHP_Current(saturated(std::min<int64_t>(hp, info->getHP_Max())));
}

// --- dyeing --------------------------------------------------------------------------------

bool CZQPet::DoDye(bool flag)
{
    // Answers true when the request went out, which does not yet mean that the pet is dyed. The
    // cost and the three dye items are checked here first.
    const PetInfo* info = getPetInfo();
    const PetData* row = getPetData();
    if (!info || !row)
        return false;
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    // The cost is unsigned and the check takes an int, so a larger cost stops at INT32_MAX and
    // does not turn negative.
    const int cost = static_cast<int>(std::min<uint32_t>(row->getUpgradeCost(), INT32_MAX));
    bool paid = false;
    // Cost kind 1 is checked as cash and 2 as gold. With another kind, or without a controller,
    // paid stays false and nothing is sent.
    if (controller && row->getUpgradeCostKind() == 1)
        paid = controller->fnCheckCashGold(kGoodsCash, cost);
    else if (controller && row->getUpgradeCostKind() == 2)
        paid = controller->fnCheckCashGold(kGoodsGold, cost);
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    // Each of the three dye frames must be in storage in the full amount. With a need of 5,
    // holding 5, 4 and 5 is refused at the second. Missing object data is refused too.
    for (int frame = 0; frame < kDyeFrames; ++frame) {
        const ObjData* item = objects ? objects->FindObjData(kDyeType, kDyeSubtype, frame) : nullptr;
        if (!item || CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item) <
                         static_cast<int64_t>(row->getDyeMaterial()))
            return false;
    }
    // The cost check offered the shop itself; the dye does not go on.
    if (!paid)
        return false;
    RequestParams p(cafereq::playerCafeId());
    // The flag is sent reversed: true goes out as 0 and false as 1.
    p.add(info->getIndex()).add(flag ? 0 : 1);
    return cafereq::post("CZQPet:8508", "pet_salon", "dye_pet_at_salon", p, this,
                         httpresponse_selector(&CZQPet::dye_pet_at_salon_FromServer), "dye_pet_at_salon_FromServer");
}

void CZQPet::dye_pet_at_salon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Run through the central check alone; neither the pet's looks nor the storage is changed
    // here.
    const CurlAnswer reply(response);
}

// --- setting a stat ------------------------------------------------------------------------

void CZQPet::Send_set_stat(int stat)
{
    const PetInfo* info = getPetInfo();
    if (!info)
        return;
    RequestParams p(cafereq::playerCafeId());
    // The stat's number is passed on as given; its range is not checked here.
    p.add(info->getIndex()).add(stat);
    cafereq::post("CZQPet:9888", "pet", "set_stat", p, this, httpresponse_selector(&CZQPet::Recive_set_stat),
                  "set_stat");
}

// The answer gets the central check and nothing more, so the record's stats are not changed by it.
void CZQPet::Recive_set_stat(AsyncHttpClient*, AsyncHttpResponse* response) { const CurlAnswer reply(response); }

// --- links ---------------------------------------------------------------------------------

void installServerLinks(PetsApi& api)
{
    // Links the request methods of this part to the api. A node that is no pet is passed over
    // without a message, so callers learn nothing from the call.
    auto& pet = api.CZQPet;
    // Starts the request at once and without a gauge, unlike ServerPostBuyPetAfterGauge. The
    // method copes with both, since ending a gauge that is not there does nothing.
    pet.ServerPostBuyPet.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->ServerPostBuyPet();
    });
    pet.ServerPostSetPetPosition.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->ServerPostSetPetPosition();
    });
    pet.ServerPostSellPet.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->ServerPostSellPet();
    });
    pet.ServerPostCare.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->ServerPostCare();
    });
    pet.setRestMotion.link([](engine::Node* node, bool sleep) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->setRestMotion(sleep);
    });
    pet.CreatePet_Social_Inven.link([](engine::Node* node, int index) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->CreatePet_Social_Inven(index);
    });
}
