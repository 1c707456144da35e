#pragma once
// The player's social lists (friends, received requests, followed cafes, search results, the
// random visitors and the friend whose cafe is visited), the questions the windows ask of them,
// and the visit of a friend's cafe. Rebuilt from the server's answers; no local file.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQBaseScript.h"
#include "data/GameProperty.h"
#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "player/CSNGFriend.h"

class CSNGUser;

// One random visitor that walks into the cafe as a guest.
struct tagRANDOMFRIENDINFO {
    static constexpr int kLooks = 7;
    static constexpr int kOrders = 5;
    // What orderValues holds: the title, then the asked item (type, subtype, frame) and its count.
    enum OrderField { kOrderTitle = 0, kOrderType = 1, kOrderSubtype = 2, kOrderFrame = 3, kOrderCount = 4 };

    int32_t cafeId = 0;
    uint16_t level = 0;
    uint16_t sex = 0;
    std::array<int32_t, kLooks> lookKinds{20, 21, 22, 23, 24, 25, 26};
    std::array<int32_t, kLooks> lookValues{1, 1, 1, 1, 1, 1, 1};
    std::array<int32_t, kOrders> orderValues{};  // filled by the guest manager
    int32_t expiryTime = 0;                      // server time after which a saved visitor is dropped
    int32_t used = 0;                            // non-zero once the guest manager used the visitor
    std::string name;
};

class CSNGFriendMgr : public CZQBaseScript {
public:
    using XmlNode = rapidxml::xml_node<char>;

    // The NPC friend's cafe.
    static constexpr int32_t kNpcCafeId = 1;
    // Texts of the visit's failure box.
    static constexpr int kVisitFailTitle = 133;
    static constexpr int kVisitFailBody = 182;
    static constexpr const char* kDefaultPicture = "Data/images/aUI/profile_default_pic.png";
    static constexpr const char* kNpcPicture = "Data/images/aUI/profile_npc01_pic.png";
    static constexpr const char* kNoSocialId = "no_Id";

    // `owner` gives the player's own cafe id, level and title; may be null (no player yet).
    explicit CSNGFriendMgr(CSNGUser* owner = nullptr);
    ~CSNGFriendMgr() override;

    bool ReadScriptInfo(const char* path) override { (void)path; return false; }
    virtual void WriteScriptInfo() {}

    // --- answers (each takes the whole answer text) ---
    // Friend list (get_friends, get_friends_for_login). False when the text is no `RSLT`
    // answer; the list is emptied either way.
    bool ReadSeverScriptInfo(const char* text);
    // Received requests and followed cafes (get_followers 0 and 1); false as above.
    bool ReadSeverScriptInfo_for_req(const char* text);
    bool ReadSeverScriptInfo_for_follow(const char* text);
    // Search results: mode 1 the friends window's search, mode 2 the mailbox's visit.
    bool AddFriendScript(const char* text, int mode);
    // Random visitors, from a whole answer or from the node that holds the `Friend` element.
    bool fnFind_Random_Friend_XML(const char* text);
    // A random-friend answer of the game layer: the kept login answer holds the friends under
    // `FR2`, the later requests directly under `RSLT`. Text that is no answer changes nothing.
    void fnFind_Random_Friend_Answer(const std::string& text);
    void fnFind_Random_Friend_XML_Data(XmlNode* node);
    // One visitor from its saved "^"-separated text; false when expired or malformed.
    bool fnRandomFriendSaveFile(const char* text);

    // --- lookups ---
    bool isMyFriend(int32_t id) const;
    bool isReqFriend(int32_t id) const;
    bool isFriendFollow(int32_t id) const;
    // A friend, or asked for friendship by either side: no friend request goes to it.
    bool isFriendOrAsked(int32_t id) const { return isMyFriend(id) || isReqFriend(id) || isFriendFollow(id); }
    bool fnGetFriendForLogin(int32_t id) const;
    CSNGFriend* getFriend(int32_t id) const;
    int getFriendTitle_At_CafeId(int32_t id) const;
    tagRANDOMFRIENDINFO* getRandomFriendInfo() const;
    tagRANDOMFRIENDINFO* getRandomFriendInfoAtCafeID(int32_t id) const;
    const std::vector<std::unique_ptr<tagRANDOMFRIENDINFO>>& getRandomFriends() const { return m_randomFriends; }
    const std::vector<int32_t>& getFriendCafeIds() const { return m_friendCafeIds; }

