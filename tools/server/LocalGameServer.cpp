#include "server/LocalGameServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <system_error>

#include "server/AnswerTemplate.h"
#include "server/FormBody.h"

namespace fs = std::filesystem;

namespace testserver {

namespace {

constexpr const char* kHost = "127.0.0.1";
// Enough for parallel clients while some answers are held back by a delay.
constexpr std::size_t kWorkerThreads = 16;
// The library listens with a backlog of 5; parallel clients beyond that would wait for a
// SYN retry of a whole second.
constexpr int kListenBacklog = 128;
// An idle kept-alive connection holds a worker (and stop()) for at most this long.
constexpr time_t kKeepAliveSeconds = 1;
// Requests one kept-alive connection may carry; the library's default of 5 would make a login's
// run of requests open a connection every five.
constexpr std::size_t kKeepAliveRequests = 100000;

constexpr const char* kXmlType = "text/xml; charset=UTF-8";
constexpr const char* kHtmlType = "text/html; charset=UTF-8";

constexpr std::string_view kConfigPath = "/conf/check_config.html";
constexpr std::string_view kLogUploadPath = "/_village/logging/upload_log.php";

bool isNameChar(char c, bool dash)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || (dash && c == '-');
}

// The longest run of name characters at the front of `text` (none: empty).
std::string_view nameAtFront(std::string_view text, bool dash)
{
    std::size_t n = 0;
    while (n < text.size() && isNameChar(text[n], dash))
        ++n;
    return text.substr(0, n);
}

// "/<category>/<command>.php", each a run of [A-Za-z0-9_]. Matched against the decoded path, so
// "%2f" or "%2e" can never smuggle a separator or a dot in.
bool splitCommandPath(std::string_view path, std::string_view& category, std::string_view& command)
{
    if (!path.starts_with('/'))
        return false;
    path.remove_prefix(1);
    category = nameAtFront(path, false);
    if (category.empty() || path.size() == category.size() || path[category.size()] != '/')
        return false;
    path.remove_prefix(category.size() + 1);
    command = nameAtFront(path, false);
    return !command.empty() && path.substr(command.size()) == ".php";
}

// "/files/<name>.<ext>": one plain name ([A-Za-z0-9_-]) with one extension ([A-Za-z0-9]), so no
// path can be formed.
bool splitFilePath(std::string_view path, std::string_view& file)
{
    constexpr std::string_view kFiles = "/files/";
    if (!path.starts_with(kFiles))
        return false;
    file = path.substr(kFiles.size());
    const std::string_view stem = nameAtFront(file, true);
    if (stem.empty() || file.size() == stem.size() || file[stem.size()] != '.')
        return false;
    const std::string_view ext = file.substr(stem.size() + 1);
    return !ext.empty() && std::all_of(ext.begin(), ext.end(), [](char c) { return c != '_' && isNameChar(c, false); });
}

// The Result attribute of the answer's RSLT element; "" when there is none.
std::string resultOf(const std::string& answer)
{
    const std::size_t open = answer.find("<RSLT");
    const std::size_t close = open == std::string::npos ? open : answer.find('>', open);
    if (close == std::string::npos)
        return {};
    const std::string head = answer.substr(open, close - open);
    const std::size_t at = head.find(" Result=\"");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + 9;
    const std::size_t to = head.find('"', from);
    return to == std::string::npos ? std::string() : head.substr(from, to - from);
}

std::string minimalAnswer(std::int64_t timestamp)
{
    return "<RSLT Result=\"1\" timestamp=\"" + std::to_string(timestamp) + "\"> </RSLT>";
}

// A regular file's bytes, read whole; nothing for anything else. Opened without blocking, so a
// FIFO in the answer folder cannot hold a worker, then checked on the open descriptor.
std::optional<std::string> readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        text.emplace(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        for (;;) {
            if (got == text->size())
                text->resize(got + 4096); // the file grew since fstat
            const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        text->resize(got);
    }
    ::close(fd);
    return text;
}

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

// Calls `visit(socket, peerPort)` for every accepted connection of this process on `localPort`
// until it returns true. Only accepted connections have a peer; a client's own socket to this
// port has the server's port as its peer, not as its local port.
template <class Visit>
void forEachConnection(int localPort, Visit visit)
{
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0')
            continue;
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        const int sock = static_cast<int>(fd);
        if (getsockname(sock, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || portOf(local) != localPort)
            continue;
        if (getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
            continue;
        if (visit(sock, portOf(peer)))
            break;
    }
    closedir(dir);
}

// The library does not hand the socket to handlers, so it is found by its two ports. /dev/null
// takes its place: the peer sees the connection closed, and the library's own writes and final
// close then hit /dev/null instead of a descriptor number that may already be reused.
bool dropConnection(int localPort, int remotePort)
{
    int found = -1;
    forEachConnection(localPort, [&](int sock, int peerPort) {
        if (peerPort != remotePort)
            return false;
        found = sock;
        return true;
    });
    if (found < 0)
        return false;
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return false;
    const bool ok = dup2(devNull, found) == found;
    close(devNull);
    return ok;
}

// Ends every accepted connection on `localPort` for reading and writing. The library waits out the
// keep-alive time of an idle connection before its worker ends; shut down, the wait ends at once.
void shutDownConnections(int localPort)
{
    forEachConnection(localPort, [](int sock, int) {
        ::shutdown(sock, SHUT_RDWR);
        return false;
    });
}

std::string escapeForLog(std::string_view text)
{
    constexpr std::size_t kMax = 160;
    std::string out;
    for (unsigned char c : text.substr(0, kMax)) {
        if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (text.size() > kMax)
        out += "...";
    return out;
}

const char* faultName(Fault::Kind kind)
{
    switch (kind) {
    case Fault::Kind::None: return "delay";
    case Fault::Kind::HttpStatus: return "http status";
    case Fault::Kind::Truncated: return "truncated body";
    case Fault::Kind::ClosedMidBody: return "closed mid-body";
    case Fault::Kind::NonXml: return "non-XML body";
    case Fault::Kind::ClosedWithoutAnswer: return "closed without answer";
    }
    return "?";
}

// Web servers leave short answers plain: compressing a few hundred bytes saves nothing and
// costs a compressor's set-up on both ends.
constexpr std::size_t kGzipMinBytes = 1024;

// The gzip stream of `text` at level 1, the default of common web servers: a little larger than
// the library's level 6 at a fraction of its time. Each worker sets its compressor up once rather
// than once an answer. Empty when it cannot be made (the answer then goes plain).
std::string gzipped(std::string_view text)
{
    struct Compressor {
        z_stream stream{};
        bool ready = deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        Compressor() = default;
        Compressor(const Compressor&) = delete;
        Compressor& operator=(const Compressor&) = delete;
        ~Compressor()
        {
            if (ready)
                deflateEnd(&stream);
        }
    };
    thread_local Compressor compressor;
    z_stream& z = compressor.stream;
    if (!compressor.ready || text.size() > UINT_MAX || deflateReset(&z) != Z_OK)
        return {};
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        return {};
    out.resize(z.total_out);
    return out;
}

// What the library compresses: text, not the files' bytes.
bool isCompressible(const char* contentType)
{
    return std::string_view(contentType).rfind("text/", 0) == 0;
}

// Exactly `bytes` of `text` with a Content-Length of `announced`; fewer bytes than announced
// make the library close the connection.
void sendRaw(httplib::Response& res, std::string text, std::size_t announced, const char* contentType)
{
    if (announced == 0) {
        res.set_content(std::string(), contentType);
        return;
    }
    auto data = std::make_shared<std::string>(std::move(text));
    res.set_content_provider(announced, contentType,
                             [data](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 if (offset >= data->size())
                                     return false;
                                 const std::size_t n = std::min(length, data->size() - offset);
                                 return sink.write(data->data() + offset, n);
                             });
}

// The library hands each accepted connection to its task queue: counted there.
class CountingPool : public httplib::ThreadPool {
public:
    CountingPool(std::size_t threads, std::shared_ptr<std::atomic<std::size_t>> count)
        : httplib::ThreadPool(threads), m_count(std::move(count))
    {
    }
    void enqueue(std::function<void()> fn) override
    {
        m_count->fetch_add(1);
        httplib::ThreadPool::enqueue(std::move(fn));
    }

private:
    std::shared_ptr<std::atomic<std::size_t>> m_count;
};

} // namespace

// ---- Fault ----

Fault Fault::httpStatus(int code)
{
    Fault f;
    f.kind = Kind::HttpStatus;
    f.status = code;
    return f;
}

Fault Fault::delayed(std::chrono::milliseconds wait)
{
    Fault f;
    f.delay = wait;
    return f;
}

Fault Fault::truncated(std::size_t keep)
{
    Fault f;
    f.kind = Kind::Truncated;
    f.bytes = keep;
    return f;
}

Fault Fault::closedMidBody(std::size_t keep)
{
    Fault f;
    f.kind = Kind::ClosedMidBody;
    f.bytes = keep;
    return f;
}

Fault Fault::nonXml(std::string body)
{
    Fault f;
    f.kind = Kind::NonXml;
    f.text = std::move(body);
    return f;
}

Fault Fault::closedWithoutAnswer()
{
    Fault f;
    f.kind = Kind::ClosedWithoutAnswer;
    return f;
}

Fault Fault::makeSticky() const
{
    Fault f = *this;
    f.sticky = true;
    return f;
}

Fault Fault::after(std::chrono::milliseconds wait) const
{
    Fault f = *this;
    f.delay = wait;
    return f;
}

bool Fault::replacesAnswer() const
{
    return kind == Kind::HttpStatus || kind == Kind::NonXml || kind == Kind::ClosedWithoutAnswer;
}

// ---- LocalGameServer ----

struct LocalGameServer::Plan {
    std::optional<Fault> fault;
    std::optional<std::string> scripted;
};

LocalGameServer::LocalGameServer(fs::path answerFolder, int port)
    : m_answers(std::move(answerFolder)), m_requestedPort(port)
{
}

LocalGameServer::~LocalGameServer()
{
    stop();
}

bool LocalGameServer::start()
{
    if (m_server)
        return true;
    auto server = std::make_unique<httplib::Server>();
    m_listenSocket = -1;
    // Only ever called while binding, below.
    server->set_socket_options([this](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        m_listenSocket = sock;
    });
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_keep_alive_max_count(kKeepAliveRequests);
    // The library writes an answer's head and body apart: on a kept connection, Nagle's wait for
    // the client's delayed acknowledgement would hold every body back by some 40 ms.
    server->set_tcp_nodelay(true);
    m_connections->store(0);
    server->new_task_queue = [count = m_connections] { return new CountingPool(kWorkerThreads, count); };

    auto withBody = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        // Read here rather than by the library, which would parse (and size-limit) form bodies.
        std::string body;
        reader([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        handle(req, res, std::move(body));
    };
    auto withoutBody = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res, req.body); };
    const std::string any = R"([\s\S]*)";
    server->Get(any, withoutBody);
    server->Delete(any, withoutBody);
    server->Post(any, withBody);
    server->Put(any, withBody);
    server->Patch(any, withBody);

    int port = m_requestedPort;
    if (port == 0)
        port = server->bind_to_any_port(kHost);
    else if (!server->bind_to_port(kHost, port))
        port = -1;
    if (port <= 0 || m_listenSocket < 0) {
        m_listenSocket = -1;
        return false;
    }
    ::listen(m_listenSocket, kListenBacklog);

    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_server = std::move(server);
    m_port = port;

    // The library writes without MSG_NOSIGNAL: a client that hangs up before its answer must not
    // end the process with SIGPIPE. The server thread and its workers inherit this mask.
    sigset_t pipeOnly;
    sigset_t previous;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    m_thread = std::thread([s = m_server.get()] { s->listen_after_bind(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    // The socket already listens; wait until the accept loop runs so stop() cannot race it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!m_server->is_running()) {
        stop();
        return false;
    }
    return true;
}

void LocalGameServer::stop()
{
    if (!m_server)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_server->stop();
    // Clients keep their connections alive; the workers must not wait for them to go idle-out.
    shutDownConnections(m_port);
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
    m_listenSocket = -1;
}

bool LocalGameServer::isRunning() const
{
    return m_server && m_server->is_running();
}

int LocalGameServer::port() const
{
    return m_port;
}

std::string LocalGameServer::baseUrl() const
{
    return std::string("http://") + kHost + ":" + std::to_string(m_port) + "/";
}

std::string LocalGameServer::boundAddress() const
{
    if (m_listenSocket < 0)
        return {};
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(m_listenSocket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
    return text;
}

void LocalGameServer::setAnswer(const std::string& key, std::string text)
{
    std::lock_guard lock(m_mutex);
    m_answersSet[key] = std::move(text);
}

void LocalGameServer::queueAnswer(const std::string& key, std::string text)
{
    std::lock_guard lock(m_mutex);
    m_answerQueues[key].push_back(std::move(text));
}

void LocalGameServer::setFile(const std::string& name, std::string bytes)
{
    std::lock_guard lock(m_mutex);
    m_files[name] = std::move(bytes);
}

void LocalGameServer::clearAnswers()
{
    std::lock_guard lock(m_mutex);
    m_answersSet.clear();
    m_answerQueues.clear();
    m_files.clear();
}

void LocalGameServer::setFault(const std::string& key, Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faults[key] = std::move(fault);
}

void LocalGameServer::setFaultForAll(Fault fault)
{
    std::lock_guard lock(m_mutex);
    m_faultForAll = std::move(fault);
}

void LocalGameServer::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_faultForAll.reset();
}

void LocalGameServer::setClock(std::int64_t secondsSinceEpoch)
{
    std::lock_guard lock(m_mutex);
    m_clock = secondsSinceEpoch;
}

void LocalGameServer::useRealClock()
{
    std::lock_guard lock(m_mutex);
    m_clock.reset();
}

std::int64_t LocalGameServer::now() const
{
    std::lock_guard lock(m_mutex);
    if (m_clock)
        return *m_clock;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t LocalGameServer::epoch() const
{
    std::lock_guard lock(m_mutex);
    return m_clock ? *m_clock : m_madeAt;
}

void LocalGameServer::setGzip(bool on)
{
    std::lock_guard lock(m_mutex);
    m_gzip = on;
}

bool LocalGameServer::setAccount(const std::string& name)
{
    // The name becomes a folder name: only word characters, so it can never leave the folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    std::lock_guard lock(m_mutex);
    m_account = name;
    return true;
}

std::string LocalGameServer::account() const
{
    std::lock_guard lock(m_mutex);
    return m_account;
}

fs::path LocalGameServer::defaultAnswerFolder() { return CAFE_SERVER_ANSWER_FOLDER; }

fs::path LocalGameServer::defaultObjectData() { return CAFE_SERVER_OBJECT_DATA; }

std::optional<std::string> LocalGameServer::answerFile(const std::string& category, const std::string& command,
                                                       std::optional<std::int64_t> cafe) const
{
    if (m_answers.empty())
        return std::nullopt;
    const std::string name = account();
    // Joined as text: every part is a checked name, and a path object parses each part it joins.
    const std::string& root = m_answers.native();
    const std::string file = "/" + category + "/" + command + ".xml";
    std::optional<std::string> text;
    // The id is a parsed number, so the folder name holds nothing but digits.
    if (cafe)
        text = readFile(root + "/cafes/" + std::to_string(*cafe) + file);
    if (!text && !name.empty())
        text = readFile(root + "/accounts/" + name + file);
    if (!text)
        text = readFile(root + file);
    return text;
}

CafeState::FileReader LocalGameServer::fileReader(std::optional<std::int64_t> cafe) const
{
    return [this, cafe](const std::string& key) -> std::optional<std::string> {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos)
            return std::nullopt;
        return answerFile(key.substr(0, slash), key.substr(slash + 1), cafe);
    };
}

std::optional<CafeSnapshot> LocalGameServer::cafeState(std::int64_t cafeId) const
{
    return m_cafes.snapshot(cafeId);
}

void LocalGameServer::seedCafe(std::int64_t cafeId)
{
    m_cafes.setEpoch(epoch());
    m_cafes.seed(cafeId, now(), fileReader(cafeId));
}

void LocalGameServer::setCafeState(std::int64_t cafeId, CafeSnapshot content)
{
    m_cafes.set(cafeId, std::move(content));
}

void LocalGameServer::resetCafe(std::int64_t cafeId)
{
    m_cafes.reset(cafeId);
}

void LocalGameServer::resetCafes()
{
    m_cafes.resetAll();
}

void LocalGameServer::setObjectData(fs::path csv)
{
    m_cafes.setObjectData(std::move(csv));
}

void LocalGameServer::setDataTable(const std::string& fileName, fs::path csv)
{
    m_cafes.setDataTable(fileName, std::move(csv));
}

void LocalGameServer::setTakenCafeNames(std::vector<std::string> names)
{
    m_cafes.setTakenCafeNames(std::move(names));
}

void LocalGameServer::setRequestLog(std::function<void(const RequestLogLine&)> log)
{
    std::lock_guard lock(m_mutex);
    m_log = std::move(log);
}

std::size_t LocalGameServer::connectionsAccepted() const
{
    return m_connections->load();
}

std::vector<RecordedRequest> LocalGameServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<RecordedRequest> LocalGameServer::requestsFor(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RecordedRequest> out;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(out),
                 [&key](const RecordedRequest& r) { return r.key == key; });
    return out;
}

std::size_t LocalGameServer::countFor(const std::string* key) const
{
    if (key == nullptr)
        return m_requests.size();
    return static_cast<std::size_t>(std::count_if(m_requests.begin(), m_requests.end(),
                                                  [key](const RecordedRequest& r) { return r.key == *key; }));
}

bool LocalGameServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return countFor(nullptr) >= count; });
}

