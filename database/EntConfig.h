// The schema of one record kind: its fields in stored order, their names, keys, widths,
// flags and defaults, the lists a field appears in, its link fields and the tokens they open,
// named sort orders and report layouts, the title templates and the form families.
// One static instance per record kind, filled once at start-up and read-only afterwards.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

#include "foundation/NamedMaps.h"

#include "database/FieldIds.h"
#include "fields/FieldArray.h"

#include <cstdarg>
#include <memory>
#include <vector>

class CConfigObjectMapMgr;
class CEnt;
class CFieldVal;
class CFormManager;
class CFormTemplate;
class CReg;

// Field flags: each files the field into lists when it is registered.
enum EEntFieldFlag : DWORD {
    eff_hidden = 0x1,
    eff_sortable = 0x2,
    eff_searchable = 0x4,
    eff_column = 0x8,
    eff_required = 0x10,  // must be set when a record is saved
    eff_unique = 0x20,
    eff_importcomposite = 0x40,
    eff_userdefined = 0x80,
    eff_list100 = 0x100,
    eff_list200 = 0x200,
    eff_inherit = 0x400,
    eff_storedonly800 = 0x800,
    eff_multiline = 0x10000,
    eff_defaultno = 0x20000,
    eff_defaultyes = 0x40000,
    eff_storedonly80000 = 0x80000,
    eff_flaglist = 0x100000,
    eff_backrefcount = 0x200000,
    eff_noquicksearch = 0x400000,
    eff_notextlist2 = 0x800000,
    eff_storedonly1000000 = 0x1000000,
};

// The combinations of the flags that the schemas use, named once. "Listed" fields are also
// named under a linked record's prefix (eff_inherit); "more" fields are in the second list
// (eff_list200).
constexpr DWORD fldLink = eff_sortable | eff_searchable | eff_column;
constexpr DWORD fldPlain = fldLink | eff_list100;
constexpr DWORD fldPlainMore = fldPlain | eff_list200;
constexpr DWORD fldListed = fldPlain | eff_inherit;
constexpr DWORD fldListedMore = fldListed | eff_list200;
// The primary name of a record: required, and unique within its register.
constexpr DWORD fldUniqueName = fldListed | eff_required | eff_unique;
constexpr DWORD fldUniqueLookupName = fldPlain | eff_required | eff_unique;
constexpr DWORD fldNotes = eff_searchable | eff_column | eff_multiline;
constexpr DWORD fldNotesMore = fldNotes | eff_list200;
constexpr DWORD fldPicture = eff_searchable | eff_column | eff_inherit;
constexpr DWORD fldImportComposite = eff_importcomposite;
constexpr DWORD fldDate = fldListed | eff_storedonly80000;
constexpr DWORD fldPlainDate = fldPlain | eff_storedonly80000;
constexpr DWORD fldYesNo = fldListed | eff_storedonly1000000;
constexpr DWORD fldYesNoDefaultYes = fldYesNo | eff_defaultyes;
// A hidden flag that a new record has cleared.
constexpr DWORD fldHiddenDefaultNo = eff_hidden | eff_defaultno;
// A computed count of the records that link here.
constexpr DWORD fldLinkCount = eff_hidden | eff_backrefcount;
// The fields every kind shares: user fields, the created and updated stamps, the history.
constexpr DWORD fldUser = fldPlain | eff_userdefined;
constexpr DWORD fldUserYesNo = fldUser | eff_defaultno;
constexpr DWORD fldStamp = fldPlain | eff_noquicksearch;
constexpr DWORD fldHistory = eff_multiline | eff_noquicksearch | eff_notextlist2;

