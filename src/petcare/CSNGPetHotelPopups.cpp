/*
 * Runs three popups: one shows and renames a lodger, one confirms its sale, one buys a room pack.
 * The info popup holds the state they lean on, the lodger and its actor; the sale popup only asks,
 * then calls back into the info popup, which sends the request. Each request is marked as asked
 * until its answer arrives, so a second touch in between sends nothing. The hotel window owns the
 * lodger records, so a sale is finished there and the rooms are built again. Labels need a loaded
 * layout, so each opening checks getPreLoad before filling them.
 */
#include "petcare/CSNGPetHotelPopups.h"

#include <utility>

#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "engine/render/LabelTTF.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/PetHotelTables.h"
#include "petcare/PetPreviewCopy.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "pet_hotel";
constexpr const char* kRenameCommand = "change_pet_name_at_hotel";
constexpr const char* kRenameGate = "CSNGPetHotelPetInfoWnd:rename";
constexpr const char* kRenameTag = "CSNGPetHotelPetInfoWnd::recive_change_pet_name";
constexpr const char* kSellCommand = "sell_pet_at_hotel";
constexpr const char* kSellGate = "CSNGPetHotelPetInfoWnd:sell";
constexpr const char* kSellTag = "CSNGPetHotelPetInfoWnd::recive_sell_pet";
constexpr const char* kSlotCommand = "buy_pet_slot_at_hotel";
constexpr const char* kSlotGate = "CSNGPetHotelAddSlotWnd:buy";
constexpr const char* kSlotTag = "CSNGPetHotelAddSlotWnd::recive_buy_pet_slot";
constexpr std::size_t kTextCapacity = 256;
constexpr int kGoldCurrency = 19;
// The gold fly-out of a sale, from the screen's middle.
constexpr int kGoldEffect = 28;
constexpr engine::Point kScreenMiddle{400, 240};
constexpr float kFlyScale = 0.3f;
constexpr int kCopyDepth = 100;
constexpr unsigned char kFacing = 3;
constexpr float kCopyRaise = 1.3f;

// The skin's record wins over the pet's own, so a pet in a skin shows the skin's name and sells at
// the skin's gold. A null actor gives null, which the callers turn into an empty name or a gold
// value of 0.
const PetData* kindRecord(const CZQPet* actor)
{
    if (!actor)
        return nullptr;
    return actor->getSkinPetData() ? actor->getSkinPetData() : actor->getPetData();
}

// Without a player record this gives 0, the same as owning no pack, so callers need no null check
// of their own.
int packs()
{
    const UserData* p = cafereq::playerRecord();
    return p ? p->getPetHotelSlotCount() : 0;
}

} // namespace

// === the info popup ==============================================================================

CSNGPetHotelPetInfoWnd::CSNGPetHotelPetInfoWnd() = default;
// Defaulted here, where CZQPet is a complete type: the header only declares the class, and
// destroying the RefPtr member has to release the pet.
CSNGPetHotelPetInfoWnd::~CSNGPetHotelPetInfoWnd() = default;