bool LocalGameServer::waitForRequests(const std::string& key, std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return countFor(&key) >= count; });
}

void LocalGameServer::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

RecordedRequest LocalGameServer::record(const httplib::Request& req, std::string body)
{
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.target = req.target;
    r.body = std::move(body);
    r.time = std::chrono::system_clock::now();
    r.contentType = req.get_header_value("Content-Type");
    r.acceptEncoding = req.get_header_value("Accept-Encoding");
    if (const auto q = r.target.find('?'); q != std::string::npos)
        r.query = r.target.substr(q + 1);

    const std::string_view path = r.path;
    if (path == kLogUploadPath || (path.substr(0, kLogUploadPath.size()) == kLogUploadPath &&
                                   path.size() > kLogUploadPath.size() && path[kLogUploadPath.size()] == '&')) {
        r.key = kLogUploadKey;
        r.category = "_village/logging";
        r.command = "upload_log";
        // The record follows the address after "&"; keep it as sent, still encoded.
        const auto at = r.target.find("upload_log.php");
        if (at != std::string::npos) {
            const std::string rest = r.target.substr(at + std::string_view("upload_log.php").size());
            if (!rest.empty() && (rest[0] == '&' || rest[0] == '?'))
                r.query = rest.substr(1);
        }
    } else if (path == kConfigPath) {
        r.key = kConfigPageKey;
        r.category = "conf";
        r.command = "check_config";
    } else if (std::string_view file; (r.method == "GET" || r.method == "HEAD") && splitFilePath(path, file)) {
        r.category = "files";
        r.command = file;
        r.key = kFileKeyPrefix + r.command;
    } else if (std::string_view category, command; splitCommandPath(path, category, command)) {
        r.category = category;
        r.command = command;
        r.key = r.category + "/" + r.command;
    }

    bool haveP = false;
    bool haveL = false;
    bool haveS = false;
    for (FormField& field : parseForm(r.body)) {
        r.fieldOrder.push_back(field.name);
        // The first of a repeated field counts, as the game's server reads it.
        if (field.name == "P" && !haveP) {
            r.P = std::move(field.value);
            haveP = true;
        } else if (field.name == "L" && !haveL) {
            r.L = std::move(field.value);
            haveL = true;
        } else if (field.name == "S" && !haveS) {
            r.S = std::move(field.value);
            haveS = true;
        }
    }
    r.pFields = splitAt(r.P, ',');
    return r;
}

