#include "fakes/fakeservices.h"
#include "txt2html/colornames.h"
#include "txt2html/ui/txttohtml.h"
#include "unit/txt2html_printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace pagewick {
namespace {

using fakes::FakePlatform;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QString kErrorText = QStringLiteral(
    "An error occured when I tryed to open the text file\r\nMake sure that your file exists !");

QString Fixture(const char* name)
{
    return QStringLiteral(PAGEWICK_TEST_DATA "/txt2html/") + QLatin1String(name);
}

class TxtToHtmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_platform = std::make_unique<FakePlatform>(m_folder.path());
        m_services = m_platform->services();
        m_dialog = std::make_unique<TxtToHtml>(m_services);
        m_dialog->show();
    }

    template <typename W>
    W* find(const char* name)
    {
        W* w = m_dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Clicks near the left edge: a check box or option answers only on its box and caption,
    // not on the empty rest of its row.
    void click(const char* name)
    {
        QAbstractButton* button = find<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Picks a file through the text-file picker, answering the dialog with path.
    void pickText(const QString& path)
    {
        m_platform->files.answers.push_back(path);
        click("Command4");
    }

    QColor caption(const char* option)
    {
        return find<QRadioButton>(option)->palette().color(QPalette::WindowText);
    }

    // Every control that follows "new page".
    QList<QWidget*> pageControls()
    {
        QList<QWidget*> list;
        for (const char* name : {"Text2", "Text1", "Command1", "Combo1", "Combo2", "Combo3",
                                 "Combo4", "Option1", "Option2"})
            list << find<QWidget>(name);
        for (QGroupBox* frame : m_dialog->findChildren<QGroupBox*>())
            if (frame->title() == QLatin1String("Page Title")
                || frame->title() == QLatin1String("Page Design"))
                list << frame;
        for (QLabel* label : m_dialog->findChildren<QLabel*>())
            if (label->text().endsWith(QLatin1String("color")))
                list << label;
        EXPECT_EQ(list.size(), 14);
        return list;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<FakePlatform> m_platform;
    Services m_services;
    std::unique_ptr<TxtToHtml> m_dialog;
};

TEST_F(TxtToHtmlTest, OpensWithItsDefaults)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Text to HTML"));
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMaximizeButtonHint);

    QStringList frames;
    for (QGroupBox* frame : m_dialog->findChildren<QGroupBox*>())
        frames << frame->title();
    frames.sort();
    EXPECT_EQ(frames, QStringList({"Detect", "Formatting", "Mode", "Page Design", "Page Title",
                                   "Select your text file"}));

    EXPECT_TRUE(find<QLineEdit>("Text3")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("Text3")->isReadOnly());
    EXPECT_EQ(find<QCheckBox>("Check2")->text(),
              QStringLiteral("I want a new HTML page containing my text file."));
    EXPECT_FALSE(find<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(find<QCheckBox>("Check1")->text(), QStringLiteral("I want to detect hyperlinks."));
    EXPECT_FALSE(find<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(find<QRadioButton>("Option3")->text(), QStringLiteral("Simple <p></p>"));
    EXPECT_EQ(find<QRadioButton>("Option4")->text(),
              QStringLiteral("I want to leave the text exactly as I typed it."));
    EXPECT_TRUE(find<QRadioButton>("Option4")->isChecked());
    EXPECT_EQ(find<QRadioButton>("Option1")->text(), QStringLiteral("BGColor"));
    EXPECT_EQ(find<QRadioButton>("Option2")->text(), QStringLiteral("BGImage"));
    EXPECT_TRUE(find<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(caption("Option4"), kRed);
    EXPECT_EQ(caption("Option3"), kBlue);
    EXPECT_EQ(caption("Option1"), kRed);
    EXPECT_EQ(caption("Option2"), kBlue);

    auto* align = find<QComboBox>("Combo5");
    EXPECT_EQ(align->currentText(), QStringLiteral("left"));
    EXPECT_EQ(align->count(), 3);
    EXPECT_FALSE(align->isEnabled());
    const QList<QPair<const char*, const char*>> colours = {
        {"Combo1", "White"}, {"Combo2", "Black"}, {"Combo3", "Blue"}, {"Combo4", "Red"}};
    for (const auto& [name, colour] : colours) {
        auto* combo = find<QComboBox>(name);
        EXPECT_EQ(combo->currentText(), QLatin1String(colour)) << name;
        QStringList items;
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
        EXPECT_EQ(items, ColorNames()) << name;
    }
    for (QWidget* w : pageControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    auto* ready = find<QPushButton>("Command2");
    EXPECT_EQ(ready->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(ready->isDefault());
    EXPECT_EQ(find<QPushButton>("Command3")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(m_dialog->settings().alignment, ConverterSettings().alignment);
}

TEST_F(TxtToHtmlTest, OptionsAndNewPageSetTheControlStates)
{
    click("Check2");
    for (QWidget* w : pageControls())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    click("Option2");
    EXPECT_FALSE(find<QWidget>("Combo1")->isEnabled());
    EXPECT_TRUE(find<QWidget>("Text1")->isEnabled());
    EXPECT_TRUE(find<QWidget>("Command1")->isEnabled());
    EXPECT_EQ(caption("Option2"), kRed);
    EXPECT_EQ(caption("Option1"), kBlue);

    click("Option1");
    EXPECT_TRUE(find<QWidget>("Combo1")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Text1")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Command1")->isEnabled());
    EXPECT_EQ(caption("Option1"), kRed);
    EXPECT_EQ(caption("Option2"), kBlue);

    click("Check2");
    for (QWidget* w : pageControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    click("Option3");
    EXPECT_TRUE(find<QWidget>("Combo5")->isEnabled());
    EXPECT_EQ(caption("Option3"), kRed);
    EXPECT_EQ(caption("Option4"), kBlue);
    click("Option4");
    EXPECT_FALSE(find<QWidget>("Combo5")->isEnabled());
    EXPECT_EQ(caption("Option4"), kRed);
    EXPECT_EQ(caption("Option3"), kBlue);
}

TEST_F(TxtToHtmlTest, TextFilePickerTakesOnlyTxtOrTXT)
{
    auto* box = find<QLineEdit>("Text3");
    pickText(QStringLiteral("C:\\notes\\a.TXT"));
    EXPECT_EQ(box->text(), QStringLiteral("C:\\notes\\a.TXT"));
    ASSERT_EQ(m_platform->files.calls.size(), 1);
    const auto& call = m_platform->files.calls.front();
    EXPECT_EQ(call.kind, FileDialogKind::Open);
    EXPECT_EQ(call.filter, QStringLiteral("All Files(*.*)|*.*|Text Files(*.txt)|*.txt"));
    EXPECT_EQ(call.selectedEntry, 1);
    EXPECT_EQ(call.startFolder, m_folder.path());
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());

    for (const char* refused : {"/home/u/b.Txt", "/home/u/b.text"}) {
        pickText(QLatin1String(refused));
        ASSERT_FALSE(m_platform->messages.calls.isEmpty()) << refused;
        const auto& message = m_platform->messages.calls.back();
        EXPECT_EQ(message.text, QStringLiteral("This is not a text file !"));
        EXPECT_EQ(message.caption, QStringLiteral("Open"));
        EXPECT_EQ(message.icon, MsgIcon::Critical);
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
        EXPECT_EQ(box->text(), QStringLiteral("C:\\notes\\a.TXT"));
    }

    const qsizetype messages = m_platform->messages.calls.size();
    click("Command4"); // no answer queued: the user cancels
    EXPECT_EQ(m_platform->messages.calls.size(), messages);
    EXPECT_EQ(box->text(), QStringLiteral("C:\\notes\\a.TXT"));
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(TxtToHtmlTest, ImagePickerWritesAFileAddress)
{
    click("Check2");
    click("Option2");
    auto* box = find<QLineEdit>("Text1");
    m_platform->files.answers.push_back(QStringLiteral("C:\\web\\bg.gif"));
    click("Command1");
    EXPECT_EQ(box->text(), QStringLiteral("file:///C:/web/bg.gif"));
    ASSERT_EQ(m_platform->files.calls.size(), 1);
    EXPECT_EQ(m_platform->files.calls.front().filter,
              QStringLiteral("All Files(*.*)|*.*|GIF Files(*.gif)|*.gif|JPG Files(*.jpg)|*.jpg|"
                             "PNG Files(*.png)|*.png"));
    EXPECT_EQ(m_platform->files.calls.front().selectedEntry, 1);
    EXPECT_EQ(m_platform->files.calls.front().startFolder, m_folder.path());

    m_platform->files.answers.push_back(QStringLiteral("C:\\web\\photo.jpeg"));
    click("Command1");
    ASSERT_EQ(m_platform->messages.calls.size(), 1);
    EXPECT_EQ(m_platform->messages.calls.front().text, QStringLiteral("Format not supported !"));
    EXPECT_EQ(m_platform->messages.calls.front().caption, QStringLiteral("Open"));
    EXPECT_EQ(m_platform->messages.calls.front().icon, MsgIcon::Critical);
    EXPECT_EQ(box->text(), QStringLiteral("file:///C:/web/bg.gif"));

    m_platform->files.answers.push_back(QStringLiteral("/home/u/pics/bg.PNG"));
    click("Command1");
    EXPECT_EQ(box->text(), QStringLiteral("file:///home/u/pics/bg.PNG"));
}

TEST_F(TxtToHtmlTest, ReadyWithoutAReadableFileShowsTheErrorAndStaysOpen)
{
    click("Option3");
    find<QComboBox>("Combo5")->setCurrentText(QStringLiteral("right"));
    click("Command2"); // no file chosen
    pickText(m_folder.filePath(QStringLiteral("missing.txt")));
    click("Command2");
    pickText(m_folder.path() + QStringLiteral("/folder.txt"));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.txt")));
    click("Command2");

    ASSERT_EQ(m_platform->messages.calls.size(), 3);
    for (const auto& message : m_platform->messages.calls) {
        EXPECT_EQ(message.text, kErrorText);
        EXPECT_EQ(message.caption, QStringLiteral("Error"));
        EXPECT_EQ(message.icon, MsgIcon::Critical);
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
    }
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(find<QRadioButton>("Option3")->isChecked());
    EXPECT_EQ(find<QComboBox>("Combo5")->currentText(), QStringLiteral("right"));
}

TEST_F(TxtToHtmlTest, ReadyFailsWhenTheEscapedTextIsTooLong)
{
    QFile file(m_folder.filePath(QStringLiteral("long.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(32767, 'a'));
    file.close();
    pickText(file.fileName());
    click("Option3");
    click("Command2");
    ASSERT_EQ(m_platform->messages.calls.size(), 1);
    EXPECT_EQ(m_platform->messages.calls.front().text, kErrorText);
    EXPECT_TRUE(m_dialog->isVisible());

    // As typed the same file converts.
    click("Option4");
    click("Command2");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->outcome().text.size(), 32767 + 17);
}

TEST_F(TxtToHtmlTest, ReadyConvertsAWindows1252FileAsTyped)
{
    pickText(Fixture("cp1252.txt"));
    // Page settings are ignored while new page is off.
    click("Check2");
    find<QLineEdit>("Text2")->setText(QStringLiteral("Unused"));
    click("Check2");
    click("Command2");
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog->isVisible());
    const ConverterOutcome outcome = m_dialog->outcome();
    EXPECT_FALSE(outcome.newPage);
    EXPECT_EQ(outcome.text, QStringLiteral("<pre>\r\nCaf\u00e9 & cr\u00e8me 5\u20ac\r\nsecond "
                                           "line\r\n\r\n</pre>\r\n"));
}

TEST_F(TxtToHtmlTest, ReadyEscapesAWindows1252FileInACentredParagraph)
{
    pickText(Fixture("cp1252.txt"));
    click("Option3");
    find<QComboBox>("Combo5")->setCurrentText(QStringLiteral("center"));
    click("Command2");
    ASSERT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->outcome().text,
              QStringLiteral("<p align=\"center\">\r\nCaf&eacute;&nbsp;&amp;&nbsp;cr&egrave;me"
                             "&nbsp;5\u20ac<br>\nsecond&nbsp;line<br>\n\r\n</p>\r\n"));
}

TEST_F(TxtToHtmlTest, ReadyDetectsLinksInAUtf8File)
{
    pickText(Fixture("utf8.txt"));
    click("Option3");
    click("Check1");
    click("Command2");
    ASSERT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->outcome().text,
              QStringLiteral("<p align=\"left\">\r\n&Uuml;berblick: see <a href=\"www.example.org\">"
                             "www.example.org</a> now\nn&auml;chste Zeile\n\r\n</p>\r\n"));
}

TEST_F(TxtToHtmlTest, NewPageWithAnImageBackgroundAndNoTitle)
{
    pickText(Fixture("utf8.txt"));
    click("Check2");
    click("Option2");
    find<QComboBox>("Combo2")->setCurrentText(QStringLiteral("Navy"));
    click("Command2");
    ASSERT_EQ(m_dialog->result(), QDialog::Accepted);
    const ConverterOutcome outcome = m_dialog->outcome();
    EXPECT_TRUE(outcome.newPage);
    const QString body = QStringLiteral(
        "<pre>\r\n\u00dcberblick: see www.example.org now\nn\u00e4chste Zeile\n\r\n</pre>\r\n");
    EXPECT_EQ(outcome.text,
              QStringLiteral(
                  "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                  "<HTML>\r\n<HEAD>\r\n"
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
                  "<TITLE></TITLE>\r\n"
                  "<META name=\"description\" content=\"Personal page\">\r\n"
                  "<META name=\"author\" content=\"Quillet v2.5\">\r\n"
                  "</head>\r\n"
                  "<body background=\"\" text=\"Navy\" link=\"Blue\" vlink=\"Red\">\r\n")
                  + body + QStringLiteral("\r\n</body>\r\n</html>\r\n"));
}

TEST_F(TxtToHtmlTest, CancelAndEscapeCloseWithoutAnOutcome)
{
    pickText(Fixture("cp1252.txt"));
    click("Command3");
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(m_dialog->outcome().text.isEmpty());

    TxtToHtml second(m_services);
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_EQ(second.result(), QDialog::Rejected);
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());
}

TEST_F(TxtToHtmlTest, EnterPressesReady)
{
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    ASSERT_EQ(m_platform->messages.calls.size(), 1);
    EXPECT_EQ(m_platform->messages.calls.front().caption, QStringLiteral("Error"));
    EXPECT_TRUE(m_dialog->isVisible());
}

} // namespace
} // namespace pagewick
