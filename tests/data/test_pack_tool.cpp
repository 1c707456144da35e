// The writers of cafe-data, run as a program, checked by reading their output with the real
// pack and frame-list readers; and their refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/BinaryFrameList.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "support/DataFixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the cafe-data program on small source trees in a temporary folder and checks the result
// through the game's own readers, so writer and reader are held to the same format. A test puts
// source files in place, calls run with a command line, and then either parses the output or looks
// for a message in m_err. The commands covered are pack-sprites, bplist and build, where build
// also expands parts.gen rules and makes placeholder images and sounds. A refused input must give
// exit code 1 and leave no output file; a wrong command line gives 2. Packs read back land in the
// shared read cache, which is cleared around each test.
class SpriteWriters : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_tool = testsupport::buildDir() / "tools" / "data" / "cafe-data";
        // Without the program the tests are skipped rather than failed. The skip leaves SetUp at
        // once, but TearDown still runs, so it may not depend on anything set after this point.
        if (!fs::exists(m_tool))
            GTEST_SKIP() << "cafe-data not built at " << m_tool;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    }
    void TearDown() override
    {
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        DataTest::TearDown();
    }

    // Creates the missing folders and replaces an existing file, which lets a loop reuse one name.
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the tool starts.
    fs::path put(const std::string& rel, const std::string& text)
    {
        fs::path p = tempDir() / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    static std::string slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Exit code; stderr kept in m_err.
    int run(const std::string& args)
    {
        // The file lies directly in tempDir and is overwritten by each run. Source trees therefore
        // go into subfolders, where it cannot be taken for one of their files.
        fs::path err = tempDir() / "stderr.txt";
        int status = std::system(("'" + m_tool.string() + "' " + args + " >/dev/null 2>'" + err.string() + "'").c_str());
        m_err = slurp(err);
        // system() returns a wait status and not the exit code, so it has to be unpacked; -1
        // stands for a run that did not end by a normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Quotes a path for the shell. The tables below use their labels as folder names, and those
    // contain spaces. A path given here must not contain a single quote itself.
    std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

    fs::path m_tool;
    std::string m_err;
};

// Several values are chosen to change on the way into the record: FrameWidth 30.9 loses its
// fraction, Alpha 300 and Type 257 do not fit into a byte, and a width of -4 is turned round by
// the reader. AnchorY and ScreenEffect are left out to show their defaults, 0 and false.
constexpr const char* kGrid = R"(<Sprite><S MakeType="1" SpriteName="Data/UI/g.png" WidthCount="2" TotalCount="4"
  AniTime="0.05" AnchorType="3" AniRepeat="1" AnchorX="0.25" FrameWidth="30.9" FrameHeight="20"
  Sound="Data/Sound/s.mp3" SoundDelay="250"/></Sprite>
<Frames>
  <F FrameNo="3" FrameDelay="0.2" OffsetX="-7" OffsetY="9" ScaleX="2" ScaleY="0.5" Rotate="90" Alpha="300">
    <CrashRectInfo Left="10" Top="10" Width="-4" Height="6" Type="2"/>
    <Other Left="1" Top="2" Width="3" Height="4" Type="257"/>
  </F>
  <F FrameNo="0" FrameDelay="0.1"/>
</Frames>)";

constexpr const char* kCached = R"(<Sprite><S MakeType="2" SpriteName="Data/fx/c.png" SpriteRealName="c%04d.png"
  TotalCount="1" ScreenEffect="1"/></Sprite>
<Frames><F FrameNo="0" FrameDelay="0.1" SourceName="src"/></Frames>)";

