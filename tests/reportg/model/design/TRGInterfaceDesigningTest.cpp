// The design interface: the kind rules, the interface file's name, field
// and iteration look-ups from the file and from the events, and the choices
// through the selection dialog.
#include "reportg/model/support/InterfaceFileFixture.h"
#include "support/RaisedMessage.h"
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/design/TRGFormReader.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// The look-ups take the field as both question and answer: kind and name go in, and the same
// record comes back filled in, or with its name cleared. Tests therefore build a new one for a new
// question.
TRGInterfaceField designingRequestedField(TRGFieldKind kind, const QString &name)
{
    TRGInterfaceField field;
    field.FieldKind = kind;
    field.Name = name;
    return field;
}

// An empty name is allowed and stands for no particular iteration.
TRGInterfaceIteration designingNamedIteration(const QString &name)
{
    TRGInterfaceIteration iteration;
    iteration.IterationName = name;
    return iteration;
}

struct DesigningTest : ::testing::Test
{
    // Gives the tests of this fixture the sample file already named; those that need no file, or
    // another one, use plain TEST with their own object.
    void SetUp() override { designing.SetInterfaceFileName(files.sample()); }

    InterfaceFileFixture files;
    TRGInterfaceDesigning designing{nullptr};
};

TEST(TRGInterfaceDesigning, KindOfFieldFollowsTheKindProperties)
{
    TRGInterfaceDesigning designing(nullptr);
    // Only the unique and sort kinds are switched to the events at first. The iterate kind keeps
    // its default, the file, which the table relies on.
    designing.SetUniqueFieldKind(rgikEvent);
    designing.SetSortFieldKind(rgikEvent);
    struct Case
    {
        TRGFieldKind kind;
        TRGInterfaceKind expected;
        TRGFieldKind kindAfter;
    };
    // Under the events, detail and array fields are turned into unique ones, so a handler sees one
    // kind for the three. Iterate, sort and text fields keep their kind, as does 0, which answers
    // with the file.
    const Case cases[] = {{rgfkUnique, rgikEvent, rgfkUnique}, {rgfkDetail, rgikEvent, rgfkUnique},
                          {rgfkArray, rgikEvent, rgfkUnique},  {rgfkIterate, rgikFile, rgfkIterate},
                          {rgfkSortField, rgikEvent, rgfkSortField}, {rgfkText, rgikFile, rgfkText},
                          {0, rgikFile, 0}};
    for (const Case &c : cases) {
        // GetKindOfField may rewrite its argument, so it is given a copy and not the constant
        // table entry.
        TRGFieldKind kind = c.kind;
        EXPECT_EQ(designing.GetKindOfField(kind), c.expected) << int(c.kind);
        EXPECT_EQ(kind, c.kindAfter) << int(c.kind);
    }
    // The iterate kind answered with the file in the table above; after this setting the same
    // question must answer with the events.
    designing.SetIterateFieldKind(rgikEvent);
    TRGFieldKind iterate = rgfkIterate;
    EXPECT_EQ(designing.GetKindOfField(iterate), rgikEvent);
}

TEST_F(DesigningTest, InterfaceFileNameRefusesAMissingFile)
{
    // Read back from the property, so that the comparison after the refusal is with the name as it
    // was stored.
    const QString good = designing.InterfaceFileName();
    const QString missing = files.dir.filePath(QStringLiteral("absent.ini"));
    EXPECT_EQ(raisedMessage<ERGReportError>([&] { designing.SetInterfaceFileName(missing); }),
              QStringLiteral("Nom de fichier incorrect - ") + missing);
    // The name is checked before it replaces the old one, so a refusal leaves the working file in
    // place.
    EXPECT_EQ(designing.InterfaceFileName(), good);
    // A folder is no file.
    EXPECT_FALSE(raisedMessage<ERGReportError>([&] { designing.SetInterfaceFileName(files.dir.path()); }).isEmpty());

    // An empty name is the accepted way to have no file, and so is not subject to the check that
    // the file exists.
    designing.SetInterfaceFileName(QString());
    EXPECT_TRUE(designing.InterfaceFileName().isEmpty());
    // Named without regard to case, as the application wrote it.
    designing.SetInterfaceFileName(files.dir.filePath(QStringLiteral("INTERFACE.INI")));
    // Accepting the name proves little by itself; finding SOCIETE shows that the file behind the
    // differently cased name is opened and read.
    TRGInterfaceField field = designingRequestedField(rgfkUnique, QStringLiteral("SOCIETE"));
    EXPECT_TRUE(designing.FindField(field, false));

    // A stream being read stores the name as it stands.
    designing.BeginLoading();
    // The same missing name raised an error above. While loading it is stored unchecked, so a form
    // can be read on a machine where its interface file is absent.
    designing.SetInterfaceFileName(missing);
    // Loading is ended before the name is compared, so the unchecked name must also outlast the
    // loading state.
    designing.CancelLoading();
    EXPECT_EQ(designing.InterfaceFileName(), missing);
}

