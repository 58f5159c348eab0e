/*
 * Picks the paper for a setup and wraps it with orientation and margins into a QPageLayout.
 */
#include "PageSetupLayout.h"

#include "PaperNumbers.h"

#include <QSizeF>

namespace PageSetupLayout {

QPageSize pageSize(const PageSetup &setup, const QPageSize &fallback)
{
    // Width 2100 and length 2970 give 210 by 297 mm. If either is not positive, number 0 finds no
    // table entry and the fallback is used.
    if (setup.PaperSize == 0 && setup.PaperWidth > 0 && setup.PaperLength > 0)
        return QPageSize(QSizeF(setup.PaperWidth / 10.0, setup.PaperLength / 10.0), QPageSize::Millimeter);
    const QPageSize size = PaperNumbers::pageSize(setup.PaperSize);
    return size.isValid() ? size : fallback;
}

QPageLayout layout(const PageSetup &setup, const QPageSize &fallback, const QMarginsF &margins)
{
    return QPageLayout(pageSize(setup, fallback), setup.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins, QPageLayout::Millimeter);
}

} // namespace PageSetupLayout
