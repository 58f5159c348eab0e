#pragma once
// A page setup as a Qt page layout: the paper by its number (or its own
// width and length in tenths of a millimetre when the number is 0), and the
// orientation. A paper number without a size keeps the fallback paper.
#include "PageSetup.h"

#include <QMarginsF>
#include <QPageLayout>

namespace PageSetupLayout {

QPageSize pageSize(const PageSetup &setup, const QPageSize &fallback);
// Margins in millimetres.
QPageLayout layout(const PageSetup &setup, const QPageSize &fallback, const QMarginsF &margins);

} // namespace PageSetupLayout
