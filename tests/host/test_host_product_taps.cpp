// Taps on the sample cafe against the embedded game server on the virtual clock: the bakery
// machine's finished products collected by a tap on their icons over the machine, and the
// fridge's seed order collected by a tap on the fridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostProductTapsTest : public hostplay::HostPlayTest {
protected:
    std::size_t printedCount(const std::string& text) const
    {
        return static_cast<std::size_t>(std::count_if(printed.begin(), printed.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    // The dump's lines inside the first line that holds `what`.
    std::vector<std::string> inside(const std::string& what) const
    {
        const std::vector<std::string> lines = printedLines();
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(what) == std::string::npos)
                continue;
            const std::size_t at = lines[i].find_first_not_of(' ');
            for (std::size_t j = i + 1; j < lines.size() && lines[j].find_first_not_of(' ') > at; ++j)
                out.push_back(lines[j]);
            break;
        }
        return out;
    }
};

TEST_F(HostProductTapsTest, TheBakeryIconsAndTheFridgesOrderAreCollectedByTaps)
{
    // The bread finished before the login, then the cake once it is done (6 s after the login);
    // then the fridge, whose flour order is done a second after the login.
    const std::string script = std::string(hostplay::kToPlay) +
                               "at 250 press product-icon\n"
                               "at 420 press product-icon\n"
                               "at 460 touch 7027\n";
    GameRunOptions o = options(script, 520);
    o.serverUrl.clear();  // the embedded server keeps the virtual clock
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_EQ(printedCount("> press product-icon (tap "), 2u) << "the icon was on screen at both taps";
    EXPECT_EQ(printedCount("cafe-host: machine 7022: collected a product into storage; 0 finished left"), 2u)
        << "each tap collected the one finished product";
    EXPECT_EQ(printedCount("machine 7022: a product is done; 1 finished, 0 in work"), 1u) << "the cake, between the taps";
    // Each collect is uploaded in the machine's batched stock, which the server takes.
    EXPECT_EQ(printedCount("> system_objs/stock_sys_obj_order 200 Result=1"), 2u);
    EXPECT_EQ(printedCount("> system_objs/stock_sys_obj_order 200 Result=-1"), 0u);
    EXPECT_EQ(printedCount("system_objs/create_sys_objs_order"), 0u) << "a tap on the icons orders nothing";

    // The fridge's tap went to its seed order, which the server cleared; no storage window read.
    EXPECT_EQ(printedCount("cafe-host: touch 7027: taken"), 1u);
    EXPECT_EQ(printedCount("> incafe_objs/clear_incafe_obj_seed 200 Result=1"), 1u);
    EXPECT_EQ(printedCount("order/get_material_storage"), 0u);

    // At the end the fridge holds no order and the machine no finished icon.
    const auto fridge = inside("id=7027 T=5 S=1 F=0 tile=(19,16)");
    EXPECT_EQ(printedCount("id=7027 T=5 S=1 F=0 tile=(19,16)"), 1u) << "the fridge is in the dump";
    for (const std::string& line : fridge)
        EXPECT_EQ(line.find("CSNGCatInnerOrderObj"), std::string::npos) << line;
    for (const std::string& line : inside("id=7022 T=29 S=1 F=0 tile=(8,18)"))
        EXPECT_EQ(line.find("CSNGCatInnerOrderObj tag=19"), std::string::npos) << line;
}

} // namespace
