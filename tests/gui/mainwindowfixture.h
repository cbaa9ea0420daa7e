#pragma once
// A started main window, shown, with the focus in the editor, over the scripted platform.

#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "fakes/fakeservices.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace pagewick {

struct MainWindowFixture : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(platform.services());
        beforeStart();
        window->start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor()->setFocus();
    }
    void TearDown() override
    {
        // Nothing changed is left behind, so closing asks nothing.
        for (int s = 1; s <= window->workspace().slotCount(); ++s)
            window->workspace().slot(s).changed = false;
        window.reset();
    }
    // What a fixture gives the window before it starts (settings, say).
    virtual void beforeStart() { }
    ExactTextEdit* editor() const { return window->editorWindow()->editor; }
    Workspace& workspace() const { return window->workspace(); }
    bool undoButton() const { return window->toolbarButton(commands::kUndo)->isEnabled(); }
    bool redoButton() const { return window->toolbarButton(commands::kRedo)->isEnabled(); }
};

} // namespace pagewick
