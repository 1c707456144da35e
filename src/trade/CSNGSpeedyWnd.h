#pragma once
// The express delivery picker: during a bought period the player chooses the goods the speedy pet
// fetches and how many (1 to 10), sees the period's time left and an estimate, and sends the run
// for gold (quest_speedy/create_quest_speedy).
#include <cstdint>
#include <memory>
#include <string>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGSpeedy_Stroage;
class ObjData;
struct SpeedyObjInfo;

class CSNGSpeedyWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Popup_speedy.UI".
    enum Ctrl {
        kStorage = 1,   // window: the storage browser
        kClose = 3,     // button: closes; the back key presses it
        kChosen = 4,    // window: the chosen goods' panel
        kMinus = 5,     // button: one fewer
        kPlus = 6,      // button: one more
        kItem = 7,      // image: the chosen goods
        kCount = 8,     // label: the count to send
        kEstimate = 11, // label: text 203 with the low and high estimate
        kTime = 13,     // label: the period's time left
        kSend = 14,     // button: sends the run
    };
    enum Text {
        kTextDays = 200, kTextHours = 201, kTextMinutes = 202, kTextEstimate = 203,
        kTextFullTitle = 270, kTextMaterialsFull = 271, kTextProductsFull = 272,
    };
    static constexpr const char* kLayout = "Data/UI/Popup_speedy.UI";
    static constexpr int kIndex = 190;
    static constexpr int kMostUnits = 10;

    struct Estimate {
        int low = 0;
        int high = 0;
    };
    // The estimate for goods worth `gold`, `count` of them.
    static Estimate estimateFor(int gold, int count);
    // The gold a run of `count` of them costs.
    static int costFor(int gold, int count);
    // `count` more fit in a storage holding `stored` of `capacity`.
    static bool fits(int stored, int capacity, int count);
    // The time-left text of `r` seconds.
    static std::string timeText(int64_t r);

    static CSNGSpeedyWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGSpeedyWnd"; }

    void setshow_Speedy(bool show);
    void setSelectObj(SpeedyObjInfo* entry);
    void setExpectAmount();
    void setClear(bool shown);
    void tick(float dt);
    void create_quest_speedy();
    void recive_create_quest_speedy(AsyncHttpClient* client, AsyncHttpResponse* response);

    SpeedyObjInfo* getSelectSpeedyObj() const { return m_selected; }
    int getCount() const { return m_count; }
    const Estimate& getEstimate() const { return m_estimate; }
    CSNGSpeedy_Stroage* getStorage() const { return m_storage; }

private:
    void send();

    CSNGSpeedy_Stroage* m_storage = nullptr;
    SpeedyObjInfo* m_selected = nullptr;
    int m_count = 1;
    Estimate m_estimate;
    // The run asked: goods and count, moved out by the answer.
    struct Asked {
        ObjData* goods = nullptr;
        int count = 0;
    };
    std::unique_ptr<Asked> m_asked;
};
