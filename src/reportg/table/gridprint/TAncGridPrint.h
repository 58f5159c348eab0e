#pragma once
// Prints the rows of a framework grid as a table report: one table column
// per printed grid column, a page header with the company, the print date,
// the page number and a title. Print makes a printing data module of the
// class GetClassDatamodule gives, hands it the settings and lets it build
// and run the report; the data module is freed whatever happens.
#include "reportg/table/TRTCustomIterationManager.h"

#include "platform/component/Component.h"
#include "platform/rtl/DateTime.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAncDmPrintGrid;
class TField;
class TKDCustomGrid;
class TMemoryStream;
class TRTBuilderTableData;

// Called for each table column once filled; the handler may change it or
// put another in its place.
using TGPDynamicFieldGenerateEvent =
    std::function<void(TRTBuilderTableData *&rtbtdDynamicField, const QString &FieldName, TField *fField)>;

class TAncGridPrint : public TComponent
{
    DECLARE_CLASS(TAncGridPrint, TComponent)
public:
    // The exclusion list empty, no handlers.
    explicit TAncGridPrint(TComponent *owner);
    ~TAncGridPrint() override;

    // Field names of the grid columns not printed (compared ignoring case).
    const QStringList &ColonneANePasImprimer() const { return m_colonneANePasImprimer; }
    // Replaces the list's content by a copy of value.
    void SetColonneANePasImprimer(const QStringList &value) { m_colonneANePasImprimer = value; }
    // The grid to print; forgotten when it is destroyed.
    TKDCustomGrid *KdGrid() const { return m_kdGrid.data(); }
    void SetKdGrid(TKDCustomGrid *value);
    // Unique field ZZTITRE.
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    // Unique field ZZDESCRIPTION.
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }
    // Unique field ZZCODESOCIE.
    const QString &CodeSocie() const { return m_codeSocie; }
    void SetCodeSocie(const QString &value) { m_codeSocie = value; }
    // Unique field ZZLIBSOCIETE.
    const QString &LibSocie() const { return m_libSocie; }
    void SetLibSocie(const QString &value) { m_libSocie = value; }
    // Unique field ZZDATEDUJOUR.
    TDateTime DateEdition() const { return m_dateEdition; }
    void SetDateEdition(TDateTime value) { m_dateEdition = value; }

    // Further field values and display formats, asked after the built-in
    // answers of the unique fields.
    TRTOnNeedDataEvent OnNeedData;
    TGPDynamicFieldGenerateEvent OnDynamicFieldGenerate;

    // Checks the settings, makes the data module and prints Template (a
    // report form as a component stream) through it; returns when the
    // run's generation returns. The data module is freed in every case.
    void Print(TMemoryStream *Template);
    // Raise Exception "TAncGridPrint.CheckProperty Error : ..." without a
    // grid or without a data source on the grid.
    void CheckProperty() const;

    // The class of printing data module to make; raises here.
    virtual const TClass *GetClassDatamodule() const;
    // A data module of that class, owned by this component, holding copies
    // of the settings.
    virtual TAncDmPrintGrid *CreateDatamodule();
    // The data module while Print runs; null otherwise.
    TAncDmPrintGrid *Datamodule() const { return m_datamodule; }

private:
    QStringList m_colonneANePasImprimer;
    QPointer<TKDCustomGrid> m_kdGrid;
    QString m_title;
    QString m_description;
    QString m_codeSocie;
    QString m_libSocie;
    TDateTime m_dateEdition = 0;
    TAncDmPrintGrid *m_datamodule = nullptr;
};
