#pragma once
// Declares what a class publishes to the component streams. A class T
// declares, after DECLARE_CLASS,
//
//   static void PublishProperties(TPropertyPublisher<T> &p)
//   {
//       p.integer("Left", &T::Left, &T::SetLeft).byDefault(0);
//       p.enumeration("Align", &T::Align, &T::SetAlign, {"alNone", "alTop"});
//       p.integer("Color", &T::Color, &T::SetColor).writtenByName(ColorIdents());
//       p.object("Font", &T::Font, &T::SetFont);   // nested: "Font.Style"
//       p.event("OnClick");
//       p.entry("IterationName", &T::readName, &T::writeName, &T::hasName);
//   }
//
// in declaration order; the stream writes them in that order, after the
// base classes' ones. Getters are member functions (or callables taking a
// const T *) and setters member functions taking the value (or callables
// taking a T * and the value); a null setter makes the property read-only,
// and a read-only property is never written.
//
// Writing rules: an ordinal property is written when it differs from its
// declared default (always without one), a float when it is not 0, a string
// when it is not empty (or always, writtenWhenEmpty), a component reference
// when it is set; a stored test that says false suppresses it.
#include "Class.h"
#include "Object.h"
#include "PropertyInfo.h"
#include "platform/rtl/Currency.h"

#include <QChar>
#include <QFlags>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <ranges>
#include <type_traits>

namespace filer_detail {

template <class V>
struct isQFlags : std::false_type
{
};
template <class E>
struct isQFlags<QFlags<E>> : std::true_type
{
};

template <class V>
qint64 toOrdinal(const V &value)
{
    if constexpr (isQFlags<V>::value)
        return qint64(value.toInt());
    else if constexpr (std::is_same_v<V, QChar>)
        return value.unicode();
    else if constexpr (std::is_same_v<V, Currency>)
        return value.raw();
    else if constexpr (std::is_enum_v<V>)
        return qint64(std::underlying_type_t<V>(value));
    else
        return qint64(value);
}

template <class V>
V fromOrdinal(qint64 ordinal)
{
    if constexpr (isQFlags<V>::value)
        return V::fromInt(typename V::Int(ordinal));
    else if constexpr (std::is_same_v<V, QChar>)
        return QChar(char16_t(ordinal));
    else if constexpr (std::is_same_v<V, Currency>)
        return Currency::fromRaw(ordinal);
    else if constexpr (std::is_enum_v<V>)
        return V(std::underlying_type_t<V>(ordinal));
    else
        return V(ordinal);
}

// Dynamic arrays: a range (not a string) is one dimension; an element that
// is a pointer (raw or owning) to a class is an object.
template <class V>
constexpr bool isArray = std::ranges::sized_range<V> && !std::is_same_v<V, QString>;

template <class V>
struct pointee
{
    using type = void;
};
template <class O>
struct pointee<O *>
{
    using type = O;
};
template <class O, class D>
struct pointee<std::unique_ptr<O, D>>
{
    using type = O;
};

template <class V>
auto *toPointer(const V &element)
{
    if constexpr (std::is_pointer_v<V>)
        return element;
    else
        return element.get();
}

template <class V>
struct arrayShape
{
    static constexpr int dimensions = 0;
    using Element = V;
};
template <class V>
    requires isArray<V>
struct arrayShape<V>
{
    static constexpr int dimensions = 1 + arrayShape<std::ranges::range_value_t<V>>::dimensions;
    using Element = typename arrayShape<std::ranges::range_value_t<V>>::Element;
};

template <class E>
constexpr TPropKind elementKind()
{
    if constexpr (!std::is_void_v<typename pointee<E>::type>)
        return TPropKind::Class;
    else if constexpr (std::is_same_v<E, bool>)
        return TPropKind::Boolean;
    else if constexpr (std::is_integral_v<E> && sizeof(E) > 4)
        return TPropKind::Int64;
    else if constexpr (std::is_integral_v<E>)
        return TPropKind::Integer;
    else if constexpr (std::is_floating_point_v<E>)
        return TPropKind::Float;
    else {
        static_assert(std::is_same_v<E, QString>, "an array of objects, numbers, Booleans or strings");
        return TPropKind::String;
    }
}

} // namespace filer_detail

// Settings of one declared property, chained after its declaration.
template <class T>
class TPropertyDeclaration
{
public:
    explicit TPropertyDeclaration(TPropInfo &property) : m_property(property) {}

