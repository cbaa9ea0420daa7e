#pragma once
// The main window: menus and toolbars built from the command table, and the two child
// windows, the navigator on the left and the editor window on the right. The commands live
// with what they act on (the workspace, the document files, and the small classes below); the
// window builds them, wires them and owns them.

#include "app/commandids.h"
#include "platform/services.h"
#include "workspace/journalkeeper.h"
#include "workspace/options.h"
#include "workspace/workspace.h"

#include <QHash>
#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace pagewick {

class AppSettings;
class ChildWindowLayout;
class ClipboardCommands;
class DocumentFiles;
class DocumentStatusBar;
class DocumentTabs;
class EditorOptions;
class EditorWindow;
class FindCommands;
class MarkupCommands;
class MarkupTarget;
class NavigatorWindow;
class ProblemsCommands;
class SpellingCommands;
class RecentFilesMenu;
class RecoveryJournal;
class LivePreviewCommand;
class SiteCommands;
class AssistCommands;
class ToolCommands;
class ViewCommands;
struct CommandHandlers;
struct CommandRow;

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

    // The entry of the command table named id, and the toolbar button that runs it (null
    // when the command has none).
    QAction* command(CommandId id) const;
    QToolButton* toolbarButton(CommandId id) const;
    // Runs the command of the toolbar button whose key is exactly key; any other key does
    // nothing.
    void toolbarClick(const QString& key);

    Workspace& workspace() { return *m_workspace; }
    EditorWindow* editorWindow() const { return m_editor; }
    NavigatorWindow* navigatorWindow() const { return m_navigator; }
    const ChildWindowLayout& childWindows() const { return *m_layout; }
    const ClipboardCommands& clipboard() const { return *m_clipboard; }
    const RecentFilesMenu& recentFiles() const { return *m_recentFiles; }
    const FindCommands& find() const { return *m_find; }
    const ToolCommands& tools() const { return *m_tools; }
    const SiteCommands& site() const { return *m_site; }
    MarkupCommands& markup() { return *m_markup; }
    ViewCommands& view() { return *m_view; }
    const AssistCommands& assist() const { return *m_assist; }
    const LivePreviewCommand& livePreview() const { return *m_livePreview; }
    const EditorOptions& options() const { return *m_options; }
    DocumentTabs* documentTabs() const { return m_tabs; }
    ProblemsCommands& problems() { return *m_problems; }
    SpellingCommands& spelling() { return *m_spelling; }

    // Where "Add to dictionary" keeps its words; the data folder's personal-words.txt unless
    // told otherwise (tests keep theirs in a folder of their own).
    void usePersonalWordList(const QString& path);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildCommands();
    // Every command's keys, as the keys option has them; the menus show them.
    void applyKeys();
    void onOptionChanged(Option option, int value);
    // A file double-clicked in the navigator: a picture goes to the desktop's viewer, any
    // other file into the editor.
    void openFromNavigator(const QString& path);
    void wireEditor();
    void onHistoryButtons(bool undo, bool redo);
    void exit();
    // The program ends cleanly: nothing unsaved is left to recover.
    void endCleanly();

    Services m_services;
    NavigatorWindow* m_navigator = nullptr;
    EditorWindow* m_editor = nullptr;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<DocumentFiles> m_files;
    std::unique_ptr<MarkupTarget> m_target;
    ChildWindowLayout* m_layout = nullptr;
    std::unique_ptr<ClipboardCommands> m_clipboard;
    std::unique_ptr<FindCommands> m_find;
    std::unique_ptr<ToolCommands> m_tools;
    std::unique_ptr<SiteCommands> m_site;
    ViewCommands* m_view = nullptr;
    std::unique_ptr<AssistCommands> m_assist;
    ProblemsCommands* m_problems = nullptr;
    SpellingCommands* m_spelling = nullptr;
    LivePreviewCommand* m_livePreview = nullptr;
    std::unique_ptr<MarkupCommands> m_markup;
    std::unique_ptr<EditorOptions> m_options;
    std::unique_ptr<CommandHandlers> m_handlers;
    std::vector<CommandRow> m_rows;
    DocumentTabs* m_tabs = nullptr;
    RecentFilesMenu* m_recentFiles = nullptr;
    DocumentStatusBar* m_status = nullptr;
    RecoveryJournal* m_journal = nullptr;
    JournalKeeper* m_journalKeeper = nullptr;
    AppSettings* m_settings = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_clipboardToolBar = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolButton*> m_buttons;
    QHash<QString, QMenu*> m_menus;
    bool m_exiting = false;
};

} // namespace pagewick
