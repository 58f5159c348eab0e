#pragma once
// The expression parser of report fields, conditions and export names: it
// turns the text into a typed tree (checked once, when set), keeps that tree
// with the report as the binary property ExprTree, and evaluates it.
#include "TRGCustomParser.h"
#include "TRGExprNode.h"

#include <memory>

class IRGExpressionField;
class IRGPrintContext;
class TRGData;
class TRGExprBuilder;
class TStream;

class TRGParser : public TRGCustomParser
{
    DECLARE_CLASS(TRGParser, TRGCustomParser)
public:
    static void PublishProperties(TPropertyPublisher<TRGParser> &p);

    explicit TRGParser(TComponent *owner, bool linkFields = true);
    ~TRGParser() override;

    // Parses and type-checks value (see the report model's rules); on any
    // failure the previous text, tree and field references stay as they were.
    // While the owner is loading only the text is stored.
    void SetExpression(const QString &value) override;
    // The root's type, rgdtNone without a tree.
    TRGDataType ResultType() const;
    // Whether a failure of SetExpression is shown to the user before it is
    // raised; true from creation.
    bool ShowErrors() const { return m_showErrors; }
    void SetShowErrors(bool value) { m_showErrors = value; }

    // From another TRGParser: the text and a copy of the tree, not linked.
    void Assign(const TPersistent *source) override;
    // Links every identifier without a field, counting a reference on it.
    // A text loaded without its tree (written by hand or by another tool)
    // is compiled first, as the designer does; one that does not compile
    // raises ERGReportError naming the report, the field and the position.
    // One naming a field unknown yet (the host links its fields after the
    // load) waits for CompileWaitingTexts.
    void ResolveFields();
    // Compiles the stored texts of form's parsers that waited for the host's
    // fields, before a generation: a name still unknown raises
    // ERGReportError naming the report, the field and the name, unless the
    // text is the formula of a calculated field nothing reads.
    static void CompileWaitingTexts(const TComponent *form);
    bool References(const IRGExpressionField *field) const;
    // A referenced field goes away: its identifiers and the root lose their
    // type and their link, so that the next SetExpression parses again.
    bool ForgetField(const IRGExpressionField *field);

    // print: the generation in progress, or nullptr outside one. Result is
    // cleared first and stays so without a typed tree; a date comes out as
    // its 64-bit value.
    void Evaluate(IRGPrintContext *print, TRGData &result);
    // Text: true (an empty text is a text); number, amount, date: not 0;
    // true without an expression.
    bool EvaluateAsBoolean(IRGPrintContext *print);
    // The value the last evaluation left in the root; true without a tree.
    bool LastResultAsBoolean() const;

    void FillRGRefCustomFields(IRGFieldReferenceList *fields) override;
    void ReplaceIdentifier(const QString &oldName, const QString &newName) override;

    // The ExprTree property; reading replaces the tree (not linked) and
    // raises EReadError naming the property on a malformed one.
    void ReadExprTree(TStream &stream);
    void WriteExprTree(TStream &stream) const;
    bool HasExprTree() const { return !Expression().isEmpty(); }

    // The tree, nullptr when there is none.
    const TRGExprNode *Tree() const { return m_tree.get(); }

private:
    // builder, when given, is left where the parse stopped; storedText: the
    // text came with the stream, and compiling it is part of the load.
    void installExpression(const QString &value, TRGExprBuilder *builder = nullptr, bool storedText = false);
    // finalAttempt: an unknown field is refused instead of waited for.
    void compileStoredText(bool finalAttempt = false);
    // "Rapport 'Ventes', champ 'Total'": where the expression stands.
    QString whereStored() const;
    void freeTree(std::unique_ptr<TRGExprNode> &tree);
    // False when there is no typed tree to evaluate.
    bool evaluateTree(IRGPrintContext *print);

    std::unique_ptr<TRGExprNode> m_tree;
    bool m_showErrors = true;
};
