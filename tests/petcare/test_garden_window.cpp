// The secret garden against the local game server: the entry window's read, bars and rewards, the
// dig window's reset (the new grid only on Result 1), a skill dropped on column 0, auto-explore,
// full storage turning grid touches into the capacity popup, and the pet rows.
#include "PetInfoFixture.h"

#include <random>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/CSNGSecretGardenItemWnd.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "petcare/VAZPopupRecovery.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"

namespace petinfotest {
namespace {

namespace sg = secretgarden;
using E = CSNGSecretGardenEnterWnd;
using D = CSNGSecretGardenWnd;

// These keys name the requests. The tests use each one to count what the client sent and to plant
// a canned answer or a transport fault for that request alone.
constexpr const char* kInfo = "secret_garden/get_secret_garden_info";
constexpr const char* kReward = "secret_garden/reward_secret_garden";
constexpr const char* kReset = "secret_garden/reset_secret_garden_map";
constexpr const char* kExplore = "secret_garden/explore_secret_garden";
constexpr const char* kAuto = "secret_garden/explore_secret_garden_all";
constexpr int kPet = 301; // the server's cat_a with 80 HP
constexpr int kPetKind = 101;
// The digger's first skill. Judging by the dig tests it covers three cells in a row: dropped on
// column 0 of row 1 it sends 12^13^14, with the cell under the drop as the leftmost.
constexpr const char* kLine = "000000000000000000000000000";

// A garden is six rows of twelve characters, one per cell. In the rows used here 0 and 1 are
// closed cells and 2 is an opened one. A letter is an item: lower case while its cell is closed,
// upper case once the cell is open. This grid is all closed and holds no item.
const std::array<std::string, 6> kGrass = {"000000000000", "000000000000", "000000000000",
                                           "000000000000", "000000000000", "000000000000"};

// Drives the shared entry and dig windows against the local server. The client's grid and the
// server's garden are two separate copies: openDig() fills the first and serverGarden() the
// second, so a test that digs or takes something has to set both to the same rows or the two sides
// disagree.
class GardenTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        // An ASSERT leaves only the function it stands in, so a failed base SetUp() would
        // otherwise run on into the code below with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_NE(entry(), nullptr);
        ASSERT_NE(dig(), nullptr);
        // The item pictures and the paid stamp are effect sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // The object table is loaded only when no shared one exists yet. The fixture then owns it
        // through objects and frees it in TearDown().
        if (!CZQObjectData::_sm_SharedGameObjData) {
            objects = std::make_unique<CZQObjectData>();
            ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        }
        digger = makePet(kPetKind, [](PetInfo& r) {
            r.setIndex(kPet);
            r.setHP_Current(80);
            r.setstrSkill_1(kLine);
        });
        ASSERT_NE(digger, nullptr);
        // The pet data must be there before the next step, which writes the grade straight into it
        // through a const_cast.
        ASSERT_NE(digger->getPetData(), nullptr);
        // The sample kind has no grade; a grade of 1 shows one skill.
        const_cast<PetData*>(digger->getPetData())->setRare(1);
        // A fixed seed makes the draws repeat from run to run. Both functions share one generator
        // by shared_ptr, so it outlives SetUp() and each call advances the same sequence. Shifting
        // 64 bits right by 33 leaves 31, which is never negative even where long has 32 bits;
        // shifting by 32 leaves a full uint32_t.
        auto random = std::make_shared<std::mt19937_64>(5);
        dig()->setRandom({[random] { return static_cast<long>((*random)() >> 33); },
                          [random] { return static_cast<uint32_t>((*random)() >> 32); }});
    }
    void TearDown() override
    {
        // The hook linked in the full storage test captures a local counter by reference.
        // Unlinking here covers a test that an ASSERT ended early, when the hook would otherwise
        // outlive the counter.
        outsideApi().CSNGPopUp_Extend.setShow_Lake.unlink();
        digger.reset();
        objects.reset();
        PetInfoTest::TearDown();
    }

    // Both windows are shared objects that carry their state from one test into the next, so each
    // test sets the grid, pets and counts it depends on.
    static E* entry() { return E::shared(); }
    static D* dig() { return D::shared(); }

    // The server's garden for cafe 1001.
    void serverGarden(const std::array<std::string, 6>& rows, int blocks, int meters, int items, int paid)
    {
        // Seeding comes first so there is a cafe to read. What is then edited is a local copy, and
        // the server sees the change only through setCafeState(). The rows go to S1 to S6, counted
        // from 1 while y counts from 0. RC holds the paid rewards as bits: 3 means rewards 1 and
        // 2, 1 means reward 1 alone.
        server.seedCafe(kCafe);
        auto cafe = server.cafeState(kCafe);
        ASSERT_TRUE(cafe.has_value());
        for (int y = 0; y < 6; ++y)
            cafe->garden.set("S" + std::to_string(y + 1), rows[static_cast<std::size_t>(y)]);
        cafe->garden.set("BC", std::int64_t{blocks});
        cafe->garden.set("MC", std::int64_t{meters});
        cafe->garden.set("IC", std::int64_t{items});
        cafe->garden.set("RC", std::int64_t{paid});
        server.setCafeState(kCafe, *cafe);
    }
    // Writes the client's cells back into the server's text form, so a whole garden can be
    // compared with the rows that were sent or stored.
    std::array<std::string, 6> clientRows() const
    {
        std::array<std::string, 6> out;
        for (int y = 0; y < 6; ++y)
            out[static_cast<std::size_t>(y)] = sg::writeRow(dig()->cells(), y);
        return out;
    }
    void openEntry()
    {
        // Several tests open the window more than once, so the wait is for one answer more than
        // before. Waiting for a first answer would be met at once by an old read, and the checks
        // would see old counts.
        const std::size_t before = server.requestsFor(kInfo).size();
        entry()->setShow(true);
        ASSERT_TRUE(answered(kInfo, before + 1));
        ASSERT_TRUE(entry()->isVisible());
    }
    void openDig(const std::array<std::string, 6>& rows)
    {
        // The rows go straight into the client's cells with no read from the server. A later count
        // of info requests therefore starts at zero unless the test opened the entry window
        // itself.
        for (int y = 0; y < 6; ++y)
            sg::readRow(dig()->cells(), y, rows[static_cast<std::size_t>(y)]);
        // The pet list is set before the window is shown, since showing it builds the rows and
        // picks the digging pet. Here the digger is passed as the chosen pet; with nullptr the
        // window chooses one itself.
        dig()->setPets({digger.get()});
        dig()->setShow(true, 0, digger.get());
        frames(1);
        ASSERT_TRUE(dig()->isVisible());
    }
    // Hands an event directly to the dig window, as if the touch had already been matched to a
    // control. The index names that control, and the point counts where a place on the grid
    // matters, as in a skill drop or an item pick.
    void touch(WND_MSG_TYPE message, int index, engine::Point point)
    {
        stWndEventPrc e;
        e.kind = 2;
        e.message = message;
        e.index = index;
        e.point = point;
        dig()->EventPro(e);
    }
    // The targets of the player's level, from the level table.
    std::array<int, 3> limits() const
    {
        CZQObjectTables* t = CZQObjectTables::getObjTables();
        const int level = record()->getLevel();
        return {t->getUserInfo_BlockLimite(level), t->getUserInfo_LengthLimite(level), t->getUserInfo_ItemLimite(level)};
    }
    UserData* record() const { return user->getUserData(); }