TEST_F(DesigningTest, FindsFieldsInTheFile)
{
    struct Case
    {
        const char *what;
        TRGFieldKind kind;
        QString name;
        QString iteration;
        bool found;
        TRGFieldKind kindFound;
    };
    // The iteration matters only for some kinds. A unique field is found with no iteration named,
    // while SOLDE is found in CLIENTS but neither without an iteration nor in FACTURES. As a sort
    // field NOM is found and SOLDE is not, although both are fields of CLIENTS.
    const Case cases[] = {
        {"unique field, any iteration", rgfkUnique, "societe", "", true, rgfkUnique},
        {"detail field among the unique fields", rgfkDetail, "DETAIL", "CLIENTS", true, rgfkDetail},
        {"iterate field of its iteration", rgfkIterate, "solde", "clients", true, rgfkIterate},
        {"iterate field without iteration", rgfkIterate, "SOLDE", "", false, 0},
        {"iterate field of another iteration", rgfkIterate, "SOLDE", "FACTURES", false, 0},
        {"sort field listed in \"$\"", rgfkSortField, "NOM", "CLIENTS", true, rgfkSortField},
        {"sort field missing from \"$\"", rgfkSortField, "SOLDE", "CLIENTS", false, 0},
        {"unknown field", rgfkUnique, "ABSENT", "", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRGInterfaceIteration iteration = designingNamedIteration(c.iteration);
        TRGInterfaceField field = designingRequestedField(c.kind, c.name);
        EXPECT_EQ(designing.FindFieldInIteration(iteration, field, false), c.found);
        if (c.found) {
            // Some names are asked for in lower case and may come back in the file's spelling, so
            // both sides are put in upper case before they are compared.
            EXPECT_EQ(field.Name.toUpper(), c.name.toUpper());
            // The request for DETAIL must come back as a detail field: from the file, unlike from
            // the events, the precise kind is kept.
            EXPECT_EQ(field.FieldKind, c.kindFound);
            EXPECT_FALSE(field.Description.isEmpty());
        } else {
            EXPECT_TRUE(field.Name.isEmpty()) << "a field not found loses its name";
        }
    }
}

// The look-ups share the state of one reader. The order of calls here is the point of the test: an
// iteration just after the opening, a field, then iterations again.
TEST_F(DesigningTest, FindsIterationsWhateverCameBefore)
{
    // A child iteration is found just after the file is opened as after a
    // field look-up.
    TRGInterfaceIteration iteration;
    // ApplicationName is the question and IterationName the answer. "factures" is found without
    // regard to case, giving FACTURES, while ApplicationName stays as it was typed.
    iteration.ApplicationName = QStringLiteral("factures");
    ASSERT_TRUE(designing.FindIteration(iteration));
    EXPECT_EQ(iteration.IterationName, QStringLiteral("FACTURES"));
    EXPECT_EQ(iteration.Description, QStringLiteral("Factures"));
    EXPECT_EQ(iteration.ApplicationName, QStringLiteral("factures"));
    EXPECT_TRUE(designing.HasIteration(QStringLiteral("LIGNES")));

    // This look-up moves the reader to the unique fields. The iteration search that follows must
    // not depend on where it was left.
    TRGInterfaceField field = designingRequestedField(rgfkUnique, QStringLiteral("SOCIETE"));
    ASSERT_TRUE(designing.FindField(field, false));
    TRGInterfaceIteration unique;
    unique.ApplicationName = QStringLiteral("UniqueFields");
    unique.IterationName = QStringLiteral("avant");
    EXPECT_TRUE(designing.FindIteration(unique)) << "the file's own key, listed in \"Iterations\"";

    TRGInterfaceIteration missing;
    missing.ApplicationName = QStringLiteral("ABSENT");
    // A leftover value, put there to show that a failed search clears IterationName and does not
    // leave the old answer standing.
    missing.IterationName = QStringLiteral("avant");
    EXPECT_FALSE(designing.FindIteration(missing));
    EXPECT_TRUE(missing.IterationName.isEmpty());

    designing.SetInterfaceFileName(QString());
    // The record held FACTURES from the first search and still carries "factures" as its question,
    // so only the lack of a file can make this one fail.
    iteration.IterationName.clear();
    EXPECT_FALSE(designing.FindIteration(iteration)) << "no file named";
}

TEST(TRGInterfaceDesigning, FindsThroughTheEvents)
{
    TRGInterfaceDesigning designing(nullptr);
    // No interface file is named in this test, so whatever is found can only come from the
    // handlers.
    designing.SetIterateFieldKind(rgikEvent);
    designing.SetIterationKind(rgikEvent);
    TRGInterfaceIteration clients = designingNamedIteration(QStringLiteral("CLIENTS"));
    TRGInterfaceField field = designingRequestedField(rgfkIterate, QStringLiteral("NOM"));
    // With no handler assigned the answer is false, not an error, and the name is cleared as for a
    // field missing from the file.
    EXPECT_FALSE(designing.FindFieldInIteration(clients, field, false)) << "not handled";
    EXPECT_TRUE(field.Name.isEmpty());

    // Collects the handler calls over both look-ups below, so the final comparison shows which
    // handler each of them reached.
    QStringList asked;
    designing.OnFindField = [&](bool &Result, const TRGInterfaceIteration &It, TRGInterfaceField &F) {
        asked << QStringLiteral("field %1@%2").arg(F.Name, It.IterationName);
        F.Description = QStringLiteral("Nom du client");
        Result = true;
    };
    // The name has to be given again, since the failed look-up above cleared it.
    field.Name = QStringLiteral("NOM");
    // The last argument asks for a homonym. With no homonym handler assigned, the question goes to
    // OnFindField.
    EXPECT_TRUE(designing.FindFieldInIteration(clients, field, true)) << "homonym without its handler";
    EXPECT_EQ(field.Description, QStringLiteral("Nom du client"));
    designing.OnFindHomonymField = [&](bool &Result, const TRGInterfaceIteration &, TRGInterfaceField &F) {
        asked << QStringLiteral("homonym %1").arg(F.Name);
        Result = false;
    };
    // Once assigned, the homonym handler is asked alone: the list shows one "field" entry from the
    // first look-up and one "homonym" entry from this one. Its refusal is final and does not fall
    // back on OnFindField.
    EXPECT_FALSE(designing.FindFieldInIteration(clients, field, true));
    EXPECT_EQ(asked, (QStringList{"field NOM@CLIENTS", "homonym NOM"}));

    TRGInterfaceIteration iteration;
    iteration.ApplicationName = QStringLiteral("CLIENTS");
    iteration.IterationName = QStringLiteral("avant");
    // As for fields, a missing handler means not found, and the earlier IterationName is cleared.
    EXPECT_FALSE(designing.FindIteration(iteration));
    EXPECT_TRUE(iteration.IterationName.isEmpty());
    // The handler gets the whole record and must set both the name and the result; the question
    // reaches it in ApplicationName.
    designing.OnFindIteration = [](bool &Result, TRGInterfaceIteration &It) {
        It.IterationName = It.ApplicationName;
        Result = true;
    };
    EXPECT_TRUE(designing.FindIteration(iteration));
    EXPECT_EQ(iteration.IterationName, QStringLiteral("CLIENTS"));
}

TEST(TRGInterfaceDesigning, ABadInterfaceFileIsAClearError)
{
    InterfaceFileFixture files;
    const QString bad = files.write("[Iterations]\r\nCLIENTS=Clients|Y\r\n[#CLIENTS\r\n");
    TRGInterfaceDesigning designing(nullptr);
    // The name is accepted because the file exists; its content is not parsed yet. The error
    // therefore comes from the first look-up, wrapped in the check below.
    designing.SetInterfaceFileName(bad);
    TRGInterfaceField field = designingRequestedField(rgfkUnique, QStringLiteral("SOCIETE"));
    const QString message = raisedMessage<EIniFileException>([&] { designing.FindField(field, false); });
    EXPECT_TRUE(message.contains(bad) && message.contains(QStringLiteral("ligne 3"))) << message.toStdString();
}

TEST_F(DesigningTest, ChooseIterationOverOneTopLevelIterationAnswersAtOnce)
{
    // This object is not passed to the design interface; while it is in scope it answers for the
    // dialog and counts how often it is shown. It would accept, so the count of 0 is what shows
    // that the dialog was skipped.
    ScriptedSelection ui([](TRGSelectIterationAndFieldPresenter &) { return true; });
    TRGInterfaceIteration iteration;
    // The record also tells where to look: left empty, it means the top level, where CLIENTS is
    // the only iteration, so there is nothing to choose.
    ASSERT_TRUE(designing.ChooseIteration(iteration));
    EXPECT_EQ(ui.selectionsShown, 0);
    EXPECT_EQ(iteration.IterationName, QStringLiteral("CLIENTS"));
    EXPECT_EQ(iteration.Description, QStringLiteral("Clients"));

    // No child at all: false, without the dialog either.
    TRGInterfaceIteration lignes = designingNamedIteration(QStringLiteral("LIGNES"));
    // Here the record goes in as the parent, LIGNES, and should come out as the choice. As there
    // is no child to choose, its name is cleared.
    EXPECT_FALSE(designing.ChooseIteration(lignes));
    EXPECT_TRUE(lignes.IterationName.isEmpty());
    EXPECT_EQ(ui.selectionsShown, 0);
}

TEST(TRGInterfaceDesigning, ChooseIterationShowsTheDialogForSeveral)
{
    InterfaceFileFixture files;
    TRGInterfaceDesigning designing(nullptr);
    // A and B carry the "Y" mark of the top level and C does not, so two are left to choose from
    // and the dialog is needed. The last literal is cut in two because the compiler would
    // otherwise take the final "e" as a further digit of the hexadecimal escape.
    designing.SetInterfaceFileName(files.write("[Iterations]\nA=Premi\xe8re|Y\nB=Seconde|Y\nC=Cach\xe9" "e\n"));
    bool accept = true;
    ScriptedSelection ui([&](TRGSelectIterationAndFieldPresenter &dialog) {
        // Node 0 is the heading of the list, so A is node 1 and B node 2.
        dialog.SelectNode(2);
        return accept;
    });
    TRGInterfaceIteration iteration;
    ASSERT_TRUE(designing.ChooseIteration(iteration));
    EXPECT_EQ(ui.shownNodes, (QStringList{"Liste des itérations", "A - Première", "B - Seconde"}));
    EXPECT_EQ(iteration.IterationName, QStringLiteral("B"));

    accept = false;
    // The record must be emptied first: still holding B, it would ask for the children of B and
    // not for the top level.
    iteration = TRGInterfaceIteration();
    EXPECT_FALSE(designing.ChooseIteration(iteration));
    EXPECT_TRUE(iteration.IterationName.isEmpty());

    // With iterations from the events, neither the file nor the dialog is used, and without a
    // handler the answer is simply false.
    designing.SetIterationKind(rgikEvent);
    EXPECT_FALSE(designing.ChooseIteration(iteration)) << "not handled";
    designing.OnChooseIteration = [](bool &Result, TRGInterfaceIteration &It) {
        It.IterationName = QStringLiteral("Z");
        Result = true;
    };
    EXPECT_TRUE(designing.ChooseIteration(iteration));
    EXPECT_EQ(iteration.IterationName, QStringLiteral("Z"));
    // One showing was accepted and one cancelled. The two calls through the events add nothing to
    // the count.
    EXPECT_EQ(ui.selectionsShown, 2);
}

TEST_F(DesigningTest, ChooseFieldFromTheFile)
{
    // An iterate field: the top-level iterations, without their children;
    // the fields of the chosen one.
    int pick = 1;
    ScriptedSelection ui([&](TRGSelectIterationAndFieldPresenter &dialog) {
        EXPECT_EQ(dialog.Mode(), rgsmIterationsAndFields);
        // The fields of CLIENTS are CODE, NOM and SOLDE in that order, so index 1 is NOM. No node
        // is selected by the script: the dialog already stands on one.
        dialog.SelectField(pick, false);
        // CanClose decides whether the choice is valid, so its answer is returned as the dialog's
        // own, as if the user had pressed the accept button.
        return dialog.CanClose();
    });
    TRGInterfaceIteration iteration;
    TRGInterfaceField field = designingRequestedField(rgfkIterate, QString());
    // The iteration goes in empty and comes out as the one the field was chosen from; the caller
    // needs both, because an iterate field is only found within its iteration.
    ASSERT_TRUE(designing.ChooseFieldInIteration(iteration, field));
    EXPECT_EQ(ui.shownNodes, (QStringList{"Liste des itérations", "CLIENTS - Clients"}));
    EXPECT_EQ(iteration.IterationName, QStringLiteral("CLIENTS"));
    EXPECT_EQ(field.Name, QStringLiteral("NOM"));
    EXPECT_EQ(field.FieldKind, rgfkIterate);

    // A unique field: the unique fields' root, selected.
    ScriptedSelection uniqueUi([&](TRGSelectIterationAndFieldPresenter &dialog) {
        EXPECT_EQ(dialog.Mode(), rgsmUniqueFields);
        // The unique fields hang on the root itself, so the selected node is 0, where the list of
        // iterations had only its heading.
        EXPECT_EQ(dialog.SelectedNode(), 0);
        EXPECT_EQ(dialog.ListedFields().size(), 5);
        dialog.SelectField(2, false);
        return dialog.CanClose();
    });
    // A detail field is asked for and an array field comes back: the unique, detail and array
    // kinds share one list, and the field returned carries the kind of the line chosen.
    field = designingRequestedField(rgfkDetail, QString());
    ASSERT_TRUE(designing.ChooseAnyField(field));
    EXPECT_EQ(field.Name, QStringLiteral("TABLEAU"));
    EXPECT_EQ(field.FieldKind, rgfkArray);

    // Cancelled: the field loses its name.
    ScriptedSelection cancel([](TRGSelectIterationAndFieldPresenter &) { return false; });
    // The earlier scripts are still in scope, but the one created last answers. The old name is
    // there to show that cancelling clears it.
    field = designingRequestedField(rgfkUnique, QStringLiteral("AVANT"));
    EXPECT_FALSE(designing.ChooseAnyField(field));
    EXPECT_TRUE(field.Name.isEmpty());
}

TEST_F(DesigningTest, ChooseFieldThroughTheEvents)
{
    // Only the unique kind moves to the events; the sample file stays named but must not be
    // consulted for this choice.
    designing.SetUniqueFieldKind(rgikEvent);
    ScriptedSelection ui([](TRGSelectIterationAndFieldPresenter &) { return true; });
    TRGInterfaceField field = designingRequestedField(rgfkUnique, QString());
    // The iteration is fixed and the field comes from the events: no dialog,
    // and the event must be handled.
    EXPECT_EQ(raisedMessage<Exception>([&] { designing.ChooseAnyField(field); }),
              QStringLiteral("TRGInterfaceDesigning.ChooseField event error"));
    // The assignment comes after the check above, which needs the event unhandled. For a choice
    // that is an error, whereas a look-up without a handler just answers false.
    designing.OnChooseField = [](bool &Result, const TRGInterfaceIteration &, TRGInterfaceField &F) {
        F.Name = QStringLiteral("CHOISI");
        Result = true;
    };
    EXPECT_TRUE(designing.ChooseAnyField(field));
    EXPECT_EQ(field.Name, QStringLiteral("CHOISI"));
    // The script would have accepted, so it is the count that shows the handler answered without
    // the dialog.
    EXPECT_EQ(ui.selectionsShown, 0);

    // An iterate field from the events, iterations from the events too: the
    // iteration is chosen first, a refusal ends the choice.
    designing.SetIterateFieldKind(rgikEvent);
    // No handler is assigned for choosing an iteration, so that first step is refused.
    designing.SetIterationKind(rgikEvent);
    TRGInterfaceIteration iteration;
    field = designingRequestedField(rgfkIterate, QStringLiteral("AVANT"));
    // OnChooseField is still assigned and would accept. Getting false with the name cleared
    // therefore shows that the iteration is asked for first and that its refusal ends the choice.
    EXPECT_FALSE(designing.ChooseFieldInIteration(iteration, field));
    EXPECT_TRUE(field.Name.isEmpty());
}

TEST_F(DesigningTest, ChooseFieldRefusesCallsNeverMade)
{
    ReportFieldsForm report;
    TRGIteration *iteration = report.addIteration("I1", QStringLiteral("CLIENTS"));
    TRGInterfaceIteration description;
    TRGInterfaceField field = designingRequestedField(rgfkIterate, QString());
    // The starting point is either a form or a control. Giving both is refused, even when the
    // control belongs to that form.
    EXPECT_EQ(raisedMessage<Exception>(
                  [&] { designing.ChooseField(report.form.get(), iteration, field, description); }),
              QStringLiteral("TRGInterfaceDesigning.ChooseField error 1"));
    // A text field is not among the kinds offered for choice, so the call is refused outright and
    // does not answer false as a cancelled dialog would.
    field = designingRequestedField(rgfkText, QString());
    EXPECT_EQ(raisedMessage<Exception>([&] { designing.ChooseFieldInIteration(description, field); }),
              QStringLiteral("TRGInterfaceDesigning.ChooseField error 3"));
}

TEST_F(DesigningTest, ChooseFieldAmongTheFormsIterations)
{
    ReportFieldsForm report;
    auto *body = report.add<TRGStructure>("Corps");
    report.report->SetStructure(TRGReport::BodyIndex, body);
    // I2 lies inside I1, and I3 beside it. The two choices below differ in how much of this tree
    // they show.
    TRGIteration *clients = report.addIteration("I1", QStringLiteral("CLIENTS"), body);
    report.addIteration("I2", QStringLiteral("FACTURES"), clients);
    report.addIteration("I3", QStringLiteral("LIGNES"), body);

    // The script picks a field without selecting a node, so it works only because an iteration is
    // already selected when the dialog opens. Index 0 is then that iteration's first field.
    ScriptedSelection ui([&](TRGSelectIterationAndFieldPresenter &dialog) {
        dialog.SelectField(0, false);
        return dialog.CanClose();
    });
    // From the control I1: only it is listed, the first child selected, the
    // fields read from the file.
    TRGInterfaceIteration iteration;
    TRGInterfaceField field = designingRequestedField(rgfkIterate, QString());
    // Starting from I1, the iterations come from the form but the fields of CLIENTS come from the
    // interface file, which is why both the report and the sample file are needed.
    ASSERT_TRUE(designing.ChooseField(nullptr, clients, field, iteration));
    // Nodes from a form begin with the component's name, which tells apart two iterations over the
    // same data. The description after the dash is empty here.
    EXPECT_EQ(ui.shownNodes, (QStringList{"Liste des itérations", "I1 : CLIENTS - "}));
    EXPECT_EQ(iteration.IterationId, QStringLiteral("I1"));
    EXPECT_EQ(field.Name, QStringLiteral("CODE"));

    // From the form, the current iteration named by the iteration's id.
    iteration = TRGInterfaceIteration();
    // The id makes I2 the current iteration, so the dialog lists I2 and the I1 enclosing it, and
    // leaves out I3.
    iteration.IterationId = QStringLiteral("I2");
    field = designingRequestedField(rgfkIterate, QString());
    ASSERT_TRUE(designing.ChooseField(report.form.get(), nullptr, field, iteration));
    EXPECT_EQ(ui.shownNodes, (QStringList{"Liste des itérations", "I1 : CLIENTS - ", "I2 : FACTURES - "}));
}

} // namespace
