/*
 * A status bar label that shows the caret's element path as rich-text links, computed by
 * elementPath from the reader around the caret. Each caret move restarts a single-shot timer, so
 * refresh runs once the caret has stood still for kPauseMs; refresh does nothing while setShown
 * has the label hidden. Clicking a link passes its index to selectElement, which selects that
 * element's range in the edit and gives the edit the focus again.
 */
#include "elementpathlabel.h"

#include "editor/exacttextedit.h"

#include <QTimer>

namespace pagewick {

ElementPathLabel::ElementPathLabel(ExactTextEdit* edit, const TextReader& reader)
    : m_edit(edit), m_reader(reader), m_pause(new QTimer(this))
{
    setObjectName(QStringLiteral("elementPathLabel"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setToolTip(QStringLiteral("Where the caret stands; click an element to select it"));
    // Its width never follows the text, so a new path does not lay out the status bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMs);
    connect(m_pause, &QTimer::timeout, this, &ElementPathLabel::refresh);
    // Each move restarts the timer, so a burst of moves gives one refresh.
    connect(edit, &QPlainTextEdit::cursorPositionChanged, m_pause, qOverload<>(&QTimer::start));
    // Each link's href is the element's index in m_path.
    connect(this, &QLabel::linkActivated, this,
            [this](const QString& link) { selectElement(link.toInt()); });
}

void ElementPathLabel::setShown(bool shown)
{
    m_shown = shown;
    // Never a window of its own: it shows once it stands in a status bar.
    if (!shown)
        hide();
    else if (parentWidget())
        show();
    if (shown)
        refresh();
}

void ElementPathLabel::refresh()
{
    if (!m_shown)
        return;
    m_path = elementPath(m_reader, m_edit->caretPosition(), kCaretMoveReach);
    QString text;
    // An incomplete path that still has elements starts with an ellipsis.
    if (!m_path.complete && !m_path.elements.isEmpty())
        text = QStringLiteral("… › ");
    for (int i = 0; i < m_path.elements.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(" › ");
        // Labels are escaped because the label shows rich text.
        text += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(i)
                    .arg(m_path.elements[i].label.toHtmlEscaped());
    }
    setText(text);
}

void ElementPathLabel::selectElement(int index)
{
    // The index is checked against the path shown last, so a link that is out of range does
    // nothing.
    if (index < 0 || index >= m_path.elements.size())
        return;
    const auto range = elementRange(m_reader, m_path.elements[index].startTag.from);
    // With no range, or an empty one, nothing is selected.
    if (!range || range->isEmpty())
        return;
    m_edit->selectRange(int(range->from), int(range->to));
    m_edit->setFocus(Qt::OtherFocusReason);
}

} // namespace pagewick
