#pragma once
// The pet hotel's list popup: the lineup a gacha type can draw now (mode 0), the cafe pets that
// may change places with the lodger of the info popup (mode 1, whose swap goes to the server),
// and the two pets after a swap side by side (mode 2).
#include <vector>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "pets/CZQPet.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
struct HotelGachaItemInfo;

// One row of the list: a lineup row's picture and name, or a cafe pet's standing copy.
class CSNGPetSelectItemWnd : public CZQScrollItemWnd {
public:
    // Row control indices.
    enum Ctrl {
        kPicture = 4,   // image: the row's picture, or the stand of the pet's copy
        kSelection = 6, // image: shown on the selected pet
        kName = 7,      // label: the row's or the pet's name
        kIcon = 13,     // image: the pet's errand material
    };
    ~CSNGPetSelectItemWnd() override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGPetSelectItemWnd"; }

    CZQPet* getSelectPet() const { return m_pet.get(); }
    void setItemSelectImage(bool on) { setShown(kSelection, on); }

private:
    engine::RefPtr<CZQPet> m_pet;
    CZQPet* m_copy = nullptr; // a child of the row
};

class CSNGPetHotelPetSelectWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_petselect.UI".
    enum Ctrl {
        kRow = 9,        // the list's row template
        kSwap = 23,      // button: the swap (mode 1)
        kFrame = 48,     // image: frame 1 in mode 0, else 0
        kTitle = 49,     // label: the mode's title
        kClose = 50,     // button: closes (mode 1)
        kList = 52,      // scroll list: the rows
        kHint = 54,      // label: the mode's hint
        kCloseOther = 60, // button: closes (modes 0 and 2)
        kStand = 71,     // image: the stand of the two mode-2 copies
    };
    enum Mode { kLineup = 0, kSwapList = 1, kSwapResult = 2 };
    enum Text {
        kTextSwapTitle = 1007,
        kTextSwapHint = 1008,
        kTextLineupTitle = 1012,
        kTextLineupHint = 1029,
        kTextSwapped = 1037,
        kTextBusy = 1034, // on a stage or with a toy
        kTextNoCopyTitle = 114,
        kTextNoCopy = 12122,
    };
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_petselect.UI";
    static constexpr int kIndex = 364;

    ~CSNGPetHotelPetSelectWnd() override;
    static CSNGPetHotelPetSelectWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setShow_HotelPetSelectWnd(bool show, int mode, int gachaType, CZQPet* first, CZQPet* second);

    // The cafe pets that may change places with a lodger, in the pet manager's order.
    static std::vector<CZQPet*> swappablePets();
    void SelectPet(CZQPet* pet);
    CZQPet* getSelectPet() const { return m_selected.get(); }
    int getMode() const { return m_mode; }
    const std::vector<HotelGachaItemInfo*>& lineup() const { return m_lineup; }
    CZQPet* copy(int which) const { return m_copies[which]; }

    // --- pet_hotel/change_pet_at_hotel ---
    void send_change_pet_at_hotel();

    std::string_view kindName() const override { return "CSNGPetHotelPetSelectWnd"; }

private:
    void recive_change_pet(AsyncHttpClient*, AsyncHttpResponse* response);
    void dropCopies();

    int m_mode = kLineup;
    std::vector<HotelGachaItemInfo*> m_lineup;
    engine::RefPtr<CZQPet> m_selected;
    CZQPet* m_copies[2] = {nullptr, nullptr};
    CZQScrollWnd_Optimization* m_list = nullptr;
    bool m_asked = false;
};
