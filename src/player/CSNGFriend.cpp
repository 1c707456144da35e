/*
 * Wraps a friend record in a node that takes ownership of it, and deletes the record when no node
 * could be made.
 */
#include "player/CSNGFriend.h"

CSNGFriend* CSNGFriend::Create(FriendInfo* record)
{
    CSNGFriend* node = engine::create<CSNGFriend>();
    if (node)
        node->setFriendInfo(record ? record : new FriendInfo());
    else
        delete record;
    return node;
}
