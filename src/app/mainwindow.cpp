/*
 * Builds the main window in dependency order: the navigator, the editor window and the command
 * objects, each taking references to those made before it. buildCommands() then turns the command
 * table into menus, actions and toolbar buttons, and wireEditor() connects editor signals, drops
 * and the tabs. command() and toolbarButton() look actions and buttons up in hashes keyed by each
 * id's object name. Exit and closing the window share one path: askToExit(), then endCleanly(),
 * which syncs the settings, sets m_exiting so the close that follows is accepted, and finishes the
 * journal.
 */
#include "mainwindow.h"

#include "app/assistcommands.h"
#include "app/childwindowlayout.h"
#include "app/clipboardcommands.h"
#include "app/commandtable.h"
#include "app/documentstatusbar.h"
#include "app/documenttabs.h"
#include "app/editoroptions.h"
#include "app/filedropfilter.h"
#include "app/findcommands.h"
#include "app/livepreviewcommand.h"
#include "app/markupcommands.h"
#include "app/problemscommands.h"
#include "app/programinfo.h"
#include "app/recentfilesmenu.h"
#include "app/splashwindow.h"
#include "app/sitecommands.h"
#include "app/spellingcommands.h"
#include "app/toolcommands.h"
#include "app/viewcommands.h"
#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "editor/navigatorwindow.h"
#include "platform/qt/windowgeometry.h"
#include "workspace/appsettings.h"
#include "workspace/documentfiles.h"
#include "workspace/journalkeeper.h"
#include "workspace/recoveryjournal.h"
#include "workspace/workspace.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

// The icons are compiled into this static library; the call keeps the linker from dropping
// them.
static void initIcons()
{
    Q_INIT_RESOURCE(resources);
}

