/*
 * Works out what to write for the author around end tags: the rest of an end tag after "</", the
 * whole end tag after a start tag's ">", an edit of a tag name mirrored into its partner, and the
 * two insertions that wrap a selection. The first two read only the text just before the caret
 * through scanToCaret, and "</" also looks up the open elements with openElementsAt. Renaming
 * takes two calls: tagNamePairAt finds the pair once, then each edit goes through renamePair,
 * whose after pair is the one to check the next edit against.
 */
#include "assist/closingtags.h"

#include "assist/tagnavigation.h"

namespace pagewick {

namespace {

// Rejects HTML space, the markup delimiters / > < = quotes and &, control characters below 0x20
// and DEL; any other character, non-ASCII ones included, may stand in a name.
bool isTagNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return !isHtmlSpace(u) && u != u'/' && u != u'>' && u != u'<' && u != u'=' && u != u'"'
        && u != u'\'' && u != u'&' && u >= 0x20 && u != 0x7F;
}

} // namespace

QString endTagAfterSlash(const TextReader& reader, qsizetype caret, qsizetype reach)
{
    if (caret < 2 || caret > reader.size())
        return {};
    const CaretScan scan = scanToCaret(reader, caret, kCaretScanBack, 1);
    const TextWindow& w = scan.window;
    // Nothing is offered when a name already follows the caret, as in "</|div"; "</|" and "</|>"
    // both pass.
    if (w.at(caret - 2) != u'<' || w.at(caret - 1) != u'/' || isAsciiLetter(w.at(caret)))
        return {};
    const QString end = w.at(caret) == u'>' ? QString() : QStringLiteral(">");
    // Inside a script, a style sheet, a textarea or a title only that element's own end tag can
    // follow, so its name is copied from the start tag as written there.
    if (scan.stop == ScanStop::RawText) {
        const ScannedTag& start = scan.rawTextStart;
        return w.mid(start.name.from, start.name.to).toString() + end;
    }
    // The scan must have stopped at a tag that starts at the typed "<", which rules out a "</"
    // inside a comment or a declaration.
    if (scan.stop != ScanStop::Tag || scan.stopStart != caret - 2)
        return {};
    const OpenElementsAt open = openElementsAt(reader, caret - 2, reach,
                                               [](const auto& stack) { return !stack.empty(); });
    if (open.stack.empty())
        return {};
    return open.stack.back().name.toString() + end;
}

QString endTagAfterStartTag(const TextReader& reader, qsizetype caret)
{
    if (caret < 1 || caret > reader.size())
        return {};
    const CaretScan scan = scanToCaret(reader, caret, kCaretScanBack, 256);
    const TextWindow& w = scan.window;
    const ScannedTag* tag = nullptr;
    if (scan.stop == ScanStop::RawText && scan.rawTextStart.range.to == caret)
        tag = &scan.rawTextStart;
    else if (scan.stop == ScanStop::Text && scan.hasLastTag && scan.lastTag.range.to == caret)
        tag = &scan.lastTag;
    if (!tag || tag->endTag || tag->selfClosing || (elementFlags(tag->element) & kVoidElement))
        return {};
    const QStringView name = w.mid(tag->name.from, tag->name.to);
    const QString endTag = QStringLiteral("</") + name.toString() + u'>';
    // Already there: the ">" of a tag whose end tag was written before it.
    const QStringView after = w.mid(caret, caret + name.size() + 3);
    // after spans name.size() + 3 characters, the end tag's length. For "div" followed by "</div>"
    // it starts with "</div" and ends in ">", so nothing is written; before "</divider" its last
    // character is "i" and "</div>" is returned; an after one character short means the text ends
    // right after "</div".
    if (after.startsWith(endTag.chopped(1), Qt::CaseInsensitive)
        && (after.size() == endTag.size() - 1 || isHtmlSpace(after.back().unicode())
            || after.back() == u'>'))
        return {};
    return endTag;
}

