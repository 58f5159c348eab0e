// The bridge driven the way a managed host drives it: through dlopen and
// its C exports only.
#include "InteropLibrary.h"

#include <gtest/gtest.h>

#include <fpu_control.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

// Both functions are compiled as C, so without C linkage here their names would be mangled and the
// link would fail.
extern "C" int32_t interopHeaderUnexpected(void);
extern "C" QuenorManagedCallback interopHeaderCallback(void);

namespace {

// Only loads the library and checks that this worked. InitializeLibrary is not called, so most
// tests see the exports as they behave before it; those that need it call it themselves.
class InteropExports : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(lib.error, ""); }

    // The word a host might leave behind: 64-bit precision, as x86 Linux
    // starts.
    static void dirtyControlWord()
    {
        // Bits 8 and 9 of the x87 control word hold the precision: both set in 0x037F for 64 bits,
        // only bit 9 set in 0x027F for 53 bits. The six exception masks are set in both words.
        fpu_control_t word = 0x037F;
        _FPU_SETCW(word);
    }
    static unsigned controlWord()
    {
        fpu_control_t word;
        _FPU_GETCW(word);
        // The control word has 16 bits; the mask keeps the comparison to those.
        return unsigned(word) & 0xFFFF;
    }

    InteropLibrary lib;
};

