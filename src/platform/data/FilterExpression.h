#pragma once
// A dataset's Filter text, parsed once: comparisons of fields with literals
// (=, <>, <, >, <=, >=), "IS NULL", "IS NOT NULL", combined with AND, OR,
// NOT and parentheses. Strings are quoted with '; a string ending with "*"
// compared with = matches on its start unless foNoPartialCompare is set.
// Field names may be written in brackets. Raises EDatabaseError
// "Expression de filtre incorrecte : ..." on a text it cannot read.
#include "DataTypes.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <memory>
#include <vector>

class TDataSet;

class FilterExpression
{
public:
    explicit FilterExpression(const QString &text);
    ~FilterExpression();

    // Reads the fields through the dataset's current state (the filter buffer).
    bool evaluate(const TDataSet &dataSet, TFilterOptions options) const;

private:
    struct Node;
    struct Parser;

    std::unique_ptr<Node> m_root;
};
