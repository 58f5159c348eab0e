/*
 * Talks to a CUPS queue through libcups, in two independent calls that both look the destination
 * up afresh by name. Listing paper sources asks the destination's IPP attributes first, falls back
 * to the queue's PPD, then numbers the result. Submitting a PDF creates a job, starts its
 * document, streams the file and finishes, in that order; a failure once the job exists cancels
 * it. The deleters below give libcups' C objects to smart pointers, so early returns release them.
 */
#include "CupsQueue.h"

#include "PaperSourceNumbers.h"
#include "PpdInputSlots.h"

#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <memory>

// cupsGetPPD is marked as old by libcups; a queue made from a PPD still
// answers through it only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct DestFree
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};
struct OptionsFree
{
    // cupsFreeOptions needs the array's length, so the deleter carries it beside the pointer.
    int count = 0;
    void operator()(cups_option_t *options) const { cupsFreeOptions(count, options); }
};

using DestPtr = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoFree>;

DestPtr namedDest(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    // An empty name yields null, which both public functions treat as a queue that is gone.
    if (name.isEmpty())
        return nullptr;
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
}

QString lastCupsError(const QString &fallback)
{
    const char *error = cupsLastErrorString();
    return error && *error ? QString::fromUtf8(error) : fallback;
}

PaperSources ippSources(cups_dest_t *dest, cups_dinfo_t *info)
{
    PaperSources sources;
    ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media-source");
    // A missing attribute counts as zero values, so the list comes back empty and the caller turns
    // to the PPD.
    const int count = supported ? ippGetCount(supported) : 0;
    for (int i = 0; i < count; ++i) {
        const char *keyword = ippGetString(supported, i, nullptr);
        if (!keyword)
            continue;
        PaperSource source;
        source.Keyword = QString::fromUtf8(keyword);
        const char *name = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, "media-source", keyword);
        // Without a localized text the raw keyword is shown, so a source keeps a name.
        source.Name = name ? QString::fromUtf8(name) : source.Keyword;
        sources.append(source);
    }
    return sources;
}

PaperSources ppdSources(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    // A copy of the queue's PPD in a temporary file, ours to remove.
    const char *file = cupsGetPPD(name.constData());
    if (!file)
        return {};
    // The name is copied into a QString because libcups keeps ownership of the buffer it returns.
    const QString fileName = QFile::decodeName(file);
    PaperSources sources = ppdInputSlots(fileName);
    QFile::remove(fileName);
    return sources;
}

} // namespace

CupsQueueSources cupsQueueSources(const QString &queue)
{
    CupsQueueSources result;
    DestPtr dest = namedDest(queue);
    if (!dest)
        return result;
    if (DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())); info)
        result.Sources = ippSources(dest.get(), info.get());
    // Also reached when the destination's info could not be fetched. FromPpd stays false if the
    // PPD gives nothing either.
    if (result.Sources.isEmpty()) {
        result.Sources = ppdSources(queue);
        result.FromPpd = !result.Sources.isEmpty();
    }
    result.Sources = PaperSourceNumbers::numbered(result.Sources);
    return result;
}

QString cupsSubmitPdf(const QString &queue, const QString &title, const QString &pdfFileName,
                      const QList<CupsOption> &options)
{
    const QString gone = QStringLiteral("L'imprimante %1 n'est pas disponible").arg(queue);
    DestPtr dest = namedDest(queue);
    if (!dest)
        return gone;
    DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return lastCupsError(gone);

    OptionsFree freeOptions;
    cups_option_t *cupsOptions = nullptr;
    for (const CupsOption &option : options)
        freeOptions.count = cupsAddOption(option.first.constData(), option.second.constData(), freeOptions.count,
                                          &cupsOptions);
    // Ownership is taken only after the loop: cupsAddOption may move the array as it grows, and
    // the deleter is copied here with the final count.
    std::unique_ptr<cups_option_t, OptionsFree> ownedOptions(cupsOptions, freeOptions);

    // Opened before the job is created, so an unreadable file leaves no job in the queue.
    QFile pdf(pdfFileName);
    if (!pdf.open(QIODevice::ReadOnly))
        return QStringLiteral("Impossible de lire le fichier '%1'").arg(pdfFileName);

    const QByteArray jobTitle = title.toUtf8();
    int jobId = 0;
    // IPP success codes run up to IPP_STATUS_OK_CONFLICTING; a greater value is a refusal.
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &jobId, jobTitle.constData(), freeOptions.count,
                          cupsOptions)
        > IPP_STATUS_OK_CONFLICTING)
        return lastCupsError(gone);
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), jobId, jobTitle.constData(), CUPS_FORMAT_PDF,
                              0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        // Read before the cancel, which is a request of its own and would replace the last error.
        const QString error = lastCupsError(gone);
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
        return error;
    }
    bool written = true;
    while (written && !pdf.atEnd()) {
        const QByteArray chunk = pdf.read(64 * 1024);
        // An empty chunk before the end of the file is a failed read and ends the loop as a
        // failure. A 150 KiB file goes out as 64, 64 and 22 KiB.
        written = !chunk.isEmpty()
                  && cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(chunk.size()))
                         == HTTP_STATUS_CONTINUE;
    }
    // Called after a failed write too, to close the open request before the job is cancelled.
    const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
    if (!written || finished > IPP_STATUS_OK_CONFLICTING) {
        const QString error = lastCupsError(gone);
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), jobId);
        return error;
    }
    return QString();
}
