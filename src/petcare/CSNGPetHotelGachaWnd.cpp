/*
 * Runs the pet hotel's draw window: it shows prices or card needs, asks the server for one draw or
 * ten, applies the answer and plays a two-phase reveal that ends in a result popup. A touch enters
 * EventPro, goes through the checks of the chosen draw and becomes a request; the answer handler
 * fills m_single or m_ten and calls startReveal. The reveal then drives itself by timed actions,
 * from setting_Effect_Part1 through GachaAnimation_Change and setting_Effect_Part2 to
 * End_GachaAnimation. The rows on offer come from the hotel window as raw pointers, and m_single
 * and m_ten point at those same rows until the reveal ends. m_mode selects the page and has to be
 * set before the page is built, and m_asked is shared by both commands, so one request at a time
 * is pending.
 */
#include "petcare/CSNGPetHotelGachaWnd.h"

#include <algorithm>
#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/actions/Actions.h"
#include "data/XmlAttr.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/PetHotelRecords.h"
#include "petcare/PetHotelTables.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "pet_hotel";
constexpr const char* kOneCommand = "gacha_pet_at_hotel";
constexpr const char* kOneGate = "CSNGPetHotelGachaWnd:one";
constexpr const char* kOneTag = "CSNGPetHotelGachaWnd::readserver_hotel_gacha_pet";
constexpr const char* kTenCommand = "gacha_pets_at_hotel";
constexpr const char* kTenGate = "CSNGPetHotelGachaWnd:ten";
constexpr const char* kTenTag = "CSNGPetHotelGachaWnd::readserver_gacha_pets_at_hotel";
constexpr const char* kNoName = "No_Name";
constexpr const char* kSpecialCard = "npc_card009.spr";
constexpr int kCashCurrency = 18;
constexpr int kTenDraws = 10;
constexpr int kNoCards = -102;
constexpr int kVillageDraw = 113;
constexpr int kMissionHotel = 16;
constexpr int kMissionDraw = 17;
constexpr int kType2MissionDraw = 15;
// The NPC cards of a need are the common card (kind index 3); the multi-card popup counts an NPC
// card need with 5 and the special card with 3.
constexpr int kCommonCard = 3;
constexpr int kNpcCardRow = 5;
constexpr int kSpecialCardRow = 3;
constexpr float kCardTilt = 15.0f;
constexpr engine::Color3B kShort{255, 0, 0};
constexpr engine::Point kDrawnAt{400, 80};
constexpr float kDrawnScale = 1.8f;
constexpr int kDrawnDepth = 650;
constexpr unsigned char kFacing = 3;
constexpr unsigned short kDrawnMotion = 13;
// Decoration pets: left and right of the buttons, above the layout.
const engine::Point kLeftDecoAt{350, 70};
const engine::Point kRightDecoAt{650, 60};
constexpr unsigned char kLeftFacing = 3, kRightFacing = 2;
constexpr float kDecoScale = 1.5f;
constexpr int kDecoDepth = 300;
// The one skin kind whose idle motion differs.
constexpr int kOddSkin = 349;
constexpr unsigned short kOddMotion = 9;
constexpr int kTextPetTitle = 114, kTextPetFailed = 12122;
// The reveal: sprites centred on the screen, the stack starting above it; the covers stretch
// their 40 x 40 picture over the screen.
const engine::Point kCentre{400, 240};
const engine::Point kStackAt{400, 440};
constexpr int kEffectDepth = 600;
constexpr int kCoverDepth = 590;
// 40 x 20 gives 800 and 40 x 12 gives 480, the full screen around kCentre (400, 240).
constexpr float kCoverScaleX = 20, kCoverScaleY = 12;
// Seconds from the start of the first phase. All its sequences are started in one call, so each
// delay is an absolute time on the same clock and changing one does not move the others.
constexpr float kHeartsWait = 1.6f, kStackWait = 2.2f, kFocusWait = 2.8f, kRingAppears = 7.0f;
// Marks the action that ends a phase. That action may run on the window itself when its sprite is
// absent, and the tag lets End_GachaAnimation stop it there without stopping the window's other
// actions.
constexpr int kRevealTimerTag = 0x3650;
constexpr int kRoomsFull = 1;  // result popup kind: rooms can be bought
constexpr int kNoRooms = 2;    // result popup kind: all rooms bought

UserData* player() { return cafereq::playerRecord(); }
int gachaCount() { return player() ? player()->getPetGachaCount() : 0; }
int packs() { return player() ? player()->getPetHotelSlotCount() : 0; }

CSNGPetHotelWnd* hotel() { return CSNGPetHotelWnd::shared(); }

// Gives an empty list when the hotel window does not exist, so callers need just the one empty()
// test before they use front().
std::vector<HotelGachaItemInfo*> rowsOf(int gachaType)
{
    CSNGPetHotelWnd* h = hotel();
    return h ? h->getPetGachaItemInfo(gachaType) : std::vector<HotelGachaItemInfo*>{};
}

int lodgerCount()
{
    CSNGPetHotelWnd* h = hotel();
    return h ? static_cast<int>(h->lodgers().size()) : 0;
}

// Kinds are stored from 1 while the shop counts from index 0, so kind 5 is looked up as index 4.
// Kind 0 is the special card, which has a counter of its own.
int ownedCards(int kind)
{
    return kind != 0 ? shopApi().CSNGNewMagicShopWnd.fnGetCardCount(kind - 1, kCommonCard)
                     : shopApi().CSNGNewMagicShopWnd.getHansCardCount();
}

