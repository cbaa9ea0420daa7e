#include "textdocument.h"

#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pagewick {

namespace {

// The length of the line end starting at text[i], and which one it is, or 0 when text[i]
// starts none. Every character sequence QTextDocument turns into a block break is one.
int endingAt(QStringView text, qsizetype i, LineEnd* end)
{
    switch (text[i].unicode()) {
    case '\r':
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            *end = LineEnd::CrLf;
            return 2;
        }
        *end = LineEnd::Cr;
        return 1;
    case '\n':
        *end = LineEnd::Lf;
        return 1;
    case 0x2029:
        *end = LineEnd::ParagraphSeparator;
        return 1;
    case 0xFDD0:
        *end = LineEnd::FrameStart;
        return 1;
    case 0xFDD1:
        *end = LineEnd::FrameEnd;
        return 1;
    default:
        return 0;
    }
}

// Most characters are none of the above; this is the quick test that skips them.
bool mayEndLine(QChar c)
{
    return c.unicode() <= '\r' || c.unicode() >= 0x2029;
}

// How a text's lines end, read before it goes into the control: one pass in blocks whose
// counting loop compiles to vector instructions, so a page costs about what reading its
// memory costs.
struct LineShape {
    qsizetype endings = 0;
    LineEnd first = LineEnd::CrLf; // the ending every line has, when they are alike
    bool uniform = true;           // every line ends the same way
    bool longLine = false;         // some line is too long to show in one piece
};

LineShape shapeOf(QStringView text)
{
    constexpr qsizetype kBlock = 64;
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    qsizetype cr = 0, lf = 0, crlf = 0, other = 0;
    qsizetype clear = 0; // characters since the last block that held a line end
    bool longLine = false;
    for (qsizetype from = 0; from < n; from += kBlock) {
        const qsizetype to = std::min(from + kBlock, n);
        // A CR LF is counted where its CR stands; the last character has no next one.
        const qsizetype pairsTo = std::min(to, n - 1);
        // 16-bit counts keep the vector lanes as narrow as the characters.
        std::uint16_t blockCr = 0, blockLf = 0, blockCrLf = 0, blockOther = 0;
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = d[i];
            blockCr += c == u'\r';
            blockLf += c == u'\n';
            blockOther += (c == 0x2029) | (c == 0xFDD0) | (c == 0xFDD1);
        }
        for (qsizetype i = from; i < pairsTo; ++i)
            blockCrLf += (d[i] == u'\r') & (d[i + 1] == u'\n');
        cr += blockCr;
        lf += blockLf;
        crlf += blockCrLf;
        other += blockOther;
        // Whole blocks without a line end add up to a line at least that long; a long line a
        // little over the limit may go unnoticed and is then shown whole, which is harmless.
        clear = blockCr + blockLf + blockOther > 0 ? 0 : clear + (to - from);
        longLine = longLine || clear >= TextDocument::kLongestShownLine;
    }
    LineShape shape;
    shape.endings = cr + lf - crlf + other;
    shape.uniform = other == 0 && (cr == 0 || lf == 0 || (crlf == cr && crlf == lf));
    shape.first = cr == 0 ? LineEnd::Lf : lf == 0 ? LineEnd::Cr : LineEnd::CrLf;
    shape.longLine = longLine;
    return shape;
}

// The text as the control holds it: every ending a block break ('\n'), and lines too long
// to show in one piece cut by soft breaks; with the ending of each break, in order.
struct Split {
    QString joined;
    std::vector<LineEnd> ends;
};

