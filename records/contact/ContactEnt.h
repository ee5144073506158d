// The contact record: a person or an organisation the breeder deals with (breeders, owners,
// vets, judges, clubs, suppliers). Every value is a field of the base record; the kind adds its
// schema (ContactEntConfig.cpp), its preset and saving rules, its stored layouts by version,
// its standard indexes and related-record subsets (ContactIndexes.cpp), its texts for forms
// (ContactTexts.cpp), its exchange-file fields (ContactExchangeFields.cpp) and the working
// state of its register (ContactRegTransientState.h).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

#include <functional>
#include <map>
#include <vector>

class CEntCompareData;
class CEntMatchData;

// The layout version the contact kind writes; versions below it are read through the stored
// field lists of GetOlderLayoutFields.
constexpr int CONTACT_LAYOUT_VERSION = 9;

// The contact roles as one mask: the links of other kinds that point to contacts carry such a
// mask for a contact made new from them (breeder links 0x1, vet links 0x20 ...).
enum EContactRole : DWORD {
    crole_breeder = 0x1,
    crole_judge = 0x2,
    crole_showmanager = 0x8,
    crole_organisingbody = 0x10,
    crole_vet = 0x20,
    crole_clubsecretary = 0x40,
    crole_supplier = 0x80,
    crole_media = 0x100,
    crole_other = 0x200,
    crole_employee = 0x400,
    crole_petshop = 0x800,
    crole_studowner = 0x1000,
    crole_studenquiry = 0x2000,
    crole_usedyourstuds = 0x4000,
    crole_usedtheirstuds = 0x8000,
    crole_saleenquiry = 0x10000,
    crole_boughtfromyou = 0x20000,
    crole_boughtfromthem = 0x40000,
};

// The role's flag field; FIELD_NONE for a bit that stands for no role (0x4).
EField GetContactRoleField(DWORD dwRoleBit);

class CContactEnt : public CEnt {
    DECLARE_DYNCREATE(CContactEnt)

public:
    CContactEnt();
    ~CContactEnt() override = default;

    // A new record of the same entry number and equal values; the caller owns it.
    CContactEnt* Clone() const;

    // ---- Values --------------------------------------------------------------------------
    // Title, forenames and surname that are set and not empty, joined by blanks; empty
    // without a surname.
    CString GetFullName();
    // The long labels of the roles that are set, each without its final "?", joined by ", ".
    CString GetAttributesText();
    // The field that holds the name of the format of the field (phone, fax, mobile, address);
    // FIELD_NONE for every other field.
    static EField GetFormatField(EField field);

    // ---- Base record operations ------------------------------------------------------------
    // The presets, then the role flags of the mask, then the "DefaultCountry" preference.
    void InitNewRecord(const CFieldValArray* pPresets, DWORD dwRoleMask) override;
    void GetPresetFields(DWORD dwRoleMask, CFieldArray& fields) const override;
    // The roles of the mask that the contact does not have yet.
    BOOL AddNewRecordKind(DWORD dwRoleMask) override;
    // The counts: the link kind whose records each count field counts.
    void GetCompositeFieldParts(EField field, CRefArray& refs) const override;
    // Hidden2 follows Email, Hidden3 Website.
    void BeforeInsert() override;
    void BeforeUpdate() override;
    CRegTransientState* NewRegTransientState() const override;
    void CreateStandardIndexes(CReg* pReg) override;
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
    CString GetSummaryTemplate() override;
    int GetFieldChoices(CDWordArray& codes, CFieldArray& fields, CDWordArray& subFields, CDWordArray& flags1,
                        CDWordArray& flags2, BOOL bWithUserFields) override;

    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;

    // ---- Searches (ContactIndexes.cpp) -------------------------------------------------------
    // Adds to the search that the link field leads to a contact with this contact's three names
    // (case ignored; a name this contact lacks must be unset there) and makes it an all-search;
    // FALSE, changing nothing, when this contact has no surname.
    BOOL BuildRefMatchData(CEntMatchData& search, EField linkField);

