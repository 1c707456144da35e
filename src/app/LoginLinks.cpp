/*
 * Serves login state from statics built on first use; an unset link or a null store falls back to
 * them.
 */
#include "app/LoginLinks.h"

#include "net/KeptLoginAnswers.h"

LoginLinks& loginLinks()
{
    static LoginLinks links;
    return links;
}

KeptLoginAnswers& keptLoginAnswers()
{
    if (const auto& store = loginLinks().keptAnswers)
        if (KeptLoginAnswers* kept = store())
            return *kept;
    static KeptLoginAnswers own;
    return own;
}
