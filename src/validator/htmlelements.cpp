/*
 * Describes each known HTML element by name and answers questions about it by index. Each row
 * gives flags for void, optional-end, raw-text, paragraph-closing and boundary behaviour, and the
 * kind of implied close its start tag triggers. A name becomes an index by packing it into a
 * 64-bit key and probing a hash table built once from the same rows, so the case of ASCII letters
 * does not matter. An index out of range gets a neutral answer. isImpliedCloseTarget and
 * isImpliedCloseBoundary together say, for each implied-close kind, which open elements a start
 * tag closes and which open elements shield those outside them.
 */
#include "validator/htmlelements.h"

#include <QList>

#include <array>
#include <string_view>

namespace pagewick {

namespace {

// One row of the element table: the lower-case name, an OR of the one-letter flag constants below,
// and which kind of open element its start tag closes without an end tag.
struct ElementInfo {
    std::string_view name;
    quint16 flags;
    ImpliedClose closes;
};

// Short aliases keep the rows readable. In the nesting check, V elements are never pushed, R
// elements have their content skipped up to the matching end tag, and O elements left open are
// closed without a finding.
constexpr quint16 V = kVoidElement;
constexpr quint16 O = kOptionalEnd;
constexpr quint16 R = kRawText;
constexpr quint16 P = kClosesParagraph;
constexpr quint16 B = kParagraphBoundary;
constexpr quint16 L = kListItemBoundary; // HTML's "special" elements but address, div and p
using I = ImpliedClose;

// HTML 4 and HTML 5 elements, the obsolete ones that old hand-written pages still carry
// included. Names of at most ten letters and digits (see packName).
constexpr std::array kElements = {
    ElementInfo{"a", 0, I::None},
    ElementInfo{"abbr", 0, I::None},
    ElementInfo{"acronym", 0, I::None},
    ElementInfo{"address", P, I::None},
    ElementInfo{"applet", B | L, I::None},
    ElementInfo{"area", V | L, I::None},
    ElementInfo{"article", P | L, I::None},
    ElementInfo{"aside", P | L, I::None},
    ElementInfo{"audio", 0, I::None},
    ElementInfo{"b", 0, I::None},
    ElementInfo{"base", V | L, I::None},
    ElementInfo{"basefont", V | L, I::None},
    ElementInfo{"bdi", 0, I::None},
    ElementInfo{"bdo", 0, I::None},
    ElementInfo{"bgsound", V | L, I::None},
    ElementInfo{"big", 0, I::None},
    ElementInfo{"blink", 0, I::None},
    ElementInfo{"blockquote", P | L, I::None},
    ElementInfo{"body", O | L, I::Body},
    ElementInfo{"br", V | L, I::None},
    ElementInfo{"button", B | L, I::None},
    ElementInfo{"canvas", 0, I::None},
    ElementInfo{"caption", B | L, I::None},
    ElementInfo{"center", P | L, I::None},
    ElementInfo{"cite", 0, I::None},
    ElementInfo{"code", 0, I::None},
    ElementInfo{"col", V | L, I::None},
    ElementInfo{"colgroup", O | L, I::TableSection},
    ElementInfo{"data", 0, I::None},
    ElementInfo{"datalist", 0, I::None},
    ElementInfo{"dd", O | P | L, I::DefinitionItem},
    ElementInfo{"del", 0, I::None},
    ElementInfo{"details", P | L, I::None},
    ElementInfo{"dfn", 0, I::None},
    ElementInfo{"dialog", P, I::None},
    ElementInfo{"dir", P | L, I::None},
    ElementInfo{"div", P, I::None},
    ElementInfo{"dl", P | L, I::None},
    ElementInfo{"dt", O | P | L, I::DefinitionItem},
    ElementInfo{"em", 0, I::None},
    ElementInfo{"embed", V | L, I::None},
    ElementInfo{"fieldset", P | L, I::None},
    ElementInfo{"figcaption", P | L, I::None},
    ElementInfo{"figure", P | L, I::None},
    ElementInfo{"font", 0, I::None},
    ElementInfo{"footer", P | L, I::None},
    ElementInfo{"form", P | L, I::None},
    ElementInfo{"frame", V | L, I::None},
    ElementInfo{"frameset", L, I::None},
    ElementInfo{"h1", P | L, I::None},
    ElementInfo{"h2", P | L, I::None},
    ElementInfo{"h3", P | L, I::None},
    ElementInfo{"h4", P | L, I::None},
    ElementInfo{"h5", P | L, I::None},
    ElementInfo{"h6", P | L, I::None},
    ElementInfo{"head", O | L, I::None},
    ElementInfo{"header", P | L, I::None},
    ElementInfo{"hgroup", P | L, I::None},
    ElementInfo{"hr", V | P | L, I::None},
    ElementInfo{"html", O | B | L, I::None},
    ElementInfo{"i", 0, I::None},
    ElementInfo{"iframe", L, I::None},
    ElementInfo{"img", V | L, I::None},
    ElementInfo{"input", V | L, I::None},
    ElementInfo{"ins", 0, I::None},
    ElementInfo{"isindex", V | L, I::None},
    ElementInfo{"kbd", 0, I::None},
    ElementInfo{"keygen", V | L, I::None},
    ElementInfo{"label", 0, I::None},
    ElementInfo{"legend", 0, I::None},
    ElementInfo{"li", O | P | L, I::ListItem},
    ElementInfo{"link", V | L, I::None},
    ElementInfo{"listing", P | L, I::None},
    ElementInfo{"main", P | L, I::None},
    ElementInfo{"map", 0, I::None},
    ElementInfo{"mark", 0, I::None},
    ElementInfo{"marquee", B | L, I::None},
    ElementInfo{"math", 0, I::None},
    ElementInfo{"menu", P | L, I::None},
    ElementInfo{"meta", V | L, I::None},
    ElementInfo{"meter", 0, I::None},
    ElementInfo{"nav", P | L, I::None},
    ElementInfo{"nobr", 0, I::None},
    ElementInfo{"noembed", L, I::None},
    ElementInfo{"noframes", L, I::None},
    ElementInfo{"noscript", L, I::None},
    ElementInfo{"object", B | L, I::None},
    ElementInfo{"ol", P | L, I::None},
    ElementInfo{"optgroup", O, I::OptionGroup},
    ElementInfo{"option", O, I::Option},
    ElementInfo{"output", 0, I::None},
    ElementInfo{"p", O | P, I::None},
    ElementInfo{"param", V | L, I::None},
    ElementInfo{"picture", 0, I::None},
    ElementInfo{"plaintext", P | L, I::None},
    ElementInfo{"pre", P | L, I::None},
    ElementInfo{"progress", 0, I::None},
    ElementInfo{"q", 0, I::None},
    ElementInfo{"rb", 0, I::None},
    ElementInfo{"rp", 0, I::None},
    ElementInfo{"rt", 0, I::None},
    ElementInfo{"rtc", 0, I::None},
    ElementInfo{"ruby", 0, I::None},
    ElementInfo{"s", 0, I::None},
    ElementInfo{"samp", 0, I::None},
    ElementInfo{"script", R | L, I::None},
    ElementInfo{"search", P | L, I::None},
    ElementInfo{"section", P | L, I::None},
    ElementInfo{"select", L, I::None},
    ElementInfo{"slot", 0, I::None},
    ElementInfo{"small", 0, I::None},
    ElementInfo{"source", V | L, I::None},
    ElementInfo{"span", 0, I::None},
    ElementInfo{"strike", 0, I::None},
    ElementInfo{"strong", 0, I::None},
    ElementInfo{"style", R | L, I::None},
    ElementInfo{"sub", 0, I::None},
    ElementInfo{"summary", P | L, I::None},
    ElementInfo{"sup", 0, I::None},
    ElementInfo{"svg", 0, I::None},
    ElementInfo{"table", P | B | L, I::None},
    ElementInfo{"tbody", O | L, I::TableSection},
    ElementInfo{"td", O | B | L, I::Cell},
    ElementInfo{"template", B | L, I::None},
    ElementInfo{"textarea", R | L, I::None},
    ElementInfo{"tfoot", O | L, I::TableSection},
    ElementInfo{"th", O | B | L, I::Cell},
    ElementInfo{"thead", O | L, I::TableSection},
    ElementInfo{"time", 0, I::None},
    ElementInfo{"title", R | L, I::None},
    ElementInfo{"tr", O | L, I::Row},
    ElementInfo{"track", V | L, I::None},
    ElementInfo{"tt", 0, I::None},
    ElementInfo{"u", 0, I::None},
    ElementInfo{"ul", P | L, I::None},
    ElementInfo{"var", 0, I::None},
    ElementInfo{"video", 0, I::None},
    ElementInfo{"wbr", V | L, I::None},
    ElementInfo{"xmp", R | P | L, I::None},
};

// A linear scan that can run at compile time; it only feeds the constants below, so lookups at run
// time never use it.
constexpr int indexOf(std::string_view name)
{
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        if (kElements[i].name == name)
            return int(i);
    }
    return kUnknownElement;
}

constexpr int kBody = indexOf("body");
constexpr int kCaption = indexOf("caption");
constexpr int kColgroup = indexOf("colgroup");
constexpr int kDatalist = indexOf("datalist");
constexpr int kDd = indexOf("dd");
constexpr int kDt = indexOf("dt");
constexpr int kHead = indexOf("head");
constexpr int kHtml = indexOf("html");
constexpr int kLi = indexOf("li");
constexpr int kOptgroup = indexOf("optgroup");
constexpr int kOption = indexOf("option");
constexpr int kP = indexOf("p");
constexpr int kSelect = indexOf("select");
constexpr int kTable = indexOf("table");
constexpr int kTbody = indexOf("tbody");
constexpr int kTd = indexOf("td");
constexpr int kTemplate = indexOf("template");
constexpr int kTfoot = indexOf("tfoot");
constexpr int kTh = indexOf("th");
constexpr int kThead = indexOf("thead");
constexpr int kTr = indexOf("tr");
// Requires every looked-up index to be non-negative, so each constant stands for a real row of
// kElements.
static_assert(kBody >= 0 && kCaption >= 0 && kColgroup >= 0 && kDatalist >= 0 && kDd >= 0
              && kDt >= 0 && kHead >= 0 && kHtml >= 0 && kLi >= 0 && kOptgroup >= 0 && kOption >= 0
              && kP >= 0 && kSelect >= 0 && kTable >= 0 && kTbody >= 0 && kTd >= 0 && kTemplate >= 0
              && kTfoot >= 0 && kTh >= 0 && kThead >= 0 && kTr >= 0);

// Six bits per character, '0'-'9' as 1-10 and 'a'-'z' as 11-36, so ten characters fit in a
// 64-bit key and a name is looked up without building a string. 0 for a name that cannot be
// a known element.
constexpr quint64 kNoKey = 0;
// Ten six-bit codes take 60 of the 64 bits, which is why no table name may be longer.
constexpr int kMaxPackedLength = 10;

// Digits start at 1 rather than 0 so every accepted character has a non-zero code. Then "a" (11)
// and "0a" (1 << 6 | 11 = 75) get different keys, and no name packs to kNoKey. Upper-case ASCII
// letters share the lower-case codes, which makes the lookup ignore their case.
constexpr quint64 packCharacter(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return quint64(c - u'0' + 1);
    if (c >= u'a' && c <= u'z')
        return quint64(c - u'a' + 11);
    if (c >= u'A' && c <= u'Z')
        return quint64(c - u'A' + 11);
    return 0;
}

// The two overloads let packName read both the std::string_view names of the table and a
// QStringView at run time.
constexpr char16_t toChar16(char c)
{
    return char16_t(c);
}
constexpr char16_t toChar16(QChar c)
{
    return c.unicode();
}

// Shifts each code in from the right, first character highest. For "br", b is 12 and r is 28, so
// the key is 12 << 6 | 28 = 796, and "BR" gives the same key. An empty name, an over-long name or
// any character outside 0-9, a-z and A-Z gives kNoKey, so such a name is unknown without probing
// the table.
template <typename Text> constexpr quint64 packName(const Text& name)
{
    if (name.size() == 0 || name.size() > kMaxPackedLength)
        return kNoKey;
    quint64 key = 0;
    for (auto c : name) {
        const quint64 bits = packCharacter(toChar16(c));
        if (bits == 0)
            return kNoKey;
        key = key << 6 | bits;
    }
    return key;
}

// Open addressing over a table four times the number of elements: one or two probes.
class ElementLookup {
public:
    // Linear probing. Slots start at kNoKey, which no table name packs to, so an empty slot is
    // recognisable. Each insert finds one because at most a quarter of the table is filled.
    ElementLookup()
    {
        m_keys.fill(kNoKey);
        for (std::size_t i = 0; i < kElements.size(); ++i) {
            const quint64 key = packName(kElements[i].name);
            std::size_t slot = slotOf(key);
            while (m_keys[slot] != kNoKey)
                slot = (slot + 1) & kMask;
            m_keys[slot] = key;
            m_indexes[slot] = qint16(i);
        }
    }

