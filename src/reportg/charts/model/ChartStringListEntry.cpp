/*
 * Reads and writes a string list as a begin mark, the strings in order and an end mark; an empty
 * list is just the two marks.
 */
#include "ChartStringListEntry.h"

#include "platform/component/Reader.h"
#include "platform/component/Writer.h"

QStringList ReadStringListEntry(TReader &reader)
{
    QStringList lines;
    reader.ReadListBegin();
    while (!reader.EndOfList())
        lines << reader.ReadString();
    reader.ReadListEnd();
    return lines;
}

void WriteStringListEntry(TWriter &writer, const QStringList &lines)
{
    writer.WriteListBegin();
    for (const QString &line : lines)
        writer.WriteString(line);
    writer.WriteListEnd();
}
