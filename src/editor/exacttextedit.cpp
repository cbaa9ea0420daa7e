#include "exacttextedit.h"

#include "editor/syntaxhighlighter.h"
#include "platform/qt/showncolour.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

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
        longLine = longLine || clear >= ExactTextEdit::kLongestShownLine;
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
    s.joined.reserve(text.size() + text.size() / ExactTextEdit::kLongestShownLine + 1);
    for (qsizetype from = 0;;) {
        qsizetype to = from;
        LineEnd end{};
        int length = 0;
        while (to < text.size()
               && (!mayEndLine(text[to]) || (length = endingAt(text, to, &end)) == 0))
            ++to;
        while (to - from > ExactTextEdit::kLongestShownLine) {
            qsizetype cut = from + ExactTextEdit::kLongestShownLine;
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

// The control's layout, with room to scroll past the end of a line wider than the screen. The
// control brings a caret that leaves the screen sideways back to the middle of the screen,
// which it can only do with room to spare: typing at the end of a long line then moves the
// screen once every few hundred pixels instead of at every key. The width grows in steps for
// the same reason: each change of the scroll range lays out and redraws the control's frame
// and both bars.
class WideLayout : public QPlainTextDocumentLayout {
public:
    WideLayout(QTextDocument* document, const QWidget* viewport)
        : QPlainTextDocumentLayout(document), m_viewport(viewport)
    {
        // The document announces an edit before any listener (the colours) adds to it.
        connect(document, &QTextDocument::contentsChange, this,
                [this](int from, int removed, int added) {
                    m_edit = Edit{from, removed, added};
                });
    }

    QSizeF documentSize() const override
    {
        constexpr qreal kRoom = 512; // pixels past the longest line, at least
        QSizeF size = QPlainTextDocumentLayout::documentSize();
        if (size.width() > m_viewport->width())
            size.setWidth(std::ceil((size.width() + kRoom) / kRoom) * kRoom);
        return size;
    }

protected:
    // Syntax colours mark a line changed whole when its colours change during an edit, and
    // the document adds that line to the edit by widening both its removed and its added
    // length; their sum reaches into the next line, and the layout then redraws the whole
    // screen at every key. When the edit itself stayed in one line, the lines are as many as
    // before and the widening covers only that line, the edit is laid out as it was made: that
    // line alone is laid out again (colours and all) and drawn.
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const QTextDocument* doc = document();
        const int blocks = doc->blockCount();
        if (m_edit && blocks == m_blockCount) {
            const QTextBlock line = doc->findBlock(m_edit->from);
            const bool editInLine = line
                == doc->findBlock(std::max(0, m_edit->from + m_edit->removed + m_edit->added - 1));
            const bool widenedInLine = doc->findBlock(from) == line
                && doc->findBlock(std::max(from, from + charsAdded - 1)) == line;
            if (line.isValid() && editInLine && widenedInLine) {
                from = m_edit->from;
                charsRemoved = m_edit->removed;
                charsAdded = m_edit->added;
            }
        }
        m_edit.reset();
        m_blockCount = blocks;
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    struct Edit {
        int from, removed, added;
    };
    const QWidget* m_viewport;
    std::optional<Edit> m_edit; // the edit as the document announced it, before any widening
    int m_blockCount = -1;      // the lines the layout last heard of
};

} // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new WideLayout(doc, viewport()));
    setDocument(doc);
    // The snapshot history is the only undo.
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &ExactTextEdit::onContentsChange);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    m_endings.assign(document()->blockCount(), LineEnd::CrLf);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &ExactTextEdit::keepCaretLineShaped);
    keepCaretLineShaped();
}

void ExactTextEdit::keepCaretLineShaped()
{
    // The control shapes a line's text again every time it draws it, so each blink of the
    // caret and each key shaped whole lines again. The caret's line and its neighbours (the
    // caret's rectangle reaches into them by a pixel) keep their shaped glyphs; a line left
    // behind lets them go at its next drawing.
    const QTextBlock caret = textCursor().block();
    const std::array<QTextBlock, 3> wanted = {caret.previous(), caret, caret.next()};
    for (const QTextCursor& kept : m_shapedLines) {
        const QTextBlock block = kept.block();
        if (block.isValid() && std::find(wanted.begin(), wanted.end(), block) == wanted.end())
            block.layout()->setCacheEnabled(false);
    }
    m_shapedLines.clear();
    for (const QTextBlock& block : wanted) {
        if (!block.isValid())
            continue;
        block.layout()->setCacheEnabled(true);
        m_shapedLines.push_back(QTextCursor(block));
    }
}

void ExactTextEdit::paintEvent(QPaintEvent* e)
{
    // Replacing the text or splitting the line makes the caret's line a new block without a
    // word to the cursor signal.
    keepCaretLineShaped();
    QPlainTextEdit::paintEvent(e);
}

