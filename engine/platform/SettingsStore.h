#pragma once
// The persistent key-value store of the platform: typed get/set with defaults, and a flush that
// writes the file the next start reads back. `ProtectedStore` holds secrets apart, in a file only
// the owner may read, and never prints a value.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<bool, int, double, std::string>;

    // The store the game uses, file "UserDefault.txt" in the writable folder.
    static SettingsStore& instance();

    explicit SettingsStore(std::string fileName = "UserDefault.txt", bool restricted = false);
    // Finishes the writes handed to the writer thread first.
    virtual ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    double getDouble(const std::string& key, double def = 0.0);
    std::string getString(const std::string& key, const std::string& def = {});

    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    void setDouble(const std::string& key, double v);
    void setString(const std::string& key, const std::string& v);
    void remove(const std::string& key);
    bool contains(const std::string& key);

    // Writes every value to the file; false when the file cannot be written.
    bool flush();
    // Asks for a flush at the end of the current frame: every write of one frame then costs one
    // rewrite of the file (with its fsync) instead of one each.
    void flushLater();
    bool hasPendingFlush();
    // Flushes when a flush was asked for, once the writer thread's writes are done (so that the
    // file is whole on return); true when none was pending or it succeeded.
    bool flushPending();
    // The pending flushes of the game's two stores: the pause, the exit.
    static void flushAllPending();
    // A pending flush taken now and written by the store's own thread, so that the frame does not
    // wait for the disk (a synced write costs a frame's worth on flash); a newer write, at once or
    // handed on, always wins over an older one.
    void flushPendingInBackground();
    // The end of a frame: both stores' pending flushes, handed to their writer threads.
    static void flushAllPendingInBackground();
    // Returns once every write handed to the writer thread is in the file.
    void waitForWrites();
    // Files written since the store was made, and how many of them were asked-for flushes done at
    // a frame's end, a pause, an exit or a reload; the two differ by the flushes done at once.
    std::size_t flushCount();
    std::size_t deferredFlushCount();
    // Forgets what is in memory so the next access reads the file again (a restart, in tests).
    // A pending flush is done first, as the exit would have done it.
    void reload();
    // Full path of the backing file.
    std::string filePath() const;

private:
    // The file's text and where it goes, taken under the lock; `order` ranks it among the others.
    struct Snapshot {
        std::uint64_t order = 0;
        std::string path;
        std::string text;
    };
    Snapshot takeSnapshot();
    // Written aside, synced and renamed over the file; skipped (true) when a newer one is there.
    bool write(const Snapshot& snapshot);
    void writerLoop();
    void loadIfNeeded();
    template <class T>
    T get(const std::string& key, T def);
    void set(const std::string& key, Value v);

    std::string m_fileName;
    bool m_restricted;
    bool m_loaded = false;
    bool m_flushPending = false;
    std::size_t m_flushes = 0;
    std::size_t m_deferredFlushes = 0;
    std::map<std::string, Value> m_values;
    std::recursive_mutex m_mutex;
    std::uint64_t m_snapshots = 0;  // under m_mutex

    std::mutex m_diskMutex;        // held while a file is written
    std::uint64_t m_written = 0;   // the newest snapshot in the file, under m_diskMutex

    std::mutex m_queueMutex;       // the writer thread's hand-over
    std::condition_variable m_queueChanged;
    std::optional<Snapshot> m_queued;
    bool m_writing = false;
    bool m_stopWriter = false;
    std::thread m_writer;          // started at the first write handed on
};

// Secrets: the session secret, device keys, remembered ids and passwords.
class ProtectedStore : public SettingsStore {
public:
    static ProtectedStore& instance();
    ProtectedStore() : SettingsStore("Protected.dat", true) {}
};

} // namespace engine