namespace pagewick {

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), m_services(services)
{
    initIcons();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QLatin1String(kProgramTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/pagewick.svg")));
    // Design size 9330 x 6315 twips, centred when restored.
    resize(twipsToPixels(9330, this), twipsToPixels(6315, this));

    // Order matters here: the workspace needs the editor's text document, and the command classes
    // below need the workspace, the files and the target already made.
    m_navigator = new NavigatorWindow(*m_services.messages);
    m_editor = new EditorWindow;
    m_layout = new ChildWindowLayout(*this, m_navigator, m_editor);
    m_workspace
        = std::make_unique<Workspace>(m_editor->editor->textDocument(), *m_services.messages, this);
    m_files = std::make_unique<DocumentFiles>(m_services, *m_workspace);
    m_target = std::make_unique<MarkupTarget>(*m_editor, *m_workspace);
    m_clipboard = std::make_unique<ClipboardCommands>(m_services, *m_editor, *m_target, *this);
    m_find = std::make_unique<FindCommands>(*m_editor, *m_target, *this);
    m_tools = std::make_unique<ToolCommands>(m_services, *m_editor, *m_workspace, *m_target, *this);
    m_markup = std::make_unique<MarkupCommands>(m_services, *m_target, *this);
    m_livePreview
        = new LivePreviewCommand(m_services, *m_workspace, *m_files, *m_editor, *statusBar(), this);
    m_site = std::make_unique<SiteCommands>(*m_workspace, *m_files, *m_editor, *m_target,
                                            *m_navigator, *m_layout);
    m_options = std::make_unique<EditorOptions>(*m_editor->editor);
    m_view = new ViewCommands(*m_editor->editor, *m_options, *statusBar(), *this);
    // The status callback reads m_status, which is assigned further down this constructor.
    m_assist = std::make_unique<AssistCommands>(
        *m_editor, *m_workspace, *m_target, [this] { m_status->update(); },
        [this](Option o) { return m_view->optionValue(o); }, *this);
    const auto option = [this](Option o) { return m_view->optionValue(o); };
    m_problems = new ProblemsCommands(*m_editor, *m_workspace, *m_view->editorView(), *statusBar(),
                                      option, this);
    m_spelling = new SpellingCommands(m_services, *m_editor, *m_workspace, *m_view->editorView(),
                                      option, this);
    // Option changes reach both the problems and the spelling commands; a second connection below
    // handles the options the window acts on itself.
    connect(m_view, &ViewCommands::optionChanged, this, [this](Option o, int value) {
        m_problems->optionSet(o, value);
        m_spelling->optionSet(o, value);
    });
    // This fills m_menus and m_actions. Every lookup by id after it depends on this call coming
    // first: the spelling language menu, reindent, and the actions handed out below.
    buildCommands();
    m_spelling->setLanguageMenu(m_menus.value(commands::kSpellingLanguageMenu.objectName()));
    QAction* reindent = command(commands::kReindent);
    // Reindent starts enabled by the option's current value, then follows whatever the problems
    // commands offer.
    reindent->setEnabled(m_view->optionValue(Option::ReindentCommand) != 0);
    connect(m_problems, &ProblemsCommands::reindentOffered, reindent, &QAction::setEnabled);
    m_layout->setNavigatorAction(command(commands::kNavigator));
    m_livePreview->setAction(command(commands::kLivePreview));
    m_options->setActions(command(commands::kSyntaxColours), command(commands::kTagListOnSpace));
    m_view->setActions(command(commands::kLineNumbers), command(commands::kWordWrap),
                       command(commands::kShowWhiteSpace));
    m_recentFiles = new RecentFilesMenu(m_menus.value(commands::kRecentFilesMenu.objectName()),
                                        *m_files, *m_services.messages, this);
    m_status = new DocumentStatusBar(statusBar(), *m_editor, *m_workspace, this);
    m_tabs = new DocumentTabs(*m_workspace);
    m_editor->setTopBar(m_tabs);
    // The first callback shows a document by its number; the second closes one.
    m_tabs->setActions([this](int number) { m_workspace->showDocument(number); },
                       [this](int number) {
                           // Close file acts on the document shown: the one asked about
                           // shows first, as a click on its tab would show it.
                           if (number != m_workspace->currentNumber())
                               m_workspace->showDocument(number);
                           m_files->closeFile();
                       });
    m_files->setOptions([this](Option o) { return m_view->optionValue(o); });
    connect(m_view, &ViewCommands::optionChanged, this, &MainWindow::onOptionChanged);
    // onOptionChanged only runs when an option changes, so the three options the window handles
    // itself are applied once here.
    for (Option option :
         {Option::OtherEditorsKeys, Option::DocumentTabs, Option::NavigatorListsEveryFile})
        onOptionChanged(option, m_view->optionValue(option));
    // wireEditor() uses m_handlers and m_tabs, so it runs last.
    wireEditor();
}

MainWindow::~MainWindow() = default;

void MainWindow::wireEditor()
{
    // The Undo and Redo toolbar buttons follow the workspace's history state.
    connect(m_workspace.get(), &Workspace::historyButtonsChanged, this,
            &MainWindow::onHistoryButtons);
    ExactTextEdit* edit = m_editor->editor;
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { m_workspace->onTextChanged(); });
    connect(edit, &ExactTextEdit::keyReleased, this, [this] { m_workspace->onKeyReleased(); });
    // The list opens before the edit control handles the key, so the space is typed once
    // the list has closed: after the entry it inserted, or where the caret stood.
    connect(edit, &ExactTextEdit::spacePressed, this, [this] {
        if (m_options->tagListOnSpace())
            m_markup->openTagList();
    });
    connect(&edit->textDocument(), &TextDocument::sharedTextAboutToChange, this,
            [this] { m_workspace->onSharedTextAboutToChange(); });
    // The editor window's previous, next and close buttons run the handler lambdas made in
    // buildCommands().
    connect(m_editor->previousButton, &QToolButton::clicked, this, m_handlers->previousFile);
    connect(m_editor->nextButton, &QToolButton::clicked, this, m_handlers->nextFile);
    connect(m_editor->closeButton, &QToolButton::clicked, this, m_handlers->closeFile);
    connect(m_navigator, &NavigatorWindow::fileChosen, this, &MainWindow::openFromNavigator);
    m_tabs->follow();

    // Every file opened or saved goes to the top of the recent files, and may have changed
    // the encoding the status bar shows.
    m_files->setFileListener([this](const QString& path) {
        m_recentFiles->add(path);
        m_status->update();
    });

    // The filter goes on the window and on the editor's viewport, since a plain text edit receives
    // drops on its viewport.
    setAcceptDrops(true);
    auto* drops = new FileDropFilter([this](const QStringList& paths) { openFiles(paths); }, this);
    installEventFilter(drops);
    edit->viewport()->installEventFilter(drops);
}

