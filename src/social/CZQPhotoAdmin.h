#pragma once
// The profile photo manager: a list of profile-picture records and the flag the game layer's
// picture download raises before it fetches a missing file. Its one-second tick loads the first
// waiting record's picture when the player is signed in with the SNS platform, then lowers the
// flag. Nothing registers records today, so the tick only lowers the flag.
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "engine/core/Node.h"
#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class CZQPhotoAdminData : public CZQBaseSprite {
public:
    enum State { kWaiting = 0, kDone = 2 };
    // The user id is cut to this many characters.
    static constexpr std::size_t kMaxUserId = 511;

    ~CZQPhotoAdminData() override;

    const std::string& getUserId() const { return m_userId; }
    void setUserId(const std::string& id) { m_userId = id.substr(0, kMaxUserId); }
    std::string url;                        // the download address
    engine::RefPtr<engine::Sprite> picture; // null until loaded
    int state = kWaiting;

private:
    std::string m_userId;
};

class CZQPhotoAdmin : public engine::Node {
public:
    static constexpr float kTickSeconds = 1.0f;

    // The first call makes it, empty and with the flag down, and starts its tick.
    static CZQPhotoAdmin* getShareLocalizaion();
    static void destroyShared();

    bool getFileDownLoad() const { return m_fileDownLoad; }
    void setFileDownLoad(bool on) { m_fileDownLoad = on; }
    void addRecord(CZQPhotoAdminData* record);
    const engine::RefArray<CZQPhotoAdminData>& getRecords() const { return m_records; }
    // Frees every record.
    void fnDestroy();

    void tick(float dt);
    std::string_view kindName() const override { return "CZQPhotoAdmin"; }

private:
    CZQPhotoAdmin() = default;
    ~CZQPhotoAdmin() override;

    engine::RefArray<CZQPhotoAdminData> m_records;
    bool m_fileDownLoad = false;
};
