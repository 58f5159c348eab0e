#pragma once
// The placeholders of a text field's text: "<|" name "|>". Every pair found
// gives one entry, in text order, the empty name of "<||>" or "<|>"
// included; an opening marker with no closing one after it ends the scan.
#include <QStringList>

QStringList rgScanPlaceholders(const QString &text);