// The words the schemas have always had: a change here refiles the fields of every kind.
static_assert(fldLink == 0xE);
static_assert(fldPlain == 0x10E);
static_assert(fldPlainMore == 0x30E);
static_assert(fldListed == 0x50E);
static_assert(fldListedMore == 0x70E);
static_assert(fldUniqueName == 0x53E);
static_assert(fldUniqueLookupName == 0x13E);
static_assert(fldNotes == 0x1000C);
static_assert(fldNotesMore == 0x1020C);
static_assert(fldPicture == 0x40C);
static_assert(fldImportComposite == 0x40);
static_assert(fldDate == 0x8050E);
static_assert(fldPlainDate == 0x8010E);
static_assert(fldYesNo == 0x100050E);
static_assert(fldYesNoDefaultYes == 0x104050E);
static_assert(fldHiddenDefaultNo == 0x20001);
static_assert(fldLinkCount == 0x200001);
static_assert(fldUser == 0x18E);
static_assert(fldUserYesNo == 0x2018E);
static_assert(fldStamp == 0x40010E);
static_assert(fldHistory == 0xC10000);

// The fields of AddStandardFields that the program keeps by itself: the created and updated
// stamps and the history. The simple search does not read them as text, and no import writes
// them.
constexpr EField kStampAndHistoryFields[] = {g_date_created, g_tod_created, g_date_updated, g_tod_updated,
                                             g_strmulti_history};
constexpr bool IsStampOrHistoryField(EField field)
{
    for (EField kept : kStampAndHistoryFields)
        if (kept == field)
            return true;
    return false;
}

// An array of link kinds.
class CRefArray : public CArray<ERef, ERef> {};

// The slots of a record that the packed form's blocks fill, kind by kind in their stored
// order (-1: a field the record keeps no value for), worked out once from the field lists.
struct CEntPackPlan {
    static constexpr int nKinds = 7;
    struct CField {
        EField field;
        int slot;  // -1: a field the record keeps no value for
    };
    std::vector<CField> m_fields[nKinds];
    // Per text field of the text block: whether its texts are kept in a token store (a byte
    // each, read for every text a column scan passes over).
    std::vector<unsigned char> m_tokenised;
    // By field id: the block that holds the field (-1: none) and its place there.
    std::vector<signed char> m_kindOf;
    std::vector<short> m_placeOf;
    // The sizes of the lists, of the field list and of the token store fields it was made from.
    int m_sizes[nKinds + 2] = {-1};
};

class CEntConfig : public CObject {
    DECLARE_DYNCREATE(CEntConfig)

public:
    CEntConfig();
    ~CEntConfig() override;
    CEntConfig(const CEntConfig&) = delete;
    CEntConfig& operator=(const CEntConfig&) = delete;

    // The resident-record limits: N thousand records when the setting N is positive, else by
    // the system's version level.
    static void ComputeResidentLimits(int settingThousands, int versionLevel, int& limit, int& trimTarget);