    engine::RefPtr<CZQPet> digger;
    std::unique_ptr<CZQObjectData> objects;
};

TEST_F(GardenTest, TheReadFillsTheGridAndOnlyUnpaidMetRewardsPulse)
{
    const auto l = limits();
    // The limit is a divisor in the expected percentage below, and the last case needs one block
    // less than it.
    ASSERT_GT(l[0], 0);
    // Opened, closed and item cells are mixed here, including the last cell of the last row, so
    // the comparison with clientRows() proves that reading and writing a row lose nothing at
    // either end.
    const std::array<std::string, 6> rows = {"2a0B11111111", "000000000000", "111000000000",
                                             "200000000000", "000000000000", "00000000000g"};
    struct Case {
        const char* what;
        int blocks, meters, items, paid;
        std::array<bool, 3> pulsing;
    } cases[] = {
        {"all met, rewards 1 and 2 paid", l[0], l[1], l[2], 3, {false, false, true}},
        {"two met, none paid", l[0], l[1], 0, 0, {true, true, false}},
        {"none met", l[0] - 1, 0, 0, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverGarden(rows, c.blocks, c.meters, c.items, c.paid);
        openEntry();
        EXPECT_EQ(clientRows(), rows);
        EXPECT_EQ(dig()->getNowCrashBlock(), c.blocks);
        EXPECT_EQ(petcareApi().CSNGSecretGardenEnterWnd.getRewardCount(), c.paid);
        EXPECT_EQ(labelText(entry(), E::kBlockLB), std::to_string(c.blocks));
        EXPECT_EQ(labelText(entry(), E::kBlockLimiteLB), "/" + std::to_string(l[0]));
        EXPECT_FLOAT_EQ(percentOf(entry(), E::kBlockProgress), 100.0f * static_cast<float>(c.blocks) / static_cast<float>(l[0]));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(entry()->isPulsing(E::kRewardFirst + k), c.pulsing[static_cast<std::size_t>(k)]) << "reward " << k + 1;
        entry()->setShow(false);
    }
}

TEST_F(GardenTest, ALevelWithoutLimitsShowsNoProgressAndMeetsNothing)
{
    // No limits are found for this level and all three come out as 0. A count of 5 against 0 must
    // neither be divided nor count as met, or each reward would become claimable at once.
    record()->setLevel(999);
    serverGarden(kGrass, 5, 5, 5, 0);
    openEntry();
    EXPECT_EQ(labelText(entry(), E::kBlockLimiteLB), "/0");
    EXPECT_FLOAT_EQ(percentOf(entry(), E::kBlockProgress), 0.0f);
    EXPECT_FLOAT_EQ(percentOf(entry(), E::kItemProgress), 0.0f);
    EXPECT_EQ(entry()->metTargets(), 0);
    EXPECT_FALSE(entry()->isPulsing(E::kRewardFirst));
    // The tap is made although the reward does not pulse, to show that the click itself is refused
    // as well. The frames give a wrongly sent request time to reach the server before the check
    // that there is none.
    tapControl(entry(), E::kRewardFirst);
    frames(5);
    EXPECT_TRUE(server.requestsFor(kReward).empty());
}

TEST_F(GardenTest, AFailedRewardStaysClaimableAndAPaidOneSendsNothing)
{
    // The server works out the targets from its own record of the player. Without the same level
    // on both sides the client could offer a reward that the server turns down.
    record()->setLevel(14); // the server's record of cafe 1001
    const auto l = limits();
    // Only the block target is met, so reward 1 can be claimed and reward 2 cannot. The last tap
    // of the test depends on that.
    serverGarden(kGrass, l[0], 0, 0, 0);
    openEntry();
    const struct {
        const char* what;
        const char* result;
    } failures[] = {{"Result 0", "0"}, {"Result -9", "-9"}};
    // Counts the requests expected so far. It is raised just before each wait, so each wait asks
    // for a new answer, and the final checks compare the total with it.
    std::size_t sent = 0;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        // The planted answer stands in for the server's own handling until clearAnswers(). The
        // server therefore pays nothing in these rounds, and the real claim after the loop still
        // finds the reward open.
        server.setAnswer(kReward, std::string("<RSLT Result=\"") + f.result + "\" timestamp=\"1700000000\"> </RSLT>");
        tapControl(entry(), E::kRewardFirst);
        ASSERT_TRUE(answered(kReward, ++sent));
        EXPECT_EQ(entry()->getRewardCount(), 0) << "not paid on a failure";
        EXPECT_TRUE(entry()->isPulsing(E::kRewardFirst));
        server.clearAnswers();
    }
    tapControl(entry(), E::kRewardFirst);
    ASSERT_TRUE(answered(kReward, ++sent));
    EXPECT_EQ(server.requestsFor(kReward).back().P, "1001,1");
    EXPECT_EQ(entry()->getRewardCount(), 1);
    EXPECT_FALSE(entry()->isPulsing(E::kRewardFirst));
    auto cafe = server.cafeState(kCafe);
    ASSERT_TRUE(cafe.has_value());
    // Paying reward 1 sets bit 0, so RC goes from 0 to 1 on the server, the same value the client
    // holds as its reward count.
    EXPECT_EQ(cafe->garden.number("RC"), 1);

    tapControl(entry(), E::kRewardFirst);
    frames(10);
    EXPECT_EQ(server.requestsFor(kReward).size(), sent) << "a paid reward is not asked again";
    // Reward 2 needs two targets met.
    tapControl(entry(), E::kRewardFirst + 1);
    frames(10);
    EXPECT_EQ(server.requestsFor(kReward).size(), sent);
}

// 32 opened cells with one of column 11: rows 0 and 1 dug through, row 2 up to column 6, and the
// gate cell (0, 3) that every opening marks.
const std::array<std::string, 6> kDugThrough = {"222222222222", "222222222222", "2222222a0111",
                                                "000000000000", "000000000000", "000000000000"};

