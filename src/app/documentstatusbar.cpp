#include "app/documentstatusbar.h"

#include "editor/editorwindow.h"
#include "workspace/documentstatus.h"
#include "workspace/recoveryjournal.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>

namespace pagewick {

namespace {

QLabel* makeStatusLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFixedSize(0, label->sizeHint().height());
    return label;
}

// Sets a status bar label's text. The label's size is fixed, so a new text does not lay out
// the status bar and the main window again, as a label that fits each text would at every
// key. It grows, with room for a few more digits, only when a longer text does not fit, and
// shrinks to nothing when it has nothing to say; a text no longer than the last one measured
// is not measured again ("Line 12, Column 34" as the caret moves along).
void setStatusText(QLabel* label, const QString& text)
{
    if (label->text() == text)
        return;
    const char* fitted = "fittedLength";
    if (text.isEmpty()) {
        label->setFixedWidth(0);
        label->setProperty(fitted, 0);
    } else if (text.size() > label->property(fitted).toInt()) {
        const QFontMetrics metrics = label->fontMetrics();
        const QMargins margins = label->contentsMargins();
        const int needed = metrics.horizontalAdvance(text) + margins.left() + margins.right()
            + 2 * (label->margin() + std::max(label->indent(), 0));
        if (needed > label->minimumWidth())
            label->setFixedWidth(needed + 3 * metrics.horizontalAdvance(QLatin1Char('0')));
        label->setProperty(fitted, int(text.size()));
    }
    label->setText(text);
}

} // namespace

DocumentStatusBar::DocumentStatusBar(QStatusBar* bar, EditorWindow& editor, Workspace& workspace,
                                     QObject* parent)
    : QObject(parent), m_bar(bar), m_editor(editor), m_workspace(workspace)
{
    m_caretLabel = makeStatusLabel("caretLabel");
    m_selectionLabel = makeStatusLabel("selectionLabel");
    m_changedLabel = makeStatusLabel("changedLabel");
    m_encodingLabel = makeStatusLabel("encodingLabel");
    m_lineEndsLabel = makeStatusLabel("lineEndsLabel");
    // The mark comes and goes without moving the encoding and the line ends beside it.
    m_changedLabel->setFixedWidth(
        m_changedLabel->fontMetrics().horizontalAdvance(changedMarkText(true))
        + m_changedLabel->contentsMargins().left() + m_changedLabel->contentsMargins().right());
    m_changedLabel->setToolTip(QStringLiteral("The document has changes not yet saved"));
    m_bar->setObjectName(QStringLiteral("statusBar"));
    m_bar->addWidget(m_caretLabel);
    m_bar->addWidget(m_selectionLabel);
    m_bar->addPermanentWidget(m_changedLabel);
    m_bar->addPermanentWidget(m_encodingLabel);
    m_bar->addPermanentWidget(m_lineEndsLabel);
    // Once an edit or a move is over (the control marks the line ends of an insert after its
    // signals), and once however many signals it gave.
    m_update = new QTimer(this);
    m_update->setSingleShot(true);
    m_update->setInterval(0);
    connect(m_update, &QTimer::timeout, this, &DocumentStatusBar::update);
    ExactTextEdit* edit = m_editor.editor;
    for (auto signal : {&QPlainTextEdit::cursorPositionChanged, &QPlainTextEdit::selectionChanged,
                        &QPlainTextEdit::textChanged})
        connect(edit, signal, m_update, qOverload<>(&QTimer::start));

    // The mark follows the changed flag itself, at the moment it changes.
    connect(&m_workspace, &Workspace::changedFlagShown, this,
            [this](bool changed) { m_changedLabel->setText(changedMarkText(changed)); });
}

// Line and column come from the caret's block (every line end ends a block), the rest from
// what the edit control and the slot already hold: nothing here reads the document.
void DocumentStatusBar::update()
{
    if (m_workspace.currentNumber() < 1)
        return; // not started yet
    const ExactTextEdit* edit = m_editor.editor;
    const QTextCursor cursor = edit->textCursor();
    setStatusText(m_caretLabel,
                  caretPlaceText(cursor.blockNumber() + 1, cursor.positionInBlock() + 1));
    setStatusText(m_selectionLabel, selectionText(edit->selectionLength()));
    setStatusText(m_encodingLabel, encodingName(m_workspace.current()));
    setStatusText(m_lineEndsLabel, lineEndsName(edit->lineEnds()));
}

void DocumentStatusBar::addJournalMark()
{
    m_journalLabel = new QLabel(QString(kNotJournalledMark));
    m_journalLabel->setObjectName(QStringLiteral("journalLabel"));
    m_journalLabel->setTextFormat(Qt::PlainText);
    m_journalLabel->hide();
    m_bar->addPermanentWidget(m_journalLabel);
}

void DocumentStatusBar::showJournalFailing(const QString& message)
{
    m_journalLabel->setToolTip(message);
    m_journalLabel->show();
}

void DocumentStatusBar::hideJournalFailing()
{
    m_journalLabel->hide();
}

} // namespace pagewick
