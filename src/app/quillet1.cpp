/*
 * Builds and runs the main window. An MDI area holds two frameless child windows, resurse and the
 * vizualizare editor. The menus and actions come from CommandTable, and two tool bars come from
 * ToolbarTable, whose buttons trigger those actions. A Workspace over the editor keeps the
 * documents and their history, and DocumentFiles opens, saves and asks about changed documents on
 * exit. Start must be called after construction: it lays out the child windows and installs an
 * application-wide event filter that keeps the start-up layout following resizes until the first
 * key or mouse press.
 */
#include "quillet1.h"

#include "app/commandtable.h"
#include "editor/clip.h"
#include "platform/qt/windowgeometry.h"
#include "editor/vizualizare.h"
#include "txt2html/ui/txttohtml.h"
#include "validator/ui/frmvalidare.h"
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
static void InitIcons() { Q_INIT_RESOURCE(resources); }

namespace pagewick {

namespace {
// The gap between the navigator and the editor window, and the editor's left edge when the
// navigator is hidden.
constexpr int kGapTwips = 100;
} // namespace

// The order matters. The workspace needs the editor made by BuildChildWindows, DocumentFiles needs
// the workspace, and the commands come next. The signal connections come last, because their
// lambdas dereference m_workspace and m_files.
Quillet1::Quillet1(Services services, QWidget* parent)
    : QMainWindow(parent), m_services(services)
{
    // Called before the window icon below is loaded from the compiled resources.
    InitIcons();
    setObjectName(QStringLiteral("Quillet1"));
    setWindowTitle(QStringLiteral("Pagewick"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/pagewick.svg")));
    // Design size 9330 x 6315 twips, centred when restored.
    resize(Px(9330), Px(6315));

    BuildChildWindows();
    m_workspace = std::make_unique<Workspace>(*m_editor, *m_services.messages, this);
    m_files = std::make_unique<DocumentFiles>(m_services, *m_workspace);
    BuildCommands();

    connect(m_workspace.get(), &Workspace::historyButtonsChanged, this,
            &Quillet1::OnHistoryButtons);
    ExactTextEdit* edit = m_editor->editor;
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { m_workspace->OnTextChanged(); });
    // Every key release in the editor marks the document changed. Text changes go to OnTextChanged
    // separately.
    connect(edit, &ExactTextEdit::keyReleased, this, [this] { m_workspace->MarkChanged(); });
    connect(m_editor->Command2, &QToolButton::clicked, this, [this] { m_workspace->PreviousFile(); });
    connect(m_editor->Command3, &QToolButton::clicked, this, [this] { m_workspace->NextFile(); });
    connect(m_editor->Command1, &QToolButton::clicked, this, [this] { m_files->CloseFile(); });
}

Quillet1::~Quillet1() = default;

// Converts a twip measure to pixels for this window. The design sizes and kGapTwips go through
// here.
int Quillet1::Px(int twips) const { return TwipsToPixels(twips, this); }

void Quillet1::Start()
{
    // Marks the navigator shown and ticks mnunav before the layout runs, so the tick and the
    // layout agree. EndStartupLayout removes the event filter installed here. Both history buttons
    // start disabled until the workspace reports otherwise.
    m_workspace->Start();
    m_navigatorShown = true;
    m_actions.value(QStringLiteral("mnunav"))->setChecked(true);
    ShowNavigatorLayout();
    qApp->installEventFilter(this);
    OnHistoryButtons(false, false);
    m_editor->editor->setFocus();
}

void Quillet1::BuildChildWindows()
{
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    // Resize events of the viewport reach eventFilter, which lays out the child windows again.
    m_mdi->viewport()->installEventFilter(this);

    resurse = new QWidget;
    resurse->setObjectName(QStringLiteral("resurse"));
    resurse->setAutoFillBackground(true);
    m_editor = new vizualizare;

    // Both children are frameless sub-windows, so the layout functions below are the only code
    // here that places and sizes them.
    const auto flags = Qt::SubWindow | Qt::FramelessWindowHint;
    m_navigatorWindow = m_mdi->addSubWindow(resurse, flags);
    m_editorWindow = m_mdi->addSubWindow(m_editor, flags);
    m_navigatorWindow->setObjectName(QStringLiteral("resurseWindow"));
    m_editorWindow->setObjectName(QStringLiteral("vizualizareWindow"));
}

void Quillet1::BuildCommands()
{
    // Maps control names to the menus made so far. Submenu, Separator and Command rows look up
    // their parent here, so a parent row has to come earlier in the table than its children.
    QHash<QString, QMenu*> menus;
    for (const CommandRow& row : CommandTable()) {
        const QString control = QString::fromLatin1(row.control);
        const QString caption = QString::fromLatin1(row.caption);
        switch (row.kind) {
        case RowKind::Menu: {
            QMenu* menu = menuBar()->addMenu(caption);
            menu->setObjectName(control);
            menus.insert(control, menu);
            break;
        }
        case RowKind::Submenu: {
            QMenu* menu = menus.value(QString::fromLatin1(row.parent))->addMenu(caption);
            menu->setObjectName(control);
            menus.insert(control, menu);
            break;
        }
        case RowKind::Separator:
            menus.value(QString::fromLatin1(row.parent))->addSeparator()->setObjectName(control);
            break;
        case RowKind::Command: {
            auto* action = new QAction(caption, this);
            action->setObjectName(control);
            QList<QKeySequence> keys;
            // An empty shortcut string means no key, so a command has zero, one or two keys.
            if (*row.shortcut)
                keys << QKeySequence(QString::fromLatin1(row.shortcut));
            if (*row.extraShortcut)
                keys << QKeySequence(QString::fromLatin1(row.extraShortcut));
            action->setShortcuts(keys);
            // The keys work wherever the focus is in the main window, the editor included.
            action->setShortcutContext(Qt::WindowShortcut);
            action->setCheckable(row.checkable);
            // A row without a run function stays disabled and is not connected.
            action->setEnabled(row.run != nullptr);
            if (row.run)
                connect(action, &QAction::triggered, this, row.run);
            menus.value(QString::fromLatin1(row.parent))->addAction(action);
            m_actions.insert(control, action);
            break;
        }
        }
    }

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    addToolBarBreak();
    Toolbar2 = addToolBar(QStringLiteral("Toolbar2"));
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    for (QToolBar* bar : {Toolbar1, Toolbar2}) {
        bar->setMovable(false);
        bar->setIconSize(QSize(24, 24));
    }
    for (const ToolbarRow& row : ToolbarTable()) {
        const QString key = QString::fromLatin1(row.key);
        auto* button = new QToolButton;
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(row.tooltip));
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setAutoRaise(true);
        QAction* action = m_actions.value(QString::fromLatin1(row.control));
        // The button copies its action's enabled state once, when the button is made.
        button->setEnabled(action->isEnabled());
        // A click goes through ToolbarClick, which checks the action's state at that moment.
        connect(button, &QToolButton::clicked, this, [this, key] { ToolbarClick(key); });
        (row.bar == 1 ? Toolbar1 : Toolbar2)->addWidget(button);
        m_buttons.insert(key, button);
    }
}

// Finds the button's row by key and triggers its action only when the action is enabled. An
// unknown key does nothing.
void Quillet1::ToolbarClick(const QString& key)
{
    for (const ToolbarRow& row : ToolbarTable()) {
        if (key == QLatin1String(row.key)) {
            QAction* action = m_actions.value(QString::fromLatin1(row.control));
            if (action->isEnabled())
                action->trigger();
            return;
        }
    }
}

// Runs on the workspace's historyButtonsChanged signal, and once from Start with both set to
// false.
void Quillet1::OnHistoryButtons(bool undo, bool redo)
{
    m_buttons.value(QStringLiteral("inapoi"))->setEnabled(undo);
    m_buttons.value(QStringLiteral("inainte"))->setEnabled(redo);
}

// Layout of the child windows ------------------------------------------------------------

void Quillet1::ShowNavigatorLayout()
{
    // The navigator takes a quarter of the viewport width and the editor takes the rest after the
    // gap. For an 800 by 600 viewport, the navigator is 200 pixels wide and the editor starts at
    // 200 plus the gap.
    const QSize inner = m_mdi->viewport()->size();
    m_navigatorWindow->setGeometry(0, 0, inner.width() / 4, inner.height());
    m_navigatorWindow->show();
    const int navWidth = m_navigatorWindow->width();
    m_editorWindow->setGeometry(navWidth + Px(kGapTwips), 0,
                                inner.width() - navWidth - Px(kGapTwips), inner.height());
    m_editorWindow->show();
}

void Quillet1::HideNavigatorLayout()
{
    const QSize inner = m_mdi->viewport()->size();
    // The editor takes the combined width of both windows, leaving the gap at its left edge.
    const int width = m_navigatorWindow->width() + m_editorWindow->width();
    m_navigatorWindow->hide();
    m_editorWindow->setGeometry(Px(kGapTwips), 0, width, inner.height());
}

void Quillet1::Navigator()
{
    // Using the command ends the start-up layout, so later resizes no longer run
    // ShowNavigatorLayout.
    EndStartupLayout();
    if (m_navigatorShown) {
        HideNavigatorLayout();
        m_navigatorShown = false;
    } else {
        ShowNavigatorLayout();
        m_navigatorShown = true;
    }
    m_actions.value(QStringLiteral("mnunav"))->setChecked(m_navigatorShown);
}

void Quillet1::EndStartupLayout()
{
    // Runs once. Later calls return at once.
    if (!m_startupLayoutPending)
        return;
    m_startupLayoutPending = false;
    qApp->removeEventFilter(this);
}

void Quillet1::OnMainWindowResized()
{
    // While start-up is pending, every resize applies the navigator layout again, whatever the
    // user has chosen.
    if (m_startupLayoutPending) {
        // The window opens maximised: the start-up layout follows it to its final size.
        // Until the user first acts, the window is still settling (maximising, the window
        // manager's first placement): the start-up layout follows it to its final size.
        ShowNavigatorLayout();
        return;
    }
    if (m_navigatorShown)
        return; // the child windows keep their places and sizes
    // With the navigator hidden, the editor stretches to the new viewport size.
    const QSize inner = m_mdi->viewport()->size();
    m_navigatorWindow->hide();
    // The editor fills the space right of its margin.
    m_editorWindow->setGeometry(Px(kGapTwips), 0, inner.width() - Px(kGapTwips), inner.height());
}

bool Quillet1::eventFilter(QObject* watched, QEvent* e)
{
    // While the filter is installed on the application, it sees events for every object. The first
    // key or mouse press anywhere ends the start-up layout.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress)
        EndStartupLayout();
    // The viewport filter is installed in BuildChildWindows, before the workspace exists, so
    // resizes during construction are ignored.
    if (watched == m_mdi->viewport() && e->type() == QEvent::Resize && m_workspace)
        OnMainWindowResized();
    // Events are always passed on and never consumed.
    return QMainWindow::eventFilter(watched, e);
}

// Commands ----------------------------------------------------------------------------------

void Quillet1::New() { m_workspace->New(); }
void Quillet1::Open() { m_files->Open(); }
void Quillet1::Save() { m_files->Save(); }
void Quillet1::SaveAs() { m_files->SaveCurrentAs(); }

// If m_files->Exit returns false, the program stays open. m_exiting is set before close(), so
// closeEvent accepts without asking again.
void Quillet1::Exit()
{
    if (!m_files->Exit())
        return;
    m_exiting = true;
    close();
    QCoreApplication::exit(0);
}

void Quillet1::closeEvent(QCloseEvent* e)
{
    if (m_exiting) {
        e->accept();
        return;
    }
    // Closing the window asks about changed documents exactly as Exit does.
    if (!m_files->Exit()) {
        e->ignore();
        return;
    }
    // Set so that a later close, such as the one in Exit, does not ask a second time.
    m_exiting = true;
    e->accept();
}

void Quillet1::Undo() { m_workspace->Undo(); }
void Quillet1::Redo() { m_workspace->Redo(); }

// Copy, Cut and Paste go through the system clipboard; every copied or cut text also goes
// into the bank. None of them records a snapshot.
void Quillet1::Copy()
{
    // The selection is read once and used for both the bank and the clipboard.
    const QString selected = m_editor->editor->selectedExactText();
    m_bank.add(selected);
    m_services.clipboard->setText(selected);
}

void Quillet1::Cut()
{
    // Copies first, then clears the selection by replacing it with an empty string.
    Copy();
    m_editor->editor->setSelectedExactText(QString());
}

void Quillet1::Paste()
{
    m_editor->editor->setSelectedExactText(m_services.clipboard->text());
}

void Quillet1::ClipboardBankDialog()
{
    // The dialog gets the bank, the clipboard and a callback that writes the chosen text over the
    // selection.
    clip dialog(m_bank, *m_services.clipboard,
                [this](const QString& text) { m_editor->editor->setSelectedExactText(text); },
                this);
    dialog.exec();
}

void Quillet1::Validate()
{
    const QString text = m_editor->wholeText();
    // Text that is too small is refused with a warning before the validation dialog is made.
    if (ValidateTextTooSmall(text)) {
        m_services.messages->show(kValidateTooSmallMessage, kValidateTooSmallCaption,
                                  MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    frmvalidare dialog(text, m_services, this);
    dialog.exec();
}

void Quillet1::TextToHtml()
{
    TxtToHtml dialog(m_services, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ConverterOutcome outcome = dialog.outcome();
    // Only when the converter asks for a new page does the text become a new changed document.
    if (!outcome.newPage) {
        // Written as the selected text: no colour, no snapshot; the change handling marks
        // the document changed.
        m_editor->editor->setSelectedExactText(outcome.text);
        return;
    }
    // The name takes the workspace's next slot number, so slot 3 gives ConvertedFile_3.htm.
    const QString name = QStringLiteral("ConvertedFile_%1.htm").arg(m_workspace->nextSlotNumber());
    m_workspace->AddChangedDocument(name, outcome.text);
}

void Quillet1::InsertTag(const QString& text)
{
    // Written in the tag colour and then marked, so each inserted tag is one recorded change.
    m_editor->InsertSnippet(text, kTagColor);
    m_workspace->MarkChanged();
}

void Quillet1::LineBreak() { InsertTag(QStringLiteral("<br>")); }
void Quillet1::NoBreakingSpace() { InsertTag(QStringLiteral("&nbsp;")); }

void Quillet1::OpenWebPage(const QString& path)
{
    // Each path is appended to kSiteAddress. HomePage passes an empty path, so the address itself
    // opens.
    m_services.shell->openUrl(QString::fromLatin1(kSiteAddress) + path);
}

void Quillet1::ShopPage() { OpenWebPage(QStringLiteral("/shop_en.html")); }
void Quillet1::HomePage() { OpenWebPage(QString()); }
void Quillet1::UpdatePage() { OpenWebPage(QStringLiteral("/software_en.html")); }
void Quillet1::HelpPage() { OpenWebPage(QStringLiteral("/contact_en.html")); }

} // namespace pagewick
