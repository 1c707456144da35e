#pragma once
// A stand-in for the game server that tests start in-process and script, and that the
// standalone cafe-server program serves from a folder of answer files.
//
// Routes (everything is recorded, see RecordedRequest):
//   POST /<category>/<command>.php   the scripted answer, else the named cafe's file
//                                    (<answers>/cafes/<id>/), else the account's file
//                                    (setAccount), else <answers>/<category>/<command>.xml,
//                                    else the minimal document <RSLT Result="1" timestamp="T"> </RSLT>
//   GET  /conf/check_config.html     the scripted page, else <answers>/conf/check_config.html, else 404
//   any  /_village/logging/upload_log.php[&record | ?query]   the minimal document
//   GET  /files/<name>               the bytes set with setFile, else 404 (never read from disk)
// The interior object, product order, inventory, pet and guest order commands of a cafe are
// answered from the cafe's state (CafeState) after scripted answers and faults, before the files.
// Category and command are [A-Za-z0-9_]+ only; any other path is 404 and reads no file.
// It listens on 127.0.0.1 only.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/CafeState.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace testserver {

// Keys of the two routes that are not commands (a command's key is "<category>/<command>").
inline constexpr const char* kConfigPageKey = "conf/check_config";
inline constexpr const char* kLogUploadKey = "_village/logging/upload_log";
// A served file's key is this prefix and its name.
inline constexpr const char* kFileKeyPrefix = "files/";

// What goes wrong with one answer. A delay applies before any kind; faults are one-shot unless
// made sticky.
struct Fault {
    enum class Kind {
        None,               // the normal answer (use with a delay)
        HttpStatus,         // `status` with a short text body instead of the answer
        Truncated,          // the first `bytes` bytes of the answer, Content-Length saying so
        ClosedMidBody,      // Content-Length of the whole answer, `bytes` bytes sent, then closed
        NonXml,             // `text` with status 200 instead of the answer
        ClosedWithoutAnswer // the connection is closed before a byte of the answer is sent
    };

    Kind kind = Kind::None;
    int status = 200;
    std::size_t bytes = 0;
    std::string text;
    std::chrono::milliseconds delay{0};
    bool sticky = false;

    static Fault httpStatus(int status);
    static Fault delayed(std::chrono::milliseconds delay);
    static Fault truncated(std::size_t bytes);
    static Fault closedMidBody(std::size_t bytes);
    static Fault nonXml(std::string text = "Fatal error: Call to a member function on null");
    static Fault closedWithoutAnswer();

    // Copies that stay for every later request, or wait first.
    Fault makeSticky() const;
    Fault after(std::chrono::milliseconds wait) const;

    // Faults of these kinds replace the answer, so a queued answer is kept for the next request.
    bool replacesAnswer() const;
};

struct RecordedRequest {
    std::string method;
    std::string path;   // decoded, without the query
    std::string target; // as received, still encoded
    std::string query;  // raw text after "?" (for the log upload also the record after "&")
    std::string key;    // "auth/login", kConfigPageKey, kLogUploadKey; empty for other paths
    std::string category;
    std::string command;
    std::string body; // raw
    std::vector<std::string> fieldOrder; // form field names in the order received
    std::string P;    // decoded form fields
    std::string L;
    std::string S;
    std::vector<std::string> pFields; // P split at commas
    std::string contentType;
    std::string acceptEncoding;
    std::chrono::system_clock::time_point time;
};

// One line for an access log: never the body, the query or the login key.
struct RequestLogLine {
    std::string method;
    std::string path;   // the route, control characters escaped
    int status = 0;     // 0 when the connection was closed without an answer
    std::string fault;  // "" or the fault's name
    std::string result; // the Result of an RSLT answer sent whole; "" for any other
};

class LocalGameServer {
public:
    // `answerFolder` may be empty: then only scripted answers and the minimal document.
    // `port` 0 asks the system for a free one.
    explicit LocalGameServer(std::filesystem::path answerFolder = {}, int port = 0);
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // Returns once connections are accepted; false when the port cannot be bound.
    bool start();
    // Joins the server thread; waiting faults are cut short. Safe to call twice.
    void stop();
    bool isRunning() const;

    int port() const;
    std::string baseUrl() const; // "http://127.0.0.1:PORT/"
    // The address the listening socket is bound to, as the system reports it.
    std::string boundAddress() const;

    // Scripted answers (placeholders are filled as in files). A queued answer is used once, in
    // order, before the set answer and the file.
    void setAnswer(const std::string& key, std::string text);
    void queueAnswer(const std::string& key, std::string text);
    void setConfigPage(std::string text) { setAnswer(kConfigPageKey, std::move(text)); }
    // Bytes served as they are at GET /files/<name> (a query is ignored); the name is
    // [A-Za-z0-9_-]+ "." [A-Za-z0-9]+. Placeholders are not filled. Key: kFileKeyPrefix + name.
    void setFile(const std::string& name, std::string bytes);
    // Also drops the files.
    void clearAnswers();

