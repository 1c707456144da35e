/*
 * Keeps three independent texts behind virtual get and set pairs; a getter hands out its own copy,
 * so a text a caller has fetched doesn't change when the setter runs later, and the setters move
 * their argument in.
 */
#pragma once
#include <string>
#include <utility>

#include "engine/core/Ref.h"

// The player's social-network profile; three empty texts until a social sign-in.
class UserFacebookData : public engine::Ref {
public:
    virtual std::string getFacebookName() const { return m_FacebookName; }
    virtual void setFacebookName(std::string v) { m_FacebookName = std::move(v); }
    virtual std::string getFacebookId() const { return m_FacebookId; }
    virtual void setFacebookId(std::string v) { m_FacebookId = std::move(v); }
    virtual std::string getFacebookUrl() const { return m_FacebookUrl; }
    virtual void setFacebookUrl(std::string v) { m_FacebookUrl = std::move(v); }

private:
    std::string m_FacebookName;
    std::string m_FacebookId;
    std::string m_FacebookUrl;
};