    // ---- Registration -----------------------------------------------------------------------
    void RegisterField(EField field, DWORD flags, LPCTSTR description, const void* valueA, const void* valueB);
    void AddField(EField field, DWORD flags, LPCTSTR description);
    // defaultText may be null (no default).
    void AddTextField(EField field, DWORD flags, LPCTSTR description, LPCTSTR defaultText);
    void AddTextFieldWithParam(EField field, DWORD flags, LPCTSTR description, LPCTSTR param);
    void AddBOOLField(EField field, DWORD flags, LPCTSTR description, LPCTSTR setWords, LPCTSTR notSetWords,
                      int option1, int option2, int option3);
    void AddDateField(EField field, DWORD flags, LPCTSTR description);
    void AddTimeField(EField field, DWORD flags, LPCTSTR description);
    void AddCurrencyField(EField field, DWORD flags, LPCTSTR description);
    void AddCountField(EField field, DWORD flags, LPCTSTR description);
    void AddRefField(EField field, DWORD flags, LPCTSTR description, int targetReg, ERef ref, LPCTSTR linkTerm,
                     int value, int roleMask, UINT commandId);
    void AddStandardFields();
    void AddUserFields1To3();
    void AddUserFields4And5();
    void AddUserDateFields();
    void AddUserFlagFields();
    void AddUserCurrencyFields();
    void AddUserCountFields();
    void SetFieldListWithUserFields(BOOL bWithUserFields, int field, ...);
    void SetFieldList(BOOL bWithUser1, int field, ...);
    void AppendFieldList(int field, ...);
    void AddPackedPair(int high, int low);
    void AddNamedString(LPCTSTR label, LPCTSTR key, BOOL bInherit, BOOL bSecond);
    void CopyNamedStringsTo(CEntConfig& target, LPCTSTR labelPrefix, LPCTSTR keyPrefix, BOOL bSecond) const;
    void AddSortOrderName(LPCTSTR name, LPCTSTR groupName, LPCTSTR definition, BOOL bNotInFirst, BOOL bNotInSecond);
    void AddReportName(LPCTSTR name, LPCTSTR layout, BOOL bNotInFirst, BOOL bNotInSecond);
    // A text-export layout every register of the kind starts with (its name's terms expanded);
    // one not editable is fixed, one not deletable internally defined.
    void AddDefaultExportLayout(LPCTSTR name, LPCTSTR definition, BOOL bEditable, BOOL bDeletable);
    // A standard report layout: named by its terms-expanded name, with a group label followed
    // by ", grouped by " and the label in lower case. A new name joins the fixed names unless
    // bNotFixed and the standard names unless bNotStandard; a known one only takes the
    // definition.
    void AddDefaultReportLayout(LPCTSTR name, LPCTSTR groupLabel, const CString& definition, BOOL bNotFixed,
                                BOOL bNotStandard);
    void AddNamedInt(int value, LPCTSTR text);
    void SetTitleTemplate(LPCTSTR text);
    void SetShortTitleTemplate(LPCTSTR text);
    void AddFormFamily(LPCTSTR singular, LPCTSTR plural, LPCTSTR extraHelp, BOOL bGenerateHelp);
    // The record kind's stock-form tables, parallel static arrays that end at the first null
    // name.
    void SetKindPointers(const LPCTSTR* names, const LPCTSTR* definitions, const int* ids, const int* formKinds,
                         const LPCTSTR* secondNames, const DWORD* flags);
    void BuildIndexes();

    // ---- Form templates and sample forms ----------------------------------------------------
    enum { nFormKinds = 3 };  // document, text and HTML forms
    // The availability flags of sample and stock form entries: some are never offered, others
    // only from a system level on.
    enum EFormEntryFlag : DWORD {
        formentry_never = 0x4,
        formentry_level2 = 0x100,  // the system level must exceed 1
        formentry_level5 = 0x200,  // ... 4
        formentry_level7 = 0x400,  // ... 6
        formentry_hidden = 0x20000,
    };
    // The system (Windows version) level the availability test uses; set at start-up.
    static int s_nSystemLevel;
    static BOOL IsFormEntryAvailable(DWORD flags, int nSystemLevel);
    static BOOL IsFormEntryAvailable(DWORD flags) { return IsFormEntryAvailable(flags, s_nSystemLevel); }
    // The templates of the form type in registration order.
    int GetFormTemplateCount(int formType) const;
    CFormTemplate* GetFormTemplate(int formType, int n) const;
    // Built-in templates that may not be edited (fixed) or neither edited, renamed nor deleted
    // (fixed and protected).
    void AddFixedFormName(int formType, LPCTSTR name);
    void AddProtectedFormName(int formType, LPCTSTR name);
    const CStringArray& GetFixedFormNames(int formType) const;
    const CStringArray& GetProtectedFormNames(int formType) const;
    // The schema owns the template from now on; it joins the templates of its form kind.
    void AddFormTemplate(CFormTemplate* pTemplate);
    // Registers a group of the template's sample forms: the text holds entries
    // "name:title:parameter 2:flags:parameter 4:object name" separated by ";" (null or empty:
    // one row named by the template's set-up, without a title).
    void AddSampleForms(CFormTemplate* pTemplate, int nGroupIndex, LPCTSTR groupName, LPCTSTR spec);
    // The object name of the sample form with the display name becomes the template's
    // description and the title; optionally the form kind's default sample form.
    void SetSampleFormTitle(CFormTemplate* pTemplate, LPCTSTR displayName, LPCTSTR title, BOOL bMakeDefault);

