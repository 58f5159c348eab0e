// Class resources: a form class and its parent each have a stream, kept as
// text in the test's resources and turned to binary into module folders. The
// parent's stream is read first and the child's completes it; Loaded runs
// once, after both; a class without stream answers False; a damaged stream
// raises a read error naming what is damaged and leaves nothing behind.
#include "kordan/app/kdClassResources.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/forms/kdFormFromResource.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/ObjectText.h"
#include "platform/component/ResourceModules.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Notes what its Loaded saw, to show when it runs.
class TfTestParent : public THeadlessForm
{
    // TfTestParent's count of Loaded calls and its snapshot are inherited by the child, grandchild
    // and broken classes, so every test on them can tell when Loaded ran.
    DECLARE_CLASS(TfTestParent, THeadlessForm)
public:
    using THeadlessForm::THeadlessForm;
    void Loaded() override
    {
        // The inherited Loaded runs before the notes are taken, so they describe the form as it
        // stands after that step.
        THeadlessForm::Loaded();
        ++loadedCount;
        componentsAtLoaded = ComponentCount();
    }
    int loadedCount = 0;
    // Stays at -1 until Loaded runs, which keeps "did not run" apart from "ran on a form with no
    // components", where it would be 0.
    int componentsAtLoaded = -1;
};

class TfTestChild : public TfTestParent
{
    DECLARE_CLASS(TfTestChild, TfTestParent)
public:
    using TfTestParent::TfTestParent;
};

// No stream of its own: its parent's makes it.
class TfTestGrandChild : public TfTestParent
{
    DECLARE_CLASS(TfTestGrandChild, TfTestParent)
public:
    using TfTestParent::TfTestParent;
};

// Its stream converts to binary without trouble in SetUp; the damage shows only when a form is
// read from it and the value of ClientWidth is refused.
class TfBroken : public TfTestParent
{
    DECLARE_CLASS(TfBroken, TfTestParent)
public:
    using TfTestParent::TfTestParent;
};

// No class of it has a stream.
class TfNoStream : public THeadlessForm
{
    DECLARE_CLASS(TfNoStream, THeadlessForm)
public:
    using THeadlessForm::THeadlessForm;
};

QString streamText(const QString &className)
{
    // A missing text is a non-fatal failure that names the class: ASSERT_TRUE cannot be used in a
    // function that returns a value. The caller then gets an empty string.
    QFile text(QStringLiteral(":/kdClassResourcesTest/%1.txt").arg(className));
    EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << className.toStdString();
    return QString::fromUtf8(text.readAll());
}

QByteArray binary(const QString &text)
{
    TMemoryStream stream;
    ObjectTextToBinary(text, stream);
    return stream.Bytes();
}

QByteArray binaryStream(const QString &className)
{
    return binary(streamText(className));
}

class ClassResources : public ::testing::Test
{
protected:
    // Classes are registered by name because a stream refers to its classes by name. The module is
    // registered last, once its resource files are written.
    void SetUp() override
    {
        RegisterControlClasses();
        RegisterClasses({TfTestChild::StaticClass(), TfTestGrandChild::StaticClass(), TfBroken::StaticClass(),
                         TfNoStream::StaticClass()});
        // Fails the fixture at once if the folder could not be made, before any resource is
        // written. TearDown still runs after that.
        ASSERT_TRUE(m_module.isValid());
        // TfTestGrandChild and TfNoStream are left out on purpose: they are the cases of a class
        // without a stream, one with an ancestor that has a stream and one without.
        for (const char *name : {"TfTestParent", "TfTestChild", "TfBroken"})
            addResource(m_module, QString::fromLatin1(name), binaryStream(QString::fromLatin1(name)));
        RegisterModule(m_module.path());
    }
    // Module registration outlives the fixture object, so both folders are withdrawn here even
    // when a test stopped half-way. Most tests never register m_newer, so withdrawing an
    // unregistered folder must do no harm.
    void TearDown() override
    {
        UnregisterModule(m_module.path());
        UnregisterModule(m_newer.path());
    }

