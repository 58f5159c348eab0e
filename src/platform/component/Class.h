#pragma once
// A class reference, as the platform passes classes around: the class's name,
// its parent and a way to create an instance. One static TClass exists per
// class that uses DECLARE_CLASS; compare classes by pointer.
#include <QString>
#include <type_traits>

class TObject;
class TComponent;

class TClass
{
public:
    // Creates an instance; a component class receives the owner, other
    // classes ignore it. Null for classes that cannot be created by name.
    using Factory = TObject *(*)(TComponent *owner);

    TClass(const QString &name, const TClass *parent, Factory factory);
    TClass(const TClass &) = delete;
    TClass &operator=(const TClass &) = delete;

    const QString &ClassName() const { return m_name; }
    const TClass *ClassParent() const { return m_parent; }
    // True for the class itself and for every ancestor.
    bool InheritsFrom(const TClass *ancestor) const;
    // Case-insensitive, as the platform compares class names.
    bool InheritsFrom(const QString &ancestorName) const;

    bool canCreate() const { return m_factory != nullptr; }
    // Raise EInvalidOperation for a class that cannot be created.
    TObject *Create(TComponent *owner = nullptr) const;

    template <class T>
    static Factory factoryFor()
    {
        if constexpr (std::is_abstract_v<T>)
            return nullptr;
        else if constexpr (std::is_constructible_v<T, TComponent *>)
            return [](TComponent *owner) -> TObject * { return new T(owner); };
        else if constexpr (std::is_default_constructible_v<T>)
            return [](TComponent *) -> TObject * { return new T(); };
        else
            return nullptr;
    }

private:
    QString m_name;
    const TClass *m_parent;
    Factory m_factory;
};

// Gives a class derived from TObject its class reference. Put it first in the
// class body; it leaves the access at private.
#define DECLARE_CLASS(Name, Base)                                                            \
public:                                                                                      \
    static const TClass *StaticClass()                                                       \
    {                                                                                        \
        static const TClass cls(QStringLiteral(#Name), Base::StaticClass(),                  \
                                TClass::factoryFor<Name>());                                 \
        return &cls;                                                                         \
    }                                                                                        \
    const TClass *ClassType() const override { return Name::StaticClass(); }                 \
                                                                                             \
private:
