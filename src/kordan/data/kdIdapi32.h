#pragma once
// The database engine's binary configuration file ("Idapi32.cfg"), as a
// stream of items. Strings are single-byte (CP1252 here) followed by one 0
// byte; bytes 1 to 4 never occur in them.
//
//   node begin   03 00 00 00, name, 00, 01 00
//   parameter    03 00 01 00, name, 00, 04 00, value, 00
//   node end     02 00
//
// Nodes nest; a parameter's path is "\" and the names of the open nodes,
// each followed by "\" ("\SYSTEM\INIT\"; "\" at the top level). Format
// errors raise Exception: "erreur", "erreur d'algo" or "%i attendu, %i lu !".
#include "platform/rtl/PrivateSaveFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum class TKDIdapi32Item { None, NodeBegin, Parameter, NodeEnd };

class TKDIdapi32Reader
{
public:
    // Reads the whole file now (it is a few kilobytes). Raises EFOpenError
    // when it cannot be read.
    void Open(const QString &fileName);
    // Reads one item; False at the end of the file, and for good once the
    // top-level node "DATABASES" has ended (what follows is never read).
    bool ReadNext();
    void Close();

    TKDIdapi32Item Item() const { return m_item; }
    // The node's name (node begin, and node end: the node left) or the
    // parameter's name.
    const QString &Name() const { return m_name; }
    // The parameter's value.
    const QString &Value() const { return m_value; }
    // "\" and the open nodes' names, each followed by "\".
    QString GetPath() const;

private:
    enum class State { Idle, NodeHeaderRead, ParameterHeaderRead, InValue, ParameterDone, NodeEnded };

    // The next byte, which must be 0 (a header's second byte).
    void expectZero();
    // The next byte; -1 at the end.
    int nextByte();
    void reportParameter();

    QByteArray m_data;
    qsizetype m_pos = 0;
    State m_state = State::Idle;
    QByteArray m_token;
    QStringList m_path;
    TKDIdapi32Item m_item = TKDIdapi32Item::None;
    QString m_name;
    QString m_value;
    bool m_stopped = false;
};

class TKDIdapi32Writer
{
public:
    // Starts a new content for the file; it replaces the file only at Close
    // (a writer freed before is as if never made). Raises EFCreateError.
    void Create(const QString &fileName);
    void BeginNode(const QString &name);
    void WriteParam(const QString &name, const QString &value);
    // Raises Exception "Erreur" for an end without a node open.
    void EndNode();
    // Raises EFCreateError when the file cannot be written.
    void Close();

private:
    void write(const QByteArray &bytes);

    std::unique_ptr<PrivateSaveFile> m_file;
    QString m_fileName;
    int m_level = 0;
};

// What a parameter becomes in the copy: (path, name, value) -> new value.
using TKDIdapi32ValueRule = std::function<QString(const QString &path, const QString &name, const QString &value)>;

// Copies the file item by item, each parameter's value through rule. The
// copy stops where the reader stops (after the top-level "DATABASES").
// Format errors of the source raise as the reader's, and no copy is left.
void kdCopyIdapi32(const QString &fromFile, const QString &toFile, const TKDIdapi32ValueRule &rule);
