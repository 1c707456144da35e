// Sprite packs into the read cache and the name registry: the record layout field by field, the
// registry and cache rules, and packs that are empty, missing, cut short or oversized.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "SpriteBytes.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/DataApi.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/AlertBox.h"
#include "support/DataFixture.h"

namespace {

// Runs packs through CZQSprPacker and checks what ends up in the two places a read fills: the read
// cache, which keeps records per pack, and the name registry, which maps a sprite name to the
// first pack that gave it. Pack bytes are built in memory with SpriteBytes and go in through
// readBytes, or are written as resources when the file path itself is under test. Cache and
// registry are shared by the process, so the fixture empties the first and makes a fresh registry
// around each test. Tests that loop over several packs clear the cache themselves, while the
// registry keeps its names until TearDown.
class PackTest : public testsupport::DataTest {
protected:
    // The order matters at the end: the first registry created becomes the shared instance, so the
    // assertion holds only if no earlier test left one alive. The cache and the alert list are
    // emptied so that counts such as one alert start from zero.
    void SetUp() override
    {
        DataTest::SetUp();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        m_registry = new CZQLoadingSpriteMemMgr();
        ASSERT_EQ(CZQLoadingSpriteMemMgr::getInstance(), m_registry);
    }
    // Releasing the registry sets the shared instance back to null, which the next SetUp relies on
    // when it creates its own.
    void TearDown() override
    {
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::AlertBox::clear();
        DataTest::TearDown();
    }

    CZQSpriteReadMgr& cache() { return *CZQSpriteReadMgr::SpriteReadMgr(); }
    CZQSprPacker& packer() { return *CZQSprPacker::getPacker(); }
    // Null means that no pack has registered the name, so a test checks for null before it
    // dereferences the result.
    const std::string* packOfName(const std::string& name) { return m_registry->getPackerName(name); }
    // Skips the file lookup and feeds the bytes straight to the reader, with pack used only as the
    // key in cache and registry. The result tells how many entries were kept (read), how many the
    // header announced (declared) and whether the read reached its end (complete).
    CZQSprPacker::PackRead readBytes(const std::string& pack, const SpriteBytes& bytes)
    {
        return packer().ReadSprPackerBytes(pack, bytes.b.data(), bytes.size());
    }

