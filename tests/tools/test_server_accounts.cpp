// The account overlay of the answer folder: an account's own file first, the shared one for the
// rest, and names that could leave the folder refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "HttpProbe.h"
#include "server/LocalGameServer.h"

namespace {

namespace fs = std::filesystem;

class ServerAccounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("cafe-accounts-" + std::to_string(::getpid()));
        fs::remove_all(root);
        write("cafe/get_cafe.xml", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Shared/></RSLT>");
        write("cafe/get_cafe_map.xml", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><SharedMap/></RSLT>");
        write("accounts/nocafe/cafe/get_cafe.xml", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

TEST_F(ServerAccounts, AccountFileComesFirstAndTheSharedOneServesTheRest)
{
    testserver::LocalGameServer server(root);
    ASSERT_TRUE(server.start());
    server.setClock(5);
    EXPECT_NE(probe::post(server.baseUrl() + "cafe/get_cafe.php", "P=1").body.find("<Shared/>"), std::string::npos);
    ASSERT_TRUE(server.setAccount("nocafe"));
    EXPECT_EQ(server.account(), "nocafe");
    EXPECT_EQ(probe::post(server.baseUrl() + "cafe/get_cafe.php", "P=1").body,
              "<RSLT Result=\"0\" timestamp=\"5\"> </RSLT>");
    EXPECT_NE(probe::post(server.baseUrl() + "cafe/get_cafe_map.php", "P=1").body.find("<SharedMap/>"),
              std::string::npos);
    // A scripted answer still wins over the account's file.
    server.setAnswer("cafe/get_cafe", "<RSLT Result=\"1\" timestamp=\"1\"><Scripted/></RSLT>");
    EXPECT_NE(probe::post(server.baseUrl() + "cafe/get_cafe.php", "P=1").body.find("<Scripted/>"), std::string::npos);
    server.clearAnswers();
    ASSERT_TRUE(server.setAccount(""));
    EXPECT_NE(probe::post(server.baseUrl() + "cafe/get_cafe.php", "P=1").body.find("<Shared/>"), std::string::npos);
}

// Only a regular file is an answer: a folder or a FIFO where the account's file would be leaves
// the shared file to serve, and the FIFO, which no one writes, does not hold the request.
TEST_F(ServerAccounts, AnAccountEntryThatIsNoRegularFileFallsBackToTheSharedOne)
{
    fs::create_directories(root / "accounts/odd/cafe/get_cafe.xml");
    ASSERT_EQ(::mkfifo((root / "accounts/odd/cafe/get_cafe_map.xml").c_str(), 0600), 0);
    testserver::LocalGameServer server(root);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.setAccount("odd"));
    EXPECT_NE(probe::post(server.baseUrl() + "cafe/get_cafe.php", "P=1").body.find("<Shared/>"), std::string::npos);
    EXPECT_NE(probe::post(server.baseUrl() + "cafe/get_cafe_map.php", "P=1").body.find("<SharedMap/>"),
              std::string::npos);
}

TEST_F(ServerAccounts, NamesOtherThanWordCharactersAreRefusedAndChangeNothing)
{
    testserver::LocalGameServer server(root);
    ASSERT_TRUE(server.setAccount("nocafe"));
    for (const char* name : {"..", "../..", "no/cafe", "nocafe ", "a.b", "%2e%2e", "\\"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(server.setAccount(name));
        EXPECT_EQ(server.account(), "nocafe");
    }
}

} // namespace

namespace {

// A new player: before its creation the cafe has no record; cafe/create_cafe makes one of level 1
// at the first quest of every line, which the next cafe/get_cafe shows; a second creation is refused.
TEST_F(ServerAccounts, ACreatedCafeIsANewPlayerAtTheFirstQuests)
{
    write("cafe/create_cafe.xml", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    testserver::LocalGameServer server(root);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.setAccount("nocafe"));
    const std::string url = server.baseUrl();
    EXPECT_NE(probe::post(url + "cafe/get_cafe.php", "P=3001").body.find("Result=\"0\""), std::string::npos);
    EXPECT_NE(probe::post(url + "cafe/create_cafe.php", "P=3001,,Sunny Paws,1").body.find("Result=\"1\""),
              std::string::npos);
    const std::string record = probe::post(url + "cafe/get_cafe.php", "P=3001").body;
    for (const char* field : {"CID=\"3001\"", "CL=\"1\"", "TQI=\"1\"", "BQI=\"1\"", "HTQI=\"1\"", "SX=\"1\""})
        EXPECT_NE(record.find(field), std::string::npos) << field << " in " << record;
    EXPECT_NE(probe::post(url + "cafe/create_cafe.php", "P=3001,,Sunny Paws,1").body.find("Result=\"-1\""),
              std::string::npos)
        << "created once";
}

} // namespace
