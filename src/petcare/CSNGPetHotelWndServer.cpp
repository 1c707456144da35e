// The pet hotel's server commands: the lodger list (pet_hotel/get_pet_hotel_info), the move of a
// lodger to another room (exchange_pet_info_at_hotel), and the swap with a cafe pet that the pet
// chooser's answer applies.
#include "petcare/CSNGPetHotelWnd.h"

#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "pet_hotel";
constexpr const char* kInfoCommand = "get_pet_hotel_info";
constexpr const char* kInfoTag = "CSNGPetHotelWnd::recive_hotel_pet";
constexpr const char* kExchangeCommand = "exchange_pet_info_at_hotel";
constexpr const char* kExchangeGate = "CSNGPetHotelWnd:exchange";
constexpr const char* kExchangeTag = "CSNGPetHotelWnd::recive_exchange_pet";
constexpr const char* kSwapCommand = "change_pet_at_hotel";
constexpr int kMissionHotel = 16;
constexpr unsigned short kSwapMotion = 1;
constexpr int kSwapResultMode = 2;

// Serves as the name lookup that pethotel::readLodgers calls for a kind. A missing table or a kind
// without a row gives nullopt instead of an empty string, so the reader can tell an unknown kind
// from one with a blank name.
std::optional<std::string> tableName(int kind)
{
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* data = pets ? pets->getPetData(kind) : nullptr;
    if (!data)
        return std::nullopt;
    return data->getName();
}

// Falls back to 0 when the table or the kind's row is missing, so the swap's log line and
// m_swappedOut can hold a 0.
int subSpeciesOf(int kind)
{
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* data = pets ? pets->getPetData(kind) : nullptr;
    return data ? data->getSubSpecies() : 0;
}

// What changes hands in a swap. It holds copies, so it stays valid while the record it was read
// from is overwritten.
struct Looks {
    int32_t skin = 0;
    int16_t colours[3] = {};
    std::string name;
};

Looks looksOf(const PetInfo& r)
{
    return Looks{r.getSkinKindIndex(), {r.getType_1_Color(), r.getType_2_Color(), r.getType_3_Color()}, r.getUserName()};
}

// Changes the record alone. The actor on screen follows when applySkin reads that record, so
// applySkin has to come after this.
void wear(PetInfo& r, const Looks& l)
{
    r.setSkinKindIndex(l.skin);
    r.setType_1_Color(l.colours[0]);
    r.setType_2_Color(l.colours[1]);
    r.setType_3_Color(l.colours[2]);
    r.setUserName(l.name);
}

// The actor takes the look of its new skin kind (its own record when the kind has none).
void applySkin(CZQPet& pet)
{
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetInfo* r = pet.getPetInfo();
    PetData* skin = r && pets ? pets->getPetData(r->getSkinKindIndex()) : nullptr;
    if (!skin)
        skin = pet.getPetData();
    pet.setSkinPetData(skin);
    if (skin)
        for (const PetData::LOOK& l : skin->getLooks())
            pet.SetLooks(static_cast<unsigned short>(l.part), static_cast<unsigned short>(l.look));
    // The name travels with the looks: wear has already put the other pet's name into the record,
    // so the label is set again from there.
    if (engine::LabelTTF* label = pet.getPetNameLabel(); label && r)
        label->setString(r->getUserName());
    pet.ChangeMotion(kSwapMotion);
}

} // namespace

// --- pet_hotel/get_pet_hotel_info ----------------------------------------------------------------

void CSNGPetHotelWnd::sendserver_hotel_pet(bool fromLogin)
{
    m_loginRead = fromLogin;
    // At login no request is sent: the answer the game layer already holds is parsed, if there is
    // one, and no page is drawn. The hotel mission is counted here because this path returns
    // before afterListRead, which counts it for the requested list.
    if (fromLogin) {
        const std::string kept = appApi().CZQGameLayer.getget_pet_hotel_info();
        if (!kept.empty())
            readLodgers(kept.c_str());
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionHotel, 1, 0, 0, 0, 0, 0);
        m_monthlyHelp = false;
        return;
    }
    // The list read passes no gate: the hotel opens on it even while another request is out.
    cafereq::send(kCategory, kInfoCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGPetHotelWnd::recive_hotel_pet), kInfoTag);
}

void CSNGPetHotelWnd::recive_hotel_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded())
        readLodgers(reply.text().c_str());
    // Runs after a failed answer too, so the page is set and the mission counted with the list
    // already held. Emptiness is tested after readLodgers, on the list that is now current.
    afterListRead(reply.passed(), reply.passed() && m_lodgers.empty());
}

void CSNGPetHotelWnd::readLodgers(const char* answer)
{
    // Parsed into a separate list first: an answer that can't be read leaves the old lodgers and
    // the pointers into them untouched.
    std::optional<pethotel::Lodgers> read = pethotel::readLodgers(answer, tableName);
    if (!read)
        return;
    // The records the window points at go with the old list.
    m_selectedLodger = nullptr;
    m_moving = nullptr;
    m_moveTarget = nullptr;
    if (CSNGPetHotelPetInfoWnd* info = CSNGPetHotelPetInfoWnd::shared())
        info->forgetLodger();
    m_lodgers = std::move(*read);
}

