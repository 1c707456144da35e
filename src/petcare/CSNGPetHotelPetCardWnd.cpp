/*
 * Runs the pet hotel's card shop: it cuts the hotel's coupon rows into lines of three, shows the
 * selected pet with its price and the player's card count, and posts the purchase. Opening builds
 * the lines first; the list then binds its row windows to them by index. A touch on a row goes
 * back to the shop window, which holds the single selection and has the rows redraw their marks.
 * Offers are plain pointers into the hotel window's coupon rows, so nothing here owns them. A
 * purchase answer is written into the selected offer before the result popup and the hotel receive
 * it.
 */
#include "petcare/CSNGPetHotelPetCardWnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/PetHotelRecords.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "pet_hotel";
constexpr const char* kBuyCommand = "buy_pet_at_hotel";
constexpr const char* kBuyGate = "CSNGPetHotelPetCardWnd:buy";
constexpr const char* kBuyTag = "CSNGPetHotelPetCardWnd::readserver_buy_pet_coupon";
constexpr const char* kNoName = "No_Name";
constexpr int kMissionHotel = 16;
constexpr std::size_t kColumns = 3;
// This and the next three tables are indexed by column 0 to 2 and turn it into that column's
// control index in the row layout, so one loop can serve all three columns. Their order must
// match: entry c of each table has to belong to the same column.
constexpr int kFrames[kColumns] = {CSNGPetCardBuyItemWnd::kFrame1, CSNGPetCardBuyItemWnd::kFrame2,
                                   CSNGPetCardBuyItemWnd::kFrame3};
constexpr int kPictures[kColumns] = {CSNGPetCardBuyItemWnd::kPicture1, CSNGPetCardBuyItemWnd::kPicture2,
                                     CSNGPetCardBuyItemWnd::kPicture3};
constexpr int kPrices[kColumns] = {CSNGPetCardBuyItemWnd::kPrice1, CSNGPetCardBuyItemWnd::kPrice2,
                                   CSNGPetCardBuyItemWnd::kPrice3};
constexpr int kMarks[kColumns] = {CSNGPetCardBuyItemWnd::kMark1, CSNGPetCardBuyItemWnd::kMark2,
                                  CSNGPetCardBuyItemWnd::kMark3};

// Null when the pet table is not loaded or yields no entry for the kind, so callers test the
// result before reading a name or price.
const PetData* kindOf(int kind)
{
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    return pets ? pets->getPetData(kind) : nullptr;
}

void showPicture(CZQBaseSpriteWnd* picture, const PetData& pet)
{
    // A pet without an image file leaves the control as it was. The frame is clamped at 0 because
    // a negative number cast to unsigned would become a huge frame index; -1 gives frame 0.
    if (picture && !pet.getPetImage_FileName().empty())
        picture->setWndImage(pet.getPetImage_FileName().c_str(), static_cast<unsigned>(std::max(0, int{pet.getFrameNumber()})),
                             true);
}

} // namespace

// === a row =======================================================================================

CZQBaseSpriteWnd* CSNGPetCardBuyItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Binds this row window to line index of the shop and remembers the three offers, which later
// touches and mark updates use instead of looking the line up again.
void CSNGPetCardBuyItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGPetHotelPetCardWnd* shop = CSNGPetHotelPetCardWnd::shared();
    // The sign is tested before the cast, since a negative index cast to size_t would turn into a
    // very large number. An index outside the lines empties all three columns.
    const bool inList = shop && index >= 0 && static_cast<std::size_t>(index) < shop->rows().size();
    for (std::size_t c = 0; c < kColumns; ++c) {
        HotelPetBuyInfo* offer = inList ? shop->rows()[static_cast<std::size_t>(index)][c] : nullptr;
        m_offers[c] = offer;
        // The last line may be only partly filled; its empty columns lose their frame and mark,
        // and their null offer makes touches on them do nothing.
        if (!offer) {
            setShown(kFrames[c], false);
            setShown(kMarks[c], false);
            continue;
        }
        const PetData* pet = kindOf(offer->petKind);
        if (!pet)
            continue;
        setShown(kFrames[c], true);
        showPicture(WndAtIndex(kPictures[c]), *pet);
        setLabel(kPrices[c], std::to_string(pet->getGold()));
        // The mark compares pointers, not pet kinds, so two offers of the same kind are never both
        // marked.
        setShown(kMarks[c], offer == shop->getSelectPetBuyData());
    }
}

