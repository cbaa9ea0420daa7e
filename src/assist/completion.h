#pragma once
// Completion at the caret: what kind of list fits there and its entries, found from the text
// around the caret alone (a few kilobytes before it, more only to find the open element
// after "</"), never by reading the page from its start. A view asks on Ctrl+Space or after
// "<", "</", "&" or '="', shows the entries with their descriptions, and on Enter or Tab puts
// the chosen entry's insert in place of replace.

#include "assist/tagscan.h"
#include "assist/textreader.h"

#include <QList>
#include <QString>

namespace pagewick {

enum class CompletionKind {
    None,               // nothing to offer: plain text, a comment, a script, a style sheet
    ElementName,        // after "<"
    EndTag,             // after "</": the open elements first, the innermost at the top
    AttributeName,      // inside a start tag: the attributes not yet written
    AttributeValue,     // inside a quoted value that takes one of a known set
    Path,               // inside a quoted href, src, action, srcset (...): listPathEntries
    CharacterReference, // after "&"
};

struct CompletionEntry {
    QString label;       // as the list shows it: "div", "href", "_blank", "&amp;", "images/"
    QString description; // one line
    QString insert;      // what takes the place of the context's replace range
    qsizetype caretInInsert = -1; // where the caret goes in insert; -1 for its end

    bool operator==(const CompletionEntry&) const = default;
};

struct CompletionContext {
    CompletionKind kind = CompletionKind::None;
    // What an entry taken replaces: the word typed so far and the rest of it after the caret
    // (with a ";" or ">" that already ends it).
    TextRange replace;
    QString prefix;    // what was typed of it, up to the caret; for Path the whole address so far
    QString element;   // the tag's name, for attribute names and values
    QString attribute; // for values and paths
    // Filtered by prefix, in the order to show. Empty for Path: the view lists the folder with
    // listPathEntries(documentFolder, prefix) on a worker thread.
    QList<CompletionEntry> entries;
};

CompletionContext completionAt(const TextReader& reader, qsizetype caret,
                               qsizetype reach = kDefaultReach);

// The entries whose label starts with prefix, ignoring letter case, those that match in case
// first: the view narrows its list with this as the user types on.
QList<CompletionEntry> filterEntries(const QList<CompletionEntry>& entries, QStringView prefix);

} // namespace pagewick
