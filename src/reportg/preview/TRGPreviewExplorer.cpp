/*
 * Shows a preview's reports and pages as a two-level tree and keeps its selection and the
 * preview's current page in step, both ways. Preview events come in through the link, which
 * selects the current page's node, appends a page or rebuilds the tree. A selection made in the
 * tree goes out through tvExplorerChange, which moves the preview. Since both paths change the
 * tree's current item, the flags Selecting, Rebuilding and Changing make tvExplorerChange return
 * early when the change did not come from the user.
 */
#include "TRGPreviewExplorer.h"

#include "RGPreviewGlyphs.h"
#include "TRGPreviewLink.h"
#include "TRGPreviewScrollBox.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGRun.h"

#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Turns preview events into tree updates; it holds the explorer by reference, so it must not
// outlive it.
class TRGPreviewLinkExplorer : public TRGPreviewLink
{
public:
    explicit TRGPreviewLinkExplorer(TRGPreviewExplorer &explorer) : m_explorer(explorer) {}
    void Notify(quint8 event, TRGPageInfo *page) override
    {
        if (event == rgpePageChanged)
            m_explorer.SelectCurrentPage();
        else if (event == rgpePageAdded && page && m_explorer.tree()->topLevelItemCount() > 0)
            m_explorer.AddPage(page);
        else if (event == rgpeUpdateEnded || (event == rgpePageAdded && page))
            m_explorer.Rebuild();
    }

private:
    TRGPreviewExplorer &m_explorer;
};

// Ctrl+P and Ctrl+S move the preview from the tree.
class ExplorerKeys : public QObject
{
public:
    // The explorer is the QObject parent, so it deletes the filter and the reference stays valid
    // as long as the filter exists.
    explicit ExplorerKeys(TRGPreviewExplorer &explorer) : QObject(&explorer), m_explorer(explorer) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        TRGPreviewScrollBox *preview = m_explorer.Preview();
        // The modifier is tested as a mask, so Ctrl+Shift+P counts as Ctrl+P too. Returning false
        // lets the tree handle the key itself; returning true below consumes it.
        if (!preview || !(key->modifiers() & Qt::ControlModifier))
            return false;
        if (key->key() == Qt::Key_P) {
            preview->PreviousPage();
            return true;
        }
        if (key->key() == Qt::Key_S) {
            preview->NextPage();
            return true;
        }
        return false;
    }

private:
    TRGPreviewExplorer &m_explorer;
};

} // namespace

TRGPreviewTreeNode::TRGPreviewTreeNode(quint8 kind, TRGPageInfo *page) : m_kind(kind), m_link(page)
{
    if (kind == 0) {
        setIcon(0, rgPreviewIcon(QStringLiteral("I_FORME")));
    } else {
        // Qt picks the pixmap by item state: the first is drawn for an ordinary row, the second
        // while the row is selected.
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(rgPreviewGlyph(QStringLiteral("I_FEUILLE_PLEINE"), true)), QIcon::Normal,
                       QIcon::Off);
        icon.addPixmap(QPixmap::fromImage(rgPreviewGlyph(QStringLiteral("I_FEUILLE_PLEINE"))), QIcon::Selected,
                       QIcon::Off);
        setIcon(0, icon);
    }
}

int TRGPreviewTreeNode::PageNumber() const
{
    if (Page())
        return Page()->PageNumber();
    // A report node has no page of its own and answers with its first page's number, so a report
    // whose first page is 4 gives 4. The cast relies on the tree holding nothing but
    // TRGPreviewTreeNode items.
    if (childCount() > 0)
        return static_cast<const TRGPreviewTreeNode *>(child(0))->PageNumber();
    return -1;
}

int TRGPreviewTreeNode::GetReportNumber() const
{
    return Page() ? Page()->ReportNumber : ReportNumber;
}

TRGPreviewExplorer::TRGPreviewExplorer(QWidget *parent) : TRGFramePreview(parent), tvExplorer(new QTreeWidget(this))
{
    setLink(std::make_unique<TRGPreviewLinkExplorer>(*this));
    resize(187, 203);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tvExplorer);
    tvExplorer->setHeaderHidden(true);
    tvExplorer->setIndentation(19);
    tvExplorer->setFocusPolicy(Qt::ClickFocus);
    tvExplorer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvExplorer->installEventFilter(new ExplorerKeys(*this));
    connect(tvExplorer, &QTreeWidget::currentItemChanged, this, [this] { tvExplorerChange(); });
}

