#pragma once
// The platform's native alert box. Nothing is shown here: each alert is kept in a list that the
// host prints and tests read, and handed to a listener when the host sets one.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AlertBox {
public:
    struct Alert {
        std::string message;
        std::string title;
        bool operator==(const Alert&) const = default;
    };
    using Listener = std::function<void(const Alert&)>;

    static void show(const std::string& message, const std::string& title);
    static const std::vector<Alert>& shown();
    static void clear();
    // Returns the previous listener.
    static Listener setListener(Listener listener);
};

} // namespace engine
