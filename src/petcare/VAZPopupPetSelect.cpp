/*
 * Lets the player pick one pet for an object of the cafe and sends it there. fnSetShow remembers
 * the object, fills the icon and labels and has the list build one row per pet; each row shows a
 * preview copy of its pet. A released touch on a row goes through the shared chooser to selectRow,
 * which moves the mark and stores the row's index. The send button leads to sendSelected, which
 * looks that index up in a freshly made pet list, checks pet and object, and for a rest object
 * reports the new place to the server before the pet leaves its old one.
 */
#include "petcare/VAZPopupPetSelect.h"

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/render/LabelTTF.h"
#include "petcare/PetPreviewCopy.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "pets/PetWalk.h"
#include "player/CSNGObjectInfo.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;

constexpr int kTypePetToy = 2;
constexpr int kTypeRest = 73;
constexpr std::size_t kTextBuffer = 64;
// The preview pet faces the player, standing in motion 1.
constexpr unsigned char kPreviewFacing = 3;
constexpr uint16_t kPreviewMotion = 1;
constexpr int kPreviewDepth = 100;
constexpr float kPreviewRaise = 1.6f;

// Empty when no cafe is shown or no object is given. The list is asked for anew by the rows, by
// fnSetShow and by sendSelected, so a row index means a position in the present list and must be
// checked against its size.
std::vector<CZQPet*> petsFor(CSNGCatInnerObj* object)
{
    const CZQPetMgr* pets = CZQPetMgr::shown();
    return pets && object ? pets->fnPetTotalCount(object) : std::vector<CZQPet*>();
}

// A rest object of map layer 0 by its server id, or none.
CSNGCatInnerObj* restObjectOf(int serverId)
{
    // An id of 0 or less means the pet rests nowhere. An object that is gone or is no rest object
    // gives null too, so the caller has nothing to leave.
    CSNGCatInnerObjMgr* layer = serverId > 0 ? cafe_layers::shown(0) : nullptr;
    CSNGCatInnerObj* object = layer ? layer->getInnerObj_at_DBIndex(serverId) : nullptr;
    return object && VAZPopupPetSelect::isRestObject(*object) ? object : nullptr;
}

} // namespace

// --- a row ------------------------------------------------------------------------------------

VAZPopupPetSelectItem::~VAZPopupPetSelectItem()
{
    petpreview::drop(m_dummy);
}

CZQBaseSpriteWnd* VAZPopupPetSelectItem::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
}

// Fills the row for a position in the list. An index past the pets hides the row, as does a
// chooser without an object, since its pet list is empty.
void VAZPopupPetSelectItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    VAZPopupPetSelect* chooser = VAZPopupPetSelect::shared();
    const std::vector<CZQPet*> pets = petsFor(chooser ? chooser->getObject() : nullptr);
    if (index < 0 || static_cast<std::size_t>(index) >= pets.size()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    CZQPet* pet = pets[static_cast<std::size_t>(index)];
    const PetInfo* info = pet->getPetInfo();
    if (WndAtIndex(kStand))
        Create_DummyPet(pet);
    wndctl::putText(WndAtIndex(kName), info ? info->getUserName() : std::string());
    // The mark is set here only while fnSetShow fills the list, where it goes to row 0 to match
    // m_selected. Later fills leave it to selectRow.
    if (chooser && chooser->isFillingAtOpening())
        setFocusImg(index == 0);
    if (auto* rate = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kRate)))
        rate->setProgressPercent(info ? static_cast<float>(info->getRate()) : 0.0f);
    // A text that fails the format check gives an empty label instead of a broken one.
    wndctl::putText(WndAtIndex(kLevel), formatChecked(text(kTextLevel), kTextBuffer, "chooser level",
                                                      info ? static_cast<int>(info->getLevel()) : 0)
                                            .value_or(std::string()));
    m_row = index;
}

