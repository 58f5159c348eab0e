/*
 * Keeps the text of an expression and its compiled tree together. Text set at run time is compiled
 * at once; text set while the owner loads is only stored, then compiled by ResolveFields, or by
 * CompileWaitingTexts if a field was still unknown. A tree can also come directly from the
 * ExprTree stream. Each linked identifier node holds one counted reference to its field, which has
 * to be given back once when the link ends. Evaluation leaves its results in the nodes, and a root
 * type of rgdtNone marks a tree that can no longer be evaluated.
 */
#include "TRGParser.h"

#include "IRGExpressionField.h"
#include "IRGFieldReferenceList.h"
#include "IRGParserOwner.h"
#include "TRGExprBuilder.h"
#include "TRGExprEvaluator.h"
#include "TRGExprTreeStream.h"
#include "platform/component/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TStream.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/text/RGTextTools.h"
#include "reportg/model/base/RGOfClass.h"

#include <QList>

#include <functional>
#include <new>

namespace {

// Pre-order: the node, its left subtree, its right subtree.
void forEachNode(TRGExprNode *node, const std::function<void(TRGExprNode &)> &visit)
{
    if (!node)
        return;
    visit(*node);
    forEachNode(node->Left.get(), visit);
    forEachNode(node->Right.get(), visit);
}

// The types an expression may have as a whole; installExpression refuses the others, rgdtNone
// included.
bool isResultType(TRGDataType type)
{
    return type == rgdtAlphanumeric || type == rgdtNumeric || type == rgdtDateTime || type == rgdtCurrency;
}

// Day 0 is 1899-12-30, so that date at midnight counts as false like the number 0. A root that has
// lost its type falls under the default and counts as true.
bool valueAsBoolean(const TRGExprNode &root)
{
    switch (root.ResultType) {
    case rgdtNumeric:
    case rgdtCurrency:
    case rgdtDateTime: return root.Number != 0;
    default: return true; // a text, even empty, counts as present
    }
}

// The parsers whose stored text names a field unknown at load, in the order
// met. Main thread only, like the loading of reports.
QList<TRGParser *> &waitingParsers()
{
    static QList<TRGParser *> parsers;
    return parsers;
}

// The walk starts at the component itself, so a form counts as its own. Without a component the
// answer is false.
bool isOwnedBy(const TComponent *component, const TComponent *form)
{
    for (; component; component = component->Owner())
        if (component == form)
            return true;
    return false;
}

} // namespace

void TRGParser::PublishProperties(TPropertyPublisher<TRGParser> &p)
{
    p.binaryEntry("ExprTree", &TRGParser::ReadExprTree, &TRGParser::WriteExprTree, &TRGParser::HasExprTree);
}

TRGParser::TRGParser(TComponent *owner, bool linkFields) : TRGCustomParser(owner, linkFields)
{
}

TRGParser::~TRGParser()
{
    // The list holds bare pointers, so a destroyed parser must not stay on it for
    // CompileWaitingTexts to reach.
    waitingParsers().removeAll(this);
    freeTree(m_tree);
}

void TRGParser::freeTree(std::unique_ptr<TRGExprNode> &tree)
{
    // While the form is being destroyed the fields may already be gone, so their counts are left
    // alone and the nodes are simply deleted.
    const IRGParserOwner *owner = ParserOwner();
    if (!(owner && owner->IsFormDestroying()))
        forEachNode(tree.get(), [](TRGExprNode &node) {
            if (node.Field)
                node.Field->DecRefCount();
            node.Field = nullptr;
        });
    tree.reset();
}

TRGDataType TRGParser::ResultType() const
{
    return m_tree ? m_tree->ResultType : rgdtNone;
}

void TRGParser::SetExpression(const QString &value)
{
    // Fields may not exist yet at this stage, so the text is kept without being compiled.
    if (IsOwnerLoading()) {
        StoreExpression(value);
        return;
    }
    // An unchanged text is compiled again only when its tree has lost its type, as after
    // ForgetField. An unchanged text without a tree is left to ResolveFields.
    if (value == Expression() && (!m_tree || m_tree->ResultType != rgdtNone))
        return;
    try {
        installExpression(value);
    } catch (const ERGParserError &error) {
        if (m_showErrors)
            rgUserInterface().ShowMessage(error.Message(), QString(), TRGMessageKind::Error);
        throw;
    } catch (const std::bad_alloc &) {
        const QString message = QStringLiteral("Pas assez de mémoire pour mettre à jour l'expression");
        if (m_showErrors)
            rgUserInterface().ShowMessage(message, QString(), TRGMessageKind::Error);
        // Raised in every case: the caller must not believe the text is set.
        throw EOutOfMemory(message);
    }
}