    CZQLoadingSpriteMemMgr* m_registry = nullptr;
};

// Make type 1 with every header field set, a sound, and two frames with hit rectangles stored
// with negative sizes.
SpriteBytes fullGridRecord()
{
    SpriteBytes r;
    // Header of a grid: make type, image name, frame width and height, frames per row, total
    // frames. The next line holds the animation time, anchor type, repeat flag, screen effect flag
    // and anchor point; the flag is stored as 7 to show that a value other than 1 also reads as
    // true.
    r.u8(1).text("Data/UI/grid.png").u16(40).u16(30).u16(3).u16(6);
    r.f32(0.25f).u8(2).u8(1).u8(7).f32(0.5f).f32(0.75f);
    // The leading 1 says that sound fields follow: a path and a delay. With 0 there, as in
    // frameListRecord, the frame count comes next.
    r.u8(1).text("Data/Sound/tap.mp3").u16(120);
    r.u8(2);
    // One frame: number, an unchecked 16-bit field, delay, offset x and y, scale x and y,
    // rotation, alpha, the number of hit rectangles, and another unchecked field. The count of 2
    // must match the two rectangle lines below, or the second frame would be read from the wrong
    // place.
    r.u16(4).u16(0).f32(0.2f).i16(-3).i16(5).f32(1.5f).f32(0.5f).f32(30).u8(200).u8(2).u16(0);
    r.i16(0).i16(0).i16(-10).i16(-20).u8(3).u8(0);
    r.i16(10).i16(10).i16(-4).i16(6).u8(9).u8(0);
    r.u16(5).u16(0).f32(0.3f).i16(0).i16(0).f32(1).f32(1).f32(0).u8(0).u8(0).u16(0);
    return r;
}

TEST_F(PackTest, GridRecordParsesFieldByField)
{
    SpriteBytes record = fullGridRecord();
    ByteCursor cursor(record.b.data(), record.size());
    auto info = packer().BinaryScriptContinue(cursor, true);
    ASSERT_TRUE(info);
    // The parse must use up the record to its last byte. In a pack the next entry starts right
    // there, so stopping one byte early or late would garble what follows.
    EXPECT_EQ(cursor.position(), record.b.data() + record.size());

    EXPECT_EQ(info->getMakeType(), 1);
    EXPECT_EQ(info->getFileName(), "Data/UI/grid.png");
    // A make type 1 record carries no second name, so this stays empty; the same goes below for
    // the offset point and the script path, which the record has no bytes for.
    EXPECT_EQ(info->getRealFileName(), "");
    EXPECT_EQ(info->getFrameSize(), engine::Size(40, 30));
    EXPECT_EQ(info->getWidthCount(), 3);
    EXPECT_EQ(info->getTotalCount(), 6);
    EXPECT_FLOAT_EQ(info->getAniTime(), 0.25f);
    EXPECT_EQ(info->getAnchoType(), 2);
    EXPECT_TRUE(info->getAniRepeat());
    EXPECT_TRUE(info->getScreenEffect());
    EXPECT_EQ(info->getAnchorPoint(), engine::Point(0.5f, 0.75f));
    EXPECT_EQ(info->getSoundPath(), "Data/Sound/tap.mp3");
    EXPECT_EQ(info->getSoundDelay(), 120);
    EXPECT_EQ(info->getOffSetPoint(), engine::Point());
    EXPECT_EQ(info->getScriptPath(), "");

    ASSERT_EQ(info->frames().size(), 2u);
    const SpriteFrameInfo& f = info->frames()[0];
    EXPECT_EQ(f.frameNo, 4);
    EXPECT_FLOAT_EQ(f.delay, 0.2f);
    EXPECT_EQ(f.offsetX, -3);
    EXPECT_EQ(f.offsetY, 5);
    EXPECT_FLOAT_EQ(f.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(f.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(f.rotation, 30);
    EXPECT_EQ(f.alpha, 200);
    ASSERT_EQ(f.rects.size(), 2u);
    // A negative size means that the rectangle extends left or up from its stored corner. The
    // corner moves and the size turns positive: 0,0,-10,-20 becomes -10,-20,10,20, and 10,10,-4,6
    // becomes 6,10,4,6 because only the width is negative.
    EXPECT_EQ(f.rects[0], engine::Rect(-10, -20, 10, 20));
    EXPECT_EQ(f.rects[1], engine::Rect(6, 10, 4, 6));
    EXPECT_EQ(f.rectTypes, (std::vector<uint8_t>{3, 9}));
    EXPECT_EQ(info->frames()[1].frameNo, 5);
    EXPECT_TRUE(info->frames()[1].rects.empty());
}

// Make type 2 with no sound and one frame named from its own source, with one hit rectangle.
SpriteBytes frameListRecord(const std::string& source = "other_src")
{
    SpriteBytes r;
    // Make type 2 has a different header: the second name is the pattern for frame image names,
    // and only the total count follows. Frame size and frames per row are not stored, so they read
    // back as zero.
    r.u8(2).text("Data/Effect/fx.png").text("fx%04d.png").u16(2);
    r.f32(0).u8(4).u8(0).u8(0).f32(0).f32(0).u8(0);  // has-sound 0: no sound fields follow
    r.u8(1);
    r.u16(1).u16(0).f32(0.1f).i16(0).i16(0).f32(1).f32(1).f32(0).u8(0).u8(1).u16(0);
    // In make type 2 each frame also has its own source name, placed after the fixed fields and
    // before the hit rectangles. A longer source changes where the rectangles start, which the
    // skipping test uses with a name of 128 bytes.
    r.text(source).i16(1).i16(2).i16(3).i16(4).u8(1).u8(0);
    return r;
}

TEST_F(PackTest, FrameListRecordReadsRealNameAndSourceNames)
{
    SpriteBytes r = frameListRecord();
    SpriteBytes empty;
    // The last two zeros are the has-sound flag and the frame count, so the record ends without a
    // frame and is still valid.
    empty.u8(2).text("Data/Effect/none.png").text("none%04d.png").u16(0).f32(0).u8(5).u8(0).u8(0).f32(0).f32(0).u8(0).u8(0);

    ByteCursor cursor(r.b.data(), r.size());
    auto info = packer().BinaryScriptContinue(cursor, true);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getRealFileName(), "fx%04d.png");
    EXPECT_EQ(info->getTotalCount(), 2);
    EXPECT_EQ(info->getWidthCount(), 0);
    EXPECT_EQ(info->getFrameSize(), engine::Size());
    EXPECT_EQ(info->getSoundPath(), "");
    ASSERT_EQ(info->frames().size(), 1u);
    EXPECT_EQ(info->frames()[0].sourceName, "other_src");
    ASSERT_FALSE(info->frames()[0].rects.empty());
    EXPECT_EQ(info->frames()[0].rects[0], engine::Rect(1, 2, 3, 4));

    ByteCursor second(empty.b.data(), empty.size());
    auto none = packer().BinaryScriptContinue(second, true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->frames().empty());
}

// A skipped record (cached already, or walked past on the way to a name) ends where its parse
// ends, and fails wherever its parse fails: at every cut, and on a text of 128 bytes.
TEST_F(PackTest, SkippingARecordAdvancesLikeParsingIt)
{
    struct Case {
        const char* label;
        SpriteBytes record;
        // False for a record that must fail even when all its bytes are there; the loop then
        // expects no successful parse at any cut.
        bool fits;
    };
    const Case cases[] = {
        {"grid with sound and rectangles", fullGridRecord(), true},
        {"frame list with source names", frameListRecord(), true},
        {"source name of 128 bytes", frameListRecord(std::string(128, 's')), false},
    };
    for (const Case& c : cases) {
        // The cut runs up to and including the full size, so the last round is the one with the
        // whole record, and the only one in which a fitting record may parse.
        for (std::size_t cut = 0; cut <= c.record.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << c.label << ", cut at " << cut);
            ByteCursor parsed(c.record.b.data(), cut);
            ByteCursor skipped(c.record.b.data(), cut);
            const bool read = packer().BinaryScriptContinue(parsed, true) != nullptr;
            EXPECT_EQ(read, c.fits && cut == c.record.size());
            // With false as second argument the call returns null on success as well, so the
            // outcome of a skip can be read only from the cursor: ok() tells whether it fitted,
            // and remaining() must be 0 after the full record.
            EXPECT_EQ(packer().BinaryScriptContinue(skipped, false), nullptr);
            EXPECT_EQ(skipped.ok(), read);
            if (read) {
                EXPECT_EQ(skipped.remaining(), 0u);
            }
        }
    }
}

TEST_F(PackTest, SamplePackFillsCacheAndRegistry)
{
    const std::string pack = "Data/Pack/Effect.Pack";
    packer().ReadSprGamePacker(pack, false);
    ASSERT_NE(packOfName("acquire_eff.spr"), nullptr);
    EXPECT_EQ(*packOfName("acquire_eff.spr"), pack);
    const CZQSpriteReadInfo* info = cache().getSpriteReadInfo(pack, "acquire_eff.spr");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMakeType(), 2);
    EXPECT_EQ(info->getRealFileName(), "acquire_eff%04d.png");
    EXPECT_EQ(info->getSoundDelay(), 100);
    EXPECT_EQ(info->frames().size(), 4u);
    EXPECT_TRUE(cache().CheckReadPacker(pack));
    // CheckReadPackerInfo answers whether a record still has to be read, so false here means that
    // it is already cached. CheckReadPacker above works the other way round: true means that the
    // pack holds records.
    EXPECT_FALSE(cache().CheckReadPackerInfo(pack, "acquire_eff.spr"));
    EXPECT_TRUE(engine::AlertBox::shown().empty());

