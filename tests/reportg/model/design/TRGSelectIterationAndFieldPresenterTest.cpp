// The selection dialog's rules without its window: the tree and its texts,
// the single-iteration answer, the fields read once, the search text, and
// when OK closes.
#include "reportg/model/support/InterfaceFileFixture.h"
#include "support/RaisedMessage.h"
#include "reportg/model/design/TRGIniReader.h"
#include "reportg/model/design/TRGSelectIterationAndFieldPresenter.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// The id is optional because the node text depends on it: with I1 the text reads "I1 : CLIENTS -
// Desc CLIENTS", without one it starts at the name, "STOCK - Desc STOCK".
TRGInterfaceIteration presenterIteration(const QString &name, const QString &id = QString())
{
    TRGInterfaceIteration it;
    it.IterationName = name;
    it.IterationId = id;
    it.Description = QStringLiteral("Desc ") + name;
    return it;
}

// Children by parent name, fields by iteration name; counts the field reads.
struct PresenterScriptedTree
{
    // Both handlers capture this object's address, so it must stay in place for as long as the
    // dialog may read. A copy of the tree has to be attached on its own, or the dialog would go on
    // reading the first one.
    void attach(TRGSelectIterationAndFieldPresenter &dialog)
    {
        dialog.OnReadIteration = [this](bool &Result, const TRGInterfaceIteration &Parent,
                                        TRGInterfaceIteration &Child) {
            // One cursor per parent name, starting at 0, lets a descent into a child be mixed with
            // reading its siblings. It is not rewound, so a second dialog on the same data finds
            // no children until the cursor map is cleared.
            int &next = cursor[Parent.IterationName];
            const QList<TRGInterfaceIteration> list = children.value(Parent.IterationName);
            Result = next < list.size();
            // At the end of the list Child is left as it was, and Result alone tells the caller to
            // stop.
            if (Result)
                Child = list.at(next++);
        };
        dialog.OnReadField = [this](bool &Result, const TRGInterfaceIteration &Of, bool Next,
                                    TRGInterfaceField &Field) {
            // Counts calls, not fields: the read that answers false at the end of a list is
            // counted too. Comparing the counter before and after a step therefore shows any fresh
            // read.
            ++fieldReads;
            int &next = fieldCursor[Of.IterationName];
            // A call with Next false starts again at the first field, so unlike the iterations,
            // the fields can be read more than once.
            if (!Next)
                next = 0;
            const QList<TRGInterfaceField> list = fields.value(Of.IterationName);
            Result = next < list.size();
            if (Result)
                Field = list.at(next++);
        };
    }
    // The description is derived from the name, so a test can tell from the search text which of
    // the two columns was used.
    void addField(const QString &iteration, const QString &name, TRGDataType type)
    {
        TRGInterfaceField field;
        field.Name = name;
        field.Description = QStringLiteral("Desc ") + name;
        field.DataType = type;
        fields[iteration] << field;
    }

    QMap<QString, QList<TRGInterfaceIteration>> children;
    QMap<QString, QList<TRGInterfaceField>> fields;
    QMap<QString, int> cursor;
    QMap<QString, int> fieldCursor;
    int fieldReads = 0;
};

// A node without a parent is the root and gets no mark; the others get a single ">" however deep
// they are, so the depth has to be checked through Parent.
QStringList presenterNodeTexts(const TRGSelectIterationAndFieldPresenter &dialog)
{
    QStringList texts;
    for (const auto &node : dialog.Nodes())
        texts << (node.Parent < 0 ? QString() : QStringLiteral(">")) + node.Text;
    return texts;
}

TEST(TRGSelectIterationAndFieldPresenter, TreeTextsAndDescent)
{
    PresenterScriptedTree tree;
    tree.children[QString()] = {presenterIteration("CLIENTS", "I1"), presenterIteration("STOCK")};
    tree.children["CLIENTS"] = {presenterIteration("FACTURES")};
    // Plays the user's part: the function runs where the window would be shown, and its answer
    // stands for OK or Cancel. Here false makes Execute answer false.
    ScriptedSelection ui([](TRGSelectIterationAndFieldPresenter &) { return false; });

    TRGSelectIterationAndFieldPresenter dialog(rgsmIterations);
    tree.attach(dialog);
    // An iteration with an empty name asks for the top level, which the scripted tree keeps under
    // the empty key.
    EXPECT_FALSE(dialog.Execute(TRGInterfaceIteration()));
    EXPECT_EQ(ui.shownNodes,
              (QStringList{"Liste des itérations", "I1 : CLIENTS - Desc CLIENTS", "STOCK - Desc STOCK",
                           "FACTURES - Desc FACTURES"}));
    // FACTURES is listed after STOCK although it belongs to CLIENTS: the siblings of a level are
    // added before their children. The position in the list therefore says nothing about the
    // parent, and this index does.
    EXPECT_EQ(dialog.Nodes().at(3).Parent, 1);
    EXPECT_EQ(dialog.Nodes().at(1).ImageIndex, 0);
    EXPECT_EQ(dialog.Nodes().at(1).SelectedIndex, 1);
    EXPECT_EQ(dialog.SelectedNode(), 1) << "the first child";
    EXPECT_EQ(tree.fieldReads, 0) << "no field in the iterations-only mode";

    // The first run has used up the cursors, so the copy needs them cleared before it can hand out
    // its iterations again, and its own attach below.
    PresenterScriptedTree flat = tree;
    flat.cursor.clear();
    TRGSelectIterationAndFieldPresenter top(rgsmIterations);
    flat.attach(top);
    top.SetDescend(false);
    top.Execute(TRGInterfaceIteration());
    // The root, CLIENTS and STOCK. FACTURES would be the fourth node and is not read when
    // descending is off.
    EXPECT_EQ(top.Nodes().size(), 3);
}

