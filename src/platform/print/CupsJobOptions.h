#pragma once
// The CUPS options a job is submitted with, from its page setup: copies,
// collation, colour, sides, the paper and the paper source. Qt's printer
// cannot pass a source, so jobs go to CUPS with these options.
#include "PageSetup.h"

#include <QByteArray>
#include <QList>
#include <QPair>

using CupsOption = QPair<QByteArray, QByteArray>;

// sourceKeyword: the queue's keyword for the setup's source, empty when the
// queue does not list it (no source option then). ppdQueue: the queue is
// made from a PPD, whose source option is "InputSlot"; an IPP queue's is
// "media-source".
QList<CupsOption> cupsJobOptions(const PageSetup &setup, const QString &sourceKeyword, bool ppdQueue);
