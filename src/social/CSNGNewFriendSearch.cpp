/*
 * Runs the friend search panel and its result rows. A search sends the typed name, and the answer
 * is read through the friend manager, after which showResults displays either the found cafes or
 * the guide picture with the "empty" notice. The panel owns the found records in m_results; a row
 * keeps only its index into them and reaches the panel through the shared window. Tapping a row's
 * request button asks for friendship, and the answer, if it passed, takes the result off the
 * panel. An accepted one moves into the friend manager's list of sent requests.
 */
#include "social/CSNGNewFriendSearch.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/input/TextField.h"
#include "guests/CZQAvataPhoto.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "social/CSNGNewFriendWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "friend";
constexpr const char* kSearchCommand = "search_friend";
constexpr const char* kSearchGate = "CSNGNewFriendWnd:3283";
constexpr const char* kSearchTag = "CSNGNewFriendWnd::search_friend";
constexpr const char* kRequestCommand = "reqeust_friend";
constexpr const char* kRequestGate = "CSNGNewFriendWnd:3635";
constexpr const char* kRequestTag = "CSNGNewFriendWnd::create_friend";
// The friend manager's read of a search answer.
constexpr int kSearchMode = 1;
// The name field on the panel.
constexpr float kFieldWidth = 275.0f, kFieldHeight = 30.0f, kFieldFontSize = 20.0f;
constexpr float kFieldX = 230.0f, kFieldY = 286.0f;
constexpr int kFieldZ = 1000;
constexpr uint8_t kFieldR = 80, kFieldG = 30, kFieldB = 30;
// Push notice to the asked cafe: kind 20, "wants to be your friend".
constexpr int kPushKind = 20;
constexpr int kPushText = 9161;
constexpr int kVillageQuestAsked = 84;
// The portrait frame is drawn for an avatar this wide.
constexpr float kPortraitWidth = 86.0f;
constexpr float kPortraitRight = 5.0f, kPortraitDrop = -85.0f;
constexpr std::size_t kBoxBuffer = 512;

// Result codes of the friendship request. Apart from kAccepted each one leads to its own message;
// kAsked also puts the cafe's name into the text.
enum RequestResult { kAccepted = 1, kAsked = -1, kTooMany = -2, kFull = -3, kRefused = -5 };

CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

} // namespace

