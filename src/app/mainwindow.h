#pragma once
// The main window: menus and toolbars built from the command table, and the two child
// windows, the navigator on the left and the editor window on the right.

#include "platform/services.h"
#include "workspace/clipboardbank.h"
#include "workspace/documentfiles.h"
#include "workspace/journalkeeper.h"
#include "workspace/recentfiles.h"
#include "workspace/workspace.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QTimer;
class QMdiSubWindow;
class QToolBar;
class QToolButton;

namespace pagewick {

class AppSettings;
class EditorWindow;
class FindBar;
class HtmlAssist;
class MarkupTarget;
class NavigatorWindow;
class RecoveryJournal;
class NestingPanel;
class SyntaxHighlighter;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Whether start-up shows the splash window and waits for it to close. The program does;
    // tests start without it.
    enum class Splash { Skip, Show };

    // Start-up: the shared values, the initial workspace, the splash, then the child windows
    // laid out.
    void start(Splash splash = Splash::Skip);

    // Keeps a journal of unsaved work in journal, which must outlive the window, written idle
    // after the last edit and at least every longest while typing goes on. A journal that
    // cannot be opened or written is reported, marked in the status bar and tried again.
    // Call before start(). Without it (as in most tests) nothing is journalled.
    void keepJournal(RecoveryJournal& journal,
                     std::chrono::milliseconds idle = JournalKeeper::kIdle,
                     std::chrono::milliseconds longest = JournalKeeper::kLongest);
    // Offers back the documents an earlier run left unsaved in the journal, if any: they take
    // the place of the untouched start-up document.
    void recoverUnsavedWork();

    Workspace& workspace() { return *m_workspace; }
    EditorWindow* editorWindow() const { return m_editor; }
    MarkupTarget& markupTarget() const { return *m_target; }
    NavigatorWindow* navigatorWindow() const { return m_navigator; }
    NestingPanel* nestingPanel() const { return m_nestingPanel; }
    QAction* command(const QString& control) const { return m_actions.value(control); }
    QToolButton* toolbarButton(const QString& key) const { return m_buttons.value(key); }
    bool navigatorVisible() const { return m_navigatorVisible; }
    QMdiArea* mdiArea() const { return m_mdi; }
    const ClipboardBank& clipboardBank() const { return m_bank; }

    // Runs the command of the toolbar button whose key is exactly key; any other key does
    // nothing.
    void toolbarClick(const QString& key);

    // Command handlers, named in the command table.
    void newDocument();
    void open();
    void save();
    void saveAs();
    void exit();
    void undo();
    void redo();
    void copy();
    void cut();
    void paste();
    void openClipboardBank();
    void toggleNavigator();
    void browserPreview();
    void validate();
    void checkNesting();
    void textToHtml();
    void insertLineBreak();
    void insertNoBreakingSpace();
    void openSpecialCharacters();
    void openComment();
    void openHorizontalRule();
    void openAnchor();
    void openImage();
    void openParagraph();
    void openTableMaker();
    void openStyleSheet();
    void openRolloverButtons();
    void openMacromediaMovies();
    void openAviMovie();
    void openActiveX();
    void openAbout();
    // The tag reference list, opened by the space bar in the editor.
    void openTagList();
    void openShopPage();
    void openHomePage();
    void openUpdatePage();
    void openHelpPage();

    // Comforts around the program's own commands (mainwindowcomforts.cpp) -------------------

    // Remembers the options and the recent files in settings, which must outlive the window,
    // and starts from what they hold. Call before start(). Without it (as in most tests)
    // nothing is remembered. The window's place and the navigator's folder are not kept:
    // every start opens maximised on the current folder.
    void useSettings(AppSettings& settings);
    // Opens files named on the command line, each into its own slot through the one path
    // every open takes. A file that cannot be read is reported and the others still open.
    // When one opens, the untouched start-up document makes way: slot 1 is the first of them.
    void openStartupFiles(const QStringList& paths);
    // Opens files from outside (dropped on the window), like Open does. The number opened.
    int openFiles(const QStringList& paths);
    // A path of the recent files list: opened, or, when it is gone, taken off the list.
    void openRecentFile(const QString& path);

    const RecentFiles& recentFiles() const { return m_recent; }
    FindBar* findBar() const { return m_findBar; }
    SyntaxHighlighter* syntaxHighlighter() const;
    bool tagListOnSpace() const;

    // Command handlers, named in the command table.
    void findText();
    void findNextMatch();
    void replaceText();
    void goToLine();
    void toggleSyntaxColours();
    void toggleTagListOnSpace();

    // Writing HTML at the caret (mainwindowassist.cpp): completion, end tags, wrapping.
    HtmlAssist* htmlAssist() const { return m_assist; }
    void newHtml5Page();
    void complete();
    void wrapInElement();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildCommands();
    void buildChildWindows();
    void showNavigatorLayout();
    void hideNavigatorLayout();
    void onMainWindowResized();
    void endStartupLayout();
    void onHistoryButtons(bool undo, bool redo);
    void openWebPage(const QString& path);
    // The program ends cleanly: nothing unsaved is left to recover.
    void endCleanly();
    void insertTag(const QString& text);
    std::optional<qsizetype> findHeadCloseOrWarn();
    int px(int twips) const;

    Services m_services;
    QMdiArea* m_mdi = nullptr;
    QMdiSubWindow* m_navigatorSubWindow = nullptr;
    QMdiSubWindow* m_editorSubWindow = nullptr;
    NavigatorWindow* m_navigator = nullptr;
    EditorWindow* m_editor = nullptr;
    NestingPanel* m_nestingPanel = nullptr; // made at the first nesting check
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<DocumentFiles> m_files;
    std::unique_ptr<MarkupTarget> m_target;
    RecoveryJournal* m_journal = nullptr;
    JournalKeeper* m_journalKeeper = nullptr;
    ClipboardBank m_bank;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_clipboardToolBar = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolButton*> m_buttons;
    bool m_navigatorVisible = true;
    bool m_startupLayoutPending = true;
    bool m_exiting = false;

    // Comforts (mainwindowcomforts.cpp).
    void buildComforts();
    FindBar& ensureFindBar();
    void updateStatus();
    void noteFile(const QString& path);
    void fillRecentFilesMenu();
    void setSyntaxColours(bool on);
    AppSettings* m_settings = nullptr;
    RecentFiles m_recent;
    FindBar* m_findBar = nullptr; // made at the first Find or Replace
    QPointer<SyntaxHighlighter> m_highlighter;
    QLabel* m_caretLabel = nullptr;
    QLabel* m_selectionLabel = nullptr;
    QLabel* m_changedLabel = nullptr;
    QLabel* m_encodingLabel = nullptr;
    QLabel* m_lineEndsLabel = nullptr;
    QLabel* m_journalLabel = nullptr; // shown while the journal cannot be written
    QTimer* m_statusUpdate = nullptr;

    // Writing HTML at the caret (mainwindowassist.cpp).
    void buildAssist();
    HtmlAssist* m_assist = nullptr;
    QString m_lastWrap; // the prompt's answer last time, offered again
};

} // namespace pagewick
