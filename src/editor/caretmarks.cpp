#include "caretmarks.h"

#include "assist/tagnavigation.h"
#include "editor/exacttextedit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace pagewick {

namespace {

QColor tint(const QPalette& palette, int alpha)
{
    QColor c = palette.color(QPalette::Highlight);
    c.setAlpha(alpha);
    return c;
}

} // namespace

CaretMarks::CaretMarks(ExactTextEdit* edit, const TextReader& reader, SelectionLayers& layers)
    : QObject(edit), m_edit(edit), m_reader(reader), m_layers(layers)
{
    // Once the edit or the move is over: the control announces both while its line ends are
    // still being brought in step. An edit can change what the caret stands in without moving
    // it (Delete).
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &CaretMarks::refresh);
    connect(edit, &QPlainTextEdit::cursorPositionChanged, &m_pending, qOverload<>(&QTimer::start));
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        m_edited = true;
        m_pending.start();
        m_typingPause.start();
    });
    // A page put in whole is not typing: its marks come at once.
    connect(edit, &ExactTextEdit::wholeTextReplaced, this, [this] {
        m_edited = false;
        m_typingPause.stop();
        m_pending.start();
    });
    edit->viewport()->installEventFilter(this);
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { m_scrolled = true; });
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &CaretMarks::refresh);
    m_pending.start();
}

void CaretMarks::setCurrentLineShown(bool shown)
{
    m_currentLine = shown;
    m_edit->viewport()->update();
    refresh();
}

QRect CaretMarks::currentLineBand() const
{
    if (!m_currentLine)
        return {};
    const QRect caret = m_edit->cursorRect();
    return {0, caret.top(), m_edit->viewport()->width(), caret.height()};
}

bool CaretMarks::eventFilter(QObject* watched, QEvent* event)
{
    // Under the text: the control paints its lines over what is painted here.
    if (event->type() == QEvent::Paint && watched == m_edit->viewport() && m_currentLine) {
        const QRect band = currentLineBand();
        if (band.intersects(static_cast<QPaintEvent*>(event)->rect())) {
            QPainter painter(m_edit->viewport());
            painter.fillRect(band, tint(m_edit->palette(), 28));
        }
    }
    return QObject::eventFilter(watched, event);
}

void CaretMarks::moveBand()
{
    const QRect now = currentLineBand();
    if (now == m_band && !m_scrolled)
        return;
    // Scrolling moves what is painted without a word of where to: the whole view is painted
    // again, once, at the caret's next move.
    if (m_scrolled) {
        m_edit->viewport()->update();
    } else {
        m_edit->viewport()->update(m_band);
        m_edit->viewport()->update(now);
    }
    m_band = now;
    m_scrolled = false;
}

void CaretMarks::setMatchingShown(bool shown)
{
    m_matching = shown;
    refresh();
}

void CaretMarks::refresh()
{
    m_pending.stop();
    // Typing goes on: the marks of a moment ago no longer say what the caret stands in.
    const bool typing = m_edited && m_typingPause.isActive();
    m_edited = false;
    if (m_currentLine)
        moveBand();
    m_layers.setLayer(SelectionLayers::Layer::Matching, m_matching && !typing
                          ? matchingMarks()
                          : QList<QTextEdit::ExtraSelection>());
}

QTextEdit::ExtraSelection CaretMarks::mark(qsizetype from, qsizetype to, MarkKind kind) const
{
    QTextEdit::ExtraSelection s;
    s.cursor = m_edit->textCursor();
    s.cursor.setPosition(m_edit->toQtPos(from));
    s.cursor.setPosition(m_edit->toQtPos(to), QTextCursor::KeepAnchor);
    s.format.setProperty(kMarkKind, int(kind));
    if (kind == UnmatchedTag) {
        s.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        s.format.setUnderlineColor(Qt::red);
    } else {
        s.format.setBackground(tint(m_edit->palette(), 90));
    }
    return s;
}

QList<QTextEdit::ExtraSelection> CaretMarks::matchingMarks() const
{
    QList<QTextEdit::ExtraSelection> marks;
    const QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection())
        return marks;
    const qsizetype caret = m_edit->toOffset(cursor.position());
    const TagMatch tag = matchingTag(m_reader, caret, kCaretMoveReach);
    switch (tag.partner) {
    case TagPartner::Found:
        marks << mark(tag.tagName.from, tag.tagName.to, TagName)
              << mark(tag.matchName.from, tag.matchName.to, TagName);
        return marks;
    case TagPartner::ClosesNothing:
    case TagPartner::NeverClosed:
        marks << mark(tag.tagName.from, tag.tagName.to, UnmatchedTag);
        return marks;
    case TagPartner::NotInTag:
        break;
    default:
        // A void, self-closing or implicitly ended element has no partner to show.
        return marks;
    }
    if (const auto bracket = matchingBracket(m_reader, caret)) {
        for (const qsizetype at : {bracket->bracket, bracket->match})
            marks << mark(at, at + 1, Bracket);
    }
    return marks;
}

} // namespace pagewick