// Null when there is no window controller, so callers test the result before using it.
CSNGPetHotelPetInfoWnd* CSNGPetHotelPetInfoWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelPetInfoWnd>(WndSlot::PetHotelPetInfoWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetHotelPetInfoWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPetHotelPetInfoWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the node's own setVisible, past any override in the
    // window classes, so the popup starts hidden without their show and hide work.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Priced from the actor, not from the lodger record, so it depends on the m_actor stored by the
// last opening. With no actor or no pet data, sellPrice is asked for 0 gold.
int CSNGPetHotelPetInfoWnd::salePrice() const
{
    const PetData* kind = kindRecord(m_actor.get());
    return pethotel::sellPrice(kind ? kind->getGold() : 0);
}

void CSNGPetHotelPetInfoWnd::dropCopy() { petpreview::drop(m_copy); }

void CSNGPetHotelPetInfoWnd::setShow_HotelPetInfoWnd(bool show, CZQPet* actor, HotelPetInfo* lodger)
{
    if (!show) {
        dropCopy();
        // A plain close passes null; the swap passes the lodger back in, so getLodger still
        // answers while the popup is hidden. The actor is kept either way.
        m_lodger = lodger;
        setVisible(false);
        return;
    }
    if (!actor)
        return;
    // Showing and hiding once makes the layout load. The labels and WndAtIndex calls further down
    // need its controls to exist.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    m_lodger = lodger;
    m_actor = engine::RefPtr<CZQPet>(actor);
    // The old copy has to go before make runs, because m_copy is the popup's only pointer to it;
    // overwritten first, it would stay behind as a child.
    dropCopy();
    m_copy = petpreview::make(*actor);
    if (m_copy) {
        if (engine::LabelTTF* name = m_copy->getPetNameLabel())
            name->setVisible(false);
        m_copy->ChangeDirection(kFacing);
        m_copy->setAnchorPoint({0.5f, 0.5f});
        m_copy->ChangeMotion(1);
        m_copy->fnChangeParent(this, kCopyDepth, 0);
        if (CZQBaseSpriteWnd* stand = WndAtIndex(kStand)) {
            const engine::Size size = stand->getContentSize();
            // The copy is centred on the stand and placed 1.3 stand heights below the stand's
            // position. A stand of 100 by 80 at (200, 300) puts it at (250, 196).
            m_copy->setPosition(stand->getPosition() + engine::Point{size.width * 0.5f, -size.height * kCopyRaise});
        }
    } else {
        // A failed copy does not stop the opening: the message appears, and the popup still shows
        // its labels and buttons.
        CZQWndControler::messageBox(kTextNoCopyTitle, kTextNoCopy);
    }
    setLabel(kTitle, kTextTitle);
    setLabel(kCaptionA, kTextSwapCaption);
    setLabel(kCaptionB, kTextMoveCaption);
    setLabel(kCaptionC, kTextSellCaption);
    const PetData* kind = kindRecord(actor);
    const std::string kindName = kind ? kind->getName() : std::string();
    setLabel(kNameLB, lodger && !lodger->name.empty() ? lodger->name : kindName);
    setLabel(kKindLB, kindName);
    // salePrice reads m_actor, which is why the actor is stored before the labels are filled.
    setLabel(kPriceLB, std::to_string(salePrice()));
    if (const PetInfo* r = actor->getPetInfo()) {
        const CSNGColorMgr* colours = CSNGColorMgr::getInstance();
        // Swatches and colour values are paired by position, so both arrays must keep the order A,
        // B, C. The loop condition also tests the colour manager; without one no swatch is
        // touched.
        const int swatches[] = {kSwatchA, kSwatchB, kSwatchC};
        const int values[] = {r->getType_1_Color(), r->getType_2_Color(), r->getType_3_Color()};
        for (int i = 0; i < 3 && colours; ++i)
            if (CZQBaseSpriteWnd* swatch = WndAtIndex(swatches[i]))
                swatch->setColor(colours->getColor_at_ColorIndex(values[i]));
    }
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int CSNGPetHotelPetInfoWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kRename: petcareApi().CSNGPetNameingWnd.setShow(m_actor.get(), "", false, m_lodger); break;
    case kSwap:
        // The list opens in mode 1, and the popup then closes with its own m_lodger handed back,
        // so the swap can still ask which lodger is to leave.
        petcareApi().CSNGPetHotelPetSelectWnd.setShow_HotelPetSelectWnd(true, 1, 0, nullptr, nullptr);
        setShow_HotelPetInfoWnd(false, nullptr, m_lodger);
        break;
    case kMove:
        if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared(); hotel && m_lodger) {
            // The hotel gets the lodger before the close that follows sets m_lodger to null; in
            // the other order there would be nothing left to move.
            hotel->setExChangePet(m_lodger);
            hotel->ChangePet_ArrowControl(true);
        }
        setShow_HotelPetInfoWnd(false, nullptr, nullptr);
        break;
    case kSell:
        // The info popup stays open behind the sale popup, since the sale request is built from
        // its m_lodger and m_actor.
        if (CSNGPetHotelSellWnd* sale = CSNGPetHotelSellWnd::shared())
            sale->setShow_HotelSellWnd(true, m_actor.get());
        break;
    case kClose: setShow_HotelPetInfoWnd(false, nullptr, nullptr); break;
    default: break;
    }
    return 1;
}

