#pragma once
// The story album of the album stand: every story in three tabs as photos, four to a spread, with
// what a locked story still needs. A photo zooms on a touch; a seen story replays.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "quests/CSNGStoryMgr.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGAlbum : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Album_new.UI". Slot s (0 to 3) adds 5 s to its four controls.
    enum Ctrl {
        kFrame = 1,        // image: slot 0's photo frame, its touch area (zooms the photo)
        kPicture = 2,      // image: slot 0's photo, takes no touch
        kCaption = 4,      // label: slot 0's caption
        kReplay = 5,       // button: replays slot 0's story when it was seen
        kSlotStep = 5,
        kPageLeft = 22,    // label: "- 2p+1 -"
        kPageRight = 23,   // label: "- 2p+2 -"
        kNextSpread = 24,  // button: the next spread
        kPrevSpread = 25,  // button: the spread before
        kTab1 = 27,        // radio: tab 1, pet stories
        kTab0 = 28,        // radio: tab 0, the cafe's stories
        kTab2 = 29,        // radio: tab 2, guest stories
        kClose = 30,       // button: closes (the back key too)
        kNewTab2 = 31,     // image: new mark of tab 2
        kNewTab0 = 88,     // image: new mark of tab 0
    };
    // The condition panel of slot s: the first control plus 14 s.
    enum Condition {
        kCondTitle = 33,     // label: the story's album text
        kCondBefore = 36,    // label: the prerequisite's title, green when seen
        kCondLevel = 39,     // label: the level asked, green when reached
        kCondDemand = 42,    // label: the pet or guest it needs, or the NPC's name
        kCondHow = 43,       // label: how it opens, or the friendliness asked
        kCondNow = 44,       // label: the NPC's present friendliness
        kCondMark = 45,      // image: the panel's lock
        kCondStep = 14,
    };
    static constexpr const char* kLayout = "Data/UI/Album_new.UI";
    static constexpr int kIndex = 9859;
    static constexpr int kSlots = 4;
    static constexpr int kTabs = 3;
    // A horizontal move of this many points turns the spread.
    static constexpr float kSwipe = 51;

    struct Entry {
        StoryMainData story;
        int state = 0;
    };

    CSNGAlbum();
    ~CSNGAlbum() override;

    static CSNGAlbum* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnAlbumShow(bool show);
    void fnSetStory();
    void fnSetClearStory();
    void fnTapMove(int control);
    void fnPageMove(int step, bool reset);
    void fnPicHid(int count);
    void fnPageMoveBtnView(int kind);
    void fnAlbumOpenCondition(int slot, const Entry& entry);
    void fnSetStoryClear(const Entry& entry, int control, bool seen);
    void fnSlotAction(int control);
    void fnStoryRePlay(int control);
    void fnPhotoAction(int control, float time, bool seen);
    void fnPhotoActionStop(int control);
    int fnScratchPageMove(engine::Point point) const;
    void fnAlbumPageMove();
    bool isStoryViewCheck(const Entry& entry) const { return entry.state == 1 || entry.state == 2; }
    // The slot of a control counted from `base` in steps of 5; -1 when it is none.
    static int getFindIndex(int control, int base);

    void setOpenStoryData(std::optional<int> story) { m_openStory = story; }
    const std::optional<int>& getOpenStoryData() const { return m_openStory; }
    bool getIsOpen() const { return m_shownOnce; }

    int getTab() const { return m_tab; }
    int getSpread() const { return m_spread; }
    int spreadCount() const;
    const std::vector<Entry>& entries(int tab) const { return m_lists[static_cast<std::size_t>(tab)]; }
    bool isZoomed() const { return m_zoomed >= 0; }
    std::string_view kindName() const override { return "CSNGAlbum"; }
    // "Album_new tab=1 spread=1/2 slots=4": the tab, spread and the slots shown.
    void describe(std::string& out) const override;

private:
    std::vector<Entry>& list() { return m_lists[static_cast<std::size_t>(m_tab)]; }
    // The entry a slot of the current spread shows; null past the list.
    Entry* entryAt(int slot);
    void undoZoom();
    void setLabel(int index, const std::string& text, engine::Color3B colour);
    void showControl(int index, bool show);

    std::array<std::vector<Entry>, kTabs> m_lists;
    bool m_filled = false;
    int m_tab = 1;
    int m_spread = 0;
    int m_zoomed = -1;  // the zoomed slot
    bool m_zooming = false;
    bool m_shownOnce = false;
    std::optional<engine::Point> m_swipeFrom;
    std::optional<int> m_openStory;
};
