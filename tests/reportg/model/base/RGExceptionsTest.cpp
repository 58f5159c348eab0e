// The report exceptions: the abort branch is a silent abort, the error
// branch is not, and each knows its ancestors' names.
#include "reportg/model/base/RGExceptions.h"

#include <gtest/gtest.h>

namespace {

// Throws each report exception and checks which of two handlers catches it and what chain of class
// names it reports. A case carries a lambda that throws and the expected ancestry, and the
// parameterised test derives from that ancestry whether the abort handler or the error handler
// must be reached. The last test looks at the one exception here that is built from two texts.
struct TreeCase
{
    const char *name;
    std::function<void()> raise;
    QStringList ancestry;
};

class RGExceptionTree : public ::testing::TestWithParam<TreeCase>
{
};

TEST_P(RGExceptionTree, CaughtByTheRightBranch)
{
    const TreeCase &c = GetParam();
    // The expected branch comes from the ancestry itself, so a new case needs no separate flag.
    const bool silent = c.ancestry.contains(QStringLiteral("EAbort"));
    try {
        c.raise();
        // Leaves the test at once, since a lambda that returns has nothing to classify.
        FAIL() << "nothing raised";
    } catch (const EAbort &e) {
        EXPECT_TRUE(silent);
        // The exception is caught by reference, so the names are those of the class thrown, most
        // derived first, not those of the handler's type.
        EXPECT_EQ(e.ClassNames(), c.ancestry);
    } catch (const ERGException &e) {
        EXPECT_FALSE(silent);
        EXPECT_EQ(e.ClassNames(), c.ancestry);
    }
}

// The suffix Error in a class name does not tell the branch: ERGFieldError is an error, while
// ERGExportInvalidFilenameError and ERGSyntaxError are silent aborts.
INSTANTIATE_TEST_SUITE_P(
    Classes, RGExceptionTree,
    ::testing::Values(
        TreeCase{"ReportError", [] { throw ERGReportError(QStringLiteral("x")); },
                 {"ERGReportError", "ERGException", "Exception"}},
        TreeCase{"FieldError", [] { throw ERGFieldError(QStringLiteral("x")); },
                 {"ERGFieldError", "ERGException", "Exception"}},
        TreeCase{"PDFGenerateError", [] { throw ERGPDFGenerateError(QStringLiteral("x")); },
                 {"ERGPDFGenerateError", "ERGException", "Exception"}},
        TreeCase{"TagNameXMLError", [] { throw ERGTagNameXMLError(QStringLiteral("a/b"), QStringLiteral("1x")); },
                 {"ERGTagNameXMLError", "ERGException", "Exception"}},
        TreeCase{"PrintingAborted", [] { throw ERGPrintingAborted(QStringLiteral("x")); },
                 {"ERGPrintingAborted", "ERGAbort", "EAbort", "Exception"}},
        TreeCase{"FormNoOccurrence", [] { throw ERGFormNoOccurrence(QStringLiteral("x")); },
                 {"ERGFormNoOccurrence", "ERGAbort", "EAbort", "Exception"}},
        TreeCase{"ExportInvalidFilename", [] { throw ERGExportInvalidFilenameError(QStringLiteral("x")); },
                 {"ERGExportInvalidFilenameError", "ERGAbort", "EAbort", "Exception"}},
        TreeCase{"SyntaxError", [] { throw ERGSyntaxError(QStringLiteral("x")); },
                 {"ERGSyntaxError", "ERGParserError", "ERGAbort", "EAbort", "Exception"}},
        TreeCase{"CircularReference", [] { throw ERGCircularReferenceError(QStringLiteral("x")); },
                 {"ERGCircularReferenceError", "ERGParserError", "ERGAbort", "EAbort", "Exception"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ERGTagNameXMLError, KeepsContextAndTagName)
{
    const ERGTagNameXMLError e(QStringLiteral("Etat/Ligne"), QStringLiteral("1 nom"));
    EXPECT_EQ(e.Context(), QStringLiteral("Etat/Ligne"));
    EXPECT_EQ(e.TagName(), QStringLiteral("1 nom"));
    EXPECT_EQ(e.Message(),
              QStringLiteral("Dans le contexte \"Etat/Ligne\", le tagname \"1 nom\" ne correspond pas à un nom XML valide."));
}

} // namespace
