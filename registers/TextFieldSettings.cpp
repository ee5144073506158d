/*
 * Keeps the settings of text fields in a string map, derives automatic values from them, and names
 * and builds the index used for duplicate detection. The cache reads a field's settings from the
 * map on first use, and its Set updates cache and map together. It also keeps, for each mode, the
 * list of fields that give an automatic value, and drops those lists when a setting changes. Code
 * that alters the map by another route has to call Invalidate, or the cache goes on answering with
 * the old values. The dialog's working copy is separate from all this until Apply hands it to the
 * register.
 */
#include "registers/TextFieldSettings.h"

#include "platform/base/Assert.h"

#include "foundation/NumberText.h"

#include "database/RegIndex.h"
#include "fields/FieldVal.h"
#include "registers/Reg.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace {
LPCTSTR FlagText(BOOL b)
{
    // Values other than 0 and 1 become "i", so a third state is not saved as plain on.
    return b == 0 ? "f" : b == 1 ? "t" : "i";
}

// These suffixes are part of the stored keys: after renaming one, Load would no longer find
// existing entries and would quietly use the default.
const char* const kDupDetection = "dupdetection";
const char* const kValue = "value";
const char* const kSetOnUpdate = "setvalueonupdate";
const char* const kSetOnImport = "setvalueonimport";
const char* const kSetOnInsert = "setvalueoninsert";
const char* const kUseSeq = "useseq";
const char* const kNextSeq = "nextseq";
const char* const kSeqPadding = "seqpadding";
// GetDupDetectIndexName spells the same prefix out in its format string; the two must stay equal,
// or the names it makes are no longer recognised.
const char* const kDupDetectPrefix = "d-dupdetect-";
}  // namespace

bool CTextFieldSettings::operator==(const CTextFieldSettings& o) const
{
    // The cache's Set skips writing when this holds, so a member left out here would not be saved
    // when it alone changes.
    return m_bDupDetection == o.m_bDupDetection && m_strValue == o.m_strValue && m_bSetOnUpdate == o.m_bSetOnUpdate &&
           m_bSetOnImport == o.m_bSetOnImport && m_bSetOnInsert == o.m_bSetOnInsert && m_bUseSeq == o.m_bUseSeq &&
           m_nNextSeq == o.m_nNextSeq && m_nSeqPadding == o.m_nSeqPadding;
}

CString CTextFieldSettings::MakeKey(EField field, LPCTSTR suffix)
{
    CString key;
    key.Format("txtfldsetting_%d_%s", int(field), suffix);
    return key;
}

void CTextFieldSettings::Load(const CMapStringToString& map, EField field)
{
    *this = CTextFieldSettings();
    CString text;
    int v = 0;
    // Both helpers touch the member only when the entry exists and parses, which leaves the
    // default from the reset above in place otherwise.
    auto flag = [&](const char* suffix, BOOL& member) {
        if (map.Lookup(MakeKey(field, suffix), text) && StrToBool3(text, v))
            member = v;
    };
    auto number = [&](const char* suffix, int& member) {
        if (map.Lookup(MakeKey(field, suffix), text) && ParseIntValue(text, v))
            member = v;
    };
    flag(kDupDetection, m_bDupDetection);
    if (map.Lookup(MakeKey(field, kValue), text))
        m_strValue = text;
    flag(kSetOnUpdate, m_bSetOnUpdate);
    flag(kSetOnImport, m_bSetOnImport);
    flag(kSetOnInsert, m_bSetOnInsert);
    flag(kUseSeq, m_bUseSeq);
    number(kNextSeq, m_nNextSeq);
    number(kSeqPadding, m_nSeqPadding);
}

