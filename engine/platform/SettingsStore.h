#pragma once
// The persistent key-value store of the platform: typed get/set with defaults, and a flush that
// writes the file the next start reads back. `ProtectedStore` holds secrets apart, in a file only
// the owner may read, and never prints a value.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<bool, int, double, std::string>;

    // The store the game uses, file "UserDefault.txt" in the writable folder.
    static SettingsStore& instance();

    explicit SettingsStore(std::string fileName = "UserDefault.txt", bool restricted = false);
    virtual ~SettingsStore() = default;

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
    // Flushes when a flush was asked for; true when none was pending or it succeeded.
    bool flushPending();
    // The pending flushes of the game's two stores: the end of a frame, the pause, the exit.
    static void flushAllPending();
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
};

// Secrets: the session secret, device keys, remembered ids and passwords.
class ProtectedStore : public SettingsStore {
public:
    static ProtectedStore& instance();
    ProtectedStore() : SettingsStore("Protected.dat", true) {}
};

} // namespace engine
