// The checks a record must pass before it is stored: required fields, unique fields and the
// text fields whose duplicates the register detects.
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntMatchData.h"
#include "database/RegIndex.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"
#include "registers/TextFieldSettings.h"

namespace {
// "A", "A and B", "A, B and C".
CString JoinLabels(CReg* pReg, const CFieldArray& fields)
{
    CString text;
    const INT_PTR n = fields.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        // Only the last gap gets the word: with three fields, i = 1 adds ", " and i = 2 adds " and
        // "; with two fields, i = 1 is already the last.
        if (i > 0)
            text += i + 1 == n ? " and " : ", ";
        text += pReg ? pReg->GetFieldLongLabel(fields[i]) : CString();
    }
    return text;
}

CString SingularName(const CEntConfig* pConfig)
{
    return pConfig ? ExpandTerms(pConfig->m_strSingularName.GetString()) : CString();
}

}  // namespace

// Returns the message to show, or an empty text when the record passes. A required field that this
// record does not have is not counted as missing.
CString CEnt::CheckRequiredFields(CFieldArray* pMissing)
{
    CFieldArray missing;
    if (m_pConfig) {
        for (INT_PTR i = 0; i < m_pConfig->m_required.GetSize(); ++i) {
            const EField field = m_pConfig->m_required[i];
            if (HasField(field) && IsFieldEmpty(field, modeCurrent))
                missing.Add(field);
        }
    }
    // The caller's list is replaced before the early return below, so after a passed check it is
    // empty and holds nothing from an earlier call.
    if (pMissing) {
        pMissing->RemoveAll();
        for (INT_PTR i = 0; i < missing.GetSize(); ++i)
            pMissing->Add(missing[i]);
    }
    if (missing.GetSize() == 0)
        return CString();
    return "The " + JoinLabels(m_pReg, missing) + (missing.GetSize() > 1 ? " fields" : " field") +
           " must be specified.";
}

// Puts the conditions of all the unique fields into one search with a single lookup, where
// CheckDupDetectFields searches field by field. An empty text means that no clash was found, or
// that there was nothing to check with: no register, index, configuration or usable field.
CString CEnt::CheckUniqueFields(int* pClashEntry)
{
    // Set before any return, so the caller can rely on ENTRY_NONE whenever no clash is reported.
    if (pClashEntry)
        *pClashEntry = ENTRY_NONE;
    CRegIndex* pIndex = m_pReg ? m_pReg->FindIndex("d-uniq") : nullptr;
    if (!pIndex || !m_pConfig)
        return CString();
    CEntMatchData search;
    CFieldArray fields;
    for (INT_PTR i = 0; i < m_pConfig->m_unique.GetSize(); ++i) {
        const EField field = m_pConfig->m_unique[i];
        CFieldVal* pValue = HasField(field) ? GetFieldVal(field, modeCurrent) : nullptr;
        if (!pValue)
            continue;
        // There is no test for an empty value here, unlike in the other checks: a field that has a
        // value object takes part and is named in the message.
        pValue->AddMatchDataForValue(search.m_conditions, m_pReg);
        fields.Add(field);
    }
    if (fields.GetSize() == 0)
        return CString();
    const int pos = pIndex->FindMatch(search, 0, m_nEntryNo);
    if (pos < 0)
        return CString();
    // FindMatch gives a position in the index, negative for no match; the register and the caller
    // need the entry number that stands there.
    const int other = pIndex->GetEntryAt(pos);
    if (pClashEntry)
        *pClashEntry = other;
    const bool several = fields.GetSize() > 1;
    CString text = "The " + JoinLabels(m_pReg, fields) + (several ? " fields" : " field") +
                   " must be unique. There is another " + SingularName(m_pConfig) + " ('" + m_pReg->GetEntName(other) +
                   "') that matches " + (several ? "these fields." : "this field.");
    if (!m_pConfig->m_strUniqueNote.IsEmpty())
        text += "\n\n" + ExpandTerms(m_pConfig->m_strUniqueNote.GetString());
    return text;
}

// Searches each field in an index of its own and stops at the first clash, so a second clashing
// field is reported only by a later call. Blank fields are passed over, so two records that both
// leave a field blank do not clash through it.
CString CEnt::CheckDupDetectFields(EField* pField, int* pClashEntry)
{
    if (pField)
        *pField = FIELD_NONE;
    if (pClashEntry)
        *pClashEntry = ENTRY_NONE;
    CFieldArray fields;
    if (m_pReg)
        m_pReg->GetDupDetectFields(fields);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const EField field = fields[i];
        if (!HasField(field) || IsFieldEmpty(field, modeCurrent))
            continue;
        // The register needs no null test here: without one the field list stayed empty and the
        // loop does not run.
        CRegIndex* pIndex = m_pReg->FindIndex(GetDupDetectIndexName(field));
        if (!pIndex)
            continue;
        CEntMatchData search;
        auto* pCondition = new CTextFieldMatchData(field);
        pCondition->SetFromValue(*GetFieldVal(field, modeCurrent));
        search.AddCondition(pCondition);
        const int pos = pIndex->FindMatch(search, 0, m_nEntryNo);
        if (pos < 0)
            continue;
        const int other = pIndex->GetEntryAt(pos);
        if (pField)
            *pField = field;
        if (pClashEntry)
            *pClashEntry = other;
        return "The '" + m_pReg->GetFieldLabel(field) + "' field should be unique.\n\nThere is another " +
               SingularName(m_pConfig) + " ('" + m_pReg->GetEntName(other) + "') that matches this field.";
    }
    return CString();
}

// Works on the same list of fields as CheckDupDetectFields, so the values left to clash are those
// of the fields in keep.
void CEnt::ClearDupDetectFieldsExcept(const CFieldArray& keep)
{
    CFieldArray fields;
    if (m_pReg)
        m_pReg->GetDupDetectFields(fields);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (!keep.Contains(fields[i]) && HasField(fields[i]) && !IsFieldEmpty(fields[i], modeCurrent))
            ClearFieldVal(fields[i]);
}

void CEnt::ClearAutoValueFieldsExcept(const CFieldArray& keep, int nMode)
{
    if (!m_pReg || !m_pConfig)
        return;
    CFieldArray fields;
    // The mode and the settings of both the record kind and the register decide which fields are
    // listed; the loop then spares those in keep and those already blank.
    GetAutoValueFields(nMode, m_pConfig->m_textFields, m_pReg->m_textFieldSettings, m_pReg->m_settings, fields);
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        if (!keep.Contains(fields[i]) && HasField(fields[i]) && !IsFieldEmpty(fields[i], modeCurrent))
            ClearFieldVal(fields[i]);
}
