// Profile pictures: the local copy of a picture URL under the writable folder's "Data/profile",
// fetched once from the local game server. Neither the URL nor the caller's name may choose a
// path outside that folder, and a query of the URL never reaches the log.
#include "GameLayerFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/EngineFixture.h"
#include "social/SocialApi.h"

namespace gltest {
namespace {

namespace fs = std::filesystem;

class ProfileTest : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ASSERT_NE(makeLayer(), nullptr);
        socialApi().CZQPhotoAdmin.setDownload.link([this](bool on) { downloadFlags.push_back(on); });
    }
    std::string fileUrl(const std::string& name) const { return server.baseUrl() + "files/" + name; }
    std::size_t fetches(const std::string& name) const
    {
        return server.requestsFor(std::string(testserver::kFileKeyPrefix) + name).size();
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

    std::vector<bool> downloadFlags;
};

TEST_F(ProfileTest, PictureIsFetchedOnceAndNamedByTheUrlsHash)
{
    const std::string picture(600, 'p');
    server.setFile("me.png", picture);
    testsupport::LogCapture log;
    std::string name = "../../me.png";
    const std::string url = fileUrl("me.png?sig=S3CRET");

    const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
    EXPECT_TRUE(insideProfiles(path)) << path;
    EXPECT_EQ(fs::path(path).extension(), ".png");
    EXPECT_EQ(fs::path(path).stem().string().find(".."), std::string::npos);
    EXPECT_EQ(name, path);
    EXPECT_EQ(read(path), picture);
    EXPECT_EQ(downloadFlags, std::vector<bool>{true});
    EXPECT_TRUE(log.contains("File Not Found = [" + path + "]"));
    EXPECT_TRUE(log.contains("ProfileUrlConvertDownload End"));
    EXPECT_TRUE(log.contains("### ProfileUrlConvertDownload zipFile = " + path + "   szBuff = " + fileUrl("me.png") + " ###"));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("S3CRET"), std::string::npos) << line;

    std::string again;
    EXPECT_EQ(layer->ProfileUrlConvertDownload(url.c_str(), again), path);
    EXPECT_EQ(again, path);
    EXPECT_EQ(fetches("me.png"), 1u) << "a kept picture is not fetched again";
    EXPECT_TRUE(log.contains("File Find, Not Download = [" + path + "]"));

    // Another URL is another file, and a ".jpg" ending is kept.
    server.setFile("you.jpg", picture);
    std::string other;
    const std::string jpg = layer->ProfileUrlConvertDownload(fileUrl("you.jpg").c_str(), other);
    EXPECT_TRUE(insideProfiles(jpg));
    EXPECT_EQ(fs::path(jpg).extension(), ".jpg");
    EXPECT_NE(jpg, path);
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
        SCOPED_TRACE(url);
        std::string name = "../../x.png";
        const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
        if (path == CZQGameLayer::kDefaultProfilePicture) {
            EXPECT_EQ(name, "../../x.png") << "a failed picture leaves the name alone";
        } else {
            EXPECT_TRUE(insideProfiles(path)) << path;
            EXPECT_EQ(name, path);
        }
    }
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
        std::string name = "before";
        const std::string url = fileUrl(c.file);
        const std::string path = layer->ProfileUrlConvertDownload(url.c_str(), name);
        EXPECT_TRUE(log.contains(c.logged));
        if (c.usable) {
            EXPECT_EQ(name, path);
            continue;
        }
        EXPECT_EQ(path, CZQGameLayer::kDefaultProfilePicture);
        EXPECT_EQ(name, "before");
        // Nothing is left that a later call would take for the picture.
        for (const auto& e : fs::directory_iterator(CZQGameLayer::profileFolder()))
            EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
        layer->ProfileUrlConvertDownload(url.c_str(), name);
        EXPECT_EQ(fetches(c.file), 2u) << "the next call fetches again";
    }

    // A server error page is not a picture either.
    server.setFile("err.png", std::string(900, 'e'));
    server.setFault("files/err.png", testserver::Fault::httpStatus(500));
    std::string name = "before";
    EXPECT_EQ(layer->ProfileUrlConvertDownload(fileUrl("err.png").c_str(), name), CZQGameLayer::kDefaultProfilePicture);
    EXPECT_EQ(name, "before");
}

} // namespace
} // namespace gltest
