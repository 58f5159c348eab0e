/*
 * Turns a PostScript file into a PDF by running Ghostscript and moving the finished result into
 * place. Execute drives the steps: it derives the PDF name, has runConverter write to a temporary
 * file, renames that over the target and only then deletes the source. A failure before or at the
 * rename is thrown as ERGPDFConverterError, so the deletion and OnAfterExecute are not reached.
 */
#include "TRGPSToPDF.h"

#include "reportg/model/base/RGExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <cstdio>

namespace {

const QString PsToPdfNotPresent =
    QStringLiteral("L'outil de conversion d'un fichier PostScript en fichier PDF n'est pas présent.");

// Ghostscript reads "%d" and the like in an output name as a page number
// format; "%%" is a plain "%".
QString psToPdfOutputArgument(const QString &fileName)
{
    // For example, "a%d.pdf" is passed as "a%%d.pdf", which Ghostscript writes to "a%d.pdf".
    QString escaped = fileName;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("-sOutputFile=") + escaped;
}

} // namespace

// The converter program and the time-out are not published here; they are set through their
// setters.
void TRGPSToPDF::PublishProperties(TPropertyPublisher<TRGPSToPDF> &p)
{
    p.string("PostScriptFileName", &TRGPSToPDF::PostScriptFileName, &TRGPSToPDF::SetPostScriptFileName);
    p.enumeration("PDFConverter", &TRGPSToPDF::PDFConverter, &TRGPSToPDF::SetPDFConverter,
                  {"rgpdfcAcrobatDistiller", "rgpdfc5DPDFCreator"})
        .byDefault(rgpdfcAcrobatDistiller);
    p.event("OnAfterExecute");
    p.event("OnBeforeExecute");
}

TRGPSToPDF::TRGPSToPDF(TComponent *owner) : TComponent(owner)
{
}

QString TRGPSToPDF::PDFFileName() const
{
    // A dot counts only after the last slash: "/a.b/doc" gives "/a.b/doc.pdf", while "doc.ps"
    // gives "doc.pdf". With neither character both indexes are -1 and the whole name is kept.
    const qsizetype dot = m_postScriptFileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = m_postScriptFileName.lastIndexOf(QLatin1Char('/'));
    const QString stem = dot > slash ? m_postScriptFileName.left(dot) : m_postScriptFileName;
    return stem + QStringLiteral(".pdf");
}

void TRGPSToPDF::Execute()
{
    // Fired before any name is read, so a handler can still change PostScriptFileName.
    if (OnBeforeExecute)
        OnBeforeExecute(this);
    const QString pdfName = PDFFileName();
    const QString input = QFileInfo(m_postScriptFileName).absoluteFilePath();

    // The converter writes beside the target, which is replaced only by a
    // complete file.
    const QFileInfo target(pdfName);
    // The temporary file sits in the target's own directory because a rename cannot be relied on
    // across file systems.
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open())
        throw ERGPDFConverterError(QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(pdfName));
    // Closing keeps the file and its name for the converter to write to; auto-removal stays on, so
    // an exception from here on deletes the partial output.
    partial.close();

    runConverter(input, partial.fileName());

    if (std::rename(QFile::encodeName(partial.fileName()).constData(), QFile::encodeName(pdfName).constData()) != 0)
        throw ERGPDFConverterError(QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(pdfName));
    // The temporary name no longer exists after the rename, so there is nothing left for the
    // destructor to remove.
    partial.setAutoRemove(false);

    QFile::remove(m_postScriptFileName);
    if (OnAfterExecute)
        OnAfterExecute(this, pdfName);
}

void TRGPSToPDF::runConverter(const QString &input, const QString &output)
{
    QProcess converter;
    converter.setProgram(m_converterProgram);
    converter.setArguments({QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                            QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pdfwrite"),
                            psToPdfOutputArgument(output), QStringLiteral("-f"), input});
    // With the null device as input the converter cannot wait for someone to type, and its output
    // is discarded.
    converter.setStandardInputFile(QProcess::nullDevice());
    converter.setProcessChannelMode(QProcess::MergedChannels);
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.start();
    if (!converter.waitForStarted())
        throw ERGPDFConverterError(PsToPdfNotPresent);
    if (!converter.waitForFinished(m_converterTimeout)) {
        converter.kill();
        // Waits without limit for the killed process to end, so it is no longer writing when the
        // caller's temporary file is removed.
        converter.waitForFinished(-1);
        // Whole seconds show no decimals: 120000 gives "120" and 1500 gives "1.5".
        throw ERGPDFConverterError(
            QStringLiteral("La conversion du fichier PostScript '%1' en fichier PDF n'a pas abouti en %2 secondes.")
                .arg(m_postScriptFileName)
                .arg(m_converterTimeout / 1000.0, 0, 'f', m_converterTimeout % 1000 ? 1 : 0));
    }
    // The exit code means something only after a normal exit, so both are checked.
    if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0)
        throw ERGPDFConverterError(QStringLiteral("La conversion du fichier PostScript '%1' en fichier PDF a échoué.")
                                       .arg(m_postScriptFileName));
}
