#pragma once
// The page of an RTF document: paper size, margins, and the one header and
// one footer drawn on every page. Stored on the document as a resource, as
// RtfBookmarkTable is, so that clone keeps it and clear drops it.
//
// Lengths are twips (1440 per inch). The defaults are RTF's own for a
// document that names none: US letter, 1.25" left and right, 1" top and
// bottom, header and footer 0.5" from the paper's edge.
// The header and footer are each kept as a whole RTF document (the source's
// font and colour tables followed by the group's content), empty when the
// source has none: read them with RtfReader into a document of their own.
#include <QByteArray>
#include <QMetaType>

class QTextDocument;

struct RtfPageSetup
{
    int paperWidth = 12240;
    int paperHeight = 15840;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;
    int headerY = 720; // from the top edge of the paper to the header's top
    int footerY = 720; // from the bottom edge of the paper to the footer's bottom
    QByteArray header;
    QByteArray footer;

    // The document's setup; the defaults when it has none.
    static RtfPageSetup of(const QTextDocument &document);
    // True when the document holds a setup (read from RTF or stored).
    static bool isStoredIn(const QTextDocument &document);
    void storeIn(QTextDocument &document) const;

    // Width and height of the text area, twips; never below one twip.
    int textWidth() const;
    int textHeight() const;

    bool operator==(const RtfPageSetup &other) const = default;
};

Q_DECLARE_METATYPE(RtfPageSetup)
