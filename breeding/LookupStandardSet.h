// A built-in set of standard entries of a lookup database (the standard breeds, the standard
// animal titles), from which a missing data file is made and from which the user may add more
// entries later. The set is a clear-text file of the program's resources; its layout is
// described at the top of resources/lookup/StandardBreeds.txt:
//
//   Fields <tab> key <tab> key ...        the set's fields, by their keys, in column order
//   Entry  <tab> option[*g[:g...]] <tab> value <tab> value ...
//                                        one entry: its option name, optionally followed by
//                                        "*" and the sample groups (1 to 9) it is numbered for,
//                                        then one value per field (missing values are empty)
//   List   <tab> key <tab> value         a value for the field's list of common values
//
// Lines starting with "#" and empty lines are skipped. Values may hold ~terms~, expanded when
// they are read out.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "fields/FieldArray.h"

#include <memory>
#include <vector>

class CEntConfig;
class CEntMatchData;
class CLookupDoc;

class CLookupStandardSet {
public:
    enum { nSampleGroups = 9, nMaxEnts = 100000, nMaxListValues = 100000 };

    // The file name of the set within the lookup resources, and the text shown above the
    // option list.
    CLookupStandardSet(LPCTSTR pszFileName, LPCTSTR pszSelectionPrompt);

    const CString& GetName() const { return m_strName; }
    void SetName(LPCTSTR pszName) { m_strName = pszName ? pszName : ""; }
    const CString& GetSelectionPrompt() const { return m_strPrompt; }
    // The path of the set's file: the resources folder, "lookup", the file name.
    CString GetFilePath() const;

    // Reads the set (once; later calls answer as the first did): its fields resolved by key in
    // the schema. FALSE with the reason (the line that is wrong) when the file is missing or
    // damaged; the set is then empty.
    BOOL Decode(const CEntConfig& schema, CString* pError = nullptr);
    // The same from a text in place of the file (tests, other sources).
    BOOL DecodeText(const CEntConfig& schema, const CString& text, CString* pError = nullptr);
    BOOL IsDecoded() const { return m_bDecoded; }

    int GetFieldCount() const { return static_cast<int>(m_fields.GetSize()); }
    EField GetField(int i) const { return m_fields[i]; }
    const CFieldArray& GetFields() const { return m_fields; }
    int GetEntCount() const { return static_cast<int>(m_cells.size()); }
    // Column 0: the option name and sample groups; 1 to F: the values of the set's fields.
    // ~terms~ are expanded. An entry or column outside the set raises the invalid-index error.
    CString GetCellText(int nEntry, int nColumn) const;

    // The option names (sorted, each once ignoring case), their entry counts and each
    // entry's option; built once after decoding.
    void BuildOptions();
    const CStringArray& GetOptionNames() const { return m_optionNames; }
    int GetOptionEntCount(int nOption) const { return m_optionCounts[nOption]; }
    int GetEntOption(int nEntry) const { return m_entOptions[nEntry]; }
    // The entries numbered for a sample group (1 to 9), in set order.
    const std::vector<int>& GetSampleGroup(int nGroup) const;

    int GetListValueCount() const { return static_cast<int>(m_listFields.GetSize()); }
    EField GetListValueField(int i) const { return m_listFields[i]; }
    // ~terms~ expanded.
    CString GetListValueText(int i) const;

    // ---- With a document (LookupStandardSetOps.cpp) -------------------------------------------
    // Asks for options until the user accepts a selection or cancels (out empty); a set of one
    // option is taken without asking.
    void ChooseOptions(CStringArray& names, CLookupDoc& doc);
    // The sorted positions of the named options and the number of entries they hold.
    int CountEntsInOptions(const CStringArray& names, std::vector<int>* pSelected = nullptr) const;
    // The search that finds the entry in the register's "d-uniq" index.
    void BuildMatchData(int nEntry, CEntMatchData& match, CLookupDoc& doc) const;
    // The register's record matching the entry, or ENTRY_NONE.
    int FindEntInDoc(int nEntry, CLookupDoc& doc) const;
    // A new record (nEntryNo ENTRY_NONE, which then receives its number) or the record
    // nEntryNo brought up to date from the entry; FALSE after the warning when no record
    // could be had.
    BOOL AddOrUpdateEnt(int nEntry, CLookupDoc& doc, int& nEntryNo) const;
    // Adds or updates every entry of the selected options, then merges the list values into
    // the user lists; FALSE at the first entry that fails.
    BOOL AddEntsToDoc(CLookupDoc& doc, const CStringArray& optionNames) const;

private:
    BOOL Parse(const CEntConfig& schema, const CString& text, CString& error);
    void Clear();

    CString m_strFileName;
    CString m_strPrompt;
    CString m_strName;
    BOOL m_bDecoded = FALSE;
    BOOL m_bDecodeResult = FALSE;
    CString m_strDecodeError;
    CFieldArray m_fields;
    std::vector<CStringArray> m_cells;  // one row of F + 1 cells per entry
    CStringArray m_optionNames;
    std::vector<int> m_optionCounts;
    std::vector<int> m_entOptions;
    BOOL m_bOptionsBuilt = FALSE;
    std::vector<int> m_sampleGroups[nSampleGroups];
    CFieldArray m_listFields;
    CStringArray m_listTexts;
};
