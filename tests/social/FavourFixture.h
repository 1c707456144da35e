#pragma once
// Ground of the favour manager tests: the manager on the sample favour table, the own cafe 1001
// served by the local game server, a friend manager that knows cafe 1002, and the neighbours
// the checks ask (map kind, machine wear, the pet on the map).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppApi.h"
#include "net/CZQTimer.h"
#include "net/SettingsKeys.h"
#include "cafe/CafeFixture.h"
#include "support/AnswerWait.h"
#include "data/PetData.h"
#include "outside/OutsideApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "pets/PetsApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "ui/UiApi.h"

namespace favourtest {

constexpr long kOwnCafe = 1001;

class FavourTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        CZQFavorInfoAdmin::destroyShared();
        ASSERT_TRUE(testsupport::serveGame(server));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        user = CSNGUser::create();
        user->retain();
        auto* record = new UserData();
        record->setAccountId(5001);
        record->setCafeId(static_cast<int32_t>(kOwnCafe));
        user->setUserData(record);
        record->release();
        auto& layer = appApi().CZQGameLayer;
        layer.getUser.link([this] { return user; });
        layer.getisFriendMap.link([this] { return friendMap; });
        layer.setisFriendMap.link([this](bool on) { friendMap = on; });
        layer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gates.push_back(tag);
            return gateOpen;
        });
        outsideApi().ZQUpgradeObjectData.fnDurabilityValue.link([this](engine::Node*, int) { return durability; });
        petsApi().CZQPetMgr.getSearchPetAtIndex.link(
            [this](int index) -> engine::Node* { return index == kPetIndex && petOnMap ? pet.get() : nullptr; });
        socialApi().CSNGNewFriendWnd.fnAddFavedID.link([this](unsigned id) { faved.push_back(id); });
        layer.getFriend.link([this]() -> engine::Node* { return visited.get(); });
        layer.getBeforFavorStamp.link([this] { return stampsBefore; });
        auto* jun = new FriendInfo();
        jun->setCafeId(1002);
        jun->setLevel(9);
        jun->setName("Jun");
        visited = engine::RefPtr<CSNGFriend>(CSNGFriend::Create(jun));
        ASSERT_TRUE(user->getFriendMgr()->ReadSeverScriptInfo(
            "<RSLT Result=\"1\" timestamp=\"1700000000\"><Friend><FI CID=\"1002\" FT=\"1\" CL=\"9\" FN=\"SnVu\"/>"
            "</Friend></RSLT>"));

        pet = engine::RefPtr<CZQPet>(new CZQPet(false));
        pet->release();
        engine::RefPtr<PetInfo> info(new PetInfo());
        info->release();
        info->setIndex(kPetIndex);
        pet->setPetInfo(info.get());
        petData = engine::RefPtr<PetData>(new PetData());
        petData->release();
        petData->setSubSpecies(8);
        pet->setPetData(petData.get());
        machine = cafetest::boundObject(8, 1);
    }
    void TearDown() override
    {
        CZQFavorInfoAdmin::destroyShared();
        visited.reset();
        machine.reset();
        pet.reset();
        petData.reset();
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        CafeTest::TearDown();
        if (user)
            user->release();
    }

    static CZQFavorInfoAdmin& favours() { return *CZQFavorInfoAdmin::getShareLocalizaion(); }
    static std::string answer(const std::string& favor, const std::string& users = "")
    {
        return "<RSLT Result=\"1\" timestamp=\"1700000000\"><UserIds>" + users + "</UserIds><FAVOR " + favor +
               "/></RSLT>";
    }
    unsigned check(int kind, unsigned id, int npc = 0)
    {
        return socialApi().CZQFavorInfoAdmin.fnFavorCheck(kind, id, kind == 0 ? machine.get() : nullptr, nullptr, npc);
    }
    std::size_t sent() const { return server.requestsFor("friend/get_favors").size(); }

    static constexpr int kPetIndex = 7;
    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    CSNGUser* user = nullptr;
    bool friendMap = false;
    bool gateOpen = true;
    bool petOnMap = true;
    int durability = 0;
    std::vector<std::string> gates;
    std::vector<unsigned> faved;
    engine::RefPtr<CZQPet> pet;
    engine::RefPtr<PetData> petData;
    engine::RefPtr<CSNGCatInnerObj> machine;
    engine::RefPtr<CSNGFriend> visited;  // the friend whose cafe a visit shows: Jun, 1002
    int stampsBefore = 0;
};

// The same with the server clock at kBusNow and no stored bus-help copy, for the bus-help record
// and its exchanges.
constexpr uint32_t kBusNow = 1700000000;
class BusHelpTest : public FavourTest {
protected:
    void SetUp() override
    {
        FavourTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQTimer::getShareLocalizaion()->ServerTime = kBusNow;
        writeSetting(settings_keys::kFriendBusOrderHelp, std::string());
    }
};

} // namespace favourtest
