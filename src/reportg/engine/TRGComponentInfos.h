#pragma once
// The field areas of one generated page, in the order they were recorded.
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/core/IRGAreaEditor.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A field area of a generated page: where a field was drawn, what it
// showed, and the editor the preview puts over it in edit mode, which the
// area owns (the widget stays its parent's). Its widget destroyed by its
// parent, the area simply has no editor.
class IRGFieldAreaControl;

class TRGComponentInfo
{
public:
    TRGComponentInfo();
    ~TRGComponentInfo();
    TRGComponentInfo(const TRGComponentInfo &) = delete;
    TRGComponentInfo &operator=(const TRGComponentInfo &) = delete;

    // The editor's widget, for the preview; null when none.
    QWidget *GetEditControl() const { return m_editControl ? m_editControl->Widget() : nullptr; }
    void SetEditControl(std::unique_ptr<IRGAreaEditor> control) { m_editControl = std::move(control); }

    // A copy of the value generated for the field.
    TRGData GetData() const { return Data; }
    void SwapData(TRGData &data);
    // All empty unless the field control's custom field is an iterate field.
    TRGInterfaceIteration GetInterfaceIteration() const;
    // Scales the editor's geometry by m/d; d = 0 changes nothing.
    void ScaleBy(int m, int d);
    // Detaches the editor from the page and queues it for release
    // (RGReleasedControls.h).
    void ReleaseControl();
    // Stops the updates of the editor's page; the call returned starts them
    // again (empty without editor).
    std::function<void()> HoldPageUpdates();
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
    std::unique_ptr<IRGAreaEditor> m_editControl;
};

class TRGComponentInfos
{
public:
    TRGComponentInfos();
    // Releases the editors still attached.
    ~TRGComponentInfos();
    TRGComponentInfos(const TRGComponentInfos &) = delete;
    TRGComponentInfos &operator=(const TRGComponentInfos &) = delete;

    int Count() const { return int(m_items.size()); }
    // Raise EListError outside 0 .. Count - 1.
    TRGComponentInfo *Items(int index) const;
    void Clear();

    TRGComponentInfo *Add(int height, int left, int top, int width);
    // An area for editing the field. Raise Exception
    // "TRGComponentInfos.AddControlForEdit error" when fieldControl is null
    // or shows no custom field.
    TRGComponentInfo *AddControlForEdit(int height, int left, int top, int width,
                                        IRGFieldAreaControl *fieldControl, const QString &helpTarget);
    // An editable area over an input grid showing dataSet (not owned),
    // with the occurrence of its iteration (0 outside one).
    TRGComponentInfo *AddObject(int height, int left, int top, int width, void *dataSet, int occurrenceNumber);
    // A new area for key, or the existing one grown: its bottom moves to
    // the new bottom, it takes the larger width and, with extendLeft, the
    // smaller left.
    TRGComponentInfo *AddArea(int height, int left, int top, int width, const TRGInterfaceField &interfaceField,
                              const QString &key, bool extendLeft, const QString &helpTarget);

    // Each gives -1 when nothing matches (a null control matches nothing).
    int IndexOfControl(const QWidget *control) const;
    int IndexOfApplicationName(quint8 editable, const QString &name) const;
    int IndexOfKey(const QString &key) const;
    // First area strictly containing the point; a point on a border is
    // outside.
    int IndexAt(int x, int y) const;
    TRGComponentInfo *FirstWithControl() const;
    TRGComponentInfo *LastWithControl() const;

    void ScaleControls(int m, int d);
    void ValidateAll();
    // Releases every editor, with updates of the last editor's parent held
    // meanwhile.
    void ReleaseControls();

private:
    std::vector<std::unique_ptr<TRGComponentInfo>> m_items;
};
