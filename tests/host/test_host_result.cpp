// The result popup in the host's run against the local game server over real HTTP: the free
// balloon's gift, once taken, shows in the result popup's money section, and a tap closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// The login's balloon is a free one with the gift "2,100" of count 1: reward kind 2, gold.
constexpr const char* kTakeGift = "at 200 open balloon\n"
                                  "at 210 press balloon-take\n";

// Both tests read a finished run in two ways: the timeline entries tell what happened and when,
// and the scene dump tells what stands on screen after the last frame. The dump helpers find
// nothing unless the options set dump before the run.
class HostResultTest : public hostplay::HostPlayTest {
protected:
    // Entries of other observers become empty strings, which are then erased, so the result keeps
    // the timeline's order but drops an entry of this observer whose text is empty.
    static std::vector<std::string> lines(const GameRun& run, const char* observer)
    {
        std::vector<std::string> out;
        for (const auto& e : run.timeline()->entries())
            out.push_back(e.id == observer ? e.text : std::string());
        out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
        return out;
    }
    // The dump's lines from the result popup's own line to the next line of its depth.
    std::vector<std::string> popupDump() const
    {
        const std::vector<std::string> all = printedLines();
        std::vector<std::string> out;
        std::size_t depth = std::string::npos;
        for (const std::string& line : all) {
            const std::size_t indent = line.find_first_not_of(' ');
            // While depth is npos the popup has not been met; from then on it holds the popup's
            // indent.
            if (depth == std::string::npos) {
                if (line.find("VAZNewMagicShopResultWnd ") != std::string::npos) {
                    depth = indent;
                    out.push_back(line);
                }
                continue;
            }
            // Children are indented deeper than their parent. With the popup at indent 4, lines at
            // 6 or 8 are kept, and the first at 4 or less, or a blank one, ends the block.
            if (indent == std::string::npos || indent <= depth)
                break;
            out.push_back(line);
        }
        return out;
    }
    static bool anyLine(const std::vector<std::string>& lines, std::initializer_list<const char*> parts)
    {
        // The parts must all stand in one same line, as plain substrings in any order.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return std::all_of(parts.begin(), parts.end(), [&](const char* p) { return l.find(p) != std::string::npos; });
        });
    }
};

TEST_F(HostResultTest, TheTakenBalloonGiftShowsInTheMoneySection)
{
    GameRunOptions o = options(std::string(kToPlay) + kTakeGift, 260);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_EQ(server.requestsFor("event/complete_baloon_ad").size(), 1u);
    EXPECT_EQ(lines(run, "result"),
              (std::vector<std::string>{"result popup shown: section money, title \"Your gift is here!\", kind \"Gold\", "
                                        "(Gold) 1"}));

    const std::vector<std::string> popup = popupDump();
    ASSERT_FALSE(popup.empty()) << "no result popup in the scene dump";
    // Entry 0 is the popup's own line, so this flag is the window's and not a child's.
    EXPECT_EQ(popup[0].find(" hidden"), std::string::npos) << popup[0];
    EXPECT_TRUE(anyLine(popup, {"CZQImageWnd", "index=21"})) << "the money section";
    // Absence alone would satisfy this check, so the one before it proves that the section is in
    // the dump.
    EXPECT_FALSE(anyLine(popup, {"CZQImageWnd", "hidden", "index=21"}));
    EXPECT_TRUE(anyLine(popup, {"CZQImageWnd", "hidden", "index=13"})) << "no object section";
    EXPECT_TRUE(anyLine(popup, {"CZQImageWnd", "hidden", "index=1"})) << "the balloon's gift is a second step";
    EXPECT_TRUE(anyLine(popup, {"texture=\"Data/UI/result_money_icon.png\""}));
    EXPECT_TRUE(anyLine(popup, {"text=\"(Gold)\""}));
}

TEST_F(HostResultTest, ATapOnItsCloseButtonClosesIt)
{
    // The close comes 50 frames after the gift is taken, when the popup must already be up, and 40
    // frames remain for its effect.
    GameRunOptions o = options(std::string(kToPlay) + kTakeGift + "at 260 press result-close\n", 300);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    // A press that finds no control taps nothing and the run goes on, so this has to be checked
    // apart from the exit status.
    expectEveryPressFound(run);
    const std::vector<std::string> seen = lines(run, "result");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].find("result popup shown: section money"), 0u) << seen[0];
    EXPECT_EQ(seen[1], "result popup closed");
    EXPECT_TRUE(printedLine("> press result-close (tap"));
    const std::vector<std::string> popup = popupDump();
    ASSERT_FALSE(popup.empty());
    // Closing hides the window but leaves it in the scene, so its line is still dumped, now marked
    // hidden.
    EXPECT_NE(popup[0].find(" hidden"), std::string::npos) << popup[0];
}

} // namespace
