#pragma once
// What each kind of report control does in the rooms above the model: lay
// itself out, draw itself on a page, export its value, and give the preview
// an editor for its value. The model declares the questions (one interface a
// slot); the engine, the export and the preview answer them for their
// classes, and services/ fills the table. A class without an answer of its
// own takes its nearest ancestor's, so a derived control needs no line.
class TClass;
class TObject;
class IRGControlLayout;
class IRGControlDraw;
class IRGControlExport;
class IRGControlEditor;

struct TRGControlKindEntry {
    IRGControlLayout *layout = nullptr;
    IRGControlDraw *draw = nullptr;
    IRGControlExport *exporter = nullptr;
    IRGControlEditor *editor = nullptr;
};

namespace RGControlKindTable {

// Sets the slots the entry fills for the class; its null slots leave what the
// class had. The table does not own the answers.
void Register(const TClass *cls, const TRGControlKindEntry &entry);
// Forgets every answer (services being removed, tests).
void Clear();

// Each slot resolved for the object's class: its own answer or its nearest
// ancestor's; all null for a null object or a class nobody answered.
const TRGControlKindEntry &Find(const TClass *cls);
const TRGControlKindEntry &Find(const TObject *object);

} // namespace RGControlKindTable
