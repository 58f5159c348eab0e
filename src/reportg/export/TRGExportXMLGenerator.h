#pragma once
// The XML export: every exported field becomes an attribute, a child
// element or the text of the element of its context path (the form's
// context, its exported containers', its own), through its TRGXMLDOMWriter.
// An appending export goes on where the run's previous XML export stopped.
#include "reportg/model/export/TRGExportCustomGenerator.h"

#include <QHash>

#include <memory>
#include <optional>

class TRGXMLDOMWriter;
class TWinControl;

class TRGExportXMLGenerator : public TRGExportCustomGenerator
{
public:
    explicit TRGExportXMLGenerator(TRGExport *export_);
    ~TRGExportXMLGenerator() override;

    // Asks for the file when fileName has no file part; starts a new
    // document (rgwmErase) or continues the file at the run's last XML
    // context; adds the style-sheet instruction when the export names one.
    // Failures as OpenForExport raises them.
    void BeginExport(QString &fileName) override;
    // Makes at least the form's element, names the schema, keeps the
    // context reached for the run and writes the file; the export is over
    // even when a step fails.
    void EndExport() override;
    // Writes a field export control's value in its mode; nothing for a
    // field without XML name or whose containers are not all exported. A
    // name that is no XML name raises ERGException naming context, tag and
    // field.
    void AppendToFile(TControl *control, int height) override;
    // Back to the element holding an exported container's, so that its
    // next occurrence gets an element of its own.
    void CloseContainer(IRGXMLCloseContext *context, bool deferRecordEnd) override;

    TRGXMLDOMWriter &Writer() { return *m_writer; }

private:
    QString lastRunContext() const;

    std::unique_ptr<TRGXMLDOMWriter> m_writer;
    // The context path of each container met in this export, none when it
    // or one around it is not exported: the same for all its fields.
    QHash<const TWinControl *, std::optional<QString>> m_containerContexts;
    // The context each exported container closes back to, read once.
    QHash<const IRGXMLCloseContext *, QString> m_closingContexts;
};