    // ---- Queries ---------------------------------------------------------------------------
    // A new unset value of the field's class, or null for a field in none of the typed lists.
    CFieldVal* NewFieldVal(EField field) const;
    // The packed form's slots of the current layout (database/EntPacking.cpp).
    const CEntPackPlan& GetPackPlan() const
    {
        const int* sizes = m_packPlan.m_sizes;
        if (sizes[0] == m_boolFields.GetSize() && sizes[1] == m_textFields.GetSize() &&
            sizes[2] == m_dateFields.GetSize() && sizes[3] == m_timeFields.GetSize() &&
            sizes[4] == m_currencyFields.GetSize() && sizes[5] == m_linkFields.GetSize() &&
            sizes[6] == m_countFields.GetSize() && sizes[7] == m_fields.GetSize() &&
            sizes[8] == m_tokenStoreFields.GetSize())
            return m_packPlan;
        return MakePackPlan();
    }
    const CEntPackPlan& MakePackPlan() const;
    BOOL ApplyDefaultTexts(CEnt& ent) const;
    void GetFieldsWithDefaults(CFieldArray& out) const;
    void GetBOOLFieldOptions(EField field, int* option1, int* option2, int* option3) const;
    CString GetExpandedName(ERef ref) const;
    CString GetLinkTermForField(EField field) const;
    CString GetTitleTemplate() const;
    // The text of a token for one record of a register of this kind; every dead end (empty
    // token, invalid or unallocated entry, unset link) gives an empty text.
    void GetTokenValue(CString& out, CReg* pReg, int entry, const CString& token, UINT flags) const;
    // Strips one link key from the front of the token and follows the link (or stays on the
    // record after "key.."); FALSE when no key matches or the link leads nowhere.
    BOOL ResolveLinkPrefix(CReg* pReg, int entry, CString& token, int& linkedEntry, CReg*& pLinkedReg) const;
    // A token resolved once for reading it from many records of a register (an export's
    // column): the link fields it follows, each read in its register, and the field it shows
    // at their end with the options of its value.
    struct CTokenPath {
        struct CLink {
            CReg* pReg;
            EField field;
        };
        std::vector<CLink> links;
        CReg* pFieldReg = nullptr;
        EField field = invalid;
        CStringArray options;
    };
    // FALSE when the token is not a field reached through link keys (a document-wide value, a
    // related record's, an attribute, a conversion): GetTokenValue then answers for each record.
    BOOL ResolveTokenPath(CReg* pReg, const CString& token, CTokenPath& path) const;
    // Strips the token's link keys (and "key.." steps) from its front: the register the rest
    // names a value of, with the links followed on the way when asked; null when a link leads
    // to no register or nothing is left.
    CReg* WalkTokenLinks(CReg* pReg, CString& rest, std::vector<CTokenPath::CLink>* pLinks) const;
    // The text GetTokenValue gives for the token the path was resolved from.
    static void GetTokenPathValue(CString& out, int entry, const CTokenPath& path, UINT flags);
    static BOOL ParseEntryNumber(LPCTSTR text, int& entry);
    static CString FormatNumber(int value);
    void GetNamedIntsByMask(CStringArray& names, int value, int mask) const;
    int CountStockForms(int formKind) const;
    // The n-th stock form of the form kind; n beyond them raises the invalid-argument
    // exception.
    void GetStockForm(int formKind, int n, CString* name, CString* definition, int* id, CString* secondName,
                      DWORD* flags) const;
    int FindStockForm(int formKind, LPCTSTR name) const;
    int FindStockFormBySecondName(int formKind, LPCTSTR secondName) const;
    CString GetStockFormDefinition(int formKind, LPCTSTR name) const;
    CString GetNamedEntryText(int formKind, LPCTSTR secondName) const;
    // The first template of the form kind with exactly that name, or null.
    CFormTemplate* FindFormTemplate(int formKind, LPCTSTR name) const;
    int GetSampleFormCount(int formKind) const;
    // The columns of a sample-form row (each output optional); a row beyond the table raises
    // the invalid-argument exception.
    void GetSampleFormRow(int formKind, int row, CString* templateName, CString* name, CString* displayName,
                          int* groupIndex, CString* param2, DWORD* flags, CString* param4, CString* objectName) const;
    // FALSE when no sample form of the kind has the display name.
    BOOL FindSampleForm(int formKind, LPCTSTR displayName, CString* templateName, CString* name, CString* display,
                        int* groupIndex, CString* param2, DWORD* flags, CString* param4, CString* objectName) const;
    // The sample-form groups registered for templates of the template's class.
    void GetSampleFormGroups(const CFormTemplate* pTemplate, CArray<int, int>& indexes, CStringArray& names) const;
    CString GetDefaultSampleFormName(int formKind) const;
    void SetDefaultSampleFormName(int formKind, LPCTSTR name);
    // Fills a form list of the form kind afresh with the forms made from the sample forms and
    // the names of the stock forms that are offered by default.
    void CreateDefaultForms(CConfigObjectMapMgr& formList, int formKind, CFormManager& formManager) const;
    int GetFormFamilyCount() const { return static_cast<int>(m_formFamilySingular.GetSize()); }
    void GetFormFamilyNames(int index, CString* singular, CString* plural, CString* help) const;

