#pragma once
// Find and replace in every file of a folder whose name fits the patterns, by the find bar's
// own rules (match case, whole word, regular expression). Replace writes nothing: it says,
// for each file, how its text changes, so that the editor can open the file as a changed
// document and the user decides whether to save it.

#include "site/siterun.h"
#include "site/sitefiles.h"
#include "text/textsearch.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace pagewick {

struct FoundMatch {
    qsizetype offset = 0; // in the file's text
    qsizetype length = 0;
    int line = 0; // from 1, as the status bar counts
    int column = 0;
    // The line around the match, cut around it when the line is long, and where the match
    // stands in it (the part of the match that fits).
    QString context;
    qsizetype contextStart = 0;
    qsizetype contextLength = 0;
};

// How replacing every match changes a file's text: the text from changedStart, of
// changedLength characters, becomes changedText (one edit, one Undo). originalLength and
// originalHash tell whether a text is still the one the replacement was made for.
struct FileReplacement {
    qsizetype changedStart = 0;
    qsizetype changedLength = 0;
    QString changedText;
    qsizetype originalLength = 0;
    size_t originalHash = 0;

    bool fits(const QString& text) const;
    // The new text of the file; text must fit.
    QString applyTo(const QString& text) const;
};

struct FileMatches {
    QString path;              // clean absolute path
    qsizetype count = 0;       // matches in the file
    QList<FoundMatch> matches; // in text order; fewer than count once the list is full
    std::optional<FileReplacement> replacement; // for Replace in files
};

struct SkippedFile {
    QString path;
    QString reason;
};

struct FindInFilesRequest {
    QString folder;
    QString filePatterns = QStringLiteral("*.htm;*.html;*.css");
    QString pattern;
    SearchOptions options;
    std::optional<QString> replacement; // set for Replace in files
    OpenTexts openTexts;
    FileAccess access;
    // Matches listed with their line in all; those beyond are counted only.
    qsizetype listLimit = 10000;
    // Called with each file that has matches, from the threads of the search, one call at a
    // time.
    std::function<void(FileMatches)> found;
};

struct FindInFilesSummary {
    QString error; // why the search could not run at all: no such folder, a bad expression
    bool cancelled = false;
    qsizetype files = 0; // files searched
    qsizetype filesWithMatches = 0;
    qsizetype matches = 0;
    bool listFull = false;      // more matches were found than listed
    QList<SkippedFile> skipped; // files that could not be read, sorted by path
};

// Searches every file of the folder and the folders below it (hidden ones left out) on
// threads of its own, the calling thread among them; returns when all are done or the run
// is cancelled. Nothing is written.
FindInFilesSummary findInFiles(const FindInFilesRequest& request, SiteRun& run);

} // namespace pagewick
