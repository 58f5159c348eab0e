#pragma once
// A PDF file written through QPdfWriter into a new file beside its target,
// then renamed over it, so that a failed or aborted document never costs
// the file that was there. An outline, when given, is added by a libqpdf
// pass before the rename.
#include "PdfOutline.h"

#include <QString>
#include <QTemporaryFile>

#include <memory>
#include <vector>

class QPdfWriter;

class PdfDocumentFile
{
public:
    explicit PdfDocumentFile(const QString &target);
    // Removes the new file unless committed.
    ~PdfDocumentFile();
    PdfDocumentFile(const PdfDocumentFile &) = delete;
    PdfDocumentFile &operator=(const PdfDocumentFile &) = delete;

    // Creates the new file and the writer; false with errorString() when the
    // target's folder is missing or refuses it, or the target is a folder.
    bool open();
    // Valid after open until commit or discard.
    QPdfWriter &writer() { return *m_writer; }
    // The painter on writer() must have ended. Adds the outline and renames
    // the file into place; false (the target untouched) on failure.
    bool commit(const std::vector<PdfOutlineItem> &outline = {});
    void discard();

    const QString &target() const { return m_target; }
    const QString &errorString() const { return m_error; }

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_partial;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_error;
};
