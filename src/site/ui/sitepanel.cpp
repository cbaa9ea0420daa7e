/*
 * Runs a link check or a find or replace in files over a folder and shows the results grouped by
 * page in a tree, with progress, a summary line and Cancel. setMode picks which rows and columns
 * show. start() builds a request from the fields and a snapshot of the open documents' texts and
 * hands it to one of two tasks. Their found() batches are turned into ResultPage rows by pageOf
 * and added to the model, and finished() writes the summary and emits runFinished. After a Replace
 * search, replaceInPages applies each page's stored replacement through the editor and target. Esc
 * and Enter are handled on key release through an event filter on the panel's child widgets.
 */
#include "site/ui/sitepanel.h"

#include "editor/exacttextedit.h"
#include "editor/markuptarget.h"
#include "site/sitetasks.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>

namespace pagewick {

namespace {

// Creates a Widget owned by parent, which deletes it, and gives it an object name so it can be
// looked up with findChild.
template <typename Widget> Widget* named(const char* name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Picks the singular or plural word: 1 gives "1 match", 3 gives "3 matches", and 0 takes the
// plural, "0 matches".
QString counted(qsizetype count, const char* one, const char* many)
{
    return count == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one))
                      : QStringLiteral("%1 %2").arg(count).arg(QLatin1String(many));
}

// Zero margins, so a row nested in another layout lines up with the rows around it.
QHBoxLayout* rowOf(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The buddy is what the label's & mnemonic moves the focus to, e.g. Alt+N in "Fi&nd:" focuses the
// find edit.
QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Each finding becomes one place. Kinds that isLinkProblem rejects are counted as outside links,
// and the summary joins only the non-zero counts: 2 problems and 1 outside link give "2 problems,
// 1 outside link", and a page with no findings gets an empty summary.
ResultPage pageOf(const PageLinks& links)
{
    ResultPage page;
    page.path = links.page;
    qsizetype problems = 0;
    qsizetype outside = 0;
    for (const LinkFinding& finding : links.findings) {
        const bool isOutside = !isLinkProblem(finding.kind);
        ++(isOutside ? outside : problems);
        // The last field flags the place as an outside link. outsideLinksBox toggles the model's
        // setShowOutside, which is given this flag to work with.
        page.places.append({finding.offset, finding.length, finding.line, finding.column,
                            linkKindName(finding.kind), finding.message, isOutside});
    }
    QStringList parts;
    if (problems > 0)
        parts << counted(problems, "problem", "problems");
    if (outside > 0)
        parts << counted(outside, "outside link", "outside links");
    page.summary = parts.join(QStringLiteral(", "));
    return page;
}

// Places carry no kind name, only the match's context as their text. The listed matches can be
// fewer than the count: a count of 250 with 100 listed gives "250 matches (100 listed)". The
// file's replacement is kept on the page for replaceInPages to apply later.
ResultPage pageOf(const FileMatches& file)
{
    ResultPage page;
    page.path = file.path;
    for (const FoundMatch& match : file.matches)
        page.places.append(
            {match.offset, match.length, match.line, match.column, {}, match.context, false});
    page.summary = counted(file.count, "match", "matches");
    if (file.matches.size() < file.count)
        page.summary += QStringLiteral(" (%1 listed)").arg(file.matches.size());
    page.replacement = file.replacement;
    return page;
}

// The editor selects by int positions, so offsets past INT_MAX are cut to INT_MAX and negative
// ones become 0.
int clampOffset(qsizetype offset)
{
    return int(std::clamp<qsizetype>(offset, 0, INT_MAX));
}

} // namespace

// Builds the run row, the find row and the folder row above the results tree, connects both tasks
// and the widgets, and starts in link-check mode.
SitePanel::SitePanel(SiteDocuments& documents, ExactTextEdit& editor, MarkupTarget& target,
                     QWidget* parent)
    : QWidget(parent), m_documents(documents), m_editor(editor), m_target(target)
{
    setObjectName(QStringLiteral("sitePanel"));

    // The find row: what to find and, for Replace in files, what replaces it.
    m_findRow = new QWidget(this);
    findEdit = named<QLineEdit>("findEdit", m_findRow);
    findEdit->setAccessibleName(QStringLiteral("Find"));
    // The replace row is a child of the find row, so both share one line; hiding it in Find mode
    // leaves the find edit the whole width.
    m_replaceRow = new QWidget(m_findRow);
    replaceEdit = named<QLineEdit>("replaceEdit", m_replaceRow);
    replaceEdit->setAccessibleName(QStringLiteral("Replace with"));
    QHBoxLayout* replaceLayout = rowOf(m_replaceRow);
    replaceLayout->addWidget(labelFor(QStringLiteral("Replace &with:"), replaceEdit, m_replaceRow));
    replaceLayout->addWidget(replaceEdit, 1);
    QHBoxLayout* findLayout = rowOf(m_findRow);
    findLayout->addWidget(labelFor(QStringLiteral("Fi&nd:"), findEdit, m_findRow));
    findLayout->addWidget(findEdit, 1);
    findLayout->addWidget(m_replaceRow, 1);

    // The folder row: where, which files and how.
    auto* folderRow = new QWidget(this);
    folderEdit = named<QLineEdit>("folderEdit", folderRow);
    folderEdit->setAccessibleName(QStringLiteral("In folder"));
    m_optionsRow = new QWidget(folderRow);
    filesEdit = named<QLineEdit>("filesEdit", m_optionsRow);
    filesEdit->setAccessibleName(QStringLiteral("File names"));
    // The field starts with the patterns a default request uses, so an untouched field searches
    // what a request would by default.
    filesEdit->setText(FindInFilesRequest().filePatterns);
    filesEdit->setToolTip(QStringLiteral("Patterns of the file names to search, such as "
                                         "*.htm;*.css; empty for every file"));
    matchCaseBox = named<QCheckBox>("matchCaseBox", m_optionsRow);
    matchCaseBox->setText(QStringLiteral("Match &case"));
    wholeWordBox = named<QCheckBox>("wholeWordBox", m_optionsRow);
    wholeWordBox->setText(QStringLiteral("Whole w&ord"));
    regularExpressionBox = named<QCheckBox>("regularExpressionBox", m_optionsRow);
    regularExpressionBox->setText(QStringLiteral("Regular e&xpression"));
    QHBoxLayout* optionsLayout = rowOf(m_optionsRow);
    optionsLayout->addWidget(labelFor(QStringLiteral("File na&mes:"), filesEdit, m_optionsRow));
    optionsLayout->addWidget(filesEdit, 1);
    optionsLayout->addWidget(matchCaseBox);
    optionsLayout->addWidget(wholeWordBox);
    optionsLayout->addWidget(regularExpressionBox);
    QHBoxLayout* folderLayout = rowOf(folderRow);
    folderLayout->addWidget(labelFor(QStringLiteral("In fol&der:"), folderEdit, folderRow));
    folderLayout->addWidget(folderEdit, 2);
    folderLayout->addWidget(m_optionsRow, 3);

    // The run's row: what it is, how far it has got, what it found, and its buttons.
    titleLabel = named<QLabel>("titleLabel", this);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    progressBar = named<QProgressBar>("progressBar", this);
    progressBar->setMaximumWidth(160);
    progressBar->setAccessibleName(QStringLiteral("Progress"));
    progressBar->hide();
    summaryLabel = named<QLabel>("summaryLabel", this);
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setWordWrap(true);
    outsideLinksBox = named<QCheckBox>("outsideLinksBox", this);
    outsideLinksBox->setText(QStringLiteral("Outside &links"));
    outsideLinksBox->setToolTip(QStringLiteral("Lists the links to other sites too (they are "
                                               "never fetched)"));
    startButton = named<QPushButton>("startButton", this);
    cancelButton = named<QPushButton>("cancelButton", this);
    cancelButton->setText(QStringLiteral("Cancel"));
    cancelButton->setEnabled(false);
    replaceInPagesButton = named<QPushButton>("replaceInPagesButton", this);
    replaceInPagesButton->setText(QStringLiteral("Replace in pa&ges"));
    replaceInPagesButton->setEnabled(false);
    // No button takes Enter as a default button; Enter in the fields is connected to start()
    // further down.
    for (QPushButton* button : {startButton, cancelButton, replaceInPagesButton})
        button->setAutoDefault(false);
    closePanelButton = named<QToolButton>("closePanelButton", this);
    closePanelButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closePanelButton->setToolTip(QStringLiteral("Close"));
    closePanelButton->setAccessibleName(QStringLiteral("Close"));
    closePanelButton->setAutoRaise(true);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(titleLabel);
    runRow->addWidget(progressBar);
    runRow->addWidget(summaryLabel, 1);
    runRow->addWidget(outsideLinksBox);
    runRow->addWidget(startButton);
    runRow->addWidget(cancelButton);
    runRow->addWidget(replaceInPagesButton);
    runRow->addWidget(closePanelButton);

    m_model = new SiteResultsModel(this);
    resultsList = named<QTreeView>("resultsList", this);
    resultsList->setAccessibleName(QStringLiteral("Results by page"));
    resultsList->setModel(m_model);
    resultsList->setUniformRowHeights(true);
    resultsList->setAllColumnsShowFocus(true);
    resultsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultsList->setSelectionMode(QAbstractItemView::SingleSelection);
    resultsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsList->setExpandsOnDoubleClick(false);
    resultsList->header()->setStretchLastSection(true);
    // About 24 wide letters for the place column.
    resultsList->setColumnWidth(SiteResultsModel::PlaceColumn,
                                resultsList->fontMetrics().horizontalAdvance(QLatin1Char('m'))
                                    * 24);
    // The kind column is made wide enough for the longest kind name, plus three average characters
    // of room.
    int kindWidth = 0;
    for (const LinkKind kind : {LinkKind::Missing, LinkKind::CaseDiffers, LinkKind::MissingFragment,
                                LinkKind::MachinePath, LinkKind::FolderWithoutIndex,
                                LinkKind::Outside, LinkKind::Unreadable})
        kindWidth
            = std::max(kindWidth, resultsList->fontMetrics().horizontalAdvance(linkKindName(kind)));
    resultsList->setColumnWidth(SiteResultsModel::KindColumn,
                                kindWidth + resultsList->fontMetrics().averageCharWidth() * 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(runRow);
    layout->addWidget(m_findRow);
    layout->addWidget(folderRow);
    layout->addWidget(resultsList, 1);

    // Both tasks are children of the panel, so they are destroyed with it, and each task's
    // destructor cancels its run and waits for it. Both feed the same progress slot.
    m_links = new LinkCheckTask(this);
    m_find = new FindInFilesTask(this);
    connect(m_links, &SiteTask::progressed, this, &SitePanel::onProgress);
    connect(m_find, &SiteTask::progressed, this, &SitePanel::onProgress);
    connect(m_links, &LinkCheckTask::found, this, &SitePanel::onLinksFound);
    connect(m_links, &LinkCheckTask::finished, this, &SitePanel::onLinksFinished);
    connect(m_find, &FindInFilesTask::found, this, &SitePanel::onFilesFound);
    connect(m_find, &FindInFilesTask::finished, this, &SitePanel::onFindFinished);

    connect(startButton, &QPushButton::clicked, this, &SitePanel::start);
    connect(cancelButton, &QPushButton::clicked, this, &SitePanel::cancel);
    connect(replaceInPagesButton, &QPushButton::clicked, this, &SitePanel::replaceInPages);
    connect(closePanelButton, &QToolButton::clicked, this, &SitePanel::closePanel);
    connect(outsideLinksBox, &QCheckBox::toggled, m_model, &SiteResultsModel::setShowOutside);
    // A reset expands every page; pages added later are expanded as their rows come in, so their
    // places show without a click.
    connect(m_model, &QAbstractItemModel::modelReset, resultsList, &QTreeView::expandAll);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Rows with a valid parent are places under a page and are left as they are; only
                // top-level page rows are expanded.
                if (parent.isValid())
                    return;
                for (int row = first; row <= last; ++row)
                    resultsList->expand(m_model->index(row, 0));
            });
    connect(resultsList, &QTreeView::doubleClicked, this, &SitePanel::goToResult);
    // Enter in any of the four fields starts a run, the same as the start button.
    for (QLineEdit* edit : {findEdit, replaceEdit, folderEdit, filesEdit})
        connect(edit, &QLineEdit::returnPressed, this, &SitePanel::start);
    // Keys are seen wherever the focus is in the panel.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Sets the rows for the link check; the empty folder leaves folderEdit as it is.
    setMode(Mode::Links, {});
}

