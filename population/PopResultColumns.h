// The three catalogues of the result lists: columns, column groups (switched on and off in
// "Columns...") and sort keys ("Order by"). Each id has a title, a persistent code or key name
// kept in the display state, and the columns it brings. Extra fields (the population's
// augmentation fields) have ranges of ids of their own; their codes use the engine's key
// ("AUG<id>"), never the label, so that a renamed field keeps its stored state.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <vector>

class CPop;

enum {
    POP_MAX_COLUMN_ID = 119,
    POP_MAX_COLUMN_GROUP_ID = 74,
    POP_MAX_SORT_KEY_ID = 230,
};

// States of a column group: fixed (always shown, not offered by "Columns...") and chosen.
enum { POP_COLUMN_GROUP_FIXED = 0x1, POP_COLUMN_GROUP_VISIBLE = 0x2 };

// Column format flags.
enum EPopColumnFlags {
    PCF_SHOW_ZERO = 0x01,
    PCF_PERCENT = 0x02,
    PCF_INBREEDING = 0x04,
    PCF_COUNT = 0x08,
    PCF_DEFAULT = 0x10,  // construct with the catalogue's default flags
    PCF_NO_PERCENT_SIGN = 0x20,
};

struct CPopRankedColumn {
    int m_nId;
    int m_nRank;  // a smaller rank is shown further left
    bool operator==(const CPopRankedColumn&) const = default;
};

// The catalogues over one population's extra fields, in one title style.
class CPopResultCatalogue {
public:
    // keys, labels and lower-case labels of the extra fields; bSymbols: "PopUseSymbols";
    // bYearMode: "PopYearMode".
    CPopResultCatalogue(const CStringArray& keys, const CStringArray& labels, const CStringArray& lower, bool bSymbols,
                        bool bYearMode);
    // The population's extra fields and the preferences as they are set.
    explicit CPopResultCatalogue(const CPop& pop);

    CString GetColumnTitle(int id) const;
    CString GetColumnKeyName(int id) const;
    CString GetColumnGroupTitle(int id) const;
    CString GetColumnGroupCode(int id) const;
    CString GetSortKeyTitle(int id) const;
    CString GetSortKeyCode(int id) const;

    // The id whose code is the text; 0 when none (codes are only meaningful per catalogue).
    int ParseColumnGroupCode(LPCTSTR code) const;
    int ParseSortKeyCode(LPCTSTR code) const;

    static int GetDefaultColumnFlags(int id);
    // Appends the columns of a group or a sort key, whoever answers for it (bare, a report or
    // the rank column of group and key 1); nothing for an id outside the catalogue.
    static void GetGroupColumns(int id, std::vector<CPopRankedColumn>& out);
    static void GetSortKeyColumns(int id, std::vector<int>& out);
    // Only those the list gizmo answers itself: groups 2 to 23, sort keys 2 to 25.
    static void GetBareGroupColumns(int id, std::vector<CPopRankedColumn>& out);
    static void GetBareSortKeyColumns(int id, std::vector<int>& out);

private:
    enum EStyle { styleColumn, styleGroup, styleSort };
    CString Metric(int metric, EStyle style, bool plural = false) const;
    CString ExtraKey(int i) const;
    CString Finish(CString title, LPCTSTR fallbackFormat, int id) const;

    const CStringArray& m_keys;
    const CStringArray& m_labels;
    const CStringArray& m_lower;
    bool m_bSymbols;
    bool m_bYearMode;
};
