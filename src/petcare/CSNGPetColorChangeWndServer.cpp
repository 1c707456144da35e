// The dye salon's two commands: a pet's colour part dyed with a material (the server draws the
// colour) and dye materials bought for gold. Only Result 1 changes the pet, the storage or the
// list; the bought materials go into storage then, not when the purchase is asked.
#include "petcare/CSNGPetColorChangeWnd.h"

#include <sstream>
#include <utility>

#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"

namespace {

constexpr const char* kCategory = "pet_salon";
constexpr const char* kDyeCommand = "dye_pet_part_with_mat";
constexpr const char* kDyeCouponLog = "dye_pet_part_with_mat_coupon";
constexpr const char* kDyeGate = "CSNGPetColorChangeWnd:1740";
constexpr const char* kDyeTag = "CSNGPetColorChangeWnd::recive_dye_pet";
constexpr const char* kBuyCommand = "buy_pet_dye_mat";
constexpr const char* kBuyGate = "CSNGPetColorChangeWnd:1662";
constexpr const char* kBuyTag = "CSNGPetColorChangeWnd::sendserver_buy_pet_dye_mat";
// Village quest kinds: a dye, a dye of a sub-species.
constexpr int kQuestDye = 24;
constexpr int kQuestDyeKind = 67;
// Monthly event missions counting a dye.
constexpr int kEventDye = 15;
constexpr int kEventDyeType2 = 17;
constexpr int kPointAction = 9;
constexpr engine::Point kPointAt{400, 240};
constexpr int kTextCapacity = 512;

// The part is the salon's zero-based index: 0 and 1 pick the first two colours, and every other
// value lands on the third, so callers must pass 0 to 2.
void setColour(PetInfo& r, int part, int16_t colour)
{
    if (part == 0)
        r.setType_1_Color(colour);
    else if (part == 1)
        r.setType_2_Color(colour);
    else
        r.setType_3_Color(colour);
}

} // namespace

// Builds the item text the buy command sends: type#subtype#frame#count per material, joined by
// '^'. sendserver_buy_pet_dye_mat splits the same format again, so the two must change together.
std::string CSNGPetColorChangeWnd::itemText(const std::vector<std::pair<const ObjData*, int>>& materials)
{
    std::string out;
    for (const auto& [m, count] : materials) {
        // Null entries are skipped without leaving a stray separator, since '^' is written only
        // once the text already holds an entry.
        if (!m)
            continue;
        // Type 9, subtype 39, frame 4, count 2 gives "9#39#4#2"; a second material with frame 5
        // and count 1 makes it "9#39#4#2^9#39#5#1".
        out += (out.empty() ? "" : "^") + std::to_string(int{m->getType()}) + "#" + std::to_string(int{m->getSubtype()}) +
               "#" + std::to_string(int{m->getSpriteframe()}) + "#" + std::to_string(count);
    }
    return out;
}

// --- pet_salon/dye_pet_part_with_mat -------------------------------------------------------------

void CSNGPetColorChangeWnd::sendserver_dye_pet(ObjData* material)
{
    // One dye may be under way at a time: m_dyeAsked stays set until recive_dye_pet takes it. The
    // gate stands last in the condition, so it is not consulted when an earlier check already
    // refuses.
    if (!material || !m_pet || !m_pet->getPetInfo() || m_dyeAsked || !cafereq::passGate(kDyeGate))
        return;
    if (!m_material || materialRefused(m_material))
        return;
    RequestParams params(cafereq::playerCafeId());
    // The salon counts parts from 0 but the server is sent 1 to 3, so part 2 goes out as 3.
    params.add(m_pet->getPetInfo()->getIndex()).add(int{m_part} + 1);
    params.add(int{material->getType()}).add(int{material->getSubtype()}).add(int{material->getSpriteframe()});
    // Pet, material and part are kept as they were at the request, because the player may pick
    // another pet or part before the answer comes. Storing them before the send means the handler
    // finds them whenever it runs.
    m_dyeAsked = DyeAsked{m_pet, material, m_part};
    cafereq::send(kCategory, kDyeCommand, params, this, httpresponse_selector(&CSNGPetColorChangeWnd::recive_dye_pet),
                  kDyeTag);
}

