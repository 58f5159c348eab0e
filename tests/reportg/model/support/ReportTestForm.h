#pragma once
// A report form for tests: a headless form owning one report, and the
// component-stream round trip of the whole form.
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGReport.h"
#include "platform/controls/THeadlessForm.h"
#include "support/ComponentStreamBytes.h"

#include <memory>

namespace reporttest {

struct ReportForm
{
    ReportForm(int width = 600, int height = 400)
    {
        RegisterReportModelClasses();
        form = std::make_unique<THeadlessForm>(nullptr);
        form->SetName(QStringLiteral("Etat"));
        form->SetBounds(0, 0, width, height);
        report = new TRGReport(form.get());
        report->SetName(QStringLiteral("RGReport1"));
    }

    // A control owned by the form, named, placed in parent.
    template <class T>
    T *add(const char *name, TWinControl *parent = nullptr)
    {
        auto *control = new T(form.get());
        control->SetName(QString::fromLatin1(name));
        control->SetParent(parent ? parent : form.get());
        return control;
    }

    std::unique_ptr<THeadlessForm> form;
    TRGReport *report = nullptr;
};

inline QByteArray written(TComponent &root)
{
    return testsupport::writeStream(&root);
}

inline std::unique_ptr<TComponent> read(const QByteArray &bytes)
{
    RegisterReportModelClasses();
    return std::unique_ptr<TComponent>(testsupport::readStream(bytes));
}

inline QString text(const QByteArray &bytes)
{
    return testsupport::toText(bytes);
}

inline QByteArray binary(const QString &source)
{
    return testsupport::fromText(source);
}

// The property lines of the record of the component named name, without
// indentation: "MarginTop = 12", "Export.FileType = rgeftXML".
inline QStringList propertyLines(const QString &streamText, const QString &name)
{
    QStringList lines;
    bool inside = false;
    for (const QString &raw : streamText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("object "))) {
            inside = line.startsWith(QStringLiteral("object %1:").arg(name));
            continue;
        }
        if (line == QLatin1String("end")) {
            inside = false;
            continue;
        }
        if (inside)
            lines << line;
    }
    return lines;
}

inline TRGReport *reportOf(TComponent *root)
{
    return rgFindReport(root);
}

} // namespace reporttest