LineEnd ExactTextEdit::endingOf(const QTextBlock& block) const
{
    return m_endings.at(block.blockNumber());
}

void ExactTextEdit::setEnding(const QTextBlock& block, LineEnd end)
{
    m_endings.set(block.blockNumber(), end);
}

void ExactTextEdit::rejoinBlocks(int firstBlock, int lastBlock)
{
    const bool own = m_ownEdit;
    m_ownEdit = true;
    QTextBlock b = document()->findBlockByNumber(std::max(firstBlock, 0));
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
        QTextCursor c(document());
        c.setPosition(b.position() + b.length() - 1);
        c.deleteChar();
        // Within the document's own report of a change (after a key's edit) it reports no
        // further change, so the endings are brought in step here.
        if (m_endings.size() == endingsBefore)
            m_endings.replace(number, 2, {joinedEnd});
        b = document()->findBlock(c.position());
        if (splitCrLf)
            setEnding(b, LineEnd::CrLf);
        --lastBlock;
    }
    m_ownEdit = own;
}

QString ExactTextEdit::typedLineBreak() const
{
    return lineEndText(m_typedEnding).toString();
}

LineEnds ExactTextEdit::lineEnds() const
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

int ExactTextEdit::selectionLength() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return 0;
    return int(toOffset(c.selectionEnd()) - toOffset(c.selectionStart()));
}

QString ExactTextEdit::textFromBlocks() const
{
    return exactText(0, document()->characterCount() - 1);
}

void ExactTextEdit::onContentsChange(int position, int removed, int added)
{
    if (m_loading)
        return;
    // The blocks before position are untouched: the change replaced the old blocks from the
    // one holding position up to the one holding its end with the new ones up to the one
    // holding position + added. Every break inside was removed or inserted; the last block
    // keeps the ending it had.
    const QTextDocument* doc = document();
    const int lastPosition = doc->characterCount() - 1;
    const int first = doc->findBlock(std::min(position, lastPosition)).blockNumber();
    const int lastNew = doc->findBlock(std::min(position + added, lastPosition)).blockNumber();
    const qsizetype newSpan = lastNew - first + 1;
    const qsizetype oldSpan
        = std::max<qsizetype>(newSpan + m_endings.size() - doc->blockCount(), 1);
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

    // An edit the control made itself: typing, Backspace, Delete, a drag's removal.
    removedLength = std::clamp<qsizetype>(removedLength, 0, m_text.size() - start);
    const QString inserted = exactText(position, position + added);
    const QString gone = m_text.mid(start, removedLength);
    if (gone == inserted)
        return; // formatting only
    changeText(start, gone, inserted);
    rejoinBlocks(first - 1, lastNew + 1);
}

void ExactTextEdit::changeText(qsizetype offset, const QString& gone, const QString& inserted)
{
    if (m_text.isShared())
        emit sharedTextAboutToChange();
    m_text.replace(offset, gone.size(), inserted);
    m_changes.record(offset, gone, inserted);
    if (!m_batch) {
        TextChanges edit;
        edit.record(offset, gone, inserted);
        emit exactTextEdited(edit);
    }
}

QString ExactTextEdit::exactText(int qtStart, int qtEnd) const
{
    QString out;
    if (qtEnd <= qtStart)
        return out;
    out.reserve(qtEnd - qtStart + 16);
    QTextBlock b = document()->findBlock(qtStart);
    for (int number = b.blockNumber(); b.isValid() && b.position() < qtEnd;
         b = b.next(), ++number) {
        const int blockStart = b.position();
        const int textLen = b.length() - 1; // without the break
        const int from = std::max(qtStart - blockStart, 0);
        const int to = std::min(qtEnd - blockStart, textLen);
        if (to > from)
            out.append(QStringView(b.text()).mid(from, to - from));
        // The break itself sits at blockStart + textLen.
        if (qtEnd > blockStart + textLen && b.next().isValid())
            out.append(lineEndText(m_endings.at(number)));
    }
    return out;
}

qsizetype ExactTextEdit::toOffset(int qtPos) const
{
    qtPos = std::clamp(qtPos, 0, document()->characterCount() - 1);
    return qtPos + m_endings.extraBefore(document()->findBlock(qtPos).blockNumber());
}

int ExactTextEdit::toQtPos(qsizetype offset) const
{
    if (offset <= 0)
        return 0;
    const QTextDocument* doc = document();
    const auto exactStart = [&](int number) {
        return doc->findBlockByNumber(number).position() + m_endings.extraBefore(number);
    };
    // The last block whose exact start lies at or before offset.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (exactStart(mid) <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    // An offset inside a two-character ending lands at the end of the line.
    return b.position() + int(std::min<qsizetype>(offset - exactStart(lo), b.length() - 1));
}

