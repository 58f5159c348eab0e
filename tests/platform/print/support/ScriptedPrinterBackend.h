#pragma once
// A printer backend for tests: the queues, the default, the papers and the
// sheet a test gives, and jobs that log what they are asked into a list the
// test keeps (begin <title>, page, endpage, end, abort), each job's setup,
// what each ended job drew, and jobs that fail to start when told. Its sheet is A4 at
// 600 dpi with 1/6-inch margins, turned for a landscape setup.
#include "platform/print/PrinterBackend.h"

#include <QPainter>
#include <QPicture>

#include <memory>

class ScriptedJobDevice : public PrintJobDevice
{
public:
    ScriptedJobDevice(const PrinterInfo &info, std::shared_ptr<QStringList> log, bool failStart,
                      std::shared_ptr<QList<QByteArray>> drawings = {})
        : m_info(info), m_log(std::move(log)), m_failStart(failStart), m_drawings(std::move(drawings))
    {
    }
    bool beginDocument(const QString &title) override
    {
        *m_log << QStringLiteral("begin ") + title;
        return !m_failStart && m_painter.begin(&m_picture);
    }
    void beginPage() override { *m_log << QStringLiteral("page"); }
    QPainter &painter() override { return m_painter; }
    void endPage() override { *m_log << QStringLiteral("endpage"); }
    bool endDocument() override
    {
        *m_log << QStringLiteral("end");
        const bool ended = m_painter.end();
        if (m_drawings)
            *m_drawings << QByteArray(m_picture.data(), m_picture.size());
        return ended;
    }
    void abortDocument() override
    {
        *m_log << QStringLiteral("abort");
        if (m_painter.isActive())
            m_painter.end();
    }
    PrinterInfo info() const override { return m_info; }

private:
    PrinterInfo m_info;
    std::shared_ptr<QStringList> m_log;
    bool m_failStart;
    std::shared_ptr<QList<QByteArray>> m_drawings;
    QPicture m_picture;
    QPainter m_painter;
};

class ScriptedPrinterBackend : public PrinterBackend
{
public:
    ScriptedPrinterBackend(QStringList names, QString defaultName)
        : names(std::move(names)), defaultName(std::move(defaultName))
    {
    }

    QStringList printerNames() const override { return names; }
    QString defaultPrinterName() const override { return defaultName; }
    PageSetup defaultSetup(const QString &printer) const override
    {
        PageSetup setup = baseSetup;
        setup.PrinterName = printer;
        return setup;
    }
    QList<int> paperSizes(const QString &) const override { return sizes; }
    PaperSources paperSources(const QString &) const override { return sources; }
    PrinterInfo printerInfo(const PageSetup &setup) const override
    {
        PrinterInfo info;
        info.Name = setup.PrinterName;
        info.DpiX = info.DpiY = 600;
        info.PhysicalSize = QSize(4961, 7016);
        info.PrintableOffset = QPoint(100, 100);
        info.PrintableSize = QSize(4761, 6816);
        if (setup.isLandscape()) {
            info.PhysicalSize.transpose();
            info.PrintableSize.transpose();
        }
        return info;
    }
    std::unique_ptr<PrintJobDevice> createJob(const PageSetup &setup) override
    {
        lastJobSetup = setup;
        jobSetups << setup;
        if (jobSetups.size() == noDeviceAt)
            return nullptr;
        return std::make_unique<ScriptedJobDevice>(printerInfo(setup), log,
                                                   failStart || jobSetups.size() == failStartAt, drawings);
    }

    QStringList names;
    QString defaultName;
    PageSetup baseSetup;
    QList<int> sizes{1, 9, 11};
    PaperSources sources;
    bool failStart = false;
    // The job made n-th (from 1) fails to start, or cannot be made; 0: none.
    int failStartAt = 0;
    int noDeviceAt = 0;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    // What each ended job drew (its QPicture's bytes), in the order they ended.
    std::shared_ptr<QList<QByteArray>> drawings = std::make_shared<QList<QByteArray>>();
    PageSetup lastJobSetup;
    // Every job's setup, in the order they were made.
    QList<PageSetup> jobSetups;
};
