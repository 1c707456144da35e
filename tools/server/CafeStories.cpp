// The story command of CafeState: cafe/set_story sets a story's bit in the Story element of the
// login record's CF3, which later logins read back. 1 sets the cleared (C) bit, 0 the delivered
// (R) bit of a pet story.
#include <string>

#include "server/CafeState.h"
#include "server/CommandReply.h"

namespace testserver {

namespace {

constexpr int kOk = 1;
constexpr int kRefused = -1;
constexpr std::int64_t kPerAttribute = 30;
constexpr std::int64_t kStories = 300;

} // namespace

std::string CafeState::setStory(Cafe& c, const Args& a, std::int64_t now)
{
    // Fields: cafe, story number, 0 or 1.
    const std::int64_t story = a[1];
    const std::int64_t value = a[2];
    if (story < 1 || story > kStories || (value != 0 && value != 1))
        return reply(kRefused, now);
    const std::string name = (value == 1 ? "C" : "R") + std::to_string((story - 1) / kPerAttribute + 1);
    const std::int64_t bit = std::int64_t{1} << ((story - 1) % kPerAttribute);
    c.content.stories.set(name, c.content.stories.number(name) | bit);
    c.storiesChanged = true;
    return reply(kOk, now);
}

} // namespace testserver
