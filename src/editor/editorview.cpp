/*
 * Builds, for one ExactTextEdit, a reader over its document and the feature objects around the
 * control, then routes option values to them. The constructor applies each view option's first
 * optionRow value. setOption bounds a value, records it in m_values and passes it on, and option()
 * reads it back. An event filter on the control and its viewport keeps the tab stops in step with
 * the font and turns Ctrl+wheel into zoom steps. goToMatchingTag and selectElement work through
 * tag navigation over the reader.
 */
#include "editorview.h"

#include "assist/tagnavigation.h"
#include "editor/caretmarks.h"
#include "editor/elementpathlabel.h"
#include "editor/exacttextedit.h"
#include "editor/exacttextreader.h"
#include "editor/indentkeys.h"
#include "editor/linenumbergutter.h"
#include "editor/selectionlayers.h"
#include "editor/whitespacemarks.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace pagewick {

namespace {

// isViewOption searches this list, and the constructor applies each option's starting value in
// this order.
constexpr Option kViewOptions[] = {
    Option::LineNumbers,      Option::CurrentLine,     Option::MatchingTags,   Option::ElementPath,
    Option::WordWrap,         Option::ShowWhiteSpace,  Option::LongLineMarker, Option::TabWidth,
    Option::IndentWithSpaces, Option::TabIndentsLines, Option::AutoIndent,
};

} // namespace

EditorView::EditorView(ExactTextEdit* edit)
    : QObject(edit), m_edit(edit), m_viewport(edit->viewport()),
      m_reader(std::make_unique<ExactTextReader>(edit->textDocument())),
      m_layers(std::make_unique<SelectionLayers>(edit)), m_gutter(new LineNumberGutter(edit)),
      m_marks(new CaretMarks(edit, *m_reader, *m_layers)),
      m_indent(new IndentKeys(edit, *m_reader)), m_whiteSpace(new WhiteSpaceMarks(edit)),
      m_pathLabel(new ElementPathLabel(edit, *m_reader))
{
    // Both are watched: font changes arrive on the control, and wheel events arrive on the
    // viewport.
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    // Each option starts at optionRow(o).first, the same value option() reports for an option that
    // was never set.
    for (const Option o : kViewOptions)
        setOption(o, optionRow(o).first);
}

// m_pathLabel is a QPointer, so if the status bar has already deleted the label, data() is null
// and the delete does nothing.
EditorView::~EditorView()
{
    // The label lives in someone else's status bar and reads through the reader going now.
    delete m_pathLabel.data();
}

bool EditorView::isViewOption(Option option)
{
    return std::find(std::begin(kViewOptions), std::end(kViewOptions), option)
        != std::end(kViewOptions);
}

int EditorView::option(Option option) const
{
    const auto value = m_values.find(option);
    // An option never set reads as its optionRow value.
    return value != m_values.end() ? value->second : optionRow(option).first;
}

void EditorView::setOption(Option option, int value)
{
    if (!isViewOption(option))
        return;
    // The value is bounded before it is stored, so option() returns the bounded value and not the
    // one given.
    value = boundedOptionValue(option, value);
    m_values[option] = value;
    const bool on = value != 0;
    switch (option) {
    case Option::LineNumbers:
        m_gutter->setShown(on);
        break;
    case Option::CurrentLine:
        m_marks->setCurrentLineShown(on);
        break;
    case Option::MatchingTags:
        m_marks->setMatchingShown(on);
        break;
    case Option::ElementPath:
        // The label may already be gone with the status bar that owned it.
        if (m_pathLabel)
            m_pathLabel->setShown(on);
        break;
    case Option::WordWrap:
        m_edit->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        break;
    case Option::ShowWhiteSpace:
        m_whiteSpace->setWhiteSpaceShown(on);
        break;
    case Option::LongLineMarker:
        // This option passes the value itself as the column, not just on or off.
        m_whiteSpace->setMarkerColumn(value);
        break;
    case Option::TabWidth:
    case Option::IndentWithSpaces: {
        // Both options share one style: read it, change the one field, write it back.
        // IndentWithSpaces on means useTabs is false. The tab stops then follow the new width.
        IndentStyle style = m_indent->style();
        style.tabWidth = option == Option::TabWidth ? value : style.tabWidth;
        style.useTabs = option == Option::IndentWithSpaces ? !on : style.useTabs;
        m_indent->setStyle(style);
        setTabStops();
        break;
    }
    case Option::TabIndentsLines:
        m_indent->setTabIndentsLines(on);
        break;
    case Option::AutoIndent:
        m_indent->setAutoIndent(on);
        break;
    default:
        break;
    }
}

void EditorView::setTabStops()
{
    const qreal space = QFontMetricsF(m_edit->font()).horizontalAdvance(QLatin1Char(' '));
    // Tab width in pixels is one space's advance times tabWidth; an 8 px space and a width of 4
    // give 32 px. The fuzzy compare skips setting an unchanged distance.
    const qreal distance = space * m_indent->style().tabWidth;
    if (!qFuzzyCompare(m_edit->tabStopDistance(), distance))
        m_edit->setTabStopDistance(distance);
}

void EditorView::zoom(int steps)
{
    // m_zoom counts steps from the starting font, kept within -6 to 24. From 23, zoom(5) goes to
    // 24 and zooms in by only 1.
    const int to = std::clamp(m_zoom + steps, kFewestZoomSteps, kMostZoomSteps);
    if (to == m_zoom)
        return;
    m_edit->zoomIn(to - m_zoom);
    m_zoom = to;
}

void EditorView::resetZoom()
{
    // Steps back by the current count, to 0.
    zoom(-m_zoom);
}

bool EditorView::goToMatchingTag()
{
    const TagMatch tag = matchingTag(*m_reader, m_edit->caretPosition());
    if (tag.partner != TagPartner::Found)
        return false;
    // Into the other tag's name, where the caret stands in the same tag again.
    m_edit->setCaretPosition(int(tag.matchName.from));
    m_edit->ensureCursorVisible();
    return true;
}

bool EditorView::selectElement()
{
    // The selection as document offsets. Because the result becomes the new selection, the next
    // call finds the element around it.
    const TextRange selection{m_edit->selectionStartOffset(), m_edit->selectionEndOffset()};
    const auto element = enclosingElement(*m_reader, selection);
    if (!element)
        return false;
    m_edit->selectRange(int(element->from), int(element->to));
    return true;
}

bool EditorView::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit && e->type() == QEvent::FontChange)
        setTabStops();
    if (watched == m_viewport && e->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(e);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One zoom step per wheel event, whatever the size of the delta. The event is eaten
            // even with no vertical delta, so Ctrl+wheel never scrolls the control.
            const int dy = wheel->angleDelta().y();
            if (dy != 0)
                zoom(dy > 0 ? 1 : -1);
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace pagewick
