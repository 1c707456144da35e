#pragma once
// The daily attendance's seven-day gift page ("Data/UI/Attendance_check.UI"): each day's gift,
// the stamps of the days attended and today's stamp landing. Opened by the mascot scene's end,
// by the scenario quests at login and from the HUD; its close hands control back to the login
// flow as its opener asked.
#include <string>
#include <vector>

#include "quests/CSNGAttendanceWnd.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQImageWnd;

class CSNGAttendanceResultWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Attendance_check.UI". Day d = 1 to 6 has its cell at 6 + 5d.
    enum Ctrl {
        kDayStep = 5,          // the indices of day d are these plus 5d
        kDayBack = 6,          // image: the day's cell (frame 1 today)
        kDayIcon = 7,          // image: the day's gift
        kDayCount = 9,         // label: the day's gift count "x%d"
        kDayStamp = 10,        // image: the day's attendance stamp
        kLastBox = 41,         // image: the last day's box (frame 1 when day 7 is today)
        kLastDoubleFrame = 42, // image: the frame of two last-day gifts
        kLastIcon1 = 43,       // image: the last of two last-day gifts
        kLastIcon2 = 44,       // image: the one before it
        kLastCount1 = 45,      // label
        kLastCount2 = 46,      // label
        kLastSingleFrame = 47, // image: the frame of one last-day gift
        kLastSingleIcon = 48,  // image
        kLastSingleCount = 49, // label
        kCaption = 51,         // label: the cycle's caption
        kNewPlayerMark = 53,   // image: the new-player cycle's mark
        kClose = 56,           // button: closes (the back key presses it too)
        kLastStamp = 59,       // image: the last day's stamp
    };
    enum Text {
        kTextNewPlayerCaption = 2696, // kind 2
        kTextCaption = 2705,
        kTextMissingTitle = 12043,
    };
    static constexpr const char* kLayout = "Data/UI/Attendance_check.UI";
    static constexpr int kIndex = 250;
    static constexpr int kDays = 7;
    // The cycle of a new player.
    static constexpr int kNewPlayerKind = 2;

    CSNGAttendanceResultWnd();
    ~CSNGAttendanceResultWnd() override;

    static CSNGAttendanceResultWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens (or closes) the page; the integer is unused. keepHud leaves the HUD and the first
    // entry alone at the close, resumeFlow resumes the quests and stories then.
    void setshow_AttendanceResultWnd(bool show, int unused, bool keepHud, bool resumeFlow);
    void setting_Page(int kind, int day);
    // The icon of a gift; false when no file was found.
    bool setting_ItemImage(CZQBaseSpriteWnd* image, const DAILYGIFEINFO& gift);

    bool getKeepHud() const { return m_keepHud; }
    bool getResumeFlow() const { return m_resumeFlow; }

    std::string_view kindName() const override { return "CSNGAttendanceResultWnd"; }
    // The kind and day shown, the days stamped.
    void describe(std::string& out) const override;

private:
    // What the close hands back: the HUD and first entry, the quests, stories and review.
    void runCloseSteps();
    void stampLands(CZQBaseSpriteWnd* stamp);

    std::vector<DAILYGIFEINFO> m_gifts;
    bool m_keepHud = false;
    bool m_resumeFlow = false;
    int m_kind = 0;
    int m_day = 0;
};