void CTextFieldSettings::Save(CMapStringToString& map, EField field) const
{
    CString number;
    // Default values are written too, so that they replace a differing entry saved earlier.
    map.SetAt(MakeKey(field, kDupDetection), FlagText(m_bDupDetection));
    map.SetAt(MakeKey(field, kValue), m_strValue);
    map.SetAt(MakeKey(field, kSetOnUpdate), FlagText(m_bSetOnUpdate));
    map.SetAt(MakeKey(field, kSetOnImport), FlagText(m_bSetOnImport));
    map.SetAt(MakeKey(field, kSetOnInsert), FlagText(m_bSetOnInsert));
    map.SetAt(MakeKey(field, kUseSeq), FlagText(m_bUseSeq));
    number.Format("%d", m_nNextSeq);
    map.SetAt(MakeKey(field, kNextSeq), number);
    number.Format("%d", m_nSeqPadding);
    map.SetAt(MakeKey(field, kSeqPadding), number);
}

BOOL CTextFieldSettings::IsSetOn(int nMode) const
{
    switch (nMode) {
    case avm_insert:
        return m_bSetOnInsert != 0;
    case avm_update:
        return m_bSetOnUpdate != 0;
    case avm_import:
        return m_bSetOnImport != 0;
    default:
        return FALSE;
    }
}

CString CTextFieldSettings::MakeAutoValue(int nSeqNo) const
{
    // Without sequence numbering the number is ignored and a '*' in the text stays as it is.
    if (!m_bUseSeq)
        return m_strValue;
    CString number;
    // The padding is limited to 0 to 15 for the output only; the stored setting is unchanged. The
    // text "INV-*" with padding 5 and number 42 gives "INV-00042", and with padding 0 it gives
    // "INV-42".
    const int padding = m_nSeqPadding < 0 ? 0 : (m_nSeqPadding > 15 ? 15 : m_nSeqPadding);
    number.Format("%0*d", padding, nSeqNo);
    CString text = m_strValue.IsEmpty() ? CString("*") : m_strValue;
    text.Replace("*", number);
    return text;
}

CString CTextFieldSettings::CheckForSave() const
{
    // When no mode applies the value, its text does not matter, and settings with duplicate
    // detection alone can be saved.
    if (!m_bSetOnInsert && !m_bSetOnUpdate && !m_bSetOnImport)
        return CString();
    if (m_bUseSeq) {
        // A text without a star would leave MakeAutoValue no place for the number; an empty one is
        // accepted because it counts as "*".
        if (!m_strValue.IsEmpty() && m_strValue.Find('*') < 0) {
            CString message;
            message.Format("When using sequence numbering, the initial value text should be either empty, or it should "
                           "contain a '%c'",
                           '*');
            return message;
        }
        return CString();
    }
    return m_strValue.IsEmpty() ? CString("Initial value text not given") : CString();
}

const CTextFieldSettings& CTextFieldSettingsCache::Get(const CMapStringToString& map, EField field)
{
    // The id indexes fixed arrays, so it must be checked before the first access.
    if (!IsFieldIdInRange(field))
        AfxThrowInvalidArgException();
    // The map is read only the first time. The returned reference points into the cache, so its
    // content changes with a later Set or reload of the field.
    if (!m_loaded[field]) {
        m_settings[field].Load(map, field);
        m_loaded[field] = true;
    }
    return m_settings[field];
}

BOOL CTextFieldSettingsCache::Set(CMapStringToString& map, EField field, const CTextFieldSettings& settings)
{
    // Get checks the id and loads the field if needed, so the comparison is with the stored
    // settings and not with a blank record.
    if (Get(map, field) == settings)
        return FALSE;
    m_settings[field] = settings;
    m_loaded[field] = true;
    // One change can affect several modes: emptying the value text, for instance, takes a field
    // without numbering off every list.
    for (CAutoValueFields& known : m_autoValueFields)
        known.bKnown = false;
    settings.Save(map, field);
    return TRUE;
}

void CTextFieldSettingsCache::Invalidate()
{
    // Clearing the flags is enough, since Load resets a record to its defaults before reading it.
    for (bool& loaded : m_loaded)
        loaded = false;
    for (CAutoValueFields& known : m_autoValueFields)
        known.bKnown = false;
}

