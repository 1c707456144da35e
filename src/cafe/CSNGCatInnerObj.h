#pragma once
// One interior object on a map layer of the shown cafe: a sprite of the object pack bound to its
// instance record and to the table row that the record's (type, subtype, frame) names.
#include <cstdint>
#include <string>
#include <vector>

#include "cafe/CProductInfo.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGCatInnerOrderObj;
class ObjData;
namespace engine {
class RenderTexture;
}

class CSNGCatInnerObj : public CZQBaseSprite {
public:
    // Record types the base acts on.
    enum Type {
        kTypeCounter = 4,
        kTypeFridge = 5,
        kTypeMixer = 6,
        kTypeSnackBooth = 7,
        kTypeOven = 8,
        kTypeOrder = 9,
        kTypeTable = 10,
        kTypeChair = 11,
        kTypeWall = 12,
        kTypeFloor = 13,
        kTypeDoor = 14,
    };
    // Tints of a wall piece, unmirrored and mirrored.
    static constexpr uint8_t kWallShade = 240;
    static constexpr uint8_t kWallLit = 255;
    // Tag of the selection outline in the parent.
    static constexpr int kTagStroke = 100001;
    // Child tags: the pet-toy upgrade mark, the working animation, the quest guide arrow.
    static constexpr int kTagUpgradeMark = 8;
    static constexpr int kTagDirect = 9;
    static constexpr int kTagGuideArrow = 201;
    // Child tag of the disable text.
    static constexpr int kTagDisableText = 6;
    // DISABLETEXT kinds 0 to 4 name these text ids.
    static constexpr int kFirstDisableText = 3465;
    static constexpr int kDisableTextKinds = 5;

    // Where a buildable object stands: built, building, or built and waiting to be opened.
    enum class BuildState { Built, Building, Unopened };

    CSNGCatInnerObj();
    ~CSNGCatInnerObj() override;

    virtual void Create() {}
    // Binds the object to a record it then owns; false without a record or a table row.
    virtual bool CreateInnerObj(CSNGObjectInfo* info);

    CSNGObjectInfo* getObjInfo() const { return m_info.get(); }
    ObjData* getObjData() const { return m_row; }

    // Hit test in the parent's coordinates: the shown frame's touch rectangles (mirrored inside
    // the box when the record is), else nothing.
    bool IsTouch(const engine::Point& point) override;

    // The selection outline: the object drawn 24 times around itself into a render texture that
    // lives in the parent (tag kTagStroke), tinted green; null without a texture or a size.
    engine::RenderTexture* createStroke(int width, const engine::Color3B& colour, uint8_t opacity);
    void RemoveStroke();
    engine::RenderTexture* getStroke() const { return m_stroke.get(); }

    // The object's opacity and its children's; system buildings and gardens keep theirs unless
    // forced.
    virtual void setObjOpacity(uint8_t opacity, bool force);
    virtual void setPutSelectOpacity() { setObjOpacity(255, false); }

    // The working animation of a machine (child tag kTagDirect): 0 stops it and the object's own
    // animation, 2 starts the one of the machine's type, any other value only removes it.
    void setObjDirect(int direct);
    CZQBaseSprite* getDirect() const;
    // The machine was set working last (with or without a working animation to show).
    bool isWorking() const { return m_working; }

    // Flips the object: mode < 0 toggles, 0 unflips, > 0 flips.
    virtual void setMirrorEffrct(int mode);
    // A red text over the object for a few seconds; the text is shown as it stands.
    void setDisableText(int kind);
    void EndDisableText();
    // Whether guests can walk from the door to the object; a lock (child tag kTagLock) shows
    // while they cannot.
    void checkAttachAble(bool showText);
    static constexpr int kTagLock = 5;

    int getLayerIndex() const { return m_layerIndex; }
    void setLayerIndex(int index) { m_layerIndex = index; }
    bool isUnderConstruction() const { return m_buildState != BuildState::Built; }
    BuildState getBuildState() const { return m_buildState; }
    bool getCompleteFlag() const { return m_complete; }
    void setCompleteFlag(bool on) { m_complete = on; }
    bool getTouchSelect() const { return m_touchSelect; }
    void setTouchSelect(bool on) { m_touchSelect = on; }
    virtual bool getCompleteGrow() const { return m_completeGrow; }
    virtual void setCompleteGrow(bool on) { m_completeGrow = on; }
    virtual bool getInven() const { return m_inven; }
    virtual void setInven(bool on) { m_inven = on; }
    virtual bool getUseAttr() const { return m_useAttr; }
    virtual void setUseAttr(bool on) { m_useAttr = on; }

    std::string_view kindName() const override { return "CSNGCatInnerObj"; }
    void describe(std::string& out) const override;

