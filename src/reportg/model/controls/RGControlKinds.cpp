/*
 * Works out which control classes and interfaces an object belongs to, as one word of bit flags.
 * The public function looks for the object's exact class in a list kept per thread; on a miss it
 * runs the whole series of casts and stores the answer under that class. The bits must therefore
 * depend on the class alone, not on the state of an object.
 */
#include "reportg/model/core/RGControlKinds.h"

#include "TRGBarCode.h"
#include "TRGCheckBox.h"
#include "TRGCheckBoxArray.h"
#include "TRGCondition.h"
#include "TRGConditionShape.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "TRGCustomFieldControl.h"
#include "TRGCustomFieldExportControl.h"
#include "TRGCustomShape.h"
#include "TRGField.h"
#include "TRGFieldArray.h"
#include "TRGFieldDetail.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "TRGImage.h"
#include "TRGLine.h"
#include "TRGListBox.h"
#include "TRGListBoxArray.h"
#include "TRGNewPage.h"
#include "platform/component/Object.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGStructure.h"

#include <typeinfo>
#include <vector>

namespace {

// The cast also succeeds for base classes and for interfaces such as IArrayProperty, so one object
// can collect several bits.
template <class T>
std::uint32_t rgckIf(const TObject *object, std::uint32_t kind)
{
    return dynamic_cast<const T *>(object) ? kind : 0;
}

std::uint32_t rgckCompute(const TObject *object)
{
    std::uint32_t kinds = rgckIf<TRGCustomControl>(object, rgckCustomControl)
                          | rgckIf<TRGStructure>(object, rgckStructure) | rgckIf<TRGIteration>(object, rgckIteration)
                          | rgckIf<TRGGroup>(object, rgckGroup) | rgckIf<TRGCondition>(object, rgckCondition)
                          | rgckIf<TRGGraphicControl>(object, rgckGraphicControl)
                          | rgckIf<TRGCustomFieldControl>(object, rgckCustomFieldControl)
                          | rgckIf<TRGCustomFieldExportControl>(object, rgckCustomFieldExportControl)
                          | rgckIf<TRGField>(object, rgckField) | rgckIf<TRGFieldArray>(object, rgckFieldArray)
                          | rgckIf<TRGFieldDetail>(object, rgckFieldDetail) | rgckIf<TRGImage>(object, rgckImage)
                          | rgckIf<TRGCheckBox>(object, rgckCheckBox)
                          | rgckIf<TRGCheckBoxArray>(object, rgckCheckBoxArray)
                          | rgckIf<TRGListBox>(object, rgckListBox)
                          | rgckIf<TRGListBoxArray>(object, rgckListBoxArray) | rgckIf<TRGBarCode>(object, rgckBarCode)
                          | rgckIf<TRGCustomShape>(object, rgckCustomShape)
                          | rgckIf<TRGConditionShape>(object, rgckConditionShape) | rgckIf<TRGLine>(object, rgckLine)
                          | rgckIf<TRGNewPage>(object, rgckNewPage)
                          | rgckIf<IArrayProperty>(object, rgckArrayProperty);
    // The next two classes are matched by name through the object's class, so neither of their
    // headers is included here.
    if (object->ClassType()->InheritsFrom(QStringLiteral("TRGWordProcessingControl")))
        kinds |= rgckWordProcessing;
    if (object->ClassType()->InheritsFrom(QStringLiteral("TRGChart")))
        kinds |= rgckChart;
    // typeid compares the exact class: an object of a class derived from TRGLine gets rgckLine
    // from the cast above, but not this bit.
    if (typeid(*object) == typeid(TRGLine))
        kinds |= rgckExactLine;
    return kinds;
}

struct RGKindEntry
{
    // A type_info object lasts until the program ends, so its address can be kept without owning
    // it.
    const std::type_info *Type;
    std::uint32_t Kinds;
};

} // namespace

std::uint32_t rgControlKinds(const TObject *object)
{
    // This test has to come before typeid, which throws when given a dereferenced null pointer.
    if (!object)
        return 0;
    // A report holds a handful of classes: a short list searched in order.
    thread_local std::vector<RGKindEntry> known;
    // Addresses are compared, not names. Should one class have two type_info objects, the search
    // would only miss once more and add a second entry with the same bits.
    const std::type_info *type = &typeid(*object);
    for (const RGKindEntry &entry : known)
        if (entry.Type == type)
            return entry.Kinds;
    const std::uint32_t kinds = rgckCompute(object);
    known.push_back({type, kinds});
    return kinds;
}
