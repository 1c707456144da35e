// cafe/set_story: 1 clears a story, 0 marks a pet story as delivered. Only Result 1 changes the
// story's state, to the value sent plus one.
#include "quests/CSNGNpcStoryWnd.h"

#include "cafe/CafeRequest.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"

// --- cafe/set_story ----------------------------------------------------------------------------

void CSNGNpcStoryWnd::set_story(const StoryMainData* story, int value)
{
    if (!story)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(story->SI).add(value);
    // What the answer acts on: the story sent, also when the window shows another one.
    m_asked = *story;
    m_askedValue = value;
    if (!m_story)
        m_story = *story;
    if (!cafereq::post(kSetStoryGate, kCategory, kSetStoryCommand, params, this,
                       httpresponse_selector(&CSNGNpcStoryWnd::recive_set_story), "CSNGNpcStoryWnd::recive_set_story"))
        m_asked.reset();
}

void CSNGNpcStoryWnd::recive_set_story(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::move(m_asked);
    m_asked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    CSNGStoryMgr::getInstance()->set_story(asked->SI, m_askedValue + 1);
}
