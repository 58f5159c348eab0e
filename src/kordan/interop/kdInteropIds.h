#pragma once
// The numbers the managed host knows native objects by. The host's side is
// 32 bits wide and must never reach memory through a number it sends, so it
// gets ids, not addresses: positive, issued in turn, never reused, dropped
// when their object is freed. Components are watched through free
// notification, Qt objects through their destroyed signal. Main thread only.
#include "platform/rtl/Exception.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <type_traits>

class TClass;
class TComponent;

// "Mauvaise Id": the id names nothing, or an object of another kind.
RTL_DECLARE_EXCEPTION(EKDInteropBadId, Exception)

class TKDInteropIds
{
public:
    static TKDInteropIds &Instance();

    // The object's id, issued on first request. Raise EKDInteropBadId when
    // every positive 32-bit number has been issued.
    std::int32_t IdOf(TComponent *component);
    std::int32_t IdOf(QObject *object);
    // The object the id names, null when none (0, negative, freed, never
    // issued).
    TComponent *FindComponent(std::int32_t id) const
    {
        // A host sends the same id over and over.
        if (id == m_lastFoundId)
            return m_lastFound;
        return FindAndRemember(id);
    }
    QObject *FindObject(std::int32_t id) const;

    // The object the id names as a T; raise EKDInteropBadId "Mauvaise Id"
    // when it names nothing or another kind of object.
    template <class T>
    T *Find(std::int32_t id) const
    {
        T *found = nullptr;
        if constexpr (std::is_base_of_v<QObject, T>)
            found = qobject_cast<T *>(FindObject(id));
        else {
            // The exact class, as most lookups name it, is checked before
            // a cast that searches the hierarchy; the last one found
            // before anything.
            if constexpr (requires { T::StaticClass(); })
                if (id == m_lastFoundId && m_lastFoundClass == T::StaticClass())
                    return static_cast<T *>(m_lastFound);
            TComponent *component = FindComponent(id);
            if constexpr (requires { T::StaticClass(); })
                if (IsOfClass(component, T::StaticClass()))
                    return static_cast<T *>(component);
            found = dynamic_cast<T *>(component);
        }
        if (!found)
            throwBadId();
        return found;
    }

    [[noreturn]] static void throwBadId();

private:
    // The component is of exactly that class (null is of none).
    static bool IsOfClass(const TComponent *component, const TClass *cls);

    TComponent *FindAndRemember(std::int32_t id) const;
    // Forgets the last component found when it goes.
    void Forget(TComponent *component);

    TKDInteropIds();
    ~TKDInteropIds();
    struct Table;
    std::unique_ptr<Table> m_table;
    // The last component found, its id and its class; 0 names nothing.
    mutable std::int32_t m_lastFoundId = 0;
    mutable TComponent *m_lastFound = nullptr;
    mutable const TClass *m_lastFoundClass = nullptr;
};
