#pragma once
// Finding one's way among the tags around the caret: the tag that matches the one the caret is
// in, the matching bracket, the element that encloses a selection, and the path of elements
// from <html> to the caret. Each reads forward and backward from the caret only, by the
// nesting check's rules, within reach characters: the cost of a call grows with how far the
// answer lies from the caret, never with the size of the page.
//
// The worst case, honestly: a call reads up to reach characters (about 1.3 times that, as the
// stretch grows) and costs about as much as the nesting check of a page that long. An answer
// further than reach from the caret is not found: the partner is BeyondReach, the path is cut
// and marked incomplete ("… › div.note › p" for a caret 5 MB deep with the <html> at the top).
// Reading starts at a place taken to be between tags, so a script, comment or attribute value
// longer than the stretch read, holding "<" or ">", can mislead the reading at its start; an
// end tag whose element cannot be seen in the stretch read is taken to close one opened before
// it, and a start tag's ancestors are looked for 64 K characters back only. On a page shorter
// than 64 K characters every answer is the nesting check's own. Use kCaretMoveReach for what
// is worked out on every caret move, kDefaultReach for commands.

#include "assist/tagscan.h"
#include "assist/textreader.h"

#include <QList>
#include <QString>

#include <optional>

namespace pagewick {

enum class TagPartner {
    NotInTag,      // the caret is not in a start or end tag
    Found,         // match is the other tag of the pair
    VoidElement,   // <br>, <img>, ...: no end tag to find
    SelfClosing,   // written with "/>"
    EndOmitted,    // the element ends without its end tag (a next <li>, the </ul> around it):
                   // match is the empty range where it ends
    NeverClosed,   // no end tag for it: match is empty where the element ends (the end of the
                   // page, or the end tag of an element around it, which crosses it)
    ClosesNothing, // an end tag with no open element of its name
    BeyondReach,   // not within reach of the caret
};

struct TagMatch {
    TagPartner partner = TagPartner::NotInTag;
    TextRange tag;       // the tag the caret is in
    TextRange tagName;   // its name
    bool endTag = false; // tag is an end tag
    TextRange match;     // see TagPartner
    TextRange matchName; // Found: the other tag's name
};

// The tag the caret is in, touches, or stands right before or after (a tag that begins at the
// caret wins over one that ends there), and its partner.
TagMatch matchingTag(const TextReader& reader, qsizetype caret, qsizetype reach = kDefaultReach);

// The bracket beside the caret (after it first, then before it) and its partner: the "<" and
// ">" of a tag, or (), [] and {} counted up to reach characters away.
struct BracketMatch {
    qsizetype bracket = 0;
    qsizetype match = 0;
};
std::optional<BracketMatch> matchingBracket(const TextReader& reader, qsizetype caret,
                                            qsizetype reach = 64 * 1024);

// An element from its start tag's "<" through its end tag's ">" (or to where it ends without
// one). Empty when tagStart is not a start tag; nullopt when its end lies beyond reach.
std::optional<TextRange> elementRange(const TextReader& reader, qsizetype tagStart,
                                      qsizetype reach = kDefaultReach);

// Select element: the smallest element that holds the selection and is larger than it, so
// that asking again selects the parent. nullopt when there is none within reach.
std::optional<TextRange> enclosingElement(const TextReader& reader, TextRange selection,
                                          qsizetype reach = kDefaultReach);

struct PathElement {
    QString name;  // "div"
    QString label; // "div#main.note": the name, its id and classes
    TextRange startTag;
};

struct ElementPath {
    QList<PathElement> elements; // outermost first; the element whose start tag the caret is
                                 // in counts
    bool complete = false;       // reaches <html> or the start of the page
};

ElementPath elementPath(const TextReader& reader, qsizetype caret, qsizetype reach = kDefaultReach);

// "html › body › div.note › p"; a path that is not complete begins with "… › ".
QString pathText(const ElementPath& path);

} // namespace pagewick