// compileStoredText passes its own builder in order to ask it for the place of an error
// afterwards; other callers leave it null. With a non-empty text, the parser stays unchanged until
// the new tree has passed the type checks.
void TRGParser::installExpression(const QString &value, TRGExprBuilder *builder, bool storedText)
{
    IRGParserOwner *owner = ParserOwner();
    const bool ownsFormula = LinkFields() && owner && owner->IsCalculatedFieldFormula(this);
    if (value.isEmpty()) {
        StoreExpression(QString());
        freeTree(m_tree);
        if (ownsFormula)
            owner->SetFormulaDataType(rgdtNone);
        return;
    }

    TRGExprBuilder ownBuilder(owner, this);
    if (!builder)
        builder = &ownBuilder;
    // The closing semicolon is added for the build alone and is not part of the stored text.
    std::unique_ptr<TRGExprNode> tree = builder->Build(value + QLatin1Char(';'));
    // An amount times an amount has dimension 2 and is refused, as is a number divided by an
    // amount, with -1. An amount divided by an amount has dimension 0 and becomes a plain number
    // below.
    if (!tree || !isResultType(tree->ResultType) || tree->CurrencyDimension < 0 || tree->CurrencyDimension > 1)
        throw ERGTypeError(QStringLiteral("Erreur de type"));
    if (tree->ResultType == rgdtCurrency && tree->CurrencyDimension == 0)
        tree->ResultType = rgdtNumeric;

    // The new tree is in place while the owner looks for circular
    // references through it; the previous one comes back on a refusal.
    const QString previousText = Expression();
    // Moved and not freed: the old nodes keep their field references, so a refusal can put them
    // back without looking the fields up again.
    std::unique_ptr<TRGExprNode> previousTree = std::move(m_tree);
    StoreExpression(value);
    m_tree = std::move(tree);
    if (owner) {
        try {
            owner->CheckCircularReferences();
        } catch (...) {
            m_tree = std::move(previousTree);
            StoreExpression(previousText);
            throw;
        }
    }
    freeTree(previousTree);
    if (LinkFields()) {
        // m_tree is set by now, so this call only links nodes and does not come back through
        // compileStoredText.
        ResolveFields();
        if (ownsFormula && storedText)
            owner->SetStoredFormulaDataType(m_tree->ResultType);
        else if (ownsFormula)
            owner->SetFormulaDataType(m_tree->ResultType);
    }
}

void TRGParser::Assign(const TPersistent *source)
{
    const auto *other = rgOfClass<TRGParser>(source);
    if (!other) {
        TRGCustomParser::Assign(source);
        return;
    }
    if (other == this)
        return;
    freeTree(m_tree);
    StoreExpression(other->Expression());
    // The copy goes through the stream form, which carries no field links, so the two trees share
    // no references. ResolveFields has to run before the copied identifiers refer to fields.
    m_tree = rgReadExprTree(rgWriteExprTree(other->m_tree.get()));
}

void TRGParser::ResolveFields()
{
    IRGParserOwner *owner = ParserOwner();
    if (!owner)
        return;
    // A tree that came from the stream is used as it is; only a text without a tree is compiled.
    if (!m_tree && !Expression().isEmpty())
        compileStoredText();
    forEachNode(m_tree.get(), [owner](TRGExprNode &node) {
        // Nodes already linked are skipped, so repeated calls take no second reference. No count
        // is raised here: passing true has FindField take the reference that freeTree later gives
        // back.
        if (node.Kind == rgnkIdentifier && !node.Field)
            node.Field = owner->FindField(node.Name, true);
    });
}

