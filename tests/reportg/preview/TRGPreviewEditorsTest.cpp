// Edit mode in the preview: editors over the editable fields of a page and
// an input grid over its array, made at the first paint, and the values
// typed handed to a scripted host.
#include "support/EditPageFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridPanelClasses.h"
#include "reportg/engine/RGRunClasses.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "platform/data/TField.h"
#include "reportg/editors/TRGAlphanumericEdit.h"
#include "reportg/editors/TRGCheckBoxEdit.h"
#include "reportg/editors/TRGListBoxEdit.h"
#include "reportg/editors/TRGMaskEdit.h"
#include "reportg/editors/TRGNumericEdit.h"
#include "reportg/editors/TRGWPEdit.h"
#include "reportg/editors/TRGWPEditToolBar.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/preview/TRGFormEditNextPage.h"
#include "reportg/preview/TRGPreviewEditors.h"
#include "reportg/preview/TRGPreviewPageControl.h"
#include "reportg/preview/TRGPreviewPrinting.h"
#include "reportg/preview/TRGPreviewToolBar.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/services/RGGridCellEditorRegistration.h"

#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "reportg/model/controls/TRGCanvas.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records what reaches the host; refuses the value of `refused` with a
// warning.
class ProvidingHost : public rgfixtures::TableHost
{
public:
    using TableHost::TableHost;
    // Dates are answered as dates (the table host answers texts).
    bool NeedFieldData(IRGPrint *print, const TRGInterfaceIteration &iteration, TRGCustomField *field) override
    {
        // Only dates are answered here. The other types go on to the table host and its setUnique
        // values.
        if (field->DataType() != rgdtDateTime)
            return TableHost::NeedFieldData(print, iteration, field);
        field->Value() = TRGData::dateTime(45323); // 01/02/2024
        return true;
    }
    // Logged in the same list as arrays and fields, so that a test can check the order of the
    // calls as well as the values.
    bool ProvideIteration(IRGPrint *, const TRGInterfaceIteration &iteration, std::uint32_t occurrence) override
    {
        provided << QStringLiteral("Iteration %1 %2").arg(iteration.IterationName).arg(occurrence);
        return true;
    }
    void ProvideArray(IRGPrint *, TRGCustomField *field, int occurrence) override
    {
        provided << QStringLiteral("Array %1 %2").arg(field->Name()).arg(occurrence);
    }
    void ProvideFieldData(IRGPrint *, const TRGInterfaceIteration &, TRGCustomField *field) override
    {
        // Logged before either exception is thrown, so the list shows what was offered to the
        // host, not what it accepted.
        provided << QStringLiteral("Field %1=%2").arg(field->Name(), field->Value().text());
        // The two exceptions take different paths: CommitEdits turns an EKDWarning into a message
        // and returns false, while a plain Exception passes through to its caller.
        if (field->Name() == refused)
            throw EKDWarning(QStringLiteral("Valeur refusée"));
        if (field->Name() == failing)
            throw Exception(QStringLiteral("panne"));
    }
    QStringList provided;
    QString refused;
    QString failing;
};

