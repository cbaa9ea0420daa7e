/*
 * Builds, once, the list of named character references that an empty "&" offers: each entry pairs
 * a name with its code point and a line of description. Latin-1 entries come first, taking their
 * names from the shared Latin-1 table and their descriptions either from kLatin1Signs or from
 * describeLatin1Letter, which works them out from the name. The remaining names come from
 * kReferences. buildList then reorders the whole list so the kMostUsed names lead in that fixed
 * order and every other name follows alphabetically. characterReferences keeps the result in a
 * function-local static, so later calls return that same list without rebuilding it.
 */
#include "assist/characterreferences.h"

#include "markup/latin1entities.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <string_view>

namespace pagewick {

namespace {

// One built-in entry. The views point at string literals, so the table can stay constexpr;
// buildList turns each field into a QString with fromLatin1, which suits these pure-ASCII names
// and descriptions.
struct Reference {
    std::string_view name;
    // A single code point per name, so none of these references expands to more than one
    // character.
    char32_t codePoint;
    std::string_view description;
};

// Names from U+00A1 to U+00FF come from the Latin-1 table the markup dialogs use; these are
// the words for its signs, in code order from U+00A1 to U+00BF.
constexpr std::array<std::string_view, 0xBF - 0xA1 + 1> kLatin1Signs = {
    "inverted exclamation mark",
    "cent sign",
    "pound sign",
    "currency sign",
    "yen sign",
    "broken bar",
    "section sign",
    "diaeresis",
    "copyright sign",
    "feminine ordinal indicator",
    "left-pointing double angle quotation mark",
    "not sign",
    "soft hyphen (shown only where a line breaks)",
    "registered sign",
    "macron",
    "degree sign",
    "plus-minus sign",
    "superscript two",
    "superscript three",
    "acute accent",
    "micro sign",
    "pilcrow (paragraph) sign",
    "middle dot",
    "cedilla",
    "superscript one",
    "masculine ordinal indicator",
    "right-pointing double angle quotation mark",
    "vulgar fraction one quarter",
    "vulgar fraction one half",
    "vulgar fraction three quarters",
    "inverted question mark",
};

// Everything else, by code point within each group.
constexpr std::array kReferences = {
    // Markup and spaces
    Reference{"amp", 0x26, "ampersand"},
    Reference{"lt", 0x3C, "less-than sign"},
    Reference{"gt", 0x3E, "greater-than sign"},
    Reference{"quot", 0x22, "quotation mark"},
    Reference{"apos", 0x27, "apostrophe"},
    Reference{"nbsp", 0xA0, "no-break space"},
    Reference{"ensp", 0x2002, "en space"},
    Reference{"emsp", 0x2003, "em space"},
    Reference{"emsp13", 0x2004, "three-per-em space"},
    Reference{"emsp14", 0x2005, "four-per-em space"},
    Reference{"numsp", 0x2007, "figure space"},
    Reference{"puncsp", 0x2008, "punctuation space"},
    Reference{"thinsp", 0x2009, "thin space"},
    Reference{"hairsp", 0x200A, "hair space"},
    Reference{"zwnj", 0x200C, "zero width non-joiner"},
    Reference{"zwj", 0x200D, "zero width joiner"},
    Reference{"lrm", 0x200E, "left-to-right mark"},
    Reference{"rlm", 0x200F, "right-to-left mark"},
    Reference{"NoBreak", 0x2060, "word joiner"},
    // ASCII signs
    Reference{"excl", 0x21, "exclamation mark"},
    Reference{"num", 0x23, "number sign"},
    Reference{"dollar", 0x24, "dollar sign"},
    Reference{"percnt", 0x25, "percent sign"},
    Reference{"lpar", 0x28, "left parenthesis"},
    Reference{"rpar", 0x29, "right parenthesis"},
    Reference{"ast", 0x2A, "asterisk"},
    Reference{"plus", 0x2B, "plus sign"},
    Reference{"comma", 0x2C, "comma"},
    Reference{"period", 0x2E, "full stop"},
    Reference{"sol", 0x2F, "solidus (slash)"},
    Reference{"colon", 0x3A, "colon"},
    Reference{"semi", 0x3B, "semicolon"},
    Reference{"equals", 0x3D, "equals sign"},
    Reference{"quest", 0x3F, "question mark"},
    Reference{"commat", 0x40, "commercial at"},
    Reference{"lsqb", 0x5B, "left square bracket"},
    Reference{"bsol", 0x5C, "reverse solidus (backslash)"},
    Reference{"rsqb", 0x5D, "right square bracket"},
    Reference{"Hat", 0x5E, "circumflex accent"},
    Reference{"lowbar", 0x5F, "low line (underscore)"},
    Reference{"grave", 0x60, "grave accent"},
    Reference{"lcub", 0x7B, "left curly bracket"},
    Reference{"verbar", 0x7C, "vertical line"},
    Reference{"rcub", 0x7D, "right curly bracket"},
    // Latin Extended and spacing modifiers
    Reference{"OElig", 0x152, "capital ligature OE"},
    Reference{"oelig", 0x153, "small ligature oe"},
    Reference{"Scaron", 0x160, "capital S with caron"},
    Reference{"scaron", 0x161, "small s with caron"},
    Reference{"Yuml", 0x178, "capital Y with diaeresis"},
    Reference{"fnof", 0x192, "small f with hook (function)"},
    Reference{"circ", 0x2C6, "modifier letter circumflex accent"},
    Reference{"tilde", 0x2DC, "small tilde"},
    // Greek
    Reference{"Alpha", 0x391, "capital alpha"},
    Reference{"Beta", 0x392, "capital beta"},
    Reference{"Gamma", 0x393, "capital gamma"},
    Reference{"Delta", 0x394, "capital delta"},
    Reference{"Epsilon", 0x395, "capital epsilon"},
    Reference{"Zeta", 0x396, "capital zeta"},
    Reference{"Eta", 0x397, "capital eta"},
    Reference{"Theta", 0x398, "capital theta"},
    Reference{"Iota", 0x399, "capital iota"},
    Reference{"Kappa", 0x39A, "capital kappa"},
    Reference{"Lambda", 0x39B, "capital lambda"},
    Reference{"Mu", 0x39C, "capital mu"},
    Reference{"Nu", 0x39D, "capital nu"},
    Reference{"Xi", 0x39E, "capital xi"},
    Reference{"Omicron", 0x39F, "capital omicron"},
    Reference{"Pi", 0x3A0, "capital pi"},
    Reference{"Rho", 0x3A1, "capital rho"},
    Reference{"Sigma", 0x3A3, "capital sigma"},
    Reference{"Tau", 0x3A4, "capital tau"},
    Reference{"Upsilon", 0x3A5, "capital upsilon"},
    Reference{"Phi", 0x3A6, "capital phi"},
    Reference{"Chi", 0x3A7, "capital chi"},
    Reference{"Psi", 0x3A8, "capital psi"},
    Reference{"Omega", 0x3A9, "capital omega"},
    Reference{"alpha", 0x3B1, "small alpha"},
    Reference{"beta", 0x3B2, "small beta"},
    Reference{"gamma", 0x3B3, "small gamma"},
    Reference{"delta", 0x3B4, "small delta"},
    Reference{"epsilon", 0x3B5, "small epsilon"},
    Reference{"zeta", 0x3B6, "small zeta"},
    Reference{"eta", 0x3B7, "small eta"},
    Reference{"theta", 0x3B8, "small theta"},
    Reference{"iota", 0x3B9, "small iota"},
    Reference{"kappa", 0x3BA, "small kappa"},
    Reference{"lambda", 0x3BB, "small lambda"},
    Reference{"mu", 0x3BC, "small mu"},
    Reference{"nu", 0x3BD, "small nu"},
    Reference{"xi", 0x3BE, "small xi"},
    Reference{"omicron", 0x3BF, "small omicron"},
    Reference{"pi", 0x3C0, "small pi"},
    Reference{"rho", 0x3C1, "small rho"},
    Reference{"sigmaf", 0x3C2, "small final sigma"},
    Reference{"sigma", 0x3C3, "small sigma"},
    Reference{"tau", 0x3C4, "small tau"},
    Reference{"upsilon", 0x3C5, "small upsilon"},
    Reference{"phi", 0x3C6, "small phi"},
    Reference{"chi", 0x3C7, "small chi"},
    Reference{"psi", 0x3C8, "small psi"},
    Reference{"omega", 0x3C9, "small omega"},
    Reference{"thetasym", 0x3D1, "theta symbol"},
    Reference{"upsih", 0x3D2, "upsilon with hook"},
    Reference{"piv", 0x3D6, "pi symbol"},
    // Punctuation
    Reference{"hyphen", 0x2010, "hyphen"},
    Reference{"ndash", 0x2013, "en dash"},
    Reference{"mdash", 0x2014, "em dash"},
    Reference{"horbar", 0x2015, "horizontal bar"},
    Reference{"lsquo", 0x2018, "left single quotation mark"},
    Reference{"rsquo", 0x2019, "right single quotation mark, apostrophe"},
    Reference{"sbquo", 0x201A, "single low-9 quotation mark"},
    Reference{"ldquo", 0x201C, "left double quotation mark"},
    Reference{"rdquo", 0x201D, "right double quotation mark"},
    Reference{"bdquo", 0x201E, "double low-9 quotation mark"},
    Reference{"dagger", 0x2020, "dagger"},
    Reference{"Dagger", 0x2021, "double dagger"},
    Reference{"bull", 0x2022, "bullet"},
    Reference{"nldr", 0x2025, "two dot leader"},
    Reference{"hellip", 0x2026, "horizontal ellipsis"},
    Reference{"permil", 0x2030, "per mille sign"},
    Reference{"prime", 0x2032, "prime (minutes, feet)"},
    Reference{"Prime", 0x2033, "double prime (seconds, inches)"},
    Reference{"lsaquo", 0x2039, "single left-pointing angle quotation mark"},
    Reference{"rsaquo", 0x203A, "single right-pointing angle quotation mark"},
    Reference{"oline", 0x203E, "overline"},
    Reference{"frasl", 0x2044, "fraction slash"},
    // Letterlike symbols and currency
    Reference{"euro", 0x20AC, "euro sign"},
    Reference{"incare", 0x2105, "care of"},
    Reference{"image", 0x2111, "black-letter capital I (imaginary part)"},
    Reference{"weierp", 0x2118, "script capital P (Weierstrass p)"},
    Reference{"numero", 0x2116, "numero sign"},
    Reference{"copysr", 0x2117, "sound recording copyright"},
    Reference{"real", 0x211C, "black-letter capital R (real part)"},
    Reference{"trade", 0x2122, "trade mark sign"},
    Reference{"ohm", 0x2126, "ohm sign"},
    Reference{"angst", 0x212B, "angstrom sign"},
    Reference{"alefsym", 0x2135, "alef symbol"},
    Reference{"frac13", 0x2153, "vulgar fraction one third"},
    Reference{"frac23", 0x2154, "vulgar fraction two thirds"},
    Reference{"frac15", 0x2155, "vulgar fraction one fifth"},
    Reference{"frac25", 0x2156, "vulgar fraction two fifths"},
    Reference{"frac35", 0x2157, "vulgar fraction three fifths"},
    Reference{"frac45", 0x2158, "vulgar fraction four fifths"},
    Reference{"frac16", 0x2159, "vulgar fraction one sixth"},
    Reference{"frac56", 0x215A, "vulgar fraction five sixths"},
    Reference{"frac18", 0x215B, "vulgar fraction one eighth"},
    Reference{"frac38", 0x215C, "vulgar fraction three eighths"},
    Reference{"frac58", 0x215D, "vulgar fraction five eighths"},
    Reference{"frac78", 0x215E, "vulgar fraction seven eighths"},
    // Arrows
    Reference{"larr", 0x2190, "leftwards arrow"},
    Reference{"uarr", 0x2191, "upwards arrow"},
    Reference{"rarr", 0x2192, "rightwards arrow"},
    Reference{"darr", 0x2193, "downwards arrow"},
    Reference{"harr", 0x2194, "left right arrow"},
    Reference{"varr", 0x2195, "up down arrow"},
    Reference{"nwarr", 0x2196, "north west arrow"},
    Reference{"nearr", 0x2197, "north east arrow"},
    Reference{"searr", 0x2198, "south east arrow"},
    Reference{"swarr", 0x2199, "south west arrow"},
    Reference{"map", 0x21A6, "rightwards arrow from bar (maps to)"},
    Reference{"larrhk", 0x21A9, "leftwards arrow with hook"},
    Reference{"rarrhk", 0x21AA, "rightwards arrow with hook"},
    Reference{"olarr", 0x21BA, "anticlockwise open circle arrow"},
    Reference{"orarr", 0x21BB, "clockwise open circle arrow"},
    Reference{"crarr", 0x21B5, "downwards arrow with corner leftwards (return)"},
    Reference{"lArr", 0x21D0, "leftwards double arrow"},
    Reference{"uArr", 0x21D1, "upwards double arrow"},
    Reference{"rArr", 0x21D2, "rightwards double arrow (implies)"},
    Reference{"dArr", 0x21D3, "downwards double arrow"},
    Reference{"hArr", 0x21D4, "left right double arrow (if and only if)"},
    // Mathematics
    Reference{"forall", 0x2200, "for all"},
    Reference{"part", 0x2202, "partial differential"},
    Reference{"exist", 0x2203, "there exists"},
    Reference{"nexist", 0x2204, "there does not exist"},
    Reference{"empty", 0x2205, "empty set"},
    Reference{"nabla", 0x2207, "nabla"},
    Reference{"isin", 0x2208, "element of"},
    Reference{"notin", 0x2209, "not an element of"},
    Reference{"ni", 0x220B, "contains as member"},
    Reference{"prod", 0x220F, "n-ary product"},
    Reference{"coprod", 0x2210, "n-ary coproduct"},
    Reference{"sum", 0x2211, "n-ary summation"},
    Reference{"minus", 0x2212, "minus sign"},
    Reference{"mnplus", 0x2213, "minus-or-plus sign"},
    Reference{"setminus", 0x2216, "set minus"},
    Reference{"lowast", 0x2217, "asterisk operator"},
    Reference{"compfn", 0x2218, "ring operator (composition)"},
    Reference{"radic", 0x221A, "square root"},
    Reference{"prop", 0x221D, "proportional to"},
    Reference{"infin", 0x221E, "infinity"},
    Reference{"ang", 0x2220, "angle"},
    Reference{"mid", 0x2223, "divides"},
    Reference{"parallel", 0x2225, "parallel to"},
    Reference{"and", 0x2227, "logical and"},
    Reference{"or", 0x2228, "logical or"},
    Reference{"cap", 0x2229, "intersection"},
    Reference{"cup", 0x222A, "union"},
    Reference{"int", 0x222B, "integral"},
    Reference{"there4", 0x2234, "therefore"},
    Reference{"because", 0x2235, "because"},
    Reference{"sim", 0x223C, "tilde operator (similar to)"},
    Reference{"cong", 0x2245, "approximately equal to"},
    Reference{"asymp", 0x2248, "almost equal to"},
    Reference{"ne", 0x2260, "not equal to"},
    Reference{"equiv", 0x2261, "identical to"},
    Reference{"le", 0x2264, "less-than or equal to"},
    Reference{"ge", 0x2265, "greater-than or equal to"},
    Reference{"sub", 0x2282, "subset of"},
    Reference{"sup", 0x2283, "superset of"},
    Reference{"nsub", 0x2284, "not a subset of"},
    Reference{"sube", 0x2286, "subset of or equal to"},
    Reference{"supe", 0x2287, "superset of or equal to"},
    Reference{"oplus", 0x2295, "circled plus"},
    Reference{"otimes", 0x2297, "circled times"},
    Reference{"perp", 0x22A5, "up tack (perpendicular)"},
    Reference{"sdot", 0x22C5, "dot operator"},
    Reference{"lceil", 0x2308, "left ceiling"},
    Reference{"rceil", 0x2309, "right ceiling"},
    Reference{"lfloor", 0x230A, "left floor"},
    Reference{"rfloor", 0x230B, "right floor"},
    Reference{"lang", 0x27E8, "mathematical left angle bracket"},
    Reference{"rang", 0x27E9, "mathematical right angle bracket"},
    // Shapes and symbols
    Reference{"loz", 0x25CA, "lozenge"},
    Reference{"star", 0x2606, "white star"},
    Reference{"starf", 0x2605, "black star"},
    Reference{"phone", 0x260E, "black telephone"},
    Reference{"female", 0x2640, "female sign"},
    Reference{"male", 0x2642, "male sign"},
    Reference{"spades", 0x2660, "black spade suit"},
    Reference{"clubs", 0x2663, "black club suit"},
    Reference{"hearts", 0x2665, "black heart suit"},
    Reference{"diams", 0x2666, "black diamond suit"},
    Reference{"flat", 0x266D, "music flat sign"},
    Reference{"natural", 0x266E, "music natural sign"},
    Reference{"sharp", 0x266F, "music sharp sign"},
    Reference{"check", 0x2713, "check mark"},
    Reference{"cross", 0x2717, "ballot x"},
    Reference{"malt", 0x2720, "maltese cross"},
    Reference{"sext", 0x2736, "six pointed black star"},
};

// The order in which an empty "&" shows them.
constexpr std::array<std::string_view, 24> kMostUsed = {
    "amp",    "lt",    "gt",    "quot",  "nbsp",   "copy",   "reg",   "trade",
    "hellip", "mdash", "ndash", "lsquo", "rsquo",  "ldquo",  "rdquo", "laquo",
    "raquo",  "euro",  "deg",   "times", "divide", "middot", "bull",  "apos",
};

// "Agrave" -> "capital A with grave": the Latin-1 letters are named by a pattern.
QString describeLatin1Letter(const QString& name)
{
    // Maps each accent suffix used in Latin-1 letter names to the words of its description. Being
    // static, it is built on the first call only.
    static const QList<std::pair<QString, QString>> accents = {
        {QStringLiteral("grave"), QStringLiteral("grave")},
        {QStringLiteral("acute"), QStringLiteral("acute")},
        {QStringLiteral("circ"), QStringLiteral("circumflex")},
        {QStringLiteral("tilde"), QStringLiteral("tilde")},
        {QStringLiteral("uml"), QStringLiteral("diaeresis")},
        {QStringLiteral("ring"), QStringLiteral("ring above")},
        {QStringLiteral("cedil"), QStringLiteral("cedilla")},
        {QStringLiteral("slash"), QStringLiteral("stroke")},
    };
    // Tries the suffixes in order and returns on the first match; a name that matches none falls
    // through to the fixed table below.
    for (const auto& [suffix, words] : accents) {
        // Matches only one letter followed by the suffix: "Agrave" has length 6 and "grave" length
        // 5, so it matches, while "szlig" and "divide" match no suffix and fall through. The
        // length test also keeps name[0] in range for an empty name.
        if (name.size() == suffix.size() + 1 && name.endsWith(suffix)) {
            // The case of the first letter picks "capital" or "small", so "oslash" gives "small o
            // with stroke" and "Ntilde" gives "capital N with tilde".
            const QChar letter = name[0];
            return QStringLiteral("%1 %2 with %3")
                .arg(letter.isUpper() ? u"capital" : u"small", QString(letter), words);
        }
    }
    // Latin-1 names that follow no suffix pattern, including the multiplication and division
    // signs, whose code points (U+00D7, U+00F7) lie among the letters above U+00BF and so reach
    // this function rather than kLatin1Signs.
    static const QHash<QString, QString> others = {
        {QStringLiteral("AElig"), QStringLiteral("capital ligature AE")},
        {QStringLiteral("aelig"), QStringLiteral("small ligature ae")},
        {QStringLiteral("ETH"), QStringLiteral("capital eth")},
        {QStringLiteral("eth"), QStringLiteral("small eth")},
        {QStringLiteral("THORN"), QStringLiteral("capital thorn")},
        {QStringLiteral("thorn"), QStringLiteral("small thorn")},
        {QStringLiteral("szlig"), QStringLiteral("small sharp s")},
        {QStringLiteral("times"), QStringLiteral("multiplication sign")},
        {QStringLiteral("divide"), QStringLiteral("division sign")},
    };
    // QHash::value returns an empty QString for a name found in neither table, so such an entry
    // gets an empty description rather than an error.
    return others.value(name);
}

// Builds the full list in three steps: the Latin-1 range, then kReferences, then one sort that
// sets the final order. The append order matters only for entries the comparator treats as equal,
// which would be two entries with the very same name; stable_sort keeps those as appended.
QList<CharacterReference> buildList()
{
    QList<CharacterReference> list;
    // Walks every code point of the shared Latin-1 table, so the names offered here are spelled as
    // the markup dialogs spell them. The char16_t(c) cast loses nothing for the range the table's
    // comment gives, U+00A1 to U+00FF.
    for (char32_t c = kFirstLatin1Entity; c <= kLastLatin1Entity; ++c) {
        const QString name = latin1EntityName(char16_t(c));
        const QString description = c <= 0xBF
            ? QString::fromLatin1(kLatin1Signs[c - kFirstLatin1Entity].data(),
                                  qsizetype(kLatin1Signs[c - kFirstLatin1Entity].size()))
            : describeLatin1Letter(name);
        // Every code point in the range gets an entry, even when its description comes back empty.
        list.append({name, c, description});
    }
    // Appended after the Latin-1 range. The grouping of kReferences by topic does not survive the
    // sort below.
    for (const Reference& r : kReferences)
        list.append({QString::fromLatin1(r.name.data(), qsizetype(r.name.size())), r.codePoint,
                     QString::fromLatin1(r.description.data(), qsizetype(r.description.size()))});

    // A name's rank is its position in kMostUsed, or kMostUsed.size() (24) for any other name.
    // Every name outside kMostUsed therefore ties on rank and is ordered by the alphabetical
    // comparison: "amp" ranks 0, "apos" 23 and "alpha" 24.
    const auto rank = [](const QString& name) {
        for (std::size_t i = 0; i < kMostUsed.size(); ++i) {
            // Compares case-sensitively against the view without copying it into a QString. This
            // is a linear scan of 24 names for each call, paid only once because the list is built
            // once.
            if (name == QLatin1StringView(kMostUsed[i].data(), qsizetype(kMostUsed[i].size())))
                return int(i);
        }
        return int(kMostUsed.size());
    };
    // Orders by rank first, so the 24 kMostUsed names lead in kMostUsed's own order. A kMostUsed
    // name that neither source supplies simply leaves no entry at its rank.
    std::stable_sort(list.begin(), list.end(),
                     [&](const CharacterReference& a, const CharacterReference& b) {
                         const int ra = rank(a.name), rb = rank(b.name);
                         if (ra != rb)
                             return ra < rb;
                         // Among names of equal rank, compares ignoring case, so "alefsym",
                         // "Alpha" and "alpha" sit together in that order rather than all
                         // capitalised names coming first.
                         const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
                         // Only names that differ in case alone tie here. Plain QString < compares
                         // UTF-16 code units, so the capital form comes first: "Dagger" before
                         // "dagger", "Prime" before "prime". This keeps the comparison a strict
                         // weak ordering, as std::stable_sort requires.
                         return byName != 0 ? byName < 0 : a.name < b.name;
                     });
    return list;
}

} // namespace

// Every caller gets a reference to the same constant list, which lives until the program ends. It
// is already in display order, so callers can show it as it stands.
const QList<CharacterReference>& characterReferences()
{
    // Built on the first call only; C++ guarantees that a function-local static is initialised
    // exactly once, even when several threads make that first call at the same time.
    static const QList<CharacterReference> list = buildList();
    return list;
}

} // namespace pagewick