// --- pet_hotel/change_pet_name_at_hotel ----------------------------------------------------------

void CSNGPetHotelPetInfoWnd::send_change_pet_name_at_hotel(const std::string& name)
{
    if (!m_lodger || m_renameAsked)
        return;
    // The comma separates the request's values: a name holding one would shift them.
    if (name.find(',') != std::string::npos) {
        CZQWndControler::messageBox(kTextNameCheckTitle, kTextNameComma);
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(m_lodger->id).add(name);
    // Kept before posting, because the answer handler takes the new name from here. A post that is
    // refused clears it again, or no later rename could be sent.
    m_renameAsked = name;
    if (!cafereq::post(kRenameGate, kCategory, kRenameCommand, params, this,
                       httpresponse_selector(&CSNGPetHotelPetInfoWnd::recive_change_pet_name), kRenameTag))
        m_renameAsked.reset();
}

void CSNGPetHotelPetInfoWnd::recive_change_pet_name(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken out before the answer is judged, so a failed rename also frees the popup for another
    // try.
    const auto asked = std::exchange(m_renameAsked, std::nullopt);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked || !m_lodger)
        return;
    // The name lives in the hotel's record, in the actor's PetInfo and on the actor's label.
    // Changing them together shows the new name in the room without rebuilding it.
    m_lodger->name = *asked;
    setLabel(kNameLB, *asked);
    if (m_actor) {
        if (PetInfo* r = m_actor->getPetInfo())
            r->setUserName(*asked);
        if (engine::LabelTTF* label = m_actor->getPetNameLabel())
            label->setString(*asked);
    }
}

// --- pet_hotel/sell_pet_at_hotel -----------------------------------------------------------------

void CSNGPetHotelPetInfoWnd::send_sell_pet_at_hotel(engine::Node*, void*)
{
    if (!m_lodger || m_saleAsked)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(m_lodger->id);
    // Kind and price are copied at the time of asking: the popup may show another pet, and so
    // another salePrice, when the answer comes.
    m_saleAsked = SaleAsked{m_lodger, m_lodger->kind, salePrice()};
    if (!cafereq::post(kSellGate, kCategory, kSellCommand, params, this,
                       httpresponse_selector(&CSNGPetHotelPetInfoWnd::recive_sell_pet), kSellTag))
        m_saleAsked.reset();
}

void CSNGPetHotelPetInfoWnd::recive_sell_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::exchange(m_saleAsked, std::nullopt);
    const CurlAnswer reply(response);
    if (reply.succeeded() && asked) {
        // The gold flies only once the server has paid it.
        CZQEffectAction::GetInstance()->SetEffectActionUI(kScreenMiddle, kGoldEffect, kFlyScale, kFlyScale, asked->price,
                                                          false);
        CZQOrvaneLog::instance().SendLog(kCategory, kSellCommand, "PK:" + std::to_string(asked->kind));
        if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared()) {
            // SellPet destroys the record, so the lodger pointer is only compared after this and
            // never read; the log above has already used the copied kind. The rooms are then
            // rebuilt because the lodgers behind the sold one move up by one.
            hotel->SellPet(asked->lodger);
            hotel->Create_HotelPet();
        }
        if (m_lodger == asked->lodger)
            m_lodger = nullptr;
    }
    // Reached by failed answers too, so the popup closes whatever the server said.
    setShow_HotelPetInfoWnd(false, nullptr, nullptr);
}

// === the sale popup ==============================================================================

