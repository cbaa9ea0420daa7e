/*
 * The find-and-replace bar under the editor: it builds its two rows, then on each command builds a
 * TextSearch from the pattern and the three boxes, runs it over the editor's exact whole text from
 * the selection's ends, wrapping around, and selects the match or writes the replacement back
 * through the editor. The number of matches is cached in m_count and counted only when it is
 * unset; a new pattern, new options or any edit in the editor forget it. An event filter on every
 * child routes Enter, Shift+Enter and Esc, and lets the program's command keys pass over the
 * boxes.
 */
#include "editor/findbar.h"

#include "editor/exacttextedit.h"
#include "editor/markuptarget.h"
#include "platform/qt/namedwidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <climits>

namespace pagewick {

namespace {

// The longest selection that becomes the text to find when the bar opens.
constexpr int kLongestSeed = 200;

// When the regular-expression engine gives up, the search has no answer: not "No match".
const QString kTooComplex = QStringLiteral("The pattern is too complex for this text.");

// An auto-raised, icon-only button whose tooltip is also its accessible name. The icon comes from
// the parent's style, so the parent must not be null.
QToolButton* makeToolButton(const char* name, QStyle::StandardPixmap icon, const QString& tooltip,
                            QWidget* parent)
{
    auto* b = named<QToolButton>(name, parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip); // the button shows only its icon
    b->setAutoRaise(true);
    return b;
}

// Match offsets are qsizetype, the editor's offsets are int: anything past INT_MAX is cut to
// INT_MAX instead of wrapping, so 3,000,000,000 becomes 2,147,483,647.
int clampOffset(qsizetype offset)
{
    return int(std::min<qsizetype>(offset, INT_MAX));
}

} // namespace

// Every child is made before the event-filter loop below, because findChildren sees only the
// widgets present then; a widget added later would miss the Enter and Esc handling.
FindBar::FindBar(ExactTextEdit& editor, MarkupTarget& target, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_target(target)
{
    setObjectName(QStringLiteral("findBar"));

    findEdit = named<QLineEdit>("findEdit", this);
    findEdit->setPlaceholderText(QStringLiteral("Text to find"));
    findEdit->setClearButtonEnabled(true);
    findPreviousButton
        = makeToolButton("findPreviousButton", QStyle::SP_ArrowUp,
                         QStringLiteral("Find the previous match (Shift+Enter)"), this);
    findNextButton = makeToolButton("findNextButton", QStyle::SP_ArrowDown,
                                    QStringLiteral("Find the next match (Enter, F5)"), this);
    matchCaseBox = named<QCheckBox>("matchCaseBox", this);
    matchCaseBox->setText(QStringLiteral("Match case"));
    wholeWordBox = named<QCheckBox>("wholeWordBox", this);
    wholeWordBox->setText(QStringLiteral("Whole word"));
    regularExpressionBox = named<QCheckBox>("regularExpressionBox", this);
    regularExpressionBox->setText(QStringLiteral("Regular expression"));
    regularExpressionBox->setToolTip(
        QStringLiteral("In the replacement, \\0 to \\9 stand for the captured groups"));
    resultLabel = named<QLabel>("resultLabel", this);
    resultLabel->setTextFormat(Qt::PlainText);
    closeBarButton = makeToolButton("closeBarButton", QStyle::SP_TitleBarCloseButton,
                                    QStringLiteral("Close (Esc)"), this);

    // The replacement row is a widget of its own so that showFind can hide it and showReplace show
    // it in one call.
    m_replaceRow = new QWidget(this);
    replaceEdit = named<QLineEdit>("replaceEdit", m_replaceRow);
    replaceEdit->setPlaceholderText(QStringLiteral("Replacement"));
    replaceButton = named<QPushButton>("replaceButton", m_replaceRow);
    replaceButton->setText(QStringLiteral("Replace"));
    replaceAllButton = named<QPushButton>("replaceAllButton", m_replaceRow);
    replaceAllButton->setText(QStringLiteral("Replace all"));
    // Neither button becomes a default button that Enter could press; Enter in the boxes is
    // handled in eventFilter.
    for (QPushButton* b : {replaceButton, replaceAllButton})
        b->setAutoDefault(false);

    auto* findRow = new QHBoxLayout;
    findRow->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel(QStringLiteral("Find:"), this);
    findLabel->setBuddy(findEdit);
    findRow->addWidget(findLabel);
    // The find box takes twice the spare width the result label takes.
    findRow->addWidget(findEdit, 2);
    findRow->addWidget(findPreviousButton);
    findRow->addWidget(findNextButton);
    findRow->addWidget(matchCaseBox);
    findRow->addWidget(wholeWordBox);
    findRow->addWidget(regularExpressionBox);
    findRow->addWidget(resultLabel, 1);
    findRow->addWidget(closeBarButton);

    auto* replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    auto* replaceLabel = new QLabel(QStringLiteral("Replace with:"), m_replaceRow);
    replaceLabel->setBuddy(replaceEdit);
    replaceRow->addWidget(replaceLabel);
    replaceRow->addWidget(replaceEdit, 2);
    replaceRow->addWidget(replaceButton);
    replaceRow->addWidget(replaceAllButton);
    replaceRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(findRow);
    layout->addWidget(m_replaceRow);
    // The bar keeps its own height; the editor above it takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Keys are seen wherever the focus is in the bar: a line edit keeps its key releases.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(findPreviousButton, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(findNextButton, &QToolButton::clicked, this, &FindBar::findNext);
    connect(replaceButton, &QPushButton::clicked, this, &FindBar::replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(closeBarButton, &QToolButton::clicked, this, &FindBar::closeBar);
    // A new pattern, new options or a new text make the count stale; only a flag here, so
    // typing in the editor costs nothing.
    connect(findEdit, &QLineEdit::textChanged, this, [this] {
        forgetCount();
        // An old message would describe the previous search, so it is cleared.
        showResult(QString());
    });
    for (QCheckBox* box : {matchCaseBox, wholeWordBox, regularExpressionBox})
        connect(box, &QCheckBox::toggled, this, [this] {
            forgetCount();
            showResult(QString());
        });
    // An edit only makes the count stale; the message stays until the next search.
    connect(&m_editor, &QPlainTextEdit::textChanged, this, [this] { forgetCount(); });
}

// The selection becomes the pattern only if it spans at most kLongestSeed positions and stays
// inside one block, since selectedText marks block breaks with U+2029. The pattern itself is read
// through selectedExactText, so characters such as U+00A0 are kept. Opening Find hides the
// replacement row even after Replace, and selectAll lets typing replace the old pattern.
void FindBar::showFind()
{
    const QTextCursor cursor = m_editor.textCursor();
    if (cursor.hasSelection() && cursor.selectionEnd() - cursor.selectionStart() <= kLongestSeed
        && !cursor.selectedText().contains(QChar::ParagraphSeparator))
        findEdit->setText(m_editor.selectedExactText());
    m_replaceRow->hide();
    show();
    findEdit->setFocus(Qt::ShortcutFocusReason);
    findEdit->selectAll();
}

void FindBar::showReplace()
{
    showFind();
    m_replaceRow->show();
    // With nothing to find yet, the focus stays in the find box.
    if (!findEdit->text().isEmpty()) {
        replaceEdit->setFocus(Qt::ShortcutFocusReason);
        replaceEdit->selectAll();
    }
}

void FindBar::closeBar()
{
    hide();
    m_editor.setFocus(Qt::OtherFocusReason);
}

// The search is built again on each call, from the boxes as they are now. An invalid pattern shows
// its error in red and yields nothing, and every caller then stops.
std::optional<TextSearch> FindBar::validSearch()
{
    SearchOptions options;
    options.matchCase = matchCaseBox->isChecked();
    options.wholeWord = wholeWordBox->isChecked();
    options.regularExpression = regularExpressionBox->isChecked();
    TextSearch search(findEdit->text(), options);
    if (!search.isValid()) {
        showResult(search.error(), true);
        return std::nullopt;
    }
    return search;
}

bool FindBar::findNext()
{
    return step(Direction::Forward);
}

bool FindBar::findPrevious()
{
    return step(Direction::Backward);
}

// Forward searching starts at the selection's end, so the match already selected is passed over;
// backward searching starts at its start. The last argument lets the search wrap around.
bool FindBar::step(Direction direction)
{
    const std::optional<TextSearch> search = validSearch();
    if (!search)
        return false;
    std::optional<TextMatch> match;
    bool wrapped = false;
    {
        // The text is shared with the editor only inside this scope: an edit later must not
        // have to copy it.
        const QString text = m_editor.wholeText();
        if (direction == Direction::Forward) {
            const int from = m_editor.selectionEndOffset();
            match = search->findNext(text, from, true);
            // A forward match that starts before the starting point came round from the top: from
            // 50, a match at 10 means the search wrapped.
            wrapped = match && match->start < from;
        } else {
            const int from = m_editor.selectionStartOffset();
            match = search->findPrevious(text, from, true);
            wrapped = match && match->end() > from;
        }
        // The count is reset rather than zeroed, so the next search tries again to count.
        if (search->gaveUp()) {
            m_count.reset();
            showResult(kTooComplex, true);
            return false;
        }
        // Counting walks the whole text, so it runs only when no count is cached. If the engine
        // gives up while counting, the match still stands and kUncounted marks the count as
        // unknown.
        if (match && !m_count) {
            m_count = search->countMatches(text);
            if (search->gaveUp())
                m_count = kUncounted;
        }
    }
    if (!match) {
        m_count = 0;
        showResult(QStringLiteral("No match"), true);
        return false;
    }
    select(*match);
    showMatchCount(wrapped);
    return true;
}

void FindBar::select(const TextMatch& match)
{
    // The match's ends are clamped into the editor's int offsets before it is selected.
    m_editor.selectRange(clampOffset(match.start), clampOffset(match.end()));
    m_editor.ensureCursorVisible();
}

// The selection is replaced only if a search from its start, without wrapping, finds a match
// covering exactly it. Otherwise the press only finds the next match: with 10..15 selected and a
// match at 10..15 it replaces, but with 10..14 selected it searches on from 14.
void FindBar::replace()
{
    const std::optional<TextSearch> search = validSearch();
    if (!search)
        return;
    const int start = m_editor.selectionStartOffset();
    const int end = m_editor.selectionEndOffset();
    std::optional<QString> replacement;
    if (end > start) {
        const QString text = m_editor.wholeText();
        const std::optional<TextMatch> match = search->findNext(text, start, false);
        if (match && match->start == start && match->end() == end)
            replacement = search->replacementFor(text, *match, replaceEdit->text());
        if (search->gaveUp()) {
            showResult(kTooComplex, true);
            return;
        }
    }
    if (replacement) {
        // The editor leaves the caret after the written text, so the findNext below starts past
        // the replacement and never searches inside it.
        m_editor.setSelectedExactText(*replacement);
        m_target.markChanged();
    }
    findNext();
}

// Returns the number of replacements, or 0 when the pattern is invalid, finds nothing or is too
// complex.
qsizetype FindBar::replaceAll()
{
    const std::optional<TextSearch> search = validSearch();
    if (!search)
        return 0;
    qsizetype count = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    QString changed;
    {
        // The whole new text is dropped at once: only the changed range goes into the editor.
        ReplaceAllResult result = search->replaceAll(m_editor.wholeText(), replaceEdit->text());
        count = result.count;
        start = result.changedStart;
        length = result.changedLength;
        changed = std::move(result.changedText);
    }
    // The editor has not been touched yet, so giving up changes nothing.
    if (search->gaveUp()) {
        m_count.reset();
        showResult(kTooComplex + QStringLiteral(" Nothing was replaced."), true);
        return 0;
    }
    if (count == 0) {
        m_count = 0;
        showResult(QStringLiteral("No match"), true);
        return 0;
    }
    // One edit, one snapshot: a single Undo takes every replacement back.
    m_editor.selectRange(clampOffset(start), clampOffset(start + length));
    m_editor.setSelectedExactText(changed);
    m_target.markChanged();
    m_editor.ensureCursorVisible();
    showResult(count == 1 ? QStringLiteral("1 match replaced")
                          : QStringLiteral("%1 matches replaced").arg(count));
    return count;
}

void FindBar::showMatchCount(bool wrapped)
{
    // An unset count is shown as 0, and kUncounted is a marker value, never a real number of
    // matches.
    const qsizetype count = m_count.value_or(0);
    QString text;
    if (count == kUncounted)
        text
            = QStringLiteral("Found; the pattern is too complex to count its matches in this text");
    else if (count == 1)
        text = QStringLiteral("1 match");
    else
        text = QStringLiteral("%1 matches").arg(count);
    if (wrapped)
        text += QStringLiteral(", wrapped around");
    showResult(text);
}

// A problem is shown in red; any other message takes the bar's own text colour, so an earlier red
// does not linger.
void FindBar::showResult(const QString& text, bool problem)
{
    QPalette palette = resultLabel->palette();
    palette.setColor(QPalette::WindowText,
                     problem ? QColor(192, 0, 0) : this->palette().color(QPalette::WindowText));
    resultLabel->setPalette(palette);
    resultLabel->setText(text);
}

// Accepting a ShortcutOverride gives the key to the focused box; ignoring it lets the
// application's shortcut fire. Either way returning true ends the box's own handling.
bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The program's command keys win over the boxes' own, as they do in the editor.
        auto* key = static_cast<QKeyEvent*>(event);
        // With m_editingKeysInBoxes set, the standard editing keys stay with the find and
        // replacement boxes, ahead of the rule below.
        if (m_editingKeysInBoxes && (watched == findEdit || watched == replaceEdit)) {
            for (const auto standard :
                 {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                  QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo}) {
                if (key->matches(standard)) {
                    event->accept(); // the box takes the key
                    return true;
                }
            }
        }
        // Any other Ctrl or Alt chord and F1 to F12 go to the program's commands, even with the
        // focus in the bar.
        if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12)) {
            event->ignore();
            return true;
        }
    }
    // Esc is taken on press and release alike, so neither reaches a child. Only a release that is
    // not an auto-repeat closes the bar.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc closes the bar when it comes up, so that its release lands here and not in the
        // editor, which has the focus next.
        if (key->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                closeBar();
            return true;
        }
    }
    // Enter in the replacement box replaces; in the find box it finds the next match, or the
    // previous one with Shift.
    if (event->type() == QEvent::KeyPress && (watched == findEdit || watched == replaceEdit)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == replaceEdit)
                replace();
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    // All other events go on to their widgets unchanged.
    return QWidget::eventFilter(watched, event);
}

} // namespace pagewick