Split splitEndings(QStringView text)
{
    Split s;
    s.joined.reserve(text.size() + text.size() / TextDocument::kLongestShownLine + 1);
    for (qsizetype from = 0;;) {
        qsizetype to = from;
        LineEnd end{};
        int length = 0;
        while (to < text.size()
               && (!mayEndLine(text[to]) || (length = endingAt(text, to, &end)) == 0))
            ++to;
        while (to - from > TextDocument::kLongestShownLine) {
            qsizetype cut = from + TextDocument::kLongestShownLine;
            if (text[cut].isLowSurrogate() && text[cut - 1].isHighSurrogate())
                --cut; // never between the halves of one character
            s.joined.append(text.sliced(from, cut - from));
            s.joined.append(QLatin1Char('\n'));
            s.ends.push_back(LineEnd::Soft);
            from = cut;
        }
        s.joined.append(text.sliced(from, to - from));
        if (to == text.size())
            return s;
        s.joined.append(QLatin1Char('\n'));
        s.ends.push_back(end);
        from = to + length;
    }
}

} // namespace

TextDocument::TextDocument(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this))
{
    // The snapshot history is the only undo.
    m_doc->setUndoRedoEnabled(false);
    // A QTextDocument reports its changes only once it has a layout; this one stands until a
    // control that shows the document puts its own in its place.
    m_doc->documentLayout();
    // Before any listener that adds to an edit (the syntax colours): the change is heard as
    // it was made.
    connect(m_doc, &QTextDocument::contentsChange, this, &TextDocument::onContentsChange);
    m_endings.assign(m_doc->blockCount(), LineEnd::CrLf);
}

void TextDocument::setDocumentLayout(QAbstractTextDocumentLayout* layout)
{
    const bool loading = std::exchange(m_loading, true);
    m_doc->setDocumentLayout(layout);
    m_loading = loading;
}

void TextDocument::setFileLabel(const QString& name)
{
    m_fileLabel = name;
    emit fileLabelChanged(name);
}

QString TextDocument::wholeText() const
{
    if (m_loadedHeld)
        return m_loaded;
    m_handedOut = true;
    return rebuild();
}

QString TextDocument::textFromBlocks() const
{
    return rebuild();
}

QString TextDocument::rebuild() const
{
    // The document's characters in one copy, taken a stretch of its buffer at a time, where
    // every block break stands as U+2029 (a literal U+2029 is a block break of its own too);
    // each break then gives way to its block's ending. Reading the blocks one by one would
    // build a string per line.
    const QString raw = m_doc->toRawText();
    const QStringView view(raw);
    const std::vector<LineEnd> ends = m_endings.list();
    QString out;
    out.reserve(length());
    qsizetype from = 0;
    for (std::size_t number = 0;; ++number) {
        const qsizetype at = view.indexOf(QChar::ParagraphSeparator, from);
        if (at < 0) {
            out.append(view.sliced(from));
            return out;
        }
        out.append(view.sliced(from, at - from));
        out.append(number < ends.size() ? lineEndText(ends[number]) : QStringView(u"\u2029"));
        from = at + 1;
    }
}

void TextDocument::record(qsizetype offset, const QString& gone, const QString& inserted)
{
    // The text as loaded or as last read whole is no longer the text: whoever shares it may
    // let it go now.
    if (m_loadedHeld || m_handedOut) {
        m_loaded = QString();
        m_loadedHeld = false;
        m_handedOut = false;
        emit sharedTextAboutToChange();
    }
    m_expected.reset();
    m_changes.record(offset, gone, inserted);
    // What is kept for reading moves with an edit before it, takes in an edit near its end (a
    // key typed at the caret, where the assistance reads next), and is cut where any other
    // edit begins.
    const qsizetype keptEnd = m_keptStart + m_kept.size();
    if (offset + gone.size() <= m_keptStart)
        m_keptStart += inserted.size() - gone.size();
    else if (offset < m_keptStart)
        m_kept = QString();
    else if (offset + gone.size() <= keptEnd && keptEnd - offset <= kKeptTailEdited)
        m_kept.replace(offset - m_keptStart, gone.size(), inserted);
    else if (offset < keptEnd)
        m_kept.truncate(offset - m_keptStart);
}