    // Resources are named in upper case, as the platform's are.
    static void addResource(const QTemporaryDir &module, const QString &className, const QByteArray &bytes)
    {
        // The file name is the class name alone, without extension: TfTestChild is written as
        // TFTESTCHILD.
        testsupport::writeAll(module.filePath(className.toUpper()), bytes);
    }

    QTemporaryDir m_module;
    // Starts empty and unregistered. A test that needs a resource to hide the one in m_module
    // writes it here, then registers the folder.
    QTemporaryDir m_newer;
};

TEST_F(ClassResources, TheParentsStreamIsReadFirstAndTheChildsCompletesIt)
{
    // With a null owner nothing else frees the form, so the unique_ptr holds it.
    const std::unique_ptr<TfTestChild> form(CreateFromResource<TfTestChild>(nullptr));

    // The child's values win where both streams set one.
    EXPECT_EQ(form->Name(), QStringLiteral("fTestChild"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Enfant"));
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->Tag(), 1);
    const auto *title = dynamic_cast<TGraphicControl *>(form->FindComponent(QStringLiteral("lTitre")));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Hint(), QStringLiteral("Titre de l'enfant"));
    EXPECT_EQ(title->Left(), 8);
    EXPECT_EQ(title->Parent(), form.get());
    const auto *note = dynamic_cast<TGraphicControl *>(form->FindComponent(QStringLiteral("lNote")));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Left(), 20);
    // The parent's stream alone gives one component, as the grandchild test shows. Two here means
    // the child's stream added one and did not create the inherited one a second time.
    EXPECT_EQ(form->ComponentCount(), 2);

    // Loaded once, after the last stream.
    EXPECT_EQ(form->loadedCount, 1);
    // A Loaded run between the two streams would have noted 1 instead of 2.
    EXPECT_EQ(form->componentsAtLoaded, 2);
    // The loading flag has to be cleared on the form and on the components it holds, whichever
    // stream brought them.
    EXPECT_FALSE(form->ComponentState() & csLoading);
    EXPECT_FALSE(title->ComponentState() & csLoading);
    EXPECT_FALSE(note->ComponentState() & csLoading);
}

TEST_F(ClassResources, AClassWithoutStreamTakesItsAncestorsStreams)
{
    const std::unique_ptr<TfTestGrandChild> form(CreateFromResource<TfTestGrandChild>(nullptr));
    EXPECT_EQ(form->Caption(), QStringLiteral("Parent"));
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->loadedCount, 1);
}

