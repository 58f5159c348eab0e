#pragma once
// A job on a CUPS queue: the pages are drawn into a PDF at the printer's
// resolution and sheet, in the user's private temporary folder, and the
// document goes to CUPS as one job with its options when it ends. An
// aborted or failed job leaves no file behind.
#include "CupsJobOptions.h"
#include "PrintJobDevice.h"

#include <QPainter>

#include <memory>

class QPdfWriter;
class QTemporaryFile;

class CupsJobDevice : public PrintJobDevice
{
public:
    // info: the printer's resolution, sheet and printable area for the job.
    CupsJobDevice(const QString &queue, const PrinterInfo &info, const QList<CupsOption> &options);
    ~CupsJobDevice() override;

    bool beginDocument(const QString &title) override;
    void beginPage() override;
    QPainter &painter() override { return m_painter; }
    void endPage() override {}
    // Submits the document; false with errorString() when CUPS refuses it.
    bool endDocument() override;
    void abortDocument() override;
    PrinterInfo info() const override { return m_info; }
    QString errorString() const override { return m_error; }

    const QList<CupsOption> &options() const { return m_options; }
    // The document being written; empty outside a job.
    QString documentFileName() const;

private:
    void dropDocument();

    QString m_queue;
    PrinterInfo m_info;
    QList<CupsOption> m_options;
    QString m_title;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_pageStarted = false;
    QString m_error;
};
