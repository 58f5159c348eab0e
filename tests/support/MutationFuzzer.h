#pragma once
// A mutation fuzzer for the readers of outside files: each case is a seed
// changed a few times (bytes replaced, tokens of the format inserted, ranges
// cut, repeated or taken from another seed), given to the reader. Cases
// follow from the case number alone, so a failure names the case that
// reproduces it.
//
// Number of cases: the test's own default, or QUENOR_FUZZ_CASES. A case that
// runs longer than the time limit, or one that crashes under the sanitizers,
// is written to "fuzz-<name>-<case>.bin" in the working folder before the
// program stops.
#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>

namespace testsupport {

struct FuzzTarget
{
    QString name; // for the files of failing cases
    QList<QByteArray> seeds; // at least one
    QList<QByteArray> tokens; // pieces of the format worth inserting
    // Reads one input; a refusal the reader promises (its own exception) is
    // caught inside. Anything else escaping fails the case.
    std::function<void(const QByteArray &)> read;
    // For a reader of files that go with others (a table with its indexes
    // and memos): used instead of read when set, with the index in seeds of
    // the seed the input was made from, so that it stands in for that file.
    std::function<void(const QByteArray &, qsizetype seed)> readInPlaceOfSeed;
    int defaultCases = 2000;
    std::chrono::milliseconds timeLimit{10000};
};

// Cases to run: QUENOR_FUZZ_CASES when set, else defaultCases.
int fuzzCases(int defaultCases);

// The input of case number n; seed, when given, receives the index of the
// seed it was made from.
QByteArray fuzzInput(const FuzzTarget &target, int n, qsizetype *seed = nullptr);

// Runs the cases; an exception escaping read fails the test and keeps the input.
void runFuzzTarget(const FuzzTarget &target);

} // namespace testsupport
