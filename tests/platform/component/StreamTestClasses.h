/*
 * Provides components, a persistent and a collection item that tests send through component
 * streams and look at afterwards. PublishProperties gives the streams the accessors of a class,
 * GetChildren hands out the components below another, and SetParentComponent builds the tree of
 * controls. The Caption and Link setters and Loaded append to one log, events(), where a test can
 * follow the order of the calls. That log lasts as long as the process and is not emptied here, so
 * a test that compares it whole must clear it first. registerStreamClasses has to run before these
 * classes can be created by name.
 */
#pragma once
// Small classes that travel in component streams in the tests: a root that
// holds components like a data module, controls that hold child controls,
// a font-like persistent, a collection, and a component that publishes a
// property of every kind and records what the reader does to it.
#include "platform/component/ClassRegistry.h"
#include "platform/component/Collection.h"
#include "platform/component/Component.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TStream.h"

#include <QStringList>

namespace streamtest {

// What setters, fixups and Loaded did, in order.
inline QStringList &events()
{
    // A static in an inline function is one object for the whole program, so test files that
    // include this header share the log.
    static QStringList log;
    return log;
}

enum TStreamAlign { saNone, saTop, saBottom, saClient };
// The options are separate bits, so that they can be combined in TStreamOptions.
enum TStreamOption { soBold = 0x1, soItalic = 0x2, soWide = 0x4 };
Q_DECLARE_FLAGS(TStreamOptions, TStreamOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStreamOptions)

class TStreamFont : public TPersistent
{
    DECLARE_CLASS(TStreamFont, TPersistent)
public:
    static void PublishProperties(TPropertyPublisher<TStreamFont> &p)
    {
        p.integer("Color", &TStreamFont::color, &TStreamFont::setColor).writtenByName(ColorIdents()).byDefault(clWindowText);
        p.string("Name", &TStreamFont::name, &TStreamFont::setName);
        p.integer("Size", &TStreamFont::size, &TStreamFont::setSize).byDefault(8);
        // The names follow the bits from the lowest: soWide is 0x4, bit 2, and takes the third
        // name.
        p.set("Style", &TStreamFont::style, &TStreamFont::setStyle, {"soBold", "soItalic", "soWide"});
    }
    static constexpr qint32 clWindowText = qint32(0xFF000008);
    qint32 color() const { return m_color; }
    void setColor(qint32 c) { m_color = c; }
    QString name() const { return m_name; }
    void setName(const QString &n) { m_name = n; }
    int size() const { return m_size; }
    void setSize(int s) { m_size = s; }
    TStreamOptions style() const { return m_style; }
    void setStyle(TStreamOptions s) { m_style = s; }

private:
    // Must equal the published default. A value equal to its default is left out of the stream,
    // and the reader then keeps what the constructor set. The same goes for the other fields
    // published with byDefault.
    qint32 m_color = clWindowText;
    QString m_name = QStringLiteral("Arial");
    int m_size = 8;
    TStreamOptions m_style;
};

class TStreamItem : public TCollectionItem
{
    DECLARE_CLASS(TStreamItem, TCollectionItem)
public:
    explicit TStreamItem(TCollection *collection = nullptr) : TCollectionItem(collection) {}
    static void PublishProperties(TPropertyPublisher<TStreamItem> &p)
    {
        p.string("Caption", &TStreamItem::caption, &TStreamItem::setCaption);
        p.integer("Width", &TStreamItem::width, &TStreamItem::setWidth).byDefault(64);
        // Refers to a component elsewhere; the item does not own it.
        p.object("Link", &TStreamItem::link, &TStreamItem::setLink);
    }
    QString caption() const { return m_caption; }
    void setCaption(const QString &c) { m_caption = c; }
    int width() const { return m_width; }
    void setWidth(int w) { m_width = w; }
    TComponent *link() const { return m_link; }
    void setLink(TComponent *c) { m_link = c; }

private:
    QString m_caption;
    int m_width = 64;
    TComponent *m_link = nullptr;
};

// Holds the components it owns that have no parent, as a data module does.
class TStreamRoot : public TComponent
{
    DECLARE_CLASS(TStreamRoot, TComponent)
public:
    using TComponent::TComponent;
    // Passes over components that have a parent: their parent hands them out, and they would
    // otherwise be written twice.
    void GetChildren(const TGetChildProc &proc, TComponent *root) const override
    {
        for (int i = 0; i < ComponentCount(); ++i)
            if (!Components(i)->HasParent())
                proc(Components(i));
    }
    void Loaded() override
    {
        TComponent::Loaded();
        events() << QStringLiteral("Loaded %1").arg(Name());
    }
};

// A control: parented by the record around it, holds its child controls.
class TStreamControl : public TComponent
{
    DECLARE_CLASS(TStreamControl, TComponent)
public:
    using TComponent::TComponent;
    // Leaves the parent's list and releases the children, so that no control keeps a pointer to
    // this one. The children are not deleted; that is up to their owner.
    ~TStreamControl() override
    {
        Destroying();
        SetParentComponent(nullptr);
        // Ends because each call takes the last child out of m_controls.
        while (!m_controls.isEmpty())
            m_controls.last()->SetParentComponent(nullptr);
    }
    static void PublishProperties(TPropertyPublisher<TStreamControl> &p)
    {
        p.integer("Left", &TStreamControl::left, &TStreamControl::setLeft).byDefault(0);
        p.string("Caption", &TStreamControl::caption, &TStreamControl::setCaption);
    }
    int left() const { return m_left; }
    // As a real control refuses a place it cannot show without a window.
    void setLeft(int l)
    {
        // -32768 itself is still accepted. The exception gives tests a setter that fails while a
        // stream is read.
        if (l < -32768)
            throw EInvalidOperation(QStringLiteral("Le contrôle '%1' n'a pas de fenêtre parente").arg(Name()));
        m_left = l;
    }
    QString caption() const { return m_caption; }
    // Logs whether csLoading was set, which shows if the value came while the component was being
    // loaded.
    void setCaption(const QString &c)
    {
        m_caption = c;
        events() << QStringLiteral("%1.Caption loading=%2").arg(Name()).arg(ComponentState().testFlag(csLoading));
    }

