#pragma once

#include <optional>
#include <string>

// A real-money purchase a window handed to the platform store: its flag and the item's display
// name. In memory only; the billing result ends it.
class PendingStorePurchase {
public:
    enum {
        kTextPendingTitle = 3149,  // the close refused while a purchase is pending
        kTextPendingBody = 12179,  // with the pending item's name
    };

    bool getisInApp() const { return m_isInApp; }
    void setisInApp(bool on) { m_isInApp = on; }
    const std::string& getInAppItemName() const { return m_InAppItemName; }
    void setInAppItemName(const std::string& name) { m_InAppItemName = name; }

    // Hands the code to the store (the app is about to leave the foreground) and records the item;
    // false, and nothing starts, while one is pending or for an empty code.
    bool start(const std::string& productCode, const std::string& itemName);
    // The item's name while the window is shown and a purchase is pending; nullopt otherwise.
    std::optional<std::string> whileShown(bool shown) const;
    // While a purchase is pending: the box that refuses the close, and true.
    bool refuseClose() const;
    // The box that refuses a close while the named item's purchase is pending.
    static void showRefusal(const std::string& itemName);
    void clear();

private:
    bool m_isInApp = false;
    std::string m_InAppItemName;
};
