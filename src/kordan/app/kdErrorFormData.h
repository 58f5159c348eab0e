#pragma once
// What the error form shows: the error-log lines of the exception and the
// last fault report. The widget only displays this.
#include <QString>
#include <QStringList>

class TKDErrorFormData
{
public:
    // displayName: the application's display name, empty when none is set.
    // terminateOnError: the program ends when the form closes.
    TKDErrorFormData(const QStringList &lines, const QString &report, const QString &displayName = QString(),
                     bool terminateOnError = true);

    const QString &Caption() const { return m_caption; }
    // Caption of the first button.
    const QString &QuitCaption() const { return m_quitCaption; }
    const QStringList &Lines() const { return m_lines; }
    const QString &Report() const { return m_report; }
    // No support-mail hook exists, so the e-mail button stays hidden.
    bool EMailVisible() const { return false; }

    // The printed page: every line, then two empty lines and the report when
    // there is one.
    QStringList PrintLines() const;

private:
    QStringList m_lines;
    QString m_report;
    QString m_caption;
    QString m_quitCaption;
};
