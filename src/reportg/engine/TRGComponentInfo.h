#pragma once
// A field area of a generated page: where a field was drawn, what it
// showed, and the editor the preview puts over it in edit mode. The editor
// is watched: destroyed by its parent, it simply is no longer there.
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class IRGFieldAreaControl;

class TRGComponentInfo
{
public:
    TRGComponentInfo();
    ~TRGComponentInfo();
    TRGComponentInfo(const TRGComponentInfo &) = delete;
    TRGComponentInfo &operator=(const TRGComponentInfo &) = delete;

    QWidget *GetEditControl() const { return m_editControl.data(); }
    void SetEditControl(QWidget *control) { m_editControl = control; }

    // A copy of the value generated for the field.
    TRGData GetData() const { return Data; }
    void SwapData(TRGData &data);
    // All empty unless the field control's custom field is an iterate field.
    TRGInterfaceIteration GetInterfaceIteration() const;
    // Scales the editor's geometry by m/d; d = 0 changes nothing.
    void ScaleBy(int m, int d);
    // Detaches the editor from the page (after the detach hook,
    // RGEditorRelease.h) and queues it for release.
    void ReleaseControl();
    // Checks the text typed in the editor against the field's type (see
    // the .cpp). On failure the editor gets the focus and the exception
    // propagates.
    void Validate();

    // The field the area belongs to; not owned.
    IRGFieldAreaControl *FieldControl = nullptr;
    // The in-memory table of an input grid; not owned.
    void *DataObject = nullptr;
    TRGInterfaceField InterfaceField;
    TRGData Data;
    int OccurrenceNumber = -1;
    // The area, in page pixels of the generated page.
    int Height = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    QString ApplicationName;
    // 1 for areas recorded for editing.
    quint8 Editable = 0;
    // Areas recorded through AddArea with the same key are one growing area.
    QString Key;
    QString HelpTarget;

private:
    QPointer<QWidget> m_editControl;
};
