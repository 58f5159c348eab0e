#pragma once
// A class reference, as the platform passes classes around: the class's name,
// its parent and a way to create an instance. One static TClass exists per
// class that uses DECLARE_CLASS; compare classes by pointer.
#include <QList>
#include <QString>
#include <memory>
#include <type_traits>
#include <vector>

class TObject;
class TComponent;
class TPropInfo;
class TNamedEntry;
template <class T>
class TPropertyPublisher;

class TClass
{
public:
    // Creates an instance; a component class receives the owner, other
    // classes ignore it. Null for classes that cannot be created by name.
    using Factory = TObject *(*)(TComponent *owner);

    // Adds the class's published properties and named entries; run once,
    // the first time the metadata is asked for.
    using Publisher = void (*)(TClass &);

    TClass(const QString &name, const TClass *parent, Factory factory, Publisher publisher = nullptr);
    ~TClass();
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

    // Published properties, bases first, each class's in declaration order;
    // a property a class publishes again keeps its base's place.
    QList<const TPropInfo *> Properties() const;
    // Case-insensitive; null when none.
    const TPropInfo *FindProperty(const QString &name) const;
    // Named entries, bases first.
    QList<const TNamedEntry *> NamedEntries() const;
    const TNamedEntry *FindNamedEntry(const QString &name) const;

    // For TPropertyPublisher.
    TPropInfo &addProperty(std::unique_ptr<TPropInfo> property);
    void addNamedEntry(std::unique_ptr<TNamedEntry> entry);

    // A class publishes by declaring
    //   static void PublishProperties(TPropertyPublisher<ItsClass> &p);
    // (its header includes PropertyPublisher.h); none otherwise.
    template <class T>
    static Publisher publisherFor()
    {
        if constexpr (requires(TPropertyPublisher<T> &p) { T::PublishProperties(p); })
            return [](TClass &cls) {
                TPropertyPublisher<T> publisher(cls);
                T::PublishProperties(publisher);
            };
        else
            return nullptr;
    }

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
    void publish() const;

    QString m_name;
    const TClass *m_parent;
    Factory m_factory;
    // Filled on first use: a property may name its own class.
    mutable Publisher m_publisher;
    mutable std::vector<std::unique_ptr<TPropInfo>> m_properties;
    mutable std::vector<std::unique_ptr<TNamedEntry>> m_entries;
};

// Gives a class derived from TObject its class reference. Put it first in the
// class body; it leaves the access at private.
#define DECLARE_CLASS(Name, Base)                                                            \
public:                                                                                      \
    static const TClass *StaticClass()                                                       \
    {                                                                                        \
        static const TClass cls(QStringLiteral(#Name), Base::StaticClass(),                  \
                                TClass::factoryFor<Name>(), TClass::publisherFor<Name>());   \
        return &cls;                                                                         \
    }                                                                                        \
    const TClass *ClassType() const override { return Name::StaticClass(); }                 \
                                                                                             \
private:
