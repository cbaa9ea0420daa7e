#include "mainwindow.h"

#include "app/aboutdialog.h"
#include "app/commandtable.h"
#include "app/programinfo.h"
#include "app/splashwindow.h"
#include "editor/clipboardbankdialog.h"
#include "platform/qt/windowgeometry.h"
#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "editor/navigatorwindow.h"
#include "markup/headtag.h"
#include "markup/ui/rolloverdialog.h"
#include "markup/ui/stylesheetdialog.h"
#include "markup/ui/tabledialog.h"
#include "markup/ui/activexdialog.h"
#include "markup/ui/avidialog.h"
#include "markup/ui/imagedialog.h"
#include "markup/ui/moviedialog.h"
#include "editor/taglistpopup.h"
#include "markup/ui/commentdialog.h"
#include "markup/ui/linkdialog.h"
#include "markup/ui/paragraphdialog.h"
#include "markup/ui/ruledialog.h"
#include "markup/ui/specialcharacterdialog.h"
#include "txt2html/ui/texttohtmldialog.h"
#include "validator/ui/nestingpanel.h"
#include "validator/ui/validatordialog.h"
#include "validator/validateguard.h"
#include "workspace/appsettings.h"
#include "workspace/journalkeeper.h"
#include "workspace/recoveryjournal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

// The icons are compiled into this static library; the call keeps the linker from dropping
// them.
static void initIcons()
{
    Q_INIT_RESOURCE(resources);
}

namespace pagewick {

namespace {
// The gap between the navigator and the editor window, and the editor's left edge when the
// navigator is hidden.
constexpr int kGapTwips = 100;
} // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), m_services(services)
{
    initIcons();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QLatin1String(kProgramTitle));
    setWindowIcon(QIcon(QStringLiteral(":/icons/pagewick.svg")));
    // Design size 9330 x 6315 twips, centred when restored.
    resize(px(9330), px(6315));

    buildChildWindows();
    m_workspace = std::make_unique<Workspace>(*m_editor, *m_services.messages, this);
    m_files = std::make_unique<DocumentFiles>(m_services, *m_workspace);
    m_target = std::make_unique<MarkupTarget>(*m_editor, *m_workspace);
    buildCommands();

    connect(m_workspace.get(), &Workspace::historyButtonsChanged, this,
            &MainWindow::onHistoryButtons);
    ExactTextEdit* edit = m_editor->editor;
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { m_workspace->onTextChanged(); });
    connect(edit, &ExactTextEdit::keyReleased, this, [this] { m_workspace->onKeyReleased(); });
    // The list opens before the edit control handles the key, so the space is typed once
    // the list has closed: after the entry it inserted, or where the caret stood.
    connect(edit, &ExactTextEdit::spacePressed, this, [this] {
        if (tagListOnSpace())
            openTagList();
    });
    connect(edit, &ExactTextEdit::sharedTextAboutToChange, this,
            [this] { m_workspace->onSharedTextAboutToChange(); });
    connect(m_editor->previousButton, &QToolButton::clicked, this,
            [this] { m_workspace->previousFile(); });
    connect(m_editor->nextButton, &QToolButton::clicked, this, [this] { m_workspace->nextFile(); });
    connect(m_editor->closeButton, &QToolButton::clicked, this, [this] { m_files->closeFile(); });
    connect(m_navigator, &NavigatorWindow::fileChosen, this,
            [this](const QString& path) { m_files->openPath(path); });
    buildComforts();
    buildAssist();
}

MainWindow::~MainWindow() = default;

int MainWindow::px(int twips) const
{
    return twipsToPixels(twips, this);
}

void MainWindow::start(Splash splash)
{
    m_workspace->start();
    // Every start is the same start: the navigator shows the process's current folder.
    m_navigator->showFolder(QDir::currentPath());
    m_navigatorVisible = true;
    m_actions.value(QStringLiteral("navigator"))->setChecked(true);
    if (splash == Splash::Show) {
        SplashWindow window(this);
        window.exec();
    }
    showNavigatorLayout();
    qApp->installEventFilter(this);
    onHistoryButtons(false, false);
    m_editor->editor->setFocus();
}

