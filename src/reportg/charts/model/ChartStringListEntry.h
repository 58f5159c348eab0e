#pragma once
// A list of strings as streams hold it under "Strings": a list of string
// values, "( 'a' 'b' )" in the text form.
#include <QStringList>

class TReader;
class TWriter;

QStringList ReadStringListEntry(TReader &reader);
void WriteStringListEntry(TWriter &writer, const QStringList &lines);
