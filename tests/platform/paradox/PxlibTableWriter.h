#pragma once
// Writes real Paradox tables with pxlib, for tests and benchmarks: the
// reader is checked against files it did not write itself.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class PxlibTableWriter
{
public:
    struct Column
    {
        const char *name;
        char type;  // 'A', 'S', 'I', 'N', '$', 'D', 'L'
        int size;   // bytes
    };

    // keyFields leading columns make the primary key (0: a table without key).
    // With expectedRows > 0 the table is built in memory and written out on
    // close: pxlib seeks around each record, which costs a system call per
    // seek on a real file.
    PxlibTableWriter(const QString &path, const std::vector<Column> &columns, int keyFields, int codePage = 1252,
                     int expectedRows = 0);
    ~PxlibTableWriter(); // closes the file

    // Protects the table with a password (before the first append).
    void setPassword(const QByteArray &password);
    void setAlpha(int column, const QByteArray &text);
    void setInteger(int column, long value); // S and I
    void setDouble(int column, double value); // N and $
    void setDate(int column, long daysFrom0001); // day 1 is 0001-01-01
    void setLogical(int column, bool value);
    // Writes the current record (unset fields null) as the next one.
    void append();

private:
    struct Data;
    std::unique_ptr<Data> d;
};
