#pragma once
// The ExprTree property: a tree written in pre-order, little-endian, texts
// in code page 1252. Reading checks every byte it trusts (kinds, types,
// operator codes, function indexes, lengths against the bytes left, depth
// and each operator's operands) and raises EReadError naming the property.
#include "TRGExprNode.h"

#include <QByteArray>
#include <memory>

QByteArray rgWriteExprTree(const TRGExprNode *tree);
// nullptr for an empty tree (a single 0 byte).
std::unique_ptr<TRGExprNode> rgReadExprTree(const QByteArray &bytes);
