/*
 * Holds one failure and turns it into XML on request. KeepLastException stores it from a catch
 * block, and BuildLastExceptionXml later rethrows it internally to learn its type and text.
 * Reading does not clear it, so the same failure can be described again until another replaces it
 * or ClearLastException runs.
 */
#include "kdLastException.h"

#include "quenor_interop.h"

#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FpuControlWord.h"
#include "platform/xml/XmlDocument.h"

#include <exception>

namespace {

std::exception_ptr &keptFailure()
{
    // Built on first use. The library's start calls ClearLastException while its own unit is being
    // constructed, so this outlives that unit.
    static std::exception_ptr failure;
    return failure;
}

struct FailureDescription
{
    QString className;
    QString message;
    bool abort = false;
};

FailureDescription describe(const std::exception_ptr &failure)
{
    FailureDescription d;
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it lets the handlers below
        // sort it by type.
        std::rethrow_exception(failure);
    } catch (const Exception &e) {
        d.className = QString::fromLatin1(e.ClassName());
        d.message = e.Message();
        d.abort = e.InheritsFrom(QStringLiteral("EAbort"));
    } catch (const std::exception &e) {
        d.className = QStringLiteral("Exception");
        d.message = QString::fromUtf8(e.what());
    } catch (...) {
        d.className = QStringLiteral("Exception");
    }
    return d;
}

// XML 1.0 cannot hold the control characters below the space but for tab and
// line ends, not even as references; a host's class name may bring any byte.
QString xmlSafe(QString text)
{
    // Edits the by-value copy one character for one, so the length stays: A, U+0001, B becomes
    // "A?B".
    for (QChar &c : text)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = u'?';
    return text;
}

} // namespace

std::int32_t KeepLastException()
{
    keptFailure() = std::current_exception();
    SetFpuControlWord(kHostFpuControlWord);
    return QUENOR_E_UNEXPECTED;
}

QString BuildLastExceptionXml()
{
    FailureDescription d;
    bool errorBoxShown = true;
    if (keptFailure()) {
        d = describe(keptFailure());
        errorBoxShown = NativeErrorBoxShown();
    }
    XmlDocument document;
    XmlNode root = document.createDocumentElement(QStringLiteral("ExternalExceptionFromNativeWorld"));
    root.setAttribute(QStringLiteral("ClassName"), xmlSafe(d.className));
    root.setAttribute(QStringLiteral("Message"), xmlSafe(d.message));
    root.setAttribute(QStringLiteral("Abort"), d.abort ? QStringLiteral("true") : QStringLiteral("false"));
    root.setAttribute(QStringLiteral("NativeErrorBoxAlreadyShown"),
                      errorBoxShown ? QStringLiteral("true") : QStringLiteral("false"));
    return document.toText();
}

void ClearLastException()
{
    keptFailure() = nullptr;
}
