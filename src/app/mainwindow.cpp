#include "mainwindow.h"

#include "app/commandtable.h"
#include "editor/clipboardbankdialog.h"
#include "platform/qt/windowgeometry.h"
#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "txt2html/ui/texttohtmldialog.h"
#include "validator/ui/validatordialog.h"
#include "validator/validateguard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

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
    setWindowTitle(QStringLiteral("Pagewick"));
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
    connect(edit, &ExactTextEdit::keyReleased, this, [this] { m_workspace->markChanged(); });
    connect(edit, &ExactTextEdit::sharedTextAboutToChange, this,
            [this] { m_workspace->onSharedTextAboutToChange(); });
    connect(m_editor->previousButton, &QToolButton::clicked, this,
            [this] { m_workspace->previousFile(); });
    connect(m_editor->nextButton, &QToolButton::clicked, this, [this] { m_workspace->nextFile(); });
    connect(m_editor->closeButton, &QToolButton::clicked, this, [this] { m_files->closeFile(); });
}

MainWindow::~MainWindow() = default;

int MainWindow::px(int twips) const
{
    return twipsToPixels(twips, this);
}

void MainWindow::start()
{
    m_workspace->start();
    m_navigatorShown = true;
    m_actions.value(QStringLiteral("navigator"))->setChecked(true);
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

    m_navigator = new QWidget;
    m_navigator->setObjectName(QStringLiteral("navigatorWindow"));
    m_navigator->setAutoFillBackground(true);
    m_editor = new EditorWindow;

    const auto flags = Qt::SubWindow | Qt::FramelessWindowHint;
    m_navigatorSubWindow = m_mdi->addSubWindow(m_navigator, flags);
    m_editorSubWindow = m_mdi->addSubWindow(m_editor, flags);
    m_navigatorSubWindow->setObjectName(QStringLiteral("navigatorSubWindow"));
    m_editorSubWindow->setObjectName(QStringLiteral("editorSubWindow"));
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
    }
    for (const ToolbarRow& row : toolbarTable()) {
        const QString key = QString::fromLatin1(row.id);
        auto* button = new QToolButton;
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(row.tooltip));
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setAutoRaise(true);
        QAction* action = m_actions.value(key);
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
    m_navigatorSubWindow->setGeometry(0, 0, inner.width() / 4, inner.height());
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
    if (m_navigatorShown) {
        hideNavigatorLayout();
        m_navigatorShown = false;
    } else {
        showNavigatorLayout();
        m_navigatorShown = true;
    }
    m_actions.value(QStringLiteral("navigator"))->setChecked(m_navigatorShown);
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
    if (m_navigatorShown)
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

void MainWindow::exit()
{
    if (!m_files->askToExit())
        return;
    m_exiting = true;
    close();
    QCoreApplication::exit(0);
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
    m_exiting = true;
    e->accept();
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