void MainWindow::buildChildWindows()
{
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    m_mdi->viewport()->installEventFilter(this);

    m_navigator = new NavigatorWindow(*m_services.messages);
    m_editor = new EditorWindow;

    // The navigator has a caption and nothing else: no system menu, no minimise, maximise or
    // close box (the Navigator command shows and hides it), and a fixed frame (below).
    m_navigatorSubWindow = m_mdi->addSubWindow(
        m_navigator, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_editorSubWindow = m_mdi->addSubWindow(m_editor, Qt::SubWindow | Qt::FramelessWindowHint);
    m_navigatorSubWindow->setObjectName(QStringLiteral("navigatorSubWindow"));
    m_editorSubWindow->setObjectName(QStringLiteral("editorSubWindow"));
    // Never shown (the frame has no caption bar), the title names the window to screen readers.
    m_editorSubWindow->setWindowTitle(QStringLiteral("Editor"));
    // Start-up lays them out and shows them, once the splash has closed.
    m_navigatorSubWindow->hide();
    m_editorSubWindow->hide();
}

void MainWindow::buildCommands()
{
    QHash<QString, QMenu*> menus;
    for (const CommandRow& row : commandTable()) {
        const QString id = QString::fromLatin1(row.id);
        const QString caption = QString::fromLatin1(row.caption);
        switch (row.kind) {
        case RowKind::Menu: {
            QMenu* menu = menuBar()->addMenu(caption);
            menu->setObjectName(id);
            menus.insert(id, menu);
            break;
        }
        case RowKind::Submenu: {
            QMenu* menu = menus.value(QString::fromLatin1(row.parent))->addMenu(caption);
            menu->setObjectName(id);
            menus.insert(id, menu);
            break;
        }
        case RowKind::Separator:
            menus.value(QString::fromLatin1(row.parent))->addSeparator()->setObjectName(id);
            break;
        case RowKind::Command: {
            auto* action = new QAction(caption, this);
            action->setObjectName(id);
            QList<QKeySequence> keys;
            if (*row.shortcut)
                keys << QKeySequence(QString::fromLatin1(row.shortcut));
            if (*row.extraShortcut)
                keys << QKeySequence(QString::fromLatin1(row.extraShortcut));
            action->setShortcuts(keys);
            // The keys work wherever the focus is in the main window, the editor included.
            action->setShortcutContext(Qt::WindowShortcut);
            action->setCheckable(row.checkable);
            action->setEnabled(row.run != nullptr);
            if (row.run)
                connect(action, &QAction::triggered, this, row.run);
            menus.value(QString::fromLatin1(row.parent))->addAction(action);
            m_actions.insert(id, action);
            break;
        }
        }
    }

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
    for (const ToolbarRow& row : toolbarTable()) {
        const QString key = QString::fromLatin1(row.id);
        auto* button = new QToolButton;
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(row.tooltip));
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setAutoRaise(true);
        QAction* action = m_actions.value(key);
        // A screen reader reads the icon-only button as its command's caption.
        button->setAccessibleName(action->iconText());
        button->setEnabled(action->isEnabled());
        connect(button, &QToolButton::clicked, this, [this, key] { toolbarClick(key); });
        (row.bar == 1 ? m_mainToolBar : m_clipboardToolBar)->addWidget(button);
        m_buttons.insert(key, button);
    }
}

void MainWindow::toolbarClick(const QString& key)
{
    for (const ToolbarRow& row : toolbarTable()) {
        if (key == QLatin1String(row.id)) {
            QAction* action = m_actions.value(QString::fromLatin1(row.id));
            if (action->isEnabled())
                action->trigger();
            return;
        }
    }
}

void MainWindow::onHistoryButtons(bool undo, bool redo)
{
    m_buttons.value(QStringLiteral("undo"))->setEnabled(undo);
    m_buttons.value(QStringLiteral("redo"))->setEnabled(redo);
}

// Layout of the child windows ------------------------------------------------------------

void MainWindow::showNavigatorLayout()
{
    const QSize inner = m_mdi->viewport()->size();
    // A fixed size keeps the user from dragging the navigator's frame; only this layout sizes it.
    m_navigatorSubWindow->setFixedSize(inner.width() / 4, inner.height());
    m_navigatorSubWindow->move(0, 0);
    m_navigatorSubWindow->show();
    const int navWidth = m_navigatorSubWindow->width();
    m_editorSubWindow->setGeometry(navWidth + px(kGapTwips), 0,
                                   inner.width() - navWidth - px(kGapTwips), inner.height());
    m_editorSubWindow->show();
}

void MainWindow::hideNavigatorLayout()
{
    const QSize inner = m_mdi->viewport()->size();
    const int width = m_navigatorSubWindow->width() + m_editorSubWindow->width();
    m_navigatorSubWindow->hide();
    m_editorSubWindow->setGeometry(px(kGapTwips), 0, width, inner.height());
}

void MainWindow::toggleNavigator()
{
    endStartupLayout();
    if (m_navigatorVisible) {
        hideNavigatorLayout();
        m_navigatorVisible = false;
    } else {
        showNavigatorLayout();
        m_navigatorVisible = true;
    }
    m_actions.value(QStringLiteral("navigator"))->setChecked(m_navigatorVisible);
}

