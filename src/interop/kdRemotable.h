#pragma once
// The base of objects that travel to the managed host as XML: their
// published properties are written as elements named after the properties,
// under an element named after the class.
#include "platform/component/Persistent.h"
#include "platform/rtl/Exception.h"

#include <memory>

class TNetClass;
class TPropInfo;

// The namespace word under which the bridge's remotable classes are
// registered (RemotableClassRegistry.h).
inline constexpr const char *KorInteropNamespace = "KorInterop";

// A property the writer cannot write.
RTL_DECLARE_EXCEPTION(EKdRemotableError, Exception)

class TKdRemotable : public TPersistent
{
    DECLARE_CLASS(TKdRemotable, TPersistent)
public:
    // Writes the published properties on writer, inherited ones first:
    // integers in decimal, Booleans "true"/"false", other enumerations by
    // identifier, dates as "yyyy-mm-ddThh:nn:ss.zzz" (no time zone), other
    // floats in the general format with "." as decimal separator, strings as
    // they are, a remotable object property as a child element (nothing when
    // null), a dynamic array of remotable objects as a child element holding
    // one element per item named after the element class (an empty one for
    // a nil item). EKdRemotableError "Propriété %s de type %s non géré : "
    // for any other kind, and for an array element that is not an object;
    // "Pas de sérialization des tableaux à plusieurs dimensions pour
    // l'instant" for an array of arrays.
    virtual void WriteTo(TNetClass &writer) const;
    virtual void Clear() {}
    virtual void Initialize() {}
    // The object as a document whose root element is its class name. The
    // declaration names UTF-8 although the text crosses to the host in
    // CP1252, as the host expects it.
    QString ToXML() const;
    // The object a document written by ToXML describes (ParseXmlToObject,
    // kdNetSerializer.h); the caller owns it. Null when the text holds no
    // class element; ESaxException when it cannot be read.
    static std::unique_ptr<TKdRemotable> FromXML(const QString &xml);
    // The reader's way into an array property of objects: element goes at
    // the end of the array named property, and this object takes it over.
    // False, element left to the caller, when the array takes none (the
    // base takes none).
    virtual bool AppendArrayElement(const QString &property, TKdRemotable *element);

private:
    void writeArray(const TPropInfo &property, TNetClass &writer) const;
};

// A remotable value held in one text: a property of this kind is written as
// an element holding that text, and read back from it.
class TKdRemotableScalar : public TKdRemotable
{
    DECLARE_CLASS(TKdRemotableScalar, TKdRemotable)
public:
    virtual QString NativeToXS() const = 0;
    // Raises a conversion error naming a text it refuses.
    virtual void XSToNative(const QString &text) = 0;
};
