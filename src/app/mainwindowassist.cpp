// Writing HTML at the caret: the completion list, end tags written for the author, a
// selection wrapped in an element, and a new page in today's HTML. The keys are watched by
// HtmlAssist, outside the edit control; its options are read from the settings at each key.

#include "app/mainwindow.h"

#include "editor/editorwindow.h"
#include "editor/htmlassist.h"
#include "editor/markuptarget.h"
#include "editor/wrapprompt.h"
#include "workspace/appsettings.h"
#include "workspace/newpage.h"

#include <QFileInfo>
#include <QLineEdit>

namespace pagewick {

void MainWindow::buildAssist()
{
    const auto option
        = [this](Option o) { return m_settings ? m_settings->option(o) : optionRow(o).first; };
    // Addresses are completed from the folder of a page saved under a name of its own.
    const auto folder = [this] {
        const QFileInfo file(m_workspace->current().name());
        return file.isAbsolute() ? file.absolutePath() : QString();
    };
    // It lives as long as the edit control it watches.
    m_assist = new HtmlAssist(*m_editor->editor, option, folder, m_editor->editor);
}

void MainWindow::newHtml5Page()
{
    if (!m_workspace->newHtml5Document())
        return;
    // The caret waits on the empty line of the body.
    const QString text = html5PageTemplate();
    m_editor->editor->setCaretPosition(int(text.indexOf(QLatin1String("<body>")) + 8));
    updateStatus(); // UTF-8
}

void MainWindow::complete()
{
    m_assist->complete();
}

void MainWindow::wrapInElement()
{
    WrapPrompt prompt([this](const QString& answer) { return m_assist->wrapSelection(answer); },
                      m_lastWrap, this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    m_lastWrap = prompt.elementEdit->text();
    // Both tags in one snapshot: one Undo takes the wrapping back.
    m_target->markChanged();
}

} // namespace pagewick
