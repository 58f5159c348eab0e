/*
 * Gives a field control its place in exports: the element name and XML path it is written under,
 * and the text it offers as a bookmark. The name and the relative context both follow a default
 * until a value is set; from then on an explicit flag makes the stored value win, even an empty
 * one. The path is built from the parent's context joined with the control's own, so a control
 * without a parent is not exported to XML. The text itself comes from GetExportText, which
 * descendants supply.
 */
#include "TRGCustomFieldExportControl.h"

#include "platform/controls/TWinControl.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/export/RGXMLNames.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/RGOfClass.h"

namespace {

// Written in place of an explicit empty name and turned back by SetXMLFieldName while loading.
// Both ends must use the same text, or a reloaded control would carry it as a real element name.
const QString rgfecEmptyName = QStringLiteral("<Empty>");

} // namespace

void TRGCustomFieldExportControl::PublishProperties(TPropertyPublisher<TRGCustomFieldExportControl> &p)
{
    p.string("XMLFieldName", &TRGCustomFieldExportControl::XMLFieldName,
             &TRGCustomFieldExportControl::SetXMLFieldName)
        .storedWhen([](const TRGCustomFieldExportControl *) { return true; });
    p.enumeration("XMLFieldExportMode", &TRGCustomFieldExportControl::XMLFieldExportMode,
                  &TRGCustomFieldExportControl::SetXMLFieldExportMode,
                  {"rgxfemDefault", "rgxfemElement", "rgxfemAttribut", "rgxfemValue"})
        .byDefault(rgxfemDefault);
    p.boolean("Bookmark", &TRGCustomFieldExportControl::Bookmark, &TRGCustomFieldExportControl::SetBookmark)
        .byDefault(false);
    p.boolean("IsParentBookmark", &TRGCustomFieldExportControl::IsParentBookmark,
              &TRGCustomFieldExportControl::SetIsParentBookmark)
        .byDefault(false);
}

TRGCustomFieldExportControl::TRGCustomFieldExportControl(TComponent *owner) : TRGCustomFieldControl(owner) {}

TRGCustomFieldExportControl::~TRGCustomFieldExportControl() = default;

QString TRGCustomFieldExportControl::defaultXMLFieldName() const
{
    // Worked out at each call, so a name left to its default follows a later change of the field
    // or of its description.
    const TRGCustomField *field = CustomField();
    if (!field)
        return QString();
    if (!field->Description().isEmpty())
        return rgToXMLName(field->Description());
    return field->Name();
}

QString TRGCustomFieldExportControl::XMLFieldName() const
{
    if (!m_explicitXMLFieldName)
        return defaultXMLFieldName();
    if (ComponentState().testFlag(csWriting) && m_xmlFieldName.isEmpty())
        return defaultXMLFieldName().isEmpty() ? QString() : rgfecEmptyName;
    return m_xmlFieldName;
}

void TRGCustomFieldExportControl::SetXMLFieldName(const QString &value)
{
    m_explicitXMLFieldName = true;
    m_xmlFieldName = IsLoading() && value == rgfecEmptyName ? QString() : value;
}

QString TRGCustomFieldExportControl::XMLRelativeContext() const
{
    return m_explicitXMLRelativeContext ? m_xmlRelativeContext.GetText() : GetDefaultXMLRelativeContext();
}

void TRGCustomFieldExportControl::SetXMLRelativeContext(const QString &value)
{
    m_explicitXMLRelativeContext = true;
    m_xmlRelativeContext.SetText(value);
}

void TRGCustomFieldExportControl::GetBookmarkText(QString &Text)
{
    if (m_bookmark)
        GetExportText(Text);
}

bool TRGCustomFieldExportControl::IsXMLExported() const
{
    QString context;
    // The parent's path is asked for its answer alone and then dropped. An empty relative context
    // ends the test before the parent is looked at.
    return !XMLRelativeContext().isEmpty() && Parent() && rgGetXMLContext(Parent(), context);
}

bool TRGCustomFieldExportControl::IsXMLContextEmpty() const
{
    return XMLRelativeContext().isEmpty();
}

bool TRGCustomFieldExportControl::GetXMLContext(QString &context) const
{
    QString parentContext;
    const bool exported = Parent() && rgGetXMLContext(Parent(), parentContext);
    // The path is filled even when the answer is false, so callers go by the answer.
    context = rgJoinXMLPath(parentContext, XMLRelativeContext());
    return exported;
}

void TRGCustomFieldExportControl::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *control = rgOfClass<TRGCustomFieldExportControl>(source);
    if (!control) {
        Assign(source);
        return;
    }
    TRGCustomFieldControl::AssignPublishedProperties(source);
    // Copied straight, since SetXMLFieldName would mark the name explicit. Without an explicit
    // name in the source, the text copied next stays unused: XMLFieldName works out the default
    // itself.
    m_explicitXMLFieldName = control->m_explicitXMLFieldName;
    m_xmlFieldName = control->XMLFieldName();
    m_xmlFieldExportMode = control->XMLFieldExportMode();
    m_bookmark = control->Bookmark();
    m_isParentBookmark = control->IsParentBookmark();
}

bool TRGCustomFieldExportControl::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *control = rgOfClass<TRGCustomFieldExportControl>(other);
    if (!control)
        RaiseNotSameClass();
    // Names are compared as they read, not by their flags: a default name equals an explicit one
    // with the same text.
    return TRGCustomFieldControl::IsEqualPublishedProperties(other) && XMLFieldName() == control->XMLFieldName()
           && XMLFieldExportMode() == control->XMLFieldExportMode() && Bookmark() == control->Bookmark()
           && IsParentBookmark() == control->IsParentBookmark();
}
