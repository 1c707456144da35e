#pragma once
// One row of the profile window's costume list: the icon of an owned costume of the shown part
// that is not worn, and a mark while it is the chosen one. A tap chooses it.
#include "data/AvataCosData.h"
#include "engine/core/Ref.h"
#include "ui/CZQScrollItemWnd.h"

class CSNGAvataCosItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kIcon = 79,    // image: the costume icon
        kSelect = 80,  // image: the chosen mark
    };

    CSNGAvataCosItemWnd();
    ~CSNGAvataCosItemWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds the row-th listed costume of the window's shown part; past the list the row keeps
    // what it showed.
    void setItemWnd(int row) override;

    CZQBaseSpriteWnd* getItemImage() const;
    CZQBaseSpriteWnd* getSelectImage() const;
    AvataCosData* getCosData() const { return m_cosData.get(); }

    std::string_view kindName() const override { return "CSNGAvataCosItemWnd"; }

private:
    engine::RefPtr<AvataCosData> m_cosData;
};
