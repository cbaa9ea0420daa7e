#include "assist/indentation.h"

#include <algorithm>

namespace pagewick {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QChar charAt(const TextReader& reader, qsizetype pos)
{
    QString scratch;
    const QStringView one = reader.read(pos, 1, scratch);
    return one.isEmpty() ? QChar() : one[0];
}

// The start of the line that holds pos (the LF of a CR LF belongs to the line the CR ends),
// read backwards a stretch at a time.
qsizetype lineStart(const TextReader& reader, qsizetype pos)
{
    if (pos > 0 && charAt(reader, pos) == u'\n' && charAt(reader, pos - 1) == u'\r')
        --pos;
    constexpr qsizetype kStretch = 4096;
    QString scratch;
    while (pos > 0) {
        const qsizetype from = std::max<qsizetype>(0, pos - kStretch);
        const QStringView text = reader.read(from, pos - from, scratch);
        for (qsizetype i = text.size(); i-- > 0;) {
            if (isLineBreak(text[i]))
                return from + i + 1;
        }
        pos = from;
    }
    return 0;
}

// The first line end at or after pos, or the end of the text.
qsizetype lineEnd(const TextReader& reader, qsizetype pos)
{
    constexpr qsizetype kStretch = 4096;
    QString scratch;
    for (;;) {
        const QStringView text = reader.read(pos, kStretch, scratch);
        if (text.isEmpty())
            return pos;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isLineBreak(text[i]))
                return pos + i;
        }
        pos += text.size();
    }
}

struct Line {
    qsizetype start = 0;
    qsizetype end = 0; // before its line end
};

// The lines the selection touches, in order. A selection that ends at the very start of a
// line does not take that line in.
QList<Line> touchedLines(const TextReader& reader, TextRange selection)
{
    selection.from = std::clamp<qsizetype>(selection.from, 0, reader.size());
    selection.to = std::clamp<qsizetype>(selection.to, selection.from, reader.size());
    const qsizetype first = lineStart(reader, selection.from);
    qsizetype last = selection.to;
    if (selection.to > selection.from && lineStart(reader, selection.to) == selection.to)
        last = selection.to - 1;
    if (last > 0 && charAt(reader, last) == u'\n' && charAt(reader, last - 1) == u'\r')
        --last; // the LF of a CR LF ends the line the CR ends
    const qsizetype stop = lineEnd(reader, std::max(last, first));
    const TextWindow w(reader, first, stop + 1);
    QList<Line> lines;
    qsizetype start = first;
    for (qsizetype i = first; i < stop; ++i) {
        const char16_t c = w.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append({start, i});
        if (c == u'\r' && w.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append({start, stop});
    return lines;
}

// Where pos goes once edits (in the offsets before them) are made. An insertion at pos goes
// after pos when after is set.
qsizetype mapped(qsizetype pos, const QList<TextEdit>& edits, bool after)
{
    qsizetype shift = 0;
    for (const TextEdit& edit : edits) {
        if (edit.from > pos || (edit.from == pos && edit.length == 0 && !after))
            break;
        if (edit.from + edit.length <= pos)
            shift += edit.text.size() - edit.length;
        else
            return edit.from + shift; // inside what the edit removed
    }
    return pos + shift;
}

LineEdits finish(QList<TextEdit> edits, TextRange selection)
{
    LineEdits result;
    result.selection = {mapped(selection.from, edits, false),
                        mapped(selection.to, edits, selection.to > selection.from)};
    result.edits = std::move(edits);
    return result;
}

} // namespace

QString indentUnit(const IndentStyle& style)
{
    return style.useTabs ? QStringLiteral("\t") : QString(std::max(1, style.tabWidth), u' ');
}

LineEdits indentLines(const TextReader& reader, TextRange selection, const IndentStyle& style)
{
    const QString unit = indentUnit(style);
    QList<TextEdit> edits;
    for (const Line& line : touchedLines(reader, selection)) {
        if (line.end > line.start)
            edits.append({line.start, 0, unit});
    }
    return finish(std::move(edits), selection);
}

LineEdits outdentLines(const TextReader& reader, TextRange selection, const IndentStyle& style)
{
    const int width = std::max(1, style.tabWidth);
    QList<TextEdit> edits;
    QString scratch;
    for (const Line& line : touchedLines(reader, selection)) {
        const QStringView text
            = reader.read(line.start, std::min<qsizetype>(line.end - line.start, width), scratch);
        qsizetype remove = 0;
        int column = 0;
        while (remove < text.size() && column < width) {
            if (text[remove] == u'\t') {
                ++remove;
                break;
            }
            if (text[remove] != u' ')
                break;
            ++column;
            ++remove;
        }
        if (remove > 0)
            edits.append({line.start, remove, QString()});
    }
    return finish(std::move(edits), selection);
}

QString indentationForNewLine(const TextReader& reader, qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, reader.size());
    const qsizetype start = lineStart(reader, caret);
    QString scratch;
    const QStringView text = reader.read(start, caret - start, scratch);
    qsizetype n = 0;
    while (n < text.size() && (text[n] == u' ' || text[n] == u'\t'))
        ++n;
    return text.first(n).toString();
}

} // namespace pagewick