    // Stops at the matching key or at the first empty slot. The table is never full, so the loop
    // ends for any key.
    int find(quint64 key) const
    {
        if (key == kNoKey)
            return kUnknownElement;
        for (std::size_t slot = slotOf(key);; slot = (slot + 1) & kMask) {
            if (m_keys[slot] == key)
                return m_indexes[slot];
            if (m_keys[slot] == kNoKey)
                return kUnknownElement;
        }
    }

private:
    // kSize must stay a power of two for kMask to wrap a probe from the last slot back to slot 0.
    static constexpr std::size_t kSize = 1024;
    static constexpr std::size_t kMask = kSize - 1;
    static_assert(kSize >= 4 * kElements.size());

    // Multiplies by an odd 64-bit constant and keeps the top ten bits (>> 54 leaves 10), so keys
    // that differ only in their last characters still land far apart. With kSize at 1024 the mask
    // changes nothing.
    static std::size_t slotOf(quint64 key)
    {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 54) & kMask;
    }

    std::array<quint64, kSize> m_keys{};
    // qint16 is wide enough: the static_assert above caps the table at 256 elements.
    std::array<qint16, kSize> m_indexes{};
};

// Guards every accessor below. Any index outside [0, knownElementCount()) gets an empty name, no
// flags or ImpliedClose::None instead of a read outside kElements.
bool isValid(int element)
{
    return element >= 0 && element < int(kElements.size());
}

} // namespace

