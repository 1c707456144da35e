#pragma once
// Calls into a subsystem that may not be built yet, or not wired. A subsystem declares every call
// that other subsystems may make on it as a `Link` in its own table (one `LinkTable` per
// subsystem), grouped by the class that answers it. Each link carries the answer the game gives
// before that subsystem holds state (its absent default). The game's one wiring place links the
// implementations at start-up; a call on a link that nobody linked gives the absent default and
// logs "Link <subsystem> <Class::method> is not set" the first time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class LinkBase;

// One subsystem's links, in the order they are declared.
class LinkTable {
public:
    explicit LinkTable(const char* subsystem) : m_subsystem(subsystem) {}
    LinkTable(const LinkTable&) = delete;
    LinkTable& operator=(const LinkTable&) = delete;

    const char* subsystem() const { return m_subsystem; }
    const std::vector<LinkBase*>& links() const { return m_links; }
    // The links nobody linked, in declaration order.
    std::vector<const LinkBase*> unlinked() const;
    // Drops every implementation and forgets which absent calls were reported.
    void unlinkAll();

private:
    friend class LinkGroup;
    const char* m_subsystem;
    std::vector<LinkBase*> m_links;
};

// The links that one class of a subsystem answers.
class LinkGroup {
public:
    LinkGroup(LinkTable* table, const char* className) : m_table(table), m_className(className) {}
    LinkGroup(const LinkGroup&) = delete;
    LinkGroup& operator=(const LinkGroup&) = delete;

    LinkTable& table() const { return *m_table; }
    const char* className() const { return m_className; }

private:
    friend class LinkBase;
    void add(LinkBase* link) { m_table->m_links.push_back(link); }

    LinkTable* m_table;
    const char* m_className;
};

class LinkBase {
public:
    LinkBase(const LinkBase&) = delete;
    LinkBase& operator=(const LinkBase&) = delete;
    virtual ~LinkBase() = default;

    // "Class::method".
    const std::string& name() const { return m_name; }
    const char* subsystem() const { return m_group->table().subsystem(); }
    virtual bool linked() const = 0;
    virtual void unlink() = 0;

protected:
    LinkBase(LinkGroup* group, const char* method);
    // Logs the first absent call since the last unlink.
    void reportAbsent() const;
    void forgetReport() { m_reported.store(false, std::memory_order_relaxed); }

private:
    LinkGroup* m_group;
    std::string m_name;
    mutable std::atomic<bool> m_reported{false};
};

template <class Signature>
class Link;

template <class R, class... Args>
class Link<R(Args...)> final : public LinkBase {
public:
    using Function = std::function<R(Args...)>;

    // Without `absent` the absent default answers a value-initialised R (0, false, null, empty)
    // or, for a call without an answer, does nothing.
    Link(LinkGroup* group, const char* method, Function absent = {})
        : LinkBase(group, method), m_absent(std::move(absent)) {}

    R operator()(Args... args) const
    {
        if (m_impl)
            return m_impl(std::forward<Args>(args)...);
        reportAbsent();
        return absent(std::forward<Args>(args)...);
    }

    // What the game does before this subsystem holds state; implementations that find their
    // object gone answer it too.
    R absent(Args... args) const
    {
        if constexpr (std::is_void_v<R>) {
            if (m_absent)
                m_absent(std::forward<Args>(args)...);
        } else {
            return m_absent ? m_absent(std::forward<Args>(args)...) : R{};
        }
    }

    void link(Function impl)
    {
        m_impl = std::move(impl);
        ++m_version;
    }
    // Changes whenever the call is linked or unlinked, so that a caller may keep an answer that
    // depends only on the arguments while the link stays.
    uint64_t version() const { return m_version; }

    // Links the call to `method` of the object `find()` hands out on each call; while it hands
    // out none, the call answers the absent default.
    template <class Find, class Method>
    void linkMember(Find find, Method method)
    {
        ++m_version;
        m_impl = [this, find, method](Args... args) -> R {
            auto* object = find();
            if (!object)
                return absent(std::forward<Args>(args)...);
            if constexpr (std::is_void_v<R>)
                std::invoke(method, object, std::forward<Args>(args)...);
            else
                return static_cast<R>(std::invoke(method, object, std::forward<Args>(args)...));
        };
    }
    bool linked() const override { return static_cast<bool>(m_impl); }
    void unlink() override
    {
        m_impl = nullptr;
        ++m_version;
        forgetReport();
    }

private:
    Function m_absent;
    Function m_impl;
    uint64_t m_version = 0;
};

} // namespace engine
