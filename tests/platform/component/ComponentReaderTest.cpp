// What the reader does to the components it reads: loading state, stream
// order, owner and parent, references after the whole stream, Loaded in
// creation order, record flags, and clear errors that leave nothing behind.
#include "StreamTestClasses.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace streamtest;

namespace {

// The event log is shared between tests, so it is emptied before each one; otherwise the exact
// comparisons would see entries of the test before.
class ComponentReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerStreamClasses();
        events().clear();
    }
};

// Takes ownership of what readStream returns, which suits a root made by the reader. A test whose
// root lives on the stack calls readStream itself and ignores the result.
std::unique_ptr<TComponent> readText(const QString &text, TComponent *root = nullptr)
{
    return std::unique_ptr<TComponent>(readStream(fromText(text), root));
}

} // namespace

TEST_F(ComponentReader, SettersRunWhileLoadingThenReferencesThenLoadedInCreationOrder)
{
    // The two Link lines point in opposite directions: Label1 does not exist yet when Button1 is
    // read, while Button1 already exists when Label1 is read. A reader that set references at once
    // could satisfy only the second.
    const auto root = readText("object Root1: TStreamRoot\n"
                               "  object Panel1: TStreamControl\n"
                               "    Caption = 'P'\n"
                               "    object Button1: TStreamAll\n"
                               "      Caption = 'B'\n"
                               "      Link = Label1\n" // forward
                               "      OnClick = Button1Click\n"
                               "    end\n"
                               "  end\n"
                               "  object Label1: TStreamAll\n"
                               "    Link = Button1\n" // backward
                               "    Caption = 'L'\n"
                               "    Items = <\n"
                               "      item\n"
                               "        Link = Owner\n"
                               "      end>\n"
                               "    OldNumber = 5\n"
                               "  end\n"
                               "end\n");
    // Three phases show here. The captions arrive in stream order with the loading flag set, then
    // both links follow, even the backward one that could have been set earlier, and last comes
    // Loaded, parent before child, in the order of the object lines.
    EXPECT_EQ(events(), QStringList({
                            "Panel1.Caption loading=1",
                            "Button1.Caption loading=1",
                            "Label1.Caption loading=1",
                            "Button1.Link=Label1",
                            "Label1.Link=Button1",
                            "Loaded Root1",
                            "Loaded Panel1",
                            "Loaded Button1",
                            "Loaded Label1",
                        }));
    auto *panel = static_cast<TStreamControl *>(root->FindComponent("Panel1"));
    auto *button = static_cast<TStreamAll *>(root->FindComponent("Button1"));
    auto *label = static_cast<TStreamAll *>(root->FindComponent("Label1"));
    ASSERT_TRUE(panel && button && label);
    // Nesting in the stream gives the parent, not the owner: Button1 sits inside Panel1 yet
    // belongs to the root. That is why FindComponent on the root finds all three.
    EXPECT_EQ(button->Owner(), root.get());
    EXPECT_EQ(button->GetParentComponent(), panel);
    // No component is named Owner, yet the item's reference resolves to the root, which owns
    // Label1.
    EXPECT_EQ(static_cast<TStreamItem *>(label->items()->Items(0))->link(), root.get());
    // The stream has no Number entry; the 5 came in through OldNumber.
    EXPECT_EQ(label->number(), 5);
    // Read only: an older stream's entry is not written again.
    EXPECT_FALSE(toText(writeStream(root.get())).contains("OldNumber"));
}

TEST_F(ComponentReader, ReadsIntoAGivenRoot)
{
    // On the stack, so the pointer readStream returns must not be deleted here.
    TStreamRoot root(nullptr);
    readStream(fromText("object Report1: TStreamRoot\n"
                        "  Tag = 3\n"
                        "  object Panel1: TStreamControl\n"
                        "  end\n"
                        "end\n"),
               &root);
    // The first record describes the given root itself: its name and Tag are taken over, and no
    // further component is made for it.
    EXPECT_EQ(root.Name(), "Report1");
    EXPECT_EQ(root.Tag(), 3);
    EXPECT_EQ(root.ComponentCount(), 1);
    EXPECT_FALSE(root.ComponentState().testFlag(csLoading));
    // Panel1 has no caption, so no setter entry precedes the Loaded calls, and the root's is the
    // first of those.
    EXPECT_EQ(events().first(), "Loaded Report1");
}

