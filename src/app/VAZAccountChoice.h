#pragma once
// The account choice: a Google account signing in on a device that already has a device cafe
// may own two cafes. The pre-login answer names both; this window lets the player log in with
// one of them or delete one on the server (after a confirmation), which restarts the app.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;

enum eACCOUNT_TYPE : int {
    ACCOUNT_TYPE_DEVICE = 1,  // the device cafe (the second cafe of the pre-login answer)
    ACCOUNT_TYPE_GOOGLE = 2,  // the Google-linked cafe (the first)
};

// One cafe of the choice.
struct tagCAFEINFO {
    int32_t cafeId = 0;
    int32_t number = 0;         // shown in two labels
    std::string title;          // the decoded cafe title
    std::string loginId;        // sent as the login id, with its one trailing blank
    eACCOUNT_TYPE type = ACCOUNT_TYPE_DEVICE;
};

class VAZAccountChoice : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_account.UI".
    enum Ctrl {
        kGoogleNumberA = 10,   // Google-linked cafe: its number
        kGoogleNumberB = 9,    // ... the same number again
        kGoogleTitle = 11,     // ... its title
        kGoogleLogin = 12,     // ... log in with it
        kGoogleDelete = 103,   // ... delete it
        kDeviceNumberA = 20,   // device cafe: its number
        kDeviceNumberB = 19,   // ... the same number again
        kDeviceTitle = 21,     // ... its title
        kDeviceLogin = 22,     // ... log in with it
        kDeviceDelete = 104,   // ... delete it
    };
    // Message texts of the delete confirmation.
    enum Text {
        kTextDeleteTitle = 227,  // confirm
        kTextDeleteBody = 12149, // the cafe and everything in it will be deleted
    };
    static constexpr const char* kLayout = "Data/UI/popup_account.UI";
    static constexpr int kIndex = 9;
    // Message box kind of the delete confirmation: yes and no.
    static constexpr int kConfirmBoxType = 1;

    VAZAccountChoice();
    ~VAZAccountChoice() override;

    // The window of the running controller, or null.
    static VAZAccountChoice* shared();

    // Adds one cafe; an entry without a login id is dropped. Null texts count as empty.
    void fnSetAccount(eACCOUNT_TYPE type, int cafeId, int number, const char* title, const char* loginId);
    // Shown with at least two entries; otherwise (and when hidden) the entries are dropped.
    void setShow(bool visible, const char* kind);
    void fnSetUI(const tagCAFEINFO* cafe, CZQLabelTTFWnd* numberA, CZQLabelTTFWnd* numberB, CZQLabelTTFWnd* title);
    // The login for one picked cafe; false when it stopped before the hand-over.
    bool fnLogin(const tagCAFEINFO* cafe);
    // Deletes the cafe held as the one to delete; the app restarts after a result of 1.
    void DeleteCafe_AcountID();
    void initGameLayer(float dt);

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;

    const std::vector<std::unique_ptr<tagCAFEINFO>>& getEntries() const { return m_entries; }
    const std::string& getKind() const { return m_kind; }
    int getDeleteCafeId() const { return m_deleteCafeId; }

    std::string_view kindName() const override { return "VAZAccountChoice"; }

private:
    void ensureLayout();
    const tagCAFEINFO* firstOf(eACCOUNT_TYPE type) const;
    void loginWith(eACCOUNT_TYPE type);
    // The delete buttons ask first; yes deletes.
    void askDelete(eACCOUNT_TYPE type);
    void CBDeleteConfirmed(engine::Node* node, void* data);

    std::vector<std::unique_ptr<tagCAFEINFO>> m_entries;
    std::string m_kind;
    int32_t m_deleteCafeId = 0;
};
