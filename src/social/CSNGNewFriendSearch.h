#pragma once
// The friends window's search panel (tab 4): the player types part of a cafe's name, the server
// answers the cafes that match, and each result row asks its cafe for friendship. A result the
// row asked leaves the panel; one the server accepted joins the sent-request list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQAvataPhoto;
class CZQScrollWnd_Optimization;
class FriendInfo;
namespace engine {
class TextField;
}

class CSNGNewFriendSearch : public CZQBaseSpriteWnd {
public:
    // Control indices inside element 141 of "Data/UI/Friend_new04.UI".
    enum Ctrl {
        kResultRow = 2,     // scroll item: the result row template
        kInputBox = 142,    // image: the name field's box; a tap empties the field and opens the keyboard
        kSearch = 144,      // button: sends the search
        kNpcPicture = 152,  // image: the guide, shown while there are no results
        kNpcFrame = 153,    // image: the guide's speech frame
        kNpcText = 154,     // label: the guide's line
        kEmpty = 155,       // label: the search found nothing
        kResultList = 156,  // list: one row per result
    };
    enum Text {
        kTextGuide = 245,
        kTextBadTitle = 12071,
        kTextComma = 12073, // a typed name holding a comma
    };
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    // The server splits the request's fields at commas.
    static constexpr char kSeparator = ',';

    CSNGNewFriendSearch();
    ~CSNGNewFriendSearch() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGNewFriendSearch"; }

    // --- the panel ---
    // The guide shown, the empty label and the result list hidden.
    void fnInit();
    void fnNPC(bool show);
    // Appends a copy of a found cafe unless one with its cafe id is there.
    void fnSetFriendInfo(const FriendInfo* record);
    // Drops result i (a negative i counts as 0); an asked one (the server took the request) joins
    // the friend manager's sent-request list.
    void fnDeleteSlot(int index, bool asked);
    // The result of a cafe id, or -1.
    int findResult(int32_t cafeId) const;

    // --- friend/search_friend ---
    void search_friend();

    engine::TextField* getSearch() const { return m_search; }
    void setSearch(engine::TextField* field) { m_search = field; }
    CZQScrollWnd_Optimization* getScrollWnd() const { return m_list; }
    void setScrollWnd(CZQScrollWnd_Optimization* list) { m_list = list; }
    const std::vector<std::unique_ptr<FriendInfo>>& getResults() const { return m_results; }

private:
    void CB_Recive_Search_Friend(AsyncHttpClient* client, AsyncHttpResponse* response);
    void makeField();
    void showResults();

    engine::TextField* m_search = nullptr; // a child of the panel
    CZQScrollWnd_Optimization* m_list = nullptr;
    std::vector<std::unique_ptr<FriendInfo>> m_results;
};

// One search result: portrait, name, level and the friendship request.
class CSNGNewFriendSearch_Slot : public CZQScrollItemWnd {
public:
    // Control indices of the result row template (element 2 of the search panel).
    enum Ctrl {
        kRequest = 1,   // button: asks the cafe for friendship
        kPortrait = 2,  // image: the portrait frame
        kMark = 3,      // image: shown with the row
        kName = 5,      // label: the cafe's name
        kLevel = 6,     // label: its level
    };
    enum Text {
        kTextTitle = 248,
        kTextAskedFormat = 247, // "%s": result -1
        kTextTooMany = 263,     // result -2
        kTextFull = 264,        // result -3, and 99 friends
        kTextRefused = 379,     // result -5
    };
    // A player holds at most this many friends.
    static constexpr int kMaxFriends = 99;
    static constexpr const char* kPortraitBack = "Data/images/aUI/avata_bg.png";

    CSNGNewFriendSearch_Slot();
    ~CSNGNewFriendSearch_Slot() override;

    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGNewFriendSearch_Slot"; }

    // --- friend/reqeust_friend ---
    void create_friend(int cafeId, const char* name);
    int getShownIndex() const { return m_shown; }

private:
    void CB_recive_create_friend(AsyncHttpClient* client, AsyncHttpResponse* response);
    static CSNGNewFriendSearch* panel();

    int m_shown = -1;
    CZQAvataPhoto* m_portrait = nullptr; // a child of the portrait frame
    std::optional<int32_t> m_asked;      // the cafe of the request out
    std::string m_askedName;
};
