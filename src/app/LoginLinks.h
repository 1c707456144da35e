#pragma once
// Where the login reaches subsystems that are built after it: the settings window, the update
// notice popup and the favour lists. Each owner fills its entries when it lands; an empty entry
// is skipped exactly as when that object does not exist.
#include <functional>
#include <string>

class KeptLoginAnswers;

struct LoginLinks {
    // CSNGOptionWnd::setIsLogin: the settings window's logged-in mark.
    std::function<void(bool)> optionSetIsLogin;
    // CSNGOptionWnd::setAccount: the account id shown in the settings window.
    std::function<void(int accountId)> optionSetAccount;
    // The settings window's store of the kept login answers; unset, the login keeps them in
    // keptLoginAnswers() below until the settings window holds its own.
    std::function<KeptLoginAnswers*()> keptAnswers;

    // CZQWndControler::fnPopupUpdateInit(page): the update notice popup (0 update, 1 notice).
    std::function<void(int page)> popupUpdateInit;

    // CZQFavorInfoAdmin::fnGetfavorsToServer(cafeId, mode): the favour lists, blocking for mode 0.
    std::function<void(long cafeId, int mode)> favorLists;
};

// The one set of links of the process.
LoginLinks& loginLinks();

// The kept login answers: the settings window's store when it is linked, else the login's own.
KeptLoginAnswers& keptLoginAnswers();