// A body with a text, a number, a date, a check box, a list box (all
// editable) and a 3-column no-gap array of two rows.
class EditPage : public testing::Test, public previewtest::EditPageFixture<ProvidingHost>
{
protected:
    // Builds the whole page before showing it: classes first, then the fields with their values,
    // then the array, and last the first page and the paint that makes the editors.
    EditPage()
    {
        // The grid's cell editors are the run's classes.
        if (!kdFindGridPanelClass(QStringLiteral("TRGGridAlphanumericEdit"))) {
            rgInstallGridCellEditorClasses();
            RegisterRunClasses();
            // Remembers that this fixture did the registering, so the destructor undoes it only
            // then and leaves classes registered elsewhere in place.
            m_registered = true;
        }
        addField(QStringLiteral("Texte"), QStringLiteral("TXT"), rgdtAlphanumeric, QStringLiteral("Bonjour"), 20);
        addField(QStringLiteral("Nombre"), QStringLiteral("NUM"), rgdtNumeric, QStringLiteral("12"), 50);
        addField(QStringLiteral("Date"), QStringLiteral("DAT"), rgdtDateTime, QStringLiteral("01/02/2024"), 80);
        auto *coche = f.builder.addUniqueField(QStringLiteral("COCHE"), QStringLiteral("COCHE"), rgdtAlphanumeric);
        // The stored text is "Non" rather than an empty one, so the tests can see whether
        // unticking the box gives that word back.
        host->setUnique(QStringLiteral("COCHE"), QStringLiteral("Non"));
        checkBox = new TRGCheckBox(&f.builder.form());
        checkBox->SetName(QStringLiteral("Case"));
        checkBox->SetParent(body);
        checkBox->SetBounds(10, 110, 16, 16);
        checkBox->SetCustomField(coche);
        checkBox->SetEdit(true);
        auto *liste = f.builder.addUniqueField(QStringLiteral("LISTE"), QStringLiteral("LISTE"), rgdtListBox);
        host->setUnique(QStringLiteral("LISTE"), QStringLiteral("A|Achat"));
        listBox = new TRGListBox(&f.builder.form());
        listBox->SetName(QStringLiteral("Choix"));
        listBox->SetParent(body);
        listBox->SetBounds(10, 140, 150, 20);
        listBox->SetCustomField(liste);
        listBox->SetEdit(true);
        for (int i = 0; i < 3; ++i) {
            auto *field = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("COL%1").arg(i),
                                                                 QStringLiteral("COL%1").arg(i), rgdtAlphanumeric);
            auto *cell = new TRGFieldArray(&f.builder.form());
            cell->SetName(QStringLiteral("Cellule%1").arg(i));
            cell->SetParent(body);
            cell->SetAutoSize(false);
            // Columns start at 10, 80 and 150 and are 60 wide, which leaves 10 pixels between
            // them.
            cell->SetBounds(10 + 70 * i, 200, 60, 16);
            cell->SetCustomField(field);
            cell->SetEdit(true);
            cell->GetArrayProperty()->SetNoGap(true);
            // One more than the two rows the host supplies, so the limit on displayed rows does
            // not cut the data short.
            cell->GetArrayProperty()->SetMaxDisplayOccurrence(3);
            if (i == 0)
                firstCell = cell;
        }
        // Rows are asked for from 1 upwards: 1 and 2 answer true, 3 answers false and ends the
        // array. The cell texts name their place, so "r2c0" is row 2, first column, and can be
        // searched for in any output.
        host->OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            result = n <= 2;
            for (int i = 0; i < 3; ++i)
                host->setUnique(QStringLiteral("COL%1").arg(i), QStringLiteral("r%1c%2").arg(n).arg(i));
        };
        showFirstPage();
        paint();
    }
    ~EditPage() override
    {
        // Detaches the page while both preview and print still exist, since the base class members
        // are destroyed only after this body. The classes are unregistered after that, once the
        // page no longer uses them.
        view.preview->PageControl()->DetachAll();
        if (m_registered)
            UnRegisterRunClasses();
    }

    void addField(const QString &name, const QString &application, TRGDataType type, const QString &value, int top)
    {
        // The control carries the name and the host value is keyed by the application name, so
        // tests look up editors by one and host records by the other.
        addEditableField(name, application, type, top);
        host->setUnique(application, value);
    }
    void paint()
    {
        // repaint draws at once instead of queueing, and processEvents then delivers what the
        // paint posted, such as focus changes.
        view.preview->PageControl()->repaint();
        QApplication::processEvents();
    }
    TRGPreviewEditors &editors() { return *view.preview->PageControl()->Editors(f.print.get()); }
    TRGComponentInfos &areas() { return *f.print->GetComponentInfos(); }
    // Finds the editor by its field control's name. The cast makes this a type check as well: null
    // means no such control, no editor yet, or an editor of another class. The lookup is repeated
    // on each call, so it follows editors that were remade.
    template <class Editor>
    Editor *editorOf(const QString &controlName)
    {
        for (int i = 0; i < areas().Count(); ++i) {
            auto *control = dynamic_cast<TComponent *>(areas().Items(i)->FieldControl);
            if (control && control->Name() == controlName)
                return dynamic_cast<Editor *>(areas().Items(i)->GetEditControl());
        }
        return nullptr;
    }
    TKDGrid *grid()
    {
        // The array's area is recognised by its DataObject. The grid is the edit control of that
        // area, not of the separate cells.
        for (int i = 0; i < areas().Count(); ++i)
            if (areas().Items(i)->DataObject)
                return dynamic_cast<TKDGrid *>(areas().Items(i)->GetEditControl());
        return nullptr;
    }
    // The page has a single array, so its table is the first. Field 0 is the row number, which
    // makes Fields(1) column COL0 and Fields(2) column COL1.
    TKDMemTable &table() { return *f.print->Arrays()->Items.at(0)->Table; }

    bool m_registered = false;
    TRGCheckBox *checkBox = nullptr;
    TRGListBox *listBox = nullptr;
    TRGFieldArray *firstCell = nullptr;
};