void ExactTextEdit::setWholeText(const QString& text)
{
    const LineShape shape = shapeOf(text);
    // The document's own style: LF when every line ends so, CR LF otherwise.
    m_typedEnding = shape.endings > 0 && shape.uniform && shape.first == LineEnd::Lf
        ? LineEnd::Lf
        : LineEnd::CrLf;
    m_changes.record(0, m_text.text(), text);
    m_text = TextBuffer(text);
    // setPlainText() gives the whole new text the format at the caret: with the caret in a
    // coloured insert, the page shown next would be all that colour, and so would what is
    // typed into it. A text put in whole is plain.
    setTextCursor(QTextCursor(document()));
    setCurrentCharFormat(QTextCharFormat());
    m_loading = true;
    // The control turns CR LF, LF and CR alike into one block break, so a text whose lines
    // all end the same way goes in as it is.
    bool asItIs = shape.uniform && !shape.longLine
        && (shape.first == LineEnd::CrLf || shape.first == LineEnd::Lf
            || shape.first == LineEnd::Cr);
    if (asItIs) {
        setPlainText(text);
        asItIs = document()->blockCount() == shape.endings + 1;
        if (asItIs)
            m_endings.assign(shape.endings + 1, shape.first);
    }
    if (!asItIs) {
        Split split = splitEndings(text);
        setPlainText(split.joined);
        split.ends.push_back(LineEnd::CrLf); // the last block: nothing follows it
        m_endings.assign(split.ends);
    }
    m_loading = false;
    emit wholeTextReplaced();
}

int ExactTextEdit::caretPosition() const
{
    return int(toOffset(textCursor().position()));
}

void ExactTextEdit::setCaretPosition(int offset)
{
    QTextCursor c = textCursor();
    c.setPosition(toQtPos(offset));
    setTextCursor(c);
}

int ExactTextEdit::selectionStartOffset() const
{
    return int(toOffset(textCursor().selectionStart()));
}

int ExactTextEdit::selectionEndOffset() const
{
    return int(toOffset(textCursor().selectionEnd()));
}

void ExactTextEdit::selectRange(int start, int end)
{
    QTextCursor c = textCursor();
    c.setPosition(toQtPos(start));
    c.setPosition(toQtPos(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString ExactTextEdit::selectedExactText() const
{
    const int start = selectionStartOffset();
    return m_text.mid(start, selectionEndOffset() - start);
}

void ExactTextEdit::replaceSelection(QTextCursor& c, const QString& text,
                                     const QTextCharFormat& format)
{
    const qsizetype start = toOffset(c.selectionStart());
    const qsizetype end = toOffset(c.selectionEnd());
    changeText(start, m_text.mid(start, end - start), text);
    m_ownEdit = true;
    // The blocks joined by the removal and split by the insertion keep the ending that
    // followed the selection on the last of them.
    c.removeSelectedText();
    const int startBlock = c.blockNumber();
    const Split split = splitEndings(text);
    c.insertText(split.joined, format);
    QTextBlock b = document()->findBlockByNumber(startBlock);
    for (LineEnd e : split.ends) {
        setEnding(b, e);
        b = b.next();
    }
    m_ownEdit = false;
    rejoinBlocks(startBlock - 1, startBlock + int(split.ends.size()) + 1);
}

void ExactTextEdit::setSelectedExactText(const QString& text)
{
    QTextCursor c = textCursor();
    replaceSelection(c, text, currentCharFormat());
    setTextCursor(c);
}

void ExactTextEdit::setSelectedExactText(const QString& text, const QColor& colour)
{
    QTextCharFormat format = currentCharFormat();
    format.merge(colourFormat(colour));
    QTextCursor c = textCursor();
    replaceSelection(c, text, format);
    setTextCursor(c);
}

void ExactTextEdit::replaceRange(qsizetype start, qsizetype end, QString text)
{
    const auto cutsInTwo = [this](qsizetype at) {
        if (at <= 0 || at >= m_text.size())
            return false;
        const QChar before = m_text.at(at - 1);
        const QChar after = m_text.at(at);
        return (before == QLatin1Char('\r') && after == QLatin1Char('\n'))
            || (before.isHighSurrogate() && after.isLowSurrogate());
    };
    if (cutsInTwo(start)) {
        --start;
        text.prepend(m_text.at(start));
    }
    if (cutsInTwo(end)) {
        text.append(m_text.at(end));
        ++end;
    }
    QTextCursor c(document());
    c.setPosition(toQtPos(start));
    c.setPosition(toQtPos(end), QTextCursor::KeepAnchor);
    replaceSelection(c, text, QTextCharFormat());
}

void ExactTextEdit::writeChanges(const TextChanges& changes)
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
    if (first != list.end())
        setCaretPosition(int(first->pos + first->inserted.size()));
    setCurrentCharFormat(QTextCharFormat());
    ensureCursorVisible();
}

// Makes each change as one batch, from the end backwards, so each change's offsets still hold
// when it is made; the caller tells them.
void ExactTextEdit::applyChanges(const TextChanges& changes)
{
    const std::vector<TextChange>& list = changes.changes();
    m_batch = true;
    for (auto c = list.rbegin(); c != list.rend(); ++c) {
        Q_ASSERT(m_text.mid(c->pos, c->removed.size()) == c->removed);
        replaceRange(c->pos, c->pos + c->removed.size(), c->inserted);
    }
    m_batch = false;
}

void ExactTextEdit::makeChanges(const TextChanges& changes)
{
    applyChanges(changes);
    const std::vector<TextChange>& list = changes.changes();
    if (list.empty())
        return;
    emit exactTextEdited(changes);
    setCaretPosition(int(list.front().pos));
    setCurrentCharFormat(QTextCharFormat());
    ensureCursorVisible();
}

void ExactTextEdit::setSelectionColor(const QColor& color)
{
    const QTextCharFormat format = colourFormat(color);
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

QColor ExactTextEdit::shownColour(const QColor& given) const
{
    return pagewick::shownColour(given, palette());
}

QTextCharFormat ExactTextEdit::colourFormat(const QColor& given) const
{
    QTextCharFormat format;
    format.setForeground(shownColour(given));
    format.setProperty(kGivenColour, given);
    return format;
}

void ExactTextEdit::changeEvent(QEvent* e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        recolour();
}

void ExactTextEdit::recolour()
{
    struct Coloured {
        int start, end;
        QColor given;
    };
    std::vector<Coloured> coloured;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(kGivenColour))
                coloured.push_back({fragment.position(), fragment.position() + fragment.length(),
                                    format.property(kGivenColour).value<QColor>()});
        }
    }
    if (!coloured.empty()) {
        // Only colours change: the document's listeners (the change tracking, the journal)
        // hear nothing, and the layout, which the document tells directly, draws them anew.
        const QSignalBlocker quiet(document());
        QTextCursor c(document());
        c.beginEditBlock();
        for (const Coloured& range : coloured) {
            c.setPosition(range.start);
            c.setPosition(range.end, QTextCursor::KeepAnchor);
            c.mergeCharFormat(colourFormat(range.given));
        }
        c.endEditBlock();
    }
    const QTextCharFormat next = currentCharFormat();
    if (next.hasProperty(kGivenColour))
        mergeCurrentCharFormat(colourFormat(next.property(kGivenColour).value<QColor>()));
    for (auto* highlighter : document()->findChildren<SyntaxHighlighter*>())
        highlighter->useColoursOf(palette());
    viewport()->update();
}

