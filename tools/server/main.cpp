// cafe-server: the local game server as a program, for running the game against a folder of
// answer files.
//   cafe-server [--port N] [--answers DIR] [--account NAME] [--print-port-file FILE]
// Logs one line per request (method, route, result). Bodies, queries and the login key are never
// logged. Stops on SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "server/LocalGameServer.h"

namespace fs = std::filesystem;

namespace {

// Exit codes: 0 stopped by a signal, 1 could not listen or write the port file, 2 bad usage.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void usage()
{
    std::fprintf(stderr, "usage: cafe-server [--port N] [--answers DIR] [--account NAME] [--print-port-file FILE]\n");
}

bool parsePort(std::string_view text, int& port)
{
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return false;
    port = value;
    return true;
}

// Written beside the target and renamed, so a reader never sees half a number.
bool writePortFile(const fs::path& path, int port)
{
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        if (!(out << port << '\n'))
            return false;
    }
    std::error_code ec;
    fs::rename(partial, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    fs::path answers = CAFE_SERVER_DEFAULT_ANSWERS;
    fs::path portFile;
    std::string account;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            if (!parsePort(argv[++i], port)) {
                std::fprintf(stderr, "cafe-server: bad port \"%s\"\n", argv[i]);
                return kExitUsage;
            }
        } else if (arg == "--answers" && hasValue) {
            answers = argv[++i];
        } else if (arg == "--account" && hasValue) {
            account = argv[++i];
        } else if (arg == "--print-port-file" && hasValue) {
            portFile = argv[++i];
        } else {
            usage();
            return kExitUsage;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(answers, ec))
        std::fprintf(stderr, "cafe-server: no answer folder \"%s\"; every command gets the minimal answer\n",
                     answers.c_str());

    // Blocked before the server's threads exist, so they inherit it and only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testserver::LocalGameServer server(answers, port);
    if (!server.setAccount(account)) {
        std::fprintf(stderr, "cafe-server: bad account name \"%s\"\n", account.c_str());
        return kExitUsage;
    }
    server.setRequestLog([](const testserver::RequestLogLine& line) {
        const std::string result = line.status == 0 ? std::string("closed") : std::to_string(line.status);
        if (line.fault.empty())
            std::printf("%s %s %s\n", line.method.c_str(), line.path.c_str(), result.c_str());
        else
            std::printf("%s %s %s (fault: %s)\n", line.method.c_str(), line.path.c_str(), result.c_str(),
                        line.fault.c_str());
        std::fflush(stdout);
    });
    if (!server.start()) {
        std::fprintf(stderr, "cafe-server: cannot listen on 127.0.0.1:%d\n", port);
        return kExitFailed;
    }
    std::printf("listening on %s\n", server.baseUrl().c_str());
    std::fflush(stdout);
    if (!portFile.empty() && !writePortFile(portFile, server.port())) {
        std::fprintf(stderr, "cafe-server: cannot write \"%s\"\n", portFile.c_str());
        return kExitFailed;
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    if (!portFile.empty())
        fs::remove(portFile, ec);
    std::printf("stopped\n");
    return kExitOk;
}
