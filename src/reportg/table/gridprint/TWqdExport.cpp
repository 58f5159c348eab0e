/*
 * Holds text export settings and derives the file name from them. FileName combines the set name,
 * default folder and option suffix afresh at each call, so the setters may come in any order.
 */
#include "TWqdExport.h"

#include "platform/data/TDataSet.h"

#include <QDir>

TWqdCustomExport::TWqdCustomExport(TComponent *owner)
    : TComponent(owner), m_options(std::make_unique<TExportOptions>())
{
    m_options->FileSuffix.clear();
    m_options->RcrdSize = ersVariable;
    m_options->DoOverride = true;
    m_options->DoHeader = true;
}

TWqdCustomExport::~TWqdCustomExport()
{
    Destroying();
    // Withdraws the free notification, so that the dataset does not later notify a destroyed
    // component.
    SetOriginDataSet(nullptr);
}

void TWqdCustomExport::SetOptions(const TExportOptions *value)
{
    if (value)
        m_options->Assign(value);
}

void TWqdCustomExport::SetOriginDataSet(TDataSet *value)
{
    // Setting the same dataset again must not register a second time.
    if (value == m_originDataSet)
        return;
    if (m_originDataSet)
        m_originDataSet->RemoveFreeNotification(this);
    m_originDataSet = value;
    if (value)
        value->FreeNotification(this);
}

void TWqdCustomExport::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == m_originDataSet)
        m_originDataSet = nullptr;
}

QString TWqdCustomExport::FileName() const
{
    // Without a separator both searches give -1, so the whole text is the name and folder is
    // empty. Example: "a/list.txt" with default folder "out" and suffix "csv" gives
    // "out/list.csv".
    const int slash = int(std::max(m_fileName.lastIndexOf(QLatin1Char('/')), m_fileName.lastIndexOf(QLatin1Char('\\'))));
    QString name = m_fileName.mid(slash + 1);
    if (name.isEmpty())
        return QString();
    QString folder = m_fileName.left(slash + 1);
    if (!m_defaultFolder.isEmpty()) {
        folder = m_defaultFolder;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
    }
    const QString &suffix = m_options->FileSuffix;
    if (!suffix.isEmpty()) {
        // The suffix replaces the name's extension; a suffix given with its
        // dot gets no second one.
        const int dot = int(name.lastIndexOf(QLatin1Char('.')));
        if (dot >= 0)
            name.truncate(dot);
        name += suffix.startsWith(QLatin1Char('.')) ? suffix : QLatin1Char('.') + suffix;
    }
    return folder + name;
}
