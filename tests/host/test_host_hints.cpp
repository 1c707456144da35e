// The one-time feature hints in the host's run against the local game server over real HTTP, on
// the "truckdue" account (the sample cafe with its fridge full and a truck of butter two seconds
// from home): the stand's second touch unloads the truck, and its first good, with no room left
// in the fridge, raises the storage hint, whose arrow goes on the fridge. The fridge's storage
// window then shows the hint's two pages, tapped through. A restart on the same device shows
// neither the arrow nor the pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "HostPlayGround.h"

namespace {

constexpr const char* kFullFridge = "at 200 touch -1004\n"
                                    "at 300 touch -1004\n"
                                    "at 340 press arrival-good\n"
                                    "at 380 press expand-close\n"
                                    "at 420 touch 7027\n"
                                    "at 450 touch 7027\n"
                                    "at 500 press hint-page\n"
                                    "at 540 press hint-page\n";

class HostHintTest : public hostplay::HostPlayTest {
protected:
    void SetUp() override
    {
        HostPlayTest::SetUp();
        ASSERT_TRUE(server.setAccount("truckdue"));
        std::filesystem::remove_all(device);
    }
    void TearDown() override { std::filesystem::remove_all(device); }

    GameRunOptions onDevice(const std::string& url)
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) + kFullFridge, 580);
        o.writableDir = device.string();
        o.serverUrl = url;
        return o;
    }
    std::size_t count(const std::string& text) const
    {
        std::size_t n = 0;
        for (const std::string& l : printed)
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    const std::filesystem::path device =
        std::filesystem::temp_directory_path() / ("cafe-host-hints-" + std::to_string(::getpid()));
};

TEST_F(HostHintTest, TheStorageHintShowsOncePerDevice)
{
    {
        GameRun run(onDevice(server.baseUrl()));
        ASSERT_EQ(run.run(), HostExit::Playing);
    }
    EXPECT_EQ(server.requestsFor("order/delievery_truck_order").size(), 1u) << "the truck was unloaded";
    EXPECT_TRUE(printedLine("> press arrival-good (tap"));
    EXPECT_TRUE(printedLine("hint arrow on object 7027")) << "the fridge, object 5/1";
    EXPECT_TRUE(printedLine("hint arrow: none; hint window: type 1 page 1: This is your storage."))
        << "the storage window takes the arrow off and opens the pages";
    EXPECT_TRUE(printedLine("hint window: type 1 page 2: Tap here to see your materials."));
    EXPECT_TRUE(printedLine("hint window closed"));
    EXPECT_EQ(count("> press hint-page (tap"), 2u);
    printed.clear();

    // The same device restarted, against a server that starts the cafe again.
    testserver::LocalGameServer again{HostDefaults::answers()};
    ASSERT_TRUE(again.start());
    ASSERT_TRUE(again.setAccount("truckdue"));
    {
        GameRun run(onDevice(again.baseUrl()));
        ASSERT_EQ(run.run(), HostExit::Playing);
    }
    EXPECT_EQ(again.requestsFor("order/delievery_truck_order").size(), 1u);
    EXPECT_EQ(again.requestsFor("order/get_material_storage").size(), 1u) << "the storage window opened again";
    EXPECT_EQ(count("hint arrow on object"), 0u);
    EXPECT_EQ(count("hint window: "), 0u);
    EXPECT_EQ(count("> press hint-page: not on screen"), 2u);
}

} // namespace
