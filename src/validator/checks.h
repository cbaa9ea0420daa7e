#pragma once
// The fifteen checks of a validator run. Each one is a pure function of the text: it counts
// forms with countForms (one pass, driving the progress sink from 0 to n) and returns its
// report entries in report order, possibly none. No check looks at order or nesting.

#include "validator/progresssink.h"

#include <QString>
#include <QStringList>
#include <array>

namespace pagewick {

using CheckFunction = QStringList (*)(const QString& text, ProgressSink& progress);

// "<" against ">".
QStringList checkAngleBrackets(const QString& text, ProgressSink& progress);
// Exactly one opening and one closing tag of the four structural elements.
QStringList checkHtmlTags(const QString& text, ProgressSink& progress);
QStringList checkHeadTags(const QString& text, ProgressSink& progress);
QStringList checkTitleTags(const QString& text, ProgressSink& progress);
QStringList checkBodyTags(const QString& text, ProgressSink& progress);
// Paired tags, one check per length of the element name.
QStringList checkOneLetterTags(const QString& text, ProgressSink& progress);
QStringList checkTwoLetterTags(const QString& text, ProgressSink& progress);
QStringList checkThreeLetterTags(const QString& text, ProgressSink& progress);
QStringList checkFourLetterTags(const QString& text, ProgressSink& progress);
QStringList checkFiveLetterTags(const QString& text, ProgressSink& progress);
QStringList checkSixLetterTags(const QString& text, ProgressSink& progress);
QStringList checkSevenLetterTags(const QString& text, ProgressSink& progress);
QStringList checkEightLetterTags(const QString& text, ProgressSink& progress);
QStringList checkTenLetterTags(const QString& text, ProgressSink& progress);
// "<!--" against "-->".
QStringList checkComments(const QString& text, ProgressSink& progress);

// One group of paired elements: the names in the order their entries are reported (which is
// deliberately not alphabetical).
struct PairedTagGroup {
    QString caption;
    QStringList elements;
};

// The nine groups, in run order (checkOneLetterTags ... checkEightLetterTags, checkTenLetterTags).
const std::array<PairedTagGroup, 9>& pairedTagGroups();

// Balances opening ("<t>", "<t ") against closing ("</t>") tags of every element of the group.
QStringList checkPairedTags(const QString& text, const PairedTagGroup& group,
                            ProgressSink& progress);

// A run: the caption shown while a step runs and the check it runs.
struct ValidatorStep {
    QString caption;
    CheckFunction check;
};

inline constexpr int kValidatorStepCount = 15;

const std::array<ValidatorStep, kValidatorStepCount>& validatorSteps();

// Every step in order, all entries together.
QStringList runAllChecks(const QString& text, ProgressSink& progress);

} // namespace pagewick
