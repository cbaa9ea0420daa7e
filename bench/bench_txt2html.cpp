// The converter on text files from 64 KB to 60 MB: read the file, decode it, run the passes the
// settings select. Prints the median of several runs per size, so a cost that grows faster
// than the text shows as a slope; the 10 MB text with every pass is the table's row. Not a
// test.

#include "benchsupport.h"

#include "txt2html/converter.h"
#include "workspace/fileio.h"
#include "text/textcodec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

// Prose with spaces, line ends, Latin-1 letters, markup characters and an address or two in
// every few lines, the things each pass has work to do on.
QByteArray makeText(qsizetype bytes)
{
    const QByteArray lines[] = {
        "Dear friends, the caf\xe9 opens at nine & closes \"late\" <mostly>.\r\n",
        "See www.example.com/menu or write to mailto:owner@example.com today.\r\n",
        "Plain words follow one another without anything special in them at all.\r\n",
        "Prices: 3 \xa3 for tea, 4 \xa3 for coffee; see http://example.org/prices now.\r\n",
    };
    QByteArray text;
    text.reserve(bytes + 100);
    for (int n = 0; text.size() < bytes; ++n)
        text += lines[n % 4];
    text.truncate(bytes);
    return text;
}

struct Mode {
    const char* name;
    Formatting formatting;
    bool links;
    bool convert = true; // false: only read and decode, the part before any pass
};

} // namespace

int main()
{
    QTemporaryDir dir;
    const Mode modes[] = {
        {"(read+decode only)", Formatting::Preformatted, false, false},
        {"as typed", Formatting::Preformatted, false},
        {"as typed + links", Formatting::Preformatted, true},
        {"simple <p>", Formatting::Paragraph, false},
        {"simple <p> + links", Formatting::Paragraph, true},
    };
    std::printf("%-10s %-20s %12s %12s %14s\n", "text", "formatting", "median ms", "worst ms",
                "result chars");
    for (const qsizetype size :
         {qsizetype(64) << 10, kOneMB, 4 * kOneMB, 10 * kOneMB, 16 * kOneMB, 60 * kOneMB}) {
        const QString path = dir.filePath(QStringLiteral("text.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeText(size)) != size) {
            std::puts("cannot write the text file");
            return 1;
        }
        file.close();
        for (const Mode& mode : modes) {
            ConversionOptions settings;
            settings.formatting = mode.formatting;
            settings.detectLinks = mode.links;
            std::vector<double> ms;
            qsizetype chars = 0;
            const int runs = size > 16 * kOneMB ? 3 : 7;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer t;
                t.start();
                const ReadResult read = readWholeFile(path);
                if (!read.bytes) {
                    std::puts("cannot read the text file");
                    return 1;
                }
                const QString text = decodeDocument(*read.bytes).text;
                chars = mode.convert ? convertText(text, settings).text.size() : text.size();
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const Stats s = summarise(ms);
            std::printf("%7lld KB %-20s %12.1f %12.1f %14lld\n", static_cast<long long>(size >> 10),
                        mode.name, s.median, s.worst, static_cast<long long>(chars));
            if (size == 10 * kOneMB && mode.formatting == Formatting::Paragraph && mode.links)
                reportRow("converter, 10 MB text, <p> and links", "ms", s,
                          Target::medianBelow(1000));
        }
    }
    return 0;
}
