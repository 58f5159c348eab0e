#pragma once
// A tree of the reports and pages of a preview; selecting a node shows its
// page or report. The standard preview form builds it hidden.
#include "TRGFramePreview.h"
#include "reportg/engine/TRGPageInfo.h"

#include <QTreeWidgetItem>

class QTreeWidget;

// A report node (kind 0) or a page node (kind 1), linked to its page.
class TRGPreviewTreeNode : public QTreeWidgetItem
{
public:
    TRGPreviewTreeNode(quint8 kind, TRGPageInfo *page);
    quint8 Kind() const { return m_kind; }
    TRGPageInfo *Page() const { return m_link.PageInfo(); }
    // The linked page's, else the first child's; -1 without any.
    int PageNumber() const;
    // The linked page's, else the node's own (-1 at creation).
    int GetReportNumber() const;
    int ReportNumber = -1;

private:
    quint8 m_kind;
    TRGPageInfoLink m_link;
};

class TRGPreviewExplorer : public TRGFramePreview
{
    Q_OBJECT

public:
    explicit TRGPreviewExplorer(QWidget *parent = nullptr);

    QTreeWidget *tree() const { return tvExplorer; }
    void SelectCurrentPage();
    void AddPage(TRGPageInfo *page);
    void Rebuild();

protected:
    void PreviewChanged() override { Rebuild(); }

private:
    TRGPreviewTreeNode *reportNode(int reportNumber, const QString &title);
    void tvExplorerChange();

    QTreeWidget *tvExplorer;
    bool Selecting = false;
    bool Rebuilding = false;
    bool Changing = false;
    QTreeWidgetItem *LastNode = nullptr;
};
