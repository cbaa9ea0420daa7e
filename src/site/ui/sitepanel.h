#pragma once
// The panel of the site tools, under the editor: Check links, Find in files and Replace in
// files over a folder, with the results grouped by page. The runs go on threads of their
// own (site/sitetasks.h) with progress and Cancel, so typing goes on meanwhile; the open
// documents are read as the editor holds them, unsaved edits included.
//
// Enter or a double-click on a result shows its page in the editor (the open document, or
// the file opened) and selects the place. Replace in files first lists what it would change;
// Replace in pages then shows each of those pages with the change made as one edit, marked
// changed, and writes nothing: the user saves the pages, or closes them without saving.

#include "site/linkcheck.h"
#include "site/opendocuments.h"
#include "site/ui/siteresultsmodel.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;

namespace pagewick {

class ExactTextEdit;
class FindInFilesTask;
class LinkCheckTask;
class MarkupTarget;
struct FindInFilesSummary;
struct LinkCheckSummary;

class SitePanel : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Links, Find, Replace };

    SitePanel(SiteDocuments& documents, ExactTextEdit& editor, MarkupTarget& target,
              QWidget* parent = nullptr);
    ~SitePanel() override;

    Mode mode() const { return m_mode; }
    // Shows the links mode and checks folder at once; the focus goes to the results.
    void checkLinks(const QString& folder);
    // Shows the find or the replace mode on folder, the focus in the find box; a selection
    // within one line of the editor becomes the text to find.
    void showFind(const QString& folder);
    void showReplace(const QString& folder);

    // Runs the check or the search of the mode shown with what the boxes hold, dropping
    // the results of the run before.
    void start();
    void cancel();
    bool isRunning() const;

    // Shows the page of the result at index and selects its place (a page's row: its first
    // place). False when the page could not be shown.
    bool goToResult(const QModelIndex& index);
    // Makes every replacement the last complete search listed, each page shown in turn
    // with its change as one edit. A page whose text has changed since the search is left
    // as it is and named in the summary. The number of pages changed.
    int replaceInPages();

    SiteResultsModel* results() const { return m_model; }

    QLabel* titleLabel = nullptr;
    QLineEdit* findEdit = nullptr;
    QLineEdit* replaceEdit = nullptr;
    QLineEdit* folderEdit = nullptr;
    QLineEdit* filesEdit = nullptr;
    QCheckBox* matchCaseBox = nullptr;
    QCheckBox* wholeWordBox = nullptr;
    QCheckBox* regularExpressionBox = nullptr;
    QCheckBox* outsideLinksBox = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* replaceInPagesButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* summaryLabel = nullptr;
    QToolButton* closePanelButton = nullptr;
    QTreeView* resultsList = nullptr;

signals:
    // A run has ended, cancelled or not, and its summary is shown.
    void runFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(Mode mode, const QString& folder);
    void showSearch(Mode mode, const QString& folder);
    void setRunning(bool running);
    void onProgress(qsizetype done, qsizetype total);
    void onLinksFound(const QList<PageLinks>& pages);
    void onLinksFinished(const LinkCheckSummary& summary);
    void onFilesFound(const QList<FileMatches>& files);
    void onFindFinished(const FindInFilesSummary& summary);
    void closePanel();

    SiteDocuments& m_documents;
    ExactTextEdit& m_editor;
    MarkupTarget& m_target;
    Mode m_mode = Mode::Links;
    SiteResultsModel* m_model = nullptr;
    LinkCheckTask* m_links = nullptr;
    FindInFilesTask* m_find = nullptr;
    QWidget* m_findRow = nullptr;
    QWidget* m_replaceRow = nullptr;
    QWidget* m_optionsRow = nullptr;
    bool m_replacementsReady = false;
};

} // namespace pagewick