CSNGNewFriendSearch::CSNGNewFriendSearch() = default;
CSNGNewFriendSearch::~CSNGNewFriendSearch() = default;

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGNewFriendSearch::getReadChildWnd(int kind, int index)
{
    // The factory makes a new result row each time it is called. The other methods test m_list
    // before use, so the panel also works while there is no list.
    return makeListChild(kind, index, kResultRow, kResultList, m_list,
                         [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNewFriendSearch_Slot()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Builds the text field on the first tap on the input box. If creation fails, m_search stays null
// and the next tap tries again.
void CSNGNewFriendSearch::makeField()
{
    const bool chinese = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
    // An empty font name is the engine's default font.
    m_search = engine::TextField::create("", engine::Size{kFieldWidth, kFieldHeight}, engine::TextHAlignment::Left,
                                         chinese ? std::string() : std::string(kFont), kFieldFontSize);
    if (!m_search)
        return;
    m_search->setColor(engine::Color3B{kFieldR, kFieldG, kFieldB});
    m_search->setPosition(engine::Point{kFieldX, kFieldY});
    // The tag is moved up by WND_TAG_NOT_WINDOW, which sets the plain text field apart from the
    // panel's window controls while still carrying the control's index.
    addChild(m_search, kFieldZ, static_cast<int>(WND_TAG_NOT_WINDOW) + kInputBox);
}

// --- the panel ------------------------------------------------------------------------------

void CSNGNewFriendSearch::fnInit()
{
    // The opening state shows the guide without the "empty" notice, since nothing has been
    // searched for yet.
    fnNPC(true);
    setShown(kEmpty, false);
    if (m_list)
        m_list->setVisible(false);
}

void CSNGNewFriendSearch::fnNPC(bool show)
{
    setShown(kNpcPicture, show);
    setShown(kNpcFrame, show);
    setShown(kNpcText, show);
    if (show)
        setLabel(kNpcText, kTextGuide);
}

void CSNGNewFriendSearch::fnSetFriendInfo(const FriendInfo* record)
{
    // A cafe already among the results is skipped, so ids in m_results stay unique and findResult
    // has one possible match. The record is copied, and the caller keeps its own.
    if (!record || findResult(record->getCafeId()) >= 0)
        return;
    m_results.push_back(std::make_unique<FriendInfo>(*record));
}

int CSNGNewFriendSearch::findResult(int32_t cafeId) const
{
    for (std::size_t i = 0; i < m_results.size(); ++i)
        if (m_results[i]->getCafeId() == cafeId)
            return static_cast<int>(i);
    return -1;
}

// Takes one result off the panel; with asked set, its record goes on to the list of sent requests.
// A negative index is treated as 0, so callers check theirs beforehand.
void CSNGNewFriendSearch::fnDeleteSlot(int index, bool asked)
{
    const auto at = static_cast<std::size_t>(std::max(index, 0));
    if (at >= m_results.size())
        return;
    // The record is moved out before its slot is erased, which would otherwise destroy it. If
    // nobody takes it over, it is freed at the end of this method.
    std::unique_ptr<FriendInfo> moved = std::move(m_results[at]);
    m_results.erase(m_results.begin() + static_cast<std::ptrdiff_t>(at));
    if (asked)
        if (CSNGFriendMgr* friends = friendMgr()) {
            // This is a local copy of the list, so a new entry reaches the manager only through
            // setFriendReqList below. The id is read before release empties moved, and either
            // branch passes the record on to a CSNGFriend.
            engine::RefArray<CSNGFriend> sent = friends->getFriendReqList();
            const int32_t id = moved->getCafeId();
            CSNGFriend* known = nullptr;
            for (CSNGFriend* f : sent)
                if (f->getFriendInfo() && f->getFriendInfo()->getCafeId() == id)
                    known = f;
            // The accepted answer already noted the bare id; the found record fills it in.
            if (known)
                known->setFriendInfo(moved.release());
            else if (CSNGFriend* node = CSNGFriend::Create(moved.release()))
                sent.push_back(node);
            friends->setFriendReqList(sent);
        }
    if (m_list) {
        // The list must learn the new length before it is redrawn: after removing one of three
        // results it is told 2, and the rows are filled again from the shifted indices.
        m_list->settotalItemCount(static_cast<unsigned>(m_results.size()));
        m_list->updateScrollWnd(true, 0);
    }
}

// --- touches --------------------------------------------------------------------------------

int CSNGNewFriendSearch::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kInputBox:
        // The field is made only when first needed. Each tap on the box also empties it, so a new
        // search starts without the old name.
        if (!m_search)
            makeField();
        if (m_search) {
            m_search->setString("");
            m_search->attachWithIME();
        }
        break;
    case kSearch:
        if (!m_search)
            break;
        // The keyboard is closed before the text is checked, so it does not stay open under the
        // message box.
        m_search->detachWithIME();
        // The separator would split the name into two request fields, so such a name is refused
        // and the old results stay.
        if (m_search->getString().find(kSeparator) != std::string::npos) {
            CZQWndControler::messageBox(kTextBadTitle, kTextComma);
            break;
        }
        search_friend();
        if (m_list) {
            m_list->setVisible(false);
            // The old rows go before the records they index. The panel then stays without results
            // until the answer arrives.
            m_list->deleteAll();
            m_list->settotalItemCount(0);
        }
        m_results.clear();
        break;
    default: break;
    }
    return 1;
}

// --- friend/search_friend -------------------------------------------------------------------

void CSNGNewFriendSearch::search_friend()
{
    RequestParams params(cafereq::playerCafeId());
    params.add(m_search ? m_search->getString() : std::string());
    cafereq::post(kSearchGate, kCategory, kSearchCommand, params, this,
                  httpresponse_selector(&CSNGNewFriendSearch::CB_Recive_Search_Friend), kSearchTag);
}

void CSNGNewFriendSearch::CB_Recive_Search_Friend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // Cleared again although the tap did so already: with two searches under way, the later answer
    // replaces the results of the earlier one and does not add to them.
    m_results.clear();
    if (CSNGFriendMgr* friends = friendMgr())
        friends->AddFriendScript(reply.text().c_str(), kSearchMode);
    showResults();
}

