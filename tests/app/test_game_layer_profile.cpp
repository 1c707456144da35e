// Profile pictures: the local copy of a picture URL under the writable folder's "Data/profile",
// fetched once from the local game server, in the background: a call never waits for the
// transfer, and a picture too large or too slow is abandoned. Neither the URL nor the caller's
// name may choose a path outside that folder, and a query of the URL never reaches the log.
#include "GameLayerFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "app/AppApi.h"
#include "support/EngineFixture.h"
#include "social/SocialApi.h"

namespace gltest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProfileTest : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ASSERT_NE(makeLayer(), nullptr);
        socialApi().CZQPhotoAdmin.setFileDownLoad.link([this](bool on) { downloadFlags.push_back(on); });
        // Called from the server's threads once an answer is on its way.
        server.setRequestLog([this](const testserver::RequestLogLine& line) {
            std::lock_guard<std::mutex> lock(answeredMutex);
            ++answeredPaths[line.path];
        });
    }
    std::string fileUrl(const std::string& name) const { return server.baseUrl() + "files/" + name; }
    std::size_t fetches(const std::string& name) const
    {
        return server.requestsFor(std::string(testserver::kFileKeyPrefix) + name).size();
    }
    // Answers the server has sent (or started to send) for a served file.
    int answered(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(answeredMutex);
        return answeredPaths["/files/" + name];
    }
    // Waits until no picture is queued or being fetched.
    bool settled() const
    {
        return testsupport::waitUntil([this] { return layer->profilePicturesPending() == 0; });
    }
    // The first call only starts the fetch; the one after it is done gives what it brought.
    std::string afterFetch(const std::string& url, std::string& name)
    {
        EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture)
            << "the default is shown while the picture comes";
        EXPECT_TRUE(settled());
        return layer->ProfileUrlConvertDownload(url.c_str(), name);
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every file under the writable folder and beside it.
    std::set<std::string> filesAround() const
    {
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(writableDir().parent_path()))
            if (e.is_regular_file())
                out.insert(fs::weakly_canonical(e.path()).string());
        return out;
    }
    static bool insideProfiles(const std::string& path)
    {
        const fs::path folder = fs::weakly_canonical(CZQGameLayer::profileFolder());
        return fs::weakly_canonical(path).parent_path() == folder;
    }
    // Files of the profile folder; a ".part" among them is a transfer's leftover.
    static std::set<std::string> profileFiles()
    {
        std::set<std::string> out;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(CZQGameLayer::profileFolder(), error))
            out.insert(e.path().filename().string());
        return out;
    }
    static std::string listed(const std::set<std::string>& files)
    {
        std::string out;
        for (const std::string& file : files)
            out += file + " ";
        return out;
    }
    static void expectNoPartLeft()
    {
        for (const std::string& file : profileFiles())
            EXPECT_EQ(file.find(".part"), std::string::npos) << file;
    }

    std::vector<bool> downloadFlags;
    std::mutex answeredMutex;
    std::map<std::string, int> answeredPaths;
};

TEST_F(ProfileTest, PictureIsFetchedOnceAndNamedByTheUrlsHash)
{
    const std::string picture(600, 'p');
    server.setFile("me.png", picture);
    testsupport::LogCapture log;
    std::string name = "../../me.png";
    const std::string url = fileUrl("me.png?sig=S3CRET");

    EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture);
    EXPECT_EQ(name, "../../me.png") << "the name is only set once the file is usable";
    ASSERT_TRUE(settled());
    const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
    EXPECT_TRUE(insideProfiles(path)) << path;
    EXPECT_EQ(fs::path(path).extension(), ".png");
    EXPECT_EQ(fs::path(path).stem().string().find(".."), std::string::npos);
    EXPECT_EQ(name, path);
    EXPECT_EQ(read(path), picture);
    EXPECT_EQ(downloadFlags, std::vector<bool>{true});
    EXPECT_TRUE(log.contains("File Not Found = [" + path + "]"));
    EXPECT_TRUE(log.contains("File Find, Not Download = [" + path + "]"));
    EXPECT_TRUE(log.contains("ProfileUrlConvertDownload End"));
    EXPECT_TRUE(log.contains("### ProfileUrlConvertDownload zipFile = " + path + "   szBuff = " + fileUrl("me.png") + " ###"));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("S3CRET"), std::string::npos) << line;

    std::string again;
    EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), again), path);
    EXPECT_EQ(again, path);
    EXPECT_EQ(fetches("me.png"), 1u) << "a kept picture is not fetched again";
    expectNoPartLeft();

    // Another URL is another file, and a ".jpg" ending is kept.
    server.setFile("you.jpg", picture);
    std::string other;
    const std::string jpg = afterFetch(fileUrl("you.jpg"), other);
    EXPECT_TRUE(insideProfiles(jpg));
    EXPECT_EQ(fs::path(jpg).extension(), ".jpg");
    EXPECT_NE(jpg, path);
}

