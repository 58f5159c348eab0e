#pragma once
// What the edit-mode page tests stand on: the report's host replaced by a
// recording one, a body, editable fields on it, and the page generated for
// editing, linked to a shown preview.
#include "reportg/engine/support/LayoutFixture.h"
#include "PreviewFixture.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/preview/TRGPreviewPageControl.h"

namespace previewtest {

// Host: a table host made over the report.
template <class Host>
class EditPageFixture
{
public:
    EditPageFixture()
    {
        // The host that records what it is given replaces the fixture's.
        f.host->SetName(QStringLiteral("HoteDeBase"));
        host = new Host(f.builder.report());
        f.host = host;
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 500);
    }
    ~EditPageFixture()
    {
        if (view.preview->PageControl())
            view.preview->PageControl()->DetachAll();
    }
    EditPageFixture(const EditPageFixture &) = delete;
    EditPageFixture &operator=(const EditPageFixture &) = delete;

    // An editable field control 120 x 20 at (10, top) over a unique field
    // named application, of type.
    TRGField *addEditableField(const QString &name, const QString &application, TRGDataType type, int top)
    {
        TRGCustomField *custom = f.builder.addUniqueField(application, application, type);
        TRGField *field = f.builder.addFieldControl(name, custom, body, QRect(10, top, 120, 20));
        field->SetEdit(true);
        return field;
    }
    // The report generated for editing, its first page shown in the
    // preview's window (not painted yet).
    void showFirstPage()
    {
        f.builder.report().SetShownInPreview(true);
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams(), 1);
        f.print->Start(0);
        view.preview->LinkPrint(f.print.get());
        view.preview->NextPage();
        view.window.show();
    }

    layouttest::LayoutFixture f;
    Host *host = nullptr;
    TRGStructure *body = nullptr;
    PreviewWindow view;
    ScriptedReportUi ui;
};

} // namespace previewtest
