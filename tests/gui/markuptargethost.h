#pragma once
// What a tag dialog writes into, for the dialog tests: a real editor window and workspace on
// the scripted platform, with the MarkupTarget the dialogs take.

#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "fakes/fakeservices.h"
#include "workspace/workspace.h"

#include <QTemporaryDir>
#include <QTextCursor>

namespace pagewick::fakes {

struct MarkupTargetHost {
    QTemporaryDir folder;
    FakePlatform platform{folder.path()};
    EditorWindow editorWindow;
    Workspace workspace{editorWindow, platform.messages};
    MarkupTarget target{editorWindow, workspace};

    MarkupTargetHost() { workspace.start(); }

    ExactTextEdit* editor() { return editorWindow.editor; }

    // The document "abc" with the caret after "a", unchanged, history at its start.
    void startWithAbc()
    {
        editor()->setWholeText(QStringLiteral("abc"));
        editor()->setCaretPosition(1);
        workspace.resetHistory();
        workspace.current().changed = false;
    }

    // The colour of the character at a document offset on the first line.
    QColor colourAt(int offset)
    {
        QTextCursor cursor(editor()->document());
        cursor.setPosition(offset + 1);
        return cursor.charFormat().foreground().color();
    }
};

} // namespace pagewick::fakes
