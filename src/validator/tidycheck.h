#pragma once
// Tidy's diagnostics of a page, in process: the library reads a copy of the text and says
// what it finds wrong; its own output (the page tidied) is never made, and nothing is
// written anywhere. Each diagnostic becomes a Problem at the exact place in the document text
// that tidy's line and column name.

#include "validator/problem.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <atomic>

namespace pagewick {

struct TidyOptions {
    bool warnings = true; // tidy's warnings besides its errors
    // Tidy's accessibility checks: 0 none, 1 to 3 their priorities (3 checks the most).
    int accessibility = 0;
    bool info = false; // tidy's notes ("missing optional end tag </li>")
};

// The document type a page declares in its <!DOCTYPE>, before its first element.
struct DeclaredDocumentType {
    bool html5 = true;   // none declared, or <!DOCTYPE html>: checked as HTML5
    QString declaration; // the declaration as written, or empty when there is none
};

DeclaredDocumentType declaredDocumentType(QStringView text);

struct TidyResult {
    QList<Problem> problems; // in document order
    // Tidy read the whole page: false when the run was cancelled, or when tidy gave up; then
    // problems are only those found so far.
    bool complete = false;
    QString failure; // why tidy could not check the page, or empty
};

// Runs tidy over text with the document type it declares. When cancel becomes true the run
// stops soon (tidy is told the page ends there) and returns what it has, incomplete. Safe to
// run on any thread, several at once.
TidyResult runTidy(QStringView text, const TidyOptions& options = {},
                   const std::atomic<bool>* cancel = nullptr);

} // namespace pagewick