TEST_F(GardenTest, AResetShowsTheNewGridOnlyOnceTheServerTookIt)
{
    openDig(kDugThrough);
    const auto before = clientRows();
    // Rows 0 and 1 give 24 opened cells and row 2 gives 7, which makes 31; the gate cell is the
    // 32nd. This is the smallest count that lets a reset go out.
    ASSERT_EQ(sg::openedCount(dig()->cells()), 32) << "the gate cell (0, 3) is opened too";

    server.setAnswer(kReset, "<RSLT Result=\"0\" timestamp=\"1700000000\"> </RSLT>");
    dig()->Reset_secretmap(0);
    EXPECT_EQ(clientRows(), before) << "nothing changes before the answer";
    ASSERT_TRUE(answered(kReset, 1));
    EXPECT_EQ(clientRows(), before) << "a refused reset keeps the old grid";
    server.clearAnswers();

    // The refused reset must leave the meter as it was, and the accepted one adds exactly 1, so it
    // is read between the two.
    const int meters = dig()->getRealMeter();
    dig()->Reset_secretmap(0);
    ASSERT_TRUE(answered(kReset, 2));
    const std::string p = server.requestsFor(kReset).back().P;
    // The text is 1001 and a comma, 5 characters, then six rows of 12 with a separator between
    // them: 5 + 6 * 13 - 1 = 82. Row y therefore starts at 5 + 13 * y, which the substr() below
    // uses; row 2 starts at 31.
    ASSERT_EQ(p.size(), 5u + 6u * 13u - 1u) << p;
    ASSERT_EQ(p.substr(0, 5), "1001,");
    std::array<std::string, 6> rows;
    for (int y = 0; y < 6; ++y)
        rows[static_cast<std::size_t>(y)] = p.substr(5 + static_cast<std::size_t>(y) * 13, 12);
    // The grid on screen has to be the very one that was sent, since the server stores those rows.
    // A second random draw when the answer arrives would leave client and server with different
    // gardens.
    EXPECT_EQ(clientRows(), rows);
    EXPECT_NE(rows, before);
    EXPECT_EQ(dig()->getRealMeter(), meters + 1);
    auto cafe = server.cafeState(kCafe);
    ASSERT_TRUE(cafe.has_value());
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(cafe->garden.text("S" + std::to_string(y + 1)), rows[static_cast<std::size_t>(y)]);
}

