#pragma once
// The NPC story window: one story told page by page, a title, a text in the page's colour, up to
// three portraits (NPCs with a face, pets, pictures) entering and leaving with an action, a sound
// and music per page. The player pages on and back or skips. It also sends the story's clearing
// (cafe/set_story), whose success sets the story's state.
//
// Files:
//   CSNGNpcStoryWnd.cpp         layout, opening and closing, pages, portraits, touches
//   CSNGNpcStoryWndServer.cpp   cafe/set_story
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "quests/CSNGStoryMgr.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQBaseSprite;

class CSNGNpcStoryWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/NPC.UI".
    enum Ctrl {
        kTitle = 8,   // label: the page's title
        kText = 9,    // label: the page's text, in the page's colour
        kSkip = 10,   // button: asks to skip the story (the back key presses it)
        kNext = 11,   // button: the next page; hidden on the last, where any touch ends the story
        kPrev = 12,   // button: the page before, shown from the second page
    };
    static constexpr const char* kLayout = "Data/UI/NPC.UI";
    static constexpr int kIndex = 9858;
    static constexpr int kSlots = 3;

    static constexpr const char* kCategory = "cafe";
    static constexpr const char* kSetStoryCommand = "set_story";
    static constexpr const char* kSetStoryGate = "CSNGNpcStoryWnd:953";

    CSNGNpcStoryWnd();
    ~CSNGNpcStoryWnd() override;

    static CSNGNpcStoryWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- opening, pages and portraits (CSNGNpcStoryWnd.cpp) ---
    void setShow_Story(bool show, const StoryMainData* story = nullptr);
    void setting_Story_At_Page(int page);
    void ImageAction(CZQBaseSprite* portrait, int action);
    void EndStory();
    void CBSkipPopup(engine::Node* sender, void* data);

    // --- cafe/set_story (CSNGNpcStoryWndServer.cpp) ---
    void set_story(const StoryMainData* story, int value);
    void recive_set_story(AsyncHttpClient* client, AsyncHttpResponse* response);

    const std::optional<StoryMainData>& getStory() const { return m_story; }
    int getPage() const { return m_page; }
    int getPageCount() const { return static_cast<int>(m_pages.size()); }
    // A slot's portrait and its face; null when the slot is empty.
    CZQBaseSprite* getPortrait(int slot) const;
    CZQBaseSprite* getFace(int slot) const;
    std::string_view kindName() const override { return "CSNGNpcStoryWnd"; }
    // "NPC story=2 page=1/2 portraits=NPC_boy+face": the layout, story, page and portraits.
    void describe(std::string& out) const override;

private:
    void removePortraits();
    // False when the portrait's script failed: the page stops there.
    bool setupPortrait(int slot, const StorySubData::Portrait& p);

    std::optional<StoryMainData> m_story;
    std::string m_portraitNames[kSlots];
    std::vector<StorySubData> m_pages;
    int m_page = 0;
    engine::RefPtr<CZQBaseSprite> m_portraits[kSlots];
    engine::RefPtr<CZQBaseSprite> m_faces[kSlots];
    // What the answer of cafe/set_story acts on: moved out on its first line.
    std::optional<StoryMainData> m_asked;
    int m_askedValue = 0;
};
