#include "editor/editorwindow.h"
#include "editor/exacttextedit.h"
#include "editor/syntaxhighlighter.h"
#include "platform/contrast.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace pagewick;

namespace {

const QColor kDarkBase(35, 35, 35);
const QColor kLightText(230, 230, 230);

QPalette darkColours()
{
    QPalette p;
    p.setColor(QPalette::Base, kDarkBase);
    p.setColor(QPalette::Text, kLightText);
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, kLightText);
    return p;
}

double contrast(const QColor& a, const QColor& b)
{
    return contrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

int hueDistance(const QColor& a, const QColor& b)
{
    const int d = std::abs(a.hsvHue() - b.hsvHue());
    return std::min(d, 360 - d);
}

// The colour the character at offset was drawn in by the insert that wrote it.
QColor ownColourAt(const ExactTextEdit& edit, int offset)
{
    QTextCursor c(edit.document());
    c.setPosition(offset + 1);
    return c.charFormat().foreground().color();
}

// Every colour the highlighter drew, over every line.
std::vector<QColor> syntaxColours(const ExactTextEdit& edit)
{
    std::vector<QColor> colours;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            colours.push_back(r.format.foreground().color());
    return colours;
}

// The inserts' own colours, as the dialogs and the tag list give them.
const QColor kInsertColours[]
    = {QColor(40, 40, 254), QColor(255, 0, 0),   QColor(0, 64, 128),  QColor(6, 109, 152),
       QColor(190, 2, 202), QColor(92, 141, 7),  QColor(165, 156, 5), QColor(189, 91, 3),
       QColor(253, 53, 18), QColor(255, 109, 29)};

} // namespace

// On a dark background each insert's colour reads (4.5 : 1 or more) and keeps its hue; the
// text written is exactly the markup, whatever colour it is drawn in; what is typed after an
// insert (black on white paper) takes the palette's text colour.
TEST(DarkColoursTest, InsertsReadOnADarkBackgroundAndKeepTheirHue)
{
    for (const QColor& given : kInsertColours) {
        SCOPED_TRACE(given.name().toStdString());
        EditorWindow window;
        window.setPalette(darkColours());
        ExactTextEdit& edit = *window.editor;
        edit.setWholeText("<p>\r\n");
        edit.setCaretPosition(3);
        window.insertSnippet("<font color=\"#0000FF\">", given);

        EXPECT_EQ(edit.wholeText(), "<p><font color=\"#0000FF\">\r\n");
        const QColor shown = ownColourAt(edit, 4);
        EXPECT_GE(contrast(shown, kDarkBase), kReadableContrast) << shown.name().toStdString();
        EXPECT_LE(hueDistance(shown, given), 3) << shown.name().toStdString();
        EXPECT_EQ(edit.currentCharFormat().foreground().color(), kLightText);
    }
}

// The desktop may change its palette while the program runs: the inserts already written and
// the syntax colours are drawn again for the new background, and back, and the document hears
// nothing of it (no change, the same text and line ends).
TEST(DarkColoursTest, APaletteChangeDrawsTheColoursAgainWithoutChangingTheText)
{
    EditorWindow window;
    ExactTextEdit& edit = *window.editor;
    const QString text = "<p class=\"a\">&amp;</p>\n<!-- note -->\r<b>\r\n";
    edit.setWholeText(text);
    edit.setCaretPosition(0);
    window.insertSnippet("<hr>", QColor(40, 40, 254));
    const QString written = edit.wholeText();
    auto highlighter = std::make_unique<SyntaxHighlighter>(edit.document(), edit.palette());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlighter->catchingUp(); }, 20000));
    EXPECT_EQ(ownColourAt(edit, 1), QColor(40, 40, 254)) << "on white paper as given";
    ASSERT_FALSE(syntaxColours(edit).empty());
    QSignalSpy changes(&edit, &QPlainTextEdit::textChanged);

    window.setPalette(darkColours());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlighter->catchingUp(); }, 20000));
    EXPECT_GE(contrast(ownColourAt(edit, 1), kDarkBase), kReadableContrast);
    const std::vector<QColor> dark = syntaxColours(edit);
    ASSERT_FALSE(dark.empty());
    for (const QColor& c : dark)
        EXPECT_GE(contrast(c, kDarkBase), kReadableContrast) << c.name().toStdString();

    window.setPalette(QPalette());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlighter->catchingUp(); }, 20000));
    EXPECT_EQ(ownColourAt(edit, 1), QColor(40, 40, 254));
    const std::vector<QColor> light = syntaxColours(edit);
    EXPECT_NE(std::find(light.begin(), light.end(), QColor(26, 26, 166)), light.end())
        << "the tags' own blue is back";

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edit.wholeText(), written);
    EXPECT_EQ(edit.textFromBlocks(), written);
}