// One PHT node of an answer, held by value so that it outlives neither more nor less than its user
// needs and does not depend on the parsed document.
struct Drawn {
    int gachaType;
    int itemType;
    // Compared with a row's value in writeDrawn; it is itemType that is compared with the row's
    // kind.
    int kind;
    std::array<uint8_t, 3> colours;
    int id;
    std::string name;
};

Drawn readDrawn(AnswerDocument::Node* n)
{
    // A missing and an empty name are treated alike: both become kNoName, so the row and the pet
    // made from it get a non-empty name.
    const char* name = first_attributeChar(n, "N");
    return Drawn{attributeAs<int>(n, "GT"),
                 attributeAs<int>(n, "IT"),
                 attributeAs<int>(n, "K"),
                 {attributeAs<uint8_t>(n, "A"), attributeAs<uint8_t>(n, "B"), attributeAs<uint8_t>(n, "C")},
                 attributeAs<int>(n, "ID"),
                 name && *name ? std::string(name) : std::string(kNoName)};
}

std::string detailOf(const Drawn& d)
{
    // std::to_string promotes the uint8_t colours to int, so they are logged as numbers and not as
    // characters: colours 10, 0, 255 give "A:10; B:0; C:255;".
    return "GT:" + std::to_string(d.gachaType) + "; IT:" + std::to_string(d.itemType) + "; K:" + std::to_string(d.kind) +
           "; A:" + std::to_string(d.colours[0]) + "; B:" + std::to_string(d.colours[1]) + "; C:" +
           std::to_string(d.colours[2]) + ";";
}

// The rows on offer that stand for a drawn value: their colours, id and name become the draw's.
std::vector<HotelGachaItemInfo*> writeDrawn(const Drawn& d)
{
    std::vector<HotelGachaItemInfo*> hit;
    for (HotelGachaItemInfo* row : rowsOf(d.gachaType))
        if (row->gachaType == d.gachaType && row->kind == d.itemType && row->value == d.kind) {
            // The hotel's own row is changed in place, not a copy. This is how the colours, id and
            // name reach AddHotelPetInfo, Create_DummyPet and the result popups, which all receive
            // these rows.
            row->colours = d.colours;
            row->id = d.id;
            row->name = d.name;
            hit.push_back(row);
        }
    return hit;
}

// Without a controller no question appears and neither callback runs, so the draw that needed the
// answer is simply not made.
void ask(int title, int body, int type, engine::Ref* target, engine::SEL_CallFuncND yes, engine::SEL_CallFuncND no)
{
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->VAZMessageBox(text(title).c_str(), text(body).c_str(), type, target, yes,
                            static_cast<int>(MESSAGE_KIND::TEXT), 0, no, nullptr, nullptr);
}

} // namespace

CSNGPetHotelGachaWnd::~CSNGPetHotelGachaWnd() = default;

