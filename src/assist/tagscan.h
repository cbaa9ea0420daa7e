#pragma once
// The reading under every assist function: tags found walking forward through a stretch of
// the text, and the elements open after them, by the same rules as the nesting check (void
// elements, end tags left out, start tags that close an open element, raw text, comments).
// Nothing here reads the whole page: callers choose the stretch, and widen it when what they
// found there is not enough.

#include "assist/htmlelements.h"
#include "assist/textreader.h"

#include <QList>

#include <functional>
#include <vector>

namespace pagewick {

struct ScannedTag {
    TextRange range; // from its "<" through its ">"
    TextRange name;
    int element = kUnknownElement;
    bool endTag = false;
    bool selfClosing = false; // written with "/>"
};

// What the walk stopped in at its limit.
enum class ScanStop {
    Text,        // between tags: the limit is in the text of the page
    Tag,         // a tag begun and not yet ended (its "<" alone included)
    Comment,     // <!-- not yet closed
    Declaration, // <!DOCTYPE, <?, <![CDATA[ and the like, not yet closed
    RawText,     // the content of a script, style, textarea, title or xmp
};

// Walks a window from one offset to a limit, tag by tag. A tag counts when it ends at or
// before the limit; the content of a raw-text element is passed over and its end tag given as
// the next tag.
class TagWalker {
public:
    TagWalker(const TextWindow& window, qsizetype from, qsizetype limit);

    // Goes on as if start, a raw-text element's start tag just before from, had been walked.
    void continueRawText(const ScannedTag& start);

    // The next tag, or false once none ends before the limit; stop() then says where the limit
    // stands.
    bool next(ScannedTag& tag);

    ScanStop stop() const { return m_stop; }
    // Where what the walk stopped in began: the "<" of a tag, comment or declaration; the end
    // of the start tag for raw text. The limit for Text.
    qsizetype stopStart() const { return m_stopStart; }
    // For RawText: the start tag of the element whose content the limit is in.
    const ScannedTag& rawTextStart() const { return m_rawStart; }

private:
    bool finish(ScanStop stop, qsizetype start);
    bool readTag(qsizetype lt, bool endTag, ScannedTag& tag);
    bool readRawTextEnd(ScannedTag& tag);

    const TextWindow& m_window;
    QStringView m_text;
    qsizetype m_base = 0;
    qsizetype m_pos = 0;   // window index
    qsizetype m_limit = 0; // window index
    bool m_inRawText = false;
    bool m_done = false;
    ScannedTag m_rawStart;
    ScanStop m_stop = ScanStop::Text;
    qsizetype m_stopStart = 0;
};

// Where a tag that starts at lt (a window index) ends: just past its ">" (a ">" in a quoted
// value does not count), or -1 when the window ends first. selfClosing is set for "/>".
qsizetype tagEnd(QStringView text, qsizetype from, bool* selfClosing = nullptr);

// The end of a tag name that starts at from: the first space, "/" or ">".
qsizetype tagNameEnd(QStringView text, qsizetype from);

bool isHtmlSpace(char16_t c);
bool isAsciiLetter(char16_t c);
bool sameNameIgnoringCase(QStringView a, QStringView b);

// An attribute as written in a tag.
struct TagAttribute {
    TextRange name;
    TextRange value;    // inside its quotes, if it has any; empty when there is no value
    char16_t quote = 0; // '"' or '\'', 0 when unquoted or without a value
    bool closed = true; // a quoted value whose closing quote was found
    bool hasValue = false;
};

// A tag read attribute by attribute from its "<" up to its ">" or the end of the window.
struct ParsedTag {
    TextRange range; // up to the end of the window when complete is false
    TextRange name;
    bool endTag = false;
    bool complete = false;
    bool selfClosing = false;
    QList<TagAttribute> attributes;
};

ParsedTag parseTag(const TextWindow& window, qsizetype lt);

// The elements open at a place, outermost first, as a walk from the start of a window finds
// them. Before the window nothing is known: an end tag whose element is not open here is
// taken as the end of an element opened before the window, which closes everything opened in
// it; at the start of the document such an end tag closes nothing, as the nesting check says.
class OpenElements {
public:
    struct Open {
        ScannedTag tag;
        QStringView name; // as written, in the window
    };

    // With knowsAllBefore, nothing was opened before the window (the document starts there, or
    // seed() gave what was open), so an end tag whose element is not open closes nothing.
    OpenElements(const TextWindow& window, bool knowsAllBefore);

    // Starts from elements open before the window (whose names view text the caller keeps).
    void seed(const std::vector<Open>& open) { m_stack = open; }

    // Each returns the depth the stack was cut to (its size when nothing was closed).
    qsizetype startTag(const ScannedTag& tag);
    qsizetype endTag(const ScannedTag& tag);
    // The element of tag at the top, without any implied close (for a start tag the caret is
    // in: it counts as open).
    void push(const ScannedTag& tag);

    const std::vector<Open>& stack() const { return m_stack; }
    // An end tag closed elements opened in the window without its own element open here: it
    // may have been a stray end tag instead, which a wider window would tell.
    bool guessedAnOuterEnd() const { return m_guessedOuterEnd; }

private:
    qsizetype closeImplied(ImpliedClose kind);

    const TextWindow& m_window;
    bool m_knowsAllBefore;
    bool m_guessedOuterEnd = false;
    std::vector<Open> m_stack;
};

// How far the assist functions read from the caret by default, in characters: enough for any
// hand-written page, and bounded so that a command at a caret deep in a 10 MB page (Go to
// matching tag, Select element) answers within a few milliseconds.
inline constexpr qsizetype kDefaultReach = 1 << 20;
// For what a view works out again at every move of the caret (the highlighted matching tag,
// the element path in the status bar): a quarter of that, about a millisecond of reading.
inline constexpr qsizetype kCaretMoveReach = 256 * 1024;

// The elements open at pos (outermost first), from a window that grows backwards from pos
// until it starts at the document's start, its outermost element is <html>, enough says the
// stack found is enough, or it spans reach characters.
struct OpenElementsAt {
    TextWindow window; // the window read, which the views in stack point into
    std::vector<OpenElements::Open> stack;
    ScanStop stop = ScanStop::Text; // what pos stands in
    qsizetype stopStart = 0;
    ScannedTag rawTextStart;
    bool complete = false; // the window reached the document's start or the <html> element
};

using EnoughOpen = std::function<bool(const std::vector<OpenElements::Open>&)>;

OpenElementsAt openElementsAt(const TextReader& reader, qsizetype pos, qsizetype reach,
                              const EnoughOpen& enough = {}, qsizetype ahead = 0);

// The walk from a little before the caret up to it: what the caret stands in, and the last tag
// before it. A comment opened further back (up to 256 K characters before the walk) and still
// open at the caret counts as Comment.
struct CaretScan {
    TextWindow window; // [caret - back, caret + ahead)
    ScanStop stop = ScanStop::Text;
    qsizetype stopStart = 0;
    ScannedTag rawTextStart;
    ScannedTag lastTag;
    bool hasLastTag = false;
};

inline constexpr qsizetype kCaretScanBack = 64 * 1024;
inline constexpr qsizetype kCaretScanAhead = 16 * 1024;

CaretScan scanToCaret(const TextReader& reader, qsizetype caret, qsizetype back = kCaretScanBack,
                      qsizetype ahead = kCaretScanAhead);

} // namespace pagewick
