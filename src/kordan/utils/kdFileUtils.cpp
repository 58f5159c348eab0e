#include "kdFileUtils.h"

#include "kordan/app/EKDAppli.h"
#include "platform/rtl/PrivateTempFolder.h"

#include <QFileInfo>

namespace {

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

} // namespace

QString kdExtractFileNameOnly(const QString &FileName)
{
    const qsizetype slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
    const QString name = FileName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

void kdGetFileInfo(const QString &FileName, TDateTime &Date, qint64 &Size)
{
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || !info.exists() || info.isDir())
        throw EKDInfoError::CreateResFmt(1025, {FileName}, QStringLiteral("kdGetFileInfo"), 130);
    Date = QDateTimeToDateTime(info.lastModified());
    Size = info.size();
}

QString kdGetTempPath()
{
    return kdIncludeBackslash(PrivateTempFolder::forCurrentUser().path());
}

void kdAddBackslash(QString &Path)
{
    if (!endsWithSeparator(Path))
        Path += QLatin1Char('/');
}

QString kdIncludeBackslash(const QString &Path)
{
    QString p = Path;
    kdAddBackslash(p);
    return p;
}