CSNGPetHotelGachaWnd* CSNGPetHotelGachaWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelGachaWnd>(WndSlot::PetHotelGachaWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetHotelGachaWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPetHotelGachaWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes straight to the engine's node, so no override of setVisible runs
    // while the layout is still being read.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening -------------------------------------------------------------------------------------

void CSNGPetHotelGachaWnd::setShow_HotelGachaWnd(bool show, bool cardMode)
{
    if (!show) {
        setVisible(false);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Set before the calls below, because setting_Page, fnPetGachaSale and Create_DummyPet_UI all
    // read m_mode.
    m_mode = cardMode ? kCards : kCurrency;
    // The two failure buttons are hidden and the lineup button is shown again here because
    // fnPetMatchingFailShow uses the same window and leaves them the other way round.
    setShown(kFailClose, false);
    setShown(kFailHotel, false);
    setShown(kLineup, true);
    setLabel(kTitleB, kTextGacha);
    setting_Page(cardMode);
    // Has to follow setting_Page, which writes the undiscounted prices; this call overwrites them
    // during a sale. With a row price of 100 and a sale price of 80, the labels go from 100 and
    // 1000 to 80 and 800.
    fnPetGachaSale();
    Create_DummyPet_UI();
    Create_Ani_Image();
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

void CSNGPetHotelGachaWnd::fnPetMatchingFailShow(bool show)
{
    if (!show) {
        setVisible(false);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    m_mode = kCurrency;
    // Builds the normal currency page first and then turns it into the failure view. The order
    // matters: setting_Page shows the draw buttons and writes kTextPaid, so the hiding and the
    // kTextMatchingFail text below must come after it.
    setting_Page(false);
    Create_DummyPet_UI();
    Create_Ani_Image();
    for (int c : {kCardDraw, kOne, kTen, kFree, kLineup})
        setShown(c, false);
    setShown(kFailClose, true);
    setShown(kFailHotel, true);
    setLabel(kTitleB, kTextGacha);
    setLabel(kTitleC, kTextGacha);
    setShown(kPaidExplain, true);
    setLabel(kPaidExplain, kTextMatchingFail);
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

// The price of a single draw after any running sale, taken from the first currency row, or 0 when
// no row is on offer. The labels during a sale and the funds checks in drawOne and drawTen both
// use it, so what is shown and what is checked agree.
int CSNGPetHotelGachaWnd::onePrice() const
{
    const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCurrency);
    if (rows.empty())
        return 0;
    return pethotel::drawPrice(rows.front()->price, eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck());
}

void CSNGPetHotelGachaWnd::setting_Page(bool cardMode)
{
    const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCurrency);
    // With no currency row the page is left as it was, and this holds for the card page too, since
    // the price icon and labels below come from that row.
    if (rows.empty())
        return;
    const HotelGachaItemInfo& first = *rows.front();
    // Price types count from 1 and icon frames from 0, so type 1 shows frame 0; a type below 1
    // keeps the current frame.
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kPriceIcon); icon && first.priceType >= 1)
        icon->ChangeFrame(first.priceType - 1);
    const bool currency = m_mode == kCurrency;
    // A draw count of 0 means the free draw is still open: the free button then replaces both paid
    // buttons, and the single price below reads 0. In card mode all three are hidden.
    setShown(kOne, currency && gachaCount() != 0);
    setShown(kTen, currency && gachaCount() != 0);
    setShown(kFree, currency && gachaCount() == 0);
    if (cardMode)
        refreshNeeds();
    setShown(kCardDraw, cardMode);
    const int one = gachaCount() == 0 ? 0 : first.price;
    setLabel(kPriceLB, std::to_string(one));
    // Ten draws cost ten times one: the label shows what is charged.
    setLabel(kTenLB, std::to_string(first.price * kTenDraws));
    setLabel(kTitle, kTextTitle);
    setLabel(kFreeExplain, kTextFree);
    setLabel(kPaidExplain, kTextPaid);
    setShown(kPaidExplain, true);
    setLabel(kLineupLB, kTextLineup);
    setLabel(kCloseLB, kTextClose);
}

// Fills the three need slots from the first card row: picture, owned count and "/needed". It runs
// when the card page is built and again from fnBuyCardPetGachaUpdate, after the counts have
// changed.
void CSNGPetHotelGachaWnd::refreshNeeds()
{
    const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCards);
    if (rows.empty())
        return;
    const HotelGachaItemInfo& row = *rows.front();
    // The three arrays run in parallel with row.cardKinds and are indexed by the same i, so the
    // row may not have more kinds than there are slots here. A further kind needs a control in
    // each array.
    const int cards[] = {kNeed1Card, kNeed2Card, kNeed3Card};
    const int owned[] = {kNeed1Owned, kNeed2Owned, kNeed3Owned};
    const int needed[] = {kNeed1Count, kNeed2Count, kNeed3Count};
    for (std::size_t i = 0; i < row.cardKinds.size(); ++i) {
        const int kind = row.cardKinds[i];
        const int have = ownedCards(kind);
        if (CZQBaseSpriteWnd* card = WndAtIndex(cards[i])) {
            if (kind != 0) {
                char file[32];
                // The kind is padded to three digits, so kind 5 loads "npc_card005.spr".
                std::snprintf(file, sizeof file, "npc_card%03d.spr", kind);
                card->setWndImage(file, kCommonCard, false);
            } else {
                card->setWndImage(kSpecialCard, 0, false);
            }
            card->setRotation(kCardTilt);
        }
        setLabel(owned[i], std::to_string(have));
        // Covered needs keep the layout's colour.
        if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(owned[i])); l && have < row.cardCounts[i])
            l->setLableColor(kShort.r, kShort.g, kShort.b, false);
        setLabel(needed[i], "/" + std::to_string(row.cardCounts[i]));
    }
}

void CSNGPetHotelGachaWnd::fnPetGachaSale()
{
    const int percent = pethotel::salePercent(eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck());
    // No badge on the card page, before the free draw is used, or at 0 percent. Returning early
    // then leaves the labels of setting_Page alone, so a free draw keeps its price of 0.
    const bool sale = m_mode == kCurrency && gachaCount() != 0 && percent > 0;
    setShown(kSaleBadgeA, sale);
    setShown(kSaleBadgeB, sale);
    if (!sale)
        return;
    const std::string shown = std::to_string(percent) + "%";
    for (int l : {kSaleA1, kSaleA2, kSaleB1, kSaleB2})
        setLabel(l, shown);
    if (!rowsOf(kCurrency).empty()) {
        setLabel(kPriceLB, std::to_string(onePrice()));
        setLabel(kTenLB, std::to_string(onePrice() * kTenDraws));
    }
}

// True when no need is short; one card too few in a single slot is enough for false. drawCards
// uses the result to choose between asking for the draw and opening the card purchase.
bool CSNGPetHotelGachaWnd::fnBuyCardGachaCheck() const
{
    const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCards);
    if (rows.empty())
        return true;
    const HotelGachaItemInfo& row = *rows.front();
    for (std::size_t i = 0; i < row.cardKinds.size(); ++i)
        if (ownedCards(row.cardKinds[i]) < row.cardCounts[i])
            return false;
    return true;
}

void CSNGPetHotelGachaWnd::fnBuyCardPetGachaUpdate()
{
    refreshNeeds();
    if (CSNGPetHotelWnd* h = hotel())
        h->fnNewMarkingCheck();
}

// --- touches -------------------------------------------------------------------------------------

bool CSNGPetHotelGachaWnd::hotelFull() const { return lodgerCount() >= packs() * pethotel::kRoomsPerPack; }

// Does nothing when the rooms window does not exist.
void CSNGPetHotelGachaWnd::openRooms()
{
    if (CSNGPetHotelAddSlotWnd* rooms = CSNGPetHotelAddSlotWnd::shared())
        rooms->setShow_HotelAddSlotWnd(true);
}

// Gives openRooms the signature that callfuncND_selector requires, so that it can serve as the
// "no" button of a message box; both arguments are ignored.
void CSNGPetHotelGachaWnd::toRooms(engine::Node*, void*) { openRooms(); }

int CSNGPetHotelGachaWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // While the reveal plays, a finished touch skips it and does nothing else, so no second draw
    // can be started from underneath it. A press on close also registers the close control again
    // and leaves the window open.
    if (m_animating) {
        End_GachaAnimation();
        if (event.index == kClose)
            if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
                ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        return 1;
    }
    switch (event.index) {
    case kLineup: petcareApi().CSNGPetHotelPetSelectWnd.setShow_HotelPetSelectWnd(true, 0, m_mode, nullptr, nullptr); break;
    case kOne: drawOne(); break;
    // The free draw asks nothing and checks no room: the server places it.
    case kFree: sendserver_hotel_gacha_pet(kCurrency); break;
    case kTen: drawTen(); break;
    case kCardDraw: drawCards(); break;
    case kClose: setShow_HotelGachaWnd(false, false); break;
    case kFailClose: fnPetMatchingFailShow(false); break;
    case kFailHotel:
        // The order sets what ends up open: the failure view is hidden, the hotel is shown, and
        // then this same window comes back as the normal currency page.
        fnPetMatchingFailShow(false);
        petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true);
        setShow_HotelGachaWnd(true, false);
        break;
    default: break;
    }
    return 1;
}

void CSNGPetHotelGachaWnd::drawOne()
{
    // The room check comes before the price check and the question, so nobody is asked about a
    // draw that has no room. Without a player record packs() is 0, which also counts as full.
    if (hotelFull()) {
        openRooms();
        setShow_HotelGachaWnd(false, false);
        return;
    }
    // The first draw is free, so it skips both the funds check and the question.
    if (gachaCount() == 0) {
        sendserver_hotel_gacha_pet(kCurrency);
        return;
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (!ctrl || !ctrl->fnCheckCashGold(kCashCurrency, onePrice()))
        return;
    ask(kTextAskTitle, kTextAsk, MSGBOX_YESNO, this, engine::callfuncND_selector(&CSNGPetHotelGachaWnd::askOne), nullptr);
}

void CSNGPetHotelGachaWnd::drawTen()
{
    if (hotelFull()) {
        openRooms();
        setShow_HotelGachaWnd(false, false);
        return;
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (!ctrl || !ctrl->fnCheckCashGold(kCashCurrency, onePrice() * kTenDraws))
        return;
    // Exactly one room is left: with 20 rooms and 19 lodgers, 20 - 1 == 19. "Yes" draws all the
    // same and "no" leads to the rooms window. With more rooms free the plain question is asked,
    // although ten pets may still not fit; the answer handler then chooses the popup kind for
    // that.
    if (packs() * pethotel::kRoomsPerPack - 1 == lodgerCount())
        ask(kTextInfo, kTextOneRoom, MSGBOX_YES3655, this, engine::callfuncND_selector(&CSNGPetHotelGachaWnd::askTen),
            engine::callfuncND_selector(&CSNGPetHotelGachaWnd::toRooms));
    else
        ask(kTextInfo, kTextAsk, MSGBOX_YESNO, this, engine::callfuncND_selector(&CSNGPetHotelGachaWnd::askTen), nullptr);
}

void CSNGPetHotelGachaWnd::drawCards()
{
    if (fnBuyCardGachaCheck()) {
        ask(kTextInfo, kTextAsk, MSGBOX_YESNO, this, engine::callfuncND_selector(&CSNGPetHotelGachaWnd::askCards), nullptr);
        return;
    }
    auto& cards = shopApi().VAZBuyMagicCardsWnd;
    cards.fnBuyPetHotelGachaCardShow(true);
    cards.fnBuyPetHotelGachaCardInit();
    const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCards);
    if (rows.empty())
        return;
    const HotelGachaItemInfo& row = *rows.front();
    // Numbers the popup's rows separately from i, because covered needs are skipped. If the first
    // of three needs is covered, the second and third take rows 0 and 1 and leave no gap.
    int next = 0;
    for (std::size_t i = 0; i < row.cardKinds.size(); ++i) {
        const int kind = row.cardKinds[i];
        const int have = ownedCards(kind);
        if (have >= row.cardCounts[i])
            continue;
        cards.fnBuyPetHotelGachaCardSetting(next++, kind, have, kind != 0 ? kNpcCardRow : kSpecialCardRow);
    }
}

// --- pet_hotel/gacha_pet_at_hotel ----------------------------------------------------------------

void CSNGPetHotelGachaWnd::sendserver_hotel_gacha_pet(int requestMode)
{
    // The flag also covers the ten-draw request, so a fast second press cannot send another draw
    // while an answer is awaited.
    if (m_asked)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(requestMode);
    // Remembers what was asked, because the answer handler decides by it whether cards are to be
    // deducted. It is cleared again below if the request was not accepted.
    m_askedMode = requestMode;
    m_asked = cafereq::post(kOneGate, kCategory, kOneCommand, params, this,
                            httpresponse_selector(&CSNGPetHotelGachaWnd::readserver_hotel_gacha_pet), kOneTag);
    if (!m_asked)
        m_askedMode.reset();
}

void CSNGPetHotelGachaWnd::readserver_hotel_gacha_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Released before any check, so that a failed answer does not block later draws. Taking the
    // mode out with std::exchange empties m_askedMode on every path in the same way.
    m_asked = false;
    const std::optional<int> asked = std::exchange(m_askedMode, std::nullopt);
    // The free draw is judged on the count before the answer's record applies.
    const bool wasFree = gachaCount() == 0;
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked) {
        // The kNoCards result has the card data asked for again; the handler then returns without
        // a draw or a reveal.
        if (reply.passed() && static_cast<int>(reply.result()) == kNoCards)
            shopApi().CSNGMedalWnd.get_card_info(false, false);
        return;
    }
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    AnswerDocument::Node* node = root ? root->first_node("PHT") : nullptr;
    if (!node)
        return;
    const Drawn d = readDrawn(node);
    CZQOrvaneLog::instance().SendLog(kCategory, d.gachaType == kCards ? "gacha_pet_at_hotel_card" : kOneCommand,
                                     detailOf(d));
    const std::vector<HotelGachaItemInfo*> hit = writeDrawn(d);
    // The last matching row stands for the draw. If none matches, m_single is null and the reveal
    // ends after its first phase without a result popup.
    m_single = hit.empty() ? nullptr : hit.back();
    CSNGPetHotelWnd* h = hotel();
    if (m_single && h) {
        // A drawn pet is added to the hotel's list here, without asking the server for the list
        // again. Other prizes add no lodger and just refresh the currency display.
        if (m_single->kind == HotelGachaItemInfo::kKindPet) {
            h->AddHotelPetInfo(*m_single);
            h->setIsNewPet(true);
            h->ChangePage_LastRoom();
        } else {
            h->setting_GoldCash();
        }
    }
    // Takes the spent cards off the local counts so that the page is right at once. The test is on
    // the requested mode, not on the type in the answer.
    if (*asked == kCards) {
        const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCards);
        if (!rows.empty()) {
            const HotelGachaItemInfo& row = *rows.front();
            for (std::size_t i = 0; i < row.cardKinds.size(); ++i) {
                if (row.cardCounts[i] == 0)
                    continue;
                // The cost is passed as a negative change, with the kind moved to the shop's
                // index: kind 5 with a cost of 2 changes index 4 by -2. The special card has a
                // setter instead, so its new total is worked out here; 3 owned less 5 would give
                // 0.
                if (row.cardKinds[i] != 0)
                    shopApi().CSNGNewMagicShopWnd.fnCalculCardCount(row.cardKinds[i] - 1, kCommonCard, -row.cardCounts[i]);
                else
                    // Counts never wrap below 0.
                    shopApi().CSNGNewMagicShopWnd.setHansCardCount(
                        std::max(0, shopApi().CSNGNewMagicShopWnd.getHansCardCount() - row.cardCounts[i]));
            }
        }
        fnBuyCardPetGachaUpdate();
    }
    auto& months = eventsApi().CZQMonthEventAdmin;
    months.fnCurrentMissionCountUp(kMissionHotel, 1, 0, 0, 0, 0, 0);
    months.fnCurrentMissionCountUp(kMissionDraw, 1, 0, 0, 0, 0, 0);
    months.fnType2CurrentMissionCountUp(kType2MissionDraw, 1, 0);
    startReveal();
    const std::vector<HotelGachaItemInfo*> rows = rowsOf(kCurrency);
    if (!rows.empty())
        setLabel(kPriceLB, std::to_string(rows.front()->price));
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageDraw, 0, 0, 0, 0, 0, 0, 0);
    // Builds the page again now that the free draw is used, so setting_Page can go by the new
    // count and offer the paid buttons.
    if (wasFree)
        setShow_HotelGachaWnd(true, false);
}