const CFieldArray& CTextFieldSettingsCache::AutoValueFields(int nMode, const CFieldArray& fields,
                                                            const CMapStringToString& map)
{
    PV_ASSERT(nMode >= avm_insert && nMode <= avm_import);  // GetAutoValueFields checks the mode
    CAutoValueFields& known = m_autoValueFields[nMode];
    // The kept list counts only for the same fields in the same order; comparing the sizes first
    // keeps std::equal within both arrays.
    if (known.bKnown && known.of.GetSize() == fields.GetSize() &&
        std::equal(fields.GetData(), fields.GetData() + fields.GetSize(), known.of.GetData()))
        return known.fields;
    known.fields.RemoveAll();
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        const EField field = fields[i];
        // Get throws for an id out of range, so such ids are tested first and passed over.
        if (IsFieldIdInRange(field) && Get(map, field).GivesAutoValue(nMode))
            known.fields.AddField(field);
    }
    known.of.Copy(fields);
    known.bKnown = true;
    return known.fields;
}

void CTextFieldSettingsWorkingCopy::Load(CReg& reg, const CFieldArray& fields)
{
    // Fields and settings are parallel by index, which Apply relies on when it pairs them again.
    m_fields = fields;
    m_settings.clear();
    for (int i = 0; i < fields.GetSize(); ++i)
        m_settings.push_back(reg.GetTextFieldSettings(fields[i]));
}

BOOL CTextFieldSettingsWorkingCopy::Apply(CReg& reg) const
{
    BOOL bChanged = FALSE;
    // The |= calls the register for each field; a short-circuiting || would stop handing settings
    // over after the first change.
    for (int i = 0; i < GetCount(); ++i)
        bChanged |= reg.SetTextFieldSettings(m_fields[i], m_settings[size_t(i)]);
    return bChanged;
}

CString GetDupDetectIndexName(EField field)
{
    CString name;
    name.Format("d-dupdetect-%d", int(field));
    return name;
}

EField ParseDupDetectIndexName(const CString& name, const CFieldArray& textFields)
{
    const int prefix = int(strlen(kDupDetectPrefix));
    // The prefix alone is too short to be a name; "D-DupDetect-12" passes and yields field 12 if
    // that is one of the text fields.
    if (name.GetLength() <= prefix || name.Left(prefix).CompareNoCase(kDupDetectPrefix) != 0)
        return FIELD_NONE;
    int field = 0;
    const CString rest = name.Mid(prefix);
    // Digits only, so "-5" or " 5" is refused whatever ParseIntValue would make of it.
    for (int i = 0; i < rest.GetLength(); ++i)
        if (rest[i] < '0' || rest[i] > '9')
            return FIELD_NONE;
    if (!ParseIntValue(rest, field) || !IsFieldIdInRange(field) || !textFields.Contains(field))
        return FIELD_NONE;
    return static_cast<EField>(field);
}

void GetAutoValueFields(int nMode, const CFieldArray& textFieldsWithSettings, CTextFieldSettingsCache& cache,
                        const CMapStringToString& map, CFieldArray& out)
{
    out.RemoveAll();
    // The mode becomes an array index in the cache, so others stop here, with the output already
    // emptied.
    if (nMode < avm_insert || nMode > avm_import)
        return;
    out.Copy(cache.AutoValueFields(nMode, textFieldsWithSettings, map));
}

CRegIndex* NewDupDetectIndex(CReg* pReg, EField field)
{
    // The smart pointer frees the index if a later step throws; release then passes ownership to
    // the caller.
    auto pIndex = std::make_unique<CRegIndex>(pReg);
    pIndex->m_strName = GetDupDetectIndexName(field);
    pIndex->m_nSortKind = sortkind_immediate;
    pIndex->m_nFlag = 0;
    pIndex->m_matchData.m_nMode = 1;  // every record belongs to it
    CEnt* pSample = pReg ? pReg->GetSampleEnt() : nullptr;
    const CFieldVal* pValue = pSample ? pSample->GetFieldVal(field) : nullptr;
    // The sort key comes from the field's value in the register's sample record; without a
    // register, sample or value the index is returned with no key added.
    if (CFieldCompareData* pKey = pValue ? pValue->NewCompareData(field, pReg, 1) : nullptr)
        pIndex->m_compareData.AddKey(pKey);
    return pIndex.release();
}