    // The declared default: the value is written only when it differs.
    template <class V>
    TPropertyDeclaration &byDefault(const V &value)
    {
        m_property.m_default = filer_detail::toOrdinal(value);
        return *this;
    }
    // The stored test: false keeps the property out of the stream.
    template <class Test>
    TPropertyDeclaration &storedWhen(Test test)
    {
        m_property.m_stored = [test](const TObject *o) { return bool(std::invoke(test, static_cast<const T *>(o))); };
        return *this;
    }
    // A string property whose empty value is written too (its default is
    // not empty, so leaving it out would read back as the default).
    TPropertyDeclaration &writtenWhenEmpty()
    {
        m_property.m_writeEmpty = true;
        return *this;
    }
    TPropertyDeclaration &neverStored()
    {
        m_property.m_stored = [](const TObject *) { return false; };
        return *this;
    }
    // Values the map names are written by name; both are read.
    TPropertyDeclaration &writtenByName(TIdentMap map)
    {
        m_property.m_idents = map;
        return *this;
    }

private:
    TPropInfo &m_property;
};

template <class T>
class TPropertyPublisher
{
public:
    explicit TPropertyPublisher(TClass &cls) : m_class(cls) {}

    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> integer(const QString &name, G getter, S setter = nullptr)
    {
        return ordinal(name, TPropKind::Integer, getter, setter);
    }
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> int64(const QString &name, G getter, S setter = nullptr)
    {
        return ordinal(name, TPropKind::Int64, getter, setter);
    }
    // A QChar (or char16_t) property.
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> character(const QString &name, G getter, S setter = nullptr)
    {
        return ordinal(name, TPropKind::Char, getter, setter);
    }
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> boolean(const QString &name, G getter, S setter = nullptr)
    {
        return ordinal(name, TPropKind::Boolean, getter, setter);
    }
    // names[n] is the identifier of ordinal n.
    template <class G, class S>
    TPropertyDeclaration<T> enumeration(const QString &name, G getter, S setter, const QStringList &names)
    {
        TPropertyDeclaration<T> d = ordinal(name, TPropKind::Enumeration, getter, setter);
        m_last->m_identNames = names;
        return d;
    }
    // names[n] is the identifier of the element at bit n.
    template <class G, class S>
    TPropertyDeclaration<T> set(const QString &name, G getter, S setter, const QStringList &names)
    {
        TPropertyDeclaration<T> d = ordinal(name, TPropKind::Set, getter, setter);
        m_last->m_identNames = names;
        return d;
    }
    // Single, Double, Extended or Date, held as any floating type.
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> floating(const QString &name, G getter, S setter = nullptr,
                                     TFloatType type = TFloatType::Extended)
    {
        using V = valueOf<G>;
        TPropInfo &p = add(name, TPropKind::Float);
        p.m_floatType = type;
        p.m_getFloat = [getter](const TObject *o) -> long double {
            return static_cast<long double>(std::invoke(getter, static_cast<const T *>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            p.m_setFloat = [setter](TObject *o, long double v) { std::invoke(setter, static_cast<T *>(o), V(v)); };
        return TPropertyDeclaration<T>(p);
    }
    // A Currency property, kept exact as its count of 1/10000.
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> currency(const QString &name, G getter, S setter = nullptr)
    {
        TPropertyDeclaration<T> d = ordinal(name, TPropKind::Float, getter, setter);
        m_last->m_floatType = TFloatType::Currency;
        return d;
    }
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> string(const QString &name, G getter, S setter = nullptr)
    {
        TPropInfo &p = add(name, TPropKind::String);
        p.m_getString = [getter](const TObject *o) -> QString {
            return QString(std::invoke(getter, static_cast<const T *>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            p.m_setString = [setter](TObject *o, const QString &v) { std::invoke(setter, static_cast<T *>(o), v); };
        return TPropertyDeclaration<T>(p);
    }
    // An object property: a persistent the instance owns (its properties are
    // written nested, "Font.Style"), a collection, or a reference to a
    // component, written by name. The getter returns a pointer to a class
    // with DECLARE_CLASS.
    template <class G, class S = std::nullptr_t>
    TPropertyDeclaration<T> object(const QString &name, G getter, S setter = nullptr)
    {
        using O = std::remove_cv_t<std::remove_pointer_t<valueOf<G>>>;
        TPropInfo &p = add(name, TPropKind::Class);
        p.m_objectClass = &O::StaticClass;
        p.m_getObject = [getter](const TObject *o) -> TObject * {
            return const_cast<O *>(std::invoke(getter, static_cast<const T *>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            p.m_setObject = [setter](TObject *o, TObject *v) {
                std::invoke(setter, static_cast<T *>(o), static_cast<O *>(v));
            };
        return TPropertyDeclaration<T>(p);
    }
    // A dynamic array, read-only: the getter returns a container (a
    // std::vector, of vectors for more dimensions) of pointers, raw or
    // owning, to a class with DECLARE_CLASS, or of numbers, Booleans or
    // strings. Component streams leave it out; the object writers read it.
    template <class G>
    TPropertyDeclaration<T> dynArray(const QString &name, G getter)
    {
        using C = valueOf<G>;
        using Shape = filer_detail::arrayShape<C>;
        static_assert(Shape::dimensions >= 1, "the getter returns a container");
        using E = typename Shape::Element;
        constexpr TPropKind kind = filer_detail::elementKind<E>();
        TPropInfo &p = add(name, TPropKind::DynArray);
        p.m_arrayDimensions = Shape::dimensions;
        p.m_elementKind = kind;
        p.m_getLength = [getter](const TObject *o) -> qsizetype {
            return qsizetype(std::ranges::size(std::invoke(getter, static_cast<const T *>(o))));
        };
        if constexpr (kind == TPropKind::Class) {
            using O = std::remove_cv_t<typename filer_detail::pointee<E>::type>;
            p.m_objectClass = &O::StaticClass;
        }
        if constexpr (kind == TPropKind::Class && Shape::dimensions == 1) {
            using O = std::remove_cv_t<typename filer_detail::pointee<E>::type>;
            p.m_getElement = [getter](const TObject *o, qsizetype index) -> TObject * {
                const C &elements = std::invoke(getter, static_cast<const T *>(o));
                return const_cast<O *>(filer_detail::toPointer(*std::next(std::ranges::begin(elements), index)));
            };
        }
        return TPropertyDeclaration<T>(p);
    }
    // An event: handlers are set in code, so its value is read and ignored.
    void event(const QString &name) { add(name, TPropKind::Method); }

    // A named entry of typed values: read(T *, TReader &), write(const T *,
    // TWriter &), hasData(const T *) as members or callables; a null read or
    // write leaves that way out (an entry only older streams hold).
    template <class R, class W, class H = std::nullptr_t>
    void entry(const QString &name, R read, W write, H hasData = nullptr)
    {
        TNamedEntry::ReadProc r;
        TNamedEntry::WriteProc w;
        if constexpr (!std::is_null_pointer_v<R>)
            r = [read](TObject *o, TReader &reader) { std::invoke(read, static_cast<T *>(o), reader); };
        if constexpr (!std::is_null_pointer_v<W>)
            w = [write](const TObject *o, TWriter &writer) { std::invoke(write, static_cast<const T *>(o), writer); };
        m_class.addNamedEntry(std::make_unique<TNamedEntry>(name, std::move(r), std::move(w), hasDataOf(hasData)));
    }
    // A named binary entry: read(T *, TStream &) gets exactly the bytes that
    // write(const T *, TStream &) wrote.
    template <class R, class W, class H = std::nullptr_t>
    void binaryEntry(const QString &name, R read, W write, H hasData = nullptr)
    {
        TNamedEntry::ReadDataProc r;
        TNamedEntry::WriteDataProc w;
        if constexpr (!std::is_null_pointer_v<R>)
            r = [read](TObject *o, TStream &s) { std::invoke(read, static_cast<T *>(o), s); };
        if constexpr (!std::is_null_pointer_v<W>)
            w = [write](const TObject *o, TStream &s) { std::invoke(write, static_cast<const T *>(o), s); };
        m_class.addNamedEntry(std::make_unique<TNamedEntry>(name, std::move(r), std::move(w), hasDataOf(hasData)));
    }

private:
    template <class G>
    using valueOf = std::remove_cvref_t<std::invoke_result_t<G, const T *>>;

    TPropInfo &add(const QString &name, TPropKind kind)
    {
        m_last = &m_class.addProperty(std::make_unique<TPropInfo>(name, kind));
        return *m_last;
    }
    template <class G, class S>
    TPropertyDeclaration<T> ordinal(const QString &name, TPropKind kind, G getter, S setter)
    {
        using V = valueOf<G>;
        TPropInfo &p = add(name, kind);
        p.m_getOrdinal = [getter](const TObject *o) -> qint64 {
            return filer_detail::toOrdinal(std::invoke(getter, static_cast<const T *>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            p.m_setOrdinal = [setter](TObject *o, qint64 v) {
                std::invoke(setter, static_cast<T *>(o), filer_detail::fromOrdinal<V>(v));
            };
        return TPropertyDeclaration<T>(p);
    }
    template <class H>
    static TNamedEntry::HasDataProc hasDataOf(H hasData)
    {
        if constexpr (std::is_null_pointer_v<H>)
            return {};
        else
            return [hasData](const TObject *o) { return bool(std::invoke(hasData, static_cast<const T *>(o))); };
    }

    TClass &m_class;
    TPropInfo *m_last = nullptr;
};
