#pragma once
// The mystery store's loader: a window the controller makes once and never shows. It loads the
// store's state from the login's kept answer or from the server, and can open the store after.
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;

class CSNGMedalWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/Medal.UI";
    static constexpr int kIndex = 202;

    CSNGMedalWnd();
    ~CSNGMedalWnd() override;

    // The loader of the running controller, or null.
    static CSNGMedalWnd* shared();

    bool ReadScriptInfo(const char* path) override;

    // From login: the kept answer, never opening the store. Otherwise the server's answer, which
    // opens the store when openStore is set.
    void get_card_info(bool fromLogin, bool openStore);
    // A fresh read on the next frame, once: a caller's answer that found the counts stale is
    // still being handled.
    void askRecount();
    // Applies an answer text to the store's state; the result code (Result, 0 without one).
    static int ReadServerData_MedalData(const char* answer);

    std::string_view kindName() const override { return "CSNGMedalWnd"; }

private:
    void recive_get_card_info(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnRecount(float dt);

    bool m_openAsked = false;  // the request in flight opens the store
};
