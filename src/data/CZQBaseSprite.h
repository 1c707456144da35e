#pragma once
// The sprite of the whole game, built from a sprite script: one image, a grid of cells or frames
// of a frame list, with its frame animation, anchor, additive blend and a sound at a moment of
// the animation. A script is read from the sprite pack that the name registry names, else from
// its ".spr" file.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/AnimateEx.h"
#include "data/ByteCursor.h"
#include "data/CZQSpriteReadInfo.h"
#include "data/SPRITEINFO.h"
#include "data/SpriteFrameEx.h"
#include "engine/core/Array.h"
#include "engine/render/Sprite.h"

class CZQBaseSprite : public engine::Sprite {
public:
    // Visible part of the screen, in design points, and the margin kept drawn around it.
    static constexpr float kScreenWidth = 800;
    static constexpr float kScreenHeight = 480;
    static constexpr float kCullMargin = 150;
    // Blend of the "screen" effect: GL_SRC_COLOR, GL_ONE.
    static constexpr engine::BlendFunc kScreenBlend{768, 1};

    // `kept` is the subclasses' own switch; this class does not read it.
    explicit CZQBaseSprite(bool kept = false);
    ~CZQBaseSprite() override;
    // The built sprite, autoreleased; null (nothing left over) when the script does not build.
    static CZQBaseSprite* create(const char* name);

    bool init() override;

    // 1 when the sprite was built from the script of that name, 0 when not.
    virtual int AddSpriteScriptInfo(const char* name);
    // The same with the script's image file and frame-name pattern replaced.
    virtual int AddSpriteScriptInfo(const char* name, const char* fileName, const char* realName);
    virtual void SaveSpriteScriptInfo() {}
    virtual void StartAnimation();
    virtual void StopAnimation();
    // The point (parent space) lies in the bounding box.
    virtual bool IsTouch(const engine::Point& point);
    using engine::Sprite::setOpacity;
    using engine::Sprite::setScale;
    using engine::Sprite::setRotation;
    // With `frames`, also the animation frames, when the script's record is in the read cache.
    virtual void setOpacity(uint8_t opacity, bool frames);
    virtual void setScale(float scale, bool frames);
    virtual void setRotation(float degrees, bool frames);
    virtual bool getNotCurling() const { return m_notCulling; }
    virtual void setNotCurling(bool on) { m_notCulling = on; }

    // Builds from a parsed pack record; 0 for a null record or a make-type-2 first frame missing.
    int AddSpriteScriptReadInfo(const char* name, const CZQSpriteReadInfo* info);
    // The same as building from a copy of the record with its image file and frame-name pattern
    // set to these (each when not null), without copying the record's frames.
    int AddSpriteScriptReadInfo(const char* name, const CZQSpriteReadInfo* info, const char* fileName,
                                const char* realName);
    // Builds from the binary record at the cursor and leaves the cursor past it.
    int AddSpriteScriptBinary(ByteCursor& cursor, const char* name);
    int AddSpriteScriptBinary(ByteCursor& cursor, const char* name, const char* fileName, const char* realName);
    // Builds this sprite as a copy of a built one.
    int CopySprite(const CZQBaseSprite* source);