LocalGameServer::Plan LocalGameServer::plan(const RecordedRequest& request)
{
    std::lock_guard lock(m_mutex);
    Plan p;
    if (auto it = m_faults.find(request.key); it != m_faults.end()) {
        p.fault = it->second;
        if (!it->second.sticky)
            m_faults.erase(it);
    } else if (m_faultForAll) {
        p.fault = m_faultForAll;
        if (!m_faultForAll->sticky)
            m_faultForAll.reset();
    }
    if (p.fault && p.fault->replacesAnswer())
        return p;
    if (auto q = m_answerQueues.find(request.key); q != m_answerQueues.end() && !q->second.empty()) {
        p.scripted = std::move(q->second.front());
        q->second.pop_front();
    } else if (auto s = m_answersSet.find(request.key); s != m_answersSet.end()) {
        p.scripted = s->second;
    }
    return p;
}

void LocalGameServer::sendText(const RecordedRequest& request, httplib::Response& res, int status, std::string text,
                               const char* contentType) const
{
    bool gzip = false;
    {
        std::lock_guard lock(m_mutex);
        gzip = m_gzip;
    }
    res.status = status;
    if (gzip && text.size() >= kGzipMinBytes && isCompressible(contentType) &&
        request.acceptEncoding.find("gzip") != std::string::npos) {
        if (std::string packed = gzipped(text); !packed.empty()) {
            res.set_header("Content-Encoding", "gzip");
            res.set_header("Vary", "Accept-Encoding");
            const std::size_t size = packed.size();
            sendRaw(res, std::move(packed), size, contentType);
            return;
        }
    }
    // A body given with its length is sent as it is.
    const std::size_t size = text.size();
    sendRaw(res, std::move(text), size, contentType);
}