void MainWindow::endStartupLayout()
{
    if (!m_startupLayoutPending)
        return;
    m_startupLayoutPending = false;
    qApp->removeEventFilter(this);
}

void MainWindow::onMainWindowResized()
{
    if (m_startupLayoutPending) {
        // The window opens maximised: the start-up layout follows it to its final size.
        // Until the user first acts, the window is still settling (maximising, the window
        // manager's first placement): the start-up layout follows it to its final size.
        showNavigatorLayout();
        return;
    }
    if (m_navigatorVisible)
        return; // the child windows keep their places and sizes
    const QSize inner = m_mdi->viewport()->size();
    m_navigatorSubWindow->hide();
    // The editor fills the space right of its margin.
    m_editorSubWindow->setGeometry(px(kGapTwips), 0, inner.width() - px(kGapTwips), inner.height());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
        endStartupLayout();
    if (watched == m_mdi->viewport() && e->type() == QEvent::Resize && m_workspace)
        onMainWindowResized();
    return QMainWindow::eventFilter(watched, e);
}

// Commands ----------------------------------------------------------------------------------

void MainWindow::newDocument()
{
    m_workspace->newDocument();
}
void MainWindow::open()
{
    m_files->open();
}
void MainWindow::save()
{
    m_files->save();
}
void MainWindow::saveAs()
{
    m_files->saveCurrentAs();
}

void MainWindow::keepJournal(RecoveryJournal& journal, std::chrono::milliseconds idle,
                             std::chrono::milliseconds longest)
{
    m_journal = &journal;
    m_journalKeeper = new JournalKeeper(*m_workspace, journal, this, idle, longest);
    connect(m_editor->editor, &QPlainTextEdit::textChanged, m_journalKeeper,
            &JournalKeeper::noteEdit);
    // Saving, closing and switching documents bring the journal in step at once.
    for (QAction* action : std::as_const(m_actions))
        connect(action, &QAction::triggered, m_journalKeeper, &JournalKeeper::syncSoon);
    for (QToolButton* button :
         {m_editor->previousButton, m_editor->nextButton, m_editor->closeButton})
        connect(button, &QToolButton::clicked, m_journalKeeper, &JournalKeeper::syncSoon);

    // A journal that cannot be written says so: a message when it starts, and a mark in the
    // status bar for as long as it goes on.
    m_journalLabel = new QLabel(QString(kNotJournalledMark));
    m_journalLabel->setObjectName(QStringLiteral("journalLabel"));
    m_journalLabel->setTextFormat(Qt::PlainText);
    m_journalLabel->hide();
    statusBar()->addPermanentWidget(m_journalLabel);
    const auto failing = [this](const QString& reason) {
        m_journalLabel->setToolTip(journalFailureMessage(m_journal->folder(), reason));
        m_journalLabel->show();
        m_services.messages->show(journalFailureMessage(m_journal->folder(), reason),
                                  kJournalCaption, MsgButtons::Ok, MsgIcon::Exclamation);
    };
    connect(m_journalKeeper, &JournalKeeper::journalFailing, this, failing);
    connect(m_journalKeeper, &JournalKeeper::journalWorking, m_journalLabel, &QLabel::hide);
    if (!journal.isOpen() && !journal.open())
        failing(journal.errorString());
}

void MainWindow::recoverUnsavedWork()
{
    if (!m_journalKeeper)
        return;
    m_journalKeeper->recover(*m_services.messages);
    updateStatus(); // the encodings of the recovered documents
}

void MainWindow::endCleanly()
{
    if (m_settings)
        m_settings->sync();
    m_exiting = true;
    if (m_journalKeeper)
        m_journalKeeper->finish();
}