void TRGParser::CompileWaitingTexts(const TComponent *form)
{
    // The loop runs over a copy, because entries are removed from the list itself on the way.
    const QList<TRGParser *> parsers = waitingParsers();
    for (TRGParser *parser : parsers) {
        if (!isOwnedBy(parser->Owner(), form))
            continue;
        const IRGParserOwner *owner = parser->ParserOwner();
        // Such a parser stays on the list, and a later call looks at it again.
        if (owner && !owner->IsValueRead())
            continue;
        // Taken off before compiling, so a text that fails is not left waiting; its error ends the
        // loop and the parsers after it stay on the list.
        waitingParsers().removeAll(parser);
        if (!parser->m_tree && !parser->Expression().isEmpty())
            parser->compileStoredText(true);
    }
}

void TRGParser::compileStoredText(bool finalAttempt)
{
    // Declared outside the try block so that the handlers can still ask where the build stopped.
    TRGExprBuilder builder(ParserOwner(), this);
    try {
        installExpression(Expression(), &builder, true);
    } catch (const ERGUnknownFieldError &error) {
        // The host's fields may not be linked yet: compiled again before the
        // report is generated, when they are.
        if (!finalAttempt) {
            if (!waitingParsers().contains(this))
                waitingParsers().append(this);
            return;
        }
        throw ERGReportError(QStringLiteral("%1 : %2").arg(whereStored(), error.Message()));
    } catch (const ERGParserError &error) {
        // The lexer names the place of a bad character itself.
        QString message = error.Message();
        if (!message.contains(QStringLiteral(" en ligne ")))
            message += QStringLiteral(" en ligne %1, colonne %2").arg(builder.CurrentLine()).arg(builder.CurrentColumn());
        throw ERGReportError(QStringLiteral("%1 : %2").arg(whereStored(), message));
    }
}

QString TRGParser::whereStored() const
{
    const IRGParserOwner *parserOwner = ParserOwner();
    QString report = parserOwner ? parserOwner->ReportCaption() : QString();
    if (report.isEmpty()) {
        // Outside a report: the form the owner stands on.
        const TComponent *root = Owner();
        while (root && root->Owner())
            root = root->Owner();
        report = root ? root->Name() : QString();
    }
    // Both names go in through one call of arg, so a "%2" inside the report's name is not replaced
    // by the field's name.
    return QStringLiteral("Rapport '%1', champ '%2'").arg(report, Owner() ? Owner()->Name() : QString());
}

bool TRGParser::References(const IRGExpressionField *field) const
{
    bool found = false;
    forEachNode(m_tree.get(), [&](TRGExprNode &node) { found = found || (node.Kind == rgnkIdentifier && node.Field == field); });
    // Identifiers without a link match a null field in the walk, so the null test is what makes
    // the answer false for it.
    return field && found;
}

// Tells whether the tree used the field. The text stays stored, and setting it again compiles it
// anew.
bool TRGParser::ForgetField(const IRGExpressionField *field)
{
    if (!References(field))
        return false;
    // The link goes too: the field is on its way out, and a tree freed later
    // must not give a reference back to it.
    forEachNode(m_tree.get(), [field](TRGExprNode &node) {
        if (node.Kind == rgnkIdentifier && node.Field == field) {
            node.ResultType = rgdtNone;
            node.Field->DecRefCount();
            node.Field = nullptr;
        }
    });
    // The root loses its type however deep the field was, because evaluateTree and SetExpression
    // look at the root alone.
    m_tree->ResultType = rgdtNone;
    return true;
}

bool TRGParser::evaluateTree(IRGPrintContext *print)
{
    if (!m_tree || m_tree->ResultType == rgdtNone)
        return false;
    TRGExprContext context;
    context.Print = print;
    context.Owner = ParserOwner();
    context.Parser = this;
    rgEvaluateExprNode(*m_tree, context);
    return true;
}

// Without a usable tree the result is a default TRGData. Numbers and currency amounts both arrive
// in Extended.
void TRGParser::Evaluate(IRGPrintContext *print, TRGData &result)
{
    result = TRGData();
    if (!evaluateTree(print))
        return;
    result.DataType = m_tree->ResultType;
    switch (m_tree->ResultType) {
    case rgdtAlphanumeric: result.Text = m_tree->Text; break;
    case rgdtDateTime: result.DateTime = TDateTime(m_tree->Number); break;
    default: result.Extended = m_tree->Number; break;
    }
}