    bool HasParent() const override { return m_parent != nullptr; }
    TComponent *GetParentComponent() const override { return m_parent; }
    // Moves the control from its old parent's list to the end of the new one's. Setting the same
    // parent again therefore puts it last.
    void SetParentComponent(TComponent *parent) override
    {
        // A parent that is not a TStreamControl, such as a TStreamRoot, counts as none. HasParent
        // is then false, and the root hands the control out itself.
        auto *control = parent && parent->InheritsFrom(StaticClass()) ? static_cast<TStreamControl *>(parent) : nullptr;
        if (m_parent)
            m_parent->m_controls.removeOne(this);
        m_parent = control;
        if (m_parent)
            m_parent->m_controls.append(this);
    }
    // Places count from 0. A child that is not in the list or a place outside it changes nothing.
    void SetChildOrder(TComponent *child, int order) override
    {
        const qsizetype at = m_controls.indexOf(static_cast<TStreamControl *>(child));
        if (at >= 0 && order >= 0 && order < m_controls.size())
            m_controls.move(at, order);
    }
    // Hands out only the children that root owns; one that belongs to another component is not
    // part of root's stream.
    void GetChildren(const TGetChildProc &proc, TComponent *root) const override
    {
        for (TStreamControl *c : m_controls)
            if (c->Owner() == root)
                proc(c);
    }
    void Loaded() override
    {
        TComponent::Loaded();
        events() << QStringLiteral("Loaded %1").arg(Name());
    }
    const QList<TStreamControl *> &controls() const { return m_controls; }

private:
    int m_left = 0;
    QString m_caption;
    TStreamControl *m_parent = nullptr;
    QList<TStreamControl *> m_controls;
};

// One property of each kind, and both kinds of named entries.
class TStreamAll : public TStreamControl
{
    DECLARE_CLASS(TStreamAll, TStreamControl)
public:
    // The collection is told its item class here, so that it can make its own TStreamItem objects.
    explicit TStreamAll(TComponent *owner) : TStreamControl(owner), m_items(TStreamItem::StaticClass()) {}
    static void PublishProperties(TPropertyPublisher<TStreamAll> &p)
    {
        p.integer("Number", &TStreamAll::number, &TStreamAll::setNumber);
        p.int64("Big", &TStreamAll::big, &TStreamAll::setBig).byDefault(0);
        p.character("Letter", &TStreamAll::letter, &TStreamAll::setLetter).byDefault(QChar(u' '));
        p.enumeration("Align", &TStreamAll::align, &TStreamAll::setAlign, {"saNone", "saTop", "saBottom", "saClient"})
            .byDefault(saNone);
        p.boolean("Visible", &TStreamAll::visible, &TStreamAll::setVisible).byDefault(true);
        p.floating("Ratio", &TStreamAll::ratio, &TStreamAll::setRatio);
        // The setter takes a float, and Single gives the stream type to match.
        p.floating("Scale", &TStreamAll::scale, &TStreamAll::setScale, TFloatType::Single);
        p.currency("Price", &TStreamAll::price, &TStreamAll::setPrice);
        p.floating("Stamp", &TStreamAll::stamp, &TStreamAll::setStamp, TFloatType::Date);
        p.integer("Cursor", &TStreamAll::cursor, &TStreamAll::setCursor).writtenByName(CursorIdents()).byDefault(0);
        p.object("Font", &TStreamAll::font, &TStreamAll::setFont);
        p.object("Items", &TStreamAll::items, &TStreamAll::setItems);
        p.object("Link", &TStreamAll::link, &TStreamAll::setLink);
        // A second name for Caption. neverStored keeps the writer from putting the same text in
        // the stream twice.
        p.string("Hidden", &TStreamAll::caption, &TStreamAll::setCaption).neverStored();
        // Shows Number under another name, without a setter and so read-only.
        p.integer("Computed", &TStreamAll::number);
        p.event("OnClick");
        // The third function decides whether the entry is written: an empty list leaves no trace
        // in the stream.
        p.entry("Lines", &TStreamAll::readLines, &TStreamAll::writeLines, &TStreamAll::hasLines);
        // The accessors of a binary entry get a TStream of raw bytes rather than a reader or
        // writer.
        p.binaryEntry("Data", &TStreamAll::readData, &TStreamAll::writeData,
                      [](const TStreamAll *a) { return !a->m_data.isEmpty(); });
        // With a reader and no writer, a value found under this name ends up in Number and is
        // written as Number from then on.
        p.entry("OldNumber", [](TStreamAll *a, TReader &r) { a->setNumber(int(r.ReadInteger())); }, nullptr);
    }
    int number() const { return m_number; }
    void setNumber(int n) { m_number = n; }
    qint64 big() const { return m_big; }
    void setBig(qint64 b) { m_big = b; }
    QChar letter() const { return m_letter; }
    void setLetter(QChar c) { m_letter = c; }
    TStreamAlign align() const { return m_align; }
    void setAlign(TStreamAlign a) { m_align = a; }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    long double ratio() const { return m_ratio; }
    void setRatio(long double r) { m_ratio = r; }
    float scale() const { return m_scale; }
    void setScale(float s) { m_scale = s; }
    Currency price() const { return m_price; }
    void setPrice(Currency c) { m_price = c; }
    double stamp() const { return m_stamp; }
    void setStamp(double s) { m_stamp = s; }
    int cursor() const { return m_cursor; }
    void setCursor(int c) { m_cursor = c; }
    // The getter is const but returns the member for change, as its properties are read into it in
    // place.
    TStreamFont *font() const { return const_cast<TStreamFont *>(&m_font); }
    // Has nothing to do, since the font is already the member itself. It is there so that Font is
    // not read-only; setItems is empty for the same reason.
    void setFont(TStreamFont *) {}
    TCollection *items() const { return const_cast<TCollection *>(&m_items); }
    void setItems(TCollection *) {}
    TComponent *link() const { return m_link; }
    // Logs the name of the component the link was set to, or nil, so a test sees when the reader
    // resolved it.
    void setLink(TComponent *c)
    {
        m_link = c;
        events() << QStringLiteral("%1.Link=%2").arg(Name(), c ? c->Name() : QStringLiteral("nil"));
    }
    QStringList lines;
    QByteArray m_data;

private:
    // Reads what writeLines writes: a list opening, strings up to the end mark, then the mark
    // itself. Lines are added to those already there.
    void readLines(TReader &r)
    {
        r.ReadListBegin();
        while (!r.EndOfList())
            lines << r.ReadString();
        r.ReadListEnd();
    }
    void writeLines(TWriter &w) const
    {
        w.WriteListBegin();
        for (const QString &line : lines)
            w.WriteString(line);
        w.WriteListEnd();
    }
    bool hasLines() const { return !lines.isEmpty(); }
    void readData(TStream &s)
    {
        // The buffer must have its full size before ReadBuffer fills it.
        m_data.resize(s.Size());
        s.ReadBuffer(m_data.data(), m_data.size());
    }
    void writeData(TStream &s) const { s.WriteBuffer(m_data.constData(), m_data.size()); }

    int m_number = 0;
    qint64 m_big = 0;
    QChar m_letter = u' ';
    TStreamAlign m_align = saNone;
    bool m_visible = true;
    long double m_ratio = 0;
    float m_scale = 0;
    Currency m_price;
    double m_stamp = 0;
    int m_cursor = 0;
    TStreamFont m_font;
    TCollection m_items;
    // Points to a component that belongs to someone else.
    TComponent *m_link = nullptr;
};

// TStreamFont is left out, because the reader does not create one: it fills the font that
// TStreamAll already holds.
inline void registerStreamClasses()
{
    RegisterClasses({TStreamRoot::StaticClass(), TStreamControl::StaticClass(), TStreamAll::StaticClass(),
                     TStreamItem::StaticClass()});
}

} // namespace streamtest

#include "support/ComponentStreamBytes.h"

namespace streamtest {

using testsupport::fromText;
using testsupport::readStream;
using testsupport::toText;
using testsupport::writeStream;

} // namespace streamtest