TEST_F(GardenTest, AResetIsNotSentBeforeTheGardenIsDugThrough)
{
    struct Case {
        const char* what;
        std::array<std::string, 6> rows;
    } cases[] = {
        {"31 opened", {"222222222222", "222222222222", "222222a01111", "000000000000", "000000000000", "000000000000"}},
        {"column 11 closed", {"222222222220", "222222222220", "222222222220", "000000000000", "000000000000", "000000000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openDig(c.rows);
        dig()->Reset_secretmap(0);
        frames(10);
        EXPECT_TRUE(server.requestsFor(kReset).empty());
    }
}

TEST_F(GardenTest, ASkillDroppedOnColumnZeroDigsAndCostsHp)
{
    serverGarden(kGrass, 0, 0, 0, 0);
    openDig(kGrass);
    // A drag is a press on the skill picture followed by a release. The release carries index 0,
    // as the target cell comes from its point and not from a control.
    touch(WND_MSG_BEGAN, D::kSkillImg1, {0, 0});
    touch(WND_MSG_ENDED, 0, dig()->cellPoint(0, 1));
    ASSERT_TRUE(answered(kExplore));
    // A cell's number is y * 12 + x, so columns 0 to 2 of row 1 are 12, 13 and 14. The pet's index
    // and the skill's number, counted from 1, follow. Each cell here ends with its own separator,
    // unlike in the auto-explore request.
    EXPECT_EQ(server.requestsFor(kExplore)[0].P, "1001,12^13^14^,301,1");
    // One dig costs 9 HP for the whole skill and not per cell: 80 - 9 = 71, which the server's own
    // record of the pet must show as well.
    EXPECT_EQ(digger->getPetInfo()->getHP_Current(), 80 - 9);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(dig()->cells()[1][static_cast<std::size_t>(x)].opened, 1) << x;
    EXPECT_EQ(dig()->cells()[1][3].opened, 0);
    EXPECT_TRUE(dig()->isLit(3, 1)) << "a dug cell lights its neighbours";
    auto cafe = server.cafeState(kCafe);
    ASSERT_TRUE(cafe.has_value());
    EXPECT_EQ(cafe->garden.text("S2"), "222000000000");
    ASSERT_NE(cafe->pet(kPet), nullptr);
    EXPECT_EQ(cafe->pet(kPet)->number("Hp"), 71);
    // The digging pet shows over the dug cell for a moment.
    ASSERT_NE(dig()->getDummyPet(), nullptr);
    EXPECT_EQ(dig()->getDummyPet()->getPetData(), digger->getPetData());
    // Enough frames for the short showing to run out. The dummy pet is then hidden but still
    // exists.
    frames(80);
    EXPECT_FALSE(dig()->getDummyPet()->isVisible());
}

TEST_F(GardenTest, AFailedExploreReopensTheEntryWhichReloads)
{
    serverGarden(kGrass, 0, 0, 0, 0);
    openDig(kGrass);
    server.setAnswer(kExplore, "<RSLT Result=\"-1\" timestamp=\"1700000000\"> </RSLT>");
    touch(WND_MSG_BEGAN, D::kSkillImg1, {0, 0});
    touch(WND_MSG_ENDED, 0, dig()->cellPoint(0, 1));
    ASSERT_TRUE(answered(kExplore));
    EXPECT_FALSE(dig()->isVisible());
    // openDig() reads nothing from the server, so the first info request of this test can only be
    // the reload that follows the failure.
    ASSERT_TRUE(answered(kInfo, 1));
    EXPECT_TRUE(entry()->isVisible());
    // The client no longer knows which cells the server counts as dug, so its own grid gives way
    // to the one read back, which is still all grass.
    EXPECT_EQ(clientRows(), kGrass) << "the server's grid is read back";
}

TEST_F(GardenTest, AutoExploreSendsItsDigsInOneRequest)
{
    record()->setLMI(3); // a landmark buff that frees auto-explore
    serverGarden(kGrass, 0, 0, 0, 0);
    // 18 HP pay for exactly two digs at 9 each, which fixes the length of the request and leaves
    // the pet at 0.
    digger->getPetInfo()->setHP_Current(18);
    auto cafe = server.cafeState(kCafe);
    ASSERT_TRUE(cafe.has_value());
    // The server keeps its own HP and has to agree with the client that this pet can pay for both
    // digs. The other pets are set to 0.
    for (testserver::XmlRecord& p : cafe->pets)
        p.set("Hp", std::int64_t{p.number("PID") == kPet ? 18 : 0});
    server.setCafeState(kCafe, *cafe);
    openDig(kGrass);
    touch(WND_MSG_ENDED, D::kAuto, {0, 0});
    EXPECT_TRUE(dig()->getIsAutoAble());
    ASSERT_TRUE(answered(kAuto));
    // The number before the hash is the count of digs, here 2. The cells of all digs follow in one
    // list: 24 to 26 are columns 0 to 2 of row 2, and 12 to 14 the same columns of row 1. No
    // separator follows the last cell.
    EXPECT_EQ(server.requestsFor(kAuto)[0].P, "1001,2#24^25^26^12^13^14");
    EXPECT_FALSE(dig()->getIsAutoAble());
    EXPECT_EQ(digger->getPetInfo()->getHP_Current(), 0);
}

// The free day runs 86400 s from AT; after it only a running ad period starts auto-explore. An ended
// period is in the past: its remaining time is negative, not a wrapped large number.
TEST_F(GardenTest, AutoExploreStartsWithinTheFreeDayOrARunningAdPeriod)
{
    constexpr long long kDay = 86400;
    using logintest::kNow;
    struct Case {
        const char* what;
        long long autoStart; // AT, 0 for none
        long long adEnd;
        bool started;
        int tooltip; // the tooltip's mode, -1 for none
    } cases[] = {
        {"within the free day", kNow - 100, 0, true, -1},
        {"after it, the ad period running", kNow - kDay - 100, kNow + 600, true, -1},
        {"after it, the ad period ended", kNow - kDay - 100, kNow - 10, false, 0},
        {"no free day yet: the hint first", 0, 0, false, 1},
    };
    int tooltip = -1;
    // Each hook reads or writes locals of this test by reference. A case can thus change adEnd
    // without linking again, and the hooks have to be unlinked before the locals go.
    eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay.link([&](bool, int mode) { tooltip = mode; });
    long long adEnd = 0;
    shopApi().ZQAd.getSecretGardenTime.link([&] { return static_cast<int>(adEnd); });
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverGarden(kGrass, 0, 0, 0, 0);
        auto cafe = server.cafeState(kCafe);
        ASSERT_TRUE(cafe.has_value());
        cafe->garden.set("AT", std::int64_t{c.autoStart});
        server.setCafeState(kCafe, *cafe);
        // The entry window is opened only for its read, which brings AT to the client. It is
        // closed again before the dig window is shown.
        openEntry();
        // The free day cases lie 100 s after its end, so the client's idea of server time must be
        // nearer to kNow than that, or a case would fall on the other side of the limit.
        ASSERT_LT(std::llabs(static_cast<long long>(server_time::serverNow()) - kNow), 100);
        entry()->setShow(false);
        adEnd = c.adEnd;
        tooltip = -1;
        // 9 HP pay for a single dig, so each case that starts sends one request and then ends by
        // itself. The counter sent rises only for those cases.
        digger->getPetInfo()->setHP_Current(9);
        openDig(kGrass);
        touch(WND_MSG_ENDED, D::kAuto, {0, 0});
        EXPECT_EQ(dig()->getIsAutoAble(), c.started);
        EXPECT_EQ(tooltip, c.tooltip);
        if (c.started) {
            ASSERT_TRUE(answered(kAuto, ++sent));
        }
        dig()->setShow(false, 0, nullptr);
    }
    eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay.unlink();
    shopApi().ZQAd.getSecretGardenTime.unlink();
}

TEST_F(GardenTest, AWatchedVideoGrantsTheServersAdPeriodOnResultOne)
{
    constexpr const char* kAd = "secret_garden/play_ad_for_secret_garden";
    std::vector<std::pair<int, int>> granted;
    int flagsCleared = 0;
    shopApi().ZQAd.getSecretGardenCount.link([] { return 2; });
    shopApi().ZQAd.fnUnityAdsSecretGardenInfoInit.link([&](int count, int end) { granted.emplace_back(count, end); });
    // Counts only the calls that switch the flag off. Such a call is expected after a refusal as
    // well as after a grant, otherwise the next request would stay blocked.
    appApi().CZQGameLayer.setNetworkCheckAD.link([&](bool on) { flagsCleared += on ? 0 : 1; });

    server.setAnswer(kAd, "<RSLT Result=\"0\" timestamp=\"1700000000\"> </RSLT>");
    dig()->fnShowUnityAdsResult();
    ASSERT_TRUE(answered(kAd, 1));
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(flagsCleared, 1) << "the gate opens again after any answer";
    server.clearAnswers();

    dig()->fnShowUnityAdsResult();
    ASSERT_TRUE(answered(kAd, 2));
    EXPECT_EQ(server.requestsFor(kAd).back().P, "1001");
    auto cafe = server.cafeState(kCafe);
    ASSERT_TRUE(cafe.has_value());
    ASSERT_EQ(granted.size(), 1u);
    // The hook reports 2 videos so far, and a granted one makes it 3. The end of the period is the
    // server's ADT and not a time worked out on the client.
    EXPECT_EQ(granted[0].first, 3);
    EXPECT_EQ(granted[0].second, cafe->garden.number("ADT"));
    EXPECT_EQ(flagsCleared, 2);
    shopApi().ZQAd.getSecretGardenCount.unlink();
    shopApi().ZQAd.fnUnityAdsSecretGardenInfoInit.unlink();
    appApi().CZQGameLayer.setNetworkCheckAD.unlink();
}

TEST_F(GardenTest, FullStorageTurnsGridTouchesIntoTheCapacityPopup)
{
    int popups = 0;
    outsideApi().CSNGPopUp_Extend.setShow_Lake.link([&](int kind, engine::Ref*, engine::SEL_CallFunc, bool) {
        EXPECT_EQ(kind, 3);
        ++popups;
    });
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    ASSERT_NE(storage, nullptr);
    ObjData* ore = CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 23, 0);
    ASSERT_NE(ore, nullptr);
    // Adding exactly the free capacity fills this storage to its limit. The same amount is taken
    // out at the end, because the storage manager is shared with other tests.
    const int filled = storage->getFreeCapacity(3);
    storage->AddStorage_Obj(ore, filled, false);
    ASSERT_TRUE(storage->isFull(3));
    struct Case {
        int control;
        // Close, reset and auto-explore keep their own meaning while storage is full. The box
        // toggle stands for the touches that are turned into the popup, which also hides the dig
        // window.
        bool opens;
    } cases[] = {{D::kBoxToggle, true}, {D::kClose, false}, {D::kReset, false}, {D::kAuto, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        popups = 0;
        openDig(kGrass);
        touch(WND_MSG_ENDED, c.control, {0, 0});
        EXPECT_EQ(popups, c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_FALSE(dig()->isVisible());
        }
        dig()->setShow(false, 0, nullptr);
    }
    storage->SubStorage_Obj(ore, filled);
}

// Reads the colour of the text node under a label, its child with tag 0. If the label or its text
// is not there, the result is a colour that none of the tests compares with, so it cannot pass for
// red or for a tab's colour.
engine::Color3B labelColour(CZQBaseSpriteWnd* owner, int index)
{
    CZQBaseSpriteWnd* label = owner ? owner->WndAtIndex(index) : nullptr;
    engine::Node* text = label ? label->getChildByTag(0) : nullptr;
    return text ? text->getColor() : engine::Color3B{1, 2, 3};
}

bool same(engine::Color3B a, engine::Color3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(GardenTest, TheInformationPanelShowsTheDayAgainstTheLimitsThenTheRecords)
{
    const auto l = limits();
    ASSERT_GT(l[1], 0);
    // The gate cell (0, 3) alone is opened.
    const std::array<std::string, 6> rows = {"000000000000", "000000000000", "000000000000",
                                             "200000000000", "000000000000", "000000000000"};
    serverGarden(rows, l[0], 0, 2, 0);
    auto cafe = server.cafeState(kCafe);
    ASSERT_TRUE(cafe.has_value());
    // These are the running totals for the records page, kept apart from the day's counts set
    // above. The day's values differ from them, so a page that showed the wrong set would fail.
    cafe->garden.set("TBC", std::int64_t{40});
    cafe->garden.set("TMC", std::int64_t{2});
    cafe->garden.set("TIC", std::int64_t{5});
    cafe->garden.set("EC", std::int64_t{3});
    server.setCafeState(kCafe, *cafe);
    openDig(rows);
    CZQBaseSpriteWnd* panel = dig()->WndAtIndex(D::kGardenInfoImg);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());

    // The press on the info control starts a fresh read, and the panel opens only with its answer.
    // The count taken before the press tells that answer from earlier ones.
    const std::size_t reads = server.requestsFor(kInfo).size();
    touch(WND_MSG_ENDED, D::kInfo, {0, 0});
    EXPECT_FALSE(panel->isVisible()) << "shown with the fresh counts only";
    ASSERT_TRUE(answered(kInfo, reads + 1));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(dig()->WndAtIndex(D::kDayPage)->isVisible());
    EXPECT_FALSE(dig()->WndAtIndex(D::kRecordsPage)->isVisible());
    const engine::Color3B red{255, 0, 0};
    const struct {
        int count;
        int limit;
        std::string countText;
        std::string limitText;
        bool short_;
    } day[] = {
        {60, 65, std::to_string(l[0]), "/ " + std::to_string(l[0]), false},
        {61, 66, "0", "/ " + std::to_string(l[1]), true},
        {62, 67, "2", "/ " + std::to_string(l[2]), 2 < l[2]},
        {64, 68, "1", "/ 32", true},
    };
    for (const auto& d : day) {
        SCOPED_TRACE(d.count);
        EXPECT_EQ(labelText(dig(), d.count), d.countText);
        EXPECT_EQ(labelText(dig(), d.limit), d.limitText);
        EXPECT_EQ(same(labelColour(dig(), d.count), red), d.short_);
    }
    EXPECT_EQ(labelText(dig(), 63), "0") << "no item lies in the grass";

    touch(WND_MSG_ENDED, D::kRecordsTab, {0, 0});
    EXPECT_FALSE(dig()->WndAtIndex(D::kDayPage)->isVisible());
    EXPECT_TRUE(dig()->WndAtIndex(D::kRecordsPage)->isVisible());
    EXPECT_EQ(labelText(dig(), 84), "40");
    // The total meters are counted in columns: two finished gardens of 12 each, plus 1 for the
    // present garden, whose only opened cell lies in column 0. That gives 2 * 12 + 1 = 25.
    EXPECT_EQ(labelText(dig(), 85), "25") << "two gardens of 12 and the first column";
    EXPECT_EQ(labelText(dig(), 86), "5");
    EXPECT_EQ(labelText(dig(), 87), "3");
    // The chosen tab is white and the other one is dimmed, so both colours have to change when the
    // page does.
    EXPECT_TRUE(same(labelColour(dig(), D::kRecordsTab), {255, 255, 255}));
    EXPECT_TRUE(same(labelColour(dig(), D::kDayTab), {235, 185, 135}));

    touch(WND_MSG_ENDED, D::kBoxToggle, {0, 0});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(dig()->WndAtIndex(D::kBoxImg)->isVisible()) << "the touch only closed the panel";
}

// The video offer after the free day, the further offer while the granted period runs, the
// laboratory mark while research 6 runs.
TEST_F(GardenTest, VideoOffersAndTheLaboratoryMarkFollowTheTimes)
{
    constexpr long long kDay = 86400;
    using logintest::kNow;
    struct Case {
        const char* what;
        long long autoStart;
        long long adEnd;
        bool adReady;
        int viewed; // today's videos plus the garden's
        bool offer;
        bool further;
    } cases[] = {
        {.what = "free day running", .autoStart = kNow - 100, .adEnd = 0, .adReady = true, .viewed = 0,
         .offer = false, .further = false},
        {.what = "day over, period over", .autoStart = kNow - kDay - 100, .adEnd = kNow - 10,
         .adReady = true, .viewed = 0, .offer = true, .further = false},
        {.what = "day over, limit reached", .autoStart = kNow - kDay - 100, .adEnd = kNow - 10,
         .adReady = true, .viewed = 4, .offer = false, .further = false},
        {.what = "period running", .autoStart = kNow - kDay - 100, .adEnd = kNow + 600, .adReady = true,
         .viewed = 4, .offer = false, .further = true},
        {.what = "period running, no video, limit reached", .autoStart = kNow - kDay - 100,
         .adEnd = kNow + 600, .adReady = false, .viewed = 4, .offer = false, .further = false},
    };
    bool adReady = false;
    long long adEnd = 0;
    int viewed = 0;
    bool research = false;
    auto& ads = shopApi().ZQAd;
    // The hooks read these locals on each call, so changing a local is enough to change what the
    // window sees. All of them have to be unlinked at the end, as the locals go with the test.
    ads.fnADCheck.link([&](bool) { return adReady; });
    ads.getSecretGardenTime.link([&] { return static_cast<int>(adEnd); });
    ads.getViewCount.link([&] { return viewed; });
    ads.getSecretGardenCount.link([] { return 0; });
    ads.getDailyLimit.link([] { return 5; });
    outsideApi().CZQLaboratoryData.fnGetApplyLabInfo.link([&](int kind) { return research && kind == 6; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serverGarden(kGrass, 0, 0, 0, 0);
        auto cafe = server.cafeState(kCafe);
        ASSERT_TRUE(cafe.has_value());
        cafe->garden.set("AT", std::int64_t{c.autoStart});
        server.setCafeState(kCafe, *cafe);
        openEntry();
        entry()->setShow(false);
        adReady = c.adReady;
        adEnd = c.adEnd;
        viewed = c.viewed;
        openDig(kGrass);
        // The marks follow the times from frame to frame, so some frames have to run after the
        // values change before the visibility is checked.
        frames(10);
        EXPECT_EQ(dig()->WndAtIndex(D::kAd)->isVisible(), c.offer);
        EXPECT_EQ(dig()->WndAtIndex(D::kAdMore)->isVisible(), c.further);
        EXPECT_FALSE(dig()->WndAtIndex(D::kLabMark)->isVisible());
        // Research is switched on while the window stays open, to show that the mark reacts
        // without a new opening. It is switched off again so that the next case starts without it.
        research = true;
        frames(10);
        EXPECT_TRUE(dig()->WndAtIndex(D::kLabMark)->isVisible());
        research = false;
        dig()->setShow(false, 0, nullptr);
    }
    ads.fnADCheck.unlink();
    ads.getSecretGardenTime.unlink();
    ads.getViewCount.unlink();
    ads.getSecretGardenCount.unlink();
    ads.getDailyLimit.unlink();
    outsideApi().CZQLaboratoryData.fnGetApplyLabInfo.unlink();
}

TEST_F(GardenTest, ItemsShowOnceLitTwinkleWhileClosedAndHopOnceOpened)
{
    constexpr const char* kTake = "secret_garden/take_secret_garden_item";
    // Three items in three states: the closed one at (1, 0) touches the dug cell (0, 0), the one
    // at (11, 5) is far from any dug cell, and the capital letter at (0, 1) stands for an item
    // whose cell is already open.
    const std::array<std::string, 6> rows = {"2a0000000000", "A00000000000", "000000000000",
                                             "000000000000", "000000000000", "00000000000g"};
    serverGarden(rows, 0, 0, 0, 0);
    openDig(rows);
    const struct {
        const char* what;
        int x, y;
        bool shown, twinkles, hops;
    } cases[] = {
        {"closed next to a dug cell", 1, 0, true, true, false},
        {"closed far from any dug cell", 11, 5, false, false, false},
        {"dug open", 0, 1, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZQBaseSprite* item = dig()->itemSprite(c.x, c.y);
        CZQBaseSprite* twinkle = dig()->twinkleSprite(c.x, c.y);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(twinkle, nullptr);
        EXPECT_EQ(item->isVisible(), c.shown);
        EXPECT_EQ(twinkle->isVisible(), c.twinkles);
        EXPECT_EQ(item->numberOfRunningActions() > 0, c.hops);
        if (c.hops) {
            EXPECT_EQ(item->getCurFrame(), 1);
        }
    }
    EXPECT_EQ(dig()->itemSprite(2, 0), nullptr) << "grass without an item has no picture";

    touch(WND_MSG_ENDED, D::kBackImg, dig()->cellPoint(0, 1));
    ASSERT_TRUE(answered(kTake, 1));
    // The two numbers after the cafe describe the item, 1 and 1 for the letter A, and the last one
    // is the cell: row 1, column 0 is 1 * 12 + 0 = 12.
    EXPECT_EQ(server.requestsFor(kTake)[0].P, "1001,1,1,12");
    EXPECT_EQ(dig()->cells()[1][0].item, 0);
    // The sprite still exists after the take and is only hidden. A cell that never held an item
    // has no sprite at all, so code that asks for one has to expect null.
    EXPECT_FALSE(dig()->itemSprite(0, 1)->isVisible()) << "a taken item leaves the grid";
}

TEST_F(GardenTest, PaidRewardsAreStampedAndANewDayTakesTheStampsBack)
{
    record()->setLevel(14);
    const auto l = limits();
    // The paid value is a set of bits: 3 is 1 + 2, so rewards 1 and 2 have their stamps and reward
    // 3 has none.
    serverGarden(kGrass, l[0], 0, 0, 3); // rewards 1 and 2 paid
    openEntry();
    ASSERT_NE(entry()->getPaidMark(1), nullptr);
    ASSERT_NE(entry()->getPaidMark(2), nullptr);
    EXPECT_EQ(entry()->getPaidMark(3), nullptr);
    EXPECT_GT(entry()->getPaidMark(2)->numberOfRunningActions(), 0u) << "the stamp comes down";
    entry()->setShow(false);

    // The new day is played by setting the server's paid value back to 0. The reopened window has
    // to remove the stamps it made earlier, not just leave out new ones.
    serverGarden(kGrass, l[0], 0, 0, 0);
    openEntry();
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(entry()->getPaidMark(k), nullptr) << k;
    tapControl(entry(), E::kRewardFirst);
    ASSERT_TRUE(answered(kReward, 1));
    EXPECT_NE(entry()->getPaidMark(1), nullptr) << "paid on Result 1";

    std::string topic;
    // The hook catches the layout name that the help window is asked to show, so the check does
    // not need the window itself.
    questsApi().CSNGHelpWnd.setShow_Help.link([&](bool show, const std::string& layout, int) {
        if (show)
            topic = layout;
    });
    tapControl(entry(), E::kHelp);
    EXPECT_EQ(topic, "Data/UI/garden_c.UI");
    questsApi().CSNGHelpWnd.setShow_Help.unlink();
}

TEST_F(GardenTest, ARandomBoxShowsItsPrizeAndATouchOnlyEndsTheShow)
{
    constexpr const char* kTake = "secret_garden/take_secret_garden_item";
    const std::array<std::string, 6> rows = {"G00000000000", "000000000000", "000000000000",
                                             "000000000000", "000000000000", "000000000000"};
    serverGarden(rows, 0, 0, 0, 0);
    openDig(rows);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    ObjData* copper = CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 24, 1);
    ASSERT_NE(copper, nullptr);
    const int held = storage->getStorage_Obj_Count(copper);
    // The box's content is up to the server, so the answer is planted to make the prize known. The
    // count of copper before the take is kept, as the shared storage may already hold some.
    server.setAnswer(kTake, "<RSLT Result=\"1\" timestamp=\"1700000000\"><SGarden IDX=\"2\" T=\"0\" ST=\"0\" F=\"0\" C=\"1\"/></RSLT>");
    touch(WND_MSG_ENDED, D::kBackImg, dig()->cellPoint(0, 0));
    ASSERT_TRUE(answered(kTake, 1));
    EXPECT_EQ(server.requestsFor(kTake)[0].P, "1001,4,0,0");
    EXPECT_TRUE(dig()->isRewardEffectPlaying());
    EXPECT_EQ(dig()->getEffectSprites().size(), 5u) << "box, two twinkles, light and prize";
    // The prize is in storage as soon as the answer is handled, while the effect still plays.
    // Ending the show early therefore loses nothing.
    EXPECT_EQ(storage->getStorage_Obj_Count(copper), held + 1);
    EXPECT_EQ(dig()->cells()[0][0].item, 0);

    // This press lands on the skill picture, where it would normally begin a drag. While the show
    // runs it is used up by ending it, so the release on the grid further down has no skill to
    // drop.
    touch(WND_MSG_BEGAN, D::kSkillImg1, {0, 0});
    EXPECT_FALSE(dig()->isRewardEffectPlaying());
    EXPECT_TRUE(dig()->getEffectSprites().empty());
    touch(WND_MSG_ENDED, 0, dig()->cellPoint(0, 1));
    frames(10);
    EXPECT_TRUE(server.requestsFor(kExplore).empty()) << "the touch that ended the show dragged nothing";
}

// The server's count flies to the storage gauge; storage itself gains the one ore taken.
TEST_F(GardenTest, ATakenOreFliesTheServersCountToTheStorageGauge)
{
    constexpr const char* kTake = "secret_garden/take_secret_garden_item";
    const std::array<std::string, 6> rows = {"C00000000000", "000000000000", "000000000000",
                                             "000000000000", "000000000000", "000000000000"};
    serverGarden(rows, 0, 0, 0, 0);
    openDig(rows);
    // The flight needs a node to aim at, so a plain one stands in for the gauge. The RefPtr keeps
    // it alive until the hook that hands it out is unlinked.
    engine::RefPtr<engine::Node> gauge(engine::Node::create());
    std::vector<float> shown;
    auto& gage = hudApi().CSNGStorageGageWnd;
    gage.getWnd.link([&] { return gauge.get(); });
    gage.addShownCount.link([&](float count) { shown.push_back(count); });
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    ObjData* silver = CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 23, 2);
    ASSERT_NE(silver, nullptr);
    const int held = storage->getStorage_Obj_Count(silver);
    // The planted count of 3 differs on purpose from the single ore that is taken. It shows which
    // number goes where: 3 to the gauge, 1 to storage and to the ore label.
    server.setAnswer(kTake, "<RSLT Result=\"1\" timestamp=\"1700000000\"><SGarden C=\"3\"/></RSLT>");
    touch(WND_MSG_ENDED, D::kBackImg, dig()->cellPoint(0, 0));
    ASSERT_TRUE(answered(kTake, 1));
    EXPECT_EQ(server.requestsFor(kTake)[0].P, "1001,1,3,0");
    EXPECT_EQ(shown, std::vector<float>{3.0f});
    EXPECT_EQ(storage->getStorage_Obj_Count(silver), held + 1);
    auto* label = dynamic_cast<CZQLabelTTFWnd*>(dig()->WndAtIndex(D::kOreFirstLB + 2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(held + 1));
    gage.getWnd.unlink();
    gage.addShownCount.unlink();
}

TEST_F(GardenTest, TheSelectedPetsSkillIsPreviewedInItsIcon)
{
    openDig(kGrass);
    const struct {
        const char* what;
        int row, col;
        engine::Color3B colour;
        int opacity;
    } squares[] = {
        {"the anchor", 3, 1, {255, 255, 0}, 255},
        {"a covered cell", 3, 3, {100, 100, 100}, 255},
        {"outside the shape", 0, 0, {255, 255, 255}, 0},
    };
    for (const auto& q : squares) {
        SCOPED_TRACE(q.what);
        CZQBaseSprite* square = dig()->previewSquare(0, q.row, q.col);
        ASSERT_NE(square, nullptr);
        EXPECT_TRUE(same(square->getColor(), q.colour));
        EXPECT_EQ(square->getOpacity(), q.opacity);
    }
}

// The dig window's row bound to pet `k` (from 0).
CSNGSecretGardenItemWnd* petRow(int k)
{
    CZQScrollWnd_Optimization* list = D::shared() ? D::shared()->getPetList() : nullptr;
    if (!list)
        return nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGSecretGardenItemWnd*>(slot); row && row->isVisible() && row->getCurrentIndex() == k)
            return row;
    return nullptr;
}

// Sends a release straight to a row, the counterpart of touch() for the dig window. The control
// decides the effect: the picture picks the pet, the recovery button leads to the popup.
void releaseOn(CSNGSecretGardenItemWnd* row, int control)
{
    stWndEventPrc e;
    e.kind = WND_KIND_IMAGE;
    e.message = WND_MSG_ENDED;
    e.index = control;
    row->EventPro(e);
}

// One mark per step: opening, a pet picked, skill 1 dragged, the legend hides them, and the last
// column dug ends the tutorial for good.
TEST_F(GardenTest, TheTutorialShowsOneMarkPerStepAndIsStoredAsDoneAfterTheLastColumn)
{
    // The step is kept in the settings and outlives the window, so it is set here and not taken
    // from whatever ran before.
    engine::SettingsStore::instance().setInt("SecretQuestIndex", 0);
    // A cell of column 11 is dug from the start. The first successful explore then finds the last
    // column reached and ends the tutorial, without a dig across the whole garden.
    const std::array<std::string, 6> rows = {"000000000002", "000000000000", "000000000000",
                                             "000000000000", "000000000000", "000000000000"};
    serverGarden(rows, 0, 0, 0, 0);
    openDig(rows);
    // Collects the numbers of the visible marks, so one comparison shows both that the right mark
    // is up and that no other is.
    auto shownMarks = [] {
        std::vector<int> out;
        for (int k = 0; k < D::kQuestMarks; ++k) {
            CZQBaseSprite* mark = dig()->getQuestMarks()[static_cast<std::size_t>(k)];
            EXPECT_NE(mark, nullptr) << k;
            if (mark && mark->isVisible())
                out.push_back(k);
        }
        return out;
    };
    EXPECT_EQ(shownMarks(), std::vector<int>{0}) << "the opening points at the pet list";
    EXPECT_EQ(dig()->getQuestIndex(), 1);

    CSNGSecretGardenItemWnd* row = petRow(0);
    ASSERT_NE(row, nullptr);
    releaseOn(row, 0);
    EXPECT_EQ(shownMarks(), std::vector<int>{1}) << "a picked pet points at the drag";

    touch(WND_MSG_BEGAN, D::kSkillImg1, {0, 0});
    // Two moves are sent on purpose. Only the first may advance the step, otherwise the index
    // would be 4 here and not 3.
    touch(WND_MSG_MOVED, 0, dig()->cellPoint(0, 1));
    touch(WND_MSG_MOVED, 0, dig()->cellPoint(0, 1));
    EXPECT_EQ(shownMarks(), std::vector<int>{2});
    EXPECT_EQ(dig()->getQuestIndex(), 3) << "one drag is one step however far it moves";
    touch(WND_MSG_ENDED, 0, dig()->cellPoint(0, 1));
    ASSERT_TRUE(answered(kExplore));
    EXPECT_EQ(dig()->getQuestIndex(), 4) << "the dug last column ends it";
    EXPECT_TRUE(shownMarks().empty());
    // The window's own index stops at 4 while the stored value becomes 5, the value that stands
    // for done.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("SecretQuestIndex"), 5);

    // A later opening in the same run has no marks, and a new pick does not restart anything.
    dig()->setShow(false, 0, nullptr);
    openDig(rows);
    for (CZQBaseSprite* mark : dig()->getQuestMarks())
        EXPECT_EQ(mark, nullptr);
    EXPECT_EQ(dig()->getQuestIndex(), 4);
}

TEST_F(GardenTest, TheLegendHidesTheTutorialMarksAtTheLastStep)
{
    // The stored step 2 brings up mark 2 and raises the index to 3, so the index is always one
    // ahead of the mark that shows, as in the test above.
    engine::SettingsStore::instance().setInt("SecretQuestIndex", 2);
    serverGarden(kGrass, 0, 0, 0, 0);
    openDig(kGrass);
    ASSERT_NE(dig()->getQuestMarks()[2], nullptr);
    EXPECT_TRUE(dig()->getQuestMarks()[2]->isVisible()) << "a stored step resumes there";
    touch(WND_MSG_ENDED, D::kBoxToggle, {0, 0});
    for (CZQBaseSprite* mark : dig()->getQuestMarks())
        EXPECT_FALSE(mark && mark->isVisible());
    EXPECT_EQ(dig()->getQuestIndex(), 3) << "hiding is not a step";
    // Stores the done value, so the tutorial does not start in a later test that opens the dig
    // window.
    engine::SettingsStore::instance().setInt("SecretQuestIndex", 5);
}

TEST_F(GardenTest, PetRowsShowHpPickTheDiggerAndLeadATiredPetToRecovery)
{
    using R = CSNGSecretGardenItemWnd;
    const int full = digger->nPetMaxHpCalculation();
    // The tired pet has 5 HP, so the maximum must be clearly higher, or both pets would look
    // rested and the recovery button would do nothing for either.
    ASSERT_GT(full, 10);
    digger->getPetInfo()->setHP_Current(full);
    engine::RefPtr<CZQPet> tired = makePet(kPetKind, [](PetInfo& r) {
        r.setIndex(302);
        r.setHP_Current(5);
    });
    ASSERT_NE(tired, nullptr);
    for (int y = 0; y < 6; ++y)
        sg::readRow(dig()->cells(), y, kGrass[static_cast<std::size_t>(y)]);
    dig()->setPets({digger.get(), tired.get()});
    // No pet is named here, so the window has to choose the digger itself. The tired pet with 5 HP
    // could not pay the 9 HP of a dig.
    dig()->setShow(true, 0, nullptr);
    frames(1);
    R* first = petRow(0);
    R* second = petRow(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(labelText(first, R::kPetHpLB), std::to_string(full) + "/" + std::to_string(full));
    EXPECT_EQ(labelText(second, R::kPetHpLB), "5/" + std::to_string(full));
    EXPECT_FLOAT_EQ(percentOf(first, R::kHpProgress), 100.0f);
    EXPECT_FLOAT_EQ(percentOf(second, R::kHpProgress), 5.0f * 100.0f / static_cast<float>(full));
    EXPECT_EQ(dig()->getSelectedPet(), digger.get()) << "the first pet above 8 HP digs first";
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());

    // A pet too weak to dig can still be picked by hand; the HP rule only guides the first choice.
    // Exactly one row is marked at any time, so the old mark has to go.
    releaseOn(second, R::kPetImg);
    EXPECT_EQ(dig()->getSelectedPet(), tired.get());
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());

    VAZPopupRecovery* recovery = VAZPopupRecovery::shared();
    ASSERT_NE(recovery, nullptr);
    // Past the tutorial steps during which the popup stays shut.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return 0; });
    releaseOn(first, R::kRecover);
    EXPECT_FALSE(recovery->isVisible()) << "a pet at full HP needs no recovery";
    EXPECT_EQ(dig()->getSelectedPet(), tired.get()) << "the recovery button picks no pet";
    releaseOn(second, R::kRecover);
    EXPECT_TRUE(recovery->isVisible());
    // The popup is a shared window and is closed again here, so it is not left open for the next
    // test.
    recovery->fnSetShow_RecoveryPet(false, 9, 35, nullptr, false, 0, false);
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
}

