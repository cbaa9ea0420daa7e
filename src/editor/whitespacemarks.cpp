/*
 * Draws white-space marks, line-end marks and a column line over the edit control. The overlay is
 * a mouse-transparent child of the control, kept on the viewport's geometry through an event
 * filter and repainted when the control's updateRequest fires. It shows only while white space or
 * a marker column is on. Painting draws the column line, then the spaces and tabs found by
 * spacesIn(), then each block's ending, laid out once per font as a QStaticText.
 */
#include "whitespacemarks.h"

#include "editor/exacttextedit.h"
#include "editor/shownblocks.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace pagewick {

WhiteSpaceMarks::WhiteSpaceMarks(ExactTextEdit* edit)
    : QWidget(edit), m_edit(edit), m_viewport(edit->viewport())
{
    setObjectName(QStringLiteral("whiteSpaceMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    edit->viewport()->installEventFilter(this);
    // A scroll (dy not zero) moves every mark, so the whole overlay repaints; otherwise only the
    // rectangle the control repaints. Nothing is done while hidden.
    connect(edit, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (isVisible())
            dy != 0 ? update() : update(rect);
    });
    // Starts hidden; showIfNeeded() shows it once white space or a marker column is turned on.
    hide();
}

QString WhiteSpaceMarks::endingMark(int end)
{
    // Soft, and any value outside the enum, falls through to an empty mark, which endingText()
    // leaves unlaid and paintEvent() skips.
    switch (static_cast<LineEnd>(end)) {
    case LineEnd::CrLf:
        return QStringLiteral("CRLF");
    case LineEnd::Lf:
        return QStringLiteral("LF");
    case LineEnd::Cr:
        return QStringLiteral("CR");
    case LineEnd::ParagraphSeparator:
        return QStringLiteral("U+2029");
    case LineEnd::FrameStart:
        return QStringLiteral("U+FDD0");
    case LineEnd::FrameEnd:
        return QStringLiteral("U+FDD1");
    case LineEnd::Soft:
        break;
    }
    return {};
}

void WhiteSpaceMarks::setWhiteSpaceShown(bool shown)
{
    if (shown == m_whiteSpace)
        return;
    m_whiteSpace = shown;
    showIfNeeded();
}

void WhiteSpaceMarks::setMarkerColumn(int column)
{
    // Negative columns count as 0, no marker. There is no early return, so each call places and
    // repaints.
    m_column = std::max(column, 0);
    showIfNeeded();
}

void WhiteSpaceMarks::showIfNeeded()
{
    setVisible(m_whiteSpace || m_column > 0);
    if (isVisible()) {
        place();
        // Raised so that the viewport, a sibling under the same control, does not cover it.
        raise();
        update();
    }
}

void WhiteSpaceMarks::place()
{
    setGeometry(m_edit->viewport()->geometry());
}

QList<WhiteSpaceMarks::Space> WhiteSpaceMarks::spacesIn(const QRect& area) const
{
    QList<Space> spaces;
    for (ShownBlocks shown(*m_edit); !shown.atEnd(); shown.next()) {
        const QRectF block = shown.place();
        // Blocks come top down, so the first one below the area ends the walk; ones above it or
        // hidden are skipped.
        if (block.top() > area.bottom())
            break;
        if (block.bottom() < area.top() || !shown.block().isVisible())
            continue;
        const QString text = shown.block().text();
        const QTextLayout* layout = shown.block().layout();
        for (int n = 0; layout && n < layout->lineCount(); ++n) {
            const QTextLine line = layout->lineAt(n);
            const qreal top = block.top() + line.y();
            if (top > area.bottom() || top + line.height() < area.top())
                continue;
            const int end = line.textStart() + line.textLength();
            for (int at = line.textStart(); at < end && at < text.size(); ++at) {
                const QChar c = text.at(at);
                if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                    continue;
                const qreal left = line.cursorToX(at);
                const qreal right = line.cursorToX(at + 1);
                // For a right-to-left character cursorToX() gives right below left, hence min and
                // abs: edges at 17 and 10 give a rectangle from 10, 7 wide.
                spaces.push_back({QRectF(block.left() + std::min(left, right), top,
                                         std::abs(right - left), line.height()),
                                  c == QLatin1Char('\t')});
            }
        }
    }
    return spaces;
}

const QStaticText& WhiteSpaceMarks::endingText(int end, const QFont& font)
{
    // Marks are laid out for one font; a new font drops them all, so each is prepared again on
    // first use.
    if (font != m_markFont) {
        m_markFont = font;
        m_endingTexts = {};
    }
    // The ending picks one of the 8 slots by its value modulo 8; an empty mark leaves its slot
    // empty.
    QStaticText& text = m_endingTexts.at(std::size_t(end) % m_endingTexts.size());
    if (text.text().isEmpty() && !endingMark(end).isEmpty()) {
        text.setText(endingMark(end));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
    }
    return text;
}

bool WhiteSpaceMarks::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_viewport && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        place();
    return QWidget::eventFilter(watched, e);
}

