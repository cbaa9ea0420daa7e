#pragma once
// The real main window, shown on the offscreen platform with the scripted platform of
// tests/fakes: pages are opened through File > Open and keys go to the editor as key press and
// release events, each followed by the event loop until the screen is repainted.

#include "benchsupport.h"

#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "fakes/fakeservices.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace pagewick::bench {

struct Program {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    MainWindow window{platform.services()};

    Program()
    {
        window.resize(1200, 800);
        window.start();
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        editor()->setFocus();
        settle();
    }
    ~Program()
    {
        for (int s = 1; s <= window.workspace().slotCount(); ++s)
            window.workspace().slot(s).setChanged(false);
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
        window.command(QStringLiteral("open"))->trigger();
        settle();
        return elapsedMs(t);
    }

    // Closes the document shown without a question, freeing its text.
    void closeDocument()
    {
        window.workspace().current().setChanged(false);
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

    // One key pressed and released in the editor, and the event loop until it is drawn;
    // returns the milliseconds that took.
    double typeKey(int n)
    {
        const auto key = Qt::Key(Qt::Key_A + n % 26);
        QElapsedTimer t;
        t.start();
        QTest::keyPress(editor(), key);
        QTest::keyRelease(editor(), key);
        settle();
        return elapsedMs(t);
    }

    double runCommand(const char* id)
    {
        QElapsedTimer t;
        t.start();
        window.command(QString::fromLatin1(id))->trigger();
        settle();
        return elapsedMs(t);
    }
};

} // namespace pagewick::bench
