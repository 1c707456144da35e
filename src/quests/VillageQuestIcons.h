#pragma once
// The pictures of the village quest windows: a sub-quest's icon by its event kind, and a reward's
// icon by its reward kind (shared by the quest window and the reward popup).
class CZQBaseSpriteWnd;
struct VQuestData;
struct VQuestReward;

namespace village_icons {

// Which developer message a missing object record shows: the quest window's Korean one, or the
// reward popup's plain one.
enum class MissingRecordText { Korean, Plain };

// Sets the icon of a sub-quest row; leaves it as it was for kinds without an icon.
void setSubQuestIcon(CZQBaseSpriteWnd* icon, const VQuestData& sub);
// Sets the icon of a reward; false (icon unchanged) when the reward has none.
bool setRewardIcon(CZQBaseSpriteWnd* icon, const VQuestReward& reward, MissingRecordText missing);
// The experience item of a reward list.
void setExperienceIcon(CZQBaseSpriteWnd* icon);

} // namespace village_icons