    // Field description lines: 0 name, 1 shorter name, 2 shortest name, 3 key, 4 width.
    CString GetFieldDescription(EField field) const;
    CString GetFieldDescriptionLine(EField field, int line) const;
    // The field of the kind (a stored one or a count of linked records) whose key (description
    // line 3) is the text, case ignored; FIELD_NONE when there is none.
    EField FindFieldByKey(const CString& key) const;
    // A text field that holds a file's path: the fields registered with a parameter (the
    // animals' pictures).
    BOOL IsFilePathField(EField field) const { return m_textFieldsWithParam.Contains(field); }
    int GetFieldPos(EField field) const { return m_fields.Find(field); }
    int GetFieldCount() const { return static_cast<int>(m_fields.GetSize()); }
    DWORD GetFieldFlags(EField field) const;
    const CString& GetDefaultText(EField field) const;
    ERef GetFieldRef(EField field) const;
    EField GetRefField(ERef ref) const;
    int GetRefTargetReg(ERef ref) const;
    // The kind of record a new target of the link is made as, the flags a new record of the
    // target kind takes (CEnt::InitNewRecord): a breeder link makes a breeder, a sire link a male.
    DWORD GetRefNewRecordKind(ERef ref) const;
    UINT GetFieldCommandId(EField field) const;
    const void* GetFieldValueA(EField field) const;
    const void* GetFieldValueB(EField field) const;
    BOOL LookupToken(LPCTSTR key, CString& label) const;
    BOOL LookupSecondToken(LPCTSTR key, CString& label) const;
    BOOL LookupSortOrder(LPCTSTR name, CString& definition) const;
    BOOL LookupReport(LPCTSTR name, CString& layout) const;

    // ---- Members, in declaration order -------------------------------------------------------
    CString m_strKindKey;
    CRuntimeClass* m_pEntClass = nullptr;
    // For a text field shaped by a chosen text-field format, the field that names the format
    // (FIELD_NONE for every other field); null when the kind has no such fields.
    EField (*m_pfnGetFormatField)(EField field) = nullptr;
    CRuntimeClass* m_pRefCtrlsClass = nullptr;
    CFieldArray m_extraFields;
    int m_nResidentLimit = 0;
    int m_nTrimTarget = 0;
    WORD m_wKindAttributes = 0;
    int m_nKindAttributeNumber = 50;
    // Made again when a list has grown since.
    mutable CEntPackPlan m_packPlan;

