/*
 * Turns a ranking answer into entries ready to show and holds the lookups around it. A period and
 * tab give the command to ask; readRanks then copies the rows out of the answer's node, finds the
 * player's own and, for scope 2, swaps names for country names. Codes, flags and names share one
 * numbering: flagOf turns a code into a position, which serves both as sprite frame and as index
 * into the names. Apart from the constant tables, calls share no state.
 */
#include "social/RankingList.h"

#include <array>
#include <cstring>

#include "data/XmlAttr.h"
#include "player/UserData.h"

namespace ranking {

namespace {

// The order is that of the sprite's frames, so an entry's position is its meaning: "GH" is frame
// 0, "KR" 29 and "HK" 244. Moving an entry also shifts the numbers written out in flagOf and
// kFallbackFlag. Too many entries fail to compile, but too few leave empty codes at the end, which
// an empty code would then match.
constexpr std::array<std::string_view, kFlagFrames> kCodes = {
    "GH", "GA", "GY", "GM", "GG", "GP", "GT", "GU", "GD", "GR", "GL", "GN", "GW", "NA", "NR", "NG", "AQ", "SS",
    "ZA", "NL", "AN", "NP", "NO", "NF", "NC", "NZ", "NU", "NE", "NI", "KR", "DK", "DM", "DO", "DE", "TL", "LA",
    "LR", "LV", "RU", "LB", "LS", "RE", "RO", "LU", "RW", "LY", "LT", "LI", "MG", "MQ", "MH", "YT", "MO", "MK",
    "MW", "MY", "ML", "IM", "MX", "MC", "MA", "MU", "MR", "MZ", "ME", "MS", "MD", "MV", "MT", "MN", "US", "UM",
    "VI", "MM", "FM", "VU", "BH", "BB", "VA", "BS", "BD", "BM", "BJ", "VE", "VN", "BE", "BY", "BZ", "BA", "BW",
    "BO", "BI", "BF", "BV", "BT", "MP", "BG", "BR", "BN", "WS", "SA", "GS", "SM", "ST", "PM", "EH", "SN", "RS",
    "SC", "LC", "VC", "KN", "SH", "SO", "SB", "SD", "SR", "LK", "SJ", "SZ", "SE", "CH", "ES", "SK", "SI", "SY",
    "SL", "SG", "AE", "AW", "AM", "AR", "AS", "IS", "HT", "IE", "AZ", "AF", "AD", "AL", "DZ", "AO", "AG", "AI",
    "ER", "EE", "EC", "ET", "SV", "GB", "VG", "IO", "YE", "OM", "AU", "AT", "HN", "AX", "JO", "UG", "UY", "UZ",
    "UA", "WF", "IQ", "IR", "IL", "EG", "IT", "ID", "IN", "JP", "JM", "ZM", "JE", "GQ", "KP", "GE", "CF", "TW",
    "CN", "DJ", "GI", "ZW", "TD", "CZ", "CL", "CM", "CV", "KZ", "QA", "KH", "CA", "KE", "KY", "KM", "CR", "CC",
    "CI", "CO", "CG", "CD", "CU", "KW", "CK", "HR", "CX", "KG", "KI", "CY", "TH", "TJ", "TZ", "TC", "TR", "TG",
    "TK", "TO", "TM", "TV", "TN", "TT", "PA", "PY", "PK", "PG", "PW", "PS", "FO", "PE", "PT", "FK", "PL", "PR",
    "FR", "GF", "TF", "PF", "FJ", "FI", "PH", "PN", "HM", "HU", "HK",
};

// Runs parallel to kCodes: position 29 is "KR" there and "South Korea" here. A change to one table
// needs the same change at the same position in the other, or rows show a wrong country.
constexpr std::array<std::string_view, kFlagFrames> kNames = {
    "Ghana", "Gabon", "Guyana", "Gambia", "Guernsey", "Guadeloupe", "Guatemala", "Guam", "Grenada", "Greece",
    "Greenland", "Guinea", "Guinea-Bissau", "Namibia", "Nauru", "Nigeria", "Antarctica", "South Sudan",
    "South Africa", "Netherlands", "Netherlands Antilles", "Nepal", "Norway", "Norfolk Island", "New Caledonia",
    "New Zealand", "Niue", "Niger", "Nicaragua", "South Korea", "Denmark", "Dominica", "Dominican Republic",
    "Germany", "Timor-Leste", "Laos", "Liberia", "Latvia", "Russia", "Lebanon", "Lesotho", "Reunion", "Romania",
    "Luxembourg", "Rwanda", "Libya", "Lithuania", "Liechtenstein", "Madagascar", "Martinique", "Marshall Islands",
    "Mayotte", "Macau", "Macedonia", "Malawi", "Malaysia", "Mali", "Isle of Man", "Mexico", "Monaco", "Morocco",
    "Mauritius", "Mauritania", "Mozambique", "Montenegro", "Montserrat", "Moldova", "Maldives", "Malta",
    "Mongolia", "USA", "US Minor Outlying Islands", "US Virgin Islands", "Myanmar", "Micronesia", "Vanuatu",
    "Bahrain", "Barbados", "Vatican City", "Bahamas", "Bangladesh", "Bermuda", "Benin", "Venezuela", "Vietnam",
    "Belgium", "Belarus", "Belize", "Bosnia and Herzegovina", "Botswana", "Bolivia", "Burundi", "Burkina Faso",
    "Bouvet Island", "Bhutan", "Northern Mariana Islands", "Bulgaria", "Brazil", "Brunei", "Samoa",
    "Saudi Arabia", "South Georgia", "San Marino", "Sao Tome and Principe", "Saint Pierre and Miquelon",
    "Western Sahara", "Senegal", "Serbia", "Seychelles", "Saint Lucia", "Saint Vincent and the Grenadines",
    "Saint Kitts and Nevis", "Saint Helena", "Somalia", "Solomon Islands", "Sudan", "Suriname", "Sri Lanka",
    "Svalbard and Jan Mayen", "Swaziland", "Sweden", "Switzerland", "Spain", "Slovakia", "Slovenia", "Syria",
    "Sierra Leone", "Singapore", "United Arab Emirates", "Aruba", "Armenia", "Argentina", "American Samoa",
    "Iceland", "Haiti", "Ireland", "Azerbaijan", "Afghanistan", "Andorra", "Albania", "Algeria", "Angola",
    "Antigua and Barbuda", "Anguilla", "Eritrea", "Estonia", "Ecuador", "Ethiopia", "El Salvador",
    "United Kingdom", "British Virgin Islands", "British Indian Ocean Territory", "Yemen", "Oman", "Australia",
    "Austria", "Honduras", "Aland Islands", "Jordan", "Uganda", "Uruguay", "Uzbekistan", "Ukraine",
    "Wallis and Futuna", "Iraq", "Iran", "Israel", "Egypt", "Italy", "Indonesia", "India", "Japan", "Jamaica",
    "Zambia", "Jersey", "Equatorial Guinea", "North Korea", "Georgia", "Central African Republic", "Taiwan",
    "China", "Djibouti", "Gibraltar", "Zimbabwe", "Chad", "Czech Republic", "Chile", "Cameroon", "Cape Verde",
    "Kazakhstan", "Qatar", "Cambodia", "Canada", "Kenya", "Cayman Islands", "Comoros", "Costa Rica",
    "Cocos Islands", "Ivory Coast", "Colombia", "Congo", "DR Congo", "Cuba", "Kuwait", "Cook Islands", "Croatia",
    "Christmas Island", "Kyrgyzstan", "Kiribati", "Cyprus", "Thailand", "Tajikistan", "Tanzania",
    "Turks and Caicos Islands", "Turkey", "Togo", "Tokelau", "Tonga", "Turkmenistan", "Tuvalu", "Tunisia",
    "Trinidad and Tobago", "Panama", "Paraguay", "Pakistan", "Papua New Guinea", "Palau", "Palestine",
    "Faroe Islands", "Peru", "Portugal", "Falkland Islands", "Poland", "Puerto Rico", "France", "French Guiana",
    "French Southern Territories", "French Polynesia", "Fiji", "Finland", "Philippines", "Pitcairn Islands",
    "Heard Island and McDonald Islands", "Hungary", "Hong Kong",
};

// A missing or empty attribute gives an empty string without reaching the decoder.
std::string decoded(AnswerDocument::Node* n, const char* name)
{
    const char* v = first_attributeChar(n, name);
    return v && *v ? userdata_xml::base64Decode(v) : std::string();
}

} // namespace

// The tab range is checked first, so the default branches below only ever see tabs 0, 1 and 4,
// which share the cafe ranking. The result is a string literal and needs no freeing; callers must
// be ready for null.
const char* command(int period, int tab)
{
    if (tab < 0 || tab > 5)
        return nullptr;
    if (period == 0) {
        switch (tab) {
        case 2: return "get_weekly_rank_sell_stand";
        case 3: return "get_weekly_rank_pet_order";
        case 5: return "get_weekly_rank_favor_count";
        default: return "get_weekly_rank_cafe_exp";
        }
    }
    if (period == 2) {
        switch (tab) {
        case 2: return "get_rank_sell_stand";
        case 3: return "get_rank_pet_user_exp";
        case 5: return "get_rank_favor_count";
        default: return "get_rank_cafe_level";
        }
    }
    return nullptr;
}

// The comparison is exact and case matters: "KR" and "ko" both give 29, while "kr" gives none. The
// four language codes are answered first with fixed positions in kCodes; all else is a linear
// search of the table.
std::optional<int> flagOf(std::string_view code)
{
    if (code == "ko")
        return 29;
    if (code == "en")
        return 70;
    if (code == "cn")
        return 180;
    if (code == "th")
        return 210;
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == code)
            return static_cast<int>(i);
    return std::nullopt;
}

