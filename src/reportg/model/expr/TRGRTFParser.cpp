/*
 * Scans a text for tags between "<|" and "|>" and keeps their names, which later become field
 * references looked up through the parser's owner. SetExpression has to run before
 * FillRGRefCustomFields, which reads the names it gathered.
 */
#include "TRGRTFParser.h"

#include "IRGFieldReferenceList.h"
#include "IRGParserOwner.h"
#include "TTagParser.h"
#include "platform/rtl/Exception.h"

namespace {

const QString startMark = QStringLiteral("<|");
const QString endMark = QStringLiteral("|>");

} // namespace

TRGRTFParser::TRGRTFParser(TComponent *owner, bool linkFields) : TRGCustomParser(owner, linkFields)
{
}

void TRGRTFParser::SetExpression(const QString &value)
{
    StoreExpression(value);
    TTagParser tags(startMark, endMark);
    // The handler leaves its result flag false, so nothing is replaced. A name used twice is
    // recorded twice.
    tags.OnTag = [this](TTagParser *, const QString &name, QString &, bool &) { m_tagNames << name; };
    QString text = value;
    tags.Execute(text);
}

void TRGRTFParser::FillRGRefCustomFields(IRGFieldReferenceList *fields)
{
    if (!fields)
        throw Exception(QStringLiteral("TRGRTFParser.FillRGRefCustomFields error"));
    IRGParserOwner *owner = ParserOwner();
    for (const QString &name : std::as_const(m_tagNames))
        if (!name.isEmpty())
            fields->Add(owner && !owner->IsLoading() ? owner->FindField(name, false) : nullptr);
}

void TRGRTFParser::ReplaceIdentifier(const QString &oldName, const QString &newName)
{
    QString text = Expression();
    // Matching the marks along with the name keeps "<|Total2|>" intact when Total is renamed.
    text.replace(startMark + oldName + endMark, startMark + newName + endMark, Qt::CaseInsensitive);
    StoreExpression(text);
}
