// The animal title database: its record kind, linked fields, standard set, sample titles and
// program-wide instance.
#include "breeding/TitleDoc.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/EntFieldTable.h"
#include "database/RegIndexColItem.h"
#include "registers/Reg.h"

#include "breeding/LookupDatabase.h"
#include "breeding/LookupStandardSet.h"
#include "breeding/TitleHighLight.h"

IMPLEMENT_DYNCREATE(CTitleEnt, CLookupEnt)

namespace {
// The style field has no flags: no table walk touches it, but a picked entry copies it.
const LinkedFieldDef s_linkedFields[] = {
    {a_str_title_full, 0xA, IDC_TITLE_FULL},
    {a_str_title_short, 0xA, IDC_TITLE_SHORT},
    {a_str_title_highlightstyle, 0, IDC_TITLE_HIGHLIGHTSTYLE},
    {0, 0, 0},
};

// In registration order, which is the order of the values of a stored record.
const SFieldDef s_fields[] = {
    {a_str_title_full, "FullTitle", "~FullAnimalTitle~", nullptr, nullptr, fdk_text, 0, fldUniqueLookupName},
    {a_str_title_short, "ShortTitle", "~AnimalTitle~", nullptr, nullptr, fdk_text, 0, fldUniqueLookupName},
    {a_str_title_highlightstyle, "TitleHighlightStyle", "~AnimalTitle~ ~HighlightStyle~", nullptr, "~HighlightStyle~",
     fdk_text, 0, fldPlain},
    {l_flag_user, "UserDefined", "User Defined", nullptr, nullptr, fdk_yesno, 0, fldHiddenDefaultNo},
};

void BuildTitleEntConfig(CEntConfig& c)
{
    c.m_strKindKey = "Title";
    c.m_pEntClass = RUNTIME_CLASS(CTitleEnt);
    // The closing 0 ends the list of fields, as it does in the other field lists here.
    c.m_extraFields.SetFields(a_str_title_full, a_str_title_short, 0);
    c.m_wKindAttributes = 0;
    c.m_nKindAttributeNumber = 103;
    c.m_kindCodeByte = 0x99;
    c.SetFieldListWithUserFields(FALSE, a_str_title_full, a_str_title_short, a_str_title_highlightstyle, 0);
    RegisterFieldDefs(c, s_fields);
    c.m_primaryField = a_str_title_full;
    // The terms are expanded while the schema is built, which happens once; a term changed later
    // does not alter these names.
    c.m_strSingularName = ExpandTerms("~animal~") + " " + ExpandTerms("~animaltitle~");
    c.m_strPluralName = ExpandTerms("~animal~") + " " + ExpandTerms("~animaltitles~");
    c.m_strTitleColumnHeading = ExpandTerms("~FullAnimalTitle~");
    c.SetShortTitleTemplate("<FullTitle>");
    // Left to the end, when the fields are registered and the primary field is set.
    c.BuildIndexes();
}
}  // namespace

// ---- The record kind ------------------------------------------------------------------------------

CEntConfig& GetTitleEntConfig()
{
    // Built at the first call and never deleted, so references to the schema stay valid until the
    // program ends, even while other static objects are destroyed.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        BuildTitleEntConfig(*c);
        return c;
    }();
    return *pConfig;
}

void InitTitleEntFields()
{
    // Called for its side effect of building the schema; the returned reference is not needed.
    // Repeating the whole function does no harm, as the schema is built once and the text
    // functions are merely set again.
    GetTitleEntConfig();
    // Animals name the styles their titles are printed in.
    InstallTitleHighlightTexts();
}

void CTitleEnt::CreateStandardIndexes(CReg* pReg)
{
    CRegIndexColItemArray columns;
    // The index columns are the two titles; the highlight style is not among them.
    columns.AppendFields(a_str_title_full, a_str_title_short, 0);
    CreateLookupIndexes(pReg, a_str_title_full, a_str_title_short, FIELD_NONE, columns);
}

void CTitleEnt::AddStandardColumns(CRegIndexColItemArray& columns)
{
    for (int field : {a_str_title_full, a_str_title_short, a_str_title_highlightstyle})
        if (columns.FindField(static_cast<EField>(field)) < 0)
            columns.Add(CRegIndexColItem(static_cast<EField>(field)));
}

// ---- The document ----------------------------------------------------------------------------------

const LinkedFieldDef* GetTitleLinkedFields()
{
    return s_linkedFields;
}

CLookupStandardSet& GetTitleStandardSet()
{
    // A set of one option never shows its prompt.
    static CLookupStandardSet set("StandardTitles.txt",
                                  ExpandTerms("Please select from the following ~animal~ ~animaltitles~."));
    return set;
}

// Fetching the schema for the base class builds it if need be, so a document can be created before
// InitTitleEntFields has run.
CTitleDoc::CTitleDoc() : CLookupDoc(&GetTitleEntConfig(), FILE_NAME, s_linkedFields, a_str_title_full)
{
    // The document is given the address of the shared set, not a set of its own.
    AddStandardSet("Standard", &GetTitleStandardSet());
}

CTitleDoc::~CTitleDoc() = default;

void CTitleDoc::InitNewEnt(CEnt* pEnt)
{
    // A null record is ignored.
    if (pEnt)
        pEnt->SetTextFieldVal(a_str_title_highlightstyle, "Default");
}

void CTitleDoc::GetSampleDataTable(CStringArray& keys, CStringArray& values, CStringArray& addedNames)
{
    CStringArray titles;
    // Two titles are requested because the loop below reads titles[0] and titles[1].
    GetSampleEntTexts(titles, 2, a_str_title_full, addedNames);
    keys.RemoveAll();
    values.RemoveAll();
    for (int n = 1; n <= 30; ++n) {
        CString key;
        key.Format("animal%dtitle", n);
        keys.Add(key);
        CString value;
        if (n == 5 || n == 11)
            value = titles[0];
        else if (n == 8 || n == 13)
            value = titles[1];
        // The value is added even when empty, as it is for 26 of the 30 animals, so that both
        // arrays stay in step: keys[4] is "animal5title" and values[4] is its title.
        values.Add(value);
    }
}

// ---- The program-wide instance ------------------------------------------------------------------------

CTitleDoc* GetTitleDatabase()
{
    // The instance keeps ownership and the result may be null. A pointer obtained here must not be
    // used after DeleteTitleDatabase, which destroys the document.
    return LookupDatabaseInstance<CTitleDoc>().get();
}

void EnsureTitleDatabaseOpen()
{
    EnsureLookupDatabaseOpen<CTitleDoc>();
}

void DeleteTitleDatabase()
{
    LookupDatabaseInstance<CTitleDoc>().reset();
}

std::unique_ptr<CTitleDoc> OpenTitleDatabaseCopy()
{
    return OpenLookupDatabaseCopy<CTitleDoc>();
}

// Takes ownership of the copy: the caller's pointer is given up whether or not the replacement
// succeeds.
BOOL ReplaceTitleDatabase(std::unique_ptr<CTitleDoc> pCopy)
{
    return ReplaceLookupDatabase(std::move(pCopy));
}

BOOL AddTitleDataFileEntry(LPCTSTR pszFullTitle, LPCTSTR pszShortTitle, int n, const LinkedFieldItem* pItems)
{
    if (AddLookupDataFileEntry<CTitleDoc>(a_str_title_full, pszFullTitle, a_str_title_short, pszShortTitle, n, pItems))
        return TRUE;
    // The user is told of the failure here, so a caller that gets FALSE need not report it again.
    WarningMsg(nullptr, 0, "Failed to update ~animaltitle~ database");
    return FALSE;
}
