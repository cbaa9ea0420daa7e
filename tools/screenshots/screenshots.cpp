// Takes the pictures of the user guide: the main window and every dialog, as a person sees
// them in a real X server with a window manager (their frames included). Run it through
// scripts/screenshots, which starts the X server; the pictures go to the folder given.
// With --dark it takes the main window and three dialogs in dark colours instead.

#include "app/darkcolours.h"
#include "app/commandids.h"
#include "app/findcommands.h"
#include "app/mainwindow.h"
#include "app/markupcommands.h"
#include "app/problemscommands.h"
#include "app/sitecommands.h"
#include "app/toolcommands.h"
#include "app/splashwindow.h"
#include "editor/editorwindow.h"
#include "editor/markuptarget.h"
#include "editor/navigatorwindow.h"
#include "markup/ui/moviedialog.h"
#include "platform/qt/qtservices.h"
#include "editor/findbar.h"
#include "site/ui/sitepanel.h"
#include "validator/pagechecker.h"
#include "validator/ui/problemspanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>

using namespace pagewick;

namespace {

QString g_folder;

// The window as it stands on the screen, frame and all.
void save(QWidget* window, const QString& name)
{
    QTest::qWait(400); // let the window manager frame it and the window paint
    // The window system's own idea of the frame, title bar included.
    const QRect frame = window->windowHandle() ? window->windowHandle()->frameGeometry()
                                               : window->frameGeometry();
    const QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                      frame.height());
    const QString path = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    if (!shot.save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Runs a command that opens a modal window, takes its picture and closes it.
void shootCommand(MainWindow& window, const char* command, const QString& name)
{
    QTimer::singleShot(300, [name] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            std::fprintf(stderr, "no window opened for %s\n", qPrintable(name));
            return;
        }
        save(dialog, name);
        dialog->close();
    });
    window.command(CommandId(command))->trigger();
}