// Shows a copy, so the pet in the cafe is neither moved nor turned. The former copy is dropped
// first, which keeps a refilled row at one preview.
void VAZPopupPetSelectItem::Create_DummyPet(CZQPet* pet)
{
    petpreview::drop(m_dummy);
    if (!pet)
        return;
    CZQPet* copy = petpreview::make(*pet);
    if (!copy) {
        cafereq::messageBox(114, 12122);
        return;
    }
    m_dummy = copy;
    if (engine::LabelTTF* name = copy->getPetNameLabel())
        name->setVisible(false);
    copy->ChangeDirection(kPreviewFacing);
    if (fsm::StateMachine<CZQPet>* machine = copy->getStateMachine()) {
        // The message carrying motion 1 is handed over before the change to the state it is meant
        // for.
        machine->sendMsg(PET_FS_CHANGEMOTION, {kPreviewMotion, 0});
        changePetState(copy, PET_FS_CHANGEMOTION);
    }
    copy->fnChangeParent(this, kPreviewDepth, 0);
    if (const CZQBaseSpriteWnd* stand = WndAtIndex(kStand)) {
        const engine::Size size = stand->getContentSize();
        // Centred across the stand and placed 1.6 stand heights below its position value: a stand
        // at 100, 200 that is 60 wide and 20 high puts the pet at 130, 168.
        copy->setPosition(stand->getPositionX() + size.width * 0.5f, stand->getPositionY() - size.height * kPreviewRaise);
    }
}

void VAZPopupPetSelectItem::setFocusImg(bool on)
{
    showWnd(WndAtIndex(kFocus), on);
}

bool VAZPopupPetSelectItem::getFocusImg() const
{
    // The cast is needed because WndAtIndex cannot be called on a const row; the mark is only
    // read.
    const CZQBaseSpriteWnd* mark = const_cast<VAZPopupPetSelectItem*>(this)->WndAtIndex(kFocus);
    return mark && mark->isVisible();
}

int VAZPopupPetSelectItem::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED)
        if (VAZPopupPetSelect* chooser = VAZPopupPetSelect::shared())
            chooser->selectRow(this);
    return 1;
}

// --- the chooser ------------------------------------------------------------------------------

VAZPopupPetSelect* VAZPopupPetSelect::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPopupPetSelect>(WndSlot::PopupPetSelect) : nullptr;
}

bool VAZPopupPetSelect::isRestObject(const CSNGCatInnerObj& object)
{
    const ObjData* row = object.getObjData();
    if (!row)
        return false;
    // Type 73 always counts as a rest object, type 2 only with a charge time of 0. A toy with a
    // charge time of 30 can still be chosen for, but sendSelected then leaves the pet's stage id
    // and the server message out.
    return row->getType() == kTypeRest || (row->getType() == kTypePetToy && row->getChargeTime() == 0);
}

