#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "net/CZQConfig.h"
#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"
#include "net/HttpRequest_cus.h"
#include "net/NetFixture.h"
#include "data/DataApi.h"

namespace {

class Waiter : public engine::Node {
public:
    static Waiter* create() { return engine::create<Waiter>(); }
    bool init() override { return true; }
    void done(engine::Node* sender, void* data)
    {
        auto* result = static_cast<HttpResponsePacket*>(data);
        seen.push_back(result->request->url + (result->success ? " ok" : " failed"));
        failedAfter.push_back(static_cast<HttpRequest_cus*>(sender)->getUpdataFail());
    }
    std::vector<std::string> seen;
    std::vector<bool> failedAfter;
};

} // namespace

class RequestWorkers : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        waiter = Waiter::create();
        waiter->retain();
        runner = HttpRequest_cus::sharedHttpRequest();
        runner->setPatchEnd(false);
        runner->setUpdataFail(false);
        writable = ::testing::TempDir() + "net_workers/";
        std::filesystem::create_directories(writable + "Data");
        engine::FileUtils::instance().setWritablePath(writable);
    }
    void TearDown() override
    {
        EXPECT_TRUE(framesUntil([&] { return runner->pendingZip() == 0 && runner->pendingRead() == 0; }))
            << "a worker task was never handed back";
        dataApi().CZQSpriteReadThread.ReadSpriteInfo.unlink();
        waiter->release();
        NetTest::TearDown();
    }

    Waiter* waiter = nullptr;
    HttpRequest_cus* runner = nullptr;
    std::string writable;
};

TEST_F(RequestWorkers, PacksAreReadInOrderAndAnsweredOnSuccessiveFrames)
{
    std::mutex m;
    std::vector<std::string> read;
    dataApi().CZQSpriteReadThread.ReadSpriteInfo.link([&](const std::string& name) {
        std::lock_guard<std::mutex> lock(m);
        read.push_back(name);
    });
    runner->StartReadFile("ui.pack", waiter, engine::callfuncND_selector(&Waiter::done));
    runner->StartReadFile("pets.pack", waiter, engine::callfuncND_selector(&Waiter::done));
    EXPECT_EQ(runner->pendingRead(), 2);
    // Both packs read and their results queued, then see them handed back one a frame.
    ASSERT_TRUE(testsupport::waitUntil([&] { return runner->readyRead() == 2; }));
    EXPECT_EQ(read, (std::vector<std::string>{"ui.pack", "pets.pack"}));
    frames(1);
    EXPECT_EQ(waiter->seen, std::vector<std::string>{"ui.pack ok"});
    frames(1);
    EXPECT_EQ(waiter->seen, (std::vector<std::string>{"ui.pack ok", "pets.pack ok"}));
    EXPECT_EQ(runner->pendingRead(), 0);
    EXPECT_FALSE(engine::Director::instance().getScheduler().isScheduled(
        engine::schedule_selector(&HttpRequest_cus::httpRequestCallbackForReadFile), runner));
}

TEST_F(RequestWorkers, PatchAfterItsEndRoundTripsWithoutNetwork)
{
    CZQConfig::instance().setUseResourceUrl(server.baseUrl() + "conf/check_config.html");
    runner->setPatchEnd(true);
    runner->unzipFileTask("", waiter, engine::callfuncND_selector(&Waiter::done));
    ASSERT_TRUE(framesUntil([&] { return waiter->seen.size() == 1; }));
    EXPECT_FALSE(waiter->failedAfter[0]);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RequestWorkers, PatchFailsWhenTheDownloadFailsOrCannotBeUnpackedSafely)
{
    struct Case {
        bool serverHasArchive;
        const char* logLine;
    };
    for (const Case c : {Case{false, nullptr}, Case{true, "extraction refused"}}) {
        SCOPED_TRACE(c.serverHasArchive);
        testsupport::LogCapture log;
        waiter->seen.clear();
        waiter->failedAfter.clear();
        runner->setUpdataFail(false);
        server.clearFaults();
        if (c.serverHasArchive)
            server.setConfigPage("PK\x03\x04 a zip whose entry is ../../evil");
        else
            server.setFault(testserver::kConfigPageKey, testserver::Fault::httpStatus(404));
        CZQConfig::instance().setUseResourceUrl(server.baseUrl() + "conf/check_config.html");
        runner->unzipFileTask("", waiter, engine::callfuncND_selector(&Waiter::done));
        ASSERT_TRUE(framesUntil([&] { return waiter->seen.size() == 1; }));
        // The result itself reports success; the patch step reads the failure flag.
        EXPECT_EQ(waiter->seen[0], server.baseUrl() + "conf/check_config.html ok");
        EXPECT_TRUE(waiter->failedAfter[0]);
        EXPECT_EQ(log.contains("extraction refused"), c.logLine != nullptr);
        EXPECT_FALSE(std::filesystem::exists(writable + "../evil"));
    }
}
