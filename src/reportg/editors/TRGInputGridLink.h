#pragma once
// What the print tells the cell editors of one input grid. The print makes
// it as a child of the grid (so it lives as long as the grid) and fills its
// hooks; an editor made in a grid without one works as a plain cell editor:
// no field help, no list button, every text column word-wrapped.
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TKDCustomGrid;
class TRGGraphicControl;

class TRGInputGridLink : public QObject
{
    Q_OBJECT

public:
    explicit TRGInputGridLink(TKDCustomGrid *grid);

    // The grid's link, null when the grid has none.
    static TRGInputGridLink *of(const TKDCustomGrid *grid);

    // The report has a field-help handler: the inner editors get their menu.
    bool FieldHelpWanted = false;
    // The report control of the column showing the table field of that name;
    // null when none.
    std::function<TRGGraphicControl *(const QString &FieldName)> ColumnControl;
    // The controls of the grid's columns (the list boxes among them).
    std::function<QList<TRGGraphicControl *>()> ColumnControls;
    // The host assists the edit of the field that control shows: the editor
    // gets a list button.
    std::function<bool(TRGGraphicControl *Control)> HasEditAssistance;
    // The list button's click, with the inner editor.
    std::function<void(QObject *Editor)> EditorAssistance;
};
