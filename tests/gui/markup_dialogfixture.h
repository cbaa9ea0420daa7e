#pragma once
// What the tag dialog tests share: a real editor and workspace behind a MarkupTarget, the
// scripted platform, and ways to find, click and read the dialog's controls.

#include "support/markuptargethost.h"
#include "support/qtprinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace pagewick {

template <typename D> class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // A new dialog, shown without blocking so the test can work its controls.
    D& open()
    {
        m_dialog = std::make_unique<D>(m_services, m_target);
        m_dialog->show();
        m_dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        return *m_dialog;
    }

    template <typename W> W* find(const char* name)
    {
        W* w = m_dialog->template findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Clicks near the left edge: an option or check box answers only on its box and caption.
    void click(const char* name)
    {
        QAbstractButton* button = find<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Runs a file picker, answering its dialog with path (nothing: the user cancels).
    void pick(const char* button, std::optional<QString> path)
    {
        m_platform.files.answers.push_back(std::move(path));
        click(button);
    }

    void expectLastMessage(const QString& text, const QString& caption, MsgIcon icon)
    {
        ASSERT_FALSE(m_platform.messages.calls.isEmpty()) << text.toStdString();
        const fakes::MessageCall& call = m_platform.messages.calls.back();
        EXPECT_EQ(call.text, text);
        EXPECT_EQ(call.caption, caption);
        EXPECT_EQ(call.icon, icon);
        EXPECT_EQ(call.buttons, MsgButtons::Ok);
    }

    QString text() const { return m_editor.editor->wholeText(); }
    int snapshots() const { return m_workspace.history().lastIndex(); }

    // The colour the editor shows the first character of needle in (needle without line
    // breaks).
    QColor colourOf(const QString& needle) const
    {
        QTextCursor found = m_editor.editor->document()->find(needle);
        EXPECT_FALSE(found.isNull()) << needle.toStdString();
        QTextCursor first(m_editor.editor->document());
        first.setPosition(found.selectionStart() + 1);
        return first.charFormat().foreground().color();
    }

    support::MarkupTargetHost m_host;
    // The parts of the host by the names these tests use.
    QTemporaryDir& m_folder = m_host.folder;
    fakes::FakePlatform& m_platform = m_host.platform;
    Services& m_services = m_host.services;
    EditorWindow& m_editor = m_host.editorWindow;
    Workspace& m_workspace = m_host.workspace;
    MarkupTarget& m_target = m_host.target;
    std::unique_ptr<D> m_dialog;
};

} // namespace pagewick