    packer().ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", true);
    EXPECT_NE(cache().getSpriteReadInfo("Data/Pack/UI_NEW2.Pack", "search_board_a.spr"), nullptr);
}

// A read checks every record but parses one only when it is asked for; the bytes it parses from
// outlive the caller's buffer.
TEST_F(PackTest, ARecordIsParsedOnlyWhenFirstAskedFor)
{
    {
        const SpriteBytes bytes = packOf({{"a.spr", gridRecord("a.png")}, {"b.spr", gridRecord("b.png")}});
        const auto read = readBytes("L.Pack", bytes);
        EXPECT_TRUE(read.complete);
        EXPECT_EQ(read.read, 2u);
    }
    const CZQSpriteReadMgr::PackRecords* records = cache().FindPacker("L.Pack");
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 2u);
    // The records pointer stays in use while getSpriteReadInfo parses, so parsed() shows the
    // change in place: asking for b.spr flips its flag and leaves a.spr as it was.
    EXPECT_FALSE(records->at("a.spr").parsed());
    EXPECT_FALSE(records->at("b.spr").parsed());
    const CZQSpriteReadInfo* b = cache().getSpriteReadInfo("L.Pack", "b.spr");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getFileName(), "b.png");
    EXPECT_TRUE(records->at("b.spr").parsed());
    EXPECT_FALSE(records->at("a.spr").parsed());
    EXPECT_EQ(cache().getSpriteReadInfo("L.Pack", "b.spr"), b) << "parsed once, then kept";
    EXPECT_EQ(cache().getSpriteReadInfo("L.Pack", "a.spr")->getFileName(), "a.png");
}