TEST_F(ClassResources, AMissingResourceAnswersFalse)
{
    TComponent *component = nullptr;
    EXPECT_FALSE(kdReadComponentResource(QStringLiteral("TfNoStream"), m_module.path(), component));
    // TfTestParent does have a stream in the registered module, but an empty module name does not
    // start a search through the registered modules, so the answer is still False.
    EXPECT_FALSE(kdReadComponentResource(QStringLiteral("TfTestParent"), QString(), component));
    EXPECT_EQ(component, nullptr);

    TfNoStream bare(nullptr);
    EXPECT_FALSE(kdLoadInheritedResources(&bare, THeadlessForm::StaticClass()));
    EXPECT_FALSE(bare.ComponentState() & csLoading);
    // The root class's own stream is not read.
    TfTestGrandChild grandChild(nullptr);
    // The walk covers the classes below the given root, here TfTestGrandChild alone. Were the root
    // included, the parent's stream would be found, the answer would be True and the form would
    // hold one component.
    EXPECT_FALSE(kdLoadInheritedResources(&grandChild, TfTestParent::StaticClass()));
    EXPECT_EQ(grandChild.ComponentCount(), 0);

    // The owner shows whether a form made before the error was removed again: a leftover would
    // still be counted in it.
    TComponent owner(nullptr);
    EXPECT_EQ(testsupport::raisedMessage<EResNotFound>([&] { CreateFromResource<TfNoStream>(&owner); }),
              QStringLiteral("Ressource multi-module TfNoStream non trouvée"));
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(ClassResources, AResourceIsReadWithoutRootIntoANewComponentOfItsClass)
{
    TComponent *component = nullptr;
    // The lower-case name finds the upper-case file, so the lookup ignores case. The null
    // component asks for a new one, which the test must free.
    ASSERT_TRUE(kdReadComponentResource(QStringLiteral("tftestparent"), m_module.path(), component));
    const std::unique_ptr<TComponent> read(component);
    EXPECT_EQ(read->ClassType(), TfTestParent::StaticClass());
    EXPECT_EQ(static_cast<TfTestParent *>(component)->loadedCount, 1);
}

TEST_F(ClassResources, TheNewestModuleHoldingTheClassIsFound)
{
    EXPECT_EQ(kdFindResourceModule(QStringLiteral("TfTestChild")), m_module.path());
    // A class found in no registered module gives the program's own module, not an empty name.
    EXPECT_EQ(kdFindResourceModule(QStringLiteral("TfNoStream")), kdProgramModule());

    // Only the caption changes. The quotes are part of the searched text, so the Parent inside the
    // class name TfTestParent is left alone.
    addResource(m_newer, QStringLiteral("TfTestParent"),
                binary(streamText(QStringLiteral("TfTestParent"))
                           .replace(QStringLiteral("'Parent'"), QStringLiteral("'Second'"))));
    RegisterModule(m_newer.path());
    EXPECT_EQ(kdFindResourceModule(QStringLiteral("TfTestParent")), m_newer.path());
    // The search is made class by class: the newer module has no stream for TfTestChild, so the
    // older one still answers for it.
    EXPECT_EQ(kdFindResourceModule(QStringLiteral("TfTestChild")), m_module.path());
    const std::unique_ptr<TfTestGrandChild> form(CreateFromResource<TfTestGrandChild>(nullptr));
    EXPECT_EQ(form->Caption(), QStringLiteral("Second"));

    // Withdrawing the newer module uncovers the older stream again, so no earlier answer may be
    // kept.
    UnregisterModule(m_newer.path());
    EXPECT_EQ(kdFindResourceModule(QStringLiteral("TfTestParent")), m_module.path());
}

TEST_F(ClassResources, ADamagedValueIsAReadErrorNamingTheProperty)
{
    TComponent owner(nullptr);
    const QString message = testsupport::raisedMessage<EReadError>([&] { CreateFromResource<TfBroken>(&owner); });
    // The error gives the form's name, not its class name, followed by the property. Only this
    // part of the message is checked.
    EXPECT_TRUE(message.contains(QStringLiteral("fBroken.ClientWidth"))) << message.toStdString();
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(ClassResources, ACutStreamIsAReadErrorAndLeavesNothing)
{
    const QByteArray whole = binaryStream(QStringLiteral("TfTestChild"));
    // Inside the signature, the root's header, a property, a child record,
    // and without the last end of list.
    for (const qsizetype length : {qsizetype(2), qsizetype(6), qsizetype(30), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(length);
        // The cut copy hides the whole stream in m_module, while the parent's stream is still read
        // from there intact. The failure therefore comes on a form that already has a component,
        // and all of it must go.
        addResource(m_newer, QStringLiteral("TfTestChild"), whole.left(length));
        RegisterModule(m_newer.path());
        TComponent owner(nullptr);
        EXPECT_THROW(CreateFromResource<TfTestChild>(&owner), EReadError);
        EXPECT_EQ(owner.ComponentCount(), 0);
        // Withdrawn on each pass so that the next length registers the folder afresh.
        UnregisterModule(m_newer.path());
    }
}

} // namespace