// A page that shows what the editor is for, with a few mistakes for the checks to find.
const QString kSamplePage = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<HTML>\r\n<HEAD>\r\n<TITLE>Orchard notes</TITLE>\r\n"
    "<META name=\"description\" content=\"page description\">\r\n"
    "<style type=\"text/css\">\r\n  h1 { color: Navy; }\r\n</style>\r\n"
    "</head>\r\n<body>\r\n<h1>Apple varieties</h1>\r\n"
    "<!-- planted in spring -->\r\n"
    "<p align=\"left\">Early <b>Discovery</b>, late <i>Bramley</b></i>.</p>\r\n"
    "<a name=\"\" href=\"http://www.example.org/apples\" target=\"_blank\">More &amp; more</a>\r\n"
    "<table border=\"0\" cellpadding=\"5\" cellspacing=\"5\" bgcolor=\"Silver\">\r\n"
    "        <tr>\r\n              <td>\r\n                   Row #1 Cell #1\r\n"
    "              </td>\r\n        </tr>\r\n</table>\r\n<div>\r\n"
    "</BODY>\r\n</HTML>\r\n");

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pagewick"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder for the pictures> [--dark]\n", argv[0]);
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    const bool dark = argc > 2 && QByteArray(argv[2]) == "--dark";
    if (dark)
        useDarkColours();

    // A small site for the navigator to show.
    const QString site = QDir::temp().filePath(QStringLiteral("pagewick-screenshots/site"));
    QDir().mkpath(site);
    for (const char* name : {"index.htm", "apples.htm", "pears.html", "notes.txt"}) {
        QFile f(QDir(site).filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(kSamplePage.toUtf8());
    }

    if (!dark) {
        SplashWindow splash;
        splash.show();
        save(&splash, QStringLiteral("splash"));
        splash.close();
    }

    QtPlatform platform;
    MainWindow window(platform.services());
    window.start();
    window.navigatorWindow()->showFolder(site);
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the main window did not show\n");
    window.editorWindow()->setWholeText(kSamplePage);
    window.workspace().setSlotChanged(window.workspace().currentNumber(), false);
    if (dark) {
        // Inserts in their own colours, then the syntax colours and the find bar.
        window.editorWindow()->editor->setCaretPosition(0);
        window.command(commands::kLineBreak)->trigger();
        window.command(commands::kNoBreakingSpace)->trigger();
        window.markup().target().insertSnippet(QStringLiteral("<!-- a comment -->\r\n"),
                                            QColor(190, 2, 202));
        window.markup().target().insertSnippet(QStringLiteral("<hr width=\"100%\">\r\n"),
                                            QColor(40, 40, 254));
        save(&window, QStringLiteral("dark-main-window"));
        window.command(commands::kSyntaxColours)->trigger();
        window.command(commands::kReplace)->trigger();
        save(&window, QStringLiteral("dark-find-and-colours"));
        shootCommand(window, "anchor", QStringLiteral("dark-link"));
        shootCommand(window, "tableMaker", QStringLiteral("dark-table-maker"));
        shootCommand(window, "validate", QStringLiteral("dark-validator"));
        for (int s = 1; s <= window.workspace().slotCount(); ++s)
            window.workspace().slot(s).changed = false;
        return 0;
    }
    save(&window, QStringLiteral("main-window"));

    // The document tabs: three pages of the site open beside the start-up document, the
    // second one changed.
    window.openFiles({QDir(site).filePath(QStringLiteral("index.htm")),
                      QDir(site).filePath(QStringLiteral("apples.htm")),
                      QDir(site).filePath(QStringLiteral("pears.html"))});
    window.workspace().setSlotChanged(3, true);
    save(&window, QStringLiteral("document-tabs"));
    for (int s = window.workspace().slotCount(); s > 1; --s) {
        window.workspace().slot(s).changed = false;
        window.workspace().showDocument(s);
        window.workspace().closeCurrent();
    }
    window.editorWindow()->setWholeText(kSamplePage);
    window.workspace().setSlotChanged(window.workspace().currentNumber(), false);

    // The editing view: line numbers, the caret's line and its matching tag, white space and
    // line ends, the element path in the status bar; and the Preferences dialog.
    window.command(commands::kShowWhiteSpace)->trigger();
    const int inCell = int(kSamplePage.indexOf(QStringLiteral("<td>"))) + 2;
    window.editorWindow()->editor->setCaretPosition(inCell);
    save(&window, QStringLiteral("editing-view"));
    window.command(commands::kShowWhiteSpace)->trigger();
    shootCommand(window, "preferences", QStringLiteral("preferences"));

    // The Problems panel once the check F7 starts (on a worker) is in.
    window.command(commands::kCheckNesting)->trigger();
    if (!QTest::qWaitFor(
            [&] { return window.problems().checker().status() == PageChecker::Status::Current; },
            10000))
        std::fprintf(stderr, "the check of the sample page did not end\n");
    save(&window, QStringLiteral("problems-panel"));

    window.command(commands::kSyntaxColours)->trigger();
    window.command(commands::kReplace)->trigger();
    save(&window, QStringLiteral("find-and-colours"));

    struct Shot {
        const char* command;
        const char* name;
    };
    const Shot shots[] = {
        {"specialCharacters", "special-characters"},
        {"comment", "comment"},
        {"horizontalRule", "horizontal-rule"},
        {"anchor", "link"},
        {"image", "image"},
        {"paragraph", "paragraph"},
        {"tableMaker", "table-maker"},
        {"styleSheet", "style-sheet"},
        {"rolloverButtons", "rollover-buttons"},
        {"macromediaMovies", "flash-or-shockwave"},
        {"aviMovie", "avi"},
        {"activeX", "activex"},
        {"validate", "validator"},
        {"textToHtml", "text-to-html"},
        {"clipboardBank", "clipboard-bank"},
        {"goToLine", "go-to-line"},
        {"about", "about"},
        {"open", "open"},
        {"saveAs", "save-as"},
    };
    for (const Shot& shot : shots)
        shootCommand(window, shot.command, QLatin1String(shot.name));

    MarkupTarget& target = window.markup().target();
    for (const MoviePlayer player : {MoviePlayer::Flash, MoviePlayer::Shockwave}) {
        MovieDialog dialog(player, platform.services(), target, &window);
        dialog.show();
        save(&dialog, player == MoviePlayer::Flash ? QStringLiteral("flash")
                                                   : QStringLiteral("shockwave"));
    }

    QTimer::singleShot(300, [] {
        if (QWidget* list = QApplication::activeModalWidget()) {
            save(list, QStringLiteral("tag-list"));
            list->close();
        }
    });
    window.markup().openTagList();

    // The link panel over a small site with a few links that lead nowhere.
    const QString links = QDir::temp().filePath(QStringLiteral("pagewick-screenshots/links"));
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(QDir(links).filePath(name)).path());
        QFile f(QDir(links).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    put(QStringLiteral("index.htm"),
        "<html><head><link rel=\"stylesheet\" href=\"css/site.css\"></head><body>\r\n"
        "<h1 id=\"top\">Orchard notes</h1>\r\n"
        "<p><a href=\"apples.htm\">Apples</a> | <a href=\"Pears.htm\">Pears</a> | "
        "<a href=\"plums.htm\">Plums</a></p>\r\n"
        "<img src=\"images/Orchard.JPG\" srcset=\"images/orchard.jpg 1x, "
        "images/orchard-big.jpg 2x\" alt=\"\">\r\n"
        "<p><a href=\"apples.htm#bramley\">Bramley</a> and "
        "<a href=\"file:///home/ann/site/news.htm\">news</a>.</p>\r\n"
        "<p><a href=\"http://www.example.org/apples\">More apples</a></p>\r\n"
        "</body></html>\r\n");
    put(QStringLiteral("apples.htm"),
        "<html><body>\r\n<h2 id=\"discovery\">Discovery</h2>\r\n"
        "<a href=\"index.htm#top\">Back</a>\r\n</body></html>\r\n");
    put(QStringLiteral("pears.htm"), "<html><body><a href=\"index.htm\">Back</a></body></html>");
    put(QStringLiteral("css/site.css"),
        "body { background: url(../images/leaves.png) }\r\n"
        "h1 { background: url(\"../images/Title.png\") }\r\n");
    put(QStringLiteral("images/orchard.jpg"), "jpg");
    put(QStringLiteral("images/title.png"), "png");
    if (window.problems().panel())
        window.problems().panel()->hide();
    if (window.find().findBar())
        window.find().findBar()->closeBar();
    window.navigatorWindow()->showFolder(links);
    window.command(commands::kCheckLinks)->trigger();
    if (SitePanel* panel = window.site().sitePanel()) {
        QSignalSpy finished(panel, &SitePanel::runFinished);
        if (panel->isRunning())
            finished.wait(10000);
        const QModelIndex index = panel->results()->indexOfPage(
            QFileInfo(QDir(links).filePath(QStringLiteral("index.htm"))).absoluteFilePath());
        const QModelIndex second = panel->results()->index(1, 0, index);
        // Room for the whole list under the page.
        QSplitter* splitter = window.editorWindow()->editorSplitter;
        QList<int> sizes = splitter->sizes();
        const int height = sizes[splitter->indexOf(window.editorWindow()->editor)]
            + sizes[splitter->indexOf(panel)];
        sizes[splitter->indexOf(window.editorWindow()->editor)] = height * 11 / 20;
        sizes[splitter->indexOf(panel)] = height * 9 / 20;
        splitter->setSizes(sizes);
        panel->resultsList->setCurrentIndex(second);
        panel->goToResult(second);
        panel->resultsList->setFocus();
        save(&window, QStringLiteral("link-panel"));
    }

    // The completion list, asked for with Ctrl+Space on a new HTML5 page.
    window.command(commands::kNewHtml5Page)->trigger();
    window.editorWindow()->editor->setSelectedExactText(
        QStringLiteral("<h1>Apple varieties</h1>\r\n<p>Early <b>Discovery</b>, late <"));
    window.command(commands::kComplete)->trigger();
    save(&window, QStringLiteral("completion-list"));

    // Nothing here is to be saved: leave without the Exit question.
    for (int s = 1; s <= window.workspace().slotCount(); ++s)
        window.workspace().slot(s).changed = false;
    return 0;
}
