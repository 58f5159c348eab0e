#pragma once
// What a journal mirrors its lines into: the report frame's read-only text
// view. The journal only appends lines and empties the view.
#include <QString>

class IJournalAffichage
{
public:
    virtual ~IJournalAffichage() = default;

    // Appends one line at the end of the view.
    virtual void AjouterLigne(const QString &Ligne) = 0;
    // Empties the view.
    virtual void Vider() = 0;
    // True while the view is being destroyed: the journal leaves it alone.
    virtual bool EnDestruction() const { return false; }
};