void MainWindow::start(Splash splash)
{
    // The workspace starts first. The splash is modal, and exec() returns only when it closes, so
    // the layout comes after it. The history buttons start disabled because a fresh workspace has
    // nothing to undo.
    m_workspace->start();
    // Every start is the same start: the navigator shows the process's current folder.
    m_navigator->showFolder(QDir::currentPath());
    if (splash == Splash::Show) {
        SplashWindow window(this);
        window.exec();
    }
    m_layout->start();
    onHistoryButtons(false, false);
    m_editor->editor->setFocus();
}

void MainWindow::buildCommands()
{
    // The handlers hold references to every command object, so this must run after all of them
    // exist. The four lambdas are exit, close, previous file and next file.
    m_handlers.reset(new CommandHandlers{
        *this, m_services, *m_workspace, *m_files, *m_layout, *m_clipboard, *m_find, *m_tools,
        *m_site, *m_livePreview, *m_markup, *m_options, *m_view, *m_assist, *m_problems,
        [this] { exit(); }, [this] { m_files->closeFile(); },
        [this] { m_workspace->previousFile(); }, [this] { m_workspace->nextFile(); }});
    // Rows are taken in table order, and a row's parent is found in m_menus by name. A parent menu
    // must therefore come before its children in the table; otherwise value() gives null.
    m_rows = commandTable(*m_handlers);
    for (const CommandRow& row : m_rows) {
        const QString id = row.id.objectName();
        const QString caption = QString::fromUtf8(row.caption);
        QMenu* parent = m_menus.value(row.parent.objectName());
        switch (row.kind) {
        case RowKind::Menu: {
            QMenu* menu = menuBar()->addMenu(caption);
            menu->setObjectName(id);
            m_menus.insert(id, menu);
            break;
        }
        case RowKind::Submenu: {
            QMenu* menu = parent->addMenu(caption);
            menu->setObjectName(id);
            m_menus.insert(id, menu);
            break;
        }
        case RowKind::Separator:
            parent->addSeparator()->setObjectName(id);
            break;
        // Each command row becomes one action stored in m_actions under its id; triggered runs the
        // row's run function.
        case RowKind::Command: {
            auto* action = new QAction(caption, this);
            action->setObjectName(id);
            // The keys work wherever the focus is in the main window, the editor included.
            action->setShortcutContext(Qt::WindowShortcut);
            action->setCheckable(row.checkable);
            connect(action, &QAction::triggered, this, row.run);
            parent->addAction(action);
            m_actions.insert(id, action);
            break;
        }
        }
    }

    // Keys go on only after every action exists, because applyKeys() looks each one up.
    applyKeys();

    // The break puts the clipboard toolbar on a row of its own, below the main toolbar.
    m_mainToolBar = addToolBar(QStringLiteral("Main toolbar"));
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    addToolBarBreak();
    m_clipboardToolBar = addToolBar(QStringLiteral("Clipboard toolbar"));
    m_clipboardToolBar->setObjectName(QStringLiteral("clipboardToolBar"));
    for (QToolBar* bar : {m_mainToolBar, m_clipboardToolBar}) {
        bar->setMovable(false);
        bar->setIconSize(QSize(24, 24));
        // The button that shows the buttons a narrow window has no room for.
        for (auto* more : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(QStringLiteral("More buttons"));
    }
    // Each toolbar row gets an icon-only button. The button's accessible name reads the command's
    // action, so every toolbar id needs a command row. Clicks go through toolbarClick(), which
    // skips a disabled action. A bar value of 1 means the main toolbar; any other value means the
    // clipboard toolbar.
    for (const ToolbarRow& row : toolbarTable()) {
        const QString key = row.id.objectName();
        auto* button = new QToolButton;
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(row.tooltip));
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setAutoRaise(true);
        // A screen reader reads the icon-only button as its command's caption.
        button->setAccessibleName(command(row.id)->iconText());
        connect(button, &QToolButton::clicked, this, [this, key] { toolbarClick(key); });
        (row.bar == 1 ? m_mainToolBar : m_clipboardToolBar)->addWidget(button);
        m_buttons.insert(key, button);
    }
}