    // --- production in machines (CSNGCatInnerObjProduction.cpp) ---
    // Child tags: the making icon, the finished product icons, the ingredients dropping in.
    static constexpr int kTagMakingIcon = 2;
    static constexpr int kTagFinishedIcon = 19;
    static constexpr int kTagIngredient = 11;
    // Finished products a machine may hold before it refuses another order.
    static constexpr int kMaxFinishedProducts = 50;
    // Finished icons shown over a machine; the rest wait hidden.
    static constexpr int kShownFinishedIcons = 5;

    // A login product order: still in work joins the queue, otherwise a finished icon.
    void AddProduct(CProductInfo* product);
    // The machine's production state once its login orders are in.
    void InitProduct();
    // Orders recipe `index` of object-data group 8 (0 refreshes the making icon); true when an
    // order was started.
    bool Making_Production(int index, bool withRibbon);
    bool create_sys_objs_order(ObjData* product, bool withRibbon);
    void create_sys_objs_order_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Moves the making product to the finished list when `done`; always lays the icons out again.
    void setComplet(bool done);
    // Collects the first finished product into storage; true when collected.
    bool Havest();
    void Commit_Production();
    void Commit_Production_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void cancel_sys_obj_order();
    void CB_cancel_sys_obj_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Re-reads the machine's orders from the server.
    void get_products();
    void get_products_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Buys one more queue slot; false when the maximum is reached, cash is short or the gate
    // refused.
    bool AddSlot();
    void AddSlot_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    const std::vector<engine::RefPtr<CProductInfo>>& getMakingProducts() const { return m_makingProducts; }
    // Finished icons in collect order (CSNGCatInnerOrderObj nodes).
    const std::vector<engine::RefPtr<CSNGCatInnerObj>>& getCompletProducts() const { return m_completProducts; }
    CSNGCatInnerOrderObj* getMakingIcon() const;
    const std::string& getLastCommand() const { return m_lastCommand; }
    ObjData* getCommitProductData() const { return m_commitProductData; }
    ObjData* getCancelProductData() const { return m_cancelProductData; }
    bool getTextVisible() const { return m_textVisible; }
    void setTextVisible(bool on) { m_textVisible = on; }
    bool getAddSlotCommunication() const { return m_addSlotCommunication; }
    void setAddSlotCommunication(bool on) { m_addSlotCommunication = on; }

    // --- placing and storing (CSNGCatInnerObjPlacing.cpp) ---
    // Virtual in this order; no kind overrides them.
    // The server id of a placement answer, taken as the record's and filed anew; 0 when none.
    virtual int ReadObjId(const char* xml);
    // The base does nothing here; the reply handlers of the same names take the answers.
    virtual void BuyObject() {}
    virtual void ChangeLook() {}
    // Into the inventory on the blocking road; the object leaves the map whatever the answer.
    virtual void InInvenObject_FromShop();
    virtual void InInvenObject_FromRedesign();
    virtual void ServerPostOutInvenObject();
    virtual void ServerPostOutInvenObjectOnlyOne();

    // Senders of the placement requests; the world view calls them once the object stands on the
    // map in edit mode. ServerPostBuyObject is true when the request went out.
    bool ServerPostBuyObject();
    void ServerPostChangeLook();
    void ServerPostSellObject();
    void ServerPostAllBuy();
    void BuyObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ChangeLook(AsyncHttpClient* client, AsyncHttpResponse* response);
    void OutInvenObjectOnlyOne(AsyncHttpClient* client, AsyncHttpResponse* response);
    void OutInvenObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void SellObject(AsyncHttpClient* client, AsyncHttpResponse* response);
    void AllBuy(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The buttons of the removal message of an expired pet toy or sofa.
    void CBPetToyAndSofaDeleteObj(engine::Node* node, void* data);
    void CBPetToyAndSofaTimeOver_GoShop(engine::Node* node, void* data);
    void setBuildState(BuildState state) { m_buildState = state; }

protected:
    // The build state and the wall tint after binding.
    void applyLook();

private:
    engine::RefPtr<CSNGObjectInfo> m_info;
    engine::RefPtr<engine::RenderTexture> m_stroke;
    ObjData* m_row = nullptr;
    int m_layerIndex = -1;
    BuildState m_buildState = BuildState::Built;
    bool m_touchSelect = true;
    bool m_complete = true;
    bool m_completeGrow = false;
    bool m_inven = false;
    bool m_useAttr = false;
    bool m_working = false;

    // Production state of a machine.
    CSNGCatInnerOrderObj* makeProductIcon(ObjData* row, uint32_t orderId, int32_t machineId) const;
    void dropUnconfirmedOrder();
    void takeIngredients(ObjData* recipe);
    std::vector<engine::RefPtr<CProductInfo>> m_makingProducts;
    std::vector<engine::RefPtr<CSNGCatInnerObj>> m_completProducts;
    std::string m_lastCommand;
    ObjData* m_commitProductData = nullptr;
    ObjData* m_cancelProductData = nullptr;
    bool m_textVisible = false;
    bool m_addSlotCommunication = false;
};
