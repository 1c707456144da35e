#pragma once
// The effects every feature plays over the screen: reward icons that burst out, bounce and curve
// into the HUD counter of their kind with a number sign at the counter, items flying into the
// storage gauge, sparkles, text pops, rising icons, the build-complete burst and the slide-in of
// a collected pet picture. Each node it makes lives on the window controller's layer (or the
// parent it is given) and removes itself through EndEffect when its last action ends.
//
// The drop kind most entry points take is the frame of "drop_icon.spr" and picks the HUD control
// the icons fly to. Points are design-resolution screen points, origin bottom left.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class CDelayEffectInfo;
class CZQBaseSprite;
class ObjData;

namespace engine {
class ActionInterval;
class FiniteTimeAction;
class LabelAtlas;
class LabelTTF;
class Node;
}

class CZQEffectAction : public engine::Ref {
public:
    // Where effect nodes go on the window controller's layer; touch routing skips the tag.
    static constexpr int kEffectZOrder = 100000;
    static constexpr int kEffectTag = 100;
    static constexpr float kScreenWidth = 800;
    // The reward icons (a drop kind is a frame of kDropIcon) and the default gain sound, shared
    // with the reward tables that show the same icons.
    static constexpr const char* kDropIcon = "drop_icon.spr";
    static constexpr const char* kStampIcon = "icon_stamp_a.spr";
    static constexpr const char* kPetCardIcon = "hotel_icon_petcard_c.spr";
    static constexpr const char* kGainExpSound = "Data/Sound/gain_exp.mp3";

    // Created on first use; lives for the whole run.
    static CZQEffectAction* GetInstance();

    CZQEffectAction();
    ~CZQEffectAction() override;

    virtual bool getisEffectIng() const { return m_isEffectIng; }
    virtual void setisEffectIng(bool on) { m_isEffectIng = on; }

    // --- fly-outs to the HUD -------------------------------------------------------------------
    // Up to 10 drop icons of the kind fly to its counter, then the number sign shows there.
    // `unused` is not read; `reverse` is never set by the game and changes nothing.
    void SetEffectActionUI(engine::Point point, int kind, float unused, float delay, int amount, bool reverse = false);
    // One icon (the sprite's script and frame, else the kind's drop icon) with an optional caption
    // and buff marks; storage kinds 2 and 3 show the storage gauge with the gain.
    void SetEffectActionUI_withStorage(CZQBaseSprite* sprite, engine::Point point, int kind, float unused1,
                                       float unused2, int amount, int storageKind, bool buff, float scale,
                                       const char* text, int red, int green, int blue);
    void SetEffectActionUI_withStorage_ForFileName(const char* file, int frame, engine::Point point, int kind,
                                                   float unused1, float unused2, int amount, int storageKind);
    // One icon per unit of the amount, at most 20, 0.1 s apart.
    void SetEffectActionUI_withErrand(CZQBaseSprite* sprite, engine::Point point, int kind, float unused1,
                                      float unused2, int amount, int storageKind);
    void SetEffectActionUI_TourBusPoint(CZQBaseSprite* sprite, engine::Point point, int kind, float unused1,
                                        float unused2, int amount);
    void SetEffectActionUI_Object(CZQBaseSprite* sprite, engine::Point point, int kind, float unused1, float unused2,
                                  int amount, int type, int subtype, int frame);
    void SetEffectActionUI_RareItem(ObjData* item, engine::Point point);
    void SetEffectActionUI_Stamp(engine::Point point, float unused1, float unused2);
    void SetEffect_TextIcon_Ani(CZQBaseSprite* sprite, engine::Point point, int kind, float unused, float delay,
                                const char* text, int amount, int red, int green, int blue);
    // Only for a negative amount: the sign at the kind's counter.
    void SetEffect_Number_Down_Action(engine::Point point, int kind, float unused, int amount);
    // One run of a sparkle; a null file plays "light_enter_a.spr".
    void SetSparkEffect(engine::Point point, const char* file);
    // Adds the amount label ("+%d", "%d" when negative) to the parent; null without a parent or
    // without the character map. The point and floats are not read.
    engine::LabelAtlas* SetEffectNum(engine::Point point, int kind, float unused1, float unused2, engine::Node* parent,
                                     int amount);