    // Positions in the friend list of the visit arrows' neighbours of a cafe (-1 with no friends).
    struct SideFriends {
        int left = -1;
        int right = -1;
    };
    SideFriends fnSideFriendIndexes(int32_t id) const;
    // Hands the neighbours to the visit overlay and the sell-stand window.
    SideFriends getSideFriends(int32_t id);

    // --- changes ---
    void AddFriend(FriendInfo* record, bool flag);
    void fnFriendReqAdd_Array(int32_t id);
    void fnDestroyRandomFriendInfo(int32_t id, bool all);
    void fnCreateFriendFabian(int32_t lastFavorTime, int32_t favorCountOfDay);
    void fnFacebookIDCheck();

    // Visits a cafe: seven blocking requests, then the friend-map build. True when all answers
    // were kept and the map build was started.
    bool move_FriendCafe(int32_t id, bool flag);

    virtual CSNGFriend* getVisitFriend() const { return m_visitFriend.get(); }
    virtual void setVisitFriend(CSNGFriend* node) { m_visitFriend.reset(node); }

    virtual const engine::RefArray<CSNGFriend>& getFriendList() const { return m_FriendList; }
    virtual void setFriendList(const engine::RefArray<CSNGFriend>& v) { m_FriendList = v; }
    virtual const engine::RefArray<CSNGFriend>& getFriendReqList() const { return m_FriendReqList; }
    virtual void setFriendReqList(const engine::RefArray<CSNGFriend>& v) { m_FriendReqList = v; }
    virtual const engine::RefArray<CSNGFriend>& getFriendFollowList() const { return m_FriendFollowList; }
    virtual void setFriendFollowList(const engine::RefArray<CSNGFriend>& v) { m_FriendFollowList = v; }
    virtual const engine::RefArray<CSNGFriend>& getAddFriendList() const { return m_AddFriendList; }
    virtual void setAddFriendList(const engine::RefArray<CSNGFriend>& v) { m_AddFriendList = v; }
    virtual const engine::RefArray<CSNGFriend>& getKaKaoFriendList() const { return m_KaKaoFriendList; }
    virtual void setKaKaoFriendList(const engine::RefArray<CSNGFriend>& v) { m_KaKaoFriendList = v; }

    CZQ_GAME_PROPERTY(int32_t, FriendIndex) = 0;
    CZQ_GAME_PROPERTY(int32_t, TotalFVC) = 0;
    CZQ_GAME_PROPERTY(int32_t, TotalFriends) = 0;

public:
    // "^"-separated kind x 1000 + value numbers into the look slots of kinds 20..26.
    static void applyLooks(const char* text, FriendInfo& record);
    static void applyLooks(const char* text, tagRANDOMFRIENDINFO& record);

private:
    int32_t ownCafeId() const;
    int ownLevel() const;
    bool readFriendLikeList(const char* text, engine::RefArray<CSNGFriend>& list);
    void setPictureAddress(FriendInfo& record) const;
    static CSNGFriend* findIn(const engine::RefArray<CSNGFriend>& list, int32_t id);

    CSNGUser* m_owner = nullptr;
    engine::RefPtr<CSNGFriend> m_visitFriend;
    engine::RefArray<CSNGFriend> m_FriendList;
    engine::RefArray<CSNGFriend> m_FriendReqList;
    engine::RefArray<CSNGFriend> m_FriendFollowList;
    engine::RefArray<CSNGFriend> m_AddFriendList;
    engine::RefArray<CSNGFriend> m_KaKaoFriendList;
    std::vector<int32_t> m_friendCafeIds;
    std::vector<std::unique_ptr<tagRANDOMFRIENDINFO>> m_randomFriends;
};