TEST_F(PackTest, OtherSubsystemsReadAPackThroughTheLink)
{
    // The request workers hand a read task back to the main thread and read it through here.
    installDataApi();
    const std::string pack = "Data/Pack/Effect.Pack";
    dataApi().CZQSprPacker.ReadSprGamePacker(pack, false);
    EXPECT_NE(cache().getSpriteReadInfo(pack, "acquire_eff.spr"), nullptr);
    ASSERT_NE(packOfName("acquire_eff.spr"), nullptr);
    EXPECT_EQ(*packOfName("acquire_eff.spr"), pack);
    // The link is taken down again at the end, so that the call does not stay reachable through
    // dataApi() after this test.
    dataApi().CZQSprPacker.ReadSprGamePacker.unlink();
}

TEST_F(PackTest, EmptyPackCachesNothingAndIsReadAgain)
{
    writeResource("Data/Pack/Later.Pack", packOf({}).str());
    packer().ReadSprGamePacker("Data/Pack/Later.Pack", false);
    // A pack with a count of zero is not marked as read. That is what lets the second call below
    // go to the file again.
    EXPECT_FALSE(cache().CheckReadPacker("Data/Pack/Later.Pack"));
    EXPECT_EQ(m_registry->size(), 0u);

    // Nothing was cached, so the next call goes to the file again and finds what is there now.
    writeResource("Data/Pack/Later.Pack", packOf({{"late.spr", gridRecord("late.png")}}).str());
    packer().ReadSprGamePacker("Data/Pack/Later.Pack", false);
    EXPECT_NE(cache().getSpriteReadInfo("Data/Pack/Later.Pack", "late.spr"), nullptr);
}

TEST_F(PackTest, MissingPackAlertsAndRegistersNothing)
{
    packer().ReadSprGamePacker("Data/Pack/None.Pack", false);
    ASSERT_EQ(engine::AlertBox::shown().size(), 1u);
    // The alert is compared as a whole, text and title, so a change of wording in the packer must
    // be made here too.
    EXPECT_EQ(engine::AlertBox::shown()[0],
              (engine::AlertBox::Alert{"Script Size = 0 FileName Data/Pack/None.Pack", "CZQSprPacker"}));
    EXPECT_EQ(m_registry->size(), 0u);
    EXPECT_TRUE(cache().packs().empty());
}

TEST_F(PackTest, FirstRecordAndFirstPackWin)
{
    // The same name twice in one pack, then in a second pack.
    readBytes("A.Pack", packOf({{"twice.spr", gridRecord("first.png")}, {"twice.spr", gridRecord("second.png")}}));
    readBytes("B.Pack", packOf({{"twice.spr", gridRecord("other.png")}}));
    // Cache and registry settle a repeated name differently. The cache keeps one record per pack
    // and name, so B.Pack still holds its own twice.spr, while the registry has one pack per name
    // and stays with A.Pack.
    EXPECT_EQ(cache().getSpriteReadInfo("A.Pack", "twice.spr")->getFileName(), "first.png");
    EXPECT_EQ(cache().getSpriteReadInfo("B.Pack", "twice.spr")->getFileName(), "other.png");
    EXPECT_EQ(*packOfName("twice.spr"), "A.Pack");

    // A record added by hand under a cached name is dropped too.
    auto extra = std::make_unique<CZQSpriteReadInfo>();
    extra->setFileName("late.png");
    // The call returns true although the new record is dropped, so the return value does not tell
    // whether it was stored. Ownership has passed to the cache in either case.
    EXPECT_TRUE(cache().AddReadPackerInfo("A.Pack", "twice.spr", std::move(extra)));
    EXPECT_EQ(cache().getSpriteReadInfo("A.Pack", "twice.spr")->getFileName(), "first.png");

    // Out of name order a name met again keeps its first record as well, and a pack read again
    // (the login reads its UI pack at every start) keeps the records it holds.
    readBytes("C.Pack",
              packOf({{"b.spr", gridRecord("b1.png")}, {"a.spr", gridRecord("a.png")}, {"b.spr", gridRecord("b2.png")}}));
    const CZQSpriteReadInfo* b = cache().getSpriteReadInfo("C.Pack", "b.spr");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getFileName(), "b1.png");
    readBytes("C.Pack", packOf({{"b.spr", gridRecord("b3.png")}, {"c.spr", gridRecord("c.png")}}));
    // Comparing addresses shows more than comparing file names: the record object itself survives
    // the second read, so a pointer handed out earlier stays usable. The size of 3 is a and b from
    // the first read plus c from the second.
    EXPECT_EQ(cache().getSpriteReadInfo("C.Pack", "b.spr"), b);
    ASSERT_NE(cache().FindPacker("C.Pack"), nullptr);
    EXPECT_EQ(cache().FindPacker("C.Pack")->size(), 3u);
}

