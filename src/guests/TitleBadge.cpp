/*
 * Builds and refreshes a title badge on a host control, from the title's index to four placed
 * nodes. The draw call turns the index into an icon frame, a grade frame and a name text, then has
 * the three sprites made or reused by one helper and handles the label itself. The node pointers
 * live in the badge while the host owns the nodes, so they have to be forgotten when the host
 * drops its children.
 */
#include "guests/TitleBadge.h"

#include <string>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"
#include "pets/PetChildren.h"
#include "player/CSNGTitleMgr.h"

namespace {

// Heights above the host's middle, before the sprite's own drawing offset is taken off.
constexpr float kBackgroundLift = 17;
constexpr float kIconLift = 25;
constexpr float kFrameLift = 15;
// Puts the label 21 below the host's middle, while the three sprites are lifted above it.
constexpr float kLabelLift = -24 + 3;
constexpr float kLabelSize = 15;
constexpr float kLabelWidth = 152;
constexpr float kLabelHeight = 40;

// Makes (once) or reuses a badge sprite on the host, shows a frame (-1 keeps it) and places it.
// False when the script does not load.
bool place(CZQBaseSprite*& field, engine::Node* host, const char* script, int frame, float lift, int z)
{
    // A sprite made from another script cannot be reused. This happens when the icon moves between
    // its two sheets; the old child is dropped and the next block makes a new one.
    if (field && field->getSpriteInfo() && field->getSpriteInfo()->scriptName != script)
        petchild::dropChild(field);
    if (!field) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(script);
        if (!sprite)
            return false;
        host->addChild(sprite, z);
        field = sprite;
    }
    if (frame >= 0)
        field->ChangeFrame(static_cast<unsigned>(frame));
    const engine::Size size = host->getContentSize();
    const float dy = field->getSpriteInfo() ? field->getSpriteInfo()->offsetPoint.y : 0.0f;
    field->setAnchorPoint({0.5f, 0.5f});
    // For a host 100 high, a lift of 25 and a sprite offset of 5, y is 50 + 25 - 5 = 70.
    field->setPosition(size.width / 2, size.height / 2 + lift - dy);
    return true;
}

} // namespace

void TitleBadge::draw(engine::Node* host, int title, bool keepBackground)
{
    if (!host)
        return;
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    // Indices from 10000 on are no title, as 0 is.
    if (title < 0 || title > 9999)
        title = 0;
    // With no title or no title manager the lookups are skipped: icon frame 0, the no-title grade
    // frame and text 0 stand in.
    const int iconFrame = title != 0 && titles ? titles->getTitleIconFrame_At_TitleIndex(title) : 0;
    const int grade = title != 0 && titles ? titles->getTitleGradeFrame_At_TitleIndex(title) : kNoTitleFrame;
    const int gradeText = title != 0 && titles ? titles->getTitleGradeNameIdex_At_TitleIndex(title) : 0;

    if (!place(background, host, "avata_title_background.spr", -1, kBackgroundLift, kBackgroundZ))
        return;
    background->setVisible(title != 0 || keepBackground);
    // The second sheet starts again at 0: icon frame 250 is the last of the first sheet, and 251
    // becomes frame 0 of the second.
    const bool second = iconFrame >= kIconsPerSheet;
    const char* iconScript = second ? "avata_title_icon_b.spr" : "avata_title_icon.spr";
    if (!place(icon, host, iconScript, second ? iconFrame - kIconsPerSheet : iconFrame, kIconLift, kIconZ))
        return;
    icon->setVisible(title != 0);
    if (!place(frame, host, "avata_title_frame.spr", grade, kFrameLift, kFrameZ))
        return;
    frame->setVisible(true);

    std::string text = kNoTitleText;
    if (title != 0) {
        CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        text = texts ? texts->getLocalizationText(gradeText) : std::string();
    }
    const engine::Size size = host->getContentSize();
    if (!label) {
        // gameLabel passes the text through the language's digit rule itself.
        label = petchild::gameLabel(text, kLabelSize, {kLabelWidth, kLabelHeight});
        if (!label)
            return;
        label->setAnchorPoint({0.5f, 0.5f});
        host->addChild(label, kLabelZ);
    } else {
        // A reused label gets its string directly, so the digit conversion has to be applied here,
        // except for Chinese.
        auto& layer = appApi().CZQGameLayer;
        label->setString(layer.getLanguage() == "Language_zh" ? text : layer.fnPersianNumberChange(text));
    }
    label->setPosition(size.width / 2, size.height / 2 + kLabelLift);
    label->setVisible(true);
}

void TitleBadge::setVisible(bool visible)
{
    petchild::setShown(background, visible);
    petchild::setShown(icon, visible);
    petchild::setShown(frame, visible);
    petchild::setShown(label, visible);
}

// Clears pointers only and removes nothing from the host. If the host still held the nodes, the
// next draw would add a second set beside them.
void TitleBadge::forget()
{
    background = icon = frame = nullptr;
    label = nullptr;
}