    // A fault for one key wins over the fault for all.
    void setFault(const std::string& key, Fault fault);
    void setFaultForAll(Fault fault);
    void clearFaults();

    // The server clock: real time unless a test fixes it.
    void setClock(std::int64_t secondsSinceEpoch);
    void useRealClock();
    std::int64_t now() const;
    // The moment "started" placeholders take: the clock when one is set, else the server's making.
    std::int64_t epoch() const;

    // Compress answers of 1 KB and more for clients that accept gzip (on by default).
    void setGzip(bool on);

    // Serves one account of the answer folder: a command's file is looked up first in
    // <answers>/accounts/<name>/<category>/<command>.xml, then in <answers>/<category>/.
    // The name is [A-Za-z0-9_]+ (false, and nothing changes, for any other); empty: no account.
    bool setAccount(const std::string& name);
    std::string account() const;

    // The starter folder of the source tree (tools/server/answers).
    static std::filesystem::path defaultAnswerFolder();

    // What the server holds per cafe (see CafeState). A cafe is seeded from the served account's
    // files on its first stateful command; nullopt before that.
    std::optional<CafeSnapshot> cafeState(std::int64_t cafeId) const;
    // Seeds the cafe from the files now, dropping what it held.
    void seedCafe(std::int64_t cafeId);
    // Makes the server hold exactly `content` for the cafe.
    void setCafeState(std::int64_t cafeId, CafeSnapshot content);
    // Forgets one cafe, or all: the next command seeds again from the files.
    void resetCafe(std::int64_t cafeId);
    void resetCafes();
    // The object table CSV whose build times, queue sizes and sellable flags the state uses
    // (default: data/ObjectData.csv of the source tree).
    void setObjectData(std::filesystem::path csv);
    static std::filesystem::path defaultObjectData();
    // Another table of the client's data folder the state reads, by file name ("UserInfo.csv",
    // "AvataDress.csv", "NpcFriendlinessData.csv", "AvataCouponData.csv"); default: the file of
    // that name in data/ of the source tree.
    void setDataTable(const std::string& fileName, std::filesystem::path csv);
    // Cafe names cafe/update_cafe_name refuses (-3) besides those of the other cafes held.
    void setTakenCafeNames(std::vector<std::string> names);

    // Called after each answer, from the server's threads.
    void setRequestLog(std::function<void(const RequestLogLine&)> log);

    // TCP connections accepted since start(); a client that keeps its connection alive makes one
    // for a whole run of requests.
    std::size_t connectionsAccepted() const;

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& key) const;
    // True once at least `count` requests (for `key`, when given) have been recorded.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    bool waitForRequests(const std::string& key, std::size_t count, std::chrono::milliseconds timeout) const;
    void clearRequests();

private:
    struct Plan;

    void handle(const httplib::Request& req, httplib::Response& res, std::string body);
    RecordedRequest record(const httplib::Request& req, std::string body);
    Plan plan(const RecordedRequest& request);
    // The request's Accept-Encoding, as recorded, decides the compression.
    void sendText(const RecordedRequest& request, httplib::Response& res, int status, std::string text,
                  const char* contentType) const;
    std::size_t countFor(const std::string* key) const;
    // The file of a command for a cafe: the cafe's own (cafes/<id>/), else the account's, else
    // the shared one, as it stands.
    std::optional<std::string> answerFile(const std::string& category, const std::string& command,
                                          std::optional<std::int64_t> cafe) const;
    CafeState::FileReader fileReader(std::optional<std::int64_t> cafe) const;

    std::filesystem::path m_answers;
    int m_requestedPort;
    int m_port = 0;
    int m_listenSocket = -1;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed; // a request was recorded, or stop() began
    bool m_stopping = false;
    std::map<std::string, std::string> m_answersSet;
    std::map<std::string, std::deque<std::string>> m_answerQueues;
    std::map<std::string, std::string> m_files;
    std::map<std::string, Fault> m_faults;
    std::optional<Fault> m_faultForAll;
    std::optional<std::int64_t> m_clock;
    const std::int64_t m_madeAt = std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
    bool m_gzip = true;
    std::string m_account;
    std::function<void(const RequestLogLine&)> m_log;
    std::vector<RecordedRequest> m_requests;
    CafeState m_cafes{defaultObjectData()};
    std::shared_ptr<std::atomic<std::size_t>> m_connections = std::make_shared<std::atomic<std::size_t>>(0);
};

} // namespace testserver
