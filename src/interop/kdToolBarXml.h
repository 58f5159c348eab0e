#pragma once
// The description of the main form's tool bar that the managed host draws:
// a "ToolBar" document in windows-1252 holding one "Items" element with a
// "ToolBarSpace" or "ToolBarButton" per control of the tool bar's inner bar
// (named after the tool bar followed by "bis"), in their order, and one
// "ToolBarButton" per visible button of a navigator ("Command" its index).
// A tool button or navigator is named by the id of a safe reference made
// for this description ("AddressOfControl", two "d" here): the host's ids
// stay good until the next description is built, and a control freed
// meanwhile reads null through its reference.
#include "kdSafeReference.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

using TToolBarReferences = std::vector<std::unique_ptr<TSafeReference>>;

// Which items the host shows, from the host's application model and the
// current form type:
//   model 0, type 1: all; model 1, type 1: the contextual ones only;
//   model 0, type 0: the non-contextual ones only; otherwise none.
bool IsToolBarItemSelected(std::uint8_t applicationModel, std::uint8_t currentFormType, bool contextual);

// Frees references first (the previous description's ids then name
// nothing), then, when toolBar has its inner bar toolBarName + "bis",
// writes the description into s and fills references; without the inner
// bar s is left as it was.
void BuildToolBarXml(QWidget *toolBar, const QString &toolBarName, std::uint8_t applicationModel,
                     std::uint8_t currentFormType, TToolBarReferences &references, QString &s);
