#pragma once
// Writing end tags for the author: the rest of the end tag after "</", the end tag after the
// ">" of a start tag, the end tag renamed with its start tag, and a selection wrapped in an
// element. Each returns what to write; the view writes it in the same Undo step as the key.

#include "assist/tagscan.h"
#include "assist/textreader.h"

#include <QList>
#include <QString>

#include <optional>

namespace pagewick {

// With "</" just typed before the caret: the rest of the innermost open element's end tag
// ("div>", or "div" when a ">" follows already), its name as its start tag has it. Empty when
// nothing is open within reach, or the "</" is in a comment, or in a script or style sheet
// other than its own end tag, or a name already follows the caret.
QString endTagAfterSlash(const TextReader& reader, qsizetype caret,
                         qsizetype reach = kDefaultReach);

// With the ">" of a start tag just typed before the caret: its end tag ("</div>"), to be
// written after the caret with the caret left where it is. Empty for a void element, "/>",
// an end tag, a ">" inside a quoted value, a comment, and when that end tag follows already.
QString endTagAfterStartTag(const TextReader& reader, qsizetype caret);

// A start tag's name and its end tag's name (or the other way round), while the user edits
// one of them.
struct TagNamePair {
    TextRange name;    // being edited
    TextRange partner; // the other tag's name

    bool operator==(const TagNamePair&) const = default;
};

// The pair whose name holds pos (its end included), when the tag has a partner.
std::optional<TagNamePair> tagNamePairAt(const TextReader& reader, qsizetype pos,
                                         qsizetype reach = kDefaultReach);

struct PairRename {
    QList<TextEdit> edits; // the user's edit and the same edit of the partner, in order
    TagNamePair after;     // the pair once the edits are made, to follow the next key
};

// The user's edit of pair.name, made in the partner's name too. nullopt when the edit reaches
// outside the name or writes what cannot be in a name (a space, "/", ">", ...): then only the
// user's edit is made and the pair is let go.
std::optional<PairRename> renamePair(const TagNamePair& pair, const TextEdit& edit);

struct Wrapping {
    QList<TextEdit> edits; // the start tag before the selection, the end tag after it
    TextRange content;     // the selection once wrapped
    QString error;         // why the prompt cannot wrap anything; edits are empty then
};

// Wraps selection in the element the prompt names, attributes allowed: "div class="note"",
// with or without its "<" and ">".
Wrapping wrapInElement(QStringView prompt, TextRange selection);

} // namespace pagewick
