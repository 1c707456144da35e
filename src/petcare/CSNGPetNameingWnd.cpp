/*
 * Lets the player name a pet: a popup shows a preview copy of the pet beside a text field, checks
 * the typed name and sends it to the server. Opening stores the pet, the place it was opened from
 * and an optional hotel pet, and confirming reads these to choose between the hotel request and
 * the normal one. A name must pass the local rules before it is sent, and the server can still
 * refuse it, which keeps the popup open. Otherwise the normal request ends in a shared closing
 * step that leads back to the pet info or on to the quests.
 */
#include "petcare/CSNGPetNameingWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQOutLine.h"
#include "data/CZQPetData.h"
#include "data/CellConvert.h"
#include "data/PetData.h"
#include "engine/input/TextField.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "petcare/CSNGNew_PetInfo.h"
#include "petcare/PetPreviewCopy.h"
#include "petcare/PetcareApi.h"
#include "engine/render/LabelTTF.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "player/UserData.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kCategory = "pet";
constexpr const char* kCommand = "update_pet_name";
constexpr const char* kChineseLanguage = "Language_zh";
// The demand type of a finished naming.
constexpr int kNamingDemand = 13;
// A first-level player's naming ends with the avatar at the door, one point above it.
constexpr int kTutorialLevel = 1;
constexpr int kAvatarAtDoor = 4;
constexpr engine::Point kAboveDoor{0, 1};
// A hint of the naming window for the pets of sub-species 2.
constexpr int kHintSubSpecies = 2;
constexpr int kNamingHint = 8;
constexpr int kPreviewZ = 100;
constexpr float kPreviewRaise = 1.3f;
constexpr int kPreviewDirection = 3;
// Bytes of a UTF-8 character by its lead byte; continuation and invalid bytes stand alone.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    // Bytes from 0xF8 up also arrive here, because the first test ends at 0xF7, and they count as
    // one byte. Continuation bytes, 0x80 to 0xBF, fall through to the last return.
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

// --- the name rule -------------------------------------------------------------------------------

int CSNGPetNameingWnd::nameWidth(std::string_view name)
{
    int width = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(name[i]));
        // Width is counted in columns and not in bytes: a one-byte character takes 1 and a longer
        // one 2. "Ab" is 2 wide, and two Chinese characters of three bytes each are 4 wide, not 6.
        width += length > 1 ? 2 : 1;
        // A character cut short by the end is one character; nothing past the end is read.
        i += std::min(length, name.size() - i);
    }
    return width;
}

// Returns the text id of the first broken rule, or 0 for an accepted name, so the caller can pass
// the result straight on as the message body. The word check runs last, on names that already
// passed the simple rules.
int CSNGPetNameingWnd::nameRefusal(std::string_view name)
{
    if (name.empty())
        return kTextEmpty;
    // The first offending character decides the message: "a b,c" is refused for the blank, "a,b c"
    // for the comma.
    for (char c : name) {
        if (c == ',')
            return kTextComma;
        if (c == ' ')
            return kTextBlank;
    }
    if (nameWidth(name) > kMaxWidth)
        return kTextTooLong;
    if (appApi().CZQGameLayer.CheckBadWord(std::string(name)))
        return kTextBadWord;
    return 0;
}

bool CSNGPetNameingWnd::checkName(const char* name)
{
    // A null name is read as an empty one and refused as such, since a string_view must not be
    // built from a null pointer.
    const int refusal = nameRefusal(name ? std::string_view(name) : std::string_view());
    if (refusal == 0)
        return true;
    // The bad word is an OK box; the others offer the keyboard again.
    if (refusal == kTextBadWord)
        CZQWndControler::messageBox(kTextTitle, refusal);
    else
        refuse(kTextTitle, refusal);
    return false;
}

// Asks with a yes/no box whose answer goes to OnKeyboard, so both the local rules and the server's
// refusals lead back to typing through the same path.
void CSNGPetNameingWnd::refuse(int title, int body)
{
    CZQWndControler::messageBox(title, body, this, engine::callfuncND_selector(&CSNGPetNameingWnd::OnKeyboard),
                                MSGBOX_YESNO);
}

