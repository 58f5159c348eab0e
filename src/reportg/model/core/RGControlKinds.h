#pragma once
// What a report control is, as the layout asks it for every control it
// meets. The answer for each dynamic type is worked out once, with the same
// casts a caller would make, and kept: a chain of dynamic casts per control
// and per page cost more than the layout itself.
#include <cstdint>
#include <type_traits>

class TObject;
class IArrayProperty;
class TRGBarCode;
class TRGCheckBox;
class TRGCheckBoxArray;
class TRGCondition;
class TRGConditionShape;
class TRGCustomControl;
class TRGCustomFieldControl;
class TRGCustomFieldExportControl;
class TRGCustomShape;
class TRGField;
class TRGFieldArray;
class TRGFieldDetail;
class TRGGraphicControl;
class TRGGroup;
class TRGImage;
class TRGIteration;
class TRGLine;
class TRGListBox;
class TRGListBoxArray;
class TRGNewPage;
class TRGStructure;

// One bit per class (or interface) a control may derive from.
enum RGControlKind : std::uint32_t {
    rgckCustomControl = 1u << 0,
    rgckStructure = 1u << 1,
    rgckIteration = 1u << 2,
    rgckGroup = 1u << 3,
    rgckCondition = 1u << 4,
    rgckGraphicControl = 1u << 5,
    rgckCustomFieldControl = 1u << 6,
    rgckCustomFieldExportControl = 1u << 7,
    rgckField = 1u << 8,
    rgckFieldArray = 1u << 9,
    rgckFieldDetail = 1u << 10,
    rgckImage = 1u << 11,
    rgckCheckBox = 1u << 12,
    rgckCheckBoxArray = 1u << 13,
    rgckListBox = 1u << 14,
    rgckListBoxArray = 1u << 15,
    rgckBarCode = 1u << 16,
    rgckCustomShape = 1u << 17,
    rgckConditionShape = 1u << 18,
    rgckLine = 1u << 19,
    rgckNewPage = 1u << 20,
    rgckArrayProperty = 1u << 21,
    // Classes the model does not know: asked by class name.
    rgckWordProcessing = 1u << 22,
    rgckChart = 1u << 23,
    // The object is exactly a TRGLine, no class derived from it.
    rgckExactLine = 1u << 24,
};

// The kinds of object; 0 for null.
std::uint32_t rgControlKinds(const TObject *object);

inline bool rgIsKind(const TObject *object, std::uint32_t kinds)
{
    return (rgControlKinds(object) & kinds) != 0;
}

template <class T>
inline constexpr std::uint32_t rgKindOf = 0;
template <> inline constexpr std::uint32_t rgKindOf<TRGCustomControl> = rgckCustomControl;
template <> inline constexpr std::uint32_t rgKindOf<TRGStructure> = rgckStructure;
template <> inline constexpr std::uint32_t rgKindOf<TRGIteration> = rgckIteration;
template <> inline constexpr std::uint32_t rgKindOf<TRGGroup> = rgckGroup;
template <> inline constexpr std::uint32_t rgKindOf<TRGCondition> = rgckCondition;
template <> inline constexpr std::uint32_t rgKindOf<TRGGraphicControl> = rgckGraphicControl;
template <> inline constexpr std::uint32_t rgKindOf<TRGCustomFieldControl> = rgckCustomFieldControl;
template <> inline constexpr std::uint32_t rgKindOf<TRGCustomFieldExportControl> = rgckCustomFieldExportControl;
template <> inline constexpr std::uint32_t rgKindOf<TRGField> = rgckField;
template <> inline constexpr std::uint32_t rgKindOf<TRGFieldArray> = rgckFieldArray;
template <> inline constexpr std::uint32_t rgKindOf<TRGFieldDetail> = rgckFieldDetail;
template <> inline constexpr std::uint32_t rgKindOf<TRGImage> = rgckImage;
template <> inline constexpr std::uint32_t rgKindOf<TRGCheckBox> = rgckCheckBox;
template <> inline constexpr std::uint32_t rgKindOf<TRGCheckBoxArray> = rgckCheckBoxArray;
template <> inline constexpr std::uint32_t rgKindOf<TRGListBox> = rgckListBox;
template <> inline constexpr std::uint32_t rgKindOf<TRGListBoxArray> = rgckListBoxArray;
template <> inline constexpr std::uint32_t rgKindOf<TRGBarCode> = rgckBarCode;
template <> inline constexpr std::uint32_t rgKindOf<TRGCustomShape> = rgckCustomShape;
template <> inline constexpr std::uint32_t rgKindOf<TRGConditionShape> = rgckConditionShape;
template <> inline constexpr std::uint32_t rgKindOf<TRGLine> = rgckLine;
template <> inline constexpr std::uint32_t rgKindOf<TRGNewPage> = rgckNewPage;

// The object as a T, or null: what dynamic_cast<T *> gives, for the classes
// above (T may be const).
template <class T, class From>
T *rgKindCast(From *object)
{
    constexpr std::uint32_t kind = rgKindOf<std::remove_cv_t<T>>;
    static_assert(kind != 0, "a class with a kind");
    return object && (rgControlKinds(object) & kind) ? static_cast<T *>(object) : nullptr;
}
