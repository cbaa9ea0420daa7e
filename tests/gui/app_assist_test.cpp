// Writing HTML at the caret in the real main window: the completion list, end tags written
// for the author, a tag pair renamed together, a selection wrapped, and New HTML5 page. The
// contexts themselves are the assist library's (tests/unit/assist_*); here it is the keys.

#include "mainwindowfixture.h"

#include "app/assistcommands.h"
#include "app/commandids.h"
#include "app/editoroptions.h"
#include "app/mainwindow.h"
#include "app/viewcommands.h"
#include "editor/completionpopup.h"
#include "editor/editorwindow.h"
#include "editor/htmlassist.h"
#include "editor/taglistpopup.h"
#include "editor/wrapprompt.h"
#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "workspace/appsettings.h"
#include "workspace/newpage.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pagewick {
namespace {

using Kind = CompletionKind;

const Option kEveryOption[] = {Option::CompletionOpensItself, Option::EndTagAfterSlash,
                               Option::EndTagAfterStartTag, Option::RenameTagPair};

struct AssistTest : MainWindowFixture {
    std::unique_ptr<AppSettings> settings;

    void beforeStart() override
    {
        settings = std::make_unique<AppSettings>(dir.filePath("settings.ini"));
        // Spaces are typed here as text; the test of Space turns the tag list on itself.
        settings->setTagListOnSpace(false);
        window->useSettings(*settings);
    }

    HtmlAssist* assist() const { return window->assist().htmlAssist(); }
    CompletionPopup* popup() const { return assist()->popup(); }
    bool listShown() const { return popup()->isVisible(); }
    void setOption(Option option, bool on) { window->view().setOptionValue(option, on ? 1 : 0); }

    // The text with "|" for the caret, the history starting from it.
    void setText(const QString& marked)
    {
        QString text = marked;
        const qsizetype caret = text.indexOf(u'|');
        text.remove(caret, 1);
        editor()->setWholeText(text);
        editor()->setCaretPosition(int(caret));
        window->workspace().resetHistory();
        window->workspace().markChanged();
        window->workspace().current().changed = false;
    }
    QString text() const { return editor()->wholeText(); }
    // The text with "|" where the caret is.
    QString textAndCaret() const { return text().insert(editor()->caretPosition(), u'|'); }
    int snapshots() const { return window->workspace().history().lastIndex(); }