TEST_F(PackTest, RegisteredPackStaysUnreadUntilRead)
{
    // True for a pack the cache has never heard of, and true again below for one that is only
    // listed: in both cases the record still has to be read.
    EXPECT_TRUE(cache().CheckReadPackerInfo("Data/Pack/Absent.Pack", "x.spr"));
    cache().AddPackerList("Data/Pack/Pet.Pack");
    EXPECT_EQ(cache().packs().count("Data/Pack/Pet.Pack"), 1u);
    EXPECT_FALSE(cache().CheckReadPacker("Data/Pack/Pet.Pack"));
    EXPECT_TRUE(cache().CheckReadPackerInfo("Data/Pack/Pet.Pack", "x.spr"));

    readBytes("Data/Pack/Pet.Pack", packOf({{"x.spr", gridRecord("x.png")}}));
    // Listing a pack that already holds records must not empty it.
    cache().AddPackerList("Data/Pack/Pet.Pack");
    EXPECT_TRUE(cache().CheckReadPacker("Data/Pack/Pet.Pack"));
    EXPECT_FALSE(cache().getThread());
}

// Every cut of a two-entry pack keeps exactly the entries that end before the cut.
TEST_F(PackTest, CutPackKeepsTheEntriesThatFit)
{
    SpriteBytes first = SpriteBytes().text("one.spr").append(fullGridRecord());
    SpriteBytes second = SpriteBytes().text("two.spr").append(gridRecord("two.png", {0, 1}));
    SpriteBytes whole = packOf({{"one.spr", fullGridRecord()}, {"two.spr", gridRecord("two.png", {0, 1})}});
    // The 4 is the size of the entry count at the head of a pack. A cut below it leaves no
    // readable count and therefore no entries.
    const std::size_t endOfFirst = 4 + first.size();
    ASSERT_EQ(whole.size(), endOfFirst + second.size());

    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        cache().Clear();
        std::string pack = "cut" + std::to_string(cut);
        auto read = packer().ReadSprPackerBytes(pack, whole.b.data(), cut);
        // A cut exactly at endOfFirst already keeps the first entry, and the second appears only
        // at the full size; one byte less still gives 1.
        unsigned expected = cut >= whole.size() ? 2u : cut >= endOfFirst ? 1u : 0u;
        EXPECT_EQ(read.read, expected);
        EXPECT_EQ(read.complete, expected == 2u);
        EXPECT_EQ(cache().getSpriteReadInfo(pack, "one.spr") != nullptr, expected >= 1);
        EXPECT_EQ(cache().getSpriteReadInfo(pack, "two.spr") != nullptr, expected == 2);
        // Only two.spr is checked in the registry, which is not cleared between cuts. The name
        // one.spr stays with the first pack that kept it, whereas two.spr is first registered at
        // the last cut. Comparing with pack ties the entry to this round.
        EXPECT_EQ(packOfName("two.spr") && *packOfName("two.spr") == pack, expected == 2);
    }
}

