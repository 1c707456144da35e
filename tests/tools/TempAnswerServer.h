#pragma once
// A local game server over a temporary answer folder of a test's own files, with the object
// table beside it, on a fixed clock; its requests go over real HTTP.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

namespace servertest {

class TempAnswerServer : public ::testing::Test {
protected:
    // Writes the files (paths under the folder's root: "answers/…", "ObjectData.csv" and other
    // tables by their file name), then starts the server on them at the clock.
    void startServer(const std::vector<std::pair<std::string, std::string>>& files, std::int64_t clock)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "cafe-server-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const auto& [path, text] : files)
            write(path, text);
        server = std::make_unique<testserver::LocalGameServer>(m_root / "answers");
        server->setObjectData(m_root / "ObjectData.csv");
        // The other tables written here replace the data folder's, which would else be read.
        for (const auto& [path, text] : files) {
            const std::filesystem::path file(path);
            if (file.extension() == ".csv" && file.filename() != "ObjectData.csv" && file.parent_path().empty())
                server->setDataTable(file.filename().string(), m_root / file);
        }
        ASSERT_TRUE(server->start());
        server->setClock(clock);
    }
    void TearDown() override
    {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    void write(const std::string& rel, const std::string& text)
    {
        std::filesystem::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel, std::ios::binary) << text;
    }
    probe::Reply send(const std::string& key, const std::string& p)
    {
        return probe::post(server->baseUrl() + key + ".php", probe::body(p, "login-key"));
    }
    // What the server holds for the cafe; a failure when it holds nothing.
    testserver::CafeSnapshot held(std::int64_t cafe = 1001)
    {
        auto s = server->cafeState(cafe);
        EXPECT_TRUE(s.has_value());
        return s.value_or(testserver::CafeSnapshot{});
    }

    std::filesystem::path m_root;
    std::unique_ptr<testserver::LocalGameServer> server;
};

} // namespace servertest
