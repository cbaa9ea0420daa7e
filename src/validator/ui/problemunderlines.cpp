#include "validator/ui/problemunderlines.h"

#include "editor/exacttextedit.h"
#include "editor/selectionlayers.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace pagewick {

namespace {

QColor underlineColour(ProblemSeverity severity)
{
    switch (severity) {
    case ProblemSeverity::Error:
        return QColor(220, 0, 0);
    case ProblemSeverity::Warning:
        return QColor(230, 130, 0);
    case ProblemSeverity::Info:
        break;
    }
    return QColor(0, 90, 220);
}

} // namespace

ProblemUnderlines::ProblemUnderlines(ExactTextEdit& editor, SelectionLayers& layers,
                                     PageChecker& checker, QObject* parent)
    : QObject(parent), m_editor(editor), m_layers(layers), m_checker(checker)
{
    // The checker moves its problems while the edit control is still taking in the edit (its
    // lines not yet matching the text): the layer is rebuilt once the edit is over. Until
    // then the selections already shown follow the edit as Qt's cursors do.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &ProblemUnderlines::refresh);
    connect(&m_checker, &PageChecker::problemsChanged, &m_refresh, qOverload<>(&QTimer::start));
    connect(m_editor.verticalScrollBar(), &QScrollBar::valueChanged, &m_refresh,
            qOverload<>(&QTimer::start));
    m_viewport = m_editor.viewport();
    m_viewport->installEventFilter(this);
}

void ProblemUnderlines::setShown(bool shown)
{
    m_shown = shown;
    refresh();
}

void ProblemUnderlines::refresh()
{
    m_refresh.stop();
    QList<QTextEdit::ExtraSelection> selections;
    if (m_shown) {
        // Only the lines in view (and a screen either side, for a short scroll): a page with
        // thousands of problems costs no more per key than one with a few.
        const int height = m_editor.viewport()->height();
        const qsizetype size = m_editor.exactLength();
        const qsizetype from
            = m_editor.toOffset(m_editor.cursorForPosition(QPoint(0, -height)).block().position());
        const QTextBlock last = m_editor.cursorForPosition(QPoint(0, 2 * height)).block();
        const qsizetype to = m_editor.toOffset(last.position() + last.length() - 1);
        const QList<Problem>& problems = m_checker.problems();
        // In document order; a problem's range is at most a tag long.
        auto p = std::lower_bound(
            problems.begin(), problems.end(), from - kLongestRange,
            [](const Problem& a, qsizetype offset) { return !a.hasPlace() || a.offset < offset; });
        for (; p != problems.end() && p->offset <= to; ++p) {
            if (p->offset >= size || p->offset + std::max<qsizetype>(p->length, 1) < from)
                continue;
            if (selections.size() >= kMostUnderlines)
                break;
            // A problem without a length (tidy names a point) underlines the character there.
            const qsizetype end = std::min(p->offset + std::max<qsizetype>(p->length, 1), size);
            QTextEdit::ExtraSelection s;
            s.cursor = QTextCursor(m_editor.document());
            s.cursor.setPosition(m_editor.toQtPos(p->offset));
            s.cursor.setPosition(m_editor.toQtPos(end), QTextCursor::KeepAnchor);
            s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            s.format.setUnderlineColor(underlineColour(p->severity));
            selections.append(s);
        }
    }
    m_layers.setLayer(SelectionLayers::Layer::Problems, std::move(selections));
}

QString ProblemUnderlines::messagesAt(qsizetype offset) const
{
    QStringList messages;
    for (const Problem& p : m_checker.problems()) {
        if (p.offset > offset)
            break; // in document order
        if (p.hasPlace() && offset < p.offset + std::max<qsizetype>(p.length, 1))
            messages << p.message;
    }
    return messages.join(QLatin1Char('\n'));
}

bool ProblemUnderlines::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        m_refresh.start();
    if (m_shown && watched == m_viewport && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The character under the mouse: the nearest caret place stands after it when the
        // mouse is on the right half of the character; after the end of a line, none.
        QTextCursor at = m_editor.cursorForPosition(help->pos());
        const bool endOfLine = at.positionInBlock() == at.block().length() - 1;
        if (m_editor.cursorRect(at).left() > help->pos().x() && at.positionInBlock() > 0)
            at.movePosition(QTextCursor::PreviousCharacter);
        else if (endOfLine)
            at = QTextCursor();
        const QString messages
            = at.isNull() ? QString() : messagesAt(m_editor.toOffset(at.position()));
        if (!messages.isEmpty()) {
            // Messages name tags ("<img> lacks ..."): shown as they read, never as markup.
            QToolTip::showText(
                help->globalPos(),
                QStringLiteral("<p style='white-space:pre'>%1</p>").arg(messages.toHtmlEscaped()),
                m_editor.viewport());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pagewick