void CSNGPetHotelWnd::afterListRead(bool answered, bool empty)
{
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    const bool checkQuestShown = ctrl && ctrl->getWnd(WndSlot::CheckQuestWnd) && ctrl->getWnd(WndSlot::CheckQuestWnd)->isVisible();
    // An unanswered request opens nothing. An empty hotel leads to the gacha window only while the
    // hotel is visible and the check quest window is not; the monthly help flag opens the same
    // window without either condition, and is cleared below so that it works for one read.
    if (answered && empty && isVisible() && !checkQuestShown)
        petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, false);
    else if (answered && m_monthlyHelp)
        petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, false);
    if (m_newPet) {
        m_newPet = true;
        ChangePage_LastRoom();
    } else {
        Change_Page(m_page);
    }
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionHotel, 1, 0, 0, 0, 0, 0);
    m_monthlyHelp = false;
}

// --- pet_hotel/exchange_pet_info_at_hotel --------------------------------------------------------

void CSNGPetHotelWnd::sendserver_exchange_pet(HotelPetInfo* target)
{
    if (!m_moving || !target)
        return;
    m_moveTarget = target;
    RequestParams params(cafereq::playerCafeId());
    params.add(m_moving->id).add(target->id);
    // The moving lodger's id goes first, then the target's. When post returns false the move is
    // given up here, so that neither the target nor the move mode is left behind.
    if (!cafereq::post(kExchangeGate, kCategory, kExchangeCommand, params, this,
                       httpresponse_selector(&CSNGPetHotelWnd::recive_exchange_pet), kExchangeTag)) {
        m_moveTarget = nullptr;
        endMove();
    }
}

void CSNGPetHotelWnd::recive_exchange_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Both pointers are taken and cleared before the answer is judged, so success and failure
    // alike end the move.
    HotelPetInfo* moved = std::exchange(m_moving, nullptr);
    HotelPetInfo* target = std::exchange(m_moveTarget, nullptr);
    if (reply.succeeded()) {
        // readLodgers clears these pointers if a new list arrives while the move is out. With no
        // records left to swap, the window closes instead of showing rooms that may differ from
        // the server's.
        if (!moved || !target) {
            ChangePet_ArrowControl(false);
            setShow_PetHotelWnd(false);
            return;
        }
        // The ids name the rooms on the server: they stay, the pets change places.
        std::swap(moved->kind, target->kind);
        // For example, room id 7 with kind 100 and room id 12 with kind 200 end as id 7 with kind
        // 200 and id 12 with kind 100.
        std::swap(moved->name, target->name);
        std::swap(moved->colours, target->colours);
        ChangePet_ArrowControl(false);
        Create_HotelPet();
        return;
    }
    ChangePet_ArrowControl(false);
}

// --- the swap with a cafe pet --------------------------------------------------------------------

void CSNGPetHotelWnd::Change_Pet(CZQPet* cafePet)
{
    CZQPet* lodgerPet = m_selectedPet.get();
    if (!lodgerPet || !cafePet || !lodgerPet->getPetInfo() || !cafePet->getPetInfo())
        return;
    PetInfo& cafe = *cafePet->getPetInfo();
    PetInfo& hotel = *lodgerPet->getPetInfo();
    // A list read can clear the selected lodger while its actor is still held; then only the two
    // actors' records change. This has to precede wear, which overwrites the cafe record read
    // here.
    if (m_selectedLodger) {
        // A cafe pet wearing no skin wears its own kind: that kind goes to the room.
        const PetData* base = cafePet->getPetData();
        m_selectedLodger->kind = cafe.getSkinKindIndex() != 0 ? cafe.getSkinKindIndex() : base ? base->getKind() : 0;
        m_selectedLodger->colours = {static_cast<uint8_t>(cafe.getType_1_Color()), static_cast<uint8_t>(cafe.getType_2_Color()),
                                     static_cast<uint8_t>(cafe.getType_3_Color())};
        m_selectedLodger->name = cafe.getUserName();
    }
    // Both looks are copied before either record is written; otherwise the second wear would hand
    // a pet its own looks back.
    const Looks wasCafe = looksOf(cafe);
    Looks wasHotel = looksOf(hotel);
    // Skin 0 means the pet wears its own kind, and on the cafe pet that would be the wrong one. A
    // lodger of kind 100 without a skin therefore hands over 100.
    if (wasHotel.skin == 0 && lodgerPet->getPetData())
        wasHotel.skin = lodgerPet->getPetData()->getKind();
    wear(cafe, wasHotel);
    wear(hotel, wasCafe);
    applySkin(*cafePet);
    applySkin(*lodgerPet);
    if (engine::LabelTTF* label = lodgerPet->getPetNameLabel())
        label->setColor(engine::Color3B{255, 255, 255});
    petcareApi().CSNGPetHotelPetSelectWnd.setShow_HotelPetSelectWnd(true, kSwapResultMode, 0, lodgerPet, cafePet);
    // Read after wear, so hotelSub belongs to the look that came in from the cafe and cafeSub to
    // the one that left the hotel, which is also what m_swappedOut collects.
    const int hotelSub = subSpeciesOf(hotel.getSkinKindIndex());
    const int cafeSub = subSpeciesOf(cafe.getSkinKindIndex());
    CZQOrvaneLog::instance().SendLog(kCategory, kSwapCommand,
                                       "BP:" + std::to_string(hotelSub) + "; CP:" + std::to_string(cafeSub));
    m_swappedOut.push_back(cafeSub);
    Create_HotelPet();
}