void CSNGPetColorChangeWnd::recive_dye_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken out before the reply is judged, so a failed answer also frees the salon for the next
    // dye. The reset is needed because a moved-from optional still counts as holding a value.
    const auto asked = std::move(m_dyeAsked);
    m_dyeAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked || !asked->pet || !asked->pet->getPetInfo())
        return;
    AnswerDocument doc;
    doc.parseFromFirstTag(reply.text());
    AnswerDocument::Node* root = doc.top();
    CZQPet* pet = asked->pet.get();
    // The colour change, the material's use, the quests and the log all hang on the PetDye node; a
    // successful reply without it changes none of them.
    if (AnswerDocument::Node* dye = root ? root->first_node("PetDye") : nullptr) {
        const auto colour = static_cast<int16_t>(attributeAs<int>(dye, "IDX"));
        setColour(*pet->getPetInfo(), asked->part, colour);
        // m_start belongs to the pet now in the salon, so it takes the new colour only if that is
        // still the pet that was dyed.
        if (pet == m_pet.get())
            m_start[asked->part] = colour;
        pet->ChangeColor();
        // One unit is taken off only while the storage still counts at least one, so the count is
        // not driven below zero here.
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
            storage && asked->material && storage->getStorage_Obj_Count(asked->material) > 0)
            storage->SubStorage_Obj(asked->material, 1);
        // Follows the subtraction so that the list is rebuilt from the reduced storage.
        rebuildMaterials();
        // Falls back to 0 for a pet without pet data, and the sub-species quest check still runs
        // with it.
        const int subSpecies = pet->getPetData() ? pet->getPetData()->getSubSpecies() : 0;
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestDye, 0, 0, 0, 0, 0, 0, 0);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestDyeKind, subSpecies, 0, 0, 0, 0, 0, 0);
        petcareApi().CSNGPetSalong_EffectWnd.setShow_Salong_EffectWnd(pet, true);
        const ObjData* m = asked->material;
        // A material with the free dye frame is logged under the coupon name instead of the
        // command's name; the rest of the log entry has the same form.
        const bool free = m && m->getSpriteframe() == kFreeDyeFrame;
        // Part is logged from 0 here, unlike the request, which sends it from 1. A missing
        // material logs zeros and an empty name, and a text that fails the format check is logged
        // as empty.
        CZQOrvaneLog::instance().SendLog(
            kCategory, free ? kDyeCouponLog : kDyeCommand,
            formatChecked("PK:%d COLOR:%d; Part:%d T:%d; S:%d; F:%d Name:%s", kTextCapacity, "dye log",
                          static_cast<int>(pet->getPetInfo()->getKind()), int{colour}, asked->part, m ? int{m->getType()} : 0,
                          m ? int{m->getSubtype()} : 0, m ? int{m->getSpriteframe()} : 0,
                          m ? m->getName().c_str() : "")
                .value_or(""));
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kEventDye, 1, 0, 0, 0, 0, 0);
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kEventDyeType2, 1, 0);
    }
    // Read apart from PetDye, so points in a successful reply are credited even when it carries no
    // colour.
    if (AnswerDocument::Node* points = root ? root->first_node("ME") : nullptr)
        eventsApi().CZQMonthEventAdmin.fnPointFromAction(kPointAction, kPointAt, attributeAs<int>(points, "P"), 0, false);
}

// --- pet_salon/buy_pet_dye_mat -------------------------------------------------------------------

void CSNGPetColorChangeWnd::sendserver_buy_pet_dye_mat(const std::string& items)
{
    // A non-empty m_buyAsked marks a purchase still waiting for its answer, and a second one is
    // refused until recive_buy_pet_dye_mat empties it.
    if (items.empty() || !m_buyAsked.empty() || !cafereq::passGate(kBuyGate))
        return;
    // What the answer puts in storage, read back from the text the server is sent.
    std::vector<std::pair<ObjData*, int>> bought;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    std::stringstream entries(items);
    for (std::string entry; std::getline(entries, entry, '^');) {
        int type = 0, subtype = 0, frame = 0, count = 0;
        // All four numbers must be read and the count be at least 1. "9#39#4#2" passes, while
        // "9#39#4" yields three numbers and drops the whole purchase, not just that entry.
        if (std::sscanf(entry.c_str(), "%d#%d#%d#%d", &type, &subtype, &frame, &count) != 4 || count < 1)
            return;
        // Each entry must resolve to an object in the table, as the answer handler adds these
        // pointers to storage without looking them up again.
        ObjData* m = table ? table->FindObjData(type, subtype, frame) : nullptr;
        if (!m)
            return;
        bought.emplace_back(m, count);
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(std::string_view(items));
    // Set only after every entry has parsed, so a rejected text leaves no pending purchase behind
    // to block the next one.
    m_buyAsked = std::move(bought);
    m_buyItems = items;
    cafereq::send(kCategory, kBuyCommand, params, this,
                  httpresponse_selector(&CSNGPetColorChangeWnd::recive_buy_pet_dye_mat), kBuyTag);
}

void CSNGPetColorChangeWnd::recive_buy_pet_dye_mat(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Emptied before the reply is checked, so a refused purchase adds nothing and does not block a
    // later one. The explicit clear is there because a moved-from vector has no guaranteed
    // content.
    const auto bought = std::move(m_buyAsked);
    m_buyAsked.clear();
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
        for (const auto& [m, count] : bought)
            storage->AddStorage_Obj(m, count, true);
    // Comes after the additions so that the list shows the new counts.
    rebuildMaterials();
    // m_buyItems is kept from the request only for this log, which records the text exactly as it
    // was sent.
    CZQOrvaneLog::instance().SendLog(kCategory, kBuyCommand, m_buyItems);
}
