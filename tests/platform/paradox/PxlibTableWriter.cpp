#include "PxlibTableWriter.h"

#include "PxlibDocument.h"
#include <cstdio>
#include <stdexcept>

namespace {

int pxlibType(char type)
{
    switch (type) {
    case 'A': return pxfAlpha;
    case 'S': return pxfShort;
    case 'I': return pxfLong;
    case 'N': return pxfNumber;
    case '$': return pxfCurrency;
    case 'D': return pxfDate;
    case 'L': return pxfLogical;
    default: throw std::invalid_argument("PxlibTableWriter: type");
    }
}

} // namespace

struct FileCloser
{
    void operator()(FILE *file) const { fclose(file); }
};

struct PxlibTableWriter::Data
{
    QString path;
    QByteArray memory; // the file while it is built in memory
    std::unique_ptr<FILE, FileCloser> file;
    PxlibDocument doc; // declared last: closed before the file
    std::vector<int> offsets;
    std::vector<int> sizes;
    QByteArray record;
    int next = 0;
};

PxlibTableWriter::PxlibTableWriter(const QString &path, const std::vector<Column> &columns, int keyFields,
                                   int codePage, int expectedRows)
    : d(std::make_unique<Data>())
{
    d->path = path;
    int recordSize = 0;
    for (const Column &column : columns)
        recordSize += column.size;
    if (expectedRows > 0) {
        d->memory = QByteArray(qsizetype(expectedRows) * recordSize * 5 / 4 + (1 << 20), '\0');
        d->file.reset(fmemopen(d->memory.data(), size_t(d->memory.size()), "w+"));
    } else {
        d->file.reset(fopen(path.toLocal8Bit().constData(), "w+b"));
    }
    if (!d->file)
        throw std::runtime_error("PxlibTableWriter: cannot create " + path.toStdString());
    d->doc.reset(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr));
    pxdoc_t *doc = d->doc.get();
    // pxlib owns the field array and its names once the file is created.
    auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, sizeof(pxfield_t) * columns.size(), "fields"));
    int offset = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, columns[i].name);
        fields[i].px_ftype = char(pxlibType(columns[i].type));
        fields[i].px_flen = columns[i].size;
        fields[i].px_fdc = 0;
        d->offsets.push_back(offset);
        d->sizes.push_back(columns[i].size);
        offset += columns[i].size;
    }
    if (PX_create_fp(doc, fields, int(columns.size()), d->file.get(), keyFields > 0 ? 0 : 2) < 0)
        throw std::runtime_error("PxlibTableWriter: cannot create " + path.toStdString());
    if (keyFields > 0)
        PX_set_value(doc, "numprimkeys", float(keyFields));
    PX_set_value(doc, "codepage", float(codePage));
    d->record = QByteArray(offset, '\0');
}

PxlibTableWriter::~PxlibTableWriter()
{
    d->doc.reset();
    if (d->memory.isEmpty())
        return;
    fflush(d->file.get());
    fseek(d->file.get(), 0, SEEK_END);
    const long size = ftell(d->file.get());
    d->file.reset();
    if (FILE *out = fopen(d->path.toLocal8Bit().constData(), "wb")) {
        fwrite(d->memory.constData(), 1, size_t(size), out);
        fclose(out);
    }
}

void PxlibTableWriter::setPassword(const QByteArray &password)
{
    if (PX_set_parameter(d->doc.get(), "password", password.constData()) < 0)
        throw std::runtime_error("PxlibTableWriter: cannot set the password of " + d->path.toStdString());
}

void PxlibTableWriter::setAlpha(int column, const QByteArray &text)
{
    QByteArray value = text;
    PX_put_data_alpha(d->doc.get(), d->record.data() + d->offsets[size_t(column)], d->sizes[size_t(column)],
                      value.data());
}

void PxlibTableWriter::setInteger(int column, long value)
{
    char *at = d->record.data() + d->offsets[size_t(column)];
    if (d->sizes[size_t(column)] == 2)
        PX_put_data_short(d->doc.get(), at, 2, short(value));
    else
        PX_put_data_long(d->doc.get(), at, 4, int(value));
}

void PxlibTableWriter::setDouble(int column, double value)
{
    PX_put_data_double(d->doc.get(), d->record.data() + d->offsets[size_t(column)], 8, value);
}

void PxlibTableWriter::setDate(int column, long daysFrom0001)
{
    PX_put_data_long(d->doc.get(), d->record.data() + d->offsets[size_t(column)], 4, int(daysFrom0001));
}

void PxlibTableWriter::setLogical(int column, bool value)
{
    PX_put_data_byte(d->doc.get(), d->record.data() + d->offsets[size_t(column)], 1, value ? 1 : 0);
}

void PxlibTableWriter::append()
{
    if (PX_put_recordn(d->doc.get(), d->record.data(), d->next) < 0)
        throw std::runtime_error("PxlibTableWriter: cannot write a record");
    ++d->next;
    d->record.fill('\0');
}
