#include "exacttextedit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <array>

namespace pagewick {

namespace {

// Every character sequence QTextDocument turns into a block break. Literal U+2029, U+FDD0
// and U+FDD1 in a document are kept as "endings" of their own so they survive too.
const std::array<QString, 6> kEndings = {
    QStringLiteral("\r\n"), QStringLiteral("\n"),   QStringLiteral("\r"),
    QString(QChar(0x2029)), QString(QChar(0xFDD0)), QString(QChar(0xFDD1)),
};
constexpr int kCrLf = 0;
constexpr int kLf = 1;

// The length of the ending at i, and its index, or 0 when text[i] starts no ending.
int endingLengthAt(const QString& text, qsizetype i, int* index)
{
    const QChar c = text[i];
    switch (c.unicode()) {
    case '\r':
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            *index = kCrLf;
            return 2;
        }
        *index = 2;
        return 1;
    case '\n':
        *index = kLf;
        return 1;
    case 0x2029:
        *index = 3;
        return 1;
    case 0xFDD0:
        *index = 4;
        return 1;
    case 0xFDD1:
        *index = 5;
        return 1;
    default:
        return 0;
    }
}

struct Split {
    QString joined;           // the text with every ending replaced by '\n'
    std::vector<int> endings; // the index of each ending, in order
};

Split splitEndings(const QString& text)
{
    Split s;
    s.joined.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size();) {
        int index = 0;
        const int len = endingLengthAt(text, i, &index);
        if (len == 0) {
            ++i;
            continue;
        }
        s.joined.append(QStringView(text).mid(from, i - from));
        s.joined.append(QLatin1Char('\n'));
        s.endings.push_back(index);
        i += len;
        from = i;
    }
    s.joined.append(QStringView(text).mid(from));
    return s;
}

} // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // The snapshot history is the only undo.
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &ExactTextEdit::onContentsChange);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    setFont(font);
}

int ExactTextEdit::endingIndexOf(const QTextBlock& block) const
{
    const int state = block.userState();
    return state < 0 ? m_defaultEnding : state;
}

void ExactTextEdit::markBlockEnding(QTextBlock block, int endingIndex)
{
    if (endingIndex == m_defaultEnding) {
        block.setUserState(-1);
        return;
    }
    block.setUserState(endingIndex);
    m_uniform = false;
}

void ExactTextEdit::rejoinSplitCrLf(int firstBlock, int lastBlock)
{
    // A line ending in a lone CR followed by an empty line ending in LF reads back as one
    // CR LF, so the lines must be one as well, or later edits would count it twice. Only a
    // document with mixed endings can get there.
    if (m_uniform)
        return;
    const bool own = m_ownEdit;
    m_ownEdit = true;
    QTextBlock b = document()->findBlockByNumber(std::max(firstBlock, 0));
    for (; b.isValid() && b.blockNumber() <= lastBlock; b = b.next()) {
        const QTextBlock next = b.next();
        if (endingIndexOf(b) != 2 || !next.isValid() || next.length() != 1 || !next.next().isValid()
            || endingIndexOf(next) != kLf)
            continue;
        QTextCursor c(document());
        c.setPosition(b.position() + b.length() - 1);
        c.deleteChar();
        b = document()->findBlock(c.position());
        markBlockEnding(b, kCrLf);
        --lastBlock;
    }
    m_ownEdit = own;
}

QString ExactTextEdit::typedLineBreak() const
{
    return kEndings[m_defaultEnding == kLf ? kLf : kCrLf];
}

LineEnds ExactTextEdit::lineEnds() const
{
    if (!m_uniform)
        return LineEnds::Mixed;
    switch (m_defaultEnding) {
    case kCrLf:
        return LineEnds::CrLf;
    case kLf:
        return LineEnds::Lf;
    case 2:
        return LineEnds::Cr;
    default:
        return LineEnds::Mixed;
    }
}

int ExactTextEdit::selectionLength() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return 0;
    if (m_uniform)
        return selectionEndOffset() - selectionStartOffset();
    // Mixed ends: offsets count from the top, so add the second character of each CR LF
    // inside the selection instead.
    int length = c.selectionEnd() - c.selectionStart();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    for (QTextBlock b = document()->findBlock(c.selectionStart()); b.isValid() && b != last;
         b = b.next())
        length += kEndings[endingIndexOf(b)].size() - 1;
    return length;
}

QString ExactTextEdit::textFromBlocks() const
{
    return exactText(0, document()->characterCount() - 1);
}

void ExactTextEdit::onContentsChange(int position, int removed, int added)
{
    if (m_ownEdit)
        return;
    // An edit the control made itself (typing, Backspace, Delete, a drag's removal): the
    // blocks before position are untouched, so its offset is known; the removed characters
    // are walked in the text kept here, where a line end may be two characters.
    const qsizetype start = toOffset(position);
    qsizetype end = start;
    for (int k = 0; k < removed && end < m_text.size(); ++k) {
        int index = 0;
        end += std::max(endingLengthAt(m_text, end, &index), 1);
    }
    const QString inserted = exactText(position, position + added);
    m_text.replace(start, end - start, inserted);

    // Joining two lines keeps whichever block Qt keeps: give it the ending that really
    // follows it now.
    const int firstBlock = document()->findBlock(position).blockNumber();
    QTextBlock last = document()->findBlock(position + added);
    if (last.isValid() && last.next().isValid()) {
        const qsizetype endingAt
            = start + inserted.size() + (last.position() + last.length() - 1 - (position + added));
        int index = 0;
        if (endingAt < m_text.size() && endingLengthAt(m_text, endingAt, &index) > 0
            && index != endingIndexOf(last))
            markBlockEnding(last, index);
    }
    rejoinSplitCrLf(firstBlock - 1, last.blockNumber() + 1);
}

