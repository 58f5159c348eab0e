#pragma once
// A field control that takes part in exports: the text of its value for the
// text, RTF and XML exports, its XML element name and context, bookmarks.
#include "TRGCustomFieldControl.h"
#include "reportg/model/base/RGReportTypes.h"
#include "reportg/model/export/IRGXMLCloseContext.h"
#include "reportg/model/export/TRGXMLContext.h"

class TRGExport;

class TRGCustomFieldExportControl : public TRGCustomFieldControl, public IRGXMLCloseContext
{
    DECLARE_CLASS(TRGCustomFieldExportControl, TRGCustomFieldControl)
public:
    // XMLFieldName (always written), XMLFieldExportMode, Bookmark,
    // IsParentBookmark.
    static void PublishProperties(TPropertyPublisher<TRGCustomFieldExportControl> &p);

    explicit TRGCustomFieldExportControl(TComponent *owner);
    ~TRGCustomFieldExportControl() override;

    // Without an explicit name: the field's description made XML-safe, else
    // its component name, empty without field. While written, an explicit
    // empty name reads "<Empty>" when the default is not empty.
    QString XMLFieldName() const;
    // Marks the name explicit; while loading "<Empty>" stands for empty.
    void SetXMLFieldName(const QString &value);
    bool HasExplicitXMLFieldName() const { return m_explicitXMLFieldName; }
    TRGXMLFieldExportMode XMLFieldExportMode() const { return m_xmlFieldExportMode; }
    void SetXMLFieldExportMode(TRGXMLFieldExportMode value) { m_xmlFieldExportMode = value; }
    // The explicit value once one was set, else the default.
    QString XMLRelativeContext() const;
    void SetXMLRelativeContext(const QString &value);
    bool HasExplicitXMLRelativeContext() const { return m_explicitXMLRelativeContext; }
    bool Bookmark() const { return m_bookmark; }
    void SetBookmark(bool value) { m_bookmark = value; }
    bool IsParentBookmark() const { return m_isParentBookmark; }
    void SetIsParentBookmark(bool value) { m_isParentBookmark = value; }
    bool ExportAllLines() const { return m_exportAllLines; }
    void SetExportAllLines(bool value) { m_exportAllLines = value; }

    virtual QString GetDefaultXMLRelativeContext() const { return QString(); }
    virtual void GetExportText(QString &Text) = 0;
    virtual void FormatExportText(const TRGExport *Export, QString &Text) = 0;
    // The export text when Bookmark is set; Text untouched otherwise.
    virtual void GetBookmarkText(QString &Text);

    // Detail controls and array controls answer true.
    bool IsXMLContainer() const override { return false; }
    bool IsXMLExported() const override;
    bool IsXMLContextEmpty() const override;
    bool GetXMLContext(QString &context) const override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    QString defaultXMLFieldName() const;

    QString m_xmlFieldName;
    bool m_explicitXMLFieldName = false;
    TRGXMLFieldExportMode m_xmlFieldExportMode = rgxfemDefault;
    bool m_explicitXMLRelativeContext = false;
    TRGXMLContext m_xmlRelativeContext;
    bool m_bookmark = false;
    bool m_isParentBookmark = false;
    bool m_exportAllLines = false;
};