bool ExactTextEdit::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // The program's commands win over the control's own keys (Ctrl+X is Exit, Ctrl+A is
        // Save As): leave every key with Ctrl or Alt, and the function keys, to the shortcuts.
        // A key no command claims still arrives here as an ordinary key press.
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool commandKey = (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || (ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F12);
        if (commandKey) {
            e->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void ExactTextEdit::stepOverSoftBreak(const QKeyEvent* e)
{
    QTextCursor c = textCursor();
    const QTextBlock block = c.block();
    const auto mode
        = (e->modifiers() & Qt::ShiftModifier) ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const bool softBefore = c.atBlockStart() && block.previous().isValid()
        && endingOf(block.previous()) == LineEnd::Soft;
    const bool softAfter
        = c.atBlockEnd() && block.next().isValid() && endingOf(block) == LineEnd::Soft;
    bool step = false;
    switch (e->key()) {
    case Qt::Key_Backspace:
        step = softBefore && !c.hasSelection();
        break;
    case Qt::Key_Left:
        step = softBefore && (mode == QTextCursor::KeepAnchor || !c.hasSelection());
        break;
    case Qt::Key_Delete:
        step = softAfter && !c.hasSelection();
        break;
    case Qt::Key_Right:
        step = softAfter && (mode == QTextCursor::KeepAnchor || !c.hasSelection());
        break;
    default:
        break;
    }
    if (!step)
        return;
    const bool back = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left;
    c.movePosition(back ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter, mode);
    setTextCursor(c);
}

void ExactTextEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space)
        emit spacePressed();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !isReadOnly()) {
        // Shift+Enter would type U+2028; every Enter types the document's own line break.
        setSelectedExactText(typedLineBreak());
        ensureCursorVisible();
        return;
    }
    stepOverSoftBreak(e);
    QPlainTextEdit::keyPressEvent(e);
}

void ExactTextEdit::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    if (!e->isAutoRepeat())
        emit keyReleased(e->key());
}

QMimeData* ExactTextEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedExactText());
    return data;
}

bool ExactTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void ExactTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasText())
        setSelectedExactText(source->text());
}

} // namespace pagewick