void LocalGameServer::handle(const httplib::Request& req, httplib::Response& res, std::string body)
{
    RecordedRequest request = record(req, std::move(body));
    std::function<void(const RequestLogLine&)> log;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        log = m_log;
    }
    m_changed.notify_all();

    RequestLogLine line;
    line.method = request.method;
    if (request.key == kConfigPageKey)
        line.path = std::string(kConfigPath);
    else if (request.category == "files" && request.method != "POST")
        line.path = "/" + request.key;
    else if (!request.key.empty())
        line.path = "/" + request.key + ".php";
    else
        line.path = escapeForLog(request.path);
    auto finish = [&](int status) {
        line.status = status;
        if (log)
            log(line);
    };

    if (request.key.empty()) {
        sendText(request, res, 404, "Not Found", kHtmlType);
        return finish(404);
    }
    const bool isConfig = request.key == kConfigPageKey;
    const bool isUpload = request.key == kLogUploadKey;
    const bool isFile = request.key.rfind(kFileKeyPrefix, 0) == 0 && request.method != "POST";
    const bool methodFits = isUpload || isFile ||
                            (isConfig ? (request.method == "GET" || request.method == "HEAD") : request.method == "POST");
    if (!methodFits) {
        sendText(request, res, 405, "Method Not Allowed", kHtmlType);
        return finish(405);
    }

    Plan p = plan(request);
    if (p.fault) {
        line.fault = faultName(p.fault->kind);
        if (p.fault->delay.count() > 0) {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, p.fault->delay, [this] { return m_stopping; });
        }
    }
    const Fault::Kind kind = p.fault ? p.fault->kind : Fault::Kind::None;
    const char* type = isConfig ? kHtmlType : kXmlType;

    switch (kind) {
    case Fault::Kind::HttpStatus: {
        const std::string code = std::to_string(p.fault->status);
        sendText(request, res, p.fault->status, "<html><body><h1>" + code + "</h1></body></html>", kHtmlType);
        return finish(p.fault->status);
    }
    case Fault::Kind::NonXml:
        sendText(request, res, 200, p.fault->text, kHtmlType);
        return finish(200);
    case Fault::Kind::ClosedWithoutAnswer:
        if (!dropConnection(req.local_port, req.remote_port)) {
            std::fprintf(stderr, "cafe server: could not find the connection to close\n");
            sendText(request, res, 500, "connection not found", kHtmlType);
            return finish(500);
        }
        res.status = 200;
        return finish(0);
    default: break;
    }

    const AnswerContext context{now(), request.pFields, epoch()};
    m_cafes.setEpoch(context.started);
    std::optional<std::string> text = std::move(p.scripted);
    if (isFile) {
        std::optional<std::string> bytes;
        {
            std::lock_guard lock(m_mutex);
            if (auto f = m_files.find(request.command); f != m_files.end())
                bytes = f->second;
        }
        if (!bytes) {
            sendText(request, res, 404, "Not Found", kHtmlType);
            return finish(404);
        }
        constexpr const char* kFileType = "application/octet-stream";
        if (kind == Fault::Kind::Truncated || kind == Fault::Kind::ClosedMidBody) {
            const std::size_t keep = std::min(p.fault->bytes, bytes->size());
            const std::size_t announced = kind == Fault::Kind::Truncated ? keep : std::max(bytes->size(), keep + 1);
            res.status = 200;
            sendRaw(res, bytes->substr(0, keep), announced, kFileType);
            return finish(200);
        }
        sendText(request, res, 200, std::move(*bytes), kFileType);
        return finish(200);
    }
    // A cafe's objects, orders and inventory answer from its state, already filled.
    std::optional<std::string> fromState;
    const std::optional<std::int64_t> cafe = CafeState::cafeOf(request.key, request.pFields);
    if (!text && !isConfig && !isUpload)
        fromState = m_cafes.answer(request.key, request.pFields, context.timestamp, fileReader(cafe));
    if (!text && !fromState) {
        if (isConfig)
            text = readFile((m_answers / "conf" / "check_config.html").native());
        else if (!isUpload)
            text = answerFile(request.category, request.command, cafe);
    }
    std::string answer;
    if (fromState)
        answer = std::move(*fromState);
    else if (text)
        answer = fillPlaceholders(*text, context);
    else if (isConfig) {
        sendText(request, res, 404, "Not Found", kHtmlType);
        return finish(404);
    } else
        answer = minimalAnswer(context.timestamp);

    if (kind == Fault::Kind::Truncated) {
        const std::size_t keep = std::min(p.fault->bytes, answer.size());
        res.status = 200;
        sendRaw(res, answer.substr(0, keep), keep, type);
        return finish(200);
    }
    if (kind == Fault::Kind::ClosedMidBody) {
        const std::size_t keep = std::min(p.fault->bytes, answer.size());
        const std::size_t announced = std::max(answer.size(), keep + 1);
        res.status = 200;
        sendRaw(res, answer.substr(0, keep), announced, type);
        return finish(200);
    }
    line.result = resultOf(answer);
    sendText(request, res, 200, std::move(answer), type);
    finish(200);
}

} // namespace testserver
