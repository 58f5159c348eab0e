#pragma once
// The field areas of one generated page, in the order they were recorded.
#include "TRGComponentInfo.h"

#include <memory>
#include <vector>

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