// An expression that cannot be evaluated counts as true, so an empty condition is met.
bool TRGParser::EvaluateAsBoolean(IRGPrintContext *print)
{
    return !evaluateTree(print) || valueAsBoolean(*m_tree);
}

// Computes nothing: it reads what the last evaluation left in the root. Before a first one, a
// numeric operator still holds 0 and gives false.
bool TRGParser::LastResultAsBoolean() const
{
    return !m_tree || valueAsBoolean(*m_tree);
}

void TRGParser::FillRGRefCustomFields(IRGFieldReferenceList *fields)
{
    if (!fields)
        throw Exception(QStringLiteral("TRGParser.FillRGRefCustomFields error"));
    IRGParserOwner *owner = ParserOwner();
    if (!owner)
        return;
    forEachNode(m_tree.get(), [&](TRGExprNode &node) {
        if (node.Kind != rgnkIdentifier)
            return;
        // Looking up by name covers nodes that are not linked yet. Passing false asks for no
        // counted reference, as none is given back here.
        IRGExpressionField *field = owner->FindField(node.Name, false);
        if (field && fields->IndexOf(field) < 0)
            fields->Add(field);
    });
}

void TRGParser::ReplaceIdentifier(const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || newName.isEmpty())
        throw Exception(QStringLiteral("A Identifier name on TRGParser.ReplaceIdentifier is empty"));
    // Parsed again from a text whose CR LF pairs are spaces, so that each
    // identifier knows where it stands on its line.
    QString text = Expression();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Emptied first, because setting an unchanged text would return at once and keep the old
    // nodes, which have no places if they came from a stream.
    SetExpression(QString());
    SetExpression(text);
    IRGParserOwner *owner = ParserOwner();
    if (!owner)
        return;
    int line = -1;
    int shift = 0; // what earlier renamings on the line moved the text by
    // The shift relies on the walk meeting the names of a line from left to right. Renaming A to
    // Price in "A + A", the first name stands at 0 and adds 4 characters; the second was parsed at
    // 4 and is now replaced at 8.
    forEachNode(m_tree.get(), [&](TRGExprNode &node) {
        if (node.Kind != rgnkIdentifier)
            return;
        if (node.Line != line) {
            line = node.Line;
            shift = 0;
        }
        node.Offset += shift;
        const QString iteration = node.Field ? node.Field->IterationName() : QString();
        const QString written = node.Name.trimmed();
        // With iteration Lines and old name Qty, both "Qty" and "Lines.Qty" match. Each is looked
        // up as Lines plus the new name, but the text keeps the short or the full form it had.
        const bool plain = written.compare(oldName, Qt::CaseInsensitive) == 0;
        const QString prefix = iteration + QLatin1Char('.');
        const bool qualified = !iteration.isEmpty() && written.compare(prefix + oldName, Qt::CaseInsensitive) == 0;
        if (!plain && !qualified)
            return;
        const QString newReference = iteration.isEmpty() ? newName : prefix + newName;
        IRGExpressionField *field = owner->FindField(newReference, true);
        // If the new name leads to no field, the identifier keeps its text and its link.
        if (!field)
            return;
        if (node.Field)
            node.Field->DecRefCount();
        node.Field = field;
        const QString newForm = plain ? newName : newReference;
        text = rgTextBeforePosition(text, node.Line + 1, node.Offset) + newForm
               + rgTextAfterPosition(text, node.Line + 1, node.Offset + int(node.Name.size()));
        shift += int(newForm.size() - node.Name.size());
        node.Name = newForm;
    });
    // Stored without compiling, since the nodes were renamed and linked along with the text.
    StoreExpression(text);
}

void TRGParser::ReadExprTree(TStream &stream)
{
    // Everything from the current position to the end of the stream is taken as the tree.
    const qint64 size = stream.Size() - stream.Position();
    QByteArray bytes(qsizetype(qMax<qint64>(size, 0)), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), bytes.size());
    // Read completely before the current tree is freed, so an error in the data leaves that tree
    // in place.
    std::unique_ptr<TRGExprNode> tree = rgReadExprTree(bytes);
    freeTree(m_tree);
    m_tree = std::move(tree);
}

void TRGParser::WriteExprTree(TStream &stream) const
{
    const QByteArray bytes = rgWriteExprTree(m_tree.get());
    stream.WriteBuffer(bytes.constData(), bytes.size());
}
