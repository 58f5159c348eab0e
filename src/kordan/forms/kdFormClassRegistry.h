#pragma once
// Form classes by name. Forms are widgets, not components: the class
// registry cannot make them, so the classes the host may open by name
// ("OpenChild", "ShowDialog", CreateNativeObject) and the application's
// FindOrCreateForm are registered here, explicitly, from a start-up routine.
#include "kdForm.h"

#include <QString>

#include <functional>
#include <type_traits>

struct TKDFormClass
{
    // The class's own name (its meta-object's), compared without case.
    QString name;
    // What "exactly this class" is tested against.
    const QMetaObject *meta = nullptr;
    // Makes a form owned by owner; a framework form takes params and
    // swapper, another form ignores them.
    std::function<TForm *(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper)> create;

    // form's class is exactly this one.
    bool isClassOf(const QObject *form) const { return form && form->metaObject() == meta; }
};

// Raise EFilerError "Une classe nommée %s existe déjà" when another class
// has the name; registering the same class again is harmless.
void kdRegisterFormClass(TKDFormClass formClass);
void kdUnregisterFormClass(const QString &name);
// Null when no form class has that name.
const TKDFormClass *kdFindFormClass(const QString &name);

template <class T>
void kdRegisterFormClass()
{
    static_assert(std::is_base_of_v<TForm, T>, "a form class");
    TKDFormClass formClass;
    formClass.meta = &T::staticMetaObject;
    formClass.name = QString::fromLatin1(formClass.meta->className());
    formClass.create = [](QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper) -> TForm * {
        if constexpr (std::is_constructible_v<T, QWidget *, const Variant &, TKDInteropDestinationSwapper>)
            return new T(owner, params, swapper);
        else if constexpr (std::is_constructible_v<T, QWidget *, const Variant &>)
            return new T(owner, params);
        else
            return new T(owner);
    };
    kdRegisterFormClass(std::move(formClass));
}
