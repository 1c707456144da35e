// The cafe-server program, run as a separate process and spoken to with the curl tool.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare environ. It is passed to posix_spawnp so that the
// children inherit this process's environment.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened reads as an empty string, so failure messages can print a log that
// was never written.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `args` (looked up on PATH) with stdout and stderr sent to files; returns the pid.
pid_t spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers refer to the strings in args, which outlive the call. The array has to end in a
    // null pointer, and const_cast is needed because the call takes char* entries.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno. The pid is put back to -1 on
    // failure, which the callers catch with ASSERT_GT.
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Waits without a time limit and reaps the child, so a pid can be waited for only once. A child
// ended by a signal gives -1, which no normal exit status can equal.
int waitExit(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class CafeServerProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the XXXXXX in place, so it needs the string's own
        // writable buffer.
        std::string pattern = (fs::temp_directory_path() / "cafe-server-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // The check on the sign is essential: kill with pid -1 would signal every process this
        // user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    fs::path m_dir;
    pid_t m_pid = -1;
};

TEST_F(CafeServerProgram, AnswersALoginPostFromCurlAndLogsNoSecrets)
{
    const fs::path answers = m_dir / "answers";
    fs::create_directories(answers / "auth");
    // The stream is a temporary, closed at the end of this statement, so the answer is complete on
    // disk before the server starts. P1 is the second field of P, here abc.
    std::ofstream(answers / "auth" / "login.xml")
        << R"(<RSLT Result="1" timestamp="{{timestamp}}"><ACCOUNTID CafeId="{{cafe_id}}" token="{{P1}}">7</ACCOUNTID></RSLT>)";
    const fs::path portFile = m_dir / "port";
    const fs::path log = m_dir / "server.out";
    // Port 0 lets the system pick a free port, which the test then learns from the port file.
    m_pid = spawn({CAFE_SERVER_EXE, "--port", "0", "--answers", answers.string(), "--print-port-file", portFile.string()},
                  log, m_dir / "server.err");
    ASSERT_GT(m_pid, 0);

    // Sanitized builds start slowly.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(portFile) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(fs::exists(portFile)) << readAll(m_dir / "server.err");
    const int port = std::stoi(readAll(portFile));
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";

    const pid_t curl = spawn({"curl", "-sS", "--max-time", "10", "-d", "P=1001%2Cabc&L=key&S=A", base + "auth/login.php"},
                             m_dir / "curl.out", m_dir / "curl.err");
    ASSERT_GT(curl, 0);
    ASSERT_EQ(waitExit(curl), 0) << readAll(m_dir / "curl.err");
    const std::string answer = readAll(m_dir / "curl.out");
    EXPECT_NE(answer.find(R"(<RSLT Result="1" timestamp=")"), std::string::npos) << answer;
    EXPECT_NE(answer.find(R"(<ACCOUNTID CafeId="1001" token="abc">7</ACCOUNTID>)"), std::string::npos) << answer;

    // Exit status 0 shows that the program shuts down by itself on SIGTERM; had the signal killed
    // it, waitExit would give -1. Clearing m_pid then keeps TearDown from signalling a pid already
    // reaped.
    ASSERT_EQ(kill(m_pid, SIGTERM), 0);
    EXPECT_EQ(waitExit(m_pid), 0);
    m_pid = -1;
    EXPECT_FALSE(fs::exists(portFile));

    const std::string out = readAll(log);
    EXPECT_NE(out.find("listening on " + base + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("POST /auth/login.php 200\n"), std::string::npos) << out;
    for (const char* secret : {"key", "L=", "abc", "1001"})
        EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in:\n" << out;
}

TEST_F(CafeServerProgram, BadArgumentsAreAUsageError)
{
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--port", "70000"}, {"--port", "12ab"}, {"--port"}, {"--verbose"}}) {
        std::vector<std::string> args{CAFE_SERVER_EXE};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = spawn(args, m_dir / "out", m_dir / "err");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(waitExit(pid), 2) << extra[0];
    }
}

} // namespace
