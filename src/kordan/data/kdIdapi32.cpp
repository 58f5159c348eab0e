#include "kdIdapi32.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>

namespace {

const QString kDatabasesNode = QStringLiteral("DATABASES");

[[noreturn]] void formatError(const QString &message)
{
    throw Exception(message);
}

QByteArray configText(const QString &text)
{
    return CodePage::cp1252().encode(text);
}

} // namespace

void TKDIdapi32Reader::Open(const QString &fileName)
{
    Close();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1. %2").arg(fileName, file.errorString()));
    m_data = file.readAll();
}

void TKDIdapi32Reader::Close()
{
    m_data.clear();
    m_pos = 0;
    m_state = State::Idle;
    m_token.clear();
    m_path.clear();
    m_item = TKDIdapi32Item::None;
    m_name.clear();
    m_value.clear();
    m_stopped = false;
}

QString TKDIdapi32Reader::GetPath() const
{
    QString path = QStringLiteral("\\");
    for (const QString &node : m_path)
        path += node + u'\\';
    return path;
}

int TKDIdapi32Reader::nextByte()
{
    return m_pos < m_data.size() ? quint8(m_data.at(m_pos++)) : -1;
}

void TKDIdapi32Reader::expectZero()
{
    const int byte = nextByte();
    if (byte != 0)
        formatError(QStringLiteral("%1 attendu, %2 lu !").arg(0).arg(byte));
}

void TKDIdapi32Reader::reportParameter()
{
    // The byte that ended the value starts the next item.
    --m_pos;
    m_value = CodePage::cp1252().decode(m_token);
    m_token.clear();
    m_item = TKDIdapi32Item::Parameter;
    m_state = State::ParameterDone;
}

bool TKDIdapi32Reader::ReadNext()
{
    if (m_stopped)
        return false;
    for (;;) {
        const int byte = nextByte();
        switch (byte) {
        case -1:
            return false;
        case 0:
            break;
        case 3:
            if (m_state == State::InValue) {
                reportParameter();
                return true;
            }
            expectZero();
            switch (nextByte()) {
            case 0: m_state = State::NodeHeaderRead; break;
            case 1: m_state = State::ParameterHeaderRead; break;
            default: formatError(QStringLiteral("erreur"));
            }
            expectZero();
            m_token.clear();
            break;
        case 1:
            if (m_state != State::NodeHeaderRead)
                formatError(QStringLiteral("erreur d'algo"));
            expectZero();
            m_name = CodePage::cp1252().decode(m_token);
            m_token.clear();
            m_path.append(m_name);
            m_item = TKDIdapi32Item::NodeBegin;
            m_state = State::Idle;
            return true;
        case 4:
            if (m_state != State::ParameterHeaderRead)
                formatError(QStringLiteral("erreur d'algo"));
            expectZero();
            m_name = CodePage::cp1252().decode(m_token);
            m_token.clear();
            m_state = State::InValue;
            break;
        case 2:
            if (m_state == State::InValue) {
                reportParameter();
                return true;
            }
            expectZero();
            // An end with no node open: the stream is not one this reader can follow.
            if (m_path.isEmpty())
                formatError(QStringLiteral("erreur d'algo"));
            if (m_path.size() == 1 && m_path.first() == kDatabasesNode)
                m_stopped = true;
            m_name = m_path.takeLast();
            m_item = TKDIdapi32Item::NodeEnd;
            m_state = State::NodeEnded;
            return true;
        default:
            m_token.append(char(byte));
        }
    }
}

void TKDIdapi32Writer::Create(const QString &fileName)
{
    m_fileName = fileName;
    m_level = 0;
    m_file = std::make_unique<PrivateSaveFile>(fileName);
    if (!m_file->open())
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(fileName, m_file->errorString()));
}

void TKDIdapi32Writer::write(const QByteArray &bytes)
{
    if (!m_file)
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1.").arg(m_fileName));
    // A failed write is seen at Close, where the file is flushed.
    m_file->device().write(bytes);
}

void TKDIdapi32Writer::BeginNode(const QString &name)
{
    write(QByteArray("\x03\x00\x00\x00", 4) + configText(name) + QByteArray("\x00\x01\x00", 3));
    ++m_level;
}

void TKDIdapi32Writer::WriteParam(const QString &name, const QString &value)
{
    write(QByteArray("\x03\x00\x01\x00", 4) + configText(name) + QByteArray("\x00\x04\x00", 3) + configText(value)
          + QByteArray(1, '\0'));
}

void TKDIdapi32Writer::EndNode()
{
    if (--m_level < 0)
        throw Exception(QStringLiteral("Erreur"));
    write(QByteArray("\x02\x00", 2));
}

void TKDIdapi32Writer::Close()
{
    if (!m_file)
        return;
    const std::unique_ptr<PrivateSaveFile> file = std::move(m_file);
    if (!file->commit())
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(m_fileName, file->errorString()));
}

void kdCopyIdapi32(const QString &fromFile, const QString &toFile, const TKDIdapi32ValueRule &rule)
{
    TKDIdapi32Reader reader;
    reader.Open(fromFile);
    TKDIdapi32Writer writer;
    writer.Create(toFile);
    while (reader.ReadNext()) {
        switch (reader.Item()) {
        case TKDIdapi32Item::NodeBegin: writer.BeginNode(reader.Name()); break;
        case TKDIdapi32Item::Parameter:
            writer.WriteParam(reader.Name(), rule ? rule(reader.GetPath(), reader.Name(), reader.Value())
                                                  : reader.Value());
            break;
        case TKDIdapi32Item::NodeEnd: writer.EndNode(); break;
        case TKDIdapi32Item::None: break;
        }
    }
    reader.Close();
    writer.Close();
}