TEST_F(ComponentReader, RecordFlagsReachTheComponentsAndComeBack)
{
    TStreamRoot root(nullptr);
    // Must exist and carry its name before the read, because the inherited record looks for a
    // component called Button1 instead of creating one.
    auto *existing = new TStreamControl(&root);
    existing->SetName("Button1");
    const QString text = "object Root1: TStreamRoot\n"
                         "  inherited Button1: TStreamControl\n"
                         "    Caption = 'x'\n"
                         "  end\n"
                         "  object Panel1: TStreamControl\n"
                         "    object A: TStreamControl\n"
                         "    end\n"
                         "    object B: TStreamControl [0]\n"
                         "    end\n"
                         "  end\n"
                         "  inline Frame1: TStreamControl\n"
                         "  end\n"
                         "end\n";
    readStream(fromText(text), &root);
    // Button1, Panel1, A, B and Frame1. Button1 is the instance made above and not a second one,
    // and A and B count because the root owns them although Panel1 is their parent.
    EXPECT_EQ(root.ComponentCount(), 5);
    EXPECT_EQ(root.FindComponent("Button1"), existing);
    EXPECT_EQ(existing->caption(), "x");
    EXPECT_TRUE(existing->ComponentState().testFlag(csAncestor));
    const auto &children = static_cast<TStreamControl *>(root.FindComponent("Panel1"))->controls();
    ASSERT_EQ(children.size(), 2);
    // B is read after A, but its [0] asks for the first place among Panel1's children, so the
    // order becomes B, A.
    EXPECT_EQ(children.at(0)->Name(), "B");
    EXPECT_TRUE(root.FindComponent("Frame1")->ComponentState().testFlag(csInline));

    // The writer cannot know a child's former place: the order is the new one.
    EXPECT_EQ(toText(writeStream(&root)), "object Root1: TStreamRoot\n"
                                          "  inherited Button1: TStreamControl\n"
                                          "    Caption = 'x'\n"
                                          "  end\n"
                                          "  object Panel1: TStreamControl\n"
                                          "    object B: TStreamControl\n"
                                          "    end\n"
                                          "    object A: TStreamControl\n"
                                          "    end\n"
                                          "  end\n"
                                          "  inline Frame1: TStreamControl\n"
                                          "  end\n"
                                          "end\n");
}

TEST_F(ComponentReader, ErrorsNameWhatFailedAndLeaveNothingBehind)
{
    // A case's body goes between the header of Root1 and its end. The strings in named must all
    // occur in the message; most are a dotted path from the root to the failing property, with a
    // collection item given by its index, as in Root1.A.Items[0].Nope. The wide integer is 2 to
    // the power 32, which does not fit in 32 bits.
    struct Case
    {
        const char *what;
        QString body; // inside Root1
        QString exceptionClass;
        QStringList named;
    } cases[] = {
        {"duplicate name", "object A: TStreamControl\nend\nobject A: TStreamControl\nend\n", "EComponentError",
         {"Un composant nommé A existe déjà"}},
        {"unregistered class", "object X: TNoSuchClass\nend\n", "EClassNotFound", {"TNoSuchClass"}},
        {"class that is no component", "object X: TStreamItem\nend\n", "EReadError", {"TStreamItem"}},
        {"unknown property", "object A: TStreamControl\nNope = 1\nend\n", "EReadError",
         {"Root1.A.Nope", "La propriété Nope n'existe pas"}},
        {"unknown nested property", "object A: TStreamAll\nFont.Nope = 1\nend\n", "EReadError", {"Root1.A.Font.Nope"}},
        {"unknown property of an item", "object A: TStreamAll\nItems = <\nitem\nNope = 1\nend>\nend\n", "EReadError",
         {"Root1.A.Items[0].Nope"}},
        {"reference to no component", "object A: TStreamAll\nLink = Ghost\nend\n", "EReadError",
         {"Root1.A.Link", "Ghost"}},
        {"value of the wrong kind", "object A: TStreamControl\nLeft = 'x'\nend\n", "EReadError", {"Root1.A.Left"}},
        {"enumeration value unknown", "object A: TStreamAll\nAlign = saDiagonal\nend\n", "EReadError",
         {"Root1.A.Align"}},
        {"set element unknown", "object A: TStreamAll\nFont.Style = [soBold, soNone]\nend\n", "EReadError",
         {"Root1.A.Font.Style"}},
        {"read-only property", "object A: TStreamAll\nComputed = 3\nend\n", "EReadError", {"Root1.A.Computed"}},
        {"integer too wide", "object A: TStreamAll\nNumber = 4294967296\nend\n", "EReadError", {"Root1.A.Number"}},
        {"inherited record without ancestor", "inherited Ghost: TStreamControl\nend\n", "EReadError", {"Ghost"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Converted outside the inner loop, and outside the try block: the text itself is well
        // formed, and the error must come from readStream, not from the conversion.
        const QByteArray stream = fromText("object Root1: TStreamRoot\n" + c.body + "end\n");
        // Into a created root, then into a given one.
        for (const bool given : {false, true}) {
            // New for each pass, so that nothing from the created-root pass can reach the
            // given-root one. In the first pass it is not handed to the reader at all, so the two
            // checks after the catch matter for the second.
            TStreamRoot root(nullptr);
            try {
                delete readStream(stream, given ? &root : nullptr);
                ADD_FAILURE() << "no error";
            } catch (const Exception &e) {
                // Caught as the common base and compared by class name, so a failure with the
                // wrong exception class is reported with its message instead of escaping the test.
                EXPECT_EQ(QString::fromLatin1(e.ClassName()), c.exceptionClass) << qPrintable(e.Message());
                for (const QString &name : c.named)
                    EXPECT_TRUE(e.Message().contains(name)) << qPrintable(e.Message());
            }
            // In several cases a component already exists when the error occurs. With the
            // duplicate name, the first A has been read before the second fails, and it must be
            // gone from the given root too.
            EXPECT_EQ(root.ComponentCount(), 0);
            // The flag must be cleared on the failing path as well, or the caller's root would
            // stay in the loading state.
            EXPECT_FALSE(root.ComponentState().testFlag(csLoading));
        }
    }
}
