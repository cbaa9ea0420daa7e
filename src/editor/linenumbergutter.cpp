/*
 * A child widget of the edit control that draws line numbers over its left viewport margin.
 * updateWidth sizes that margin from the number of digits and place keeps the gutter over the
 * control's contents rectangle; the control's update requests scroll or redraw it. numbersIn walks
 * the blocks on the screen, maps them to lines through the control's block endings and skips the
 * blocks that continue a line, and paintEvent draws the result with the caret's line in bold.
 */
#include "linenumbergutter.h"

#include "editor/exacttextedit.h"
#include "editor/shownblocks.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace pagewick {

LineNumberGutter::LineNumberGutter(ExactTextEdit* edit) : QWidget(edit), m_edit(edit)
{
    setObjectName(QStringLiteral("lineNumberGutter"));
    // Once the control's line ends are in step with its blocks again.
    connect(edit, &QPlainTextEdit::blockCountChanged, this, &LineNumberGutter::updateWidth,
            Qt::QueuedConnection);
    connect(edit, &QPlainTextEdit::updateRequest, this, &LineNumberGutter::onUpdateRequest);
    // The caret's line number stands out, so it follows the caret from line to line; a key
    // typed within the line leaves the numbers as they are (the control asks for the line it
    // changed to be drawn again).
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const int block = m_edit->textCursor().blockNumber();
        if (block != m_caretBlock) {
            m_caretBlock = block;
            update();
        }
    });
    edit->installEventFilter(this);
    updateWidth();
}

void LineNumberGutter::setShown(bool shown)
{
    setVisible(shown);
    updateWidth();
}

QSize LineNumberGutter::sizeHint() const
{
    return {m_width, 0};
}

void LineNumberGutter::updateWidth()
{
    const BlockEndings& ends = m_edit->blockEndings();
    // Blocks ended by a soft end continue a line: 120 blocks with 20 soft ends are 100 lines, 3
    // digits.
    const qsizetype lines = m_edit->document()->blockCount() - ends.count(LineEnd::Soft);
    const int digits = int(QString::number(std::max<qsizetype>(lines, 1)).size());
    const QFontMetrics metrics(m_edit->font());
    // At least two digits' room and a space on each side; hidden, the width is 0 and the margin
    // goes back to the text.
    const int width = isHidden() ? 0
                                 : metrics.horizontalAdvance(QLatin1Char('9')) * std::max(digits, 2)
            + metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    if (width != m_width) {
        m_width = width;
        // The margin is set only when the width changed.
        m_edit->setViewportMargins(m_width, 0, 0, 0);
    }
    place();
}

void LineNumberGutter::place()
{
    const QRect inside = m_edit->contentsRect();
    setGeometry(inside.left(), inside.top(), m_width, inside.height());
}

void LineNumberGutter::onUpdateRequest(const QRect& rect, int dy)
{
    if (isHidden())
        return;
    // The control scrolled: the gutter scrolls by the same amount; otherwise only the band it
    // redraws is drawn again.
    if (dy != 0)
        scroll(0, dy);
    else
        update(0, rect.y(), width(), rect.height());
}

bool LineNumberGutter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit) {
        if (e->type() == QEvent::Resize)
            place();
        else if (e->type() == QEvent::FontChange)
            updateWidth();
    }
    return QWidget::eventFilter(watched, e);
}

QList<LineNumberGutter::Number> LineNumberGutter::numbersIn(const QRect& area) const
{
    QList<Number> numbers;
    const BlockEndings& ends = m_edit->blockEndings();
    ShownBlocks shown(*m_edit);
    if (shown.atEnd())
        return numbers;
    // Line numbers count from the first block on the screen, not from the document's top.
    qsizetype line = ends.lineOf(shown.number());
    const qsizetype caretLine = ends.lineOf(m_edit->textCursor().blockNumber());
    // A block that continues a long line shown in pieces has no number of its own.
    bool piece = shown.number() > 0 && ends.at(shown.number() - 1) == LineEnd::Soft;
    // The numbers end one space from the right edge.
    const int right = width() - QFontMetrics(m_edit->font()).horizontalAdvance(QLatin1Char(' '));
    // The viewport's own origin, in the gutter's coordinates.
    const int top = m_edit->viewport()->geometry().top() - geometry().top();
    for (; !shown.atEnd(); shown.next()) {
        const QTextBlock& block = shown.block();
        // The number stands beside the block's first line.
        const QRectF place = shown.place();
        const QTextLayout* layout = block.layout();
        const QTextLine first = layout && layout->lineCount() > 0 ? layout->lineAt(0) : QTextLine();
        // The first text line's top within the block, moved into the gutter's coordinates.
        const int lineTop = top + qRound(place.top() + (first.isValid() ? first.y() : 0));
        const int lineHeight = first.isValid() ? qRound(first.height()) : qRound(place.height());
        // Below the area nothing more is read.
        if (lineTop > area.bottom())
            break;
        // A hidden block gets no number but its line is still counted.
        if (!piece && block.isVisible() && lineTop + lineHeight > area.top())
            numbers.push_back({line + 1, QRect(0, lineTop, right, lineHeight), line == caretLine});
        const bool last = !block.next().isValid();
        piece = !last && ends.at(shown.number()) == LineEnd::Soft;
        if (!last && !piece)
            ++line;
    }
    return numbers;
}

void LineNumberGutter::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    // Other numbers in the faint placeholder colour, the caret's in bold window text.
    painter.fillRect(e->rect(), palette().color(QPalette::Window));
    const QFont plain = m_edit->font();
    QFont bold = plain;
    bold.setBold(true);
    const QColor faint = palette().color(QPalette::PlaceholderText);
    const QColor strong = palette().color(QPalette::WindowText);
    for (const Number& n : numbersIn(e->rect())) {
        painter.setFont(n.current ? bold : plain);
        painter.setPen(n.current ? strong : faint);
        painter.drawText(n.place, Qt::AlignRight | Qt::AlignVCenter, QString::number(n.line));
    }
}

} // namespace pagewick