TEST_F(EditPage, EditorsByKindMadeOnceAtTheFirstPaint)
{
    ASSERT_NE(f.print->GetComponentInfos(), nullptr);
    EXPECT_NE(editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte")), nullptr);
    EXPECT_NE(editorOf<TRGNumericEdit>(QStringLiteral("Nombre")), nullptr);
    EXPECT_NE(editorOf<TRGMaskEdit>(QStringLiteral("Date")), nullptr);
    EXPECT_NE(editorOf<TRGCheckBoxEdit>(QStringLiteral("Case")), nullptr);
    EXPECT_NE(editorOf<TRGListBoxEdit>(QStringLiteral("Choix")), nullptr);
    ASSERT_NE(grid(), nullptr);
    // Five single fields and one grid. The three array columns share the grid and get no editors
    // of their own here.
    EXPECT_EQ(editors().CreatedCount(), 6);
    EXPECT_EQ(editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"))->toPlainText(), QStringLiteral("Bonjour"));
    EXPECT_FALSE(editorOf<TRGCheckBoxEdit>(QStringLiteral("Case"))->isChecked()) << "\"Non\" is not ticked";
    EXPECT_EQ(view.window.focusWidget(), editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte")))
        << "the first editor made takes the focus";

    QWidget *text = editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"));
    const QRect at100 = text->geometry();
    // The geometry is compared straight after the zoom change and again after two paints, to show
    // that placing happens on the change and that painting neither moves nor remakes an editor.
    view.preview->SetZoom(150);
    const QRect placed = text->geometry();
    paint();
    paint();
    EXPECT_EQ(text->geometry(), placed) << "placed at the zoom change: the paint moves nothing";
    EXPECT_EQ(editors().CreatedCount(), 6) << "a zoom change only moves them";
    EXPECT_NEAR(text->geometry().width(), at100.width() * 3 / 2, 2);
    // One pixel of the left position does not scale with the zoom, so it is taken off both sides
    // before multiplying by 3 / 2. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(text->geometry().left() - 1, (at100.left() - 1) * 3 / 2, 2);
}

TEST_F(EditPage, InputGridShowsTheArrayWithItsColumns)
{
    TKDGrid *g = grid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->DataSet(), &table());
    EXPECT_EQ(table().RecordCount(), 2);
    EXPECT_FALSE(g->KDColumns()->GetItem(0)->Visible()) << "the row number is hidden";
    EXPECT_EQ(g->KDColumns()->GetItem(1)->ComponentClassName(), QStringLiteral("TRGGridAlphanumericEdit"));
    // The last row is emptied first, while the row above is still filled. The other way round,
    // this Edit would already be refused.
    table().Last();
    table().Edit();
    table().Fields(1)->SetAsString(QString());
    table().Post();
    // The first column must be filled in the row before the one edited.
    table().First();
    table().Edit();
    table().Fields(1)->SetAsString(QString());
    table().Post();
    // Back on the second row, Edit must throw because the row before it now has an empty first
    // column.
    table().Last();
    EXPECT_THROW(table().Edit(), EKDWarning);
}

struct CommitCase
{
    const char *name;
    std::function<void(EditPage &)> change;
    bool check;
    bool result;
    QStringList provided;
};

// CommitEdits has two modes whose results mean different things. With true it only tells whether
// something changed and sends nothing. With false it hands the changes over and tells whether that
// went through, so an unchanged page gives false for the first and true for the second.
TEST_F(EditPage, CommitEditsTable)
{
    EXPECT_FALSE(editors().CommitEdits(true)) << "unchanged page";
    EXPECT_TRUE(editors().CommitEdits(false)) << "nothing to hand over";
    EXPECT_TRUE(host->provided.isEmpty());

    editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"))->setPlainText(QStringLiteral("Salut"));
    EXPECT_TRUE(editors().CommitEdits(true));
    EXPECT_TRUE(host->provided.isEmpty()) << "a check sends nothing";

    editorOf<TRGCheckBoxEdit>(QStringLiteral("Case"))->setChecked(true);
    EXPECT_TRUE(editors().CommitEdits(false));
    // The earlier text change was only checked, so it goes out now together with the tick. A
    // ticked box on a text field gives "1", and the untouched fields are not sent.
    EXPECT_EQ(host->provided, QStringList({"Field TXT=Salut", "Field COCHE=1"}));
    EXPECT_FALSE(editors().CommitEdits(true)) << "taken: nothing left";
}

// Passing through the ticked state must leave no trace: changes are judged against the stored
// value at commit time, not by whether the box was touched.
TEST_F(EditPage, CheckBoxUntickedKeepsNon)
{
    auto *box = editorOf<TRGCheckBoxEdit>(QStringLiteral("Case"));
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_FALSE(editors().CommitEdits(true)) << "\"Non\" stays \"Non\"";
}

TEST_F(EditPage, ChangedGridRowGivesItsArrayFirst)
{
    table().First();
    table().Edit();
    // Field 2 is the second array column, COL1. Post writes the row to the table, where the commit
    // finds it.
    table().Fields(2)->SetAsString(QStringLiteral("neuf"));
    table().Post();
    EXPECT_TRUE(editors().CommitEdits(true));
    EXPECT_TRUE(host->provided.isEmpty());
    EXPECT_TRUE(editors().CommitEdits(false));
    // The array row is announced before its value, so the host knows which occurrence the field
    // belongs to. The unchanged columns COL0 and COL2 are not sent.
    EXPECT_EQ(host->provided, QStringList({"Array COL1 1", "Field COL1=neuf"}));
    EXPECT_FALSE(editors().CommitEdits(true));
}

// A refusal must not lose what the user typed: the commit returns false, the warning's text is
// shown, the editor keeps "Salut" and the next check still reports a change.
TEST_F(EditPage, RefusedValueStaysPending)
{
    host->refused = QStringLiteral("TXT");
    editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"))->setPlainText(QStringLiteral("Salut"));
    EXPECT_FALSE(editors().CommitEdits(false));
    EXPECT_EQ(ui.messages, QStringList({"Valeur refusée"}));
    EXPECT_TRUE(editors().CommitEdits(true)) << "the refused value is still a change";
    EXPECT_EQ(editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"))->toPlainText(), QStringLiteral("Salut"));
}

TEST_F(EditPage, PlainExceptionOfTheHostPropagates)
{
    host->failing = QStringLiteral("TXT");
    editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"))->setPlainText(QStringLiteral("Salut"));
    // A plain exception is not turned into a message. The value must not be marked as taken before
    // the host has returned, or the check below would find nothing left to send.
    EXPECT_THROW(editors().CommitEdits(false), Exception);
    EXPECT_TRUE(editors().CommitEdits(true)) << "nothing was taken";
}

// Changes three kinds of input, a text, a box and a posted grid row, because cancelling has to
// restore the table as well as the single editors.
TEST_F(EditPage, CancelEditsPutsTheGeneratedValuesBack)
{
    auto *text = editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"));
    text->setPlainText(QStringLiteral("Salut"));
    editorOf<TRGCheckBoxEdit>(QStringLiteral("Case"))->setChecked(true);
    table().First();
    table().Edit();
    table().Fields(1)->SetAsString(QStringLiteral("neuf"));
    table().Post();
    editors().CancelEdits();
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Bonjour"));
    EXPECT_FALSE(editorOf<TRGCheckBoxEdit>(QStringLiteral("Case"))->isChecked());
    // Goes to the first row explicitly, so the check does not depend on where cancelling left the
    // table's cursor.
    table().First();
    EXPECT_EQ(table().Fields(1)->AsString(), QStringLiteral("r1c0"));
    EXPECT_FALSE(editors().CommitEdits(true));
}

// With no handler set on the host, asking for assistance must tell the user so instead of failing
// silently.
TEST_F(EditPage, AssistanceWithoutHandlerGivesTheMessage)
{
    editors().EditorAssistance(editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte")));
    EXPECT_EQ(ui.messages, QStringList({"Il n'y a pas d'assistance de saisie disponible."}));
}

TEST_F(EditPage, ScriptedAssistanceFillsTheEditor)
{
    // The control is found by its own name, and the setting belongs to the field behind it, hence
    // the two casts.
    auto *custom = dynamic_cast<TRGApplicationField *>(
        dynamic_cast<TRGCustomFieldControl *>(f.builder.form().FindComponent(QStringLiteral("Texte")))->CustomField());
    ASSERT_NE(custom, nullptr);
    custom->SetEditAllowed(true);
    // The handler receives the current value and changes it in place: "Bonjour" comes in, "Bonjour
    // !" goes out, and the editor must then show it.
    host->OnNeedFieldEditAssistance = [](const TRGInterfaceIteration &, const TRGInterfaceField &, TRGData &data) {
        data = TRGData::alphanumeric(data.text() + QStringLiteral(" !"));
    };
    auto *text = editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte"));
    editors().EditorAssistance(text);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Bonjour !"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(EditPage, TabOnTheLastEditorGoesToTheNextPage)
{
    TRGComponentInfo *last = areas().LastWithControl();
    ASSERT_NE(last, nullptr);
    // TabForward returns true on the last editor, where it changes the page, and false on the
    // first, where the key is left to move the focus within the page.
    EXPECT_TRUE(TRGPreviewPrinting::TabForward(*view.preview, last->GetEditControl()));
    EXPECT_FALSE(TRGPreviewPrinting::TabForward(*view.preview, areas().FirstWithControl()->GetEditControl()));
}

// Runs both builders with one argument null at a time and the other two valid, so each message
// must name exactly the argument that is missing.
TEST_F(EditPage, RichTextBuilderAssertions)
{
    // The painter only has to be non-null, so a tiny image is enough to back it.
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    TRGComponentInfo info;
    TRGField field(nullptr);
    using Builder = QWidget *(TRGPreviewEditors::*)(TRGField *, TRGComponentInfo *, QPainter *);
    const struct
    {
        Builder builder;
        const char *routine;
    } builders[] = {{&TRGPreviewEditors::CreateWinControlRichEdit, "CreateWinControlRichEdit"},
                    {&TRGPreviewEditors::CreateWinControlWPEdit, "CreateWinControlWPEdit"}};
    const struct
    {
        TRGField *field;
        TRGComponentInfo *info;
        QPainter *canvas;
        const char *argument;
    } cases[] = {{nullptr, &info, &painter, "ARGField"},
                 {&field, nullptr, &painter, "aComponentInfo"},
                 {&field, &info, nullptr, "ACanvas"}};
    for (const auto &b : builders)
        for (const auto &c : cases) {
            try {
                (editors().*b.builder)(c.field, c.info, c.canvas);
                // Reached only when the builder did not throw, which is the failure this test
                // looks for.
                ADD_FAILURE() << b.routine << " " << c.argument;
            } catch (const Exception &e) {
                // The message is compared whole. It starts with TRGPrint although the builders are
                // members of TRGPreviewEditors.
                EXPECT_EQ(e.Message(), QStringLiteral("TRGPrint.%1 : argument '%2' cannot be null")
                                           .arg(QLatin1String(b.routine), QLatin1String(c.argument)));
            }
        }
}

// Deletes an editor from outside, as a parent widget would. The area must drop its pointer, commit
// and cancel must cope with the gap, and the next paint must fill it.
TEST_F(EditPage, EditorsFreedByTheirParentAreForgotten)
{
    const struct
    {
        const char *what;
        // A function rather than a pointer: the editor is looked up again after the deletion and
        // after the remake, since a kept pointer would dangle.
        std::function<QWidget *()> editor;
    } cases[] = {
        {"text", [this]() -> QWidget * { return editorOf<TRGAlphanumericEdit>(QStringLiteral("Texte")); }},
        {"list box", [this]() -> QWidget * { return editorOf<TRGListBoxEdit>(QStringLiteral("Choix")); }},
    };
    int made = editors().CreatedCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *editor = c.editor();
        ASSERT_NE(editor, nullptr);
        delete editor;
        EXPECT_EQ(c.editor(), nullptr);
        EXPECT_NO_THROW(editors().CommitEdits(true));
        EXPECT_NO_THROW(editors().CancelEdits());
        paint();
        // Counts editors ever made, not those alive: 6 at the start, 7 after the text is remade, 8
        // after the list box.
        EXPECT_EQ(editors().CreatedCount(), ++made) << "the next paint gives the area a new one";
        EXPECT_NE(c.editor(), nullptr);
    }
}

// Draws every operation; what it was given to draw is what it keeps.
class WideRecordingCanvas : public RecordingCanvas
{
public:
    // A fixed advance for each character keeps text measurements, and so the layout, independent
    // of the machine's fonts.
    WideRecordingCanvas() : RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>()) {}
    // A clip box far larger than the page, so no row is skipped for lying outside the visible
    // part.
    QRect ClipBox() const override { return QRect(0, 0, 100000, 100000); }
};

TEST_F(EditPage, DrawInputGridDrawsTheStoredRowCount)
{
    int index = -1;
    for (int i = 0; i < areas().Count(); ++i)
        if (areas().Items(i)->DataObject)
            index = i;
    ASSERT_GE(index, 0);
    // A row count of 1 draws only the first row, 3 stops at the two rows that exist, and 0 sets no
    // limit and draws both.
    const struct
    {
        int rowCount;
        QStringList rows;
    } cases[] = {{1, {"r1c0"}}, {3, {"r1c0", "r2c0"}}, {0, {"r1c0", "r2c0"}}};
    for (const auto &c : cases) {
        WideRecordingCanvas recording;
        TRGCanvas canvas(&recording, false);
        // The count is set on the first cell alone and governs the rows drawn for the whole array.
        firstCell->GetArrayProperty()->PageState.RowCount = c.rowCount;
        editors().DrawInputGrid(index, &canvas, 0);
        QStringList rows;
        // One first-column text stands for each row: finding it in the recorded operations means
        // the row was drawn.
        for (const QString &row : {QStringLiteral("r1c0"), QStringLiteral("r2c0")})
            if (recording.operations().join(QLatin1Char('\n')).contains(row))
                rows << row;
        EXPECT_EQ(rows, c.rows) << c.rowCount;
    }
    // The field holds a single blank outside the drawing. Left with a row's text, it would carry
    // that value into whatever reads the field next.
    EXPECT_EQ(firstCell->CustomField()->Value().text(), QStringLiteral(" ")) << "the fields get their own back";
}

TEST_F(EditPage, TheWordProcessingBarStaysHiddenWithoutSuchAnEditor)
{
    // On the stack although it has a parent: it is destroyed at the end of the test, before the
    // window, so Qt does not delete it a second time.
    TRGPreviewToolBar bar(&view.window);
    bar.SetPreview(view.preview);
    paint();
    EXPECT_FALSE(bar.HasWPEdit());
    EXPECT_FALSE(bar.RGWPEditToolbar->isVisibleTo(&bar));
    EXPECT_EQ(bar.height(), bar.BaseHeight());
    EXPECT_EQ(bar.RGWPEditToolbar->Editor(), nullptr);
}

// The bytes a recorded drawing holds for text, as a picture stores a string.
QByteArray pictureText(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << text;
    // QDataStream writes a QString as a 32-bit length followed by its UTF-16 data. Dropping those
    // four bytes lets the text be found inside a longer recorded string too.
    return bytes.mid(4);
}

TEST_F(EditPage, PrintedEditedPageShowsTheTypedRowsOnPaperAndInPDF)
{
    table().First();
    table().Edit();
    table().Fields(1)->SetAsString(QStringLiteral("tapé"));
    table().Post();
    // Printing a changed page asks first whether to keep the changes.
    view.preview->AskSaveEdits = [] { return int(TRGFormEditNextPage::Yes); };
    // Earlier drawings are dropped so that the count of one and the first entry concern this print
    // alone.
    f.printer.backend().drawings->clear();
    view.preview->PrintPage(false);
    ASSERT_EQ(f.printer.backend().drawings->size(), 1);
    const QByteArray page = f.printer.backend().drawings->first();
    EXPECT_TRUE(page.contains(pictureText(QStringLiteral("tapé")))) << "the typed row is printed";
    EXPECT_TRUE(page.contains(pictureText(QStringLiteral("r2c0"))));
    EXPECT_FALSE(page.contains(pictureText(QStringLiteral("r1c0")))) << "the value generated is not";

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The paper half has already been checked here. Without pdftotext the text of the PDF cannot
    // be read back, so the rest is skipped.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("saisie.pdf"));
    // Gives the page its output file in a temporary folder that is removed, with the PDF in it, at
    // the end of the test.
    f.print->GetCurrentPageInfo()->OutputFileName = pdf;
    view.preview->PrintPDFPage();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess process;
    // The "-" makes pdftotext write to standard output, which is read below. The wait is limited
    // to 30 seconds so that a stuck process fails the test instead of hanging it.
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("tapé"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("r2c0")));
    EXPECT_FALSE(text.contains(QStringLiteral("r1c0")));
}

// Two pages of editable lines, in edit mode.
class TwoEditPages : public testing::Test
{
protected:
    TwoEditPages()
    {
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        TRGIteration *lines = f.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, 40);
        TRGCustomField *line =
            f.builder.addIterateField(QStringLiteral("Ligne"), QStringLiteral("LIGNE"), rgdtAlphanumeric, lines);
        f.builder.addFieldControl(QStringLiteral("FLigne"), line, lines, QRect(10, 5, 200, 20))->SetEdit(true);
        QList<rgfixtures::TableRow> rows;
        // Sixty rows run past the first page, and the test needs a second page to come back from.
        for (int i = 1; i <= 60; ++i)
            rows << rgfixtures::TableRow{{QStringLiteral("LIGNE"), QStringLiteral("ligne %1").arg(i)}};
        f.host->setRows(QStringLiteral("LIGNES"), rows);
        f.builder.report().SetShownInPreview(true);
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams(), 1);
        f.print->Start(0);
        view.preview->LinkPrint(f.print.get());
        view.window.show();
        // The focus checks use QApplication::focusWidget, which is null while no window of the
        // application is active.
        QApplication::setActiveWindow(&view.window);
    }
    ~TwoEditPages() override { view.preview->PageControl()->DetachAll(); }
    void paint()
    {
        view.preview->PageControl()->repaint();
        QApplication::processEvents();
    }

    layouttest::LayoutFixture f;
    // Declared after f and so destroyed before it: the preview goes while the print it shows still
    // exists.
    previewtest::PreviewWindow view;
    previewtest::ScriptedReportUi ui;
};

