#pragma once
// A printer object for report tests: the switch state of a given command
// line and a printer list the test sets. Install it with
// FakeRGPrinterScope, which removes it again at the end of the scope.
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/printer/TRGPrinterSwitches.h"

class FakeRGPrinter : public IRGPrinter
{
public:
    explicit FakeRGPrinter(const QStringList &arguments = {}, const QStringList &printers = {QStringLiteral("PDF")},
                           const QString &programFolder = QString())
        : switches(TRGPrinterSwitches::fromArguments(arguments, programFolder)), printers(printers)
    {
    }

    int OutputMode() const override { return switches.OutputMode; }
    int EventLogMode() const override { return switches.EventLogMode; }
    QString GetEventLogFolder() const override { return switches.eventLogFolderOrTemp(); }
    QString GetImageFolder() const override { return switches.imageFolderOrTemp(); }
    const QStringList &GetPrinters() override { return printers; }
    bool Monochrome() const override { return monochrome; }

    TRGPrinterSwitches switches;
    QStringList printers;
    bool monochrome = false;
};

class FakeRGPrinterScope
{
public:
    explicit FakeRGPrinterScope(const QStringList &arguments = {},
                                const QStringList &printers = {QStringLiteral("PDF")})
    {
        rgSetPrinterFactory([arguments, printers] { return std::make_unique<FakeRGPrinter>(arguments, printers); });
    }
    ~FakeRGPrinterScope() { rgSetPrinterFactory(nullptr); }
    FakeRGPrinterScope(const FakeRGPrinterScope &) = delete;
    FakeRGPrinterScope &operator=(const FakeRGPrinterScope &) = delete;

    FakeRGPrinter &printer() { return static_cast<FakeRGPrinter &>(rgPrinter()); }
};
