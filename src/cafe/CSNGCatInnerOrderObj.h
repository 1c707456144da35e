#pragma once
// The timed order hanging on a machine (child tag 2, or tag 19 as a finished product icon): it
// counts the order's time, tells its machine how to look, answers a tap and ends a seed order on
// the server. It is never registered in the manager's dictionaries.
#include <cstdint>
#include <string>

#include "cafe/CSNGCatInnerObj.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class SmithyOrder_Info;

class CSNGCatInnerOrderObj : public CSNGCatInnerObj {
public:
    // Child tag of the order on its machine.
    static constexpr int kTagOrder = 2;
    // Child tag of the progress piece of the server wait gauge.
    static constexpr int kTagGaugeFill = 102;

    // Seconds of work counted so far. Frames add fractions of a second, so the sum keeps them;
    // the record's Time gets the whole part.
    double ElapsedTime = 0;
    // Server second at which the order is done (a seed order of subtypes 2 and 4 holds its
    // duration instead).
    int32_t FinishTime = 0;
    int32_t StepCount = 0;
    int32_t Feed = 0;

    CSNGCatInnerOrderObj();
    ~CSNGCatInnerOrderObj() override;

    bool CreateInnerObj(CSNGObjectInfo* info) override;
    // Builds the order from a sprite file and the row it names; the record is made here.
    bool CreateInnerObj(const char* file, int frame, int type, int subtype, int mirror) override;

    // The per-frame timer, scheduled by CreateInnerObj on the own cafe.
    virtual void Update(float dt);
    // The parent's look from the order's state; `afterFavour` keeps the look while the parent
    // can still take favours today.
    void setMateralEffect(bool afterFavour);
    // A tap: toggles the object information while working; always true.
    bool IsTouchedEvent(engine::Node* view, engine::Point point) override;

    void CancelOrderObj();
    void SoledEffect();
    void DieMateralAnimate() {}
    virtual void UpgradeOrderObj() {}

    void ServerPostAnimateExpSprite();
    void AnimateExpSprite(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ServerPostCheckFavor();
    void CheckFavor(AsyncHttpClient* client, AsyncHttpResponse* response);

    virtual bool getDieTimeOver() const { return m_dieTimeOver; }
    virtual void setDieTimeOver(bool on) { m_dieTimeOver = on; }
    virtual bool getCheckFavor() const { return m_checkFavor; }
    virtual void setCheckFavor(bool on) { m_checkFavor = on; }
    virtual float getSoldeTime() const { return m_soldeTime; }
    virtual void setSoldeTime(float t) { m_soldeTime = t; }
    virtual int32_t getGold() const { return m_gold; }
    virtual void setGold(int32_t v) { m_gold = v; }
    virtual int32_t getFeed() const { return Feed; }
    virtual void setFeed(int32_t v) { Feed = v; }
    virtual int32_t getRewardGold() const { return m_rewardGold; }
    virtual void setRewardGold(int32_t v) { m_rewardGold = v; }
    virtual int32_t getRewardExp() const { return m_rewardExp; }
    virtual void setRewardExp(int32_t v) { m_rewardExp = v; }
    virtual SmithyOrder_Info* getSmithyInfo() const { return m_smithyInfo; }
    virtual void setSmithyInfo(SmithyOrder_Info* info) { m_smithyInfo = info; }
    virtual CZQBaseSprite* getEffects() const { return m_effects.get(); }
    virtual void setEffects(CZQBaseSprite* sprite) { m_effects = sprite; }

    std::string_view kindName() const override { return "CSNGCatInnerOrderObj"; }
    void describe(std::string& out) const override;

private:
    // Row values, the errand bubble and the own-cafe schedule, after the base built the node.
    void finishBuild(const char* bubble, bool placeBubble, int type);
    CSNGCatInnerObj* machine() const;
    void endGauge();

    bool m_dieTimeOver = false;
    bool m_checkFavor = false;
    float m_soldeTime = 0;
    int32_t m_gold = 0;
    int32_t m_rewardGold = 0;
    int32_t m_rewardExp = 0;
    SmithyOrder_Info* m_smithyInfo = nullptr;
    engine::RefPtr<CZQBaseSprite> m_effects;
    bool m_scheduled = false;
};