    // Shows animation frame n (make types 1 and 2).
    void ChangeFrame(unsigned n);
    void fnDelayStartAnimetion(float delay, float scaleFrom, float scaleDelta, float scaleDuration);
    void CBDelayStartAnimetion();
    // Total animation time in whole milliseconds, summed as the script wrote the delays.
    int getAniTime() const;
    // Sum of the frames' current delays, in seconds.
    float getAniFrameTotalTime() const;
    // Stores the colour in every frame; the animation shows its complement.
    void setAniColor(const engine::Color3B& colour);
    void setAniScale(float scale);
    // Runs a copy of the action on every child sprite, deepest first.
    void fnChilerenAction(engine::ActionInterval* action);
    // Fits the current frame into a parent box of width x height.
    void fnImgSort(int width, int height, float extraScale);
    void setGray(bool on);
    void setGreen(bool on);
    void SetOffsetPoint(float x, float y);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& world) override;
    std::string_view kindName() const override { return "CZQBaseSprite"; }

    const SPRITEINFO* getSpriteInfo() const { return m_info.get(); }
    uint16_t getCurFrame() const { return m_curFrame; }
    AnimateEx* getAnimation() const { return m_animation.get(); }
    // Frames may be shared with sprites of the same record: change them through this class.
    const engine::RefArray<SpriteFrameEx>& getAniFrames() const { return m_aniFrames; }
    const engine::RefArray<engine::SpriteFrame>& getBaseFrames() const { return m_baseFrames; }
    bool isKept() const { return m_kept; }
    bool isGray() const { return m_gray; }
    bool isGreen() const { return m_green; }
    // Whether drawing would skip the sprite this frame.
    bool isCulled() const;
    // For a sprite made with new: hands the creator's reference to the pool now, as a build
    // would, so that no later build hands over a second one.
    void handCreatorReferenceToPool() { autoreleaseOnce(); }

    // A name given as the pieces it is joined from, so that a check builds no string.
    using NamePieces = std::initializer_list<std::string_view>;
    // Built from this cached record, as it is now, with these names.
    bool isBuildOf(const CZQSpriteReadInfo& record, std::string_view name, NamePieces fileName,
                   NamePieces realName) const;
    // A detached sprite built from `record` put back as that build left it: first frame, no
    // actions, white, opaque, shown, unmirrored, unturned, unscaled, at the origin, z 0, no tag,
    // culled as usual, its frames as built. False, and nothing changed, when that cannot be
    // promised (a parent, children, a shader on, the record changed or its shared frames no
    // longer kept): build anew.
    // Only its own animation runs when the rewind keeps it parked: the next `StartAnimation`
    // restarts it in place, and an entry into a running scene without one drops it, so the
    // sprite acts as a new build either way (a motion switch then costs no action churn).
    bool rewindToBuilt(const CZQSpriteReadInfo& record);
    // The clean-up of a sprite put aside for `rewindToBuilt`: as `cleanup`, but its animation
    // stays, paused, when it is the only action.
    void cleanupKeepingAnimation();
    void onEnter() override;

private:
    // The tag of the action `StartAnimation` runs.
    static constexpr int kAnimationActionTag = 0x414E494D;
    // The running action, when the animation's is the only one.
    engine::Action* onlyAnimationAction() const;

    enum class AnchorRule { FromType, AsStored };
    class FrameNames;

    int buildFromXml(const char* name, const char* fileName, const char* realName);
    // `realName` replaces the pattern of every make type (AnyType) or of make type 2 only.
    enum class PatternRule { AnyType, CacheOnly };
    int buildFromRecord(const char* name, const CZQSpriteReadInfo& record, AnchorRule rule, const char* fileName,
                        const char* realName, PatternRule patternRule = PatternRule::CacheOnly);
    // `shareable`: a cached record, whose make-type-2 frames sprites share (nothing else is).
    int build(std::unique_ptr<SPRITEINFO> info, const std::vector<SpriteFrameInfo>& frames, bool keepRotation,
              const CZQSpriteReadInfo* shareable = nullptr);
    // Frames shared with other sprites become this sprite's own copies before it changes them.
    void ownFrames();
    void startBuild(std::unique_ptr<SPRITEINFO> info);
    // What a build from shared frames knows already: the frame list's path and frame number 1.
    struct KnownStart {
        const std::string* listPath = nullptr;
        engine::SpriteFrame* first = nullptr;
    };
    bool createByMakeType(const FrameNames& names, std::string& scratch, const KnownStart& known);
    bool createFrameSprite(bool grid);
    bool createCacheSprite(const FrameNames& names, std::string& scratch, const KnownStart& known);
    void finishAnimation(int totalMs);
    // The cached frame of that number (or of the source name); `scratch` holds the name.
    engine::SpriteFrame* cachedFrame(int number, const std::string& source, const FrameNames& names,
                                     std::string& scratch) const;
    const CZQSpriteReadInfo* cachedRecord() const;
    void autoreleaseOnce();
    void applyShader(bool on, const std::string& fragment);

    std::unique_ptr<SPRITEINFO> m_info;
    uint16_t m_curFrame = 0;
    engine::RefPtr<AnimateEx> m_animation;
    engine::RefArray<engine::SpriteFrame> m_baseFrames;
    engine::RefArray<SpriteFrameEx> m_aniFrames;
    bool m_kept = false;
    bool m_gray = false;
    bool m_green = false;
    float m_delayScaleFrom = 0, m_delayScaleDelta = 0, m_delayScaleDuration = 0;
    bool m_notCulling = false;
    // The window test's answer for the parent of this serial under the link of this version.
    mutable uint64_t m_windowParent = 0;
    mutable uint64_t m_windowLinkVersion = 0;
    mutable bool m_parentIsWindow = false;
    bool m_autoreleased = false;
    bool m_sharedFrames = false;
    std::size_t m_sharedSince = 0;  // the frame cache's removals when the frames were shared
    // The stamp of the cached record the last build read; 0 when it read none.
    uint64_t m_builtStamp = 0;
    bool m_parkedAnimation = false;  // the rewind kept the animation's action for the next start
};
