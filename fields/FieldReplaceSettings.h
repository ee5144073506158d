// The remembered find-and-replace settings: for the last field and for each value kind with
// replace data, the last find and replace values, so that switching fields in the replace
// dialog keeps what the user typed for each kind. The replace data of the kinds store
// themselves here (SaveSettings) and take their values back (LoadSettings).
#pragma once

#include "fields/FieldId.h"
#include "foundation/Currency.h"
#include "foundation/DateYMD.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

struct CFieldReplaceSettings
{
    EField m_field = static_cast<EField>(1);

    int m_nBoolFindCondition = 2;
    BOOL m_bBoolReplaceWithNothing = FALSE;
    BOOL m_bBoolFind = FALSE;
    BOOL m_bBoolReplacement = FALSE;

    int m_nCurrencyFindCondition = 2;
    BOOL m_bCurrencyReplaceWithNothing = FALSE;
    int m_nCurrencyOperator = 0;
    CCurrencyAmount m_currencyFind;
    CCurrencyAmount m_currencyReplacement;

    int m_nDateFindCondition = 2;
    BOOL m_bDateReplaceWithNothing = FALSE;
    int m_nDateOperator = 0;
    CDateYMD m_dateFind;
    CDateYMD m_dateReplacement;

    int m_nIntFindCondition = 2;
    BOOL m_bIntReplaceWithNothing = FALSE;
    int m_nIntOperator = 0;
    int m_nIntFind = 0;
    int m_nIntReplacement = 0;

    int m_nTextFindCondition = 2;
    BOOL m_bTextReplaceWithNothing = FALSE;
    int m_nTextFlags = 0;
    CString m_strTextFind;
    int m_nTextReplaceMode = 0;
    CString m_strTextReplacement;
    BOOL m_bTextAllOccurrences = FALSE;
    CString m_strTextNewValue;

    int m_nTimeFindCondition = 2;
    BOOL m_bTimeReplaceWithNothing = FALSE;
    int m_nTimeOperator = 0;
    int m_nTimeFind = -1;
    int m_nTimeReplacement = -1;
};