// Pictures kept on a device from earlier runs are named by the first 32 hex digits of the SHA-256
// of the whole address (here from sha256sum), so a change of the digest's library finds them.
TEST_F(ProfileTest, APictureKeptFromAnEarlierRunIsFoundByItsUrlsDigest)
{
    const std::string url = "https://example.invalid/p/7.png";
    const std::string kept = CZQGameLayer::profileFolder() + "b50d5c3238c57e31e53d19a990c9aedd.png";
    fs::create_directories(CZQGameLayer::profileFolder());
    std::ofstream(kept, std::ios::binary) << std::string(600, 'k');
    std::string name;
    EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), kept);
    EXPECT_EQ(name, kept);
    EXPECT_TRUE(downloadFlags.empty()) << "nothing is fetched";
}

TEST_F(ProfileTest, FeatureListsGetTheLocalPictureThroughTheLink)
{
    // The pet and object lists ask through the interface with a name of their own.
    server.setFile("friend.png", std::string(600, 'f'));
    const std::string url = fileUrl("friend.png");
    std::string name = "friend.png";
    auto& convert = appApi().CZQGameLayer.ProfileUrlConvertDownload;
    EXPECT_EQ(convert(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture);
    ASSERT_TRUE(settled());
    const std::string path = convert(url.c_str(), name);
    EXPECT_TRUE(insideProfiles(path)) << path;
    EXPECT_EQ(name, path);
    EXPECT_EQ(fetches("friend.png"), 1u);
}

TEST_F(ProfileTest, HostileUrlsAndNamesNeverLeaveTheProfileFolder)
{
    const std::string picture(700, 'h');
    server.setFile("x.png", picture);
    const std::string hostile[] = {
        fileUrl("..%2F..%2Fx.png"),
        server.baseUrl() + "files/../../x.png",  // the client folds the dots: /x.png is not served
        "../../x.png",
        "/etc/passwd.png",
        "file:///etc/hostname.png",
        fileUrl("x.png#/../../../../tmp/evil.png"),
    };
    const std::set<std::string> before = filesAround();
    for (const std::string& url : hostile) {
        std::string name = "../../x.png";
        layer->ProfileUrlConvertDownload(url.c_str(), name);
    }
    ASSERT_TRUE(settled());
    std::size_t stored = 0;
    for (const std::string& url : hostile) {
        SCOPED_TRACE(url);
        std::string name = "../../x.png";
        const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
        if (path == CZQGameLayer::kDefaultProfilePicture) {
            EXPECT_EQ(name, "../../x.png") << "a failed picture leaves the name alone";
        } else {
            ++stored;
            EXPECT_TRUE(insideProfiles(path)) << path;
            EXPECT_EQ(name, path);
        }
    }
    EXPECT_GT(stored, 0u) << "the served one with a fragment is kept";
    // The second round started fetches again for the failed ones; they end with the layer.
    endLayer();
    for (const std::string& file : filesAround()) {
        if (!before.count(file)) {
            EXPECT_TRUE(insideProfiles(file)) << file;
        }
    }
}

TEST_F(ProfileTest, UrlsWithoutAPictureEndingGiveTheDefaultWithoutAFetch)
{
    const std::string urls[] = {fileUrl("pic"), fileUrl("pic?type=.png"), fileUrl("pic.png.exe"), std::string()};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        std::string name = "keep";
        EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture);
        EXPECT_EQ(name, "keep");
    }
    std::string name = "keep";
    EXPECT_EQ(layer->ProfileUrlConvertDownload(nullptr, name), CZQGameLayer::kDefaultProfilePicture);
    EXPECT_EQ(layer->profilePicturesPending(), 0u);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(downloadFlags.empty());
}

TEST_F(ProfileTest, SmallOrFailedPicturesGiveTheDefaultAndAreFetchedAgainLater)
{
    struct Case {
        const char* file;
        std::size_t bytes;  // 0: not served
        bool usable;
        const char* logged;
    };
    const Case cases[] = {
        {"small.png", 500, false, "DownLoad End but Size Err= 500"},
        {"just.png", 501, true, "ProfileUrlConvertDownload End"},
        {"none.png", 0, false, "Fail DownLoad "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes)
            server.setFile(c.file, std::string(c.bytes, 's'));
        testsupport::LogCapture log;
        const std::set<std::string> before = profileFiles();
        std::string name = "before";
        const std::string url = fileUrl(c.file);
        const std::string path = afterFetch(url, name);
        EXPECT_TRUE(log.contains(c.logged));
        if (c.usable) {
            EXPECT_EQ(name, path);
            continue;
        }
        EXPECT_EQ(path, CZQGameLayer::kDefaultProfilePicture);
        EXPECT_EQ(name, "before");
        ASSERT_TRUE(settled());
        EXPECT_EQ(fetches(c.file), 2u) << "the call that reports the failure fetches again";
        // Nothing is left that a later call would take for the picture.
        EXPECT_EQ(profileFiles(), before) << listed(profileFiles());
    }

    // A server error page is not a picture either.
    server.setFile("err.png", std::string(900, 'e'));
    server.setFault("files/err.png", testserver::Fault::httpStatus(500));
    testsupport::LogCapture log;
    std::string name = "before";
    EXPECT_EQ(afterFetch(fileUrl("err.png"), name), CZQGameLayer::kDefaultProfilePicture);
    EXPECT_EQ(name, "before");
    EXPECT_TRUE(log.contains("Fail DownLoad " + fileUrl("err.png")));
}

