#pragma once
// The fifteen checks of a validator run. Each one is a pure function of the text: it counts
// forms with CountForms (one pass, driving the progress sink from 0 to n) and returns its
// report entries in report order, possibly none. No check looks at order or nesting.

#include "validator/progresssink.h"

#include <QString>
#include <QStringList>
#include <array>

namespace pagewick {

using CheckFunction = QStringList (*)(const QString& text, ProgressSink& progress);

// "<" against ">".
QStringList cTag(const QString& text, ProgressSink& progress);
// Exactly one opening and one closing tag of the four structural elements.
QStringList cHTML(const QString& text, ProgressSink& progress);
QStringList cHEAD(const QString& text, ProgressSink& progress);
QStringList cTITLE(const QString& text, ProgressSink& progress);
QStringList cBODY(const QString& text, ProgressSink& progress);
// Paired tags, one check per length of the element name.
QStringList cOne(const QString& text, ProgressSink& progress);
QStringList cTwo(const QString& text, ProgressSink& progress);
QStringList cThree(const QString& text, ProgressSink& progress);
QStringList cFour(const QString& text, ProgressSink& progress);
QStringList cFive(const QString& text, ProgressSink& progress);
QStringList cSix(const QString& text, ProgressSink& progress);
QStringList cSeven(const QString& text, ProgressSink& progress);
QStringList cEight(const QString& text, ProgressSink& progress);
QStringList cTen(const QString& text, ProgressSink& progress);
// "<!--" against "-->".
QStringList cCom(const QString& text, ProgressSink& progress);

// One group of paired elements: the names in the order their entries are reported (which is
// deliberately not alphabetical).
struct PairedTagGroup {
    QString caption;
    QStringList elements;
};

// The nine groups, in run order (cOne ... cEight, cTen).
const std::array<PairedTagGroup, 9>& PairedTagGroups();

// Balances opening ("<t>", "<t ") against closing ("</t>") tags of every element of the group.
QStringList CheckPairedTags(const QString& text, const PairedTagGroup& group,
                            ProgressSink& progress);

// A run: the caption shown while a step runs and the check it runs.
struct ValidatorStep {
    QString caption;
    CheckFunction check;
};

inline constexpr int kValidatorStepCount = 15;

const std::array<ValidatorStep, kValidatorStepCount>& ValidatorSteps();

// Every step in order, all entries together.
QStringList RunAllChecks(const QString& text, ProgressSink& progress);

} // namespace pagewick
