#pragma once
// A report form with iterations and application fields for field tests.
// Fields are made as a stream or the designer would leave them: named, with
// their application name and iteration stored without a design look-up.
#include "ReportTestForm.h"
#include "fixtures/reportg/StoredField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGUniqueField.h"

namespace reporttest {

struct ReportFieldsForm : ReportForm
{
    // An iteration bound to the application iteration iterationName.
    TRGIteration *addIteration(const char *name, const QString &iterationName, TWinControl *parent = nullptr)
    {
        auto *iteration = add<TRGIteration>(name, parent);
        iteration->SetIterationName(iterationName);
        return iteration;
    }

    template <class T>
    T *addField(const char *name, const QString &applicationName, TRGDataType type, TRGIteration *iteration = nullptr)
    {
        return rgfixtures::storedField<T>(form.get(), QString::fromLatin1(name), applicationName, type, iteration);
    }
};

} // namespace reporttest