// --- pet_hotel/gacha_pets_at_hotel ---------------------------------------------------------------

void CSNGPetHotelGachaWnd::gacha_pets_at_hotel(int requestMode)
{
    if (m_asked)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(requestMode);
    m_asked = cafereq::post(kTenGate, kCategory, kTenCommand, params, this,
                            httpresponse_selector(&CSNGPetHotelGachaWnd::readserver_gacha_pets_at_hotel), kTenTag);
}

void CSNGPetHotelGachaWnd::readserver_gacha_pets_at_hotel(AsyncHttpClient*, AsyncHttpResponse* response)
{
    m_asked = false;
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    if (!root)
        return;
    // Filled from scratch for every answer. Each PHT node appends the rows it matched, so a row
    // matched by two nodes is listed, and counted as a pet, twice.
    m_ten.clear();
    int pets = 0;
    std::string detail;
    for (AnswerDocument::Node* n = root->first_node("PHT"); n; n = n->next_sibling("PHT")) {
        const Drawn d = readDrawn(n);
        for (HotelGachaItemInfo* row : writeDrawn(d)) {
            m_ten.push_back(row);
            pets += row->kind == HotelGachaItemInfo::kKindPet ? 1 : 0;
        }
        detail += detailOf(d) + " ";
    }
    int kind = 0;
    // The lodger list has not been read again yet, so the drawn pets are added to it by hand: 20
    // rooms with 15 lodgers and 6 new pets give 21, which is too many. The kind then tells whether
    // more packs can still be bought. This has to come before the list is requested below.
    if (packs() * pethotel::kRoomsPerPack < pets + lodgerCount())
        kind = packs() < pethotel::kMaxPacks ? kRoomsFull : kNoRooms;
    shopApi().VAZPetHotelGachaResult_10.setPopupKind(kind);
    CZQOrvaneLog::instance().SendLog(kCategory, kTenCommand, detail);
    if (CSNGPetHotelWnd* h = hotel()) {
        h->setting_GoldCash();
        // The server placed the pets: the list is read again instead of added here.
        h->sendserver_hotel_pet(false);
    }
    auto& months = eventsApi().CZQMonthEventAdmin;
    months.fnCurrentMissionCountUp(kMissionHotel, 1, 0, 0, 0, 0, 0);
    months.fnCurrentMissionCountUp(kMissionDraw, kTenDraws + 1, 0, 0, 0, 0, 0);
    months.fnType2CurrentMissionCountUp(kType2MissionDraw, kTenDraws + 1, 0);
    startReveal();
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageDraw, 0, 0, 0, 0, 0, 0, 0);
}