TEST(TRGSelectIterationAndFieldPresenter, IterationsOnlyAnswersAtOnceForOneOrNone)
{
    // Would accept if it were asked. The count of 0 further down is what shows that both answers
    // below came without the dialog.
    ScriptedSelection ui([](TRGSelectIterationAndFieldPresenter &) { return true; });
    PresenterScriptedTree one;
    one.children[QString()] = {presenterIteration("CLIENTS")};
    TRGSelectIterationAndFieldPresenter single(rgsmIterations);
    one.attach(single);
    ASSERT_TRUE(single.Execute(TRGInterfaceIteration()));
    EXPECT_EQ(single.ChosenIteration().IterationName, QStringLiteral("CLIENTS"));

    PresenterScriptedTree none;
    TRGSelectIterationAndFieldPresenter empty(rgsmIterations);
    none.attach(empty);
    // No iteration at all gives false at once, where a single one gives true with that iteration
    // chosen.
    EXPECT_FALSE(empty.Execute(TRGInterfaceIteration()));
    EXPECT_EQ(ui.selectionsShown, 0);

    // With fields, one iteration still shows the dialog.
    TRGSelectIterationAndFieldPresenter withFields(rgsmIterationsAndFields);
    PresenterScriptedTree again = one;
    // The first dialog has already taken CLIENTS, so without this the third would see an empty
    // tree and not the single iteration meant here.
    again.cursor.clear();
    again.attach(withFields);
    withFields.Execute(TRGInterfaceIteration());
    EXPECT_EQ(ui.selectionsShown, 1);
}

