/*
 * Lays out the editor window by hand. A top row holds the file label and three icon buttons, sized
 * in twips. An optional top bar comes next, and a vertical splitter below fills the rest with the
 * ExactTextEdit and any bottom panels. layOut runs at construction, on resize, in setTopBar, and
 * when the bar is shown or hidden, which the window hears through its filter on the bar. The file
 * label follows the document's fileLabelChanged signal, and insertSnippet writes coloured text
 * over the selection and then sets black for what is typed next.
 */
#include "editorwindow.h"

#include "platform/qt/windowgeometry.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

namespace pagewick {

namespace {

// An icon-only, auto-raised button whose tooltip is also its accessible name.
QToolButton* makeButton(QWidget* parent, const char* name, const QString& tooltip,
                        const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip); // read by screen readers: the button shows only its icon
    b->setIcon(QIcon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

EditorWindow::EditorWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorWindow"));

    fileLabel = new QLabel(QStringLiteral("noname1.htm"), this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setToolTip(QStringLiteral("File name and path"));
    fileLabel->setFrameShape(QFrame::Box);
    fileLabel->setAutoFillBackground(true);
    fileLabel->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(64,64,64); color: white; border: 1px solid black;"
        " padding-left: 3px; }"));
    fileLabel->setTextFormat(Qt::PlainText);

    previousButton = makeButton(this, "previousButton", QStringLiteral("Previous file"),
                                QStringLiteral(":/icons/previous.svg"));
    nextButton = makeButton(this, "nextButton", QStringLiteral("Next file"),
                            QStringLiteral(":/icons/next.svg"));
    closeButton = makeButton(this, "closeButton", QStringLiteral("Close file"),
                             QStringLiteral(":/icons/close.svg"));

    editorSplitter = new QSplitter(Qt::Vertical, this);
    editorSplitter->setObjectName(QStringLiteral("editorSplitter"));
    editorSplitter->setChildrenCollapsible(false);
    // Made without a parent; adding it to the splitter makes the splitter its parent.
    editor = new ExactTextEdit;
    editor->setObjectName(QStringLiteral("editor"));
    editor->setAccessibleName(QStringLiteral("Editor"));
    editorSplitter->addWidget(editor);
    // The label's text is replaced each time the document sends a new label.
    connect(&editor->textDocument(), &TextDocument::fileLabelChanged, fileLabel, &QLabel::setText);

    layOut();
}

void EditorWindow::insertSnippet(const QString& text, const QColor& color)
{
    // The colour goes with the text itself: text written over a selection would otherwise
    // take the format of what stands before it.
    editor->setSelectedExactText(text, color);
    // What is typed next is black.
    editor->setSelectionColor(Qt::black);
}

void EditorWindow::setBottomPanel(QWidget* panel)
{
    // The panel goes last, under the editor and any earlier panel. On later resizes the editor
    // takes three parts of the change to the panel's one.
    editorSplitter->addWidget(panel);
    const int editorIndex = editorSplitter->indexOf(editor);
    const int panelIndex = editorSplitter->indexOf(panel);
    editorSplitter->setStretchFactor(editorIndex, 3);
    editorSplitter->setStretchFactor(panelIndex, 1);
    // A panel of fixed height gets its own; the panels already there keep theirs.
    const int total = editorSplitter->height();
    QList<int> sizes = editorSplitter->sizes();
    const bool fixed = panel->sizePolicy().verticalPolicy() == QSizePolicy::Fixed;
    // For example, with a total of 800, a new panel that is not fixed gets 200; with an earlier
    // panel of 150, the editor gets 800 - 350 = 450, never less than 0.
    sizes[panelIndex] = fixed ? panel->sizeHint().height() : total / 4;
    int panels = 0;
    for (int i = 0; i < sizes.size(); ++i)
        if (i != editorIndex)
            panels += sizes[i];
    sizes[editorIndex] = std::max(total - panels, 0);
    editorSplitter->setSizes(sizes);
}

void EditorWindow::setTopBar(QWidget* bar)
{
    m_topBar = bar;
    // Parented here and watched, so showing or hiding it lays the window out again.
    bar->setParent(this);
    bar->installEventFilter(this);
    layOut();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* e)
{
    // These arrive when the bar itself is shown or hidden, not when the whole window is.
    if (watched == m_topBar
        && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        layOut();
    return QWidget::eventFilter(watched, e);
}

void EditorWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOut();
}

void EditorWindow::layOut()
{
    const auto px = [this](int twips) { return twipsToPixels(twips, this); };
    // Sizes are given in twips and turned into pixels for this widget.
    const int prevW = px(615), nextW = px(615), closeW = px(735), buttonH = px(375);
    const int top = px(50);
    // The label takes the width left after the three buttons and 250 twips: a 50 twip left margin,
    // three 50 twip gaps and a 50 twip right margin. It is never negative.
    const int labelW = std::max(width() - (nextW + closeW + prevW + px(250)), 0);
    fileLabel->setGeometry(px(50), top, labelW, buttonH);
    previousButton->setGeometry(labelW + px(100), top, prevW, buttonH);
    nextButton->setGeometry(previousButton->x() + prevW + px(50), top, nextW, buttonH);
    closeButton->setGeometry(nextButton->x() + nextW + px(50), top, closeW, buttonH);
    int editorTop = buttonH + px(100);
    // isHidden and not isVisible: the bar counts as shown before the window itself is first shown.
    if (m_topBar && !m_topBar->isHidden()) {
        const int barH = m_topBar->sizeHint().height();
        m_topBar->setGeometry(0, editorTop, width(), barH);
        editorTop += barH;
    }
    // The splitter fills everything under the top row and the bar, never with a negative height.
    editorSplitter->setGeometry(0, editorTop, width(), std::max(height() - editorTop, 0));
}

} // namespace pagewick
