#pragma once
// The platform's dataset vocabulary: states, field types and kinds, data
// events, locate and index options, bookmarks.
#include <QByteArray>
#include <QFlags>

enum TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsOpening
};

enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftBoolean, ftFloat, ftCurrency, ftBCD,
    ftDate, ftTime, ftDateTime, ftAutoInc, ftMemo, ftBlob
};

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc };

// What a dataset tells its data sources and, through them, the data links.
enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode, deFocusControl
};

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };

// The dataset's notification events; the first eighteen are in the order
// the framework numbers them (0 to 17).
enum TDataSetEventKind {
    dseAfterCancel, dseAfterClose, dseAfterDelete, dseAfterEdit, dseAfterInsert, dseAfterOpen,
    dseAfterPost, dseAfterScroll, dseBeforeCancel, dseBeforeClose, dseBeforeDelete, dseBeforeEdit,
    dseBeforeInsert, dseBeforeOpen, dseBeforePost, dseBeforeScroll, dseOnCalcFields, dseOnNewRecord,
    dseBeforeRefresh, dseAfterRefresh
};

// Answer of an OnPostError, OnDeleteError or OnEditError handler.
enum TDataAction { daFail, daAbort, daRetry };

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

enum TIndexOption {
    ixPrimary = 0x1, ixUnique = 0x2, ixDescending = 0x4, ixCaseInsensitive = 0x8
};
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TIndexOptions)

enum TFilterOption { foCaseInsensitive = 0x1, foNoPartialCompare = 0x2 };
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

// Opaque position of a record; an empty bookmark points nowhere. A value, so
// FreeBookmark has nothing to free.
using TBookmark = QByteArray;

inline bool IsEditState(TDataSetState s) { return s == dsEdit || s == dsInsert; }
inline bool IsWriteState(TDataSetState s)
{
    return s == dsEdit || s == dsInsert || s == dsSetKey || s == dsCalcFields || s == dsFilter;
}
