#pragma once
// The device keys the game hears: back and menu.
#include <cstdint>
#include <vector>

namespace engine {

class Ref;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

enum class KeypadKey : uint8_t { Back, Menu };

// Every registered delegate hears every key, in the order of registration. As with touches,
// delegates added or removed while a key is dispatched take part from the next key on.
class KeypadDispatcher {
public:
    static KeypadDispatcher& instance();
    void reset();

    // A delegate that is an engine object is retained while it is registered.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    std::size_t delegateCount() const { return m_delegates.size(); }

    // False when no delegate heard the key.
    bool dispatchKeypad(KeypadKey key);

private:
    KeypadDispatcher() = default;
    struct Entry {
        KeypadDelegate* delegate;
        Ref* ref;
    };
    struct Pending {
        bool add;
        KeypadDelegate* delegate;
        Ref* ref;  // retained while pending
    };
    void doAdd(KeypadDelegate* d);
    void doRemove(KeypadDelegate* d);

    std::vector<Entry> m_delegates;
    std::vector<Pending> m_pending;
    int m_dispatchDepth = 0;
};

} // namespace engine
