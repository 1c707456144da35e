#pragma once
// The loading-end flag: map objects run per-frame updates from creation, but act only once
// the loading chain of the shown cafe has ended.
#include <string>

#include "engine/core/Ref.h"

class Updata_User_Info : public engine::Ref {
public:
    // Created on first use, kept for the run.
    static Updata_User_Info* _instance;
    static Updata_User_Info* GetInstance();

    // The flag, read without creating the instance: no instance means nothing has ended loading.
    static bool loadingEnded() { return _instance && _instance->getGameLodingEnd(); }

    virtual std::string getUpdateUrl() const { return m_UpdateUrl; }
    virtual void setUpdateUrl(std::string url) { m_UpdateUrl = std::move(url); }
    virtual unsigned long getSetinTime() const { return m_SetinTime; }
    virtual void setSetinTime(unsigned long time) { m_SetinTime = time; }
    virtual bool getGameLodingEnd() const { return m_GameLodingEnd; }
    virtual void setGameLodingEnd(bool ended) { m_GameLodingEnd = ended; }

protected:
    Updata_User_Info() = default;

private:
    std::string m_UpdateUrl;
    unsigned long m_SetinTime = 0;
    bool m_GameLodingEnd = false;
};