CZQBaseSpriteWnd* VAZPopupPetSelect::getReadChildWnd(int kind, int index)
{
    return makeListChild(kind, index, kRowTemplate, kList, m_list,
                         [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPopupPetSelectItem()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZPopupPetSelect::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZPopupPetSelect::fnSetShow(bool show, CSNGCatInnerObj* object)
{
    if (!getPreLoad())
        setVisible(false);
    const ObjData* row = object ? object->getObjData() : nullptr;
    // A missing object or one without data closes the chooser, even when show is true.
    if (!show || !row) {
        setVisible(false);
        return;
    }
    // Agrees with the mark that setItemWnd puts on row 0 during the opening, so sending without
    // touching a row sends the first pet.
    m_selected = 0;
    m_object = object;

    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = kinds ? kinds->getObjInfo(row->getType(), row->getSubtype()) : nullptr;
    std::string icon = entry ? entry->getFileName() : std::string();
    // Turns "sofa.spr" into "sofa_icon.spr"; a name that already contains "_icon" is kept. A name
    // without ".spr" is taken whole and gets the same ending.
    if (!icon.empty() && icon.find("_icon") == std::string::npos)
        icon = icon.substr(0, icon.find(".spr")) + "_icon.spr";
    if (CZQBaseSpriteWnd* image = WndAtIndex(kIcon); image && !icon.empty()) {
        image->setWndImage(icon.c_str(), row->getSpriteframe(), true);
        image->fnImgSort(0);
    }
    setLabel(kBonus, "+ " + std::to_string(row->getBasicQueue()));
    setLabel(kName, row->getName());

    const std::vector<CZQPet*> pets = petsFor(object);
    if (pets.empty()) {
        cafereq::messageBox(kTextNoPetTitle, kTextNoPet);
        setVisible(false);
        return;
    }
    setVisible(true);
    if (m_list) {
        // True just while the rows are filled below, so that setItemWnd can tell the opening from
        // later fills.
        m_opening = true;
        m_list->settotalItemCount(static_cast<unsigned>(pets.size()));
        m_list->updateScrollWnd(true, 0);
        m_opening = false;
    }
}

void VAZPopupPetSelect::selectRow(VAZPopupPetSelectItem* row)
{
    // Clears the mark on all rows of the list first, so that one row at most carries it.
    if (m_list)
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (auto* other = dynamic_cast<VAZPopupPetSelectItem*>(slot))
                other->setFocusImg(false);
    row->setFocusImg(true);
    m_selected = row->getRowIndex();
}

int VAZPopupPetSelect::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kSend)
        sendSelected();
    else if (event.index == kClose)
        setVisible(false);
    return 1;
}

// Works in a fixed order: checks, the walk, the server message, leaving the old rest object, then
// the action on the new one. Until the server message nothing about the pet's resting place is
// changed, so an early return needs no undoing.
void VAZPopupPetSelect::sendSelected()
{
    // Held: a send may take the object off the map.
    const engine::RefPtr<CSNGCatInnerObj> object = m_object;
    const ObjData* row = object ? object->getObjData() : nullptr;
    const std::vector<CZQPet*> pets = petsFor(object.get());
    // The pet list may have become shorter since the row was chosen; an index beyond it sends
    // nothing and leaves the chooser open.
    if (!row || m_selected < 0 || static_cast<std::size_t>(m_selected) >= pets.size())
        return;
    if (row->getWorkspaceX() == 0 || row->getWorkspaceY() == 0)
        return;
    // Holds the pet through the calls below, as the list itself has bare pointers.
    const engine::RefPtr<CZQPet> pet(pets[static_cast<std::size_t>(m_selected)]);
    PetInfo* info = pet->getPetInfo();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const PetData* kind = pet->getPetData();
    CSNGObjectInfo* placed = object->getObjInfo();
    if (!info || !placed || !table || !kind ||
        !table->isReactionObject(placed->getObjType(), placed->getObjSubType(), kind->getKind())) {
        cafereq::messageBox(kTextNoReactionTitle, kTextNoReaction);
        return;
    }
    // Every refusal comes before the walk: a refused pet keeps its place and its sofa.
    const bool rest = isRestObject(*object);
    if (rest) {
        if (appApi().CZQGameLayer.getisFriendMap())
            return;
        if (info->getLevel() == 0) {
            cafereq::messageBox(kTextBabyTitle, kTextBaby);
            return;
        }
    }
    if (!pet->CollisionAttObj(0, object.get(), 0))
        return;
    // Read before the new id overwrites it; it is needed both for undoing a refused send and for
    // finding the object to leave.
    const int32_t formerStage = info->getStageObjId();
    const CSNGCatInnerObj* former = restObjectOf(formerStage);
    // False when the pet already rests on the chosen object, which it must not be made to leave.
    const bool leaves = former && former != object.get();
    const auto newStage = static_cast<int32_t>(placed->getObjsId());
    if (rest) {
        // Set before the message goes out, so the pet already carries its new place while it is
        // sent; a refusal puts the old id back.
        info->setStageObjId(newStage);
        if (!object->SendServerMsg_StageObj(pet.get(), 1)) {
            // The server kept the pet where it was: so does the pet.
            info->setStageObjId(formerStage);
            return;
        }
    }
    if (leaves) {
        // The former rest object is left only once the server took the new one.
        info->setStageObjId(formerStage);
        pet->fnPetSofaActionPlay(false);
        if (rest)
            info->setStageObjId(newStage);
    }
    object->AttrObjAction(pet.get());
    object->setSound();
    setVisible(false);
}
