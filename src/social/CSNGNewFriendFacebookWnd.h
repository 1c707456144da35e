#pragma once
// A row of the friends window's SNS list (tab 5): one of the player's friends on the SNS
// platform, whose button asks the server to link that friend's cafe.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQScrollItemWnd.h"

class UserFacebookData;

class CSNGNewFriendFacebookWnd : public CZQScrollItemWnd {
public:
    // Control indices of the SNS row template (element 200 of "Data/UI/Friend_new04.UI").
    enum Ctrl {
        kLink = 1,     // button: links the SNS friend; hidden once linked
        kPicture = 2,  // image: the friend's picture
        kName = 5,     // label: the friend's SNS name
    };
    enum Text {
        kTextBadTitle = 12071,
        kTextComma = 12073, // an SNS id holding a comma
    };
    static constexpr const char* kPicturePath = "Data/images/aUI/profile_default_pic.png";

    CSNGNewFriendFacebookWnd();
    ~CSNGNewFriendFacebookWnd() override;

    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGNewFriendFacebookWnd"; }

    // --- friend/create_sns_friend ---
    void create_sns_friend_API();
    UserFacebookData* getShown() const { return m_shown.get(); }

private:
    void create_sns_friend_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    engine::RefPtr<UserFacebookData> m_shown;
    bool m_linked = false;   // cleared on every fill
    bool m_asking = false;   // a request is out
};
