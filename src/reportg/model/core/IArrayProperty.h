#pragma once
// The array controls (fields, check boxes and list boxes shown as grids):
// their grid settings, on which the layout also keeps its array page state.
class TRGArrayProperty;

class IArrayProperty
{
public:
    virtual ~IArrayProperty() = default;
    virtual TRGArrayProperty *GetArrayProperty() const = 0;
};
