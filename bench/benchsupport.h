#pragma once
// What the benchmarks share: generated pages, medians, process figures (resident memory,
// heap, CPU time), and the real main window on the offscreen platform with the scripted
// platform of tests/fakes, driven through the event loop as a user drives it.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace pagewick::bench {

constexpr qsizetype kOneMB = 1 << 20;

// An HTML page of exactly bytes bytes in CR LF lines, with a Windows-1252 é in every line.
inline QByteArray makePage(qsizetype bytes)
{
    QByteArray page = "<html>\r\n<head><title>big</title></head>\r\n<body>\r\n";
    page.reserve(bytes + 128);
    for (int n = 0; page.size() < bytes; ++n)
        page += "<p class=\"row\">Line " + QByteArray::number(n)
            + " of text with <b>bold</b> words &amp; caf\xe9 in it.</p>\r\n";
    page.truncate(bytes);
    return page;
}

// A minified page: one line of bytes bytes.
inline QByteArray makeOneLinePage(qsizetype bytes)
{
    QByteArray page = "<html><head><title>min</title></head><body>";
    page.reserve(bytes + 128);
    for (int n = 0; page.size() < bytes; ++n)
        page += "<div class=\"c" + QByteArray::number(n % 97) + "\"><a href=\"#"
            + QByteArray::number(n) + "\">item</a></div>";
    page.truncate(bytes - 14);
    page += "</body></html>";
    return page;
}

struct Stats {
    double median = 0;
    double worst = 0;
};

inline Stats summarise(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

inline double elapsedMs(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

inline double rssMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / double(kOneMB);
}

// Bytes malloc has handed out and not got back, mmapped blocks included.
inline double heapMB()
{
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / double(kOneMB);
}

inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Lets the event loop run everything waiting: the edit, the layout, the repaint.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace pagewick::bench
