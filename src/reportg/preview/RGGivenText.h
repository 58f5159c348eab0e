#pragma once
// The text a field's editor showed once filled with the value it was given:
// while it still shows that text the user changed nothing, whatever a
// number or a date would read as. Kept on the editor itself.
class QWidget;

// Remembers what editor shows now (nothing for an editor without shown
// text, IRGEditorValue::ShownText).
void rgRememberGivenText(QWidget *editor);
// editor still shows the text it was given.
bool rgShowsGivenText(QWidget *editor);