    void type(const QString& keys) { QTest::keyClicks(editor(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(editor(), key, mods);
    }
    void completeAtCaret() { press(Qt::Key_Space, Qt::ControlModifier); }

    QStringList firstLabels(int count) const
    {
        QStringList labels;
        for (const CompletionEntry& entry : popup()->entries().mid(0, count))
            labels << entry.label;
        return labels;
    }
    QString note() const { return popup()->findChild<QLabel*>("completionNote")->text(); }
    void undo() { window->command(commands::kUndo)->trigger(); }
};

// Ctrl+Space opens the list for the kind of place the caret is in, with its first entries;
// where nothing fits, a note says so and any key closes it.
TEST_F(AssistTest, CtrlSpaceListsWhatFitsTheCaretsPlace)
{
    const struct {
        const char* what;
        const char* text;
        Kind kind;
        QStringList first; // empty: the note instead of a list
    } cases[] = {
        {"element names", "<p>Text <di|", Kind::ElementName, {"dialog", "div", "dir"}},
        {"the open elements first", "<ul><li>one</|", Kind::EndTag, {"li", "ul", "a"}},
        {"attributes of the element", "<a hr|", Kind::AttributeName, {"href", "hreflang"}},
        {"values in single quotes", "<a target='_b|'", Kind::AttributeValue, {"_blank"}},
        {"character references", "Tom &am|", Kind::CharacterReference, {"&amp;"}},
        {"lines ending in a lone CR", "<p>\r\r<ta|", Kind::ElementName, {"table"}},
        {"in a comment", "<!-- <di| -->", Kind::None, {}},
        {"in a script", "<script>if (a <di|) {}</script>", Kind::None, {}},
        {"plain text", "<p>Hello |", Kind::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setText(QString::fromUtf8(c.text));
        const QString before = text();
        completeAtCaret();
        ASSERT_TRUE(listShown());
        EXPECT_EQ(assist()->listKind(), c.kind);
        if (c.first.isEmpty()) {
            EXPECT_TRUE(popup()->entries().isEmpty());
            EXPECT_EQ(note(), "Nothing to complete here.");
        } else {
            EXPECT_EQ(firstLabels(int(c.first.size())), c.first);
            EXPECT_FALSE(popup()->selected()->description.isEmpty()) << "a line on each entry";
        }
        EXPECT_EQ(text(), before) << "opening the list writes nothing";
        press(Qt::Key_Escape);
        EXPECT_FALSE(listShown());
        EXPECT_EQ(text(), before);
    }
}

// Edit > Complete is the same command as Ctrl+Space.
TEST_F(AssistTest, EditCompleteOpensTheList)
{
    setText("<p>Text <tab|");
    window->command(commands::kComplete)->trigger();
    ASSERT_TRUE(listShown());
    EXPECT_EQ(firstLabels(1), QStringList{"table"});
}

// Enter or Tab puts the selected entry in place of the word typed so far (and the rest of it
// after the caret), as one Undo step with the key.
TEST_F(AssistTest, EnterAndTabTakeTheSelectedEntryAsOneUndoStep)
{
    const struct {
        const char* what;
        const char* text;
        Qt::Key move; // before taking; Key_unknown for none
        Qt::Key take;
        const char* result;
    } cases[] = {
        {"an element with Enter", "<di|", Qt::Key_unknown, Qt::Key_Return, "<dialog|"},
        {"the next entry with Tab", "<di|", Qt::Key_Down, Qt::Key_Tab, "<div|"},
        {"the rest of the name is replaced", "<bl|ock class=x>", Qt::Key_unknown, Qt::Key_Tab,
         "<blockquote| class=x>"},
        {"an attribute with its quotes", "<a hr|>", Qt::Key_unknown, Qt::Key_Return,
         "<a href=\"|\">"},
        {"an end tag", "<div><p>x</|", Qt::Key_unknown, Qt::Key_Return, "<div><p>x</p>|"},
        {"a reference", "a &col|", Qt::Key_unknown, Qt::Key_Return, "a &colon;|"},
        {"CR LF before", "<p>\r\n<sp|", Qt::Key_unknown, Qt::Key_Return, "<p>\r\n<span|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setText(QString::fromUtf8(c.text));
        const QString before = text();
        const int snapshotsBefore = snapshots();
        completeAtCaret();
        ASSERT_TRUE(listShown());
        if (c.move != Qt::Key_unknown)
            press(c.move);
        press(c.take);
        EXPECT_EQ(textAndCaret(), QString::fromUtf8(c.result));
        EXPECT_EQ(snapshots(), snapshotsBefore + 1);
        EXPECT_TRUE(window->workspace().current().changed);
        undo();
        EXPECT_EQ(text(), before);
        press(Qt::Key_Escape); // a list the entry opened (an attribute's values)
    }
}

// Typing on narrows the list; a character that cannot go on with the word closes it and is
// typed; Esc closes it and types nothing; Backspace narrows it back.
TEST_F(AssistTest, TypingNarrowsAndACharacterThatEndsTheWordClosesTheList)
{
    setText("<p>|");
    type("<");
    EXPECT_FALSE(listShown()) << "not by itself while that option is off";
    completeAtCaret();
    ASSERT_TRUE(listShown());
    type("ta");
    ASSERT_TRUE(listShown());
    EXPECT_EQ(firstLabels(1), QStringList{"table"});
    press(Qt::Key_Backspace);
    ASSERT_TRUE(listShown());
    EXPECT_EQ(firstLabels(2), (QStringList{"table", "tbody"}));
    type(">");
    EXPECT_FALSE(listShown());
    EXPECT_EQ(textAndCaret(), "<p><t>|");

    setText("<p class=\"x\" |");
    completeAtCaret();
    ASSERT_TRUE(listShown());
    press(Qt::Key_Escape);
    EXPECT_FALSE(listShown());
    EXPECT_EQ(textAndCaret(), "<p class=\"x\" |");
    completeAtCaret();
    press(Qt::Key_Left);
    EXPECT_FALSE(listShown()) << "the caret moved away";
}

// Space keeps its meaning: it closes the list, opens the tag list when that is on, and the
// space is typed as always.
TEST_F(AssistTest, SpaceClosesTheListAndOpensTheTagList)
{
    for (const bool tagList : {true, false}) {
        SCOPED_TRACE(tagList ? "tag list on" : "tag list off");
        if (window->options().tagListOnSpace() != tagList)
            window->command(commands::kTagListOnSpace)->trigger();
        // The main window is active again once the tag list of the last round has gone.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor()->setFocus();
        setText("<di|");
        completeAtCaret();
        ASSERT_TRUE(listShown());
        bool tagListOpened = false;
        QTimer::singleShot(0, [&] {
            if (auto* list = qobject_cast<TagListPopup*>(QApplication::activeModalWidget())) {
                tagListOpened = true;
                list->reject();
            }
        });
        press(Qt::Key_Space);
        QCoreApplication::processEvents();
        EXPECT_FALSE(listShown());
        EXPECT_EQ(tagListOpened, tagList);
        EXPECT_EQ(textAndCaret(), "<di |");
    }
}

// With its option on, the list opens by itself after "<", "</", "&" and '="'.
TEST_F(AssistTest, TheListOpensByItselfAfterTheCharactersThatBeginAWord)
{
    setOption(Option::CompletionOpensItself, true);
    const struct {
        const char* text;
        const char* typed;
        Kind kind; // None: no list
    } cases[] = {
        {"<p>|", "<", Kind::ElementName},
        {"<div>x|", "</", Kind::EndTag},
        {"a |", "&", Kind::CharacterReference},
        {"<a target|", "=\"", Kind::AttributeValue},
        {"<a target|", "='", Kind::AttributeValue},
        {"<a class|", "=\"", Kind::None}, // no values to offer
        {"<p>1 |", "/", Kind::None},
        {"<!-- |", "<", Kind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        setText(QString::fromUtf8(c.text));
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(listShown(), c.kind != Kind::None);
        if (listShown()) {
            EXPECT_EQ(assist()->listKind(), c.kind);
        }
        press(Qt::Key_Escape);
    }
}

// The two end tag options, each on and off: "</" finishes the innermost open element's end
// tag, and a start tag's ">" writes its end tag after the caret; either is one Undo step
// with its key.
TEST_F(AssistTest, EndTagsWrittenAfterSlashAndAfterAStartTag)
{
    const struct {
        Option option;
        const char* text;
        const char* typed;
        const char* on;
        const char* off;
    } cases[] = {
        {Option::EndTagAfterSlash, "<div><p>x|", "</", "<div><p>x</p>|", "<div><p>x</|"},
        {Option::EndTagAfterSlash, "<ul><li>a<li>b|", "</", "<ul><li>a<li>b</li>|",
         "<ul><li>a<li>b</|"},
        {Option::EndTagAfterSlash, "<div>x|>", "</", "<div>x</div>|", "<div>x</|>"},
        {Option::EndTagAfterSlash, "<div>|", "1/", "<div>1/|", "<div>1/|"},
        {Option::EndTagAfterStartTag, "<section id=\"a\"|", ">", "<section id=\"a\">|</section>",
         "<section id=\"a\">|"},
        {Option::EndTagAfterStartTag, "<br|", ">", "<br>|", "<br>|"},
        {Option::EndTagAfterStartTag, "<img src=\"a.png\" /|", ">", "<img src=\"a.png\" />|",
         "<img src=\"a.png\" />|"},
        {Option::EndTagAfterStartTag, "<a title=\"x|\">", ">", "<a title=\"x>|\">",
         "<a title=\"x>|\">"},
    };
    for (const auto& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.text) + (on ? " on" : " off"));
            setOption(c.option, on);
            setText(QString::fromUtf8(c.text));
            type(QString::fromUtf8(c.typed));
            EXPECT_EQ(textAndCaret(), QString::fromUtf8(on ? c.on : c.off));
            undo();
            QString untyped = QString::fromUtf8(c.text);
            const qsizetype caret = untyped.indexOf(u'|');
            untyped.remove(caret, 1).insert(caret, QString::fromUtf8(c.typed).chopped(1));
            EXPECT_EQ(text(), untyped) << "one Undo takes back the last key and what it wrote";
        }
    }
}

// With its option on, editing a tag's name renames its partner in the same Undo step.
TEST_F(AssistTest, RenamingAStartTagRenamesItsEndTagInOneUndoStep)
{
    setOption(Option::RenameTagPair, true);
    setText("<div class=\"a\">x<div>y</div></div|>");
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    type("l");
    EXPECT_EQ(textAndCaret(), "<dl class=\"a\">x<div>y</div></dl|>");
    const int steps = snapshots();
    undo();
    EXPECT_EQ(text(), "<d class=\"a\">x<div>y</div></d>") << "one key, one step";
    EXPECT_EQ(snapshots(), steps);

    setText("<p|>x</p>");
    type("re");
    EXPECT_EQ(textAndCaret(), "<pre|>x</pre>");
    type(" ");
    EXPECT_EQ(textAndCaret(), "<pre |>x</pre>") << "a space ends the name: only it is typed";

    setOption(Option::RenameTagPair, false);
    setText("<p|>x</p>");
    type("re");
    EXPECT_EQ(textAndCaret(), "<pre|>x</p>");
}

// Wrap in element: a small prompt, the tags around the selection, one Undo step; an answer
// that names no element says why and changes nothing.
TEST_F(AssistTest, WrapInElementIsOneUndoStepAndABadAnswerSaysWhy)
{
    setText("one two three|");
    editor()->selectRange(4, 7);
    const int before = snapshots();
    QString shownReason;
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<WrapPrompt*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->elementEdit->setText("br");
        prompt->buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(prompt->isVisible());
        shownReason = prompt->errorLabel->text();
        prompt->elementEdit->setText("<span class=\"k\">");
        prompt->buttons->button(QDialogButtonBox::Ok)->click();
    });
    window->command(commands::kWrapInElement)->trigger();
    EXPECT_EQ(shownReason, "<br> never has content, so it cannot wrap the selection.");
    EXPECT_EQ(text(), "one <span class=\"k\">two</span> three");
    EXPECT_EQ(editor()->selectedExactText(), "two");
    EXPECT_EQ(snapshots(), before + 1);
    undo();
    EXPECT_EQ(text(), "one two three");