    // The related-record subsets of a contact.
    enum ESubset : int {
        subset_owned = 0,
        subset_bred = 1,
        subset_purchasedfrom = 2,
        subset_soldto = 3,
        subset_judged = 4,
        subset_vetrecs = 5,
        subset_vaccinations = 6,
        subset_appts = 7,
        subset_accts = 8,
        nSubsets = 9,
    };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;

    // ---- Form texts (ContactTexts.cpp) -------------------------------------------------------
    // The record-details markup of the type (nStyle 0 Admin, 1 All Details, 2 Notes, 3 User
    // Defined Fields) for a document (0) or text form (1); empty for another type.
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    // The letter template's body: GetSampleFormText of the style.
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    // The body of a sample letter (1 Sample, 2 Change of Address); empty for another style.
    static CString GetSampleFormText(int nStyle);
    // The associated-animals listing form of a code (listing + 4 * order).
    static CString GetAssociatedAnimalsFormText(int nCode);
};

// The contact schema, filled on first use.
CEntConfig& GetContactEntConfig();

// Sort keys: the name sort (Surname, Forenames, Title ascending), and the same three keys of the
// contact a link field of another kind leads to.
void AddContactNameSortOrder(CEntCompareData& order);
void AddContactNameSortKeys(CEntCompareData& order, EField linkField);
// Replaces the search's conditions by the three name conditions of a contact (Title, Forenames,
// Surname equal as a whole text, case ignored; an empty part must be unset), all of them.
void MakeContactNameMatchData(CEntMatchData& search, const CString& title, const CString& forenames,
                              const CString& surname);

// The extra fields of a contact in the exchange file, all of type "string": the full name (not
// written when empty), the address in parts and the country. The exchange-file reader and writer
// declare, write and read them.
struct SContactExtraField {
    int m_nFid;
    const char* m_name;
};
enum EContactExtraFid : int {
    cfid_fullname = 201,
    cfid_street1 = 206,
    cfid_street2 = 207,
    cfid_street3 = 208,
    cfid_city = 209,
    cfid_state = 210,
    cfid_country = 211,
    cfid_postcode = 212,
};
int GetContactExtraExchangeFields(const SContactExtraField*& pFields);

// What the contact's hooks ask of the exchange file's writer: one line out (FALSE when it could
// not be written) and the indent of the lines that follow (+2 or -2, when the writer indents).
struct SContactExchangeWriter {
    std::function<BOOL(const CString& line)> writeLine;
    std::function<void(int nDelta)> indent;
};
// The string form of the named address format of the database; FALSE when it has none.
using ContactAddressFormatLookup = std::function<BOOL(const CString& name, CString& stringForm)>;
// The declarations of the extra fields, one line each; FALSE at the first line not written.
BOOL WriteContactExchangeDeclarations(const SContactExchangeWriter& writer);
// The extra fields of one contact inside its record element: the full name (none when it is
// empty), then a group of the address parts and the country that are not empty.
BOOL WriteContactExchangeRecord(CContactEnt& ent, const SContactExchangeWriter& writer,
                                const ContactAddressFormatLookup& formats);

// What the reader of the exchange file gives the contact's hook besides the record: the values of
// the fids it read, and the import's address and phone helpers.
struct SContactExchangeInput {
    std::map<int, CString> values;  // fid -> text as read
    // The address text, country and format name built from the seven parts (street 1 to 3, city,
    // state, postcode, country).
    std::function<void(const CString (&parts)[7], CString& address, CString& country, CString& format)> formatAddress;
    // The name of the phone format that accepts the number; empty for none.
    std::function<CString(const CString& number)> detectPhoneFormat;
};
// Fills the imported contact from its extra fields: the names from the full name when the record
// has no surname, the address, country and address format where the record has none, and the
// phone formats of the numbers read. TRUE: the record is kept for matching.
BOOL ReadContactExchangeRecord(CContactEnt& ent, const SContactExchangeInput& input);
// Splits a person's full name: the surname is the last word that begins with a letter, a known
// contact title at the front the title, the rest the forenames. FALSE without a surname.
BOOL SplitPersonName(const CString& fullName, CString& surname, CString& title, CString& forenames);