TEST_F(PackTest, OversizedFieldsStopTheRead)
{
    struct Case {
        const char* label;
        SpriteBytes bytes;
        // Entries before the bad one are kept, so this is 1 where a good record comes first and 0
        // where the first entry is refused.
        unsigned entriesRead;
    };
    const std::string name127(127, 'n');
    const std::string name128(128, 'n');
    SpriteBytes longImage;
    longImage.u8(0).text(std::string(128, 'i'));
    Case cases[] = {
        {"name of 127 bytes fits", packOf({{name127, gridRecord("a.png")}}), 1},
        {"name of 128 bytes is refused", packOf({{name128, gridRecord("a.png")}}), 0},
        {"image name of 128 bytes is refused", packOf({{"ok.spr", gridRecord("a.png")}, {"long.spr", longImage}}), 1},
        {"count above the entries present", packOf({{"ok.spr", gridRecord("a.png")}}, 5), 1},
        {"count of four billion on an empty body", packOf({}, 0xFFFFFFFF), 0},
        {"no entry count at all", SpriteBytes().u16(1), 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        cache().Clear();
        auto read = readBytes(c.label, c.bytes);
        EXPECT_EQ(read.read, c.entriesRead);
        // A read may not call itself complete while it kept fewer entries than the header
        // announced, as with a declared 5 and one entry present.
        EXPECT_FALSE(read.complete && c.entriesRead < read.declared);
        EXPECT_EQ(packOfName(name128), nullptr);
        EXPECT_EQ(packOfName("long.spr"), nullptr);
    }
}

TEST_F(PackTest, SingleRecordFromPackByName)
{
    SpriteBytes bytes = packOf({{"a.spr", fullGridRecord()}, {"b.spr", gridRecord("b.png", {2})}});
    writeResource("Data/Pack/Single.Pack", bytes.str());

    ByteCursor cursor;
    // The cursor is set to the start of the record inside the loaded pack, so the buffer has to
    // stay in scope until the parse below is done.
    auto buffer = packer().ReadSprBufferFromName("Data/Pack/Single.Pack", "b.spr", cursor);
    ASSERT_TRUE(buffer);
    auto info = packer().BinaryScriptContinue(cursor, true);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getFileName(), "b.png");
    EXPECT_EQ(info->frames().at(0).frameNo, 2);
    EXPECT_EQ(*packOfName("b.spr"), "Data/Pack/Single.Pack");
    EXPECT_EQ(packOfName("a.spr"), nullptr);  // walked past, not registered
    EXPECT_TRUE(cache().packs().empty());      // the direct road does not fill the cache

    // Absent name and absent file: no buffer and the cursor is left where it was.
    ByteCursor untouched;
    EXPECT_FALSE(packer().ReadSprBufferFromName("Data/Pack/Single.Pack", "c.spr", untouched));
    EXPECT_EQ(untouched.position(), nullptr);
    EXPECT_FALSE(packer().ReadSprBufferFromName("Data/Pack/Gone.Pack", "b.spr", untouched));
    EXPECT_EQ(untouched.position(), nullptr);
    // The two failed lookups above raise one alert between them.
    EXPECT_EQ(engine::AlertBox::shown().size(), 1u);

    // A name behind a record that does not fit is not found.
    SpriteBytes broken = packOf({{"a.spr", SpriteBytes().u8(0).text(std::string(200, 'x'))}, {"b.spr", gridRecord("b.png")}});
    // Records have no index, so the search must walk through a.spr to reach b.spr. The 200-byte
    // name makes that walk fail, and the search stops there.
    EXPECT_FALSE(CZQSprPacker::FindSprRecord(broken.b.data(), broken.size(), "b.spr", untouched));
}

// Runs without the fixture because it needs to create the first registry itself. The second one
// never takes over: after the first is released the shared instance is null, although the second
// is still alive.
TEST(SpriteRegistry, FirstInstanceIsSharedAndFirstNameWins)
{
    auto* first = new CZQLoadingSpriteMemMgr();
    auto* second = new CZQLoadingSpriteMemMgr();
    EXPECT_EQ(CZQLoadingSpriteMemMgr::getInstance(), first);
    first->AddPackerMem("A.Pack", "s.spr");
    first->AddPackerMem("B.Pack", "s.spr");
    EXPECT_EQ(*first->getPackerName("s.spr"), "A.Pack");
    EXPECT_EQ(first->getPackerName("t.spr"), nullptr);
    // Names registered from packs in turn each keep their own pack.
    first->AddPackerMem("B.Pack", "u.spr");
    first->AddPackerMem("A.Pack", "v.spr");
    first->AddPackerMem("B.Pack", "w.spr");
    // Inside this test the array hides the packOf helper that the tests above build their packs
    // with.
    const std::pair<const char*, const char*> packOf[] = {{"u.spr", "B.Pack"}, {"v.spr", "A.Pack"}, {"w.spr", "B.Pack"}};
    for (const auto& [name, pack] : packOf) {
        const std::string* got = first->getPackerName(name);
        ASSERT_NE(got, nullptr) << name;
        EXPECT_EQ(*got, pack) << name;
    }
    first->release();
    EXPECT_EQ(CZQLoadingSpriteMemMgr::getInstance(), nullptr);
    second->release();
}

} // namespace