void MainWindow::applyKeys()
{
    // keysInForce() picks each command's keys from the whole table for this option. setShortcuts()
    // replaces what was there, so calling this again after the option changes leaves no old keys
    // behind.
    const bool others = m_view->optionValue(Option::OtherEditorsKeys) != 0;
    for (const CommandRow& row : m_rows) {
        // Rows that are not commands, or that have no action, get no keys.
        QAction* action = row.kind == RowKind::Command ? command(row.id) : nullptr;
        if (!action)
            continue;
        QList<QKeySequence> keys;
        for (const QString& key : keysInForce(row, m_rows, others))
            keys << QKeySequence(key);
        action->setShortcuts(keys);
    }
}

void MainWindow::onOptionChanged(Option option, int value)
{
    // Only these three options act here; any other value falls through to do nothing.
    switch (option) {
    case Option::OtherEditorsKeys:
        applyKeys();
        // The same option decides whether the find boxes take the editing keys.
        m_find->setEditingKeysInBoxes(value != 0);
        break;
    case Option::DocumentTabs:
        m_tabs->setVisible(value != 0);
        break;
    case Option::NavigatorListsEveryFile:
        m_navigator->setListsEveryFile(value != 0);
        break;
    default:
        break;
    }
}

void MainWindow::openFromNavigator(const QString& path)
{
    if (!NavigatorWindow::isPicture(path)) {
        m_files->openPath(path);
        return;
    }
    if (!m_services.shell->openFile(path))
        m_services.messages->show(
            QStringLiteral("No program could be started to show the picture:\r\n%1").arg(path),
            QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
}

// The lookup is by object name; an id with no action gives null.
QAction* MainWindow::command(CommandId id) const
{
    return m_actions.value(id.objectName());
}

QToolButton* MainWindow::toolbarButton(CommandId id) const
{
    return m_buttons.value(id.objectName());
}

// Scans the toolbar table for the row whose id name equals key, and stops at the first match.
void MainWindow::toolbarClick(const QString& key)
{
    for (const ToolbarRow& row : toolbarTable()) {
        if (key == QLatin1String(row.id.name())) {
            QAction* action = command(row.id);
            if (action->isEnabled())
                action->trigger();
            return;
        }
    }
}

void MainWindow::onHistoryButtons(bool undo, bool redo)
{
    // toolbarButton() gives null for a command without a button, so Undo and Redo must have rows
    // in the toolbar table.
    toolbarButton(commands::kUndo)->setEnabled(undo);
    toolbarButton(commands::kRedo)->setEnabled(redo);
}

void MainWindow::useSettings(AppSettings& settings)
{
    // The pointer is kept for endCleanly(), which syncs these settings.
    m_settings = &settings;
    m_recentFiles->useSettings(settings);
    m_options->useSettings(settings);
    m_view->useSettings(settings);
}

void MainWindow::usePersonalWordList(const QString& path)
{
    m_spelling->setPersonalListPath(path);
}

// Files from outside ------------------------------------------------------------------------

int MainWindow::openFiles(const QStringList& paths)
{
    // Paths are made absolute first, so a relative name resolves against the current folder. The
    // count covers successful opens only: three paths with one unreadable give 2.
    int opened = 0;
    for (const QString& path : paths)
        if (m_files->openPath(QFileInfo(path).absoluteFilePath()))
            ++opened;
    return opened;
}

void MainWindow::openStartupFiles(const QStringList& paths)
{
    // The untouched start document goes only when at least one file opened; if every open fails,
    // it stays.
    if (openFiles(paths) > 0)
        m_workspace->dropUntouchedStartDocument();
}

// The journal of unsaved work ----------------------------------------------------------------

void MainWindow::keepJournal(RecoveryJournal& journal, std::chrono::milliseconds idle,
                             std::chrono::milliseconds longest)
{
    m_journal = &journal;
    m_journalKeeper = new JournalKeeper(*m_workspace, journal, this, idle, longest);
    // Every edit is noted, and the keeper decides when to write within the idle and longest
    // bounds.
    connect(m_editor->editor, &QPlainTextEdit::textChanged, m_journalKeeper,
            &JournalKeeper::noteEdit);
    // Saving, closing and switching documents, and any other command, bring the journal in
    // step at once; Undo and Redo are pressed like keys, again and again, and wait for the
    // pause as typing does (a write of a large page at every press would cost more than the
    // Undo itself).
    for (QAction* action : std::as_const(m_actions))
        if (action != command(commands::kUndo) && action != command(commands::kRedo))
            connect(action, &QAction::triggered, m_journalKeeper, &JournalKeeper::syncSoon);
    // The editor's buttons and the tabs act outside the command actions, so they are connected
    // separately.
    for (QToolButton* button :
         {m_editor->previousButton, m_editor->nextButton, m_editor->closeButton})
        connect(button, &QToolButton::clicked, m_journalKeeper, &JournalKeeper::syncSoon);
    connect(m_tabs, &DocumentTabs::acted, m_journalKeeper, &JournalKeeper::syncSoon);

    // A journal that cannot be written says so: a message when it starts, and a mark in the
    // status bar for as long as it goes on.
    m_status->addJournalMark();
    // The same reporter runs when the keeper reports a failure and when the journal cannot be
    // opened at all, below.
    const auto failing = [this](const QString& reason) {
        const QString message = journalFailureMessage(m_journal->folder(), reason);
        m_status->showJournalFailing(message);
        m_services.messages->show(message, kJournalCaption, MsgButtons::Ok, MsgIcon::Exclamation);
    };
    connect(m_journalKeeper, &JournalKeeper::journalFailing, this, failing);
    // Working again only clears the status bar mark; no message is shown.
    connect(m_journalKeeper, &JournalKeeper::journalWorking, m_status,
            &DocumentStatusBar::hideJournalFailing);
    // A journal already open is left as it is; a failed open is reported at once with the
    // journal's own error.
    if (!journal.isOpen() && !journal.open())
        failing(journal.errorString());
}

void MainWindow::recoverUnsavedWork()
{
    // Without keepJournal() there is nothing to recover.
    if (!m_journalKeeper)
        return;
    m_journalKeeper->recover(*m_services.messages);
    m_status->update(); // the encodings of the recovered documents
}

// Leaving ------------------------------------------------------------------------------------

void MainWindow::endCleanly()
{
    if (m_settings)
        m_settings->sync();
    // The flag lets closeEvent accept the close that exit() sends without asking about changed
    // documents again.
    m_exiting = true;
    if (m_journalKeeper)
        m_journalKeeper->finish();
}

void MainWindow::exit()
{
    // If the user cancels at the question about changed documents, nothing else happens.
    if (!m_files->askToExit())
        return;
    endCleanly();
    // The program ends through its event loop, as when the last window closes; quit() also
    // covers a window of another kind left open. Outside the event loop (in tests) it does
    // nothing, and a later event loop runs as usual.
    close();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // endCleanly() sets this during exit(), so the close() it sends does not ask a second time.
    if (m_exiting) {
        e->accept();
        return;
    }
    // Closing the window asks about changed documents exactly as Exit does.
    if (!m_files->askToExit()) {
        e->ignore();
        return;
    }
    endCleanly();
    e->accept();
}

} // namespace pagewick
