/*
 * Checks a found file version against a required minimum, the reading of a file's version, and the
 * loading of a library with lookup of its functions by name. Failures are expected as typed
 * framework exceptions whose message and Where text are compared exactly. The fixture takes appli
 * and dir from kdtest::BareAppli and turns exception tracing off before each test. A TKDDll must
 * be loaded before a function is asked of it.
 */
#include "kordan/QStringPrint.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/app/kdDll.h"
#include "kordan/app/kdProgramFolder.h"
#include "kordan/TestAppli.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DllTest : public ::testing::Test, protected kdtest::BareAppli
{
protected:
    void SetUp() override { appli.DisableExceptionTrace(); }
};

TEST_F(DllTest, FileVersionCheck)
{
    struct Case
    {
        const char *name;
        TKDFileVersion found;
        const char *message; // nullptr: accepted
        const char *where;
    };
    const TKDMinVersion required{5, 0, 1};
    const Case cases[] = {
        {"BDE", {5, 0, 1, 0}, nullptr, ""},
        {"BDE", {5, 2, 0, 2}, nullptr, ""},
        {"BDE", {6, 0, 0, 0}, nullptr, ""},
        {"BDE", {5, 0, 0, 9}, "Version BDE incorrecte : 5.0.0 (requise : 5.0.1)", "kdCheckFileVersion"},
        {"BDE", {4, 51, 0, 0}, "Version BDE incorrecte : 4.51.0 (requise : 5.0.1)", "kdCheckFileVersion"},
        // The framework's own library has a message of its own.
        {"DOVUD370.DLL", {1, 0, 0, 0}, "Echec au chargement de DOVUD370.DLL", " kdCheckFileVersion"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        try {
            kdCheckFileVersion(QString::fromLatin1(c.name), c.found, required);
            // Reached only when nothing was raised, so a row that expects a message fails here.
            EXPECT_EQ(c.message, nullptr);
        } catch (const EKDFileVersionError &e) {
            // Must stop the test, since the next line would build the expected text from a null
            // pointer.
            ASSERT_NE(c.message, nullptr);
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
            EXPECT_EQ(e.Where(), QString::fromLatin1(c.where));
            EXPECT_EQ(e.Number(), 10);
            EXPECT_TRUE(e.AlreadyLogged());
        }
    }
}

TEST_F(DllTest, OwnFileAnswersTheBuiltVersion)
{
    TKDFileVersion v;
    kdGetFileVersion(kdModuleFileName(), v);
    EXPECT_GT(v.Major + v.Minor + v.Release, 0);
    // The same variable is passed again on purpose: a folder has no version, and the zeros show
    // that values from the previous call are cleared.
    kdGetFileVersion(dir.path(), v);
    EXPECT_EQ(v.Major + v.Minor + v.Release + v.Build, 0);
}

TEST_F(DllTest, LoadsAndResolvesWithFrameworkErrors)
{
    TKDDll libm(QStringLiteral("libm.so.6"));
    // Constructing the object does not load the library, so a lookup at this point raises.
    EXPECT_THROW(libm.GetFunction(QStringLiteral("cos")), EKDCallDllFunctionError);
    libm.LoadDll();
    // The cast must match the C signature of cos, as nothing checks it. The pointer may be called
    // only until FreeDll.
    auto *cosine = reinterpret_cast<double (*)(double)>(libm.GetFunction(QStringLiteral("cos")));
    EXPECT_EQ(cosine(0.0), 1.0);
    try {
        libm.GetFunction(QStringLiteral("absente"));
        FAIL();
    } catch (const EKDCallDllFunctionError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Echec appel dynamique fonction libm.so.6 absente"));
        EXPECT_EQ(e.Where(), QStringLiteral("TKDDll.GetFunction"));
        // The ancestor is tested by class name, so code that handles EKDDllError also covers this
        // error.
        EXPECT_TRUE(e.InheritsFrom(QStringLiteral("EKDDllError")));
    }
    libm.FreeDll();
    EXPECT_FALSE(libm.IsLoaded());

    // The file is never created in the test's own folder, so loading is bound to fail.
    TKDDll missing(dir.filePath(QStringLiteral("absente.so")));
    try {
        missing.LoadDll();
        FAIL();
    } catch (const EKDLoadLibraryError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Echec chargement dynamique ") + missing.DllName);
        EXPECT_EQ(e.Where(), QStringLiteral("TKDDll.LoadLibrary"));
    }
}

} // namespace
