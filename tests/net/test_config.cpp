/*
 * Checks how the configuration singleton chooses its addresses: from environment variables when
 * they are set, otherwise from built-in defaults, and how the server base switches between host
 * name and numeric address. The singleton and the environment are shared by the whole process, so
 * each test puts both back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "net/CZQConfig.h"

TEST(Config, DefaultsComeFromTheEnvironmentWhenSet)
{
    CZQConfig& c = CZQConfig::instance();
    setenv("CAFE_SERVER_BASE", "http://127.0.0.1:9/game", 1);
    setenv("CAFE_CONFIG_URL", "http://127.0.0.1:9/conf/check_config.html", 1);
    setenv("CAFE_LOG_URL", "http://127.0.0.1:9/_village/logging/upload_log.php", 1);
    c.resetToInitial();
    c.DownLoadConfig();
    // The base gains a closing slash, because request paths are appended to it directly; the other
    // two are complete addresses and stay as given.
    EXPECT_EQ(c.getUseServerUrl(), "http://127.0.0.1:9/game/");
    EXPECT_EQ(c.getCDNUrl(), "http://127.0.0.1:9/conf/check_config.html");
    EXPECT_EQ(c.getLogServerURL(), "http://127.0.0.1:9/_village/logging/upload_log.php");
    EXPECT_EQ(c.getSomeServer(), 3);
    EXPECT_TRUE(c.getIPMode());
    unsetenv("CAFE_SERVER_BASE");
    unsetenv("CAFE_CONFIG_URL");
    unsetenv("CAFE_LOG_URL");
    c.DownLoadConfig();
    EXPECT_EQ(c.getUseServerUrl().rfind("https://", 0), 0u);
    c.resetToInitial();
}

TEST(Config, ServerBaseSwitch)
{
    struct Case {
        const char* name;
        const char* base;
        bool ipMode;
        bool reset;
        const char* address;
        const char* expectedBase;
        bool expectedIpMode;
    };
    const Case cases[] = {
        {"reset returns to the default", "http://10.0.0.9:8080/", true, true, "", "http://127.0.0.1:9/", true},
        {"pinned success changes nothing", "http://127.0.0.1:9/", true, false, "10.1.2.3", "http://127.0.0.1:9/", true},
        {"pin keeps scheme and port", "http://127.0.0.1:9/", false, false, "10.1.2.3", "http://10.1.2.3:9/", true},
        {"no dot, no pin", "http://127.0.0.1:9/", false, false, "::1", "http://127.0.0.1:9/", true},
        {"not an address", "http://127.0.0.1:9/", false, false, "a.b/evil?", "http://127.0.0.1:9/", true},
        {"https is never pinned", "https://game.example.org/", false, false, "10.1.2.3", "https://game.example.org/", true},
    };
    CZQConfig& c = CZQConfig::instance();
    setenv("CAFE_SERVER_BASE", "http://127.0.0.1:9/", 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row starts from the initial state, so a base pinned by one row cannot reach the
        // next.
        c.resetToInitial();
        c.DownLoadConfig();
        c.setUseServerUrl(k.base);
        c.setIPMode(k.ipMode);
        c.fnDNSorIP_Change(k.reset, k.address);
        EXPECT_EQ(c.getUseServerUrl(), k.expectedBase);
        EXPECT_EQ(c.getIPMode(), k.expectedIpMode);
    }
    unsetenv("CAFE_SERVER_BASE");
    c.resetToInitial();
}
