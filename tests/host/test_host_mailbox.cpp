// The mailbox in a host run of the sample cafe against the local game server: a touch on the
// mailbox (7023) lists the gifts on the fullest tab (2: stamps 5 and 2, a time coupon); the first
// row's stamps are taken and stay gone at the next opening; tab 1 is taken at once; the stamp
// store loads, its first entry is bought for 10 stamps, and the early renewal's time-coupon
// prompt (one coupon for the 500 s left) deals a new list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

constexpr const char* kScript = "at 240 touch 7023\n"
                                "at 300 press mail-row-1-take\n"
                                "at 360 press mail-tab-1\n"
                                "at 370 press mail-take-all\n"
                                "at 440 press mail-close\n"
                                "at 460 touch 7023\n"
                                "at 520 press mail-tab-2\n"
                                "at 530 press mail-stamps\n"
                                "at 590 press stamp-row-1\n"
                                "at 596 press box-yes\n"
                                "at 660 press stamp-reset\n"
                                "at 670 press charge-go\n";

bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class HostMailboxTest : public hostplay::HostPlayTest {};

TEST_F(HostMailboxTest, GiftsTakenOneAndATabAtOnceAndTheStampStore)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + kScript, 800);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_GE(server.requestsFor("gift/get_gifts").size(), 2u);
    const auto one = server.requestsFor("gift/send_gift_to_inven");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front().P, "1001,9001");
    const auto all = server.requestsFor("gift/send_gifts_to_inven");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().P, "1001,1");
    const auto buy = server.requestsFor("stamp_store/buy_stamp_shop_item");
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy.front().P, "1001,1");
    EXPECT_EQ(server.requestsFor("stamp_store/reset_stamp_shop_with_ribbon").size(), 1u);

    const auto mail = observerTexts(run, "mailbox");
    std::string lines;
    for (const auto& l : mail)
        lines += l + "\n";
    // Opened on tab 2, longest left first; the taken stamps leave it.
    EXPECT_TRUE(holds(mail, "mailbox: tab 2 gifts 9001:5 9003:1 9002:2 counts 1 2 3 0")) << lines;
    EXPECT_TRUE(holds(mail, "mailbox: tab 2 gifts 9003:1 9002:2 counts 1 2 2 0")) << lines;
    // Tab 1 taken at once; the next opening lands on it, empty, and tab 2 lacks the taken gift.
    EXPECT_TRUE(holds(mail, "mailbox: tab 1 gifts counts 1 0 2 0")) << lines;
    EXPECT_TRUE(holds(mail, "mailbox closed")) << lines;
    EXPECT_TRUE(holds(mail, "mailbox: tab 2 gifts 9003:1 9002:2 counts 1 0 2 0")) << lines;
    // The store: 25 + 5 stamps, 10 spent on entry 1, then the renewal's new numbers.
    EXPECT_TRUE(holds(mail, "mailbox: store stamps 30 entries 1:10 2:20 3:40 4:0")) << lines;
    EXPECT_TRUE(holds(mail, "mailbox: store stamps 20 entries 1:0 2:20 3:40 4:0")) << lines;
    EXPECT_TRUE(holds(mail, "mailbox: store stamps 20 entries 101:10 102:20 103:40 104:0")) << lines;

    // The take-all's totals (3 ribbons, 300 gold) in the reward popup; the renewal's prompt of
    // kind 7 for one time coupon.
    bool totals = false, prompt = false;
    for (const auto& e : run.timeline()->entries()) {
        totals = totals || (e.text.find("reward popup:") != std::string::npos && e.text.find("items=3,300") != std::string::npos);
        prompt = prompt || e.text == "charge prompt shown: kind 7, amount 1";
    }
    EXPECT_TRUE(totals);
    EXPECT_TRUE(prompt);

    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->player.number("FS"), 20);
    EXPECT_EQ(state->player.number("CP"), 1);

    // The dump shows the store rows of the mailbox.
    bool inMail = false, rows = false;
    for (const std::string& l : printedLines()) {
        if (l.find("CSNGMailBoxWnd") != std::string::npos)
            inMail = l.find("hidden") == std::string::npos;
        if (inMail && l.find("VAZStampStoreItemWnd") != std::string::npos)
            rows = true;
    }
    EXPECT_TRUE(rows) << "the store rows are in the scene dump";
}

} // namespace
