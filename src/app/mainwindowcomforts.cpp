// What people expect of a desktop editor around the program's own commands: files from
// outside (the command line, drops), the recent files, find and replace, the status bar, go to
// line, syntax colours and the options kept between runs. Each is a thin window
// over the logic of the workspace and markup libraries.

#include "app/mainwindow.h"

#include "app/gotolinedialog.h"
#include "editor/editorwindow.h"
#include "editor/findbar.h"
#include "editor/navigatorwindow.h"
#include "editor/syntaxhighlighter.h"
#include "workspace/appsettings.h"
#include "workspace/documentfiles.h"
#include "workspace/documentstatus.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace pagewick {

namespace {

// The local files a drag from outside carries; none when it carries anything else.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// Takes files dragged onto a widget from outside and opens them once the drop is over (an
// error box must not stand in the middle of a drag). Other drags go on to the widget: the
// editor still takes dragged text.
class FileDropFilter : public QObject {
public:
    FileDropFilter(std::function<void(const QStringList&)> open, QObject* parent)
        : QObject(parent), m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(e);
            if (!droppedFiles(drag->mimeData()).isEmpty()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(e);
            const QStringList files = droppedFiles(drop->mimeData());
            if (!files.isEmpty()) {
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                QTimer::singleShot(0, this, [this, files] { m_open(files); });
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void(const QStringList&)> m_open;
};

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

void MainWindow::buildComforts()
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
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addWidget(m_caretLabel);
    statusBar()->addWidget(m_selectionLabel);
    statusBar()->addPermanentWidget(m_changedLabel);
    statusBar()->addPermanentWidget(m_encodingLabel);
    statusBar()->addPermanentWidget(m_lineEndsLabel);
    // Once an edit or a move is over (the control marks the line ends of an insert after its
    // signals), and once however many signals it gave.
    m_statusUpdate = new QTimer(this);
    m_statusUpdate->setSingleShot(true);
    m_statusUpdate->setInterval(0);
    connect(m_statusUpdate, &QTimer::timeout, this, &MainWindow::updateStatus);
    ExactTextEdit* edit = m_editor->editor;
    for (auto signal : {&QPlainTextEdit::cursorPositionChanged, &QPlainTextEdit::selectionChanged,
                        &QPlainTextEdit::textChanged})
        connect(edit, signal, m_statusUpdate, qOverload<>(&QTimer::start));

    // The mark follows the changed flag itself, at the moment it changes.
    connect(m_workspace.get(), &Workspace::changedFlagShown, this,
            [this](bool changed) { m_changedLabel->setText(changedMarkText(changed)); });

    // Every file opened or saved goes to the top of the recent files.
    m_files->setFileListener([this](const QString& path) { noteFile(path); });

    setAcceptDrops(true);
    auto* drops = new FileDropFilter([this](const QStringList& paths) { openFiles(paths); }, this);
    installEventFilter(drops);
    edit->viewport()->installEventFilter(drops);

    m_actions.value(QStringLiteral("tagListOnSpace"))->setChecked(true);
    fillRecentFilesMenu();
}

// Settings ---------------------------------------------------------------------------------

void MainWindow::useSettings(AppSettings& settings)
{
    m_settings = &settings;
    m_recent.setPaths(settings.recentFiles());
    fillRecentFilesMenu();
    m_actions.value(QStringLiteral("tagListOnSpace"))->setChecked(settings.tagListOnSpace());
    setSyntaxColours(settings.syntaxColours());
    for (const OptionRow& row : optionTable())
        setOptionValue(row.option, settings.option(row.option));
}

// Files from outside and the recent files -------------------------------------------------

int MainWindow::openFiles(const QStringList& paths)
{
    int opened = 0;
    for (const QString& path : paths)
        if (m_files->openPath(QFileInfo(path).absoluteFilePath()))
            ++opened;
    return opened;
}

void MainWindow::openStartupFiles(const QStringList& paths)
{
    if (openFiles(paths) > 0)
        m_workspace->dropUntouchedStartDocument();
}

void MainWindow::openRecentFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        m_recent.remove(path);
        if (m_settings)
            m_settings->setRecentFiles(m_recent.paths());
        fillRecentFilesMenu();
        m_services.messages->show(
            QStringLiteral("%1\r\nis no longer there; it is taken off the recent files.").arg(path),
            QStringLiteral("Recent files"), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    m_files->openPath(path);
}

void MainWindow::noteFile(const QString& path)
{
    m_recent.add(QDir::cleanPath(path));
    if (m_settings)
        m_settings->setRecentFiles(m_recent.paths());
    fillRecentFilesMenu();
    updateStatus(); // an open or a save may have changed the encoding
}

void MainWindow::fillRecentFilesMenu()
{
    auto* menu = findChild<QMenu*>(QStringLiteral("recentFilesMenu"));
    // Later, not now: the entry that was picked may be the one whose signal runs this.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    const QStringList paths = m_recent.paths();
    if (paths.isEmpty()) {
        QAction* none = menu->addAction(QStringLiteral("(none)"));
        none->setObjectName(QStringLiteral("noRecentFiles"));
        none->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        QString number = QString::number(i + 1);
        number.insert(number.size() - 1, u'&'); // access keys 1 to 9, and 0 for the tenth
        QString shown = path;
        shown.replace(u'&', QLatin1String("&&"));
        QAction* entry = menu->addAction(number + u' ' + shown);
        entry->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
}

// Find and replace, go to line ---------------------------------------------------------------

FindBar& MainWindow::ensureFindBar()
{
    if (!m_findBar) {
        m_findBar = new FindBar(*m_editor->editor, *m_target);
        m_editor->setBottomPanel(m_findBar);
    }
    return *m_findBar;
}

void MainWindow::findText()
{
    ensureFindBar().showFind();
}

void MainWindow::findNextMatch()
{
    FindBar& bar = ensureFindBar();
    if (bar.isHidden() || bar.findEdit->text().isEmpty())
        bar.showFind();
    if (!bar.findEdit->text().isEmpty())
        bar.findNext();
}

void MainWindow::replaceText()
{
    ensureFindBar().showReplace();
}

void MainWindow::goToLine()
{
    ExactTextEdit* edit = m_editor->editor;
    GoToLineDialog dialog(edit->textCursor().blockNumber() + 1, edit->document()->blockCount(),
                          this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->findBlockByNumber(dialog.line() - 1).position());
    edit->setTextCursor(cursor);
    edit->centerCursor();
    edit->setFocus(Qt::OtherFocusReason);
}

// The status bar -----------------------------------------------------------------------------

// Line and column come from the caret's block (every line end ends a block), the rest from
// what the edit control and the slot already hold: nothing here reads the document.
void MainWindow::updateStatus()
{
    if (m_workspace->currentNumber() < 1)
        return; // not started yet
    const ExactTextEdit* edit = m_editor->editor;
    const QTextCursor cursor = edit->textCursor();
    setStatusText(m_caretLabel,
                  caretPlaceText(cursor.blockNumber() + 1, cursor.positionInBlock() + 1));
    setStatusText(m_selectionLabel, selectionText(edit->selectionLength()));
    setStatusText(m_encodingLabel, encodingName(m_workspace->current()));
    setStatusText(m_lineEndsLabel, lineEndsName(edit->lineEnds()));
}

// Options ------------------------------------------------------------------------------------

bool MainWindow::tagListOnSpace() const
{
    return m_actions.value(QStringLiteral("tagListOnSpace"))->isChecked();
}

void MainWindow::toggleTagListOnSpace()
{
    if (m_settings)
        m_settings->setTagListOnSpace(tagListOnSpace());
}

void MainWindow::toggleSyntaxColours()
{
    const bool on = m_actions.value(QStringLiteral("syntaxColours"))->isChecked();
    setSyntaxColours(on);
    if (m_settings)
        m_settings->setSyntaxColours(on);
}

SyntaxHighlighter* MainWindow::syntaxHighlighter() const
{
    return m_highlighter;
}

// Off means no highlighter at all: the text shows the colours its inserts gave it.
void MainWindow::setSyntaxColours(bool on)
{
    m_actions.value(QStringLiteral("syntaxColours"))->setChecked(on);
    if (on && !m_highlighter)
        m_highlighter
            = new SyntaxHighlighter(m_editor->editor->document(), m_editor->editor->palette());
    else if (!on && m_highlighter)
        delete m_highlighter.data();
    m_editor->editor->viewport()->update();
}

} // namespace pagewick
