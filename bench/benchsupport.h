#pragma once
// What the benchmarks share: generated pages, medians, process figures (resident memory,
// heap, CPU time), the event loop run until the screen is drawn, and the one way every
// program reports the rows of the table that bench/run-all prints at the end of `make bench`.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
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

// A figure measured over several runs; a figure measured once has runs == 1.
struct Stats {
    double median = 0;
    double worst = 0;
    double best = 0;
    int runs = 0;
};

inline Stats summarise(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back(), values.front(), int(values.size())};
}

// A figure that is one value: memory, CPU, a count.
inline Stats single(double value)
{
    return {value, value, value, 1};
}

inline double elapsedMs(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Milliseconds f takes, over runs runs.
template <typename F> Stats timeIt(int runs, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        ms.push_back(elapsedMs(timer));
    }
    return summarise(ms);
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

// The table ---------------------------------------------------------------------------------
//
// Each program reports its headline figures as rows of one table, which bench/run-all prints
// once every program has run: the figure, its target, the measured median and worst, and the
// ratio to a peer measured on the same input in the same run. A row is a line of its own in
// the program's output: "@row" and six tab-separated fields (figure, target, median, worst,
// peers, verdict), all formatted here. The program's own detail stays around the rows.

struct Target {
    enum class Of { Nothing, Median, Worst, Value, Ratio };
    Of of = Of::Nothing;
    double limit = 0;
    bool strict = false; // "<" rather than "<="

    static Target medianAtMost(double limit) { return {Of::Median, limit, false}; }
    static Target medianBelow(double limit) { return {Of::Median, limit, true}; }
    static Target worstAtMost(double limit) { return {Of::Worst, limit, false}; }
    static Target worstBelow(double limit) { return {Of::Worst, limit, true}; }
    // For a figure that is one value.
    static Target atMost(double limit) { return {Of::Value, limit, false}; }
    static Target below(double limit) { return {Of::Value, limit, true}; }
    // For the ratio of the median to the first peer's.
    static Target ratioAtMost(double limit) { return {Of::Ratio, limit, false}; }
};

// The same figure of something else on the same input: tidy, a bare control, a plain scan.
struct Peer {
    std::string name;
    double median = 0;
};

// A number with as many decimals as its size deserves.
inline std::string formatNumber(double value)
{
    const double size = std::fabs(value);
    const int decimals = size >= 100 ? 0 : size >= 10 ? 1 : size >= 1 ? 2 : 3;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline std::string withUnit(double value, const char* unit)
{
    return formatNumber(value) + " " + unit;
}

// A target's limit as it was written: 16, 0.3, 1.1.
inline std::string formatLimit(double limit, const char* unit = nullptr)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", limit);
    return unit ? std::string(text) + " " + unit : std::string(text);
}

// Prints one row of the table; unit follows every value ("ms", "MB", "%").
inline void reportRow(const std::string& figure, const char* unit, const Stats& s,
                      const Target& target = {}, const std::vector<Peer>& peers = {})
{
    const char* op = target.strict ? "< " : "<= ";
    std::string goal;
    double measured = 0;
    switch (target.of) {
    case Target::Of::Nothing:
        break;
    case Target::Of::Median:
        goal = "median " + (op + formatLimit(target.limit, unit));
        measured = s.median;
        break;
    case Target::Of::Worst:
        goal = "worst " + (op + formatLimit(target.limit, unit));
        measured = s.worst;
        break;
    case Target::Of::Value:
        goal = op + formatLimit(target.limit, unit);
        measured = s.median;
        break;
    case Target::Of::Ratio:
        goal = std::string("ratio ") + op + formatLimit(target.limit);
        measured
            = peers.empty() || peers.front().median == 0 ? NAN : s.median / peers.front().median;
        break;
    }
    std::string against;
    for (const Peer& peer : peers) {
        if (!against.empty())
            against += "; ";
        against += peer.name + " " + withUnit(peer.median, unit) + ": x"
            + (peer.median == 0 ? std::string("?") : formatNumber(s.median / peer.median));
    }
    std::string verdict;
    if (target.of != Target::Of::Nothing) {
        const bool met = !std::isnan(measured)
            && (target.strict ? measured < target.limit : measured <= target.limit);
        verdict = met ? "met" : "MISSED";
    }
    std::printf("@row\t%s\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), goal.c_str(),
                withUnit(s.median, unit).c_str(),
                s.runs > 1 ? withUnit(s.worst, unit).c_str() : "-", against.c_str(),
                verdict.c_str());
    std::fflush(stdout);
}

} // namespace pagewick::bench
