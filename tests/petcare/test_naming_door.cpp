// A first-level player's naming ends with the manager's avatar standing at the cafe's door, one
// tile above it; a player past the first level keeps the avatar where it is.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PetMenuFixture.h"
#include "engine/input/TextField.h"
#include "guests/GuestsApi.h"
#include "petcare/CSNGPetNameingWnd.h"

namespace {

using N = CSNGPetNameingWnd;

class NamingDoorTest : public petcaretest::PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        naming = new N();
        naming->SetIndex(N::kIndex);
        controller->setWnd(WndSlot::PetNameingWnd, naming);
        controller->addChild(naming);
        naming->release();
        ASSERT_TRUE(naming->ReadScriptInfo(N::kLayout));
        ASSERT_TRUE(view->InitBaseMapMgr(
            "<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"1001\" X=\"0\" Y=\"0\" ObjFile=\"1\" "
            "FloorSub=\"1\" Frame=\"0\" WallSub=\"1\" WallFrame=\"0\" Width=\"20\" Height=\"20\" Type=\"1\" "
            "Expand=\"2\"/></BaseMap></RSLT>",
            nullptr));
        doorNode = engine::Node::create();
        view->addChild(doorNode);
        showDoor(doorNode);
        avatar = engine::Node::create();
        avatar->setVisible(false);
        view->addChild(avatar);
        view->InsertZNode(avatar, {0, 0}, {1, 1}, false, 0, ZSortData::kGuest, false);
        guestsApi().CZQGuestMgr.getAvata.link([this] { return avatar; });
        guestsApi().CZQAvata.setMapPos.link([this](engine::Point t) { avatarTile = t; });
    }

    // The name typed as the player does and sent; true once the server's answer was handled.
    bool rename(CZQPet* pet, const std::string& name)
    {
        naming->setShow(pet, pet->getPetInfo()->getUserName(), false, nullptr);
        frames(1);
        press(N::kNameBox);
        if (!naming->getNameInput() || !naming->getNameInput()->isAttachedWithIME())
            return false;
        engine::TextField::typeIntoFocused(name);
        press(N::kConfirm);
        return answeredNext("pet/update_pet_name");
    }
    void press(int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_BEGAN;
        naming->EventPro(e);
        e.message = WND_MSG_ENDED;
        naming->EventPro(e);
    }

    N* naming = nullptr;
    engine::Node* doorNode = nullptr;
    engine::Node* avatar = nullptr;
    std::optional<engine::Point> avatarTile;
};

TEST_F(NamingDoorTest, AFirstLevelPlayersNamingPutsTheAvatarAboveTheDoor)
{
    struct Case {
        int level;
        const char* name;                  // a name no pet of the cafe holds yet
        std::optional<engine::Point> tile; // where the avatar is put; none: it is not moved
    };
    // The fixture's door is on tile (1, 9).
    const Case cases[] = {{1, "Tom", engine::Point{1, 10}}, {2, "Max", std::nullopt}, {10, "Leo", std::nullopt}};
    int index = 301;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        user->getUserData()->setLevel(c.level);
        avatarTile.reset();
        CZQPet* pet = cat(index++, 2);
        ASSERT_NE(pet, nullptr);
        ASSERT_TRUE(rename(pet, c.name));
        EXPECT_FALSE(naming->isVisible()) << "the answer closed the window";
        EXPECT_EQ(avatarTile, c.tile);
        if (c.tile) {
            EXPECT_TRUE(avatar->isVisible()) << "it shows where it was put";
        }
    }
}

} // namespace
