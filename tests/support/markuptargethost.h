#pragma once
// What a tag dialog writes into, for the dialog tests: a real editor window and a started
// workspace on the scripted platform, with the MarkupTarget the dialogs take.

#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "fakes/fakeservices.h"
#include "workspace/workspace.h"

#include <QTemporaryDir>
#include <QTextCursor>

namespace pagewick::support {

struct MarkupTargetHost {
    QTemporaryDir folder;
    fakes::FakePlatform platform{folder.path()};
    Services services = platform.services();
    EditorWindow editorWindow;
    Workspace workspace{editorWindow.editor->textDocument(), platform.messages};
    MarkupTarget target{editorWindow, workspace};

    MarkupTargetHost() { workspace.start(); }

    ExactTextEdit* editor() const { return editorWindow.editor; }

    // The document "abc" with the caret after "a", unchanged, history at its start.
    void startWithAbc()
    {
        editor()->setWholeText(QStringLiteral("abc"));
        editor()->setCaretPosition(1);
        workspace.resetHistory();
        workspace.current().changed = false;
    }

    // The colour of the character at a document offset on the first line.
    QColor colourAt(int offset) const
    {
        QTextCursor cursor(editor()->document());
        cursor.setPosition(offset + 1);
        return cursor.charFormat().foreground().color();
    }
};

} // namespace pagewick::support