int knownElementCount()
{
    return int(kElements.size());
}

// The lookup table is built on the first call; later calls cost one packing and a short probe
// sequence.
int elementIndex(QStringView name)
{
    static const ElementLookup lookup;
    return lookup.find(packName(name));
}

// The names are converted from Latin-1 once, on the first call, and reused after that.
QString knownElementName(int element)
{
    static const QList<QString> names = [] {
        QList<QString> list;
        for (const ElementInfo& info : kElements)
            list.append(QString::fromLatin1(info.name.data(), qsizetype(info.name.size())));
        return list;
    }();
    return isValid(element) ? names[element] : QString();
}

quint16 elementFlags(int element)
{
    return isValid(element) ? kElements[std::size_t(element)].flags : 0;
}

ImpliedClose impliedCloseOf(int element)
{
    return isValid(element) ? kElements[std::size_t(element)].closes : ImpliedClose::None;
}

// Tells which open elements a start tag of the given kind closes implicitly. A Row start (tr)
// closes an open tr, td, th or colgroup, and a Body start closes an open head. The nesting check
// keeps, for each open element, the index of the nearest such target on its stack.
bool isImpliedCloseTarget(ImpliedClose kind, int element)
{
    const int e = element;
    switch (kind) {
    case ImpliedClose::None:
        return false;
    case ImpliedClose::ListItem:
        return e == kLi;
    case ImpliedClose::DefinitionItem:
        return e == kDd || e == kDt;
    case ImpliedClose::Cell:
        return e == kTd || e == kTh;
    case ImpliedClose::Row:
        return e == kTr || e == kTd || e == kTh || e == kColgroup;
    case ImpliedClose::TableSection:
        return e == kTbody || e == kThead || e == kTfoot || e == kTr || e == kTd || e == kTh
            || e == kColgroup;
    case ImpliedClose::Option:
        return e == kOption;
    case ImpliedClose::OptionGroup:
        return e == kOption || e == kOptgroup;
    case ImpliedClose::Body:
        return e == kHead;
    case ImpliedClose::Paragraph:
        return e == kP;
    }
    return false;
}

