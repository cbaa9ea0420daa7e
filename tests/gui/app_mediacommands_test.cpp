#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "fakes/fakeservices.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

struct MediaCommandsFixture : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(platform.services());
        window->start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        for (int s = 1; s <= window->workspace().slotCount(); ++s)
            window->workspace().slot(s).setChanged(false);
        window.reset();
    }

    // Clicks the toolbar button key and, in the modal dialog it opens, button; returns the
    // dialog's title.
    QString runDialog(const QString& key, const char* button)
    {
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            title = dialog->windowTitle();
            if (auto* b = dialog->findChild<QPushButton*>(QLatin1String(button)))
                QTest::mouseClick(b, Qt::LeftButton);
            else
                dialog->close();
        });
        window->toolbarClick(key);
        return title;
    }
};

} // namespace

TEST_F(MediaCommandsFixture, ImageAndMediaCommandsOpenTheirDialogs)
{
    const QList<QPair<QString, QString>> commands = {
        {"image", "<img> tag manager"},
        {"macromediaMovies", "Flash or Shockwave "},
        {"aviMovie", "AVI"},
        {"activeX", "ActiveX"},
    };
    for (const auto& [key, title] : commands) {
        EXPECT_TRUE(window->command(key)->isEnabled()) << key.toStdString();
        EXPECT_TRUE(window->toolbarButton(key)->isEnabled()) << key.toStdString();
        EXPECT_EQ(runDialog(key, "cancelButton"), title) << key.toStdString();
    }
    EXPECT_FALSE(window->workspace().current().changed());
}

TEST_F(MediaCommandsFixture, ReadyInsertsAtTheEditorsCaret)
{
    ExactTextEdit* editor = window->editorWindow()->editor;
    editor->setWholeText("abc");
    editor->setCaretPosition(3);
    runDialog("activeX", "readyButton");
    EXPECT_EQ(editor->wholeText(), R"(abc<object classid="" codebase=""></object>)");
    EXPECT_TRUE(window->workspace().current().changed());
    EXPECT_TRUE(window->toolbarButton("undo")->isEnabled());
}
