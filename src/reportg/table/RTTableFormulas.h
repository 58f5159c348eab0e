#pragma once
// The expression texts a built table writes into its report: alternate grey
// rows, the per-record colour, linked group breaks, page-break counts and
// the repeated group value of the take-back band.
#include "reportg/model/base/RGValueKinds.h"

#include <QString>

class TRGCustomField;

// Light grey of alternate rows, RGB(230, 230, 230) (15132390).
constexpr int rtGrayLineColor = 0xE6E6E6;
// White, the colour of the other rows (16777215).
constexpr int rtWhiteLineColor = 0xFFFFFF;

// True on every other occurrence of the iteration of component name
// iterationName.
QString rtGrayedLineCondition(const QString &iterationName);
// The colour of a record: the value of backColorField (its application
// name) unless it is -1, else white, or with grayedLines white and grey
// in turn.
QString rtUserColorFormula(const QString &backColorField, const QString &iterationName, bool grayedLines);
// One term of a linked group break: the value of field in the iteration of
// component name iterationName, made text for numbers and dates so that
// the terms join as text.
QString rtLinkedBreakTerm(const QString &iterationName, const TRGCustomField &field);
// The break of a linked group: the previous break and this group's field
// joined with " + ". A calculated previous break brings its own formula.
QString rtLinkedBreakFormula(const QString &iterationName, const TRGCustomField &previousBreak,
                             const TRGCustomField &field);
// Condition of a group's page break on the count of its values: the first
// group breaks from its second value, the others from their first.
QString rtNewPageCondition(const QString &countName, bool firstGroup);
// A linked break formula shown with " / " between its terms.
QString rtTakeBackFormula(const QString &breakFormula);
// The path of group captions with caption appended; a ":" closing an
// earlier caption becomes "/ ".
QString rtAppendCaptionPath(const QString &path, const QString &caption);
// Condition of what the take-back band shows: from the second page on.
QString rtTakeBackCondition();