// --- the decoration pets ---------------------------------------------------------------------------

CZQPet* CSNGPetHotelGachaWnd::makeDecoration(int kind, engine::Point at, unsigned char facing)
{
    engine::RefPtr<PetInfo> info(new PetInfo());
    // A new object already holds one reference and RefPtr has added its own. Releasing the first
    // leaves RefPtr as the owner, so the info is freed on each way out unless the pet retains it.
    info->release();
    info->setKind(static_cast<int16_t>(kind));
    CZQPet* pet = kind > 0 ? CZQPetCreator::getInstance()->PetCreateStandard_Light(kind, info.get()) : nullptr;
    if (!pet) {
        CZQWndControler::messageBox(kTextPetTitle, kTextPetFailed);
        return nullptr;
    }
    pet->setPosition(at);
    pet->ChangeDirection(facing);
    pet->setScale(kDecoScale);
    pet->hideNameLabel();
    pet->ChangeMotion(info->getSkinKindIndex() == kOddSkin ? kOddMotion : kDrawnMotion);
    pet->fnChangeParent(this, kDecoDepth, 0);
    return pet;
}

void CSNGPetHotelGachaWnd::Create_DummyPet_UI()
{
    // The pets are kept for as long as the mode stays the same, so reopening the window does not
    // create them again. The kinds chosen below matter only for a side that is empty, be it after
    // a mode change or a failed creation.
    if (m_decoMode != m_mode) {
        for (engine::RefPtr<CZQPet>* p : {&m_leftPet, &m_rightPet})
            if (*p) {
                (*p)->removeFromParent();
                *p = nullptr;
            }
        m_decoMode = m_mode;
    }
    int left = kDecoCardKind, right = kDecoDefaultKind;
    if (m_mode == kCurrency) {
        right = kDecoCardKind;
        left = kDecoDefaultKind;
        // An event row on offer shows its pet on the left.
        for (const HotelGachaItemInfo* row : rowsOf(kCurrency))
            if (row->startKey != 0) {
                // The first row with a start key decides, and the search stops there even if its
                // value is below 1; the default pet then stays.
                if (row->value >= 1)
                    left = row->value;
                break;
            }
    }
    if (!m_leftPet)
        m_leftPet = makeDecoration(left, kLeftDecoAt, kLeftFacing);
    if (!m_rightPet)
        m_rightPet = makeDecoration(right, kRightDecoAt, kRightFacing);
}

// --- the reveal ----------------------------------------------------------------------------------

void CSNGPetHotelGachaWnd::Create_Ani_Image()
{
    const auto make = [this](engine::RefPtr<CZQBaseSprite>& place, const char* file, int depth) {
        if (place)
            return;
        if (CZQBaseSprite* s = CZQBaseSprite::create(file)) {
            place = s;
            s->setAnchorPoint({0.5f, 0.5f});
            s->setPosition(kCentre);
            s->setVisible(false);
            addChild(s, depth);
        }
    };
    make(m_black, "itemlist_black_c.spr", kCoverDepth);
    make(m_ring, "light_ring_yellow.spr", kEffectDepth);
    static constexpr std::array<const char*, 6> kStack = {"eff_petgacha_e.spr", "eff_petgacha_da.spr",
                                                          "eff_petgacha_b.spr", "eff_petgacha_a.spr",
                                                          "eff_petgacha_eye.spr", "eff_petgacha_glow.spr"};
    // The stack takes depths 601 to 606 in array order, so a later picture covers an earlier one.
    // The order of kStack is the drawing order.
    for (std::size_t i = 0; i < kStack.size(); ++i)
        make(m_stack[i], kStack[i], kEffectDepth + 1 + static_cast<int>(i));
    make(m_hearts, "eff_petgacha_heart.spr", kEffectDepth + 8);
    make(m_focus, "light_focus_yellow.spr", kEffectDepth + 9);
    make(m_cross, "light_cross_a.spr", kEffectDepth + 10);
    // From here on the sprites belong to the second phase. They reuse depths of the first, which
    // works because setting_Effect_Part1(false) hides those sprites before the second phase
    // begins.
    make(m_circle, "light_circle_orange_a.spr", kEffectDepth);
    make(m_uiback, "light_uiback.spr", kEffectDepth + 1);
    make(m_twinkles[0], "twinkle_a.spr", kEffectDepth + 2);
    make(m_twinkles[1], "twinkle_a.spr", kEffectDepth + 2);
    make(m_tail, "eff_petgacha_tail.spr", kEffectDepth + 3);
    make(m_stars, "star_eff02.spr", kEffectDepth + 4);
    // Over the drawn pet: the flash that turns the light show into the pet's phase.
    make(m_white, "itemlist_white_a.spr", kDrawnDepth + 10);
    for (CZQBaseSprite* cover : {m_black.get(), m_white.get()})
        if (cover) {
            cover->setScaleX(kCoverScaleX);
            cover->setScaleY(kCoverScaleY);
        }
}