void WhiteSpaceMarks::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    QColor faint = m_edit->palette().color(QPalette::Text);
    faint.setAlpha(90);
    ShownBlocks shown(*m_edit);
    if (m_column > 0 && !shown.atEnd()) {
        const int left = m_edit->cursorRect(QTextCursor(shown.block())).left();
        const qreal advance = QFontMetricsF(m_edit->font()).horizontalAdvance(QLatin1Char('x'));
        // Example: left 4, an 'x' 8.0 wide and column 80 put the line at 4 + 640 + 1 = 645.
        const int x = left + qRound(advance * m_column) + 1;
        QColor line = faint;
        line.setAlpha(60);
        painter.setPen(line);
        painter.drawLine(x, e->rect().top(), x, e->rect().bottom());
    }
    if (!m_whiteSpace)
        return;
    painter.setPen(faint);
    // A font 18 high gives dots 2 across; tiny fonts still get 1.
    const qreal dot = std::max(1.0, QFontMetricsF(m_edit->font()).height() / 9);
    for (const Space& space : spacesIn(e->rect())) {
        const QPointF middle = space.place.center();
        if (space.tab) {
            // The arrowhead is twice the dot but no more than a third of the tab: dot 2 in a tab
            // 30 wide gives 4.
            const qreal head = std::min(dot * 2, space.place.width() / 3);
            const QPointF tip(space.place.right() - dot, middle.y());
            painter.drawLine(QPointF(space.place.left() + dot, middle.y()), tip);
            painter.drawLine(tip, tip + QPointF(-head, -head));
            painter.drawLine(tip, tip + QPointF(-head, head));
        } else {
            painter.fillRect(QRectF(middle.x() - dot / 2, middle.y() - dot / 2, dot, dot), faint);
        }
    }
    QFont small = m_edit->font();
    // Line-end marks use 70% of the edit font, at least 5 points: 10 becomes 7.
    small.setPointSizeF(std::max(small.pointSizeF() * 0.7, 5.0));
    painter.setFont(small);
    const BlockEndings& ends = m_edit->blockEndings();
    // shown still stands at the first shown block. The document's last block gets no mark, as no
    // line end follows it.
    for (; !shown.atEnd() && shown.block().next().isValid(); shown.next()) {
        // Blocks above the area are passed over by their place alone; only the ones drawn
        // have their last line's end worked out.
        const QTextBlock& block = shown.block();
        const QRectF place = shown.place();
        if (place.top() > e->rect().bottom())
            break;
        if (place.bottom() < e->rect().top() || !block.isVisible())
            continue;
        const QStaticText& text = endingText(int(ends.at(shown.number())), small);
        const QTextLayout* layout = block.layout();
        if (text.text().isEmpty() || !layout || layout->lineCount() == 0)
            continue;
        // After the block's last character, in the middle of its last line.
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        const qreal x = place.left() + last.cursorToX(last.textStart() + last.textLength());
        // Centred vertically in the block's last line and set 4 pixels past its end.
        const qreal y = place.top() + last.y() + (last.height() - text.size().height()) / 2;
        painter.drawStaticText(QPointF(x + 4, y), text);
    }
}

} // namespace pagewick