void CSNGNewFriendSearch::showResults()
{
    // List and guide exclude each other. With no results the "empty" notice and the guide appear
    // and the list is hidden; with one or more it is the other way round.
    const bool found = !m_results.empty();
    setShown(kEmpty, !found);
    fnNPC(!found);
    if (!m_list)
        return;
    m_list->setVisible(found);
    m_list->settotalItemCount(static_cast<unsigned>(m_results.size()));
    if (found)
        m_list->updateScrollWnd(true, 0);
}

// --- a result row ---------------------------------------------------------------------------

CSNGNewFriendSearch_Slot::CSNGNewFriendSearch_Slot() = default;
CSNGNewFriendSearch_Slot::~CSNGNewFriendSearch_Slot() = default;

// Looked up on each call and not stored, so a row does not hold on to a panel that has gone;
// callers handle null.
CSNGNewFriendSearch* CSNGNewFriendSearch_Slot::panel()
{
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    return window ? window->getSearchPanel() : nullptr;
}

void CSNGNewFriendSearch_Slot::setItemWnd(int index)
{
    CSNGNewFriendSearch* search = panel();
    if (!search || index < 0 || static_cast<std::size_t>(index) >= search->getResults().size())
        return;
    const FriendInfo result = *search->getResults()[static_cast<std::size_t>(index)];
    // The avatar is built on the first fill and reused for later results.
    if (CZQBaseSpriteWnd* frame = WndAtIndex(kPortrait); frame && !m_portrait) {
        frame->setWndImagePNG(kPortraitBack, false);
        m_portrait = new CZQAvataPhoto();
        const float width = frame->getContentSize().width;
        // Scale and offsets follow the frame's width. A frame 172 wide gives scale 2, x = 172 / 2
        // + 5 = 91 and y = 2 * -85 = -170.
        const float scale = width / kPortraitWidth;
        m_portrait->setScale(scale);
        m_portrait->setPosition(engine::Point{width / 2 + kPortraitRight, scale * kPortraitDrop});
        // One above the number of children puts the avatar over what the frame already holds. The
        // frame then keeps it, and release gives up the reference from new.
        frame->addChild(m_portrait, static_cast<int>(frame->getChildrenCount()) + 1, 0);
        m_portrait->release();
    }
    if (m_portrait) {
        // The kind is counted up from kFirstLookKind by slot and only the value comes from the
        // record, unlike in the friend row, which reads both.
        for (int slot = 0; slot < FriendInfo::kLookSlots; ++slot)
            m_portrait->ChangeLooks(static_cast<uint16_t>(FriendInfo::kFirstLookKind + slot),
                                    static_cast<uint16_t>(result.getLookValue(slot)), false);
        m_portrait->fnZSort();
    }
    setLabel(kLevel, std::to_string(result.getLevel()));
    setLabel(kName, result.getName());
    for (int shown : {kRequest, kPortrait, kMark, kName, kLevel})
        setShown(shown, true);
    m_shown = index;
    CZQScrollItemWnd::setItemWnd(index);
}