SitePanel::~SitePanel() = default;

// Switching to another mode cancels both runs and clears the results and the summary, so results
// from one mode are never shown in another. Staying in the same mode keeps them.
void SitePanel::setMode(Mode mode, const QString& folder)
{
    if (mode != m_mode) {
        m_links->cancel();
        m_find->cancel();
        m_model->clear();
        m_replacementsReady = false;
        summaryLabel->clear();
    }
    m_mode = mode;
    // An empty folder keeps the text already typed in folderEdit.
    if (!folder.isEmpty())
        folderEdit->setText(QDir::toNativeSeparators(folder));
    const bool links = mode == Mode::Links;
    titleLabel->setText(links                    ? QStringLiteral("Check links")
                            : mode == Mode::Find ? QStringLiteral("Find in files")
                                                 : QStringLiteral("Replace in files"));
    startButton->setText(links ? QStringLiteral("Check &again") : QStringLiteral("&Search"));
    m_findRow->setVisible(!links);
    m_replaceRow->setVisible(mode == Mode::Replace);
    m_optionsRow->setVisible(!links);
    outsideLinksBox->setVisible(links);
    replaceInPagesButton->setVisible(mode == Mode::Replace);
    // Only a finished, uncancelled Replace search with matches sets m_replacementsReady, so in
    // other cases the button stays disabled.
    replaceInPagesButton->setEnabled(m_replacementsReady);
    // Find and Replace results have no kind name, so the kind column is shown only for links.
    resultsList->setColumnHidden(SiteResultsModel::KindColumn, !links);
}

