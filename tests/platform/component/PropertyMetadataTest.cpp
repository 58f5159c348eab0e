// What classes publish to the streams, as the stream reader and writer see it.
#include "platform/component/Component.h"
#include "platform/component/ObjectText.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/component/Writer.h"
#include "platform/rtl/TStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

enum TMetaAlign { maNone, maTop, maBottom };

class TMetaBase : public TComponent
{
    DECLARE_CLASS(TMetaBase, TComponent)
public:
    using TComponent::TComponent;
    static void PublishProperties(TPropertyPublisher<TMetaBase> &p)
    {
        // The names are listed by ordinal, so they must keep the order of the enum: maBottom is 2
        // and takes the third.
        p.enumeration("Align", &TMetaBase::Align, &TMetaBase::SetAlign, {"maNone", "maTop", "maBottom"});
        p.integer("Color", &TMetaBase::Color, &TMetaBase::SetColor).writtenByName(ColorIdents()).byDefault(0xFFFFFF);
        // Without a setter the property is read-only.
        p.integer("Count", &TMetaBase::Count);
    }
    TMetaAlign Align() const { return m_align; }
    void SetAlign(TMetaAlign a) { m_align = a; }
    int Color() const { return m_color; }
    void SetColor(int c) { m_color = c; }
    int Count() const { return 3; }

private:
    TMetaAlign m_align = maNone;
    int m_color = 0xFFFFFF;
};

class TMetaLeaf : public TMetaBase
{
    DECLARE_CLASS(TMetaLeaf, TMetaBase)
public:
    using TMetaBase::TMetaBase;
    static void PublishProperties(TPropertyPublisher<TMetaLeaf> &p)
    {
        p.string("Caption", &TMetaLeaf::Caption, &TMetaLeaf::SetCaption);
        // Published again with another default: keeps its place.
        p.integer("Color", &TMetaLeaf::Color, &TMetaLeaf::SetColor).byDefault(0);
        p.event("OnClick");
        // An entry is not a property: FindNamedEntry finds it, but Properties() does not list it.
        p.entry("Extra", [](TMetaLeaf *, TReader &) {}, nullptr);
    }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &c) { m_caption = c; }

private:
    QString m_caption;
};

// No PublishProperties of its own: it publishes what its base does.
class TMetaPlain : public TMetaLeaf
{
    DECLARE_CLASS(TMetaPlain, TMetaLeaf)
public:
    using TMetaLeaf::TMetaLeaf;
};

// Keeps the order of Properties(), which is what the order test compares.
QStringList namesOf(const TClass *cls)
{
    QStringList names;
    for (const TPropInfo *p : cls->Properties())
        names << p->Name();
    return names;
}

} // namespace

TEST(PropertyMetadata, PropertiesComeBasesFirstInDeclarationOrder)
{
    // Name and Tag come from TComponent, which publishes ahead of its descendants.
    EXPECT_EQ(namesOf(TMetaBase::StaticClass()), QStringList({"Name", "Tag", "Align", "Color", "Count"}));
    EXPECT_EQ(namesOf(TMetaLeaf::StaticClass()),
              QStringList({"Name", "Tag", "Align", "Color", "Count", "Caption", "OnClick"}));
    EXPECT_EQ(namesOf(TMetaPlain::StaticClass()), namesOf(TMetaLeaf::StaticClass()));
    // The lookup ignores case. The leaf's new default of 0 holds for the leaf alone; the base
    // still answers 0xFFFFFF below.
    EXPECT_EQ(TMetaLeaf::StaticClass()->FindProperty("color")->Default(), 0);
    EXPECT_EQ(TMetaBase::StaticClass()->FindProperty("COLOR")->Default(), 0xFFFFFF);
    // Entries are inherited like properties, and the answer carries the published spelling, not
    // the one asked for.
    EXPECT_EQ(TMetaPlain::StaticClass()->FindNamedEntry("extra")->Name(), "Extra");
    // A base does not see what its descendants add.
    EXPECT_EQ(TMetaBase::StaticClass()->FindNamedEntry("Extra"), nullptr);
    EXPECT_EQ(TMetaBase::StaticClass()->FindProperty("Caption"), nullptr);
}

TEST(PropertyMetadata, AccessorsReachTheInstance)
{
    TMetaLeaf leaf(nullptr);
    const TClass *cls = leaf.ClassType();
    const TPropInfo *align = cls->FindProperty("Align");
    ASSERT_EQ(align->Kind(), TPropKind::Enumeration);
    // The property was published by TMetaBase but works on an instance of the derived class.
    align->SetOrdinal(&leaf, maBottom);
    EXPECT_EQ(leaf.Align(), maBottom);
    // maBottom is ordinal 2, the index of its name in the published list.
    EXPECT_EQ(align->IdentNames().at(align->GetOrdinal(&leaf)), "maBottom");

    cls->FindProperty("Caption")->SetString(&leaf, "Total");
    EXPECT_EQ(leaf.Caption(), "Total");

    const TPropInfo *name = cls->FindProperty("Name");
    // Name is published yet not stored as a property: in a stream the name stands in the record's
    // heading, as in "object Etat: TForm".
    EXPECT_FALSE(name->IsStored(&leaf));
    EXPECT_TRUE(cls->FindProperty("Count")->IsReadOnly());
    EXPECT_FALSE(cls->FindProperty("Tag")->IsReadOnly());
    EXPECT_FALSE(cls->FindProperty("Tag")->HasDefault() && cls->FindProperty("Count")->HasDefault());
}

