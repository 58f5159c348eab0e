#pragma once
// Converts a PostScript file, printed to a file through a PostScript driver,
// into a PDF file beside it (same name, extension ".pdf"), then deletes the
// PostScript file. Both converters run Ghostscript: the program is started
// from an argument vector, never through a shell, so no file name can add
// arguments, and it is killed when it runs past the time-out.
#include "platform/component/Component.h"

#include <functional>

// Both values mean Ghostscript here; the choice is kept for the streams.
enum TRGPDFConverter { rgpdfcAcrobatDistiller, rgpdfc5DPDFCreator };

class TRGPSToPDF : public TComponent
{
    DECLARE_CLASS(TRGPSToPDF, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TRGPSToPDF> &p);

    // Sender; the PDF file's name.
    using TAfterExecuteEvent = std::function<void(TObject *sender, const QString &pdfFileName)>;
    using TBeforeExecuteEvent = std::function<void(TObject *sender)>;

    explicit TRGPSToPDF(TComponent *owner);

    const QString &PostScriptFileName() const { return m_postScriptFileName; }
    void SetPostScriptFileName(const QString &value) { m_postScriptFileName = value; }
    TRGPDFConverter PDFConverter() const { return m_pdfConverter; }
    void SetPDFConverter(TRGPDFConverter value) { m_pdfConverter = value; }

    // The Ghostscript program: a name looked up in PATH, or a path. "gs".
    const QString &ConverterProgram() const { return m_converterProgram; }
    void SetConverterProgram(const QString &value) { m_converterProgram = value; }
    // Milliseconds the converter may run before it is killed. 120 s.
    int ConverterTimeout() const { return m_converterTimeout; }
    void SetConverterTimeout(int milliseconds) { m_converterTimeout = milliseconds; }

    // PostScriptFileName with the extension ".pdf".
    QString PDFFileName() const;

    // Converts, deletes the PostScript file and fires OnAfterExecute. Raise
    // ERGPDFConverterError when the program is missing, fails or times out;
    // the PostScript file then stays, and so does a PDF file that existed.
    void Execute();

    TAfterExecuteEvent OnAfterExecute;
    TBeforeExecuteEvent OnBeforeExecute;

private:
    void runConverter(const QString &input, const QString &output);

    QString m_postScriptFileName;
    TRGPDFConverter m_pdfConverter = rgpdfcAcrobatDistiller;
    QString m_converterProgram = QStringLiteral("gs");
    int m_converterTimeout = 120000;
};
