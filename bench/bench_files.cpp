// Open and show a 10 MB page, and save it: the figures a person waits for.
// Prints median and worst of several runs; not a test.

#include "editor/exacttextedit.h"
#include "workspace/fileio.h"
#include "workspace/textcodec.h"

#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pagewick;
using pagewick::bench::makePage;

namespace {

void report(const char* what, const std::vector<double>& ms)
{
    const bench::Stats s = bench::summarise(ms);
    std::printf("%-40s median %8.1f ms   worst %8.1f ms   (%zu runs)\n", what, s.median, s.worst,
                ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.htm");
    const QByteArray page = makePage(10 * 1024 * 1024);
    if (writeFileAtomically(path, page)) {
        std::puts("cannot write the test page");
        return 1;
    }
    std::printf("page: %lld bytes\n", static_cast<long long>(page.size()));

    ExactTextEdit edit;
    edit.resize(900, 700);
    edit.show();
    std::vector<double> open, save, read;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const DecodedText decoded = decodeDocument(*readWholeFile(path).bytes);
        edit.setWholeText(decoded.text);
        QApplication::processEvents(); // lay out and paint the first screen
        open.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QString text = edit.wholeText();
        read.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const auto bytes = encodeDocument(edit.wholeText() + QStringLiteral("\r\n"),
                                          decoded.encoding, decoded.bom);
        if (!bytes || writeFileAtomically(dir.filePath("saved.htm"), *bytes)) {
            std::puts("save failed");
            return 1;
        }
        save.push_back(t.nsecsElapsed() / 1e6);
    }
    report("open and show 10 MB (target 500 ms)", open);
    report("save 10 MB (target 200 ms)", save);
    report("read the editor's whole text, 10 MB", read);
    return 0;
}
