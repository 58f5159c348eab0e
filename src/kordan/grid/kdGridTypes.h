#pragma once
// Types shared by the framework grid, its columns and its cell editors.
#include "kordan/controls/kdEditTypes.h"

#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

#include <QFlags>
#include <QString>
#include <exception>
#include <functional>

class QObject;
class QRect;
class TKDColumn;
class TKDCustomGridPanel;

// The grid's options; the set is stored as 16 bits.
enum TKDGridOption : unsigned {
    kdgoEnterLikeTab = 0x0001,
    kdgoTitles = 0x0002,
    kdgoIndicator = 0x0004,
    kdgoNumLines = 0x0008,
    kdgoColumnResize = 0x0010,
    kdgoColumnMove = 0x0020,
    kdgoColLines = 0x0040,
    kdgoRowLines = 0x0080,
    kdgoRowSelect = 0x0100,
    kdgoMultiSelect = 0x0200,
    kdgoAlwaysShowSelection = 0x0400,
    kdgoCurrentRowInSelection = 0x0800,
};
Q_DECLARE_FLAGS(TKDGridOptions, TKDGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKDGridOptions)

enum TKDGridRowState { kdgrsUnSelected, kdgrsSelected, kdgrsCurrent };

// The draw state of a cell: the current cell, the cell with the focus, a fixed cell.
enum TGridDrawStateFlag : unsigned { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// Text alignment of a column's cells and title.
enum TKDColumnAlignment { kdcaLeftJustify, kdcaRightJustify, kdcaCenter };

using TKDGridClickEvent = std::function<void(TKDColumn *KDColumn)>;
// Rect is in the grid's viewport; the grid's Canvas holds the cell's font and colours.
using TKDDrawColumnCellEvent = std::function<void(QObject *Sender, const QRect &Rect, int VisibleIndex,
                                                  int GeneralIndex, TKDColumn *KDColumn, TGridDrawState State,
                                                  TKDGridRowState RowState)>;
// A footer cell: the same parameters; State is empty and RowState is the last data cell's.
using TKDDrawFooterCellEvent = TKDDrawColumnCellEvent;
using TKDTitleClickEvent = std::function<void(QObject *Sender, int VisibleIndex, int GeneralIndex, TKDColumn *KDColumn)>;
// ACol and ARow count the grid's cells, fixed ones included (-1 outside).
using TKDGridCellMouseMoveEvent = std::function<void(QObject *Sender, TShiftState Shift, int X, int Y, int ACol, int ARow)>;
using TKDSelectionChangeEvent = std::function<void(QObject *Sender, bool bSelected, bool bAllRows)>;
using TKDComponentEvent = std::function<void(QObject *Sender, TKDCustomGridPanel *KDColumnComponent)>;
using TKDComponentKeyEvent =
    std::function<void(QObject *Sender, Word &Key, TShiftState Shift, TKDCustomGridPanel *KDColumnComponent)>;
using TKDComponentErrorEvent = std::function<void(QObject *Sender, const std::exception &E, TKDErrorAction &Action,
                                                  TKDCustomGridPanel *KDColumnComponent)>;
using TKDGridNotifyEvent = std::function<void(QObject *Sender)>;
// A column dragged by its title: FromIndex and ToIndex count the visible columns.
using TMovedEvent = std::function<void(QObject *Sender, int FromIndex, int ToIndex)>;

// The grid's private messages (posted to the grid itself).
constexpr unsigned KDGM_EDITOR = 1280;        // WParam bits: kdgeShow, kdgePlace, kdgeRowCheck
constexpr unsigned KDGM_SHOWEDITOR = 1281;    // WParam 1: the editor may take the focus
constexpr unsigned KDGM_AFTERCREATE = 1282;   // empties the creation queue
constexpr unsigned KDGM_INVALIDATECELL = 1283; // LParam: visible column index
constexpr unsigned KDGM_REFRESH = 1284;       // WParam 1: hide every editor first
constexpr int kdgeShow = 1;
constexpr int kdgePlace = 2;
constexpr int kdgeRowCheck = 4;
