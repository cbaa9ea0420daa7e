#pragma once
// The real main window, shown on the offscreen platform with the scripted platform of
// tests/fakes: pages are opened through File > Open and keys go to the editor as key press and
// release events, each followed by the event loop until the screen is repainted. With the
// comforts on, the window also keeps its settings and the journal of unsaved work as the
// program does (both in the temporary folder), and shows syntax colours.

#include "benchsupport.h"

#include "app/mainwindow.h"
#include "app/editoroptions.h"
#include "editor/editorwindow.h"
#include "editor/syntaxhighlighter.h"
#include "fakes/fakeservices.h"
#include "workspace/appsettings.h"
#include "workspace/recoveryjournal.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace pagewick::bench {

// The bare edit control, the peer of the program's own: Qt's plain-text control set up as the
// program sets up its own (no undo of its own, no wrapping), shown.
struct BareControl : QPlainTextEdit {
    BareControl()
    {
        setUndoRedoEnabled(false);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        resize(1200, 800);
        show();
    }
};

struct Comforts {
    bool on = false;
    // When the journal is written: after this long without an edit, and at least this often
    // while typing goes on (the program's own delays unless a benchmark asks otherwise).
    std::chrono::milliseconds journalIdle = JournalKeeper::kIdle;
    std::chrono::milliseconds journalLongest = JournalKeeper::kLongest;
};

struct Program {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<RecoveryJournal> journal;
    MainWindow window{platform.services()};

    explicit Program(Comforts comforts = {})
    {
        if (comforts.on) {
            settings = std::make_unique<AppSettings>(dir.filePath(QStringLiteral("settings.ini")));
            window.useSettings(*settings);
            journal = std::make_unique<RecoveryJournal>(dir.filePath(QStringLiteral("recovery")));
            if (!journal->open())
                std::printf("the journal would not open: %s\n", qPrintable(journal->errorString()));
            else
                window.keepJournal(*journal, comforts.journalIdle, comforts.journalLongest);
        }
        window.resize(1200, 800);
        window.start();
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        editor()->setFocus();
        settle();
        if (comforts.on)
            setSyntaxColours(true);
    }
    ~Program()
    {
        for (int s = 1; s <= window.workspace().slotCount(); ++s)
            window.workspace().slot(s).changed = false;
    }

    // Tools > Syntax colours, and the event loop until every line is coloured.
    void setSyntaxColours(bool on)
    {
        if (window.command(commands::kSyntaxColours)->isChecked() != on)
            window.command(commands::kSyntaxColours)->trigger();
        untilColoured();
    }
    void untilColoured()
    {
        settle();
        while (window.options().syntaxHighlighter()
               && window.options().syntaxHighlighter()->catchingUp())
            QCoreApplication::processEvents();
    }

    ExactTextEdit* editor() const { return window.editorWindow()->editor; }

    // Writes the page to a file and opens it with File > Open; returns the milliseconds until
    // it is shown.
    double open(const QByteArray& page, const QString& name = QStringLiteral("page.htm"))
    {
        const QString path = dir.filePath(name);
        writeFile(path, page);
        platform.files.answers.push_back(path);
        QElapsedTimer t;
        t.start();
        window.command(commands::kOpen)->trigger();
        settle();
        const double ms = elapsedMs(t);
        untilColoured(); // not timed: colouring goes on a slice at a time, keys still answered
        return ms;
    }

    // Closes the document shown without a question, freeing its text.
    void closeDocument()
    {
        window.workspace().current().changed = false;
        window.workspace().closeCurrent();
        platform.messages.calls.clear();
        settle();
    }

    void placeCaret(int offset)
    {
        editor()->setCaretPosition(offset);
        editor()->ensureCursorVisible();
        settle();
    }

    // One key pressed and released in the editor, each followed by the event loop until it is
    // drawn; returns the milliseconds that took, and keeps those of the release alone (the
    // snapshot recorded and drawn) in lastRelease.
    double lastRelease = 0;
    double typeKey(int n) { return pressKey(Qt::Key(Qt::Key_A + n % 26)); }
    double pressKey(Qt::Key key)
    {
        QElapsedTimer t;
        t.start();
        QTest::keyPress(editor(), key);
        settle();
        const qint64 pressed = t.nsecsElapsed();
        QTest::keyRelease(editor(), key);
        settle();
        lastRelease = double(t.nsecsElapsed() - pressed) / 1e6;
        return elapsedMs(t);
    }

    double runCommand(CommandId id)
    {
        QElapsedTimer t;
        t.start();
        window.command(id)->trigger();
        settle();
        return elapsedMs(t);
    }
};

} // namespace pagewick::bench