// Tells which open elements end that search: a target outside a boundary stays open. With
// ListItem, ul carries kListItemBoundary, so an li directly inside a ul that sits in another li
// closes nothing rather than the outer li. The nesting check tests target before boundary, so li,
// which carries the same flag, is still closed by a following li. None answers true, so it never
// reaches anything.
bool isImpliedCloseBoundary(ImpliedClose kind, int element)
{
    const int e = element;
    switch (kind) {
    case ImpliedClose::None:
        return true;
    case ImpliedClose::ListItem:
    case ImpliedClose::DefinitionItem:
        // For list and definition items the boundaries are exactly the rows flagged L in the
        // table.
        return (elementFlags(e) & kListItemBoundary) != 0;
    case ImpliedClose::Cell:
        return e == kTr || e == kTbody || e == kThead || e == kTfoot || e == kTable || e == kCaption
            || e == kTemplate || e == kHtml;
    case ImpliedClose::Row:
        return e == kTbody || e == kThead || e == kTfoot || e == kTable || e == kCaption
            || e == kTemplate || e == kHtml;
    case ImpliedClose::TableSection:
        return e == kTable || e == kCaption || e == kTemplate || e == kHtml;
    case ImpliedClose::Option:
        return e == kSelect || e == kDatalist || e == kOptgroup || e == kHtml;
    case ImpliedClose::OptionGroup:
        return e == kSelect || e == kDatalist || e == kHtml;
    case ImpliedClose::Body:
        return e == kHtml;
    case ImpliedClose::Paragraph:
        // A p is only closed implicitly from inside elements not flagged B. table, html and the
        // others with B shield an outer p.
        return (elementFlags(e) & kParagraphBoundary) != 0;
    }
    return true;
}

} // namespace pagewick