TEST_F(SpriteWriters, PackedFolderReadsBackThroughThePackReader)
{
    put("sprites/b_grid.spr", kGrid);
    put("sprites/a_cached.spr", kCached);
    // A file whose name starts with a dot is passed over without an error, so the pack below has
    // two entries. Other files that are not scripts are refused, as the next test shows with
    // readme.txt.
    put("sprites/.hidden", "ignored");
    fs::path pack = tempDir() / "out" / "Test.Pack";
    // The folder out does not exist yet; the tool has to create it.
    ASSERT_EQ(run("pack-sprites " + q(tempDir() / "sprites") + " " + q(pack)), 0) << m_err;

    std::string bytes = slurp(pack);
    // Reading a pack registers its names, so a registry is made before the read. It is a local, so
    // it goes away with the test.
    CZQLoadingSpriteMemMgr registry;
    auto read = CZQSprPacker::getPacker()->ReadSprPackerBytes(
        "T", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.read, 2u);
    auto* cache = CZQSpriteReadMgr::SpriteReadMgr();
    ASSERT_EQ(cache->packs().at("T").size(), 2u);
    EXPECT_EQ(cache->packs().at("T").begin()->first, "a_cached.spr");  // name order

    const CZQSpriteReadInfo* g = cache->getSpriteReadInfo("T", "b_grid.spr");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getFileName(), "Data/UI/g.png");
    EXPECT_EQ(g->getFrameSize(), engine::Size(30, 20));
    EXPECT_EQ(g->getWidthCount(), 2);
    EXPECT_EQ(g->getTotalCount(), 4);
    EXPECT_FLOAT_EQ(g->getAniTime(), 0.05f);
    EXPECT_EQ(g->getAnchoType(), 3);
    EXPECT_TRUE(g->getAniRepeat());
    EXPECT_FALSE(g->getScreenEffect());
    EXPECT_EQ(g->getAnchorPoint(), engine::Point(0.25f, 0));
    EXPECT_EQ(g->getSoundPath(), "Data/Sound/s.mp3");
    EXPECT_EQ(g->getSoundDelay(), 250);
    ASSERT_EQ(g->frames().size(), 2u);
    const SpriteFrameInfo& f = g->frames()[0];
    EXPECT_EQ(f.frameNo, 3);
    EXPECT_EQ(f.offsetX, -7);
    EXPECT_EQ(f.offsetY, 9);
    EXPECT_FLOAT_EQ(f.rotation, 90);
    // Only the low byte is kept: 300 - 256 = 44. In the same way the type 257 of the second
    // rectangle comes back as 1 below.
    EXPECT_EQ(f.alpha, 300 & 0xFF);
    // Every sibling after the first hit rectangle counts; the reader normalises the negative width.
    EXPECT_EQ(f.rects, (std::vector<engine::Rect>{{6, 10, 4, 6}, {1, 2, 3, 4}}));
    EXPECT_EQ(f.rectTypes, (std::vector<uint8_t>{2, 1}));

    const CZQSpriteReadInfo* c = cache->getSpriteReadInfo("T", "a_cached.spr");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getRealFileName(), "c%04d.png");
    EXPECT_TRUE(c->getScreenEffect());
    EXPECT_EQ(c->getSoundPath(), "");
    EXPECT_EQ(c->frames().at(0).sourceName, "src");
}

