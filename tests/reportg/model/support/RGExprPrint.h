#pragma once
// A tree printed on one line, with rule numbers and type letters, so that
// tables of cases read as the grammar does: "(2 17 3):N" is the product
// 2 * 3 of numeric type; "-" is a node without type.
#include "reportg/model/expr/TRGExprNode.h"

#include <QString>

namespace rgtest {

QString PrintExprTree(const TRGExprNode *node);

} // namespace rgtest
