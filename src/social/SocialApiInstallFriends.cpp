// Links the favour manager's calls.
#include "social/SocialApi.h"

#include "guests/CZQAvataPhoto.h"
#include "social/CZQFavorInfoAdmin.h"

void installSocialFriendsApi()
{
    auto& favours = socialApi().CZQFavorInfoAdmin;
    // The manager lives for the whole run: made on the first call that needs it.
    const auto find = &CZQFavorInfoAdmin::getShareLocalizaion;
    favours.fnGetfavorsToServer.linkMember(find, &CZQFavorInfoAdmin::fnGetfavorsToServer);
    favours.fnFavorCheck.linkMember(find, &CZQFavorInfoAdmin::fnFavorCheck);
    favours.fnCheckGetFavor.linkMember(find, &CZQFavorInfoAdmin::fnCheckGetFavor);
    favours.fnGetFavorAccountID.linkMember(find, &CZQFavorInfoAdmin::fnGetFavorAccountID);
    favours.fnGetFavorName.linkMember(find, &CZQFavorInfoAdmin::fnGetFavorName);
    favours.fnFavorReqCount.linkMember(find, &CZQFavorInfoAdmin::fnFavorReqCount);
    favours.fnFavedInfo.linkMember(find, &CZQFavorInfoAdmin::fnFavedInfo);
    favours.fnSetAvataPhoto.link([](int kind, int cafeId, engine::Node* portrait) {
        CZQFavorInfoAdmin::getShareLocalizaion()->fnSetAvataPhoto(kind, cafeId, dynamic_cast<CZQAvataPhoto*>(portrait));
    });
    favours.fnGetFavorLandMark.linkMember(find, &CZQFavorInfoAdmin::fnGetFavorLandMark);
    favours.fnDoFavorLandmark.linkMember(find, &CZQFavorInfoAdmin::fnDoFavorLandmark);
    favours.fnDoneFavorLandmark.linkMember(find, &CZQFavorInfoAdmin::fnDoneFavorLandmark);
    favours.fnGetDoneFaverCount.linkMember(find, &CZQFavorInfoAdmin::fnGetDoneFaverCount);
    favours.fnGetLandMarkInitTime.linkMember(find, &CZQFavorInfoAdmin::fnGetLandMarkInitTime);
    favours.getLandMarkFavorHelpers.linkMember(find, &CZQFavorInfoAdmin::getLandMarkFavorHelpers);
    favours.getLandMarkFavorDoneList.linkMember(find, &CZQFavorInfoAdmin::getLandMarkFavorDoneList);
}