    CFieldArray m_fields;  // stored order of a record's values
    CFieldArray m_userDefined;
    CFieldArray m_sortable;
    CFieldArray m_visibleSortable;
    CFieldArray m_searchable;
    CFieldArray m_visibleSearchable;
    CFieldArray m_quickSearch;
    CFieldArray m_columns;
    CStringArray m_namedIntNames;
    CArray<int, int> m_namedIntValues;
    CFieldArray m_keys;
    CFieldArray m_unique;
    CFieldArray m_required;   // fields that may not be missing or empty
    CString m_strUniqueNote;  // added to the message of a clash on the unique fields
    CFieldArray m_hidden;
    CFieldArray m_importComposite;
    CFieldArray m_list100;
    CFieldArray m_linkFields;
    CFieldArray m_list200;
    CFieldArray m_firstList;
    CFieldArray m_secondList;
    CFieldArray m_thirdList;
    CFieldArray m_flagList100000;
    CFieldArray m_backRefs;
    CFieldArray m_tokenStoreFields;  // the text fields whose words a token store of the register codes

    CNamedStringMap m_descriptions;  // enumerator name -> description
    CRefArray m_refs;                // link kinds in registration order
    int m_fieldRef[FIELD_ID_COUNT] = {};
    EField m_refField[REF_COUNT] = {};
    int m_refTargetReg[REF_COUNT];
    LPCTSTR m_refTerm[REF_COUNT] = {};
    int m_refValue[REF_COUNT] = {};
    int m_refRoleMask[REF_COUNT] = {};
    UINT m_fieldCommand[FIELD_ID_COUNT] = {};
    DWORD m_fieldFlags[FIELD_ID_COUNT] = {};
    const void* m_fieldValueA[FIELD_ID_COUNT] = {};
    const void* m_fieldValueB[FIELD_ID_COUNT] = {};
    std::unique_ptr<CString[]> m_defaultTexts;  // FIELD_ID_COUNT texts
    int m_boolOption1[FIELD_ID_COUNT];
    int m_boolOption2[FIELD_ID_COUNT];
    int m_boolOption3[FIELD_ID_COUNT];
    EField m_primaryField = invalid;

    // What the generic code (record lists, link buttons, sample records, the similarity
    // search) asks of the kind; left unset, the kind has none of it.
    // A title shown in front of the field that follows it in a record list's line: the title
    // field, the field it joins, and the field that must come right before the title
    // (invalid: any field or none).
    struct STitleColumn {
        EField m_title;
        EField m_joins;
        EField m_after;
    };
    std::vector<STitleColumn> m_titleColumns;
    // The field that names the record's title highlight style in the database.
    EField m_titleHighlightField = invalid;
    // The fields a sample text names a record by, such as a link's "title^forenames^surname":
    // the text split at '^' fills them in order, the last taking the rest, and a text without
    // '^' fills the last alone, which must not be empty.
    CFieldArray m_sampleNameFields;
    // The fields whose sample text gives one line for each comma (an address).
    CFieldArray m_sampleLineFields;
    // The field a first similarity search looks in, and whether the selected record's text in it
    // then always replaces a remembered search text.
    EField m_similarityField = invalid;
    BOOL m_bSimilarityOfSelected = FALSE;

    CFieldArray m_boolFields;
    CFieldArray m_currencyFields;
    CFieldArray m_dateFields;
    CFieldArray m_timeFields;
    CFieldArray m_textFields;
    CFieldArray m_countFields;
    CFieldArray m_textFields2;  // without bit 0x800000
    CFieldArray m_textFieldsNoDefault;
    CDWordArray m_packedPairs;
    CFieldArray m_textFieldsWithParam;

    UINT m_nKindImageId = 0;
    UINT m_nKindCommandId = 0;
    int m_nKindCode1 = -1;
    int m_nKindCode2 = -1;
    // The first byte of every packed record of the kind, as it is written. Files that give the
    // kind's code in another form (a digit) are read too: m_otherKindCodeByte, 0 when none.
    BYTE m_kindCodeByte = 0;
    BYTE m_otherKindCodeByte = 0;
    BOOL IsKindCodeByte(BYTE b) const { return b == m_kindCodeByte || (b != 0 && b == m_otherKindCodeByte); }
    int m_nKindValue1 = -1;
    CString m_strPluralName;
    CString m_strSingularName;
    CString m_strTitleTemplate;
    CString m_strShortTitleTemplate;
    int m_nKindValue2 = -1;

