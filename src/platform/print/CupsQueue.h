#pragma once
// What the program asks of a CUPS queue through libcups: the paper sources
// it lists, and the submission of a PDF document as one job.
#include "CupsJobOptions.h"
#include "PaperSource.h"

#include <QString>

struct CupsQueueSources
{
    // Numbered (PaperSourceNumbers), in the queue's order.
    PaperSources Sources;
    // Read from the queue's PPD ("InputSlot"), not from its IPP attributes.
    bool FromPpd = false;
};

// The destination's supported "media-source" values, else the "InputSlot"
// choices of its PPD; none for a queue that is gone or lists none.
CupsQueueSources cupsQueueSources(const QString &queue);

// Submits the PDF file as one job titled title with the options; empty when
// CUPS took the whole document, else why not (a queue gone, a refusal).
QString cupsSubmitPdf(const QString &queue, const QString &title, const QString &pdfFileName,
                      const QList<CupsOption> &options);