TEST(PropertyMetadata, ColoursAndCursorsHaveTheirNames)
{
    // The literal is too large for a signed 32-bit integer, so the cast gives the negative number
    // the table is searched with.
    EXPECT_EQ(IntToIdent(qint32(0xFF00000F), ColorIdents()), "clBtnFace");
    // Names are found whatever their case. Red is the low byte of a colour.
    EXPECT_EQ(IdentToInt("CLRED", ColorIdents()), 0x0000FF);
    // A value without a name gives an empty string, and a name without a value an empty optional,
    // so that 0 remains a real answer.
    EXPECT_EQ(IntToIdent(0x123456, ColorIdents()), QString());
    EXPECT_EQ(IdentToInt("crHourGlass", CursorIdents()), -11);
    EXPECT_FALSE(IdentToInt("clNoSuchColour", ColorIdents()).has_value());
}

namespace {

class TMetaArrays : public TComponent
{
    DECLARE_CLASS(TMetaArrays, TComponent)
public:
    using TComponent::TComponent;
    static void PublishProperties(TPropertyPublisher<TMetaArrays> &p)
    {
        // The lambda must return a reference: a plain auto would copy the vector, and a vector of
        // unique_ptr cannot be copied.
        p.dynArray("Owned", [](const TMetaArrays *a) -> const auto & { return a->owned; });
        p.dynArray("Numbers", [](const TMetaArrays *a) -> const auto & { return a->numbers; });
        p.dynArray("Grid", [](const TMetaArrays *a) -> const auto & { return a->grid; });
        // The setter drops its value, but having one keeps Count from being read-only like
        // TMetaBase::Count.
        p.integer("Count", [](const TMetaArrays *) { return 4; }, [](TMetaArrays *, int) {});
    }
    std::vector<std::unique_ptr<TMetaPlain>> owned;
    std::vector<qint64> numbers{1, 2, 3};
    // Two empty rows: the shape and the element class must come from the C++ type, since there is
    // no element to look at.
    std::vector<std::vector<TMetaPlain *>> grid{{}, {}};
};

} // namespace

TEST(PropertyMetadata, DynamicArraysTellTheirShapeAndElementsAndStayOutOfStreams)
{
    TMetaArrays arrays(nullptr);
    arrays.owned.push_back(std::make_unique<TMetaPlain>(nullptr));
    // A null element still counts: the length is 2 and element 1 reads back as null.
    arrays.owned.push_back(nullptr);
    const TClass *cls = TMetaArrays::StaticClass();

    const TPropInfo *owned = cls->FindProperty("Owned");
    EXPECT_EQ(owned->Kind(), TPropKind::DynArray);
    EXPECT_TRUE(owned->IsReadOnly());
    EXPECT_EQ(owned->ArrayDimensions(), 1);
    EXPECT_EQ(owned->ElementKind(), TPropKind::Class);
    // The class is that of the object pointed to, seen through the unique_ptr.
    EXPECT_EQ(owned->ObjectClass(), TMetaPlain::StaticClass());
    EXPECT_EQ(owned->ElementTypeName(), "TMetaPlain");
    EXPECT_EQ(owned->ArrayLength(&arrays), 2);
    EXPECT_EQ(owned->GetArrayElement(&arrays, 0), arrays.owned[0].get());
    EXPECT_EQ(owned->GetArrayElement(&arrays, 1), nullptr);

    const TPropInfo *numbers = cls->FindProperty("Numbers");
    EXPECT_EQ(numbers->ElementKind(), TPropKind::Int64);
    EXPECT_EQ(numbers->ElementTypeName(), "Int64");
    EXPECT_EQ(numbers->ArrayLength(&arrays), 3);

    const TPropInfo *grid = cls->FindProperty("Grid");
    EXPECT_EQ(grid->ArrayDimensions(), 2);
    EXPECT_EQ(grid->ElementTypeName(), "TMetaPlain");
    // The length is that of the outer dimension, here the number of rows.
    EXPECT_EQ(grid->ArrayLength(&arrays), 2);

    // A component stream holds the other properties only.
    TMemoryStream stream;
    // The writer is a temporary, destroyed at the end of this statement, before the stream is
    // read.
    TWriter(stream).WriteRootComponent(&arrays);
    // Writing left the position at the end; the conversion reads from the current one.
    stream.SetPosition(0);
    const QString text = ObjectBinaryToText(stream);
    // Finding Count shows that properties were written at all, which gives the absence of Owned
    // its meaning.
    EXPECT_TRUE(text.contains(QStringLiteral("Count = 4"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Owned"))) << qPrintable(text);
}