// Redraws only the marks from the remembered offers, so a new selection needs no rebinding of the
// row. The null test keeps empty columns unmarked even when selected is null.
void CSNGPetCardBuyItemWnd::showMarks(const HotelPetBuyInfo* selected)
{
    for (std::size_t c = 0; c < kColumns; ++c)
        setShown(kMarks[c], m_offers[c] && m_offers[c] == selected);
}

int CSNGPetCardBuyItemWnd::EventPro(stWndEventPrc event)
{
    CSNGPetHotelPetCardWnd* shop = CSNGPetHotelPetCardWnd::shared();
    if (event.message != WND_MSG_ENDED || !shop)
        return 1;
    // Frame, mark and picture all count as the column's touch area, so whichever of them reports
    // the touch selects the offer. The row does not mark itself; the shop does that for all rows,
    // which also clears the previous mark.
    for (std::size_t c = 0; c < kColumns; ++c)
        if ((event.index == kFrames[c] || event.index == kMarks[c] || event.index == kPictures[c]) && m_offers[c])
            shop->setting_SelectPetBuyUI(m_offers[c]);
    return 1;
}

// === the shop ====================================================================================

CSNGPetHotelPetCardWnd* CSNGPetHotelPetCardWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelPetCardWnd>(WndSlot::PetHotelPetCardWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetHotelPetCardWnd::getReadChildWnd(int kind, int index)
{
    // The row template must be created as the row class: setting_SelectPetBuyUI finds its rows by
    // a dynamic_cast to it and skips anything else.
    if (kind == WND_KIND_SCROLLITEM && index == kRow) {
        auto* row = new CSNGPetCardBuyItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
}

bool CSNGPetHotelPetCardWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Stays null if the layout has no such list; the users of m_list test it for that reason.
    m_list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList));
    // The qualified call runs the base node's setVisible directly and so goes past any override in
    // the window classes while the layout is still being set up.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Hiding forgets the selection, so the next opening starts at the first offer again. Showing
// rebuilds the lines, fills the list and the detail area, and makes the window visible last.
void CSNGPetHotelPetCardWnd::setShow_HotelPetCardBuyWnd(bool show)
{
    if (!show) {
        m_selected = nullptr;
        setVisible(false);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Must run before the list is updated, because the rows read their offers from rows() while
    // they are bound, and it also sets the default selection that their marks are compared with.
    setting_Data();
    if (!m_rows.empty() && m_list) {
        // The count is in lines, not offers: 7 offers make 3 lines, so the list gets 3.
        m_list->settotalItemCount(static_cast<unsigned>(m_rows.size()));
        m_list->updateScrollWnd(true, 0);
    }
    // Fills the picture, name, price and card count for the selection made in setting_Data; with
    // an empty coupon table it is null and the call does nothing.
    setting_SelectPetBuyUI(m_selected);
    setLabel(kTitleC, kTextClose);
    setLabel(kTitleA, kTextTitle);
    setLabel(kTitleB, kTextCards);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

// Rebuilds the lines from the hotel's coupon rows. Without the hotel window the lines stay empty.
// The pointers stay valid only as long as the hotel keeps those records.
void CSNGPetHotelPetCardWnd::setting_Data()
{
    m_rows.clear();
    CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared();
    if (!hotel)
        return;
    const auto& offers = hotel->getCouponRows();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // Every third offer opens a new line whose three pointers start as null. Offer 6, for
        // example, has 6 % 3 == 0, opens the third line and lands in its column 0; if it is the
        // last, columns 1 and 2 remain null.
        if (i % kColumns == 0)
            m_rows.push_back({});
        m_rows.back()[i % kColumns] = offers[i].get();
    }
    // An existing selection is kept, so calling this while the shop is open does not move it back
    // to the first offer.
    if (!m_selected && !offers.empty())
        m_selected = offers.front().get();
}

// Makes the offer the current one, updates the marks of the rows and then the detail area. Null is
// ignored and keeps the previous selection.
void CSNGPetHotelPetCardWnd::setting_SelectPetBuyUI(HotelPetBuyInfo* offer)
{
    if (!offer)
        return;
    m_selected = offer;
    if (m_list)
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (auto* row = dynamic_cast<CSNGPetCardBuyItemWnd*>(slot))
                row->showMarks(offer);
    const PetData* pet = kindOf(offer->petKind);
    if (!pet)
        return;
    showPicture(WndAtIndex(kPicture), *pet);
    setLabel(kNameLB, pet->getName());
    setLabel(kPriceLB, "/ " + std::to_string(pet->getGold()));
    const UserData* p = cafereq::playerRecord();
    // A missing player record counts as no cards, which shows 0.
    const int owned = p ? p->getPetCardCount() : 0;
    setLabel(kOwnedLB, std::to_string(owned));
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kOwnedLB))) {
        // The count turns red when it is below the price and black otherwise: with a price of 30,
        // 29 cards show red and 30 show black. This is display only; the buy button is not blocked
        // by it.
        const bool lacking = owned < pet->getGold();
        l->setLableColor(lacking ? 255 : 0, 0, 0, false);
    }
}

int CSNGPetHotelPetCardWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kClose) {
        setShow_HotelPetCardBuyWnd(false);
        return 1;
    }
    if (event.index != kBuy)
        return 1;
    CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared();
    const UserData* p = cafereq::playerRecord();
    // Without a player record there are 0 rooms, so the test below fails and the room popup opens
    // instead of the question.
    const int rooms = p ? p->getPetHotelSlotCount() * pethotel::kRoomsPerPack : 0;
    // The comparison is strict because the bought pet needs a room of its own; with as many
    // lodgers as rooms the player is sent to the window that adds rooms. Agreeing to the question
    // calls sendserver_buy_pet_coupon.
    if (hotel && static_cast<int>(hotel->lodgers().size()) < rooms) {
        // The cards are the server's to judge.
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->VAZMessageBox(text(kTextAskTitle).c_str(), text(kTextAsk).c_str(), MSGBOX_YESNO, this,
                                engine::callfuncND_selector(&CSNGPetHotelPetCardWnd::sendserver_buy_pet_coupon),
                                static_cast<int>(MESSAGE_KIND::TEXT), 0, nullptr, nullptr, nullptr);
        return 1;
    }
    if (CSNGPetHotelAddSlotWnd* roomsWnd = CSNGPetHotelAddSlotWnd::shared())
        roomsWnd->setShow_HotelAddSlotWnd(true);
    setShow_HotelPetCardBuyWnd(false);
    return 1;
}

// --- pet_hotel/buy_pet_at_hotel ------------------------------------------------------------------

void CSNGPetHotelPetCardWnd::sendserver_buy_pet_coupon(engine::Node*, void*)
{
    // One purchase at a time: while an answer is outstanding, a second confirmation is dropped.
    if (!m_selected || m_asked)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(m_selected->petKind);
    // The flag takes the result of post, so a request that did not start does not lock the shop.
    m_asked = cafereq::post(kBuyGate, kCategory, kBuyCommand, params, this,
                            httpresponse_selector(&CSNGPetHotelPetCardWnd::readserver_buy_pet_coupon), kBuyTag);
}

void CSNGPetHotelPetCardWnd::readserver_buy_pet_coupon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Cleared before anything is examined, so a failed or unreadable answer also allows another
    // purchase.
    m_asked = false;
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        AnswerDocument doc;
        AnswerDocument::Node* root = doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
        AnswerDocument::Node* n = root ? root->first_node("PHT") : nullptr;
        if (n) {
            const int kind = attributeAs<int>(n, "K");
            const std::array<uint8_t, 3> colours{attributeAs<uint8_t>(n, "A"), attributeAs<uint8_t>(n, "B"),
                                                 attributeAs<uint8_t>(n, "C")};
            CZQOrvaneLog::instance().SendLog(kCategory, kBuyCommand,
                                             "K:" + std::to_string(kind) + "; A:" + std::to_string(colours[0]) +
                                                 "; B:" + std::to_string(colours[1]) + "; C:" + std::to_string(colours[2]) + ";");
            if (m_selected) {
                const char* name = first_attributeChar(n, "N");
                // The offer record itself is overwritten with the bought pet's id, kind, colours
                // and name. This has to precede the calls below, since both the result popup and
                // the hotel are handed this record.
                m_selected->id = attributeAs<int32_t>(n, "ID");
                m_selected->petKind = kind;
                m_selected->colours = colours;
                // A missing or empty name attribute becomes "No_Name"; the null test also keeps a
                // null pointer out of the string.
                m_selected->name = name && *name ? name : kNoName;
                shopApi().VAZNewMagicShopResultWnd.setShow_HotelCouponBuyResult(true, m_selected);
                if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared()) {
                    hotel->AddHotelPetInfo_BuyCard(*m_selected);
                    hotel->setIsNewPet(true);
                    hotel->ChangePage_LastRoom();
                }
            }
        }
    }
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionHotel, 1, 0, 0, 0, 0, 0);
    // Has to follow the uses of m_selected above, because hiding the window clears it. It runs
    // after failed answers too.
    setShow_HotelPetCardBuyWnd(false);
}