std::optional<TagNamePair> tagNamePairAt(const TextReader& reader, qsizetype pos, qsizetype reach)
{
    const TagMatch match = matchingTag(reader, pos, reach);
    if (match.partner != TagPartner::Found || pos < match.tagName.from || pos > match.tagName.to)
        return std::nullopt;
    return TagNamePair{match.tagName, match.matchName};
}

std::optional<PairRename> renamePair(const TagNamePair& pair, const TextEdit& edit)
{
    if (edit.from < pair.name.from || edit.length < 0 || edit.from + edit.length > pair.name.to)
        return std::nullopt;
    for (const QChar c : edit.text) {
        if (!isTagNameCharacter(c))
            return std::nullopt;
    }
    // Both edits use positions in the text before either is made, the partner's edit at the same
    // offset in its name. In "<div></div>" the names span 1-4 and 7-10; replacing "div" with
    // "section" gives delta 4, a mirrored edit at 7, and after spans 1-8 and 11-18, the later name
    // moving by one delta at its start and two at its end.
    const qsizetype delta = edit.text.size() - edit.length;
    const TextEdit mirrored{pair.partner.from + (edit.from - pair.name.from), edit.length,
                            edit.text};
    PairRename rename;
    if (pair.partner.from > pair.name.from) {
        rename.edits = {edit, mirrored};
        rename.after.name = {pair.name.from, pair.name.to + delta};
        rename.after.partner = {pair.partner.from + delta, pair.partner.to + 2 * delta};
    } else {
        rename.edits = {mirrored, edit};
        rename.after.partner = {pair.partner.from, pair.partner.to + delta};
        rename.after.name = {pair.name.from + delta, pair.name.to + 2 * delta};
    }
    return rename;
}

Wrapping wrapInElement(QStringView prompt, TextRange selection)
{
    Wrapping wrapping;
    QStringView text = prompt.trimmed();
    if (text.startsWith(u'<'))
        text = text.mid(1);
    if (text.endsWith(u'>'))
        text.chop(1);
    text = text.trimmed();
    qsizetype nameEnd = 0;
    while (nameEnd < text.size() && isTagNameCharacter(text[nameEnd]))
        ++nameEnd;
    const QStringView name = text.first(nameEnd);
    const QStringView attributes = text.mid(nameEnd);
    if (name.isEmpty() || !isAsciiLetter(name[0].unicode())) {
        wrapping.error = QStringLiteral(
            "Type the element to wrap the selection in, such as: div class=\"note\"");
        return wrapping;
    }
    if (!attributes.isEmpty() && !isHtmlSpace(attributes[0].unicode())) {
        wrapping.error
            = QStringLiteral("\"%1\" cannot be part of an element's name.").arg(attributes[0]);
        return wrapping;
    }
    if (elementFlags(elementIndex(name)) & kVoidElement) {
        wrapping.error = QStringLiteral("<%1> never has content, so it cannot wrap the selection.")
                             .arg(name.toString().toLower());
        return wrapping;
    }
    char16_t quote = 0;
    for (const QChar c : attributes) {
        if (quote && c == quote) {
            quote = 0;
        } else if (!quote && (c == u'"' || c == u'\'')) {
            quote = c.unicode();
        } else if (!quote && (c == u'<' || c == u'>')) {
            wrapping.error = QStringLiteral("\"%1\" cannot stand in a tag outside quotes.").arg(c);
            return wrapping;
        }
    }
    if (quote) {
        wrapping.error
            = QStringLiteral("A quoted attribute value has no closing %1.").arg(QChar(quote));
        return wrapping;
    }
    const QStringView rest = attributes.trimmed();
    const QString startTag
        = u'<' + name.toString() + (rest.isEmpty() ? QString() : u' ' + rest.toString()) + u'>';
    const QString endTag = QStringLiteral("</") + name.toString() + u'>';
    // Both insertions are zero-length edits at positions of the unedited text, so content shifts
    // by the start tag's length only: for the prompt div class="note" and selection 10-20 the
    // start tag has 18 characters and content becomes 28-38.
    wrapping.edits = {{selection.from, 0, startTag}, {selection.to, 0, endTag}};
    wrapping.content = {selection.from + startTag.size(), selection.to + startTag.size()};
    return wrapping;
}

} // namespace pagewick