void MainWindow::exit()
{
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

void MainWindow::browserPreview()
{
    m_files->preview();
}

void MainWindow::undo()
{
    m_workspace->undo();
}
void MainWindow::redo()
{
    m_workspace->redo();
}

// Copy, Cut and Paste go through the system clipboard; every copied or cut text also goes
// into the bank. None of them records a snapshot.
void MainWindow::copy()
{
    const QString selected = m_editor->editor->selectedExactText();
    m_bank.add(selected);
    m_services.clipboard->setText(selected);
}

void MainWindow::cut()
{
    copy();
    m_target->writeSelection(QString());
}

void MainWindow::paste()
{
    m_target->writeSelection(m_services.clipboard->text());
}

void MainWindow::openClipboardBank()
{
    ClipboardBankDialog dialog(
        m_bank, *m_services.clipboard,
        [this](const QString& text) { m_target->writeSelection(text); }, this);
    dialog.exec();
}

void MainWindow::validate()
{
    const QString text = m_editor->wholeText();
    if (isTooSmallToValidate(text)) {
        m_services.messages->show(kValidateTooSmallMessage, kValidateTooSmallCaption,
                                  MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    ValidatorDialog dialog(text, m_services, this);
    dialog.exec();
}

// A panel, not a dialog: the user keeps editing beside the findings. The focus goes to the
// list, so the release of the command's key does not reach the editor (whose key releases mark
// the document changed): the check never touches the document.
void MainWindow::checkNesting()
{
    if (!m_nestingPanel) {
        m_nestingPanel = new NestingPanel(*m_editor->editor);
        m_editor->setBottomPanel(m_nestingPanel);
    }
    m_nestingPanel->show();
    m_nestingPanel->checkDocument();
    m_nestingPanel->findingsList->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::textToHtml()
{
    TextToHtmlDialog dialog(m_services, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ConverterOutcome outcome = dialog.outcome();
    if (!outcome.newPage) {
        // Written as the selected text: no colour, no snapshot; the change handling marks
        // the document changed.
        m_target->writeSelection(outcome.text);
        return;
    }
    const QString name = QStringLiteral("ConvertedFile_%1.htm").arg(m_workspace->nextSlotNumber());
    m_workspace->addChangedDocument(name, outcome.text);
}

void MainWindow::insertTag(const QString& text)
{
    m_target->insertSnippet(text, kTagColor);
    m_target->markChanged();
}

void MainWindow::insertLineBreak()
{
    insertTag(QStringLiteral("<br>"));
}
void MainWindow::insertNoBreakingSpace()
{
    insertTag(QStringLiteral("&nbsp;"));
}

// The tag dialogs: a new dialog at every opening, so each starts from its defaults.
template <typename Dialog>
static void openTagDialog(Services& services, MarkupTarget& target, QWidget* parent)
{
    Dialog dialog(services, target, parent);
    dialog.exec();
}

void MainWindow::openSpecialCharacters()
{
    openTagDialog<SpecialCharacterDialog>(m_services, *m_target, this);
}

void MainWindow::openComment()
{
    openTagDialog<CommentDialog>(m_services, *m_target, this);
}

void MainWindow::openHorizontalRule()
{
    openTagDialog<RuleDialog>(m_services, *m_target, this);
}

void MainWindow::openAnchor()
{
    openTagDialog<LinkDialog>(m_services, *m_target, this);
}

void MainWindow::openImage()
{
    openTagDialog<ImageDialog>(m_services, *m_target, this);
}

void MainWindow::openParagraph()
{
    openTagDialog<ParagraphDialog>(m_services, *m_target, this);
}

void MainWindow::openTableMaker()
{
    openTagDialog<TableDialog>(m_services, *m_target, this);
}

// The offset of the document's closing head tag, or nothing after telling the user that the
// command cannot go on without one.
std::optional<qsizetype> MainWindow::findHeadCloseOrWarn()
{
    const std::optional<qsizetype> head = findHeadClose(m_target->wholeText());
    if (!head)
        m_services.messages->show(headMissingText(), kHeadMissingCaption, MsgButtons::Ok,
                                  MsgIcon::Critical);
    return head;
}

// The style block goes in front of "</head>": the caret is put there before the dialog opens.
void MainWindow::openStyleSheet()
{
    const std::optional<qsizetype> head = findHeadCloseOrWarn();
    if (!head)
        return;
    m_target->setCaretPosition(static_cast<int>(*head));
    openTagDialog<StyleSheetDialog>(m_services, *m_target, this);
}

// The button goes where the user left the caret; the dialog finds the head tag itself.
void MainWindow::openRolloverButtons()
{
    if (findHeadCloseOrWarn())
        openTagDialog<RolloverDialog>(m_services, *m_target, this);
}

void MainWindow::openMacromediaMovies()
{
    openMovieDialog(m_services, *m_target, this);
}

void MainWindow::openAviMovie()
{
    openTagDialog<AviDialog>(m_services, *m_target, this);
}

void MainWindow::openActiveX()
{
    openTagDialog<ActiveXDialog>(m_services, *m_target, this);
}

void MainWindow::openAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::openTagList()
{
    TagListPopup popup(*m_target, this);
    popup.placeFor(this);
    popup.exec();
}

void MainWindow::openWebPage(const QString& path)
{
    m_services.shell->openUrl(QString::fromLatin1(kSiteAddress) + path);
}

void MainWindow::openShopPage()
{
    openWebPage(QStringLiteral("/shop_en.html"));
}
void MainWindow::openHomePage()
{
    openWebPage(QString());
}
void MainWindow::openUpdatePage()
{
    openWebPage(QStringLiteral("/software_en.html"));
}
void MainWindow::openHelpPage()
{
    openWebPage(QStringLiteral("/contact_en.html"));
}

} // namespace pagewick