TEST_F(SpriteWriters, PackWriterRefusesWhatTheRecordCannotHold)
{
    struct Case {
        const char* label;
        std::string script;
        const char* message;
    };
    std::string frames;
    // 256 is the first number of frames that fails, because the record stores the frame count in a
    // single byte.
    for (int i = 0; i < 256; ++i)
        frames += "<F FrameNo=\"0\"/>";
    Case cases[] = {
        {"not XML", "<Sprite><S", "not well-formed"},
        {"no header", "<Frames/>", "no Sprite header"},
        {"image name of 128 bytes", "<Sprite><S SpriteName=\"" + std::string(128, 'x') + "\"/></Sprite>", "shorter than 128"},
        {"frame number beyond 16 bits", "<Sprite><S/></Sprite><Frames><F FrameNo=\"70000\"/></Frames>", "FrameNo"},
        {"256 frames", "<Sprite><S/></Sprite><Frames>" + frames + "</Frames>", "at most 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::path dir = tempDir() / c.label;
        put(std::string(c.label) + "/s.spr", c.script);
        // The cases share one output path. A pack written in spite of an error would fail the
        // check of its own case and stay there for the following ones.
        fs::path out = tempDir() / "bad.Pack";
        EXPECT_EQ(run("pack-sprites " + q(dir) + " " + q(out)), 1);
        EXPECT_NE(m_err.find(c.message), std::string::npos) << m_err;
        EXPECT_FALSE(fs::exists(out));
    }
    put("mixed/readme.txt", "not a script");
    EXPECT_EQ(run("pack-sprites " + q(tempDir() / "mixed") + " " + q(tempDir() / "m.Pack")), 1);
    EXPECT_NE(m_err.find("not a sprite script"), std::string::npos) << m_err;
    EXPECT_EQ(run("pack-sprites " + q(tempDir() / "nowhere") + " " + q(tempDir() / "n.Pack")), 1);
    // The output path is missing here, which is an error in the command line and not in the data,
    // hence 2 instead of 1.
    EXPECT_EQ(run("pack-sprites " + q(tempDir())), 2);
}

TEST_F(SpriteWriters, FrameListTextReadsBackThroughTheFrameListReader)
{
    // Layout 0 takes plain numbers: x, y, width, height, then the offset, then the full size. The
    // comment line and the blank line must be skipped.
    put("zero.txt", "# atlas\nlayout 0\ntexture 64 32\n\nframe a.png 0 0 16 16 1 -1 18 18\n");
    // Layout 2 takes its values as text in braces and allows the word rotated. The texture name
    // and size come after the frames here, so only the layout statement has to stand first.
    put("two.txt", "layout 2\nframe r.png {{2,4},{10,20}} {1,-2} {12,22} rotated\nframe s.png {{0,0},{2,2}} {0,0} {2,2}\n"
                   "textureFileName sheet.png\nsize {64,64}\n");
    ASSERT_EQ(run("bplist " + q(tempDir() / "zero.txt") + " " + q(tempDir() / "zero.bplist")), 0) << m_err;
    ASSERT_EQ(run("bplist " + q(tempDir() / "two.txt") + " " + q(tempDir() / "two.bplist")), 0) << m_err;

    std::string zero = slurp(tempDir() / "zero.bplist");
    FrameListData z = BinaryFrameList::parse(reinterpret_cast<const unsigned char*>(zero.data()), zero.size());
    ASSERT_TRUE(z.complete);
    EXPECT_EQ(z.layout, 0u);
    EXPECT_EQ(z.textureWidth, 64u);
    ASSERT_EQ(z.descriptions().size(), 1u);
    EXPECT_EQ(z.descriptions()[0].rect, engine::Rect(0, 0, 16, 16));
    EXPECT_EQ(z.descriptions()[0].offset, engine::Point(1, -1));

    std::string two = slurp(tempDir() / "two.bplist");
    FrameListData t = BinaryFrameList::parse(reinterpret_cast<const unsigned char*>(two.data()), two.size());
    ASSERT_TRUE(t.complete);
    ASSERT_EQ(t.frames.size(), 2u);
    EXPECT_TRUE(t.frames[0].rotated);
    EXPECT_FALSE(t.frames[1].rotated);
    // The text {{2,4},{10,20}} is turned into numbers by descriptions(). Width and height stay as
    // written even though the frame is rotated.
    EXPECT_EQ(t.descriptions()[0].rect, engine::Rect(2, 4, 10, 20));
    EXPECT_EQ(t.textureFileName, "sheet.png");
    EXPECT_EQ(t.size, "{64,64}");
    // A name that the text does not give reads back as an empty string.
    EXPECT_EQ(t.realTextureFileName, "");
}

TEST_F(SpriteWriters, FrameListWriterRefusesMalformedText)
{
    struct Case {
        const char* label;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no layout", "frame a.png 0 0 1 1 0 0 1 1\n", "line 1: the first statement"},
        {"layout 3", "layout 3\n", "line 1"},
        {"rotated in layout 1", "layout 1\nframe a {{0,0},{1,1}} {0,0} {1,1} rotated\n", "line 2: \"rotated\" needs layout 2"},
        {"short layout-0 frame", "layout 0\nframe a.png 0 0 1\n", "line 2"},
        {"not a number", "layout 0\nframe a.png 0 0 x 1 0 0 1 1\n", "\"x\" is not a number"},
        {"metadata in layout 0", "layout 0\ntextureFileName t.png\n", "belongs to layouts 1 and 2"},
        {"unknown statement", "layout 1\ncolour red\n", "unknown statement"},
        {"empty file", "", "no layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        put("bad.txt", c.text);
        fs::path out = tempDir() / "bad.bplist";
        EXPECT_EQ(run("bplist " + q(tempDir() / "bad.txt") + " " + q(out)), 1);
        EXPECT_NE(m_err.find(c.message), std::string::npos) << m_err;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(SpriteWriters, BuildTurnsSourcesIntoPacksFrameListsAndImages)
{
    put("src/Pack/Tiny/one.spr", kGrid);
    put("src/fx/atlas.bplist.txt", "layout 0\ntexture 8 8\nframe p.png 0 0 8 8 0 0 8 8\n");
    put("src/placeholder_images.txt", "# test images\nfx/atlas.png 8 4 #ff000080\n");
    put("src/README.md", "notes");
    put("src/placeholder_sounds.txt", "# test sounds\nSound/beep.mp3\n");
    // The output folder must be called Data, because the search path below is its parent and the
    // frame list is loaded as Data/fx/atlas.bplist.
    fs::path out = tempDir() / "Data";
    ASSERT_EQ(run("build " + q(tempDir() / "src") + " " + q(out)), 0) << m_err;
    EXPECT_TRUE(fs::exists(out / "Pack" / "Tiny.Pack"));
    EXPECT_FALSE(fs::exists(out / "Pack" / "Tiny"));
    EXPECT_FALSE(fs::exists(out / "README.md"));
    EXPECT_FALSE(fs::exists(out / "fx" / "atlas.bplist.txt"));

    // The frame list finds its image by base name and the image is a real PNG of that size.
    engine::FileUtils::instance().addSearchPath(tempDir().string(), true);
    // Loaded lists are remembered by name, so a list from an earlier test has to be forgotten
    // before this load and this one again afterwards.
    BinaryFrameList::forgetLoaded();
    BinaryFrameList::load("Data/fx/atlas.bplist");
    EXPECT_TRUE(BinaryFrameList::isLoaded("Data/fx/atlas.bplist"));
    auto* frame = engine::SpriteFrameCache::instance().spriteFrameByName("p.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 8);
    // The frame list declares a texture of 8 x 8 but the image was made as 8 x 4. Getting 4 shows
    // that the size comes from the PNG itself.
    EXPECT_EQ(frame->getTexture()->getPixelsHigh(), 4);
    // The frame and its texture sit in caches shared by the process. Both are removed and the
    // autorelease pool is drained, so nothing loaded from the temporary folder is left for later
    // tests.
    engine::SpriteFrameCache::instance().removeSpriteFrameByName("p.png");
    engine::TextureCache::instance().removeAllTextures();
    engine::AutoreleasePool::instance().drain();
    BinaryFrameList::forgetLoaded();

    // The sound is a stream of MPEG-1 Layer III frames, each starting with its sync word.
    {
        std::ifstream sound(out / "Sound" / "beep.mp3", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(sound)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size() % 417, 0u);
        // Needed beside the remainder check: an empty file also gives 0 % 417 == 0, and the loop
        // would then check nothing.
        ASSERT_FALSE(bytes.empty());
        for (std::size_t at = 0; at < bytes.size(); at += 417) {
            // Frames follow each other without gaps every 417 bytes. 0xFF and the top three bits
            // of 0xFB are the sync bits; the rest of 0xFB says MPEG-1, Layer III, no checksum.
            EXPECT_EQ(static_cast<unsigned char>(bytes[at]), 0xFF) << at;
            EXPECT_EQ(static_cast<unsigned char>(bytes[at + 1]), 0xFB) << at;
        }
    }
    EXPECT_FALSE(fs::exists(out / "placeholder_sounds.txt"));
    put("badsound/placeholder_sounds.txt", "Sound/ok.mp3\nSound/beep.wav\n");
    EXPECT_EQ(run("build " + q(tempDir() / "badsound") + " " + q(tempDir() / "BadSound")), 1);
    EXPECT_NE(m_err.find("line 2"), std::string::npos) << m_err;

    put("bad/placeholder_images.txt", "x.png 0 4 #ffffff\n");
    EXPECT_EQ(run("build " + q(tempDir() / "bad") + " " + q(tempDir() / "BadData")), 1);
    EXPECT_NE(m_err.find("line 1"), std::string::npos) << m_err;

    // One path twice, in two sizes: the build stops at the second.
    put("twice/placeholder_images.txt", "x.png 8 4 #ffffff\ny.png 2 2 #000000\nx.png 4 4 #ffffff\n");
    EXPECT_EQ(run("build " + q(tempDir() / "twice") + " " + q(tempDir() / "TwiceData")), 1);
    EXPECT_NE(m_err.find("line 3"), std::string::npos) << m_err;
    EXPECT_NE(m_err.find("already listed on line 1"), std::string::npos) << m_err;
}

} // namespace

namespace {

// A part gives its cell in the sheet as x, y, width and height, then its offset, and may add a hit
// rectangle. A motion gives its number of frames and the delay of each. The names are joined as
// stem_motion_part, so body in stand_f for ta becomes ta_stand_f_body.spr.
constexpr const char* kPartsRule = R"(# two looks, two parts, two motions
sheet tiny_sheet 64 32
stem ta
stem tb
part body 0 0 32 16 0 0 hit 2 3 28 10
part head 32 0 16 16 -4 12
motion stand_f 3 0.2
motion walk_f 2 0.1
)";

} // namespace

TEST_F(SpriteWriters, PartsRuleExpandsToOneScriptPerLookPartAndMotionWithItsSheet)
{
    put("src/Pack/Tiny/parts.gen", kPartsRule);
    put("src/Pack/Tiny/extra.spr", kCached);
    fs::path out = tempDir() / "Data";
    ASSERT_EQ(run("build " + q(tempDir() / "src") + " " + q(out)), 0) << m_err;

    std::string bytes = slurp(out / "Pack" / "Tiny.Pack");
    CZQLoadingSpriteMemMgr registry;
    auto read = CZQSprPacker::getPacker()->ReadSprPackerBytes(
        "Tiny", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    EXPECT_TRUE(read.complete);
    auto* cache = CZQSpriteReadMgr::SpriteReadMgr();
    std::vector<std::string> names;
    for (const auto& [name, record] : cache->packs().at("Tiny"))
        names.emplace_back(name);
    // Two stems, two motions and two parts make 8 scripts, and the script written by hand in the
    // same folder is the ninth.
    EXPECT_EQ(names, (std::vector<std::string>{"extra.spr", "ta_stand_f_body.spr", "ta_stand_f_head.spr",
                                               "ta_walk_f_body.spr", "ta_walk_f_head.spr", "tb_stand_f_body.spr",
                                               "tb_stand_f_head.spr", "tb_walk_f_body.spr", "tb_walk_f_head.spr"}));

    const CZQSpriteReadInfo* body = cache->getSpriteReadInfo("Tiny", "tb_stand_f_body.spr");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getMakeType(), 2);
    EXPECT_EQ(body->getRealFileName(), "tb_stand_f_body%04d.png");
    EXPECT_EQ(body->getTotalCount(), 3);
    ASSERT_EQ(body->frames().size(), 3u);
    for (const SpriteFrameInfo& f : body->frames()) {
        EXPECT_FLOAT_EQ(f.delay, 0.2f);
        // The rectangle of the rule is copied into every frame of the body. The head has no hit
        // entry, so its frames have no rectangles.
        EXPECT_EQ(f.rects, (std::vector<engine::Rect>{{2, 3, 28, 10}}));
    }
    // Frame numbers in the scripts count from 0, so the third frame has number 2.
    EXPECT_EQ(body->frames()[2].frameNo, 2);
    const CZQSpriteReadInfo* head = cache->getSpriteReadInfo("Tiny", "ta_walk_f_head.spr");
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->frames().size(), 2u);
    EXPECT_EQ(head->frames()[0].offsetX, -4);
    EXPECT_EQ(head->frames()[0].offsetY, 12);
    EXPECT_TRUE(head->frames()[0].rects.empty());

    // The sheet names every frame of every script, numbered from 1, in the part's cell.
    std::string sheet = slurp(out / "images" / "char" / "tiny_sheet.bplist");
    FrameListData s = BinaryFrameList::parse(reinterpret_cast<const unsigned char*>(sheet.data()), sheet.size());
    ASSERT_TRUE(s.complete);
    // Stems times parts times the frames of both motions: 2 * 2 * (3 + 2) = 20 names in the sheet.
    EXPECT_EQ(s.frames.size(), 2u * 2u * (3u + 2u));
    EXPECT_EQ(s.textureFileName, "tiny_sheet.png");
    bool found = false;
    for (std::size_t i = 0; i < s.frames.size(); ++i) {
        if (s.frames[i].name == "ta_walk_f_head0002.png") {
            found = true;
            // The cell belongs to the part and not to the frame, so frame 2 of the head shows the
            // same 32,0,16,16 as frame 1.
            EXPECT_EQ(s.descriptions()[i].rect, engine::Rect(32, 0, 16, 16));
        }
        EXPECT_EQ(s.frames[i].name.find("0000"), std::string::npos) << s.frames[i].name;
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(fs::exists(out / "Pack" / "Tiny" / "parts.gen"));
}

TEST_F(SpriteWriters, PartsRuleSheetMayLieInAnotherImageFolder)
{
    // The fourth word after sheet names the folder below images. Without it the sheet goes to
    // images/char, as in the test above.
    put("src/Pack/Av/parts.gen", "sheet av_sheet 32 16 avata\nstem av\npart top 0 0 16 16 0 0\nmotion walk 2 0.1\n");
    fs::path out = tempDir() / "Data";
    ASSERT_EQ(run("build " + q(tempDir() / "src") + " " + q(out)), 0) << m_err;
    EXPECT_TRUE(fs::exists(out / "images" / "avata" / "av_sheet.bplist"));
    EXPECT_FALSE(fs::exists(out / "images" / "char" / "av_sheet.bplist"));

    std::string bytes = slurp(out / "Pack" / "Av.Pack");
    CZQLoadingSpriteMemMgr registry;
    CZQSprPacker::getPacker()->ReadSprPackerBytes("Av", reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  bytes.size());
    const CZQSpriteReadInfo* top = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo("Av", "av_walk_top.spr");
    ASSERT_NE(top, nullptr);
    // The folder has to appear in the script's image name as well, or the script would point to a
    // place where the sheet was not written.
    EXPECT_EQ(top->getFileName(), "Data/images/avata/av_sheet.png");
}

TEST_F(SpriteWriters, PartsRuleRefusesWhatItCannotExpand)
{
    const std::string head = "sheet s 64 64\nstem a\n";
    struct Case {
        const char* label;
        std::string rule;
        const char* message;
        bool withScript = false;  // a hand-written script beside the rule
    } cases[] = {
        {"unknown statement", head + "part p 0 0 8 8 0 0\nmotions m 2 0.1\n", "line 4: unknown statement"},
        {"part outside the sheet", head + "part p 60 0 8 8 0 0\nmotion m 2 0.1\n", "outside the 64 x 64 sheet"},
        {"stem twice", head + "stem a\npart p 0 0 8 8 0 0\nmotion m 2 0.1\n", "stem a is listed twice"},
        {"no motion", head + "part p 0 0 8 8 0 0\n", "needs a sheet, a stem, a part and a motion"},
        {"no frames", head + "part p 0 0 8 8 0 0\nmotion m 0 0.1\n", "line 4: motion NAME FRAMES DELAY"},
        {"a name that is a pattern", head + "part p%d 0 0 8 8 0 0\nmotion m 2 0.1\n", "line 3: part needs a name"},
        {"a sheet folder that is a path", "sheet s 64 64 ../x\nstem a\npart p 0 0 8 8 0 0\nmotion m 2 0.1\n",
         "line 1: sheet STEM WIDTH HEIGHT [FOLDER]"},
        {"short hit rectangle", head + "part p 0 0 8 8 0 0 hit 1 1\nmotion m 2 0.1\n", "line 3: part NAME"},
        {"generated name given by a script too", head + "part p 0 0 8 8 0 0\nmotion m 2 0.1\n", "a_m_p.spr is given twice", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::path dir = tempDir() / c.label;
        put(std::string(c.label) + "/Pack/P/parts.gen", c.rule);
        // Stem a, motion m and part p generate a_m_p.spr, the very name of this script, so the
        // pack would hold two entries of one name. The build refuses that instead of letting one
        // of them win.
        if (c.withScript)
            put(std::string(c.label) + "/Pack/P/a_m_p.spr", kCached);
        fs::path out = tempDir() / (std::string(c.label) + "_out");
        EXPECT_EQ(run("build " + q(dir) + " " + q(out)), 1);
        EXPECT_NE(m_err.find(c.message), std::string::npos) << m_err;
        // Each case has its own output folder, so a pack found here can only come from this run.
        EXPECT_FALSE(fs::exists(out / "Pack" / "P.Pack"));
    }
}