int CSNGNewFriendSearch_Slot::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kRequest)
        return 1;
    CSNGNewFriendSearch* search = panel();
    CSNGFriendMgr* friends = friendMgr();
    // The results may have been cleared or shortened since this row was filled, so the stored
    // index is checked again at the tap.
    if (!search || !friends || m_shown < 0 || static_cast<std::size_t>(m_shown) >= search->getResults().size())
        return 1;
    const FriendInfo& result = *search->getResults()[static_cast<std::size_t>(m_shown)];
    if (friends->getTotalFriends() < kMaxFriends) {
        create_friend(result.getCafeId(), result.getName().c_str());
        return 1;
    }
    CZQWndControler::messageBox(kTextTitle, kTextFull);
    // Nothing was asked: the result only leaves the panel.
    search->fnDeleteSlot(m_shown, false);
    if (CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared())
        window->setFriendADDView(true);
    return 1;
}

// --- friend/reqeust_friend ------------------------------------------------------------------

void CSNGNewFriendSearch_Slot::create_friend(int cafeId, const char* name)
{
    if (!cafereq::passGate(kRequestGate))
        return;
    CSNGFriendMgr* friends = friendMgr();
    // Ends without a message for the NPC, for a cafe that is already a friend or already asked,
    // and when the friend total has reached the limit.
    if (!friends || cafeId == CSNGFriendMgr::kNpcCafeId || friends->isFriendOrAsked(cafeId) ||
        friends->getTotalFriends() >= kMaxFriends)
        return;
    // The name and the id are kept for the answer, as the row may show another result by then.
    m_askedName = name ? name : "";
    RequestParams params(cafereq::playerCafeId());
    params.add(cafeId);
    m_asked = cafeId;
    cafereq::send(kCategory, kRequestCommand, params, this,
                  httpresponse_selector(&CSNGNewFriendSearch_Slot::CB_recive_create_friend), kRequestTag);
}

void CSNGNewFriendSearch_Slot::CB_recive_create_friend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken over and cleared at once, so no later answer can act on this id. Moving alone need not
    // empty m_asked, hence the reset.
    const auto asked = std::move(m_asked);
    m_asked.reset();
    const std::string name = std::move(m_askedName);
    const CurlAnswer reply(response);
    // A lost request keeps the result, so the player may ask again.
    if (!reply.passed() || !asked)
        return;
    const int result = static_cast<int>(reply.result());
    switch (result) {
    case kAccepted:
        CZQOrvaneLog::instance().SendLog("friend", kRequestCommand, "");
        appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(*asked), kPushKind, kPushText);
        // Notes the id as asked before fnDeleteSlot runs further down, which looks for this entry
        // and gives it the full record.
        if (CSNGFriendMgr* friends = friendMgr())
            friends->fnFriendReqAdd_Array(*asked);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestAsked, 0, 0, 0, 0, 0, 0, 0);
        break;
    case kAsked: {
        // If the format does not pass the check, the message shows the bare name.
        const auto body = formatChecked(text(kTextAskedFormat), kBoxBuffer, "friend request refusal", name.c_str());
        CZQWndControler::messageBoxText(text(kTextTitle), body.value_or(name));
        break;
    }
    case kTooMany: CZQWndControler::messageBox(kTextTitle, kTextTooMany); break;
    case kFull: CZQWndControler::messageBox(kTextTitle, kTextFull); break;
    case kRefused: CZQWndControler::messageBox(kTextTitle, kTextRefused); break;
    default: break;
    }
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    CSNGNewFriendSearch* search = panel();
    // Searched by cafe id and not by m_shown, because other results may have left the panel while
    // the request was out. If a new search no longer holds the cafe, at is -1 and nothing is
    // removed.
    const int at = search ? search->findResult(*asked) : -1;
    if (!window || !window->isVisible() || at < 0)
        return;
    // Refusals take the result off the panel too, but only kAccepted puts it among the sent
    // requests.
    search->fnDeleteSlot(at, result == kAccepted);
    window->setFriendADDView(true);
}
