/*
 * Keeps one compile-time table of the HTML elements the editor knows, each row giving a name, flag
 * bits, an ImpliedClose kind, a one-line description and its own attributes, and answers every
 * query by the row's index. elementIndex turns a name into a 64-bit key and finds it in an
 * open-addressing hash filled once on first use; the other functions take the index it returns.
 * Any index outside the table yields an empty string or list, zero flags or ImpliedClose::None
 * rather than failing. The two implied-close functions compare against row indexes fixed at
 * compile time.
 */
#include "assist/htmlelements.h"

#include <QList>

#include <array>
#include <string_view>

namespace pagewick {

namespace {

// One row of kElements. Every name is lower case, letters and digits only and at most ten long, so
// every row packs into a lookup key.
struct ElementInfo {
    std::string_view name;
    // An OR of the one-letter bits below.
    quint16 flags;
    // Returned by impliedCloseOf; isImpliedCloseTarget and isImpliedCloseBoundary give it meaning
    // against other rows.
    ImpliedClose closes;
    std::string_view description; // one line, for completion lists
    std::string_view attributes;  // its own attributes, space-separated, most used first
};

// One-letter aliases of the header's flag bits keep each row on a line, so a row reads, say, O | P
// | L for li.
constexpr quint16 V = kVoidElement;
constexpr quint16 O = kOptionalEnd;
constexpr quint16 R = kRawText;
constexpr quint16 P = kClosesParagraph;
constexpr quint16 B = kParagraphBoundary;
constexpr quint16 L = kListItemBoundary; // HTML's "special" elements but address, div and p
constexpr quint16 X = kObsolete;
using I = ImpliedClose;

// HTML 4 and HTML 5 elements, the obsolete ones that old hand-written pages still carry
// included. Names of at most ten letters and digits (see packName).
constexpr std::array kElements = {
    ElementInfo{"a", 0, I::None, "Hyperlink to another page, a place in this page, or a file",
                "href target download rel hreflang type ping referrerpolicy"},
    ElementInfo{"abbr", 0, I::None, "Abbreviation; its title gives the full form", ""},
    ElementInfo{"acronym", X, I::None, "Acronym (obsolete: use abbr)", ""},
    ElementInfo{"address", P, I::None, "Contact details for the page or its article", ""},
    ElementInfo{"applet", B | L | X, I::None, "Java applet (obsolete: use object)", ""},
    ElementInfo{"area", V | L, I::None, "Clickable region of an image map",
                "alt coords shape href target download rel ping referrerpolicy"},
    ElementInfo{"article", P | L, I::None, "Self-contained composition: a post, a story, a comment",
                ""},
    ElementInfo{"aside", P | L, I::None, "Content beside the main flow: a sidebar, a note", ""},
    ElementInfo{"audio", 0, I::None, "Sound or music player",
                "src controls autoplay loop muted preload crossorigin"},
    ElementInfo{"b", 0, I::None, "Text set apart without extra importance, shown bold", ""},
    ElementInfo{"base", V | L, I::None,
                "Base address and default target of the page's relative links", "href target"},
    ElementInfo{"basefont", V | L | X, I::None, "Default font of the page (obsolete: use CSS)", ""},
    ElementInfo{"bdi", 0, I::None, "Text isolated from the writing direction around it", ""},
    ElementInfo{"bdo", 0, I::None, "Text whose writing direction dir forces", ""},
    ElementInfo{"bgsound", V | L | X, I::None, "Background sound (obsolete: use audio)", ""},
    ElementInfo{"big", X, I::None, "Larger text (obsolete: use CSS)", ""},
    ElementInfo{"blink", X, I::None, "Blinking text (obsolete)", ""},
    ElementInfo{"blockquote", P | L, I::None, "Quotation set as a block", "cite"},
    ElementInfo{"body", O | L, I::Body, "Content of the page",
                "onunload onbeforeunload onhashchange onpageshow onpagehide"},
    ElementInfo{"br", V | L, I::None, "Line break", ""},
    ElementInfo{"button", B | L, I::None, "Button",
                "type name value disabled form formaction formmethod formenctype formtarget "
                "formnovalidate popovertarget popovertargetaction"},
    ElementInfo{"canvas", 0, I::None, "Drawing surface for scripts", "width height"},
    ElementInfo{"caption", B | L, I::None, "Title of a table", ""},
    ElementInfo{"center", P | L | X, I::None, "Centred block (obsolete: use CSS)", ""},
    ElementInfo{"cite", 0, I::None, "Title of a work", ""},
    ElementInfo{"code", 0, I::None, "Fragment of computer code", ""},
    ElementInfo{"col", V | L, I::None, "Column of a table, for widths and styles", "span"},
    ElementInfo{"colgroup", O | L, I::TableSection, "Group of table columns", "span"},
    ElementInfo{"data", 0, I::None, "Content with a machine-readable value", "value"},
    ElementInfo{"datalist", 0, I::None, "Suggested values for an input with a list", ""},
    ElementInfo{"dd", O | P | L, I::DefinitionItem, "Description of a term in a description list",
                ""},
    ElementInfo{"del", 0, I::None, "Text removed from the document", "cite datetime"},
    ElementInfo{"details", P | L, I::None, "Disclosure widget that shows more when opened",
                "open name"},
    ElementInfo{"dfn", 0, I::None, "Term being defined", ""},
    ElementInfo{"dialog", P, I::None, "Dialog box or window", "open"},
    ElementInfo{"dir", P | L | X, I::None, "Directory list (obsolete: use ul)", ""},
    ElementInfo{"div", P, I::None, "Generic block container", ""},
    ElementInfo{"dl", P | L, I::None, "Description list of terms and their descriptions", ""},
    ElementInfo{"dt", O | P | L, I::DefinitionItem, "Term in a description list", ""},
    ElementInfo{"em", 0, I::None, "Stressed emphasis", ""},
    ElementInfo{"embed", V | L, I::None, "External content handled by a plug-in",
                "src type width height"},
    ElementInfo{"fieldset", P | L, I::None, "Group of form controls with a legend",
                "disabled form name"},
    ElementInfo{"figcaption", P | L, I::None, "Caption of a figure", ""},
    ElementInfo{"figure", P | L, I::None,
                "Illustration, diagram or listing with an optional caption", ""},
    ElementInfo{"font", X, I::None, "Font face, size and colour (obsolete: use CSS)", ""},
    ElementInfo{"footer", P | L, I::None, "Footer of the page or of a section", ""},
    ElementInfo{"form", P | L, I::None, "Form whose controls are sent to a server",
                "action method enctype name target autocomplete novalidate accept-charset rel"},
    ElementInfo{"frame", V | L | X, I::None, "Frame of a frameset (obsolete)", ""},
    ElementInfo{"frameset", L | X, I::None, "Set of frames (obsolete)", ""},
    ElementInfo{"h1", P | L, I::None, "Heading of level 1, the highest", ""},
    ElementInfo{"h2", P | L, I::None, "Heading of level 2", ""},
    ElementInfo{"h3", P | L, I::None, "Heading of level 3", ""},
    ElementInfo{"h4", P | L, I::None, "Heading of level 4", ""},
    ElementInfo{"h5", P | L, I::None, "Heading of level 5", ""},
    ElementInfo{"h6", P | L, I::None, "Heading of level 6, the lowest", ""},
    ElementInfo{"head", O | L, I::None,
                "Information about the page: title, metadata, links, scripts", ""},
    ElementInfo{"header", P | L, I::None, "Introduction or navigation of the page or of a section",
                ""},
    ElementInfo{"hgroup", P | L, I::None, "Heading with its subheadings or tagline", ""},
    ElementInfo{"hr", V | P | L, I::None, "Thematic break between paragraphs", ""},
    ElementInfo{"html", O | B | L, I::None, "Root of the page", ""},
    ElementInfo{"i", 0, I::None, "Text in another voice: a term, a thought, a foreign phrase", ""},
    ElementInfo{
        "iframe", L, I::None, "Another page shown inside this one",
        "src srcdoc name width height allow allowfullscreen sandbox loading referrerpolicy"},
    ElementInfo{"img", V | L, I::None, "Image",
                "src alt width height srcset sizes loading decoding fetchpriority crossorigin "
                "usemap ismap referrerpolicy"},
    ElementInfo{"input", V | L, I::None, "Form control for data the user enters",
                "type name value placeholder required disabled readonly checked autocomplete min "
                "max step minlength maxlength pattern size multiple accept list alt src width "
                "height form formaction formmethod formenctype formtarget formnovalidate dirname "
                "popovertarget popovertargetaction"},
    ElementInfo{"ins", 0, I::None, "Text added to the document", "cite datetime"},
    ElementInfo{"isindex", V | L | X, I::None, "Single-line search prompt (obsolete: use a form)",
                ""},
    ElementInfo{"kbd", 0, I::None, "Input from the user, such as keys to press", ""},
    ElementInfo{"keygen", V | L | X, I::None, "Key pair generator (obsolete)", ""},
    ElementInfo{"label", 0, I::None, "Caption of a form control", "for"},
    ElementInfo{"legend", 0, I::None, "Caption of a fieldset", ""},
    ElementInfo{"li", O | P | L, I::ListItem, "List item", "value"},
    ElementInfo{"link", V | L, I::None, "Relation to another resource: a style sheet, an icon, ...",
                "rel href type media as sizes crossorigin integrity hreflang referrerpolicy "
                "imagesrcset imagesizes blocking fetchpriority disabled"},
    ElementInfo{"listing", P | L | X, I::None, "Preformatted listing (obsolete: use pre)", ""},
    ElementInfo{"main", P | L, I::None, "Main content of the page", ""},
    ElementInfo{"map", 0, I::None, "Image map of clickable areas", "name"},
    ElementInfo{"mark", 0, I::None, "Text highlighted for reference", ""},
    ElementInfo{"marquee", B | L | X, I::None, "Scrolling text (obsolete)", ""},
    ElementInfo{"math", 0, I::None, "Mathematical formula in MathML", ""},
    ElementInfo{"menu", P | L, I::None, "List of commands or tools", ""},
    ElementInfo{"meta", V | L, I::None, "Metadata: character set, description, viewport, ...",
                "name content charset http-equiv media"},
    ElementInfo{"meter", 0, I::None, "Measurement within a known range",
                "value min max low high optimum"},
    ElementInfo{"nav", P | L, I::None, "Section of navigation links", ""},
    ElementInfo{"nobr", X, I::None, "Text without line breaks (obsolete: use CSS)", ""},
    ElementInfo{"noembed", L | X, I::None, "Content for browsers without embed (obsolete)", ""},
    ElementInfo{"noframes", L | X, I::None, "Content for browsers without frames (obsolete)", ""},
    ElementInfo{"noscript", L, I::None, "Content for browsers that run no scripts", ""},
    ElementInfo{"object", B | L, I::None, "External resource: an image, a page, plug-in content",
                "data type name width height form"},
    ElementInfo{"ol", P | L, I::None, "Ordered (numbered) list", "reversed start type"},
    ElementInfo{"optgroup", O, I::OptionGroup, "Group of options in a select", "label disabled"},
    ElementInfo{"option", O, I::Option, "Option of a select or a datalist",
                "value label selected disabled"},
    ElementInfo{"output", 0, I::None, "Result of a calculation or of an action", "for form name"},
    ElementInfo{"p", O | P, I::None, "Paragraph", ""},
    ElementInfo{"param", V | L | X, I::None, "Parameter of an object (obsolete)", ""},
    ElementInfo{"picture", 0, I::None, "Image with other sources for other screens", ""},
    ElementInfo{"plaintext", P | L | X, I::None,
                "Rest of the page as plain text (obsolete: use pre)", ""},
    ElementInfo{"pre", P | L, I::None, "Preformatted text, its white space kept", ""},
    ElementInfo{"progress", 0, I::None, "Progress of a task", "value max"},
    ElementInfo{"q", 0, I::None, "Short quotation within a sentence", "cite"},
    ElementInfo{"rb", X, I::None, "Ruby base text (obsolete)", ""},
    ElementInfo{"rp", 0, I::None, "Parenthesis shown where ruby is not supported", ""},
    ElementInfo{"rt", 0, I::None, "Ruby annotation: a pronunciation or a translation", ""},
    ElementInfo{"rtc", X, I::None, "Container of ruby annotations (obsolete)", ""},
    ElementInfo{"ruby", 0, I::None, "Text with ruby annotations beside it", ""},
    ElementInfo{"s", 0, I::None, "Text that is no longer accurate", ""},
    ElementInfo{"samp", 0, I::None, "Sample output of a program", ""},
    ElementInfo{"script", R | L, I::None, "Script, or a reference to one",
                "src type async defer crossorigin integrity nomodule referrerpolicy blocking "
                "fetchpriority"},
    ElementInfo{"search", P | L, I::None, "Search or filtering controls", ""},
    ElementInfo{"section", P | L, I::None, "Thematic section of the page, usually with a heading",
                ""},
    ElementInfo{"select", L, I::None, "Drop-down list or list box of options",
                "name multiple size required disabled autocomplete form"},
    ElementInfo{"slot", 0, I::None, "Placeholder in a shadow tree", "name"},
    ElementInfo{"small", 0, I::None, "Side comment or small print", ""},
    ElementInfo{"source", V | L, I::None, "Other source of a picture, an audio or a video",
                "src srcset sizes type media width height"},
    ElementInfo{"span", 0, I::None, "Generic inline container", ""},
    ElementInfo{"strike", X, I::None, "Struck-out text (obsolete: use s or del)", ""},
    ElementInfo{"strong", 0, I::None, "Strong importance", ""},
    ElementInfo{"style", R | L, I::None, "Style sheet of the page", "media blocking"},
    ElementInfo{"sub", 0, I::None, "Subscript", ""},
    ElementInfo{"summary", P | L, I::None, "Summary shown on a details element", ""},
    ElementInfo{"sup", 0, I::None, "Superscript", ""},
    ElementInfo{"svg", 0, I::None, "Drawing in SVG", ""},
    ElementInfo{"table", P | B | L, I::None, "Table of rows and cells", ""},
    ElementInfo{"tbody", O | L, I::TableSection, "Body rows of a table", ""},
    ElementInfo{"td", O | B | L, I::Cell, "Table data cell", "colspan rowspan headers"},
    ElementInfo{"template", B | L, I::None, "Markup kept for scripts to use",
                "shadowrootmode shadowrootdelegatesfocus shadowrootclonable"},
    ElementInfo{"textarea", R | L, I::None, "Multi-line text field",
                "name rows cols placeholder required disabled readonly maxlength minlength wrap "
                "autocomplete dirname form"},
    ElementInfo{"tfoot", O | L, I::TableSection, "Footer rows of a table", ""},
    ElementInfo{"th", O | B | L, I::Cell, "Table header cell",
                "colspan rowspan headers scope abbr"},
    ElementInfo{"thead", O | L, I::TableSection, "Header rows of a table", ""},
    ElementInfo{"time", 0, I::None, "Date or time with a machine-readable form", "datetime"},
    ElementInfo{"title", R | L, I::None, "Title of the page, shown on its tab and in bookmarks",
                ""},
    ElementInfo{"tr", O | L, I::Row, "Table row", ""},
    ElementInfo{"track", V | L, I::None, "Timed text track of a video or an audio",
                "kind src srclang label default"},
    ElementInfo{"tt", X, I::None, "Teletype text (obsolete: use code or kbd)", ""},
    ElementInfo{"u", 0, I::None, "Text with an unspoken annotation, shown underlined", ""},
    ElementInfo{"ul", P | L, I::None, "Unordered (bulleted) list", ""},
    ElementInfo{"var", 0, I::None, "Variable in a formula or a program", ""},
    ElementInfo{
        "video", 0, I::None, "Video player",
        "src poster width height controls autoplay loop muted playsinline preload crossorigin"},
    ElementInfo{"wbr", V | L, I::None, "Place where a line may break", ""},
    ElementInfo{"xmp", R | P | L | X, I::None, "Example shown as written (obsolete: use pre)", ""},
};

// Linear search over the table, constexpr so the indexes below are fixed at compile time;
// kUnknownElement when the name is missing.
constexpr int indexOf(std::string_view name)
{
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        if (kElements[i].name == name)
            return int(i);
    }
    return kUnknownElement;
}

// The indexes the implied-close functions compare against; being computed from the table, they
// stay right if rows are added or reordered.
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
// Fails the build unless each of these names is found in the table at an index of 0 or more.
static_assert(kBody >= 0 && kCaption >= 0 && kColgroup >= 0 && kDatalist >= 0 && kDd >= 0
              && kDt >= 0 && kHead >= 0 && kHtml >= 0 && kLi >= 0 && kOptgroup >= 0 && kOption >= 0
              && kP >= 0 && kSelect >= 0 && kTable >= 0 && kTbody >= 0 && kTd >= 0 && kTemplate >= 0
              && kTfoot >= 0 && kTh >= 0 && kThead >= 0 && kTr >= 0);

// Six bits per character, '0'-'9' as 1-10 and 'a'-'z' as 11-36, so ten characters fit in a
// 64-bit key and a name is looked up without building a string. 0 for a name that cannot be
// a known element.
constexpr quint64 kNoKey = 0;
// packName gives kNoKey to longer names, which then can never match a row.
constexpr int kMaxPackedLength = 10;

// Upper-case ASCII letters share the lower-case codes, which makes lookups ignore letter case; any
// other character gives 0, which packName reads as unpackable.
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

// Overloads for the two character types packName meets: char from the table's std::string_view
// names and QChar from a QStringView.
constexpr char16_t toChar16(char c)
{
    return char16_t(c);
}
constexpr char16_t toChar16(QChar c)
{
    return c.unicode();
}

// Each character shifts the key six bits left, the first ending highest: "h1" is 18 << 6 | 2 =
// 1154. As no character packs to 0, names of different lengths cannot share a key: "a" is 11, "0a"
// is 75.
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
    // Fills the table once: each row's key goes to its hash slot or, if that is taken, the next
    // free slot, wrapping from 1023 to 0.
    ElementLookup()
    {
        m_keys.fill(kNoKey);
        for (std::size_t i = 0; i < kElements.size(); ++i) {
            const quint64 key = packName(kElements[i].name);
            std::size_t slot = slotOf(key);
            while (m_keys[slot] != kNoKey)
                slot = (slot + 1) & kMask;
            m_keys[slot] = key;
            // A row index; the static_assert below allows at most 256 rows, which fit in qint16.
            m_indexes[slot] = qint16(i);
        }
    }