void TextDocument::expectEditAt(const QTextCursor& cursor)
{
    const QTextBlock first = m_doc->findBlock(cursor.selectionStart());
    const QTextBlock last = m_doc->findBlock(cursor.selectionEnd());
    const QTextBlock from = first.previous().isValid() ? first.previous() : first;
    const QTextBlock to = last.next().isValid() ? last.next() : last;
    const int start = from.position();
    const int end = to.position() + to.length(); // past its break
    const int documentEnd = m_doc->characterCount() - 1;
    m_expected = Expected{offsetAt(start), textBetween(start, std::min(end, documentEnd)),
                          end >= documentEnd};
}

void TextDocument::onContentsChange(int position, int removed, int added)
{
    if (m_loading)
        return;
    // The blocks before position are untouched: the change replaced the old blocks from the
    // one holding position up to the one holding its end with the new ones up to the one
    // holding position + added. Every break inside was removed or inserted; the last block
    // keeps the ending it had.
    const int lastPosition = m_doc->characterCount() - 1;
    const int first = m_doc->findBlock(std::min(position, lastPosition)).blockNumber();
    const int lastNew = m_doc->findBlock(std::min(position + added, lastPosition)).blockNumber();
    const qsizetype newSpan = lastNew - first + 1;
    const qsizetype oldSpan
        = std::max<qsizetype>(newSpan + m_endings.size() - m_doc->blockCount(), 1);
    const qsizetype start = position + m_endings.extraBefore(first);
    // Each removed break stood for its ending's characters.
    qsizetype removedLength
        = removed + m_endings.extraBefore(first + oldSpan - 1) - m_endings.extraBefore(first);
    // Breaks the control made itself: as many as it took away means formatting, which keeps
    // them; otherwise they are typed line breaks. Our own edits set theirs right after.
    std::vector<LineEnd> ends(static_cast<std::size_t>(newSpan));
    for (qsizetype k = 0; k + 1 < newSpan; ++k)
        ends[std::size_t(k)] = oldSpan == newSpan ? m_endings.at(first + k) : m_typedEnding;
    ends.back() = m_endings.at(first + oldSpan - 1);
    m_endings.replace(first, oldSpan, ends);
    if (m_ownEdit)
        return;

    // An edit the control made itself (typing, Backspace, Delete, a drag's removal), or
    // formatting: colours change characters for the same characters.
    const bool sameShape = removed == added && oldSpan == newSpan;
    if (!m_expected) {
        // Nothing announced: the control edits only after expectEditAt().
        Q_ASSERT_X(sameShape, "TextDocument", "an edit of the control that was not announced");
        if (sameShape)
            return;
        qWarning("TextDocument: an edit of the control was not announced; its removed "
                 "characters are unknown");
        m_expected = Expected{start, QString(removedLength, QChar::ReplacementCharacter), true};
    }
    const Expected& before = *m_expected;
    const qsizetype from = start - before.start;
    const qsizetype held = before.text.size() - from;
    if (from < 0 || (held < removedLength && !before.toEnd)) {
        Q_ASSERT_X(sameShape, "TextDocument", "an edit of the control outside the lines read");
        if (sameShape)
            return;
        qWarning("TextDocument: an edit of the control reached past the lines read before it");
    }
    removedLength = std::clamp<qsizetype>(removedLength, 0, std::max<qsizetype>(held, 0));
    const QString gone = before.text.mid(std::max<qsizetype>(from, 0), removedLength);
    const QString inserted = textBetween(position, position + added);
    if (gone == inserted)
        return; // formatting only; the lines read still hold
    record(start, gone, inserted);
    rejoinBlocks(first - 1, lastNew + 1);
    tell(start, gone, inserted);
}

void TextDocument::tell(qsizetype offset, const QString& gone, const QString& inserted)
{
    if (m_batch)
        return;
    TextChanges edit;
    edit.record(offset, gone, inserted);
    emit exactTextEdited(edit);
}