TEST_F(GardenTest, AResetRefusedAtTheGateKeepsTheGridAndSendsNothing)
{
    openDig(kDugThrough);
    const auto before = clientRows();
    // This flag shuts the gate for new requests, so the reset is turned away before anything is
    // sent and no answer will ever come. The new grid must therefore not be shown, and nothing may
    // be left waiting.
    layer->setNetworkCheckAD(true);
    dig()->Reset_secretmap(0);
    frames(10);
    layer->setNetworkCheckAD(false);
    EXPECT_TRUE(server.requestsFor(kReset).empty());
    EXPECT_EQ(clientRows(), before);
    dig()->Reset_secretmap(0);
    ASSERT_TRUE(answered(kReset, 1)) << "the gate open again, the reset goes out";
    EXPECT_NE(clientRows(), before);
}

TEST_F(GardenTest, ASecondTapDuringARewardSendsNothingAndPaysOnce)
{
    record()->setLevel(14);
    const auto l = limits();
    serverGarden(kGrass, l[0], 0, 0, 0);
    openEntry();
    // The delay of 300 ms keeps the first request open long enough for the second tap to fall into
    // the wait. Without it the answer could arrive first, and the tap would only test the paid
    // case.
    server.setFault(kReward, testserver::Fault::delayed(std::chrono::milliseconds(300)));
    tapControl(entry(), E::kRewardFirst);
    EXPECT_TRUE(entry()->isRewardOutstanding());
    EXPECT_EQ(entry()->getRewardCount(), 0) << "not paid before the answer";
    tapControl(entry(), E::kRewardFirst);
    ASSERT_TRUE(answered(kReward, 1));
    ASSERT_TRUE(answerwait::handBack());
    EXPECT_EQ(server.requestsFor(kReward).size(), 1u);
    EXPECT_EQ(entry()->getRewardCount(), 1);
    EXPECT_FALSE(entry()->isRewardOutstanding());
}