int flagFrame(std::string_view code, int spriteFrames)
{
    const std::optional<int> f = flagOf(code);
    // With a sprite of 200 frames, "TH" at position 210 falls back to 29, while "CN" at 180 keeps
    // its own flag.
    return f && *f < spriteFrames ? *f : kFallbackFlag;
}

// The view points at a literal of the constant table, so it stays valid for the whole run.
// Negative frames are refused before the cast, which would turn them into huge indexes.
std::string_view countryName(int frame)
{
    return frame >= 0 && frame < kFlagFrames ? kNames[static_cast<std::size_t>(frame)] : std::string_view();
}

// RANKS must be a direct child of root, which may be null. Entries keep the order of the answer;
// nothing is sorted by rank here. Names and countries are copied into strings, so the result does
// not depend on the document staying alive.
RankRead readRanks(AnswerDocument::Node* root, int scope, int playerCafe)
{
    RankRead out;
    AnswerDocument::Node* ranks = root ? root->first_node("RANKS") : nullptr;
    // hasRanks stays false here, which lets a caller tell an answer without the node from a
    // ranking that is merely empty.
    if (!ranks)
        return out;
    out.hasRanks = true;
    out.myRank = attributeAs<int>(ranks, "MR");
    out.myScore = attributeAs<int>(ranks, "MS");
    for (AnswerDocument::Node* n = ranks->first_node("RANK"); n; n = n->next_sibling("RANK")) {
        Rank_Info e;
        e.rank = attributeAs<int>(n, "NO");
        e.cafeId = attributeAs<int>(n, "ID");
        e.level = attributeAs<int>(n, "CL");
        e.score = attributeAs<int>(n, "SC");
        e.name = decoded(n, "NM");
        const char* lc = first_attributeChar(n, "LC");
        // An entry without a country code counts as South Korean, for its flag and, with scope 2,
        // its name too.
        e.country = lc && *lc ? lc : "KR";
        // A code outside the table leaves the decoded name in place, so the row is not blanked.
        if (scope == 2)
            if (const std::optional<int> f = flagOf(e.country))
                e.name = std::string(countryName(*f));
        // The size before the push is the index this entry is about to get: after four stored
        // entries, a match records 4. An index stays right when the vector grows, where a pointer
        // would not. Only the first match counts if the id appears twice.
        if (e.cafeId == playerCafe && !out.own)
            out.own = out.entries.size();
        out.entries.push_back(std::move(e));
    }
    return out;
}

// Frames count from 0, so rank 1 gives frame 0 and rank 3 frame 2; rank 0 and negative ranks get
// no medal either.
std::optional<int> medalFrame(int rank)
{
    return rank >= 1 && rank <= 3 ? std::optional<int>(rank - 1) : std::nullopt;
}

} // namespace ranking
