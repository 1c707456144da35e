// The favour manager's title badge: a friend's cafe title above a map target's profile balloon.
#include <string>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"
#include "guests/TitleBadge.h"
#include "player/CSNGTitleMgr.h"
#include "social/CZQFavorInfoAdmin.h"

namespace {

// Heights above the node's middle, before the sprite's own drawing offset is taken off.
constexpr float kBackgroundLift = 17;
constexpr float kIconLift = 25;
constexpr float kFrameLift = 15;
constexpr float kLabelLift = -24 + 3;
// The badge draws above the target's profile balloon.
constexpr float kBalloonLift = 110;
constexpr float kLabelSize = 15;
constexpr float kLabelWidth = 152;
constexpr float kLabelHeight = 40;
// Title indices from 10000 on are no title (the table's own range ends below).
constexpr int kLastTitle = 9999;
constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
constexpr const char* kChinese = "Language_zh";

// A new sprite of the script on the node, at its frame (-1: the script's own) and lift. Null when
// the script does not load.
CZQBaseSprite* addLayer(engine::Node* node, const char* script, int frame, float lift, int tag)
{
    CZQBaseSprite* sprite = CZQBaseSprite::create(script);
    if (!sprite)
        return nullptr;
    node->addChild(sprite, tag, tag);
    if (frame >= 0)
        sprite->ChangeFrame(static_cast<unsigned>(frame));
    const engine::Size size = node->getContentSize();
    const float dy = sprite->getSpriteInfo() ? sprite->getSpriteInfo()->offsetPoint.y : 0.0f;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(size.width / 2, size.height / 2 + lift - dy + kBalloonLift);
    return sprite;
}

void addLabel(engine::Node* node, const std::string& text)
{
    const bool chinese = appApi().CZQGameLayer.getLanguage() == kChinese;
    engine::LabelTTF* label = engine::LabelTTF::create(text, chinese ? "" : kFont, kLabelSize,
                                                       {kLabelWidth, kLabelHeight}, engine::TextHAlignment::Center,
                                                       engine::TextVAlignment::Center);
    if (!label)
        return;
    const engine::Size size = node->getContentSize();
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2 + kLabelLift + kBalloonLift);
    node->addChild(label, TitleBadge::kLabelZ, TitleBadge::kLabelZ);
}

} // namespace

// New layers on every call: each balloon is built once and thrown away with its target's effect.
void CZQFavorInfoAdmin::setting_TitleImage(engine::Node* node, int title)
{
    if (!node)
        return;
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    if (title < 1 || title > kLastTitle || !titles) {
        CZQBaseSprite* frame = addLayer(node, "avata_title_frame.spr", TitleBadge::kNoTitleFrame, kFrameLift,
                                        TitleBadge::kFrameZ);
        if (!frame)
            return;
        frame->setVisible(true);
        addLabel(node, TitleBadge::kNoTitleText);
        return;
    }
    if (!addLayer(node, "avata_title_background.spr", -1, kBackgroundLift, TitleBadge::kBackgroundZ))
        return;
    const int icon = titles->getTitleIconFrame_At_TitleIndex(title);
    const bool second = icon >= TitleBadge::kIconsPerSheet;
    if (!addLayer(node, second ? "avata_title_icon_b.spr" : "avata_title_icon.spr",
                  second ? icon - TitleBadge::kIconsPerSheet : icon, kIconLift, TitleBadge::kIconZ))
        return;
    if (!addLayer(node, "avata_title_frame.spr", titles->getTitleGradeFrame_At_TitleIndex(title), kFrameLift,
                  TitleBadge::kFrameZ))
        return;
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    const std::string grade = texts ? texts->getLocalizationText(titles->getTitleGradeNameIdex_At_TitleIndex(title)) : "";
    addLabel(node, appApi().CZQGameLayer.fnPersianNumberChange(grade));
}