    CNamedStringMap m_tokens;  // key -> label
    CNamedStringMap m_secondTokens;
    CStringArray m_inheritedKeys;
    CStringArray m_secondInheritedKeys;
    CStringArray m_linkKeys;
    CFieldArray m_linkFieldsByKey;

    CStringArray m_sortOrderNames1;
    CStringArray m_sortOrderNames2;
    CNamedStringMap m_sortOrders;
    CStringArray m_reportNames1;
    CStringArray m_reportNames2;
    CNamedStringMap m_reports;
    struct SDefaultExportLayout {
        CString m_strName;
        CString m_strDefinition;
        BOOL m_bEditable = TRUE;
        BOOL m_bDeletable = TRUE;
    };
    std::vector<SDefaultExportLayout> m_defaultExportLayouts;
    CNamedStringMap m_defaultReportLayouts;  // name -> definition
    CStringArray m_fixedReportLayoutNames;
    CStringArray m_standardReportLayoutNames;
    BOOL m_bReportLayoutsMade = FALSE;  // the standard report layouts have been made
    CStringArray m_reservedNames1;
    CStringArray m_reservedNames2;
    CNamedStringMap m_reserved;

    const LPCTSTR* m_stockNames = nullptr;
    const LPCTSTR* m_stockDefinitions = nullptr;
    const int* m_stockIds = nullptr;
    const int* m_stockFormKinds = nullptr;
    const LPCTSTR* m_stockSecondNames = nullptr;
    const DWORD* m_stockFlags = nullptr;

    struct SSampleFormRow {
        CString m_strTemplateName;
        CString m_strName;
        CString m_strDisplayName;
        int m_nGroupIndex = 0;
        CString m_strParam2;
        DWORD m_dwFlags = 0;
        CString m_strParam4;
        CString m_strObjectName;
    };
    struct SSampleFormGroup {
        int m_nIndex = 0;
        CRuntimeClass* m_pClass = nullptr;
        CString m_strName;
    };
    std::vector<SSampleFormRow> m_sampleForms[nFormKinds];
    CStringArray m_sampleFormFirstList[nFormKinds];
    CStringArray m_sampleFormSecondList[nFormKinds];
    CString m_defaultSampleForm[nFormKinds];
    CStringArray m_fixedFormNames[nFormKinds];
    CStringArray m_protectedFormNames[nFormKinds];
    std::vector<std::unique_ptr<CFormTemplate>> m_formTemplates[nFormKinds];
    std::vector<SSampleFormGroup> m_sampleFormGroups;

    CStringArray m_formFamilySingular;
    CStringArray m_formFamilyPlural;
    CStringArray m_formFamilyHelp;

    double m_dReal = 0.4;
    CString m_strTitleColumnHeading;
    CString m_strExtra1;
    CString m_strExtra2;
    BOOL m_bIndexesBuilt = FALSE;

private:
    static void CheckFormKind(int formKind);
    // The one-entry cache of FindFormTemplate.
    mutable int m_nCachedTemplateKind = -1;
    mutable CString m_strCachedTemplateName;
    mutable CFormTemplate* m_pCachedTemplate = nullptr;
    // The longest link key the token starts with and goes on after (letter case ignored), -1 when
    // none.
    int FindLinkKey(const CString& token) const;
    // The table row of the n-th stock form of a form kind, -1 when there is none.
    int StockFormRow(int formKind, int n) const;
    int FindStockFormRow(int formKind, LPCTSTR name, bool bySecondName) const;
    void AppendFieldsVa(CFieldArray& list, int first, va_list args);
    static CString DescriptionLine(const CString& description, int line);
    // The fields with a default value (a text, or a flag's yes or no), in stored order: every new
    // record asks, and few fields have one. Made again after a field is registered.
    const std::vector<EField>& DefaultFields() const;
    int m_nRegistered = 0;  // fields registered so far
    mutable int m_nDefaultFieldsOf = -1;
    mutable std::vector<EField> m_defaultFields;
};