    // Cancel leaves everything as it was; the last answer is offered again.
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<WrapPrompt*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        offered = prompt->elementEdit->text();
        prompt->reject();
    });
    window->command(commands::kWrapInElement)->trigger();
    EXPECT_EQ(offered, "<span class=\"k\">");
    EXPECT_EQ(text(), "one two three");
}

// File > New HTML5 page: a page of today's HTML, kept as UTF-8; New stays as it was.
TEST_F(AssistTest, NewHtml5PageIsUtf8AndNewStaysAsItWas)
{
    window->command(commands::kNewHtml5Page)->trigger();
    EXPECT_EQ(window->workspace().currentNumber(), 2);
    EXPECT_EQ(window->workspace().current().name, "noname2.htm");
    EXPECT_EQ(text(), html5PageTemplate());
    EXPECT_TRUE(text().startsWith("<!DOCTYPE html>\r\n<html lang=\"en\">"));
    EXPECT_TRUE(text().contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(text().contains("<meta name=\"viewport\""));
    EXPECT_TRUE(window->workspace().current().format.isUtf8());
    EXPECT_EQ(window->findChild<QLabel*>("encodingLabel")->text(), "UTF-8");
    EXPECT_EQ(text().mid(editor()->caretPosition() - 8, 10), "<body>\r\n\r\n")
        << "the caret on the body's empty line";

    editor()->setSelectedExactText(QString::fromUtf8("caf\u00e9 \u2192"));
    window->command(commands::kSave)->trigger();
    EXPECT_TRUE(platform.messages.calls.isEmpty()) << "UTF-8 holds every character";
    const QByteArray saved = fakes::readBytes(dir.filePath("noname2.htm"));
    EXPECT_TRUE(saved.contains("caf\xc3\xa9 \xe2\x86\x92")) << saved.toStdString();
    EXPECT_FALSE(saved.startsWith("\xef\xbb\xbf")) << "no byte order mark";

    window->command(commands::kNewDocument)->trigger();
    EXPECT_EQ(text(), newPageTemplate());
    EXPECT_FALSE(window->workspace().current().format.isUtf8());
}

// With every option at its first value, the keys do what they always did: each character is
// typed as it is, nothing else is written, no list opens, and each key release records its
// own snapshot.
TEST_F(AssistTest, WithEveryOptionOffEveryKeyTypesJustItself)
{
    for (const Option option : kEveryOption)
        EXPECT_EQ(settings->option(option), 0);
    setText("|");
    const QString keys = "<div class=\"a\" target=\"_b\">x &amp</div><p>y</";
    QString expected;
    for (const QChar c : keys) {
        const int before = snapshots();
        type(QString(c));
        expected += c;
        ASSERT_EQ(text(), expected);
        EXPECT_FALSE(listShown()) << "after " << expected.toStdString();
        EXPECT_EQ(snapshots(), before + 1);
    }
    // Renaming touches only the name typed in.
    editor()->setCaretPosition(4);
    type("x");
    EXPECT_EQ(text(), "<divx" + expected.mid(4));
}

// Addresses are completed from the page's folder, folders first, on a worker thread; a
// folder taken goes on with its own files.
TEST_F(AssistTest, AddressesListThePagesFolderFoldersFirst)
{
    const QString site = dir.filePath("site");
    ASSERT_TRUE(QDir().mkpath(site + "/img"));
    ASSERT_TRUE(QDir().mkpath(site + "/My Pages"));
    for (const char* name : {"index.htm", "Zeta & co.htm", "img/photo one.png", "img/logo.svg"})
        fakes::writeBytes(site + "/" + name, "x");
    const QString page = site + "/index.htm";
    platform.files.answers.push_back(page);
    window->command(commands::kOpen)->trigger();
    ASSERT_EQ(window->workspace().current().name, page);

    setText("<a href=\"|\">");
    completeAtCaret();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup()->entries().isEmpty(); }));
    EXPECT_EQ(assist()->listKind(), Kind::Path);
    EXPECT_EQ(firstLabels(4), (QStringList{"img/", "My Pages/", "index.htm", "Zeta & co.htm"}));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(textAndCaret(), "<a href=\"Zeta%20&amp;%20co.htm|\">");

    setText("<img src=\"im|\">");
    completeAtCaret();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup()->entries().isEmpty(); }));
    press(Qt::Key_Tab);
    EXPECT_EQ(textAndCaret(), "<img src=\"img/|\">");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listShown() && !popup()->entries().isEmpty(); }));
    EXPECT_EQ(firstLabels(2), (QStringList{"logo.svg", "photo one.png"}));
    type("p");
    EXPECT_EQ(firstLabels(2), QStringList{"photo one.png"});
    press(Qt::Key_Return);
    EXPECT_EQ(textAndCaret(), "<img src=\"img/photo%20one.png|\">");
}

} // namespace
} // namespace pagewick