void CSNGPetNameingWnd::OnKeyboard(engine::Node*, void* data)
{
    // Null data leaves the keyboard closed; otherwise the text field takes the input again.
    if (data && m_nameInput)
        m_nameInput->attachWithIME();
}

// --- layout --------------------------------------------------------------------------------------

CSNGPetNameingWnd::CSNGPetNameingWnd() = default;
CSNGPetNameingWnd::~CSNGPetNameingWnd() = default;

CSNGPetNameingWnd* CSNGPetNameingWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetNameingWnd>(WndSlot::PetNameingWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetNameingWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    // The cast gives null for a control of another kind, and setShow then skips the preview.
    if (index == kPetImage)
        m_petImage = dynamic_cast<CZQImageWnd*>(w);
    return w;
}

bool CSNGPetNameingWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    if (CZQBaseSpriteWnd* box = WndAtIndex(kNameBox)) {
        const stWndInfo* info = box->getWindInfo();
        // The layout's FixWidth serves as the font size here; a missing or zero value falls back
        // to 18.
        const float size = info && info->FixWidth ? static_cast<float>(info->FixWidth) : 18.0f;
        // An empty font name is the engine's default font.
        const bool chinese = appApi().CZQGameLayer.getLanguage() == kChineseLanguage;
        m_nameInput = engine::TextField::create("", box->getContentSize(), engine::TextHAlignment::Center,
                                                chinese ? std::string() : std::string(kFont), size);
        if (m_nameInput) {
            if (info)
                m_nameInput->setColor(engine::Color3B{info->ColorR, info->ColorG, info->ColorB});
            // The field copies the anchor and position of the name box and sits one step above it,
            // so it covers the box exactly. The box stays the touch target, and its index is what
            // EventPro handles.
            m_nameInput->setVerticalAlignment(engine::TextVAlignment::Center);
            m_nameInput->setAnchorPoint(box->getAnchorPoint());
            m_nameInput->setPosition(box->getPosition());
            addChild(m_nameInput, box->getZOrder() + 1);
        }
    }
    // Naming engine::Node calls the base version directly, so an override in the window classes
    // does not run while the layout is still being read.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening -------------------------------------------------------------------------------------

void CSNGPetNameingWnd::setShow(CZQPet* pet, const std::string&, bool fromPetInfo, HotelPetInfo* hotelPet)
{
    if (!pet)
        return;
    // The first show reads the layout; the show after it brings the window over the backdrop.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    setVisible(true);
    m_fromPetInfo = fromPetInfo;
    m_showPet = pet;
    m_hotelPet = hotelPet;
    // Create_DummyPet uses the image's size and position without testing it, so this check must
    // stay in front of the call.
    if (m_petImage)
        Create_DummyPet(pet);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, -1, WND_MSG_ENDED);
    const PetData* kind = pet->getPetData();
    setLabel(kKindName, kind ? kind->getName() : std::string());
    // The field opens with the pet's current name, so confirming without typing sends that name
    // again.
    if (m_nameInput)
        m_nameInput->setString(pet->getPetInfo() ? pet->getPetInfo()->getUserName() : std::string());
    if (kind && kind->getSubSpecies() == kHintSubSpecies)
        questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(kNamingHint);
}

void CSNGPetNameingWnd::Create_DummyPet(CZQPet* pet)
{
    // The earlier preview goes before a new copy is made, so opening the window again does not
    // leave two pets in it.
    petpreview::drop(m_dummyPet);
    CZQPet* copy = pet ? petpreview::make(*pet) : nullptr;
    if (!copy) {
        CZQWndControler::messageBox(kTextNoPreviewTitle, kTextNoPreview);
        return;
    }
    if (engine::LabelTTF* name = copy->getPetNameLabel())
        name->setVisible(false);
    copy->ChangeDirection(kPreviewDirection);
    copy->ChangeMotion(1);
    copy->fnChangeParent(this, kPreviewZ, 0);
    const engine::Size size = m_petImage->getContentSize();
    // For an image of 200 by 100 the copy stands 100 to the right of the image's position and 130
    // below it.
    copy->setPosition(m_petImage->getPosition() + engine::Point{size.width * 0.5f, -size.height * kPreviewRaise});
    m_dummyPet = copy;
}