// Reads the names from the library file itself by running nm, without loading it. If nm can't be
// started the set is empty, and the comparison with the expected names fails.
std::set<std::string> definedDynamicSymbols()
{
    std::set<std::string> names;
    // The quotes keep a path with blanks in one piece.
    const std::string command = std::string("nm -D --extern-only --defined-only '") + QUENOR_INTEROP_LIBRARY + "'";
    // The pipe is closed by pclose on every way out; a null pipe is not closed.
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return names;
    std::array<char, 512> line{};
    while (fgets(line.data(), int(line.size()), pipe.get())) {
        std::istringstream fields(line.data());
        std::string address, type, name;
        // With undefined symbols left out, a line has three fields, as in "0000000000001139 T
        // InitializeLibrary", and the third is the name.
        fields >> address >> type >> name;
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

// The sets must be equal, so a helper function exported by accident fails the test just as a
// missing export does.
TEST(InteropLibraryFile, ExportsExactlyTheTwelveNames)
{
    const std::set<std::string> expected = {
        "InitializeLibrary",   "FinalizeLibrary",  "CreateNativeObject",   "FreeNativeObject",
        "GetHwndOfNativeControl", "ManagedWorldToNativeObject", "Win32MsgManagedWorldToNativeObject",
        "GetLastException",    "InDllInterop",     "InIdleFromInterop",    "ControlsInDllInterop",
        "SetApplicationHandleInDBCtrls",
    };
    EXPECT_EQ(definedDynamicSymbols(), expected);
}

TEST(InteropLibraryFile, TheHeaderIsC)
{
    // This program holds a C file built on the header; its values are the
    // ones C++ sees.
    EXPECT_EQ(interopHeaderUnexpected(), int32_t(0x8000FFFFu));
    // The value has its top bit set, so as int32_t it is negative, -2147418113. It must be
    // compared as a signed number.
    EXPECT_EQ(QUENOR_E_UNEXPECTED, int32_t(0x8000FFFFu));
    EXPECT_NE(interopHeaderCallback(), nullptr);
}

// Needs that nothing has failed before. The empty record says NativeErrorBoxAlreadyShown="true",
// while a kept failure says "false".
TEST_F(InteropExports, LastExceptionBeforeAnyFailure)
{
    EXPECT_EQ(lib.lastException(), "<ExternalExceptionFromNativeWorld ClassName=\"\" Message=\"\" Abort=\"false\" "
                                   "NativeErrorBoxAlreadyShown=\"true\"/>\n");
}

TEST_F(InteropExports, UnknownClassIsKeptInCp1252AndTheSecondFailureReplacesTheFirst)
{
    // Both start at 7, a value the export doesn't give back, so the -1 read afterwards was really
    // written by the failing call.
    int32_t connector = 7, object = 7;
    EXPECT_EQ(lib.CreateNativeObject("TPremiere", 1, nullptr, &connector, &object), QUENOR_E_UNEXPECTED);
    EXPECT_EQ(connector, -1);
    EXPECT_EQ(object, -1);
    EXPECT_EQ(lib.CreateNativeObject("TSeconde", 1, nullptr, &connector, &object), QUENOR_E_UNEXPECTED);
    const std::string xml = lib.lastException();
    // "é" crosses as the CP1252 byte 0xE9.
    EXPECT_NE(xml.find("Message=\"Classe &quot;TSeconde&quot; non trouv\xE9" "e\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("ClassName=\"EClassNotFound\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("Abort=\"false\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("NativeErrorBoxAlreadyShown=\"false\""), std::string::npos) << xml;
    // One failure is kept, not a list: the first class name must be gone.
    EXPECT_EQ(xml.find("TPremiere"), std::string::npos) << xml;
}

TEST_F(InteropExports, ClassNamesOfAnyByteAndOfOneMegabyteAreRefusedCleanly)
{
    std::string everyByte;
    // Starts at 1 because a zero byte would end the C string early.
    for (int b = 1; b <= 0xFF; ++b)
        everyByte += char(b);
    const std::string huge(1 << 20, 'A');
    for (const std::string &name : {everyByte, huge}) {
        int32_t connector = 0, object = 0;
        EXPECT_EQ(lib.CreateNativeObject(name.c_str(), 1, nullptr, &connector, &object), QUENOR_E_UNEXPECTED);
        const std::string xml = lib.lastException();
        // The trace is cut to 200 characters, as the message may hold the whole megabyte.
        EXPECT_NE(xml.find("ClassName=\"EClassNotFound\""), std::string::npos) << xml.substr(0, 200);
    }
    // The upper half comes back byte for byte.
    const std::string xml = lib.lastException();
    // The huge name came last in the loop, so the kept failure is its own and must hold all
    // 1048576 characters.
    EXPECT_NE(xml.find(huge), std::string::npos);
}

TEST_F(InteropExports, IdsThatNameNothingAreMauvaiseId)
{
    char *result = nullptr, *business = nullptr;
    int32_t handled = 0;
    uintptr_t wnd = 0;
    // Nothing has been created in this test, so even 1, a plausible id, names no object.
    for (const int32_t id : {0, -5, 1, 123456}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(lib.ManagedWorldToNativeObject(id, "Close", "", "", &result, &business), QUENOR_E_UNEXPECTED);
        // Read right after each call, because the next failure replaces the kept one.
        EXPECT_NE(lib.lastException().find("Message=\"Mauvaise Id\""), std::string::npos);
        EXPECT_EQ(lib.Win32MsgManagedWorldToNativeObject(id, 0, 0x100, 2, 1, &handled), QUENOR_E_UNEXPECTED);
        EXPECT_NE(lib.lastException().find("Message=\"Mauvaise Id\""), std::string::npos);
        EXPECT_EQ(lib.FreeNativeObject(id), QUENOR_E_UNEXPECTED);
        EXPECT_NE(lib.lastException().find("Message=\"Mauvaise Id\""), std::string::npos);
        EXPECT_EQ(lib.GetHwndOfNativeControl(id, 0, &wnd), QUENOR_E_UNEXPECTED);
        EXPECT_NE(lib.lastException().find("Message=\"Mauvaise Id\""), std::string::npos);
    }
    // A refused call leaves the out texts untouched, so a caller has nothing to free.
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(business, nullptr);
}

TEST_F(InteropExports, NullTextsAndOutPointersAreRefusedNamingExportAndArgument)
{
    char *text = nullptr;
    int32_t id = 0;
    uintptr_t wnd = 0;
    struct Case
    {
        // Held as a function so that the call runs inside the loop, just before its failure is
        // read.
        std::function<int32_t()> call;
        const char *message;
    };
    // Id 1 and class "T" name nothing either, yet the message expected is the one about the null
    // argument: the arguments are checked before the id or the class is looked up.
    const Case cases[] = {
        {[&] { return lib.CreateNativeObject(nullptr, 1, nullptr, &id, &id); },
         "CreateNativeObject : l'argument ClassName est nul"},
        {[&] { return lib.CreateNativeObject("T", 1, nullptr, nullptr, &id); },
         "CreateNativeObject : l'argument ConnectorId est nul"},
        {[&] { return lib.CreateNativeObject("T", 1, nullptr, &id, nullptr); },
         "CreateNativeObject : l'argument NativeObject est nul"},
        {[&] { return lib.GetHwndOfNativeControl(1, 0, nullptr); }, "GetHwndOfNativeControl : l'argument Wnd est nul"},
        {[&] { return lib.ManagedWorldToNativeObject(1, nullptr, "", "", &text, &text); },
         "ManagedWorldToNativeObject : l'argument Command est nul"},
        {[&] { return lib.ManagedWorldToNativeObject(1, "C", nullptr, "", &text, &text); },
         "ManagedWorldToNativeObject : l'argument Argument est nul"},
        {[&] { return lib.ManagedWorldToNativeObject(1, "C", "", nullptr, &text, &text); },
         "ManagedWorldToNativeObject : l'argument Argument2 est nul"},
        {[&] { return lib.ManagedWorldToNativeObject(1, "C", "", "", nullptr, &text); },
         "ManagedWorldToNativeObject : l'argument Result est nul"},
        {[&] { return lib.ManagedWorldToNativeObject(1, "C", "", "", &text, nullptr); },
         "ManagedWorldToNativeObject : l'argument BusinessResultXml est nul"},
        {[&] { return lib.Win32MsgManagedWorldToNativeObject(1, 0, 0, 0, 0, nullptr); },
         "Win32MsgManagedWorldToNativeObject : l'argument Handled est nul"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.call(), QUENOR_E_UNEXPECTED);
        const std::string xml = lib.lastException();
        EXPECT_NE(xml.find(std::string("Message=\"") + c.message + "\""), std::string::npos) << xml;
        EXPECT_NE(xml.find("ClassName=\"EInvalidPointer\""), std::string::npos) << xml;
    }
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(wnd, 0u);
}

// Failing to hand over the text must neither replace nor clear the failure that is kept, so a
// caller can ask again with a valid pointer.
TEST_F(InteropExports, ANullXmlLeavesTheKeptFailureToBeRead)
{
    int32_t id = 0;
    EXPECT_EQ(lib.CreateNativeObject("TReelle", 1, nullptr, &id, &id), QUENOR_E_UNEXPECTED);
    EXPECT_EQ(lib.GetLastException(nullptr), QUENOR_E_UNEXPECTED);
    const std::string xml = lib.lastException();
    // The literal is split after \xE9 because the next letter, e, is itself a hexadecimal digit
    // and would be read as part of the escape.
    EXPECT_NE(xml.find("Message=\"Classe &quot;TReelle&quot; non trouv\xE9" "e\""), std::string::npos) << xml;
}

TEST_F(InteropExports, ControlWordIs027FAfterEveryExportFailingOnesToo)
{
    int32_t id = 0;
    char *text = nullptr;
    // The export is called as this lambda's argument, so it has returned by the time the body
    // reads the control word.
    const auto after = [&](int32_t) { return controlWord(); };
    // Repeated before each call; otherwise the word set by one export would make the next one pass
    // without doing anything.
    dirtyControlWord();
    EXPECT_EQ(after(lib.CreateNativeObject("TInconnue", 1, nullptr, &id, &id)), 0x027Fu);
    dirtyControlWord();
    EXPECT_EQ(after(lib.FreeNativeObject(-1)), 0x027Fu);
    dirtyControlWord();
    EXPECT_EQ(after(lib.ManagedWorldToNativeObject(0, "C", "", "", &text, &text)), 0x027Fu);
    dirtyControlWord();
    EXPECT_EQ(after(lib.GetLastException(&text)), 0x027Fu);
    // The text belongs to the caller, who releases it with free.
    std::free(text);
    dirtyControlWord();
    EXPECT_EQ(after(lib.GetLastException(nullptr)), 0x027Fu);
    dirtyControlWord();
    EXPECT_EQ(after(lib.InitializeLibrary()), 0x027Fu);
    dirtyControlWord();
    EXPECT_EQ(after(lib.FinalizeLibrary()), 0x027Fu);
}

// The switches give back the value just stored, not the one before it.
TEST_F(InteropExports, SwitchesStoreAndReturnTheirArgument)
{
    EXPECT_EQ(lib.InDllInterop(1), 1);
    EXPECT_EQ(lib.InIdleFromInterop(0), 0);
    EXPECT_EQ(lib.ControlsInDllInterop(1), 1);
    EXPECT_EQ(lib.SetApplicationHandleInDBCtrls(uintptr_t(0xABCDEF)), uintptr_t(0xABCDEF));
}

TEST_F(InteropExports, InitializeThenFinalizeSucceed)
{
    EXPECT_EQ(lib.InitializeLibrary(), QUENOR_S_OK);
    EXPECT_EQ(lib.FinalizeLibrary(), QUENOR_S_OK);
    // An empty class name means that neither call left a failure behind.
    EXPECT_NE(lib.lastException().find("ClassName=\"\""), std::string::npos);
}

} // namespace
