#pragma once
// The landmark-buff offer: advertises the landmark buff of the running monthly event and leads
// to the monthly event window. Closing it hands the offer chain on to the time sale.
#include "ui/CZQBaseSpriteWnd.h"

class VAZPackageLandMarkBuffWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_landmarkbuff.UI".
    enum Ctrl {
        kClose = 4,        // button: closes
        kPicture = 5,      // image: the event's landmark-buff picture
        kTextFirst = 15,   // labels 15..20: the three texts, each in two labels
        kNotToday = 21,    // button: sets "packageLandMark" and closes
        kGoToEvent = 23,   // button: opens the monthly event; no time sale follows
    };
    // How many of the record's text ids show.
    static constexpr int kShownTexts = 3;
    static constexpr const char* kLayout = "Data/UI/package_landmarkbuff.UI";
    static constexpr int kIndex = 343;

    static VAZPackageLandMarkBuffWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPackageLandMarkBuffWnd"; }

    void fnPackageLandMarkBuffShow(bool show);
};