TEST_F(TwoEditPages, ShiftTabOnTheFirstEditorGoesBackAPage)
{
    // The first call shows page 1 and the second page 2. A paint follows each, since a page gets
    // its editors only when painted.
    view.preview->NextPage();
    paint();
    view.preview->NextPage();
    ASSERT_EQ(view.preview->AbsolutePage(), 2);
    paint();
    TRGComponentInfo *first = f.print->GetComponentInfos()->FirstWithControl();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), first->GetEditControl()) << "the first editor of the page has the focus";
    QKeyEvent backTab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    // sendEvent delivers the key before it returns, so the page number can be checked on the next
    // line.
    QApplication::sendEvent(QApplication::focusWidget(), &backTab);
    EXPECT_EQ(view.preview->AbsolutePage(), 1);
}

// A letter in word-processing text and a plain text, editable, with the
// preview's tool bar over the preview.
class WPPage : public testing::Test
{
protected:
    // Puts an ordinary text and a word-processing text on the same page, so that the focus can
    // move between an editor that uses the word-processing bar and one that does not.
    WPPage()
    {
        // The fixture's own host is renamed, then f.host is pointed at the recording one. This
        // comes before the print is made, so the page is generated from the values set on the new
        // host.
        f.host->SetName(QStringLiteral("HoteDeBase"));
        host = new ProvidingHost(f.builder.report());
        f.host = host;
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        TRGCustomField *text = f.builder.addUniqueField(QStringLiteral("TXT"), QStringLiteral("TXT"), rgdtAlphanumeric);
        host->setUnique(QStringLiteral("TXT"), QStringLiteral("Bonjour"));
        f.builder.addFieldControl(QStringLiteral("Texte"), text, body, QRect(10, 20, 120, 20))->SetEdit(true);
        auto *letter = dynamic_cast<TRGApplicationField *>(
            f.builder.addUniqueField(QStringLiteral("LETTRE"), QStringLiteral("LETTRE"), rgdtAlphanumeric));
        // These two settings are what sets the letter's field apart from TXT: it gets a TRGWPEdit.
        // They must be in place before the first paint, when editors are chosen and made.
        letter->SetAllowRichText(true);
        letter->SetRichTextKind(1);
        host->setUnique(QStringLiteral("LETTRE"), QStringLiteral("Bonjour le monde"));
        f.builder.addFieldControl(QStringLiteral("Courrier"), letter, body, QRect(10, 60, 300, 80))->SetEdit(true);
        f.builder.report().SetShownInPreview(true);
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams(), 1);
        f.print->Start(0);
        // The bar is tied to the preview before the print is linked and painted, so it is there
        // when the letter's editor is made.
        bar = new TRGPreviewToolBar(&view.window);
        bar->SetPreview(view.preview);
        view.preview->LinkPrint(f.print.get());
        view.preview->NextPage();
        view.window.show();
        QApplication::setActiveWindow(&view.window);
        paint();
    }
    ~WPPage() override { view.preview->PageControl()->DetachAll(); }
    void paint()
    {
        view.preview->PageControl()->repaint();
        QApplication::processEvents();
    }
    QWidget *editorOf(const QString &controlName)
    {
        TRGComponentInfos &areas = *f.print->GetComponentInfos();
        for (int i = 0; i < areas.Count(); ++i) {
            auto *control = dynamic_cast<TComponent *>(areas.Items(i)->FieldControl);
            if (control && control->Name() == controlName)
                return areas.Items(i)->GetEditControl();
        }
        return nullptr;
    }
    // Null when the area has no editor or one of another class, so the first assertion of a test
    // also checks which editor was chosen.
    TRGWPEdit *letter() { return dynamic_cast<TRGWPEdit *>(editorOf(QStringLiteral("Courrier"))); }
    TRGPreviewEditors &editors() { return *view.preview->PageControl()->Editors(f.print.get()); }

    layouttest::LayoutFixture f;
    ProvidingHost *host = nullptr;
    previewtest::PreviewWindow view;
    TRGPreviewToolBar *bar = nullptr;
    previewtest::ScriptedReportUi ui;
};