CSNGPetHotelSellWnd* CSNGPetHotelSellWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelSellWnd>(WndSlot::PetHotelSellWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetHotelSellWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPetHotelSellWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGPetHotelSellWnd::setShow_HotelSellWnd(bool show, CZQPet* actor)
{
    if (!show) {
        setVisible(false);
        return;
    }
    if (!actor)
        return;
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    const std::string name = actor->getPetInfo() ? actor->getPetInfo()->getUserName() : std::string();
    // A text that fails the format check gives an empty question, and the popup still opens with
    // its price.
    setLabel(kQuestion, formatChecked(text(kTextQuestion), kTextCapacity, "hotel sale", name.c_str()).value_or(""));
    const PetData* kind = kindRecord(actor);
    setLabel(kPriceLB, std::to_string(pethotel::sellPrice(kind ? kind->getGold() : 0)));
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int CSNGPetHotelSellWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kSell) {
        // The info popup sends the request because it holds the lodger and receives the answer.
        // This popup closes at once and does not wait for the result.
        if (CSNGPetHotelPetInfoWnd* info = CSNGPetHotelPetInfoWnd::shared())
            info->send_sell_pet_at_hotel(nullptr, nullptr);
        setShow_HotelSellWnd(false, nullptr);
    } else if (event.index == kClose) {
        setShow_HotelSellWnd(false, nullptr);
    }
    return 1;
}

// === the room purchase popup =====================================================================

CSNGPetHotelAddSlotWnd* CSNGPetHotelAddSlotWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelAddSlotWnd>(WndSlot::PetHotelAddSlotWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetHotelAddSlotWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPetHotelAddSlotWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGPetHotelAddSlotWnd::setShow_HotelAddSlotWnd(bool show)
{
    if (!show) {
        // Both ways of closing pass here, the close button and the answer to a purchase, so the
        // mailbox is told in either case.
        if (m_fromMail)
            socialApi().CSNGMailBoxWnd.setMailItem(0, false);
        setVisible(false);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    const int owned = packs();
    // With all packs owned, the message takes the popup's place and the window is not shown.
    if (owned >= pethotel::kMaxPacks) {
        CZQWndControler::messageBox(kTextFullTitle, kTextFull);
        return;
    }
    setLabel(kQuestion, kTextQuestion);
    // With two packs of five rooms the labels read 10 now and 15 after, and the price is twice
    // kPackGold, so each further pack costs more than the one before.
    setLabel(kRoomsLB, std::to_string(owned * pethotel::kRoomsPerPack));
    setLabel(kAfterLB, std::to_string(owned * pethotel::kRoomsPerPack + pethotel::kRoomsPerPack));
    setLabel(kPriceLB, std::to_string(owned * pethotel::kPackGold));
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int CSNGPetHotelAddSlotWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kBuy)
        send_buy_pet_slot_at_hotel();
    else if (event.index == kClose)
        setShow_HotelAddSlotWnd(false);
    return 1;
}

// --- pet_hotel/buy_pet_slot_at_hotel -------------------------------------------------------------

void CSNGPetHotelAddSlotWnd::send_buy_pet_slot_at_hotel()
{
    // The packs are counted again at the touch, not taken from the labels. The tests run from left
    // to right, so the gold check comes last and is made only when a request could really go out.
    const int owned = packs();
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (m_asked || owned >= pethotel::kMaxPacks || !ctrl || !ctrl->fnCheckCashGold(kGoldCurrency, owned * pethotel::kPackGold))
        return;
    // Takes the result of the post, so a refused post leaves the buy button working.
    m_asked = cafereq::post(kSlotGate, kCategory, kSlotCommand, RequestParams(cafereq::playerCafeId()), this,
                            httpresponse_selector(&CSNGPetHotelAddSlotWnd::recive_buy_pet_slot), kSlotTag);
}

void CSNGPetHotelAddSlotWnd::recive_buy_pet_slot(AsyncHttpClient*, AsyncHttpResponse* response)
{
    m_asked = false;
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        CZQOrvaneLog::instance().SendLog(kCategory, kSlotCommand, "");
        // A purchase begun from the mail leaves the hotel's labels alone; otherwise its gold and
        // room total are refreshed.
        if (!m_fromMail)
            if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared())
                hotel->setting_GoldCash();
    }
    setShow_HotelAddSlotWnd(false);
}
