#pragma once
// One paper source of a print queue: the keyword the queue knows it by (an
// IPP "media-source" value or a PPD "InputSlot" choice), the name shown to
// people, and the system's source number the report settings store.
#include <QList>
#include <QString>

struct PaperSource
{
    QString Keyword;
    QString Name;
    int Number = 0;

    friend bool operator==(const PaperSource &, const PaperSource &) = default;
};

using PaperSources = QList<PaperSource>;