// Follows the link between bar and editor in both directions: each must point to the other while
// the letter has the focus, and both must let go when it leaves.
TEST_F(WPPage, TheWordProcessingFieldGetsItsEditorAndTheBarFollowsTheFocus)
{
    ASSERT_NE(letter(), nullptr);
    EXPECT_EQ(letter()->PlainText(), QStringLiteral("Bonjour le monde"));
    EXPECT_TRUE(bar->HasWPEdit());
    EXPECT_TRUE(bar->RGWPEditToolbar->isVisibleTo(bar));
    // The bar grows by exactly the height of the word-processing bar. That one is visible as soon
    // as the page has such an editor, but disabled until the editor has the focus.
    EXPECT_EQ(bar->height(), bar->BaseHeight() + bar->RGWPEditToolbar->height());
    EXPECT_EQ(bar->RGWPEditToolbar->Editor(), nullptr) << "the text editor has the focus";
    EXPECT_FALSE(bar->RGWPEditToolbar->isEnabled());

    letter()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(bar->RGWPEditToolbar->Editor(), letter());
    EXPECT_EQ(letter()->WPToolBar(), bar->RGWPEditToolbar);
    EXPECT_TRUE(bar->RGWPEditToolbar->isEnabled());

    // Moving to the plain text must clear both pointers. One left behind would let the buttons act
    // on an editor the user has left.
    editorOf(QStringLiteral("Texte"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(bar->RGWPEditToolbar->Editor(), nullptr);
    EXPECT_EQ(letter()->WPToolBar(), nullptr);

    letter()->setFocus();
    paint();
    EXPECT_EQ(bar->RGWPEditToolbar->Editor(), letter()) << "a paint attaches the bar to the focused one";
    // Clicking a button shows that the link works and is not merely recorded: the format at the
    // letter's cursor turns bold.
    bar->RGWPEditToolbar->BoldButton->click();
    EXPECT_EQ(letter()->currentCharFormat().fontWeight(), QFont::Bold);

    // With the page detached there is no word-processing editor left, so the next paint must hide
    // the bar and return to the base height.
    view.preview->PageControl()->DetachAll();
    paint();
    EXPECT_FALSE(bar->RGWPEditToolbar->isVisibleTo(bar)) << "no edited page any more";
    EXPECT_EQ(bar->height(), bar->BaseHeight());
}

TEST_F(WPPage, TheLetterIsHandedOverAsRichTextAndPutBack)
{
    // The stored value is plain text while the editor hands over rich text, so comparing the two
    // as strings would report a change on a letter nobody touched.
    EXPECT_FALSE(editors().CommitEdits(true)) << "a document untouched is no change";
    // A new cursor stands at the start of the document, so the words go in front: "Cher ami,
    // Bonjour le monde".
    QTextCursor cursor(letter()->document());
    cursor.insertText(QStringLiteral("Cher ami, "));
    EXPECT_TRUE(editors().CommitEdits(true));
    editors().CancelEdits();
    EXPECT_EQ(letter()->PlainText(), QStringLiteral("Bonjour le monde"));
    EXPECT_FALSE(editors().CommitEdits(true));

    // The cursor is taken afresh after the text was put back, so the second insertion starts at
    // the beginning again and not where the first one ended.
    cursor = QTextCursor(letter()->document());
    cursor.insertText(QStringLiteral("Cher ami, "));
    EXPECT_TRUE(editors().CommitEdits(false));
    ASSERT_EQ(host->provided.size(), 1);
    // One entry only, since the plain text was not touched. It must start as RTF, which shows that
    // the formatting goes to the host and not just the words.
    EXPECT_TRUE(host->provided.first().startsWith(QStringLiteral("Field LETTRE={\\rtf"))) << host->provided.first().toStdString();
    EXPECT_TRUE(host->provided.first().contains(QStringLiteral("Cher ami, Bonjour le monde")));
    EXPECT_FALSE(editors().CommitEdits(true)) << "taken: nothing left";
}

} // namespace