TEST(TRGSelectIterationAndFieldPresenter, FieldsSearchTextAndTheOkRule)
{
    PresenterScriptedTree tree;
    tree.children[QString()] = {presenterIteration("CLIENTS"), presenterIteration("STOCK")};
    tree.addField("CLIENTS", "NOM", rgdtAlphanumeric);
    tree.addField("CLIENTS", "SOLDE", rgdtCurrency);
    TRGSelectIterationAndFieldPresenter dialog(rgsmIterationsAndFields);
    tree.attach(dialog);
    // The checks run inside Execute, between the reading of the tree and the closing of the
    // dialog, because the selection calls act on the state a shown dialog would have.
    ScriptedSelection ui([&](TRGSelectIterationAndFieldPresenter &d) {
        EXPECT_EQ(d.ListedFields().size(), 2);
        EXPECT_FALSE(d.CanClose()) << "an iteration but no field chosen";

        struct Case
        {
            int mode;
            QString text;
        };
        // Field 1 is SOLDE, of type rgdtCurrency. Modes 0 and 1 both show its name, 2 its
        // description and 3 the caption of its type.
        const Case cases[] = {{0, "SOLDE"}, {1, "SOLDE"}, {2, "Desc SOLDE"}, {3, "Monétaire"}};
        for (const Case &c : cases) {
            d.SetSearchMode(c.mode);
            // The second argument tells whether the search edit has the focus. With false the
            // selection writes its own text into the search box, so the field is selected again
            // after each change of mode.
            d.SelectField(1, false);
            EXPECT_EQ(d.SearchText(), c.text) << c.mode;
        }
        d.SetSearchMode(1);
        // With true the text is left alone, so that a selection made by typing does not overwrite
        // what is being typed. Otherwise mode 1 would put NOM here in place of the last text,
        // Monétaire.
        d.SelectField(0, true);
        EXPECT_EQ(d.SearchText(), QStringLiteral("Monétaire")) << "the search edit has the focus";
        EXPECT_EQ(d.FieldImageIndex(0), 0);
        EXPECT_EQ(d.FieldImageIndex(1), -1) << "only the selected item shows its image";
        // Mode 4 lies outside 0 to 3 and raises when a text is needed. It stays set to the end of
        // the function, so the later selections of a field pass true, which leaves the text alone.
        d.SetSearchMode(4);
        EXPECT_EQ(raisedMessage<Exception>([&] { d.SelectField(1, false); }),
                  QStringLiteral("TRGSelectIterationAndFieldDlg.lvFieldsChange error"));

        // Index -1 means no row: it drops the chosen field and needs no search text, so it passes
        // even in mode 4.
        d.SelectField(-1, false);
        EXPECT_FALSE(d.HasChosenField());
        d.SelectField(0, true);
        EXPECT_TRUE(d.CanClose());
        // Another node: its fields, none selected; back again: read once.
        d.SelectNode(2);
        EXPECT_TRUE(d.ListedFields().isEmpty());
        EXPECT_FALSE(d.CanClose());
        EXPECT_EQ(d.ChosenIteration().IterationName, QStringLiteral("STOCK"));
        // STOCK has been read by now, even though it has no fields. Going back to CLIENTS must
        // leave the counter as it is, which shows that its two fields were kept from the first
        // read.
        const int reads = tree.fieldReads;
        d.SelectNode(1);
        EXPECT_EQ(tree.fieldReads, reads);
        // The root is no iteration to choose.
        d.SelectNode(0);
        EXPECT_EQ(d.ChosenIteration().IterationName, QStringLiteral("CLIENTS"));
        d.SelectNode(1);
        // Changing the node has dropped the chosen field, so one must be selected again before
        // CanClose can answer true.
        d.SelectField(1, true);
        return d.CanClose();
    });
    ASSERT_TRUE(dialog.Execute(TRGInterfaceIteration()));
    EXPECT_EQ(dialog.ChosenField().Name, QStringLiteral("SOLDE"));
    EXPECT_EQ(dialog.ChosenIteration().IterationName, QStringLiteral("CLIENTS"));
}

TEST(TRGSelectIterationAndFieldPresenter, UniqueFieldsRootIsSelected)
{
    PresenterScriptedTree tree;
    // The unique fields hang on no real iteration. The presenter asks for them under the fixed
    // name UniqueFields, so the scripted tree must use exactly that key.
    tree.addField("UniqueFields", "SOCIETE", rgdtAlphanumeric);
    TRGSelectIterationAndFieldPresenter dialog(rgsmUniqueFields);
    tree.attach(dialog);
    ScriptedSelection ui([](TRGSelectIterationAndFieldPresenter &d) {
        // With no iterations the root is the one node there is. In this mode it can be chosen and
        // lists fields, unlike the root of the iterations modes.
        EXPECT_EQ(d.SelectedNode(), 0);
        EXPECT_EQ(d.Nodes().at(0).Text, QStringLiteral("Liste des champs uniques"));
        d.SelectField(0, false);
        return d.CanClose();
    });
    ASSERT_TRUE(dialog.Execute(TRGInterfaceIteration()));
    EXPECT_EQ(dialog.ChosenIteration().IterationName, QStringLiteral("UniqueFields"));
    EXPECT_EQ(dialog.ChosenField().Name, QStringLiteral("SOCIETE"));
}

TEST(TRGSelectIterationAndFieldPresenter, AnInterfaceFileNamingAnIterationAmongItsChildrenEnds)
{
    InterfaceFileFixture files;
    // A lists B and itself, and B lists A, so following the names alone would go on without end.
    // The children of an iteration stand in a section named after it with a leading percent sign.
    const QString path = files.write("[Iterations]\nA=a|Y\n[%A]\nB=b|b\nA=a|a\n[%B]\nA=a|a\n");
    TRGIniReader reader(nullptr);
    reader.SetFileName(path);
    TRGSelectIterationAndFieldPresenter dialog(rgsmIterations);
    // A real reader replaces the scripted tree here, so the test covers the presenter's stop rule
    // together with the answers an actual file gives.
    dialog.OnReadIteration = [&](bool &Result, const TRGInterfaceIteration &Parent, TRGInterfaceIteration &Child) {
        reader.ReadChildIteration(Result, Parent, Child);
    };
    ScriptedSelection ui([](TRGSelectIterationAndFieldPresenter &) { return true; });
    EXPECT_TRUE(dialog.Execute(TRGInterfaceIteration()));
    // A, its children B and A, B's child A: each branch stops where it
    // meets an iteration already above it.
    EXPECT_EQ(presenterNodeTexts(dialog), (QStringList{"Liste des itérations", ">A - a", ">B - b", ">A - a", ">A - a"}));
}

} // namespace
