#pragma once
// The gift balloon above the balloon stand of the player's own cafe: its server requests, the
// five-minute wait between balloons and the balloon's appearance. The server decides the gift and
// whether the balloon asks for a rewarded video first; the popup (SNGADBallonWnd) offers it.
#include <cstdint>
#include <functional>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "player/ZQBuffDataTypes.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQImageWnd;

class ZQBollonAdMgr : public CZQBaseSprite {
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Balloon states.
    static constexpr int kStateNone = -1;
    static constexpr int kStateFree = 0;
    static constexpr int kStateAd = 1;
    // Interior object type of the balloon stand.
    static constexpr int kBalloonObjectType = 81;
    // Seconds between balloons, kept across restarts in the "BallonAD" setting.
    static constexpr int kBalloonInterval = 300;
    // While no ad may be offered, the cycle asks again this often; a friend's map retries the show.
    static constexpr float kRecheckDelay = 10.0f;
    static constexpr float kFriendMapRetry = 20.0f;
    // The stand lifts its balloon this far above where it stands.
    static constexpr float kLift = 200.0f;
    // Levels from which the cycle starts.
    static constexpr int kCycleMinLevel = 5;
    // Monthly event mission counted by a watched balloon.
    static constexpr int kMonthMissionKind = 18;
    // Gift kind whose value names a mystery-store card.
    static constexpr int kGiftKindCard = 12;
    static constexpr const char* kEffectSprite = "event04_pet_regen.spr";
    static constexpr int kEffectZ = 100;
    // Tag of the one pending wait (the next show or the next check) on this node.
    static constexpr int kWaitTag = 0x0ba1;

    // The one manager, made on first use and kept for the run.
    static ZQBollonAdMgr* getShareUpgradeObjectData();
    static ZQBollonAdMgr* existing();
    // Drops the manager (tests); the next access makes a fresh one.
    static void DeleteShareUpgradeObjectData();

    ZQBollonAdMgr();
    ~ZQBollonAdMgr() override;

    std::string_view kindName() const override { return "ZQBollonAdMgr"; }

    virtual bool getBallonNowShow() const { return m_BallonNowShow; }
    virtual void setBallonNowShow(bool v) { m_BallonNowShow = v; }

    // The interior object manager hands over the balloon stand when it makes it.
    void fnSetBallonObj(engine::Node* object);
    // After the interior objects are placed: lift and hide the stand, and start the cycle.
    void fnSetBallonObjPos();

    void get_baloon_ad(bool blocking);
    void create_baloon_ad(bool blocking);
    void complete_baloon_ad(bool blocking, int watched);
    void get_baloon_ad_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void create_baloon_ad_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void complete_baloon_ad_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);

    // Starts the wait for the next balloon.
    void fnCompleteAfterReBallon(bool isLogin);
    void fnCompleteAfterReBallonReCheck();
    // Makes the balloon appear.
    void fnBallonShow();
    void fnEffectRemove();
    // The gift's icon in an image window.
    void fnLoadReardImg(CZQImageWnd* image);

    // A balloon text "flag,kind,value,subtype,frame,count": the flag "N" is a free balloon.
    void fnReadBallonText(const char* text);

    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    const tagPACKAGECELL& getGift() const { return m_gift; }
    engine::Node* getBallonObj() const { return m_object.get(); }
    engine::Node* getEffect() const { return m_effect.get(); }
    int getDayCount() const { return m_dayCount; }
    void setDayCount(int n) { m_dayCount = n; }
    int getWatched() const { return m_watched; }

private:
    bool levelAllowsRequests() const;
    void hideObject();
    void hidePopup();
    // Runs `step` after `delay` seconds, replacing any wait still pending.
    void wait(float delay, engine::SEL_CallFunc step);
    // The answer text of a blocking request, or of an asynchronous one that passed with Result 1.
    void readGetAnswer(const std::string& text);
    void readCreateAnswer(const std::string& text);
    void runCompletion(const std::string& text);
    // A create that got no answer is asked again when the next balloon would be due.
    void fnCreateRetry() { create_baloon_ad(false); }
    void ensureAttached();

    tagPACKAGECELL m_gift;
    // Held so that a stand rebuilt with its map cannot leave a dangling pointer here.
    engine::RefPtr<engine::Node> m_object;
    int32_t m_state = kStateNone;
    engine::RefPtr<CZQBaseSprite> m_effect;
    int32_t m_dayCount = 0;
    bool m_keptLogin = false;
    int32_t m_watched = 0;
    bool m_BallonNowShow = false;
};