TEST_F(ProfileTest, PicturesPastTheSizeLimitAreAbandonedAndNeverStored)
{
    constexpr std::size_t kCap = CZQGameLayer::kProfilePictureMaxBytes;
    struct Case {
        const char* file;
        std::size_t bytes;
        bool gzip;  // compressed, the announced length says nothing of the picture's size
        bool kept;
    };
    const Case cases[] = {
        {"cap.png", kCap, true, true},
        {"over.png", kCap + 1, true, false},
        {"announced.png", kCap + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        server.setGzip(c.gzip);
        server.setFile(c.file, std::string(c.bytes, 'b'));
        testsupport::LogCapture log;
        const std::set<std::string> before = profileFiles();
        std::string name = "before";
        const std::string path = afterFetch(fileUrl(c.file), name);
        if (c.kept) {
            EXPECT_EQ(path, name);
            EXPECT_EQ(fs::file_size(path), c.bytes);
            continue;
        }
        EXPECT_EQ(path, CZQGameLayer::kDefaultProfilePicture);
        EXPECT_EQ(name, "before");
        EXPECT_TRUE(log.contains("Fail DownLoad " + fileUrl(c.file)));
        // The retry the failed call started ends the same way.
        ASSERT_TRUE(settled());
        EXPECT_EQ(profileFiles(), before) << listed(profileFiles());
    }
}

TEST_F(ProfileTest, PictureSlowerThanTheTimeLimitIsAbandoned)
{
    server.setFile("slow.png", std::string(600, 's'));
    // Held far past the limit; the one-shot delay leaves the retry served at once.
    server.setFault("files/slow.png", testserver::Fault::delayed(std::chrono::seconds(
                                          4 * CZQGameLayer::kProfilePictureTimeoutSeconds)));
    testsupport::LogCapture log;
    std::string name = "before";
    const std::string url = fileUrl("slow.png");
    EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture);
    ASSERT_TRUE(testsupport::waitUntil([this] { return layer->profilePicturesPending() == 0; },
                                       std::chrono::seconds(3 * CZQGameLayer::kProfilePictureTimeoutSeconds)));
    EXPECT_EQ(answered("slow.png"), 0) << "given up while the server still held the answer";
    expectNoPartLeft();

    EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture);
    EXPECT_TRUE(log.contains("Fail DownLoad " + url));
    EXPECT_EQ(name, "before");
    ASSERT_TRUE(settled());
    const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
    EXPECT_EQ(path, name) << "a later fetch in time is kept";
    EXPECT_EQ(fetches("slow.png"), 2u);
}

TEST_F(ProfileTest, CallsReturnWhileTheServerHoldsThePictureAndStartOneFetch)
{
    const std::string picture(800, 'd');
    server.setFile("late.png", picture);
    server.setFault("files/late.png", testserver::Fault::delayed(1500ms));
    const std::string url = fileUrl("late.png");
    std::string name = "before";
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), name), CZQGameLayer::kDefaultProfilePicture);
        EXPECT_EQ(answered("late.png"), 0) << "call " << call << " returned before the server answered";
    }
    EXPECT_EQ(layer->profilePicturesPending(), 1u);
    ASSERT_TRUE(settled());
    EXPECT_EQ(answered("late.png"), 1);
    const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
    EXPECT_EQ(path, name);
    EXPECT_EQ(read(path), picture);
    EXPECT_EQ(fetches("late.png"), 1u) << "never two fetches of one URL at once";
    EXPECT_EQ(downloadFlags, std::vector<bool>{true});
}

TEST_F(ProfileTest, EndingTheLayerAbandonsItsFetchesAndWritesNothingAfter)
{
    server.setFile("held.png", std::string(900, 'w'));
    server.setFault("files/held.png", testserver::Fault::delayed(1000ms));
    std::string name = "before";
    layer->ProfileUrlConvertDownload(fileUrl("held.png").c_str(), name);
    ASSERT_TRUE(server.waitForRequests("files/held.png", 1, 2s));

    endLayer();
    EXPECT_EQ(answered("held.png"), 0) << "the layer did not wait for the answer";
    // The server answers the abandoned request; nobody is there to store it.
    ASSERT_TRUE(testsupport::waitUntil([this] { return answered("held.png") == 1; }));
    EXPECT_FALSE(testsupport::waitUntil([] { return !profileFiles().empty(); }, 300ms)) << listed(profileFiles());
}

} // namespace
} // namespace gltest