float CSNGPetHotelGachaWnd::lightShowSeconds() const
{
    const float t = m_focus ? m_focus->getAniFrameTotalTime() / 2 : 0;
    return kRingAppears + 4.5f * t + std::max(t - 0.3f, 0.0f);
}

void CSNGPetHotelGachaWnd::startReveal()
{
    Create_Ani_Image();
    setting_Effect_Part1(true);
}

// Resets the first phase's sprites in either case and, when on, starts them again. Stopping old
// actions first keeps a sequence left from an earlier reveal from running beside the new one.
void CSNGPetHotelGachaWnd::setting_Effect_Part1(bool on)
{
    // The two covers are left out on purpose of the reset: the black one has to stay up through
    // the second phase, and the white one is running the very sequence that calls
    // GachaAnimation_Change. End_GachaAnimation clears both.
    CZQBaseSprite* all[] = {m_ring.get(), m_stack[0].get(), m_stack[1].get(), m_stack[2].get(), m_stack[3].get(),
                            m_stack[4].get(), m_stack[5].get(), m_hearts.get(), m_focus.get(), m_cross.get()};
    for (CZQBaseSprite* s : all)
        if (s) {
            s->stopAllActions();
            s->setVisible(false);
        }
    if (!on)
        return;
    m_animating = true;
    m_phase = 1;
    if (m_black) {
        m_black->setVisible(true);
        m_black->setOpacity(255, true);
    }
    for (std::size_t i = 0; i < m_stack.size(); ++i)
        if (CZQBaseSprite* s = m_stack[i].get()) {
            s->setPosition(kStackAt);
            s->setOpacity(255, true);
            s->setVisible(true);
            s->StartAnimation();
            // The stack sinks to the centre once the hearts have risen.
            s->runAction(engine::Sequence::create(engine::DelayTime::create(kStackWait),
                                                  engine::MoveTo::create(0.5f, kCentre)));
        }
    // The hearts appear at 1.6, are opaque at 2.1, have risen 60 points by 2.6 and are gone at
    // 3.1. Meanwhile the stack sinks from 2.2 to 2.7, and the focus light follows at 2.8.
    if (m_hearts) {
        m_hearts->setPosition(kCentre);
        m_hearts->setOpacity(0, true);
        m_hearts->runAction(engine::Sequence::create(
            engine::DelayTime::create(kHeartsWait), engine::Show::create(), engine::FadeIn::create(0.5f),
            engine::MoveBy::create(0.5f, {0, 60}), engine::FadeOut::create(0.5f), engine::Hide::create()));
    }
    if (m_focus) {
        CZQBaseSprite* focus = m_focus.get();
        focus->setPosition(kCentre);
        // Starting the animation stops the sprite's actions: the hiding runs as a new one.
        focus->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFocusWait), engine::Show::create(), engine::CallFunc::create([focus] {
                focus->StartAnimation();
                focus->runAction(engine::Sequence::create(engine::DelayTime::create(focus->getAniFrameTotalTime()),
                                                          engine::Hide::create()));
            })));
    }
    if (m_ring) {
        m_ring->setPosition(kCentre);
        m_ring->setScale(1);
        m_ring->runAction(engine::Sequence::create(engine::DelayTime::create(kRingAppears), engine::Show::create(),
                                                   engine::ScaleTo::create(0.5f, 2.0f)));
    }
    // t is half the focus animation, and d is when the cross and the flash start: with t = 1, at
    // 11.5 seconds.
    const float t = m_focus ? m_focus->getAniFrameTotalTime() / 2 : 0;
    const float d = kRingAppears + 4.5f * t;
    if (m_cross) {
        m_cross->setPosition(kCentre);
        m_cross->setScale(1);
        m_cross->setRotation(0);
        // Lasts t seconds, while the flash takes 0.3 less. The phase change therefore usually cuts
        // the cross off before its own Hide: with t = 1 it would end at 12.5, but the change comes
        // at 12.2.
        m_cross->runAction(engine::Sequence::create(
            engine::DelayTime::create(d), engine::Show::create(),
            engine::Spawn::create(engine::RotateBy::create(t, 120), engine::ScaleTo::create(t, 14)),
            engine::Hide::create()));
    }
    // The white flash ends the phase; without its sprite the change comes at the same time.
    engine::Node* timer = m_white ? static_cast<engine::Node*>(m_white.get()) : this;
    // Starts transparent, so that Show at time d makes nothing visible yet and FadeIn brings the
    // white up gradually.
    if (m_white)
        m_white->setOpacity(0, true);
    // max() keeps the fade from getting a negative length when the focus animation is short or
    // absent; the change then follows at once at time d.
    engine::Action* flash = engine::Sequence::create(
        engine::DelayTime::create(d), engine::Show::create(), engine::FadeIn::create(std::max(t - 0.3f, 0.0f)),
        engine::Hide::create(), engine::CallFunc::create([this] { GachaAnimation_Change(); }));
    flash->setTag(kRevealTimerTag);
    timer->runAction(flash);
}

// The first phase is cleared before the second starts, since both draw at the same depths.
void CSNGPetHotelGachaWnd::GachaAnimation_Change()
{
    setting_Effect_Part1(false);
    setting_Effect_Part2(true);
}

