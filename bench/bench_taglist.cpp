// The tag reference list as a person meets it: Space pressed in the editor of the main window
// until the list has painted its entries, and the whole keystroke (list opened, closed with
// Space, the space typed, its key release recorded in the history) until the next keystroke
// could start. On documents from 1 KB to 64 MB, so that a cost growing with the document
// would show. Prints median and worst; not a test.

#include "benchsupport.h"
#include "shownmainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

QString makeDocument(qsizetype chars)
{
    QString text;
    text.reserve(chars + 128);
    for (int line = 0; text.size() < chars; ++line)
        text += QStringLiteral("<p class=\"row\">Line ") + QString::number(line)
            + QStringLiteral(" of the page, with <b>some</b> markup in it.</p>\r\n");
    text.truncate(chars);
    return text;
}

// Notes the first paint of the list's entries and then answers the list with Space.
class FirstPaint : public QObject {
public:
    QElapsedTimer* clock = nullptr;
    double paintedMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && paintedMs < 0 && watched->parent()
            && watched->parent()->objectName() == QLatin1String("tagList")) {
            paintedMs = double(clock->nsecsElapsed()) / 1e6;
            auto* list = static_cast<QListWidget*>(watched->parent());
            QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Space); });
        }
        return false;
    }
};

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("   %-44s median %7.2f ms   worst %7.2f ms\n", what, ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ShownMainWindow shown;
    if (!shown.show())
        return 1;
    MainWindow& window = shown.window;
    ExactTextEdit* editor = shown.editor();

    FirstPaint watcher;
    app.installEventFilter(&watcher);
    const struct {
        const char* label;
        qsizetype chars;
    } sizes[] = {{"1 KB", 1 << 10}, {"1 MB", 1 << 20}, {"10 MB", 10 << 20}, {"64 MB", 64 << 20}};
    for (const auto& size : sizes) {
        editor->setWholeText(makeDocument(size.chars));
        editor->setCaretPosition(int(size.chars / 2));
        QCoreApplication::processEvents();
        std::printf("== Tag list on a %s document\n", size.label);
        std::vector<double> shown, keystroke;
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer clock;
            watcher.clock = &clock;
            watcher.paintedMs = -1;
            clock.start();
            QTest::keyClick(editor, Qt::Key_Space);
            QCoreApplication::processEvents(); // the repaint the next keystroke would wait for
            keystroke.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (watcher.paintedMs < 0) {
                std::puts("   the list never painted");
                return 1;
            }
            shown.push_back(watcher.paintedMs);
        }
        // The same keystroke without the list, for comparison: a letter typed and recorded.
        std::vector<double> letter;
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(editor, Qt::Key_X);
            QCoreApplication::processEvents();
            letter.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        report("Space to the list painted:", shown);
        if (size.chars == 10 << 20)
            reportRow("tag list: Space to the list shown, 10 MB", "ms", summarise(shown));
        report("whole keystroke (open, Space, typed, recorded):", keystroke);
        report("a letter typed and recorded, no list:", letter);
        window.workspace().current().changed = false;
    }
    return 0;
}