QString TextDocument::textBetween(int from, int to) const
{
    QString out;
    if (to <= from)
        return out;
    out.reserve(to - from + 16);
    QTextBlock b = m_doc->findBlock(from);
    for (int number = b.blockNumber(); b.isValid() && b.position() < to; b = b.next(), ++number) {
        const int blockStart = b.position();
        const int textLen = b.length() - 1; // without the break
        const int first = std::max(from - blockStart, 0);
        const int last = std::min(to - blockStart, textLen);
        if (last > first)
            out.append(QStringView(b.text()).mid(first, last - first));
        // The break itself sits at blockStart + textLen.
        if (to > blockStart + textLen && b.next().isValid())
            out.append(lineEndText(m_endings.at(number)));
    }
    return out;
}

std::pair<QTextBlock, qsizetype> TextDocument::blockAtOffset(qsizetype offset) const
{
    const int lastPosition = m_doc->characterCount() - 1;
    const auto blockAt = [&](qsizetype position) {
        return m_doc->findBlock(int(std::clamp<qsizetype>(position, 0, lastPosition)));
    };
    const auto exactStart = [this](const QTextBlock& b) {
        return b.position() + m_endings.extraBefore(b.blockNumber());
    };
    // The block sought: the last one whose exact start lies at or before offset.
    const auto holds = [&](const QTextBlock& b) {
        const QTextBlock next = b.next();
        return exactStart(b) <= offset && (!next.isValid() || exactStart(next) > offset);
    };
    // An offset runs ahead of its position by the extra characters of the line ends before
    // it. The block at the offset taken as a position lies at or after the one sought; the
    // block at the offset less the extra before a later block lies at or before it (less one
    // more: an offset inside a CR LF stands one past its line), and the other way round. The
    // extra grows slowly from line to line, so a few steps between the two find the block.
    QTextBlock hi = blockAt(offset);
    for (int step = 0; step < 4; ++step) {
        if (holds(hi))
            return {hi, exactStart(hi)};
        const QTextBlock lo = blockAt(offset - m_endings.extraBefore(hi.blockNumber()) - 1);
        if (holds(lo))
            return {lo, exactStart(lo)};
        hi = blockAt(offset - m_endings.extraBefore(lo.blockNumber()));
    }
    // Where soft breaks (which count less than nothing) make the steps wander: halving.
    const auto startOf = [this](int number) {
        return m_doc->findBlockByNumber(number).position() + m_endings.extraBefore(number);
    };
    int low = 0;
    int high = m_doc->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (startOf(mid) <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    return {m_doc->findBlockByNumber(low), startOf(low)};
}

QString TextDocument::text(qsizetype start, qsizetype end) const
{
    QString out;
    start = std::max<qsizetype>(start, 0);
    end = std::min(end, length());
    if (end <= start)
        return out;
    if (m_loadedHeld)
        return m_loaded.mid(start, end - start);
    out.reserve(end - start);
    auto [first, firstStart] = blockAtOffset(start);
    const QTextBlock last = blockAtOffset(end - 1).first;
    // The blocks' characters in one copy, as the whole text is rebuilt: every block break
    // stands as U+2029 and gives way to its block's ending. Reading block by block would build
    // a string per line.
    QTextCursor lines(m_doc);
    lines.setPosition(first.position());
    lines.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    const QString raw = lines.selectedText();
    const QStringView view(raw);
    const int firstNumber = first.blockNumber();
    const int lastNumber = last.blockNumber();
    const std::vector<LineEnd> ends = m_endings.slice(firstNumber, lastNumber - firstNumber + 1);
    const int lastBlock = m_doc->blockCount() - 1;
    qsizetype from = 0;
    qsizetype blockStart = firstStart;
    for (std::size_t k = 0; k < ends.size() && blockStart < end; ++k) {
        qsizetype at = view.indexOf(QChar::ParagraphSeparator, from);
        if (at < 0)
            at = view.size();
        const QStringView line = view.sliced(from, at - from);
        from = std::min(at + 1, view.size());
        const QStringView ending
            = firstNumber + int(k) < lastBlock ? lineEndText(ends[k]) : QStringView();
        const qsizetype lineEnd = blockStart + line.size();
        if (start < lineEnd)
            out.append(line.sliced(std::max<qsizetype>(start - blockStart, 0),
                                   std::min(end, lineEnd) - std::max(start, blockStart)));
        const qsizetype endingFrom = std::max(start, lineEnd);
        const qsizetype endingTo = std::min(end, lineEnd + ending.size());
        if (endingTo > endingFrom)
            out.append(ending.sliced(endingFrom - lineEnd, endingTo - endingFrom));
        blockStart = lineEnd + ending.size();
    }
    return out;
}

QStringView TextDocument::read(qsizetype from, qsizetype count, QString& scratch) const
{
    const qsizetype size = length();
    from = std::clamp<qsizetype>(from, 0, size);
    const qsizetype to = std::clamp<qsizetype>(from + std::max<qsizetype>(count, 0), from, size);
    if (m_loadedHeld) {
        scratch = m_loaded.mid(from, to - from);
        return scratch;
    }
    keepForReading(from, to);
    scratch = QStringView(m_kept).sliced(from - m_keptStart, to - from).toString();
    return scratch;
}

void TextDocument::keepForReading(qsizetype from, qsizetype to) const
{
    const qsizetype keptEnd = m_keptStart + m_kept.size();
    const bool grows = !m_kept.isEmpty() && from <= keptEnd && to >= m_keptStart
        && std::max(to, keptEnd) - std::min(from, m_keptStart) <= kKeptForReading + to - from;
    if (!grows) {
        m_kept = text(from, to);
        m_keptStart = from;
        return;
    }
    if (from < m_keptStart) {
        m_kept.prepend(text(from, m_keptStart));
        m_keptStart = from;
    }
    if (to > keptEnd)
        m_kept.append(text(keptEnd, to));
}

qsizetype TextDocument::length() const
{
    return m_doc->characterCount() - 1 + m_endings.extraBefore(m_doc->blockCount() - 1);
}

QChar TextDocument::at(qsizetype offset) const
{
    if (offset < 0 || offset >= length())
        return {};
    if (m_loadedHeld)
        return m_loaded.at(offset);
    const auto [block, blockStart] = blockAtOffset(offset);
    const qsizetype inLine = offset - blockStart;
    const int lineLength = block.length() - 1;
    if (inLine < lineLength)
        return m_doc->characterAt(block.position() + int(inLine));
    const QStringView ending = lineEndText(endingOf(block));
    return inLine - lineLength < ending.size() ? ending[inLine - lineLength] : QChar();
}

qsizetype TextDocument::offsetAt(int position) const
{
    position = std::clamp(position, 0, m_doc->characterCount() - 1);
    return position + m_endings.extraBefore(m_doc->findBlock(position).blockNumber());
}

int TextDocument::positionAt(qsizetype offset) const
{
    if (offset <= 0)
        return 0;
    const auto [b, blockStart] = blockAtOffset(offset);
    // An offset inside a two-character ending lands at the end of the line.
    return b.position() + int(std::min<qsizetype>(offset - blockStart, b.length() - 1));
}

void TextDocument::setWholeText(const QString& text)
{
    const LineShape shape = shapeOf(text);
    // The document's own style: LF when every line ends so, CR LF otherwise.
    m_typedEnding = shape.endings > 0 && shape.uniform && shape.first == LineEnd::Lf
        ? LineEnd::Lf
        : LineEnd::CrLf;
    m_changes.record(0, m_loadedHeld ? m_loaded : rebuild(), text);
    m_expected.reset();
    m_kept = QString();
    m_loading = true;
    // One edit that also gives the whole text the plain format: the control's layout then hears
    // of one change of every line and keeps the width it lays lines out in. Told of the text
    // emptied first, it would take the widest line it lays out next as the widest of the page,
    // and each key that narrows that line again (a Backspace, an Undo) would have it look
    // through every line for the next widest.
    QTextCursor whole(m_doc);
    whole.beginEditBlock();
    // The QTextDocument turns CR LF, LF and CR alike into one block break, so a text whose
    // lines all end the same way goes in as it is.
    bool asItIs = shape.uniform && !shape.longLine
        && (shape.first == LineEnd::CrLf || shape.first == LineEnd::Lf
            || shape.first == LineEnd::Cr);
    if (asItIs) {
        m_doc->setPlainText(text);
        asItIs = m_doc->blockCount() == shape.endings + 1;
        if (asItIs)
            m_endings.assign(shape.endings + 1, shape.first);
    }
    if (!asItIs) {
        Split split = splitEndings(text);
        m_doc->setPlainText(split.joined);
        split.ends.push_back(LineEnd::CrLf); // the last block: nothing follows it
        m_endings.assign(split.ends);
    }
    whole.select(QTextCursor::Document);
    whole.setCharFormat(QTextCharFormat());
    whole.endEditBlock();
    m_loading = false;
    // Shared with whoever gave it until the first edit: reading it whole costs nothing.
    m_loaded = text;
    m_loadedHeld = true;
    m_handedOut = false;
    emit wholeTextReplaced();
}

void TextDocument::setEnding(const QTextBlock& block, LineEnd end)
{
    m_endings.set(block.blockNumber(), end);
}

void TextDocument::rejoinBlocks(int firstBlock, int lastBlock)
{
    const bool own = m_ownEdit;
    m_ownEdit = true;
    QTextBlock b = m_doc->findBlockByNumber(std::max(firstBlock, 0));
    while (b.isValid() && b.blockNumber() <= lastBlock) {
        const QTextBlock next = b.next();
        if (!next.isValid())
            break;
        const LineEnd end = endingOf(b);
        // A line ending in a lone CR followed by an empty line ending in LF reads back as
        // one CR LF, so the lines must be one as well, or later edits would count it twice.
        const bool splitCrLf = end == LineEnd::Cr && next.length() == 1 && next.next().isValid()
            && endingOf(next) == LineEnd::Lf;
        // An empty piece of a long line is no line at all.
        const bool emptyPiece = end == LineEnd::Soft && b.length() == 1;
        if (!splitCrLf && !emptyPiece) {
            b = next;
            continue;
        }
        // Removing the break joins the two blocks; the joined one keeps the second one's
        // ending.
        const int number = b.blockNumber();
        const LineEnd joinedEnd = endingOf(next);
        const qsizetype endingsBefore = m_endings.size();
        QTextCursor c(m_doc);
        c.setPosition(b.position() + b.length() - 1);
        c.deleteChar();
        // Within the document's own report of a change (after a key's edit) it reports no
        // further change, so the endings are brought in step here.
        if (m_endings.size() == endingsBefore)
            m_endings.replace(number, 2, {joinedEnd});
        b = m_doc->findBlock(c.position());
        if (splitCrLf)
            setEnding(b, LineEnd::CrLf);
        --lastBlock;
    }
    m_ownEdit = own;
}

void TextDocument::replace(QTextCursor& c, const QString& text, const QTextCharFormat& format)
{
    const qsizetype start = offsetAt(c.selectionStart());
    const QString gone = textBetween(c.selectionStart(), c.selectionEnd());
    record(start, gone, text);
    m_ownEdit = true;
    // The blocks joined by the removal and split by the insertion keep the ending that
    // followed the selection on the last of them.
    c.removeSelectedText();
    const int startBlock = c.blockNumber();
    const Split split = splitEndings(text);
    c.insertText(split.joined, format);
    QTextBlock b = m_doc->findBlockByNumber(startBlock);
    for (LineEnd e : split.ends) {
        setEnding(b, e);
        b = b.next();
    }
    m_ownEdit = false;
    rejoinBlocks(startBlock - 1, startBlock + int(split.ends.size()) + 1);
    tell(start, gone, text);
}

void TextDocument::replaceRange(qsizetype start, qsizetype end, QString text)
{
    // The characters on either side of at, when at cuts a CR LF or a surrogate pair in two.
    const auto cutsInTwo = [this](qsizetype at) -> QString {
        if (at <= 0)
            return {};
        const QString pair = this->text(at - 1, at + 1);
        if (pair.size() < 2)
            return {};
        const bool cut = (pair[0] == QLatin1Char('\r') && pair[1] == QLatin1Char('\n'))
            || (pair[0].isHighSurrogate() && pair[1].isLowSurrogate());
        return cut ? pair : QString();
    };
    if (const QString pair = cutsInTwo(start); !pair.isEmpty()) {
        --start;
        text.prepend(pair[0]);
    }
    if (const QString pair = cutsInTwo(end); !pair.isEmpty()) {
        text.append(pair[1]);
        ++end;
    }
    QTextCursor c(m_doc);
    c.setPosition(positionAt(start));
    c.setPosition(positionAt(end), QTextCursor::KeepAnchor);
    replace(c, text, QTextCharFormat());
}

void TextDocument::writeChanges(const TextChanges& changes)
{
    const TextChanges pending = std::exchange(m_changes, TextChanges());
    applyChanges(changes);
    m_changes = pending;
    const std::vector<TextChange>& list = changes.changes();
    if (!list.empty())
        emit exactTextEdited(changes);
    // The caret goes where the text changed, as after the edit undone or redone, so the user
    // sees what changed and goes on typing there. Where nothing changed it stays.
    const auto first = std::find_if(list.begin(), list.end(),
                                    [](const TextChange& c) { return c.removed != c.inserted; });
    emit changesWritten(first != list.end() ? first->pos + first->inserted.size() : -1);
}

// From the end backwards, so each change's offsets still hold when it is made.
void TextDocument::applyChanges(const TextChanges& changes)
{
    const std::vector<TextChange>& list = changes.changes();
    const bool batch = std::exchange(m_batch, true);
    for (auto c = list.rbegin(); c != list.rend(); ++c) {
        Q_ASSERT(text(c->pos, c->pos + c->removed.size()) == c->removed);
        replaceRange(c->pos, c->pos + c->removed.size(), c->inserted);
    }
    m_batch = batch;
}

void TextDocument::makeChanges(const TextChanges& changes)
{
    applyChanges(changes);
    if (!changes.changes().empty())
        emit exactTextEdited(changes);
}

QString TextDocument::typedLineBreak() const
{
    return lineEndText(m_typedEnding).toString();
}

LineEnds TextDocument::lineEnds() const
{
    // Soft breaks stand for no character: only the real line ends decide.
    const qsizetype crLf = m_endings.count(LineEnd::CrLf);
    const qsizetype lf = m_endings.count(LineEnd::Lf);
    const qsizetype cr = m_endings.count(LineEnd::Cr);
    const qsizetype others = m_endings.count(LineEnd::ParagraphSeparator)
        + m_endings.count(LineEnd::FrameStart) + m_endings.count(LineEnd::FrameEnd);
    const int kinds = (crLf > 0) + (lf > 0) + (cr > 0) + (others > 0);
    if (kinds > 1 || others > 0)
        return LineEnds::Mixed;
    if (lf > 0)
        return LineEnds::Lf;
    if (cr > 0)
        return LineEnds::Cr;
    // A document of one line has the style Enter types.
    if (crLf == 0)
        return m_typedEnding == LineEnd::Lf ? LineEnds::Lf : LineEnds::CrLf;
    return LineEnds::CrLf;
}

} // namespace pagewick