QString ExactTextEdit::exactText(int qtStart, int qtEnd) const
{
    QString out;
    if (qtEnd <= qtStart)
        return out;
    out.reserve(qtEnd - qtStart + 16);
    for (QTextBlock b = document()->findBlock(qtStart); b.isValid() && b.position() < qtEnd;
         b = b.next()) {
        const int blockStart = b.position();
        const int textLen = b.length() - 1; // without the break
        const int from = std::max(qtStart - blockStart, 0);
        const int to = std::min(qtEnd - blockStart, textLen);
        if (to > from)
            out.append(QStringView(b.text()).mid(from, to - from));
        // The break itself sits at blockStart + textLen.
        if (qtEnd > blockStart + textLen && b.next().isValid())
            out.append(kEndings[endingIndexOf(b)]);
    }
    return out;
}

int ExactTextEdit::toOffset(int qtPos) const
{
    const QTextBlock block = document()->findBlock(qtPos);
    if (m_uniform)
        return qtPos + block.blockNumber() * (kEndings[m_defaultEnding].size() - 1);
    int extra = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != block; b = b.next())
        extra += kEndings[endingIndexOf(b)].size() - 1;
    return qtPos + extra;
}

int ExactTextEdit::toQtPos(int offset) const
{
    if (offset <= 0)
        return 0;
    const QTextDocument* doc = document();
    if (m_uniform) {
        const int extra = kEndings[m_defaultEnding].size() - 1;
        // The last block whose exact start lies at or before offset.
        int lo = 0;
        int hi = doc->blockCount() - 1;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            const QTextBlock b = doc->findBlockByNumber(mid);
            if (b.position() + mid * extra <= offset)
                lo = mid;
            else
                hi = mid - 1;
        }
        const QTextBlock b = doc->findBlockByNumber(lo);
        const int within = offset - (b.position() + lo * extra);
        return b.position() + std::min(within, b.length() - 1);
    }
    int exactStart = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const int textLen = b.length() - 1;
        const bool last = !b.next().isValid();
        const int endLen = last ? 0 : kEndings[endingIndexOf(b)].size();
        // An offset inside a two-character ending lands at the end of the line.
        if (last || offset < exactStart + textLen + endLen)
            return b.position() + std::min(offset - exactStart, textLen);
        exactStart += textLen + endLen;
    }
    return doc->characterCount() - 1;
}

void ExactTextEdit::setWholeText(const QString& text)
{
    const Split split = splitEndings(text);
    // The document's own style: the ending every line has, or CR LF when they differ.
    int style = kCrLf;
    bool same = !split.endings.empty();
    for (int e : split.endings)
        same = same && e == split.endings.front();
    if (same)
        style = split.endings.front();
    m_defaultEnding = style;
    m_uniform = true;
    m_text = text;
    m_ownEdit = true;
    setPlainText(split.joined);
    if (!same && !split.endings.empty()) {
        QTextBlock b = document()->begin();
        for (int e : split.endings) {
            markBlockEnding(b, e);
            b = b.next();
        }
    }
    m_ownEdit = false;
}

int ExactTextEdit::caretPosition() const
{
    return toOffset(textCursor().position());
}

void ExactTextEdit::setCaretPosition(int offset)
{
    QTextCursor c = textCursor();
    c.setPosition(toQtPos(offset));
    setTextCursor(c);
}

int ExactTextEdit::selectionStartOffset() const
{
    return toOffset(textCursor().selectionStart());
}

int ExactTextEdit::selectionEndOffset() const
{
    return toOffset(textCursor().selectionEnd());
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

void ExactTextEdit::setSelectedExactText(const QString& text)
{
    QTextCursor c = textCursor();
    const int startOffset = toOffset(c.selectionStart());
    const int endOffset = toOffset(c.selectionEnd());
    m_text.replace(startOffset, endOffset - startOffset, text);
    m_ownEdit = true;
    // The ending after the last selected line is the one that will follow the inserted text.
    const QTextBlock lastBlock = document()->findBlock(c.selectionEnd());
    const int trailingEnding = endingIndexOf(lastBlock);
    const bool lastHasBreak = lastBlock.next().isValid();
    c.removeSelectedText();
    const int startBlock = c.blockNumber();
    const Split split = splitEndings(text);
    c.insertText(split.joined, currentCharFormat());
    QTextBlock b = document()->findBlockByNumber(startBlock);
    for (int e : split.endings) {
        markBlockEnding(b, e);
        b = b.next();
    }
    if (lastHasBreak && b.isValid())
        markBlockEnding(b, trailingEnding);
    m_ownEdit = false;
    rejoinSplitCrLf(startBlock - 1, b.blockNumber() + 1);
    setTextCursor(c);
}

void ExactTextEdit::setSelectionColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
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