    // Probes from the key's slot until it finds the key or an empty slot; kNoKey, which also marks
    // empty slots, is refused first so it can never match one.
    int find(quint64 key) const
    {
        if (key == kNoKey)
            return kUnknownElement;
        // The loop has no bound of its own: it ends because at most a quarter of the slots are
        // filled, so a run of taken slots always meets an empty one.
        for (std::size_t slot = slotOf(key);; slot = (slot + 1) & kMask) {
            if (m_keys[slot] == key)
                return m_indexes[slot];
            if (m_keys[slot] == kNoKey)
                return kUnknownElement;
        }
    }

private:
    // A power of two, so kMask wraps a slot with one AND.
    static constexpr std::size_t kSize = 1024;
    static constexpr std::size_t kMask = kSize - 1;
    static_assert(kSize >= 4 * kElements.size());

    static std::size_t slotOf(quint64 key)
    {
        // Multiplies by an odd 64-bit constant and keeps the top ten bits, 64 minus 54, one of the
        // 1024 slots; the multiply spreads keys whose low bits hold only the last character.
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 54) & kMask;
    }

    // Parallel arrays: m_indexes[s] is the row of the key in m_keys[s], and kNoKey marks an empty
    // slot.
    std::array<quint64, kSize> m_keys{};
    std::array<qint16, kSize> m_indexes{};
};