// A transfer dropped without an answer puts each garden request's state back.
TEST_F(GardenTest, ADroppedAnswerPutsEachGardenRequestBack)
{
    // The server closes the connection without a reply, which differs from a refusal: the client
    // gets no Result at all and has to undo its waiting state from the transfer's failure.
    const auto drop = [&](const char* key) { server.setFault(key, testserver::Fault::closedWithoutAnswer()); };
    {
        SCOPED_TRACE("reset");
        openDig(kDugThrough);
        const auto before = clientRows();
        const int meters = dig()->getRealMeter();
        drop(kReset);
        // A reset changes nothing before its answer, so dropping it needs no reload: the old grid
        // and meter simply stay. The explore and take blocks below differ, as the client cannot
        // tell what the server did.
        dig()->Reset_secretmap(0);
        ASSERT_TRUE(answered(kReset, 1));
        EXPECT_EQ(clientRows(), before);
        EXPECT_EQ(dig()->getRealMeter(), meters);
        dig()->setShow(false, 0, nullptr);
    }
    {
        SCOPED_TRACE("reward");
        record()->setLevel(14);
        serverGarden(kGrass, limits()[0], 0, 0, 0);
        openEntry();
        drop(kReward);
        tapControl(entry(), E::kRewardFirst);
        ASSERT_TRUE(answered(kReward, 1));
        EXPECT_EQ(entry()->getRewardCount(), 0);
        EXPECT_FALSE(entry()->isRewardOutstanding());
        EXPECT_TRUE(entry()->isPulsing(E::kRewardFirst)) << "still claimable";
        entry()->setShow(false);
    }
    {
        SCOPED_TRACE("explore");
        serverGarden(kGrass, 0, 0, 0, 0);
        openDig(kGrass);
        drop(kExplore);
        // Earlier blocks have already read the garden, so the reload is recognised by one read
        // more than at this point.
        const std::size_t reads = server.requestsFor(kInfo).size();
        touch(WND_MSG_BEGAN, D::kSkillImg1, {0, 0});
        touch(WND_MSG_ENDED, 0, dig()->cellPoint(0, 1));
        ASSERT_TRUE(answered(kExplore, 1));
        // The outstanding mark has to be cleared on this path too. If it stayed set, the window
        // would go on waiting for an answer that never comes.
        EXPECT_FALSE(dig()->isExploreOutstanding());
        EXPECT_FALSE(dig()->isVisible());
        ASSERT_TRUE(answered(kInfo, reads + 1));
        EXPECT_EQ(clientRows(), kGrass) << "the dug cells are read back closed";
        entry()->setShow(false);
    }
    {
        SCOPED_TRACE("take");
        constexpr const char* kTake = "secret_garden/take_secret_garden_item";
        const std::array<std::string, 6> ore = {"A00000000000", "000000000000", "000000000000",
                                                "000000000000", "000000000000", "000000000000"};
        serverGarden(ore, 0, 0, 0, 0);
        openDig(ore);
        drop(kTake);
        const std::size_t reads = server.requestsFor(kInfo).size();
        touch(WND_MSG_ENDED, D::kBackImg, dig()->cellPoint(0, 0));
        ASSERT_TRUE(answered(kTake, 1));
        EXPECT_FALSE(dig()->isTakeOutstanding());
        EXPECT_FALSE(dig()->isVisible());
        ASSERT_TRUE(answered(kInfo, reads + 1));
        // The server never took the ore in this exchange, so the reload shows it again in cell 0
        // and it can be picked once more.
        EXPECT_EQ(clientRows()[0].substr(0, 1), "A") << "the server's ore is read back";
    }
}

} // namespace
} // namespace petinfotest
