#pragma once
// The node that wraps one friend record in the friend manager's lists; the record lives and
// dies with the node.
#include <memory>

#include "engine/core/Node.h"
#include "player/FriendInfo.h"

class CSNGFriend : public engine::Node {
public:
    CSNGFriend() = default;
    ~CSNGFriend() override = default;

    // A new autoreleased node owning `record` (a null record gets an empty one).
    static CSNGFriend* Create(FriendInfo* record);

    virtual FriendInfo* getFriendInfo() const { return m_FriendInfo.get(); }
    virtual void setFriendInfo(FriendInfo* record) { m_FriendInfo.reset(record); }
    virtual bool getSocialBreed() const { return m_SocialBreed; }
    virtual void setSocialBreed(bool v) { m_SocialBreed = v; }

private:
    std::unique_ptr<FriendInfo> m_FriendInfo;
    bool m_SocialBreed = false;
};
