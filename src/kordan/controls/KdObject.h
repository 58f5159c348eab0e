#pragma once
// Sub-objects that the framework's controls own: a text named by message
// number, a bitmap named by resource name, and the special keys a control
// keeps for itself. Texts and bitmaps are named, not stored: they are fetched
// at run time through the application object and the resource-bitmap loader.
#include <QImage>
#include <QString>

class QWidget;

// Which resources a name refers to. In this program both are the program's own.
enum TKDResDll { kdrAppli, kdrKordan };

class TKDCustomObject
{
public:
    // control: the owner, which creates its sub-objects in its constructor
    // and frees them in its destructor.
    explicit TKDCustomObject(QWidget *control) : m_control(control) {}
    virtual ~TKDCustomObject() = default;
    TKDCustomObject(const TKDCustomObject &) = delete;
    TKDCustomObject &operator=(const TKDCustomObject &) = delete;

    QWidget *Control() const { return m_control; }

private:
    QWidget *m_control;
};

class TKDCustomResObject : public TKDCustomObject
{
public:
    using TKDCustomObject::TKDCustomObject;

    void Assign(const TKDCustomResObject &source);

    // Text, or the text of message Mess (when not 0) once the application
    // object exists.
    virtual void GetText(QString &s) const;
    QString GetText() const
    {
        QString s;
        GetText(s);
        return s;
    }
    // A null image without BitmapName or when the bitmap is missing.
    virtual QImage LoadBitmapHandle() const;
    // Passes GetText to the application object's resource-object event.
    virtual void ShowContext() const;

    TKDResDll Dll() const { return m_dll; }
    virtual void SetDll(TKDResDll value) { m_dll = value; }
    int Mess() const { return m_mess; }
    virtual void SetMess(int value) { m_mess = value; }
    // 1 to 4 states side by side in the bitmap.
    int NumGlyphs() const { return m_numGlyphs; }
    virtual void SetNumGlyphs(int value);
    const QString &BitmapName() const { return m_bitmapName; }
    virtual void SetBitmapName(const QString &value) { m_bitmapName = value; }
    const QString &Text() const { return m_text; }
    void SetText(const QString &value) { m_text = value; }

protected:
    TKDResDll m_dll = kdrAppli;

private:
    int m_mess = 0;
    int m_numGlyphs = 2;
    QString m_bitmapName;
    QString m_text;
};

class TKDMessObject : public TKDCustomResObject
{
public:
    using TKDCustomResObject::TKDCustomResObject;
};

class TKDBitmapObject : public TKDCustomResObject
{
public:
    explicit TKDBitmapObject(QWidget *control) : TKDCustomResObject(control) { m_dll = kdrKordan; }

    using TKDCustomResObject::GetText;

    // The bitmap's cache key: "KDRKORDAN|" or "KDRAPPLI|" then BitmapName.
    void GetText(QString &s) const override;
    // Fills bitmap by name once the application object exists; raises the
    // loader's error for a missing bitmap.
    void LoadBitmap(QImage &bitmap) const;
};

class TKDGlyphObject : public TKDBitmapObject
{
public:
    using TKDBitmapObject::TKDBitmapObject;
};

class TKDWantKeysObject : public TKDCustomObject
{
public:
    using TKDCustomObject::TKDCustomObject;

    void Assign(const TKDWantKeysObject &source);
    // DLGC_WANTTAB when Tab, plus DLGC_WANTARROWS when Arrows.
    int GetKeysMask() const;
    // The owner's dialog code: the platform's without the arrow and tab bits,
    // plus this mask.
    int DialogCode(int platformCode) const;

    bool Arrows() const { return m_arrows; }
    void SetArrows(bool value) { m_arrows = value; }
    bool Tab() const { return m_tab; }
    void SetTab(bool value) { m_tab = value; }

private:
    bool m_arrows = true;
    bool m_tab = false;
};