    // --- effects in place ----------------------------------------------------------------------
    // An icon with its amount rises above a map node (tag 20200), or from a point of the parent.
    void SetEffectAction_UpAni(engine::Node* parent, int kind, float unused, float delay, int amount, const char* file,
                               int unusedInt);
    void SetEffectAction_UpAni(engine::Node* parent, engine::Point point, int kind, float unused, float delay,
                               int amount, const char* file, int tag);
    void SetEffect_BuildComplete(engine::Node* parent, engine::Node* object, engine::Point point);
    // Type 1 "star_eff01.spr", 2 "star_eff02.spr", 3 "eff_garden_a.spr"; others play nothing.
    void SetDelayStarEffect(engine::Point point, int type, float delay);
    // Always at (400, 243), whatever point is passed.
    void SetEffect_Text_Up(engine::Point point, const char* text, engine::Color3B colour);
    void SetEffect_Text_Up_ToTarget(engine::Node* target, engine::Point point, const char* text, float fontSize,
                                    float scale, engine::Color3B colour);
    // Sets the effect-in-progress flag until the text goes.
    void SetEffect_Text_NoMove(engine::Point point, const char* text, int red, int green, int blue);
    void fnSetEffect_Get_PetImg(const char* file, int frame);

    // --- action callbacks ----------------------------------------------------------------------
    // Removes a finished node (with its children); a non-null data plays a sparkle where it was.
    void EndEffect(engine::Node* node, void* data);
    // Plays the sound and the sparkle of a CDelayEffectInfo; the action owns the record.
    void DelaySubEffect(engine::Node* sender, void* record);
    // Shows the storage gauge and counts one more item on it.
    void DelayStorageGageWnd_Show();
    // Opens the pet-collection help the first time only.
    void fnOpenHelpWindow();

    // Returns the last effect position and resets it to (0,0).
    engine::Point getLast_Effect_Pos();
    // A caller notes where its reward came from, for the next reader of the position.
    void setLast_Effect_Pos(engine::Point point) { m_lastEffectPos = point; }

    // The drop icon of a kind, or the given sprite's script and frame; null when nothing loads.
    static CZQBaseSprite* makeIcon(CZQBaseSprite* sprite, const char* defaultScript, int frame);

private:
    static CZQEffectAction* s_instance;

    // Adds to the window controller's layer; false (node not kept) without a controller.
    static bool addToLayer(engine::Node* node, int zOrder = kEffectZOrder, int tag = kEffectTag);
    // The caption rule: font by language, digits converted, black stroke and shadow.
    static engine::LabelTTF* makeCaption(const char* text, float size, float blur);
    // The caller's point raised by 10, with the lrand48 jitter when asked.
    static engine::Point startPoint(engine::Point point, bool jitter);
    // Burst, three bounces and the curve to the target (WELL512a draws); with the pause of 1 s
    // before the curve unless `pause` is false.
    static engine::FiniteTimeAction* threeBounce(bool pause);
    static engine::ActionInterval* curveTo(engine::Point start, engine::Point target, float duration,
                                           bool controlsAbove = false);
    engine::FiniteTimeAction* endAction(bool sparkle);
    // A caller's delay that could never run out (not finite) counts as none.
    static float safeDelay(float delay);

    struct SignOptions {
        float delay = 0;
        bool driftUp = false;
        bool needle = false;      // the storage gauge's needle moves when the sign fades in
        bool labelLeft = false;   // the label sits 30 points further left
        bool labelOnly = false;   // the icon copy stays transparent
        float scale = 1;
        bool withLabel = true;
    };
    // The sign of the storage flights: its gauge needle, its label and its drift.
    static SignOptions storageSign(int kind, int storageKind, float delay);
    // The number sign: a copy of the icon at the target, clamped to the screen, with the amount.
    void numberSign(const std::string& script, int frame, engine::Point target, int amount, const SignOptions& o);

    engine::Point m_lastEffectPos;
    bool m_isEffectIng = false;
};