// --- touches -------------------------------------------------------------------------------------

int CSNGPetNameingWnd::EventPro(stWndEventPrc event)
{
    // Every touch message first takes the keyboard away, whatever was touched; the name box case
    // then attaches it again.
    if (m_nameInput)
        m_nameInput->detachWithIME();
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kNameBox:
        if (m_nameInput) {
            // Touching the box clears the old text, so the player types a whole new name instead
            // of editing the current one.
            m_nameInput->setString("");
            m_nameInput->attachWithIME();
            m_nameInput->setVisible(true);
        }
        break;
    case kConfirm: confirm(); break;
    default: break;
    }
    return 1;
}

// --- pet/update_pet_name -------------------------------------------------------------------------

void CSNGPetNameingWnd::confirm()
{
    const std::string name = m_nameInput ? m_nameInput->getString() : std::string();
    // A failed check has already shown its own box, so nothing more is reported here.
    if (!checkName(name.c_str()) || name.empty() || !m_showPet)
        return;
    // A hotel pet is renamed through the hotel window's own request. This path returns before
    // finish(), so it runs no story or quest step and changes no record here.
    if (m_hotelPet) {
        petcareApi().CSNGPetHotelPetInfoWnd.send_change_pet_name_at_hotel(name);
        setVisible(false);
        return;
    }
    PetInfo* record = m_showPet->getPetInfo();
    if (!record)
        return;
    // The values are the cafe id, the pet's index, its map position cut to whole numbers, and the
    // name last. Keep this order, since they are added without names.
    RequestParams params(cafereq::playerCafeId());
    params.add(record->getIndex())
        .add(static_cast<int>(record->getMapPos().x))
        .add(static_cast<int>(record->getMapPos().y))
        .add(name);
    CurlApi api;
    const bool sent = api.easyCmdCurlByPost(kCategory, kCommand, params.text(), false);
    const int result = sent ? clampTo<int>(api.getResult()) : 0;
    // Both refusals return before finish(), so the popup and the stored pet remain and the player
    // can try another name.
    if (result == kResultBadWord) {
        refuse(kTextServerTitle, kTextServerBadWord);
        return;
    }
    if (result == kResultTaken) {
        refuse(kTextServerTitle, kTextServerTaken);
        return;
    }
    if (result == kRenamed) {
        // The local record and the label over the pet change only after the server has answered
        // kRenamed, so they do not run ahead of it.
        record->setUserName(name);
        if (engine::LabelTTF* label = m_showPet->getPetNameLabel()) {
            label->setString(name);
            // The outline is redone after the new text is set, because it has to match the label's
            // new shape.
            CZQOutLine::_OutLineInstance->changeOutLine(label);
        }
        m_showPet->setNameVisible(true);
    }
    finish();
}

void CSNGPetNameingWnd::finish()
{
    if (m_nameInput)
        m_nameInput->setString("");
    setVisible(false);
    // This local reference keeps the pet alive through the calls below, even if one of them makes
    // the window let go of it.
    const engine::RefPtr<CZQPet> pet = m_showPet;
    if (m_fromPetInfo) {
        if (CSNGNew_PetInfo* info = CSNGNew_PetInfo::shared())
            info->setShow(pet.get());
    } else {
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
    }
    questsApi().CSNGStoryMgr.updateStory();
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kNamingDemand);
    const UserData* player = cafereq::playerRecord();
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CSNGBaseMapMgr* maps = view ? view->getMapMgr() : nullptr;
    // Needs a level 1 player, a current map view and a door. With the door at (5, 7) the avatar is
    // sent to (5, 8).
    if (player && player->getLevel() == kTutorialLevel && maps)
        if (const std::optional<MapObjectView> door = maps->getDoor())
            view->Avata_setPosition_And_Move(kAvatarAtDoor, 0, door->mapPos + kAboveDoor);
}
