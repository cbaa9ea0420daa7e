/*
 * Runs a find, optionally with replace, across the files of a site folder on several threads.
 * findInFiles checks the folder and the expression, keeps the files whose names fit the patterns,
 * and hands each to a worker with its own TextSearch. Matches are counted per file, and only the
 * first listLimit across all files are described with line, column and context. A replaceAll
 * result is packed into a FileReplacement together with the original length and hash, so fits can
 * later tell whether applyTo may still be used. Results reach request.found under a mutex, while
 * the totals are atomics.
 */
#include "site/findinfiles.h"

#include "validator/placetracker.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace pagewick {

bool FileReplacement::fits(const QString& text) const
{
    // Only length and qHash are compared, not the text itself.
    return text.size() == originalLength && qHash(text) == originalHash;
}

QString FileReplacement::applyTo(const QString& text) const
{
    QString changed = text;
    changed.replace(changedStart, changedLength, changedText);
    return changed;
}

namespace {

// How much of a line is shown around a match: a minified page is one long line.
constexpr qsizetype kContextBefore = 60;
constexpr qsizetype kContextMatch = 200;
constexpr qsizetype kContextAfter = 100;

FoundMatch describe(const QString& text, const TextMatch& match, PlaceTracker& places)
{
    FoundMatch found;
    found.offset = match.start;
    found.length = match.length;
    places.moveTo(match.start);
    found.line = places.line();
    found.column = places.column();

    qsizetype lineEnd = match.start;
    // Looking for the line end stops 300 characters past the match start, so a minified one-line
    // page is not scanned to its end.
    const qsizetype limit = std::min(text.size(), match.start + kContextMatch + kContextAfter);
    while (lineEnd < limit && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
        ++lineEnd;
    qsizetype from = std::max(places.lineStart(), match.start - kContextBefore);
    // Starting on a low surrogate would split a pair, so the cut moves one character right.
    if (from > places.lineStart() && text[from].isLowSurrogate())
        ++from;
    // Example: a match at 1000 of length 10, on a line from 0 that is longer than 1300, gives
    // lineEnd 1300 and from 940. Then shown is 10 and to is 1110: a 170-character context with
    // contextStart 60.
    const qsizetype shown = std::min({match.length, kContextMatch, lineEnd - match.start});
    qsizetype to = std::min(lineEnd, match.start + shown + kContextAfter);
    // Ending after a high surrogate would split a pair, so the cut moves one character left.
    if (to > match.start + shown && text[to - 1].isHighSurrogate())
        --to;
    found.context = text.sliced(from, to - from);
    found.contextStart = match.start - from;
    found.contextLength = shown;
    return found;
}

} // namespace

FindInFilesSummary findInFiles(const FindInFilesRequest& request, SiteRun& run)
{
    FindInFilesSummary summary;
    if (const auto why = notASiteFolder(request.folder)) {
        summary.error = *why;
        return summary;
    }
    // This probe only validates the expression, so a bad pattern is reported before any file is
    // listed or read.
    const TextSearch probe(request.pattern, request.options);
    if (!probe.isValid()) {
        summary.error = probe.error();
        return summary;
    }
    run.reportProgress(0, 0);
    const SiteFolder site(request.folder, run);
    const FileNamePatterns patterns(request.filePatterns);
    QStringList files;
    const QString prefix = site.root().endsWith(u'/') ? site.root() : site.root() + u'/';
    for (const QString& file : site.files())
        if (patterns.matches(file.sliced(file.lastIndexOf(u'/') + 1)))
            files.append(prefix + file);
    const OpenTexts openTexts = withSitePaths(request.openTexts);

    // Each thread matches with an expression of its own.
    const int threads = siteThreadCount();
    // Workers pick a search by their worker number, which must therefore stay below threads.
    std::vector<std::unique_ptr<TextSearch>> searches;
    for (int i = 0; i < threads; ++i)
        searches.push_back(std::make_unique<TextSearch>(request.pattern, request.options));

    QMutex lock;
    std::atomic<qsizetype> done = 0;
    std::atomic<qsizetype> withMatches = 0;
    std::atomic<qsizetype> matches = 0;
    // Each match takes a ticket, and a negative old value means it is listed. With listLimit 2,
    // tickets -2 and -1 are listed, and a third match leaves unlisted at 1, so listFull is true.
    // Which matches are listed depends on thread timing.
    std::atomic<qsizetype> unlisted = -request.listLimit; // below 0: room in the list
    forEachIndex(
        files.size(), run,
        [&](qsizetype index, int worker) {
            const QString& path = files[index];
            const SiteText text = readSiteText(path, openTexts, request.access);
            if (!text.text) {
                // The mutex guards the skipped list and serializes the found callback.
                const QMutexLocker locked(&lock);
                summary.skipped.append({path, text.error});
            } else {
                const TextSearch& search = *searches[std::size_t(worker)];
                FileMatches file;
                file.path = path;
                PlaceTracker places(*text.text);
                search.forEachMatch(*text.text, [&](const TextMatch& match) {
                    ++file.count;
                    if (unlisted.fetch_add(1, std::memory_order_relaxed) < 0)
                        file.matches.append(describe(*text.text, match, places));
                    return true;
                });
                if (file.count > 0) {
                    if (request.replacement) {
                        const ReplaceAllResult replaced
                            = search.replaceAll(*text.text, *request.replacement);
                        file.replacement = FileReplacement{
                            replaced.changedStart, replaced.changedLength, replaced.changedText,
                            text.text->size(), qHash(*text.text)};
                    }
                    ++withMatches;
                    matches += file.count;
                    if (request.found) {
                        const QMutexLocker locked(&lock);
                        request.found(std::move(file));
                    }
                }
            }
            // done counts skipped files as well as searched ones.
            run.reportProgress(++done, files.size());
        },
        threads);

    // Threads append skipped files in any order; sorting makes the result stable.
    std::sort(summary.skipped.begin(), summary.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.path < b.path; });
    summary.cancelled = run.isCancelled();
    // After a cancel this is the number of files handled, not the number listed.
    summary.files = done;
    summary.filesWithMatches = withMatches;
    summary.matches = matches;
    summary.listFull = unlisted > 0;
    return summary;
}

} // namespace pagewick
