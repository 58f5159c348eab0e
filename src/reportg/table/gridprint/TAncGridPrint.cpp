/*
 * Turns the settings kept on this component into one report run. Print checks the grid,
 * CreateDatamodule makes a data module of the class GetClassDatamodule names and fills it, and
 * that module does the printing. The module lives for one Print call, so each run starts from the
 * settings as they stand then.
 */
#include "TAncGridPrint.h"

#include "TAncDmPrintGrid.h"

#include "kordan/grid/kdGrid.h"
#include "platform/rtl/Exception.h"

#include <memory>

TAncGridPrint::TAncGridPrint(TComponent *owner) : TComponent(owner) {}

TAncGridPrint::~TAncGridPrint()
{
    Destroying();
}

void TAncGridPrint::SetKdGrid(TKDCustomGrid *value)
{
    m_kdGrid = value;
}

void TAncGridPrint::CheckProperty() const
{
    const TKDCustomGrid *grid = KdGrid();
    if (!grid)
        throw Exception(QStringLiteral("TAncGridPrint.CheckProperty Error : TAncGridPrint.KdGrid not assigned"));
    if (!grid->DataSource())
        throw Exception(
            QStringLiteral("TAncGridPrint.CheckProperty Error : TAncGridPrint.KdGrid.dataSource not assigned"));
}

const TClass *TAncGridPrint::GetClassDatamodule() const
{
    // Without an override the default CreateDatamodule ends here, before a module exists.
    throw Exception(QStringLiteral("TAncGridPrint.GetClassDatamodule : abstract function"));
}

TAncDmPrintGrid *TAncGridPrint::CreateDatamodule()
{
    const TClass *cls = GetClassDatamodule();
    if (!cls || !cls->InheritsFrom(TAncDmPrintGrid::StaticClass()))
        throw Exception(QStringLiteral("TAncGridPrint.CreateDatamodule : classe de module de données invalide"));
    std::unique_ptr<TObject> made(cls->Create(this));
    auto *datamodule = dynamic_cast<TAncDmPrintGrid *>(made.get());
    if (!datamodule)
        throw Exception(QStringLiteral("TAncGridPrint.CreateDatamodule : classe de module de données invalide"));
    // The object changes holder, from a TObject pointer to a typed one; release comes first so
    // that it never has two owners, and guard frees it if a setter below throws.
    made.release();
    std::unique_ptr<TAncDmPrintGrid> guard(datamodule);
    datamodule->SetTitle(m_title);
    datamodule->SetDescription(m_description);
    datamodule->ColonneANePasImprimer().clear();
    datamodule->ColonneANePasImprimer().append(m_colonneANePasImprimer);
    datamodule->SetDateEdition(m_dateEdition);
    datamodule->SetLibSocie(m_libSocie);
    datamodule->SetCodeSocie(m_codeSocie);
    datamodule->OnNeedData = OnNeedData;
    datamodule->OnDynamicFieldGenerate = OnDynamicFieldGenerate;
    datamodule->SetKdGrid(KdGrid());
    return guard.release();
}

void TAncGridPrint::Print(TMemoryStream *Template)
{
    CheckProperty();
    std::unique_ptr<TAncDmPrintGrid> datamodule(CreateDatamodule());
    // Cleared on every way out, before the data module goes.
    struct DatamoduleSlot
    {
        // Refers to m_datamodule itself. Locals are destroyed in reverse order, so this struct
        // must stay declared after datamodule.
        TAncDmPrintGrid *&slot;
        ~DatamoduleSlot() { slot = nullptr; }
    } slot{m_datamodule};
    m_datamodule = datamodule.get();
    datamodule->Print(Template);
}