// The guard of every accessor below: anything outside 0 to the row count minus one is no element.
bool isValid(int element)
{
    return element >= 0 && element < int(kElements.size());
}

} // namespace

// Valid indexes run from 0 to this count minus one, in table order, which is how elementEntries
// walks them.
int knownElementCount()
{
    return int(kElements.size());
}

// A name that cannot be packed, such as one with a hyphen, a non-ASCII letter or more than ten
// characters, is unknown without a probe; ASCII case is ignored, so "TD" finds td.
int elementIndex(QStringView name)
{
    // Built on the first call; C++ initialises a local static once even when two threads call
    // together.
    static const ElementLookup lookup;
    return lookup.find(packName(name));
}

QString knownElementName(int element)
{
    // The QStrings are built once from the ASCII names; an invalid index gives an empty string.
    static const QList<QString> names = [] {
        QList<QString> list;
        for (const ElementInfo& info : kElements)
            list.append(QString::fromLatin1(info.name.data(), qsizetype(info.name.size())));
        return list;
    }();
    return isValid(element) ? names[element] : QString();
}

// Converted anew on each call, unlike the names; empty for an invalid index.
QString elementDescription(int element)
{
    if (!isValid(element))
        return {};
    const std::string_view text = kElements[std::size_t(element)].description;
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QList<QString> elementAttributes(int element)
{
    if (!isValid(element))
        return {};
    const std::string_view list = kElements[std::size_t(element)].attributes;
    // Split on spaces; SkipEmptyParts makes a row with no attributes give an empty list rather
    // than one empty name.
    return QString::fromLatin1(list.data(), qsizetype(list.size())).split(u' ', Qt::SkipEmptyParts);
}

// Unknown and invalid indexes have no flags, so a test such as & kVoidElement is false for a name
// not in the table.
quint16 elementFlags(int element)
{
    return isValid(element) ? kElements[std::size_t(element)].flags : 0;
}

// ImpliedClose::None for an invalid index, as for most rows.
ImpliedClose impliedCloseOf(int element)
{
    return isValid(element) ? kElements[std::size_t(element)].closes : ImpliedClose::None;
}

// The elements counted as targets of each kind, by row index: Cell matches td and th, Row adds tr
// and colgroup, and TableSection adds tbody, thead and tfoot as well; None matches nothing. The
// row for tr carries Row, so tr pairs here with tr, td, th and colgroup.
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
    // Reached only for a value outside the enumerators.
    return false;
}

// The elements counted as boundaries of each kind. None counts every element as one. The table
// kinds name their sets directly: Cell has tr, the three table sections, table, caption, template
// and html; Row the same without tr; TableSection only table, caption, template and html.
bool isImpliedCloseBoundary(ImpliedClose kind, int element)
{
    const int e = element;
    switch (kind) {
    case ImpliedClose::None:
        return true;
    case ImpliedClose::ListItem:
    case ImpliedClose::DefinitionItem:
        // ListItem and DefinitionItem use the L flag: ul, ol, dl and li, dd, dt themselves carry
        // it, while div, p and address do not.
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
        // Paragraph uses the B flag, which the ten rows applet, button, caption, html, marquee,
        // object, table, td, template and th carry.
        return (elementFlags(e) & kParagraphBoundary) != 0;
    }
    // Reached only for a value outside the enumerators, which then counts as a boundary.
    return true;
}

} // namespace pagewick
