#pragma once
// The prompt that invites the player to rate the game: on the store page, or through the
// platform's in-app review when the configuration page switches that on. The checks that wait
// while the prompt could show (quests, story, the monthly event) run when it closes.
#include "ui/CZQBaseSpriteWnd.h"

class VAZReviewPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_review.UI".
    enum Ctrl {
        kInAppText = 5,    // text of the in-app review face
        kClose = 8,        // close button (back-key close)
        kGoReview = 10,    // rate button
        kInAppImage = 15,  // picture of the in-app review face
        kStoreImage = 16,  // picture of the store-page face
    };
    // The level at which closing the prompt also checks the monthly event.
    static constexpr int kMonthlyEventLevel = 7;

    static constexpr const char* kLayout = "Data/UI/popup_review.UI";
    // Its index in the window table.
    static constexpr int kIndex = 259;

    void fnSetShow(bool show);
    int EventPro(stWndEventPrc event) override;
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

    // Day of the month (1..31, UTC) of a server time in seconds.
    static int dayOfMonth(uint32_t serverTime);

    std::string_view kindName() const override { return "VAZReviewPopupWnd"; }

private:
    // The configuration page asks for the platform's in-app review.
    static bool inAppReview();
    // In-app mode: whether to ask today, given the record's review count before this call.
    static bool askInApp(int previousReviewCount);
};
