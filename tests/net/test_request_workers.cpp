/*
 * Checks the background work of HttpRequest_cus: reading sprite packs, and downloading and
 * unpacking the patch archive. A task goes to a worker, comes back on a later frame of the main
 * loop, and then calls its target. Patch failure is reported through a flag on the runner, not
 * through the result. The runner is shared, so flags and pending tasks have to be settled between
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <unistd.h>

#include "net/CZQConfig.h"
#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"
#include "net/HttpRequest_cus.h"
#include "net/JavaCalls.h"
#include "net/PatchArchive.h"
#include "net/NetFixture.h"
#include "data/DataApi.h"

namespace {

// The callback target of the tests. It notes each result's url with its outcome, and the failure
// flag as it stood at that moment.
class Waiter : public engine::Node {
public:
    static Waiter* create() { return engine::create<Waiter>(); }
    bool init() override { return true; }
    void done(engine::Node* sender, void* data)
    {
        auto* result = static_cast<HttpResponsePacket*>(data);
        seen.push_back(result->request->url + (result->success ? " ok" : " failed"));
        // The flag is read inside the callback, where the game would read it; a look after the
        // frame could miss a later change.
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
        // The test holds a reference of its own, because the node has to outlive the frames in
        // which tasks call it back. TearDown releases it.
        waiter->retain();
        runner = HttpRequest_cus::sharedHttpRequest();
        // The runner is shared by the whole process, so both flags start from false whatever the
        // last test left.
        runner->setPatchEnd(false);
        runner->setUpdataFail(false);
        // One folder per process: ctest runs the cases side by side.
        writable = ::testing::TempDir() + "net_workers_" + std::to_string(getpid()) + "/";
        // A process id can be reused, so a folder left by an earlier run is emptied first.
        std::filesystem::remove_all(writable);
        std::filesystem::create_directories(writable + "Data");
        engine::FileUtils::instance().setWritablePath(writable);
    }
    void TearDown() override
    {
        // Runs frames until both queues are drained. This comes first because a pending task still
        // targets the waiter, which is released below.
        EXPECT_TRUE(framesUntil([&] { return runner->pendingZip() == 0 && runner->pendingRead() == 0; }))
            << "a worker task was never handed back";
        // The linked function captures locals of the test body by reference, so it must not stay
        // linked once that test is over.
        dataApi().CZQSprPacker.ReadSprGamePacker.unlink();
        waiter->release();
        // With an error_code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(writable, ec);
        NetTest::TearDown();
    }

    // The video states the zip worker reported, in order.
    std::vector<int> videoStates() const
    {
        std::vector<int> out;
        for (const auto& call : java->callsTo(kEngineHelperClass, "StopVideoJNI"))
            out.push_back(std::get<int>(call.args.at(0)));
        return out;
    }
    // Offers the bytes as Data.zip on the test server and points the configured resource URL at
    // it, the address the patch task downloads from.
    void servePatch(const std::string& bytes)
    {
        server.setFile("Data.zip", bytes);
        CZQConfig::instance().setUseResourceUrl(server.baseUrl() + "files/Data.zip");
    }

    Waiter* waiter = nullptr;
    HttpRequest_cus* runner = nullptr;
    std::string writable;
};

TEST_F(RequestWorkers, PacksAreReadOnTheMainThreadInOrderOnSuccessiveFrames)
{
    // The sprite read cache takes no lock: a pack is read as its task comes back, in its frame.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> read;
    std::vector<std::thread::id> readOn;
    std::vector<std::size_t> callbacksBefore;
    // Stands in for the real pack reader and records name, thread and the number of callbacks
    // already made.
    dataApi().CZQSprPacker.ReadSprGamePacker.link([&](const std::string& name, bool) {
        read.push_back(name);
        readOn.push_back(std::this_thread::get_id());
        callbacksBefore.push_back(waiter->seen.size());
    });
    runner->StartReadFile("ui.pack", waiter, engine::callfuncND_selector(&Waiter::done));
    runner->StartReadFile("pets.pack", waiter, engine::callfuncND_selector(&Waiter::done));
    EXPECT_EQ(runner->pendingRead(), 2);
    // Both tasks have to be ready before the first frame; otherwise one pack per frame could be
    // down to a slow worker instead of the rule being tested.
    ASSERT_TRUE(testsupport::waitUntil([&] { return runner->readyRead() == 2; }));
    EXPECT_TRUE(read.empty()) << "nothing is read off the main thread";
    frames(1);
    EXPECT_EQ(read, std::vector<std::string>{"ui.pack"});
    EXPECT_EQ(waiter->seen, std::vector<std::string>{"ui.pack ok"});
    frames(1);
    EXPECT_EQ(read, (std::vector<std::string>{"ui.pack", "pets.pack"}));
    EXPECT_EQ(waiter->seen, (std::vector<std::string>{"ui.pack ok", "pets.pack ok"}));
    EXPECT_EQ(readOn, (std::vector<std::thread::id>{mainThread, mainThread}));
    // The first read sees no callbacks and the second sees one. Reading both packs ahead of both
    // callbacks would give 0 and 0.
    EXPECT_EQ(callbacksBefore, (std::vector<std::size_t>{0, 1})) << "each pack is read before its callback";
    EXPECT_EQ(runner->pendingRead(), 0);
    // Once nothing is pending, the per-frame callback takes itself off the scheduler.
    EXPECT_FALSE(engine::Director::instance().getScheduler().isScheduled(
        engine::schedule_selector(&HttpRequest_cus::httpRequestCallbackForReadFile), runner));
}

// With the patch already marked as ended, the task still calls its target, with the failure flag
// down, but sends no request. A caller waiting for the callback therefore moves on.
TEST_F(RequestWorkers, PatchAfterItsEndRoundTripsWithoutNetwork)
{
    CZQConfig::instance().setUseResourceUrl(server.baseUrl() + "conf/check_config.html");
    runner->setPatchEnd(true);
    runner->unzipFileTask("", waiter, engine::callfuncND_selector(&Waiter::done));
    ASSERT_TRUE(framesUntil([&] { return waiter->seen.size() == 1; }));
    ASSERT_FALSE(waiter->failedAfter.empty());
    EXPECT_FALSE(waiter->failedAfter[0]);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RequestWorkers, PatchIsUnpackedIntoTheWritableFolderAndClearsTheFailure)
{
    servePatch(testpatch::zip({testpatch::file("Data/Language_en.csv", "id,text\n"),
                               testpatch::file("Data/ui/menu.spr", "spr")}));
    // Raised beforehand, so that the false seen in the callback proves a good patch clears it.
    runner->setUpdataFail(true);
    testsupport::LogCapture log;
    runner->unzipFileTask("", waiter, engine::callfuncND_selector(&Waiter::done));
    ASSERT_TRUE(framesUntil([&] { return waiter->seen.size() == 1; }));
    ASSERT_FALSE(waiter->failedAfter.empty());
    EXPECT_FALSE(waiter->failedAfter[0]);
    EXPECT_EQ(runner->getPatchFileCount(), 2);
    EXPECT_TRUE(log.contains("Data.zip unpacked: 2 entries"));
    // State 1 is reported before unpacking and state 2 after it.
    EXPECT_EQ(videoStates(), (std::vector<int>{1, 2}));
    std::ifstream in(writable + "Data/ui/menu.spr");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "spr");
    EXPECT_TRUE(std::filesystem::exists(writable + "Data/Language_en.csv"));
}

TEST_F(RequestWorkers, PatchFailsWhenTheDownloadFailsOrTheArchiveIsRefused)
{
    struct Case {
        const char* label;
        bool served;
        std::string archive;
    };
    // In the second row a harmless entry comes before the one that leaves the folder. Since
    // new.txt must not appear either, the archive has to be refused as a whole before anything is
    // written. The third row starts with the zip signature but has no archive behind it.
    const std::vector<Case> cases = {
        {"download fails", false, ""},
        {"entry leaving the folder", true,
         testpatch::zip({testpatch::file("Data/new.txt", "new"), testpatch::file("../../evil", "evil")})},
        {"not an archive", true, "PK\x03\x04 a zip whose entry is ../../evil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty archive would be refused as well, and the row would pass without testing its
        // entry.
        ASSERT_TRUE(!c.served || !c.archive.empty()) << "the archive could not be written";
        testsupport::LogCapture log;
        java->clearCalls();
        waiter->seen.clear();
        waiter->failedAfter.clear();
        runner->setUpdataFail(false);
        // The first row's 404 would otherwise still answer the download of the rows after it.
        server.clearFaults();
        servePatch(c.archive);
        if (!c.served)
            server.setFault(testserver::kFileKeyPrefix + std::string("Data.zip"), testserver::Fault::httpStatus(404));
        runner->unzipFileTask("", waiter, engine::callfuncND_selector(&Waiter::done));
        ASSERT_TRUE(framesUntil([&] { return waiter->seen.size() == 1; }));
        // The result itself reports success; the patch step reads the failure flag.
        EXPECT_EQ(waiter->seen[0], server.baseUrl() + "files/Data.zip ok");
        ASSERT_FALSE(waiter->failedAfter.empty());
        EXPECT_TRUE(waiter->failedAfter[0]);
        EXPECT_EQ(runner->getPatchFileCount(), 0);
        // A failed download leaves no refusal in the log, so c.served is also the expected answer
        // here.
        EXPECT_EQ(log.contains("Data.zip refused"), c.served);
        // Only an archive that arrived is unpacked, with the video states around it.
        EXPECT_EQ(videoStates(), c.served ? (std::vector<int>{1, 2}) : std::vector<int>{});
        EXPECT_FALSE(std::filesystem::exists(writable + "../evil"));
        EXPECT_FALSE(std::filesystem::exists(writable + "Data/new.txt"));
        // A refused archive is not kept for a later start.
        if (c.served) {
            EXPECT_FALSE(std::filesystem::exists(writable + "Data/Data.zip"));
        }
    }
}