void CSNGPetHotelGachaWnd::setting_Effect_Part2(bool on)
{
    CZQBaseSprite* all[] = {m_circle.get(), m_twinkles[0].get(), m_twinkles[1].get(), m_uiback.get(), m_tail.get(),
                            m_stars.get()};
    for (CZQBaseSprite* s : all)
        if (s) {
            s->stopAllActions();
            s->setVisible(false);
        }
    if (!on)
        return;
    m_phase = 2;
    // Nothing to present as a pet, so the pet phase is skipped and the result opens at once.
    // End_GachaAnimation calls back into this method with false, which returns after the reset
    // above, so the two do not loop.
    if (!Create_DummyPet()) {
        End_GachaAnimation();
        return;
    }
    if (m_uiback) {
        m_uiback->setPosition(kCentre);
        m_uiback->setOpacity(0, true);
        m_uiback->setVisible(true);
        m_uiback->runAction(engine::Spawn::create(engine::FadeIn::create(0.5f),
                                                  engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360))));
    }
    if (m_circle) {
        m_circle->setPosition(kCentre);
        m_circle->setScale(0.5f);
        m_circle->setVisible(true);
        m_circle->runAction(engine::ScaleTo::create(0.5f, 3.0f));
    }
    const engine::Point twinkleAt[] = {{300, 300}, {510, 200}};
    for (std::size_t i = 0; i < m_twinkles.size(); ++i)
        if (CZQBaseSprite* s = m_twinkles[i].get()) {
            s->setPosition(twinkleAt[i]);
            s->setVisible(true);
            s->StartAnimation();
        }
    if (m_tail) {
        m_tail->setPosition(kDrawnAt);
        m_tail->setVisible(true);
        m_tail->StartAnimation();
    }
    // The stars' sequence is the last one: it ends the reveal.
    engine::Node* timer = m_stars ? static_cast<engine::Node*>(m_stars.get()) : this;
    if (m_stars) {
        m_stars->setPosition(kCentre.x, kCentre.y + 100);
        m_stars->setVisible(true);
        m_stars->StartAnimation();
    }
    engine::Action* end = engine::Sequence::create(engine::DelayTime::create(kPetPhaseSeconds),
                                                   engine::CallFunc::create([this] { End_GachaAnimation(); }));
    end->setTag(kRevealTimerTag);
    timer->runAction(end);
}

// Puts the drawn pet on the screen. False means there is no pet to show and ends the reveal early;
// a pet that could not be created still gives true, so the phase runs its normal time.
bool CSNGPetHotelGachaWnd::Create_DummyPet()
{
    // The pet shown: the single draw, or the last pet of ten draws, else their first row.
    const HotelGachaItemInfo* shown = m_single;
    if (!shown && !m_ten.empty()) {
        shown = m_ten.front();
        // Each pet found replaces the one before: for an item, pet A, an item and pet B, pet B is
        // shown. Without a pet the first row stays and the kind test below returns false.
        for (const HotelGachaItemInfo* r : m_ten)
            if (r->kind == HotelGachaItemInfo::kKindPet)
                shown = r;
    }
    if (!shown || shown->kind != HotelGachaItemInfo::kKindPet)
        return false;
    engine::RefPtr<PetInfo> info(new PetInfo());
    info->release();
    info->setKind(static_cast<int16_t>(shown->value));
    info->setType_1_Color(shown->colours[0]);
    info->setType_2_Color(shown->colours[1]);
    info->setType_3_Color(shown->colours[2]);
    info->setUserName(shown->name);
    if (CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(shown->value, info.get())) {
        m_drawnPet = engine::RefPtr<CZQPet>(pet);
        pet->setPosition(kDrawnAt);
        pet->setScale(kDrawnScale);
        pet->ChangeDirection(kFacing);
        pet->ChangeMotion(kDrawnMotion);
        if (engine::LabelTTF* name = pet->getPetNameLabel())
            name->setVisible(false);
        pet->fnChangeParent(this, kDrawnDepth, 0);
    } else {
        // The results still open when the phase ends.
        CZQWndControler::messageBox(kTextPetTitle, kTextPetFailed);
    }
    return true;
}

// The one way out of the reveal, reached by the timer, by a touch that skips it, or when there is
// no pet to show. It works from either phase, because it resets the sprites of both.
void CSNGPetHotelGachaWnd::End_GachaAnimation()
{
    m_animating = false;
    m_phase = 0;
    // The phase timer can sit on the window, on the white cover or on the stars. This line stops
    // it on the window, setting_Effect_Part2(false) on the stars and the loop below on the cover.
    // If one were missed, a skipped reveal would later go on by itself.
    stopActionByTag(kRevealTimerTag);
    setting_Effect_Part1(false);
    setting_Effect_Part2(false);
    for (CZQBaseSprite* cover : {m_black.get(), m_white.get()})
        if (cover) {
            cover->stopAllActions();
            cover->setVisible(false);
        }
    if (m_drawnPet) {
        m_drawnPet->unschedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
        m_drawnPet->removeFromParent();
        m_drawnPet = engine::RefPtr<CZQPet>();
    }
    // A single draw takes precedence over ten, as in Create_DummyPet.
    if (m_single)
        shopApi().VAZNewMagicShopResultWnd.setShow_HotelGachaResult(true, m_single);
    else if (!m_ten.empty())
        shopApi().VAZPetHotelGachaResult_10.fnPetHotelGachaResult10_Show(true, m_ten);
    // Both are emptied so that the next reveal cannot pick up this draw: a leftover m_single would
    // hide the next ten draws. A second call to this method also finds nothing and opens no second
    // popup.
    m_single = nullptr;
    m_ten.clear();
}