// Unlike showFind and showReplace, a link check needs nothing typed, so it starts at once and the
// focus goes to the results.
void SitePanel::checkLinks(const QString& folder)
{
    setMode(Mode::Links, folder);
    show();
    start();
    resultsList->setFocus(Qt::ShortcutFocusReason);
}

void SitePanel::showFind(const QString& folder)
{
    showSearch(Mode::Find, folder);
}

void SitePanel::showReplace(const QString& folder)
{
    showSearch(Mode::Replace, folder);
}

// A single-line selection in the editor is put in the find field; a selection holding a line break
// is ignored, since a line edit holds one line.
void SitePanel::showSearch(Mode mode, const QString& folder)
{
    setMode(mode, folder);
    const QString selected = m_editor.selectedExactText();
    if (!selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
        findEdit->setText(selected);
    show();
    findEdit->setFocus(Qt::ShortcutFocusReason);
    findEdit->selectAll();
}

bool SitePanel::isRunning() const
{
    return m_links->isRunning() || m_find->isRunning();
}

void SitePanel::start()
{
    // The folder as typed is trimmed and converted to "/" separators. The model is cleared and
    // given the folder's clean absolute path.
    const QString folder = QDir::fromNativeSeparators(folderEdit->text().trimmed());
    m_model->clear(sitePath(folder));
    m_replacementsReady = false;
    replaceInPagesButton->setEnabled(false);
    summaryLabel->setText(QStringLiteral("Reading the folder…"));
    // The other task is cancelled but not waited for.
    if (m_mode == Mode::Links) {
        m_find->cancel();
        LinkCheckRequest request;
        request.folder = folder;
        // The open texts are copied at start, so unsaved edits are searched but edits made during
        // the run are not.
        request.openTexts = m_documents.openTexts();
        m_links->start(std::move(request));
    } else {
        m_links->cancel();
        FindInFilesRequest request;
        request.folder = folder;
        request.filePatterns = filesEdit->text();
        request.pattern = findEdit->text();
        request.options.matchCase = matchCaseBox->isChecked();
        request.options.wholeWord = wholeWordBox->isChecked();
        request.options.regularExpression = regularExpressionBox->isChecked();
        // The replacement is set only in Replace mode; otherwise the request keeps its default.
        if (m_mode == Mode::Replace)
            request.replacement = replaceEdit->text();
        request.openTexts = m_documents.openTexts();
        m_find->start(std::move(request));
    }
    // Enables Cancel and shows the progress bar in its busy state until the first progress with a
    // total comes.
    setRunning(true);
}

void SitePanel::cancel()
{
    m_links->cancel();
    m_find->cancel();
}

// A range of 0 to 0 makes the bar show a busy indicator instead of a value.
void SitePanel::setRunning(bool running)
{
    cancelButton->setEnabled(running);
    progressBar->setVisible(running);
    if (running) {
        progressBar->setRange(0, 0); // busy until the folder has been read
        progressBar->setValue(0);
    }
}

// A total of 0 means the folder is still being read, so the bar stays busy and the summary keeps
// "Reading the folder…".
void SitePanel::onProgress(qsizetype done, qsizetype total)
{
    if (total <= 0) {
        progressBar->setRange(0, 0);
        return;
    }
    // The bar counts in thousandths, so that any number of files fits its int range.
    progressBar->setRange(0, 1000);
    // For 3 files done of 7, the bar gets 3000 / 7 = 428 of 1000.
    progressBar->setValue(int(done * 1000 / total));
    summaryLabel->setText(QStringLiteral("%1 of %2 files…").arg(done).arg(total));
}

// A whole batch is converted first and added in one call, so the model takes it in one insertion.
void SitePanel::onLinksFound(const QList<PageLinks>& pages)
{
    QList<ResultPage> added;
    added.reserve(pages.size());
    for (const PageLinks& page : pages)
        added.append(pageOf(page));
    m_model->addPages(std::move(added));
}

void SitePanel::onFilesFound(const QList<FileMatches>& files)
{
    QList<ResultPage> added;
    added.reserve(files.size());
    for (const FileMatches& file : files)
        added.append(pageOf(file));
    m_model->addPages(std::move(added));
}

// An error replaces the counts in the summary; a cancelled run keeps its partial counts with
// "Cancelled." in front. runFinished is emitted either way.
void SitePanel::onLinksFinished(const LinkCheckSummary& summary)
{
    setRunning(false);
    if (!summary.error.isEmpty()) {
        summaryLabel->setText(summary.error);
    } else {
        QString text
            = QStringLiteral("%1 checked: %2, %3, %4 (not fetched).")
                  .arg(counted(summary.files, "page or style sheet", "pages and style sheets"),
                       counted(summary.links, "link", "links"),
                       counted(summary.problems, "problem", "problems"),
                       counted(summary.outside, "outside link", "outside links"));
        if (summary.cancelled)
            text = QStringLiteral("Cancelled. ") + text;
        summaryLabel->setText(text);
    }
    emit runFinished();
}

// Files that could not be read are added as pages of their own, each with one place at offset 0
// whose text is the reason.
void SitePanel::onFindFinished(const FindInFilesSummary& summary)
{
    setRunning(false);
    if (!summary.error.isEmpty()) {
        summaryLabel->setText(summary.error);
        emit runFinished();
        return;
    }
    QList<ResultPage> unread;
    for (const SkippedFile& skipped : summary.skipped) {
        ResultPage page;
        page.path = skipped.path;
        page.summary = QStringLiteral("Not searched");
        page.places.append({0, 0, 0, 0, {}, skipped.reason, false});
        unread.append(std::move(page));
    }
    m_model->addPages(std::move(unread));

    // With 5 matches in 2 of 10 files this reads "5 matches in 2 of 10 files searched."
    QString text = QStringLiteral("%1 in %2 of %3 searched.")
                       .arg(counted(summary.matches, "match", "matches"))
                       .arg(summary.filesWithMatches)
                       .arg(counted(summary.files, "file", "files"));
    if (summary.listFull)
        text += QStringLiteral(" Only the first matches are listed.");
    if (!summary.skipped.isEmpty())
        text += QStringLiteral(" %1 not be read.")
                    .arg(counted(summary.skipped.size(), "file could", "files could"));
    // A cancelled run searched only part of the site, so it never makes replacements ready;
    // m_replacementsReady was already cleared by start().
    if (summary.cancelled) {
        text = QStringLiteral("Cancelled. ") + text;
    } else if (m_mode == Mode::Replace && summary.filesWithMatches > 0) {
        m_replacementsReady = true;
        text += QStringLiteral(" Replace in pages opens them changed; nothing is saved until "
                               "you save them.");
    }
    replaceInPagesButton->setEnabled(m_replacementsReady);
    summaryLabel->setText(text);
    emit runFinished();
}

// A page row has no place and opens the page with the cursor at offset 0; a place row selects its
// match. Returns false when the index is no page or showPage fails.
bool SitePanel::goToResult(const QModelIndex& index)
{
    const ResultPage* page = m_model->pageAt(index);
    if (!page)
        return false;
    const ResultPlace* place = m_model->placeAt(index);
    const qsizetype offset = place ? place->offset : 0;
    const qsizetype length = place ? place->length : 0;
    if (!m_documents.showPage(page->path))
        return false;
    // The page may have changed since the run: the place is kept inside its text.
    const qsizetype size = m_editor.wholeText().size();
    // If the text has shrunk since the run, e.g. offset 500 and length 10 in a text of 505
    // characters, the selection becomes 500 to 505.
    const qsizetype start = std::min(offset, size);
    m_editor.selectRange(clampOffset(start), clampOffset(std::min(start + length, size)));
    m_editor.ensureCursorVisible();
    m_editor.setFocus(Qt::OtherFocusReason);
    return true;
}

// Returns how many pages were changed. It does nothing while a run is going or before a finished
// Replace search; the ready flag is used up here, so a second click needs a new search.
int SitePanel::replaceInPages()
{
    if (!m_replacementsReady || isRunning())
        return 0;
    m_replacementsReady = false;
    replaceInPagesButton->setEnabled(false);
    struct Change {
        QString path;
        FileReplacement replacement;
    };
    QList<Change> changes;
    // Every page that carries a replacement is collected first, before any page is shown or
    // edited.
    for (const ResultPage* page : m_model->pages())
        if (page->replacement)
            changes.append({page->path, *page->replacement});

    int changed = 0;
    QStringList moved;    // changed since the search
    QStringList unopened; // could not be opened
    // Names in the summary are given relative to the folder as typed, with native separators.
    const QString prefix = QDir::fromNativeSeparators(folderEdit->text().trimmed());
    const auto shortName = [&](const QString& path) {
        return QDir::toNativeSeparators(QDir(prefix).relativeFilePath(path));
    };
    // An open page that no longer fits is left alone before it is shown: showing a document
    // clears its changed mark, and its edits would then go unasked at Exit.
    const OpenTexts open = m_documents.openTexts();
    // Each change needs its replacement to fit the page's current text; a page where it no longer
    // fits is listed as changed since the search and left unedited.
    for (const Change& change : changes) {
        if (const auto text = open.constFind(change.path);
            text != open.cend() && !change.replacement.fits(*text)) {
            moved << shortName(change.path);
            continue;
        }
        // A page that was not open is checked only once it is shown, against the editor's text.
        if (!m_documents.showPage(change.path)) {
            unopened << shortName(change.path);
            continue;
        }
        // The text is let go of before the edit, which would otherwise copy all of it.
        if (!change.replacement.fits(m_editor.wholeText())) {
            moved << shortName(change.path);
            continue;
        }
        // One edit, one snapshot: a single Undo takes the page back to what it was.
        const qsizetype start = change.replacement.changedStart;
        // Only the changed span is selected and overwritten, from changedStart for changedLength
        // characters.
        m_editor.selectRange(clampOffset(start),
                             clampOffset(start + change.replacement.changedLength));
        m_target.writeSelection(change.replacement.changedText);
        // Each written page is marked changed, matching the summary's "changed and open, not
        // saved".
        m_target.markChanged();
        m_editor.ensureCursorVisible();
        ++changed;
    }
    QString text
        = QStringLiteral("%1 changed and open, not saved.").arg(counted(changed, "page", "pages"));
    if (!moved.isEmpty())
        text += QStringLiteral(" Left as they were, changed since the search: %1.")
                    .arg(moved.join(QStringLiteral(", ")));
    if (!unopened.isEmpty())
        text
            += QStringLiteral(" Could not be opened: %1.").arg(unopened.join(QStringLiteral(", ")));
    summaryLabel->setText(text);
    return changed;
}

// Only hides the panel: a run still going keeps running and its results still arrive. The focus
// goes back to the editor.
void SitePanel::closePanel()
{
    hide();
    m_editor.setFocus(Qt::OtherFocusReason);
}

// Esc anywhere in the panel closes it, and Enter in the results list opens the current result;
// both are taken on release and consumed. Presses and every other event pass on.
bool SitePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Esc act when the key comes up, so that its release lands here and not in the
    // editor, where every key release marks the document changed.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so a held key acts once, on its final release. The
        // keypad modifier is masked out so the keypad's Enter counts, while any other modifier,
        // such as Ctrl+Esc, lets the key pass.
        if (!key->isAutoRepeat() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (key->key() == Qt::Key_Escape) {
                closePanel();
                return true;
            }
            if (watched == resultsList
                && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                goToResult(resultsList->currentIndex());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pagewick
