// The remembered find-and-replace settings: for the last field and for each value kind with
// replace data, the last find and replace values, so that switching fields in the replace
// dialog keeps what the user typed for each kind. The replace data of the kinds store
// themselves here (SaveSettings) and take their values back (LoadSettings).
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Currency.h"
#include "foundation/DateYMD.h"

#include "fields/FieldCriteria.h"
#include "fields/FieldId.h"

// The part of a kind that finds by an operator and a value: the find condition, "replace
// with nothing", the operator, the value to find and the replacement.
template <class TValue> struct SOperatorReplacePart {
    int m_nFindCondition = fcond_notset;
    BOOL m_bReplaceWithNothing = FALSE;
    int m_nOperator = fcmp_equal;
    TValue m_find{};
    TValue m_replacement{};

    void Save(const CFieldReplaceData& data, int nOperator, const TValue& find, const TValue& replacement)
    {
        m_nFindCondition = data.m_nFindCondition;
        m_bReplaceWithNothing = data.m_bReplaceWithNothing;
        m_nOperator = nOperator;
        m_find = find;
        m_replacement = replacement;
    }
    void Load(CFieldReplaceData& data, int& nOperator, TValue& find, TValue& replacement) const
    {
        data.m_nFindCondition = m_nFindCondition;
        data.m_bReplaceWithNothing = m_bReplaceWithNothing;
        nOperator = m_nOperator;
        find = m_find;
        replacement = m_replacement;
    }
};

struct CFieldReplaceSettings {
    // The packed text of 34 elements the owner of a replace dialog keeps; a text of another
    // shape, or with a value that does not read, gives the defaults.
    CString ToText() const;
    void FromText(const CString& text);

    EField m_field = static_cast<EField>(1);

    int m_nBoolFindCondition = 2;
    BOOL m_bBoolReplaceWithNothing = FALSE;
    BOOL m_bBoolFind = FALSE;
    BOOL m_bBoolReplacement = FALSE;

    SOperatorReplacePart<CCurrencyAmount> m_currency;
    SOperatorReplacePart<CDateYMD> m_date;
    SOperatorReplacePart<int> m_int;

    int m_nTextFindCondition = 2;
    BOOL m_bTextReplaceWithNothing = FALSE;
    int m_nTextFlags = 0;
    CString m_strTextFind;
    int m_nTextReplaceMode = 0;
    CString m_strTextReplacement;
    BOOL m_bTextAllOccurrences = FALSE;
    CString m_strTextNewValue;

    SOperatorReplacePart<int> m_time{fcond_notset, FALSE, fcmp_equal, -1, -1};
};
