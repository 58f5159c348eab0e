/*
 * Creates the fields of a fake owner and finds them again by name, ignoring case, first added
 * first.
 */
#include "RGExprFakes.h"

namespace rgtest {

FakeField &FakeOwner::AddField(const QString &name, TRGDataType type)
{
    // Each field has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    m_fields.push_back(std::make_unique<FakeField>(name, type));
    return *m_fields.back();
}

IRGExpressionField *FakeOwner::FindField(const QString &name, bool incRef)
{
    ++lookups;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    for (const auto &f : m_fields) {
        const bool plain = f->Name().compare(name, Qt::CaseInsensitive) == 0;
        // "I1.Total" splits at its first dot into iteration "I1" and field "Total".
        const bool qualified = dot > 0 && !f->iterationName.isEmpty()
                               && f->iterationName.compare(name.left(dot), Qt::CaseInsensitive) == 0
                               && f->Name().compare(name.mid(dot + 1), Qt::CaseInsensitive) == 0;
        if (plain || qualified) {
            if (incRef)
                f->IncRefCount();
            return f.get();
        }
    }
    return nullptr;
}

} // namespace rgtest
