/*
 * Stores an editor's shown text as a dynamic property on the widget and later compares it with
 * what is shown then.
 */
#include "RGGivenText.h"

#include "reportg/editors/IRGEditorValue.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *givenTextProperty = "rgGivenText";

} // namespace

void rgRememberGivenText(QWidget *editor)
{
    const IRGEditorValue *value = rgEditorValue(editor);
    if (const std::optional<QString> shown = value ? value->ShownText() : std::nullopt)
        editor->setProperty(givenTextProperty, *shown);
}

bool rgShowsGivenText(QWidget *editor)
{
    const QVariant given = editor->property(givenTextProperty);
    const IRGEditorValue *value = rgEditorValue(editor);
    const std::optional<QString> shown = value ? value->ShownText() : std::nullopt;
    // An editor with nothing remembered counts as changed; a remembered empty text is valid and
    // still compares.
    return given.isValid() && shown && *shown == given.toString();
}