void TRGPreviewExplorer::SelectCurrentPage()
{
    TRGPreviewScrollBox *preview = Preview();
    if (!preview || !preview->CurrentPrint())
        return;
    // setCurrentItem emits currentItemChanged synchronously; with the flag up, tvExplorerChange
    // ignores it and does not send the preview back to a page it already shows.
    Selecting = true;
    const int page = preview->AbsolutePage();
    for (QTreeWidgetItemIterator it(tvExplorer); *it; ++it) {
        auto *node = static_cast<TRGPreviewTreeNode *>(*it);
        if (node->Kind() == 1 && node->PageNumber() == page) {
            auto *selected = static_cast<TRGPreviewTreeNode *>(tvExplorer->currentItem());
            // Moving to another report folds the whole tree first, so the branch of the report
            // just left does not stay open.
            if (selected && selected->GetReportNumber() != node->GetReportNumber())
                tvExplorer->collapseAll();
            tvExplorer->setCurrentItem(node);
            break;
        }
    }
    Selecting = false;
}

// Finds the node of a report or creates it, keeping the top level in ascending report number. With
// nodes 1, 3 and 5, asking for 4 leaves insertAt at 2, before 5; asking for 6 leaves it at 3, the
// end. An existing node is returned as it is, and its title is not updated.
TRGPreviewTreeNode *TRGPreviewExplorer::reportNode(int reportNumber, const QString &title)
{
    int insertAt = tvExplorer->topLevelItemCount();
    for (int i = 0; i < tvExplorer->topLevelItemCount(); ++i) {
        auto *node = static_cast<TRGPreviewTreeNode *>(tvExplorer->topLevelItem(i));
        if (node->GetReportNumber() == reportNumber)
            return node;
        // Equal numbers have already returned, so this means greater. The second test keeps the
        // first such position while the loop goes on looking for an exact match.
        if (node->GetReportNumber() >= reportNumber && insertAt == tvExplorer->topLevelItemCount())
            insertAt = i;
    }
    auto *node = new TRGPreviewTreeNode(0, nullptr);
    node->ReportNumber = reportNumber;
    node->setText(0, title);
    tvExplorer->insertTopLevelItem(insertAt, node);
    return node;
}

// The page must not be null. Pages go under their report in the order of the calls, not sorted.
// Rebuilding is simply set to false at the end, so a caller cannot hold it up across this call;
// Rebuild lowers it before adding its pages.
void TRGPreviewExplorer::AddPage(TRGPageInfo *page)
{
    Rebuilding = true;
    TRGPreviewTreeNode *parent = reportNode(page->ReportNumber, page->Title);
    auto *node = new TRGPreviewTreeNode(1, page);
    node->setText(0, page->PageTitle.isEmpty() ? QStringLiteral("page %1").arg(page->PageNumberInReport)
                                               : page->PageTitle);
    parent->addChild(node);
    Rebuilding = false;
}

void TRGPreviewExplorer::Rebuild()
{
    Rebuilding = true;
    tvExplorer->clear();
    // clear() deletes the nodes, so a kept pointer would dangle and might even equal the address
    // of a new node.
    LastNode = nullptr;
    Rebuilding = false;
    TRGPreviewScrollBox *preview = Preview();
    if (!preview)
        return;
    // The entries' nodes first: their pages, when they come, go under them.
    Rebuilding = true;
    const TRGPreviewReports &entries = preview->Reports();
    for (int i = 0; i < entries.Count(); ++i)
        reportNode(entries.Items(i)->ReportNumber, entries.Items(i)->Title);
    Rebuilding = false;
    TRGPrint *print = preview->CurrentPrint();
    // Without a print, or a run behind its report, the tree keeps just the entries' nodes.
    if (!print || !rgRunOf(print->Report()))
        return;
    TRGPageInfos *pages = preview->PageInfos();
    for (int i = 0; i < pages->Count(); ++i)
        AddPage(pages->Items(i));
}

void TRGPreviewExplorer::tvExplorerChange()
{
    auto *node = static_cast<TRGPreviewTreeNode *>(tvExplorer->currentItem());
    TRGPreviewScrollBox *preview = Preview();
    // Besides the three flags, this stops a second navigation to the node last navigated to.
    if (Changing || Rebuilding || Selecting || !preview || !node || node == LastNode)
        return;
    Changing = true;
    // -1 means that the node has no page to go to, so the preview stays where it is.
    if (node->Kind() == 1 && node->PageNumber() != -1) {
        preview->GotoPage(node->PageNumber());
        LastNode = node;
    } else if (node->Kind() == 0 && node->GetReportNumber() != -1) {
        preview->GotoReport(node->GetReportNumber());
        LastNode = node;
    }
    Changing = false;
    // The preview may have ended on another page than the node's, and a report node without pages
    // gives -1. The selection then follows the page really shown.
    if (node->PageNumber() != preview->AbsolutePage())
        SelectCurrentPage();
}
