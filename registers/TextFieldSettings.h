// Per-database settings of a record kind's text fields: duplicate detection during data
// entry and automatic values on insert, update or import, optionally with a sequence number.
// They live in the register's settings map under "txtfldsetting_<field>_<name>" and are
// cached per field.
#pragma once

#include "platform/base/Map.h"
#include "platform/base/String.h"

#include "fields/FieldArray.h"

#include <vector>

class CReg;
class CRegIndex;

// When automatic values are applied.
enum EAutoValueMode : int {
    avm_insert = 0,
    avm_update = 1,
    avm_import = 2,
};

struct CTextFieldSettings {
    BOOL m_bDupDetection = FALSE;
    CString m_strValue;  // with sequence numbering a '*' stands for the number
    BOOL m_bSetOnUpdate = FALSE;
    BOOL m_bSetOnImport = FALSE;
    BOOL m_bSetOnInsert = FALSE;
    BOOL m_bUseSeq = FALSE;
    int m_nNextSeq = 1;
    int m_nSeqPadding = 0;  // minimum digits

    bool operator==(const CTextFieldSettings& o) const;
    bool operator!=(const CTextFieldSettings& o) const { return !(*this == o); }

    // The key of one setting of a field, for example "txtfldsetting_2_useseq".
    static CString MakeKey(EField field, LPCTSTR suffix);
    // Reads every setting of the field; a missing or unreadable entry gives its default.
    void Load(const CMapStringToString& map, EField field);
    // Writes all eight settings of the field.
    void Save(CMapStringToString& map, EField field) const;

    BOOL IsSetOn(int nMode) const;
    // Listed for the mode: its set-on flag is on and there is a value or a sequence number.
    BOOL GivesAutoValue(int nMode) const { return IsSetOn(nMode) && (!m_strValue.IsEmpty() || m_bUseSeq); }
    // The value text with '*' replaced by the number padded with zeros to the padding; an
    // empty text with sequence numbering counts as "*".
    CString MakeAutoValue(int nSeqNo) const;
    // The refusal the settings dialog shows when saving, or an empty text when the settings
    // may be saved.
    CString CheckForSave() const;
};

// The register's cache: one settings record and one "loaded" flag per field id.
class CTextFieldSettingsCache {
public:
    const CTextFieldSettings& Get(const CMapStringToString& map, EField field);
    // FALSE when equal to the current settings; otherwise caches and writes them.
    BOOL Set(CMapStringToString& map, EField field, const CTextFieldSettings& settings);
    // Every field read again from the map on next use.
    void Invalidate();
    // The fields of the list whose settings give an automatic value in the mode (avm_insert to
    // avm_import), in the list's order: asked for every new record, and kept until a setting
    // changes.
    const CFieldArray& AutoValueFields(int nMode, const CFieldArray& fields, const CMapStringToString& map);

private:
    CTextFieldSettings m_settings[FIELD_ID_COUNT];
    bool m_loaded[FIELD_ID_COUNT] = {};
    struct CAutoValueFields {
        bool bKnown = false;
        CFieldArray of;  // the list they were picked from
        CFieldArray fields;
    };
    CAutoValueFields m_autoValueFields[avm_import + 1];
};

// The text field settings dialog's working copy of the fields it lists.
class CTextFieldSettingsWorkingCopy {
public:
    // Each listed field's settings, copied from the register.
    void Load(CReg& reg, const CFieldArray& fields);
    // Each copy handed back to the register (every one, even after a change); TRUE when any
    // field's settings changed.
    BOOL Apply(CReg& reg) const;
    int GetCount() const { return static_cast<int>(m_settings.size()); }
    EField GetField(int i) const { return m_fields[i]; }
    CTextFieldSettings& At(int i) { return m_settings[size_t(i)]; }

private:
    CFieldArray m_fields;
    std::vector<CTextFieldSettings> m_settings;
};

// "d-dupdetect-" and the field id.
CString GetDupDetectIndexName(EField field);
// The field of a duplicate-detection index name (prefix in any case, then a whole number
// naming one of the text fields); FIELD_NONE for any other name.
EField ParseDupDetectIndexName(const CString& name, const CFieldArray& textFields);
// The fields listed for the mode, in the order of the kind's text fields with settings.
void GetAutoValueFields(int nMode, const CFieldArray& textFieldsWithSettings, CTextFieldSettingsCache& cache,
                        const CMapStringToString& map, CFieldArray& out);
// A new hidden index that finds duplicates of the field: every record, sorted by the field's
// own key.
CRegIndex* NewDupDetectIndex(CReg* pReg, EField field);
