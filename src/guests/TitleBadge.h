#pragma once
// The cafe-title badge of the windows (costume shop, profile, title window): four children of a
// host control, each centred on the host's horizontal middle — background, icon, frame and the
// grade-name label. The nodes are made on first use and kept by the caller; the host owns them.
// The avatar's own badge over its head is placed differently and lives in CZQAvataDisplay.cpp.
namespace engine {
class LabelTTF;
class Node;
}
class CZQBaseSprite;

struct TitleBadge {
    static constexpr int kBackgroundZ = 777;
    static constexpr int kIconZ = 778;
    static constexpr int kFrameZ = 779;
    static constexpr int kLabelZ = 780;
    // Frame the frame sprite shows without a title.
    static constexpr int kNoTitleFrame = 3;
    // Icon frames from here on are in the second icon sheet.
    static constexpr int kIconsPerSheet = 251;
    static constexpr const char* kNoTitleText = "No Title";

    // Children of the host; null until made, or when their script did not load.
    CZQBaseSprite* background = nullptr;
    CZQBaseSprite* icon = nullptr;
    CZQBaseSprite* frame = nullptr;
    engine::LabelTTF* label = nullptr;

    // Brings the four nodes up to date for a title (0: none). Without a title the icon hides, the
    // frame shows kNoTitleFrame and the label reads "No Title"; the background hides too unless
    // `keepBackground`. A sprite whose script does not load stops the badge there.
    void draw(engine::Node* host, int title, bool keepBackground = false);
    // Shows or hides all four.
    void setVisible(bool visible);
    // Forgets the nodes (the host is being torn down or rebuilt).
    void forget();
};
