#include "whitespacemarks.h"

#include "editor/exacttextedit.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace pagewick {

WhiteSpaceMarks::WhiteSpaceMarks(ExactTextEdit* edit)
    : QWidget(edit), m_edit(edit), m_viewport(edit->viewport())
{
    setObjectName(QStringLiteral("whiteSpaceMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    edit->viewport()->installEventFilter(this);
    connect(edit, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (isVisible())
            dy != 0 ? update() : update(rect);
    });
    hide();
}

QString WhiteSpaceMarks::endingMark(int end)
{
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
    // The control draws spaces and tabs itself; the line ends are drawn here.
    QTextDocument* doc = m_edit->document();
    QTextOption option = doc->defaultTextOption();
    option.setFlags(shown ? option.flags() | QTextOption::ShowTabsAndSpaces
                          : option.flags() & ~QTextOption::ShowTabsAndSpaces);
    doc->setDefaultTextOption(option);
    showIfNeeded();
}

void WhiteSpaceMarks::setMarkerColumn(int column)
{
    m_column = std::max(column, 0);
    showIfNeeded();
}

void WhiteSpaceMarks::showIfNeeded()
{
    setVisible(m_whiteSpace || m_column > 0);
    if (isVisible()) {
        place();
        raise();
        update();
    }
}

void WhiteSpaceMarks::place()
{
    setGeometry(m_edit->viewport()->geometry());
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
    QTextBlock block = m_edit->firstShownBlock();
    if (m_column > 0 && block.isValid()) {
        const int left = m_edit->cursorRect(QTextCursor(block)).left();
        const qreal advance = QFontMetricsF(m_edit->font()).horizontalAdvance(QLatin1Char('x'));
        const int x = left + qRound(advance * m_column) + 1;
        QColor line = faint;
        line.setAlpha(60);
        painter.setPen(line);
        painter.drawLine(x, e->rect().top(), x, e->rect().bottom());
    }
    if (!m_whiteSpace)
        return;
    QFont small = m_edit->font();
    small.setPointSizeF(std::max(small.pointSizeF() * 0.7, 5.0));
    painter.setFont(small);
    painter.setPen(faint);
    const BlockEndings& ends = m_edit->blockEndings();
    for (; block.isValid() && block.next().isValid(); block = block.next()) {
        // Blocks above the area are passed over by their place alone; only the ones drawn
        // have their last line's end worked out.
        const QRectF place = m_edit->blockPlace(block);
        if (place.top() > e->rect().bottom())
            break;
        if (place.bottom() < e->rect().top() || !block.isVisible())
            continue;
        QTextCursor atEnd(block);
        atEnd.movePosition(QTextCursor::EndOfBlock);
        const QRect end = m_edit->cursorRect(atEnd);
        const QString text = endingMark(int(ends.at(block.blockNumber())));
        if (!text.isEmpty())
            painter.drawText(QRect(end.right() + 3, end.top(), width(), end.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

} // namespace pagewick
