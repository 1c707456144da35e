/*
 * Ties a list row to a language through fixed tables: row to language number, then language number
 * to code and confirmation text. setItemWnd draws the row; an ended touch goes through EventPro,
 * which opens a yes/no box, and its callback fnPopupResult stores the choice and restarts the app.
 * The class adds no field of its own: the language is worked out from the row index whenever it is
 * needed.
 */
#include "hud/VAZLanguageScrollItem.h"

#include <array>

#include "net/JavaCalls.h"
#include "ui/CZQWndControler.h"
#include "net/SettingsKeys.h"

namespace {

// Language numbers: 0 ko, 1 en, 2 ja, 3 zh, 4 tw, 5 in, 6 vi, 7 es, 8 zt, 9 fa.
constexpr std::array<const char*, 10> kCodes = {"ko", "en", "ja", "zh", "tw", "in", "vi", "es", "zt", "fa"};
// Indexed by language number, not by row: 1 (en) gives 408 and 3 (zh) gives 410.
constexpr std::array<int, 10> kConfirmTexts = {409, 408, 412, 410, 411, 413, 414, 415, 416, 417};
// The list shows the languages in this order of language numbers.
constexpr std::array<int, 10> kRowLanguage = {0, 1, 2, 3, 4, 7, 8, 5, 6, 9};

} // namespace

// Row and language number part ways from row 5 on: row 5 is language 7 (es), row 7 is language 5
// (in).
int VAZLanguageScrollItem::languageOfRow(int row)
{
    return row >= 0 && row < kRows ? kRowLanguage[static_cast<std::size_t>(row)] : -1;
}

std::string VAZLanguageScrollItem::codeOf(int language)
{
    return language >= 0 && language < kRows ? kCodes[static_cast<std::size_t>(language)] : "";
}

int VAZLanguageScrollItem::confirmTextOf(int language)
{
    return language >= 0 && language < kRows ? kConfirmTexts[static_cast<std::size_t>(language)] : 0;
}

CZQBaseSpriteWnd* VAZLanguageScrollItem::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

// An unknown language has an empty code and is refused first, or it would be compared as a bare
// "Language_".
bool VAZLanguageScrollItem::fnConryCheck(int language) const
{
    const std::string code = codeOf(language);
    return !code.empty() && readSetting(settings_keys::kInGameLanguage) == "Language_" + code;
}

void VAZLanguageScrollItem::setItemWnd(int row)
{
    // The index is recorded even for a row outside the list, so getLanguage gives -1 and a touch
    // does nothing.
    if (row < 0 || row >= kRows) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    const int language = languageOfRow(row);
    if (CZQBaseSpriteWnd* flag = WndAtIndex(kFlag))
        flag->ChangeFrame(static_cast<unsigned>(language));
    if (CZQBaseSpriteWnd* check = WndAtIndex(kCheck))
        check->ChangeFrame(fnConryCheck(language) ? 1 : 0);
}

int VAZLanguageScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    const int language = getLanguage();
    if (language < 0 || fnConryCheck(language))
        return 1;
    CZQWndControler::messageBox(kTextConfirmTitle, confirmTextOf(language), this,
                      engine::callfuncND_selector(&VAZLanguageScrollItem::fnPopupResult), kYesNoBox);
    return 1;
}

void VAZLanguageScrollItem::fnPopupResult(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    // The language is read afresh from the row index, not carried over from the touch, so the
    // tests of EventPro are repeated.
    const int language = getLanguage();
    CZQBaseSpriteWnd* check = WndAtIndex(kCheck);
    if (language < 0 || fnConryCheck(language) || !check)
        return;
    check->ChangeFrame(1);
    // Stored before the restart, so that the restarted app finds the new value.
    writeSetting(settings_keys::kInGameLanguage, "Language_" + codeOf(language));
    RestartApp();
}
