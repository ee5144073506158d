// Sample data and the population analysis test data of a new database.
#include "breeding/document/SampleData.h"

#include "platform/base/Folders.h"

#include "foundation/MsgBox.h"
#include "foundation/NamedMaps.h"
#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "database/RegDocSettings.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocLookups.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include <ctime>

namespace {
// The calendar year in local time, which the sample birth dates are counted back from.
int CurrentYear()
{
    const time_t now = time(nullptr);
    struct tm local {};
    // The result goes into the caller's own struct, so no static buffer of the C library is shared
    // with other code.
    localtime_r(&now, &local);
    // tm_year counts from 1900: a value of 124 gives 2024.
    return local.tm_year + 1900;
}

// Stores the year as decimal text, because the map holds strings that are put in place of
// references such as ~Y1~.
void SetYear(CNamedStringMap& map, LPCTSTR name, int year)
{
    CString text;
    text.Format("%d", year);
    map.SetAt(name, text);
}

// The twenty animals of the test data: born, name, sex, father, mother, attributes.
const LPCTSTR kTestAnimals[20][6] = {
    {"01/02/~Y1~", "~h1s1~", "t", "", "", ""},
    {"04/03/~Y1~", "~h1d1~", "f", "", "", "Available"},
    {"06/04/~Y2~", "~h2s~", "t", "~h1s1~", "~h1d1~", "Available"},
    {"09/02/~Y2~", "~h2d~", "f", "~h1s1~", "~h1d1~", "Available"},
    {"05/03/~Y3~", "~h3s~", "t", "~h2s~", "~h2d~", "Available"},
    {"05/03/~Y3~", "~h3d~", "f", "~h2s~", "~h2d~", "Available"},
    {"06/09/~Y4~", "~h4s1~", "t", "~h3s~", "~h1d1~", "Available"},
    {"02/07/~Y4~", "~h4s2~", "t", "~h1s1~", "~h3d~", "Available"},
    {"01/01/~Y1~", "~n1s1~", "t", "", "", ""},
    {"02/02/~Y1~", "~n1d1~", "f", "", "", ""},
    {"03/03/~Y1~", "~n1s2~", "t", "", "", ""},
    {"04/04/~Y1~", "~n1d2~", "f", "", "", ""},
    {"05/05/~Y2~", "~n2d~", "f", "~n1s1~", "~n1d1~", "Available"},
    {"06/06/~Y2~", "~n2s~", "t", "~n1s2~", "~n1d2~", "Available"},
    {"07/07/~Y3~", "~n3s~", "t", "~n2s~", "~n2d~", ""},
    {"08/08/~Y3~", "~n3d~", "f", "~n2s~", "~n2d~", ""},
    {"02/03/~Y4~", "~uid~", "f", "~n1s2~", "~h1d1~", "Bad"},
    {"04/05/~Y4~", "~gid~", "f", "~h1s1~", "~n1d1~", "Good"},
    {"08/08/~Y4~", "~mydam~", "f", "", "", "Available"},
    {"09/09/~Y4~", "~myotherdam~", "f", "", "~h1d1~", "Available"},
};

// The keys are the references used in kTestAnimals. An animal's name and its children's parent
// columns use the same key, so both expand to the same text: ~h1s1~ is "Handsome Oak" as a name
// and as a father. A new animal with a key needs a row here as well.
const LPCTSTR kTestNames[][2] = {
    {"h1s1", "Handsome Oak"}, {"h1d1", "Pretty Maple"}, {"h2s", "Strong Willow"}, {"h2d", "Frenzied Fir"},
    {"h3s", "Sturdy Cedar"},  {"h3d", "Princess Pine"}, {"h4s1", "Yellow Yew"},   {"h4s2", "Solid Sycamore"},
    {"n1s1", "Horace"},       {"n1d1", "Helen"},        {"n1s2", "John"},         {"n1d2", "Alison"},
    {"n2d", "Susan"},         {"n2s", "Martin"},        {"n3s", "Bernie"},        {"n3d", "Diana"},
    {"uid", "Bad Hillary"},   {"gid", "Good Jenny"},    {"mydam", "Mydam"},       {"myotherdam", "Myotherdam"},
};

// The test data's columns: the attributes, the parents and the inbreeding coefficient twice.
void AddTestColumns(CRegIndexColItemArray& columns, EField attributes)
{
    columns.Add(CRegIndexColItem(attributes));
    columns.Add(CRegIndexColItem(a_refanimal_father));
    columns.Add(CRegIndexColItem(a_refanimal_mother));
    columns.Add(CRegIndexColItem::Custom("~ShortInbreedingCoefficient~", "<InbreedingCoefficient>"));
    columns.Add(CRegIndexColItem::Custom("~InbreedingCoefficient~", "<InbreedingCoefficient,14>"));
}

// The first user-defined text field of the animal kind.
EField FirstUserTextField(const CEntConfig& cfg)
{
    // Walks the user-defined fields in their configured order and takes the first that is also a
    // text field. Without one, g_str_u1 is used, so the caller gets a field either way.
    for (INT_PTR i = 0; i < cfg.m_userDefined.GetSize(); ++i)
        if (cfg.m_textFields.Contains(cfg.m_userDefined[i]))
            return cfg.m_userDefined[i];
    return g_str_u1;
}
}  // namespace

// Each pair is stored before the next is expanded, so a value can refer to a name from an earlier
// pair or an earlier call, but finds nothing in the map for a later one. The loop stops at the
// shorter array, so an unpaired name or value is ignored.
void AddSampleValues(CNamedStringMap& map, const CStringArray& names, const CStringArray& values)
{
    for (INT_PTR i = 0; i < names.GetSize() && i < values.GetSize(); ++i) {
        CString value;
        ExpandTerms(values[i], value, &map, nullptr, '!', '!');
        map.SetAt(names[i], value);
    }
}

// Fills one map with years, contacts, lookup values and the artwork folder, then lets each record
// kind that has an adder create its records from it.
void CPvDoc::AddSampleData()
{
    CNamedStringMap values(1009);
    const int year = CurrentYear();
    // Y1 is the latest year here: in 2024, Y1 is 2023 and Y4 is 2020.
    SetYear(values, "Y1", year - 1);
    SetYear(values, "Y2", year - 2);
    SetYear(values, "Y3", year - 3);
    SetYear(values, "Y4", year - 4);
    CStringArray names, texts, added;
    // The contact values go in before the lookup values, so the lookup values can refer to them.
    GetSampleContactValues(GetSampleContactTableForCountry(), names, texts);
    AddSampleValues(values, names, texts);
    GetPvDocLookupSampleValues(names, texts, added);
    AddSampleValues(values, names, texts);
    // Set after both lists have been expanded, so the folder is in the map for the record kinds
    // but not for the values above.
    values.SetAt("InstDir", GetProgramArtworkFolder());

    {
        // The block ends the batch before the message below opens, so no bulk change is pending
        // while the user reads it.
        CRegDocBatch batch(this, changes_bulk);
        // The index must be valid both for the document's registers and for the table of record
        // kinds. A kind without an adder is skipped.
        for (int r = 0; r < GetRegCount() && r < PVDOC_REG_COUNT; ++r)
            if (auto pfnAdd = GetPvDocRecordKind(r).pfnAddSampleRecords)
                pfnAdd(*this, *GetReg(r), values);
        // Adding the samples is not to count as changes, so the counters of all registers go back
        // to zero, including those that got no samples.
        for (int r = 0; r < GetRegCount(); ++r)
            GetReg(r)->m_nChangeCounter = 0;
        batch.Commit();
    }

    // The user is told about entries added to the standard lists, since these are not part of the
    // sample records themselves.
    if (added.GetSize() > 0) {
        const BOOL bOne = added.GetSize() == 1;
        CString text;
        text.Format("NOTE: ~AppName~ just added the following %s to the standard ~breed~/~animaltitle~ lists - purely "
                    "for the purpose of the sample data:\n\n",
                    bOne ? "~breed~/~animaltitle~" : "~breeds~/~animaltitles~");
        for (INT_PTR i = 0; i < added.GetSize(); ++i)
            text += added[i] + "\n";
        text.AppendFormat("\nOnce you're finished with the sample data you can remove %s if you like - use the "
                          "Configure menu.",
                          bOne ? "this entry" : "these entries");
        // The whole text is expanded at once, which also resolves the terms in the plural and
        // singular wording. Passing it through "%s" keeps a percent sign in an entry from being
        // read as a format.
        InfoMsg(nullptr, "%s", ExpandTerms(text));
    }
    m_bSampleData = TRUE;
}

// Adds three indexes that search the attributes field, then the twenty animals whose attributes
// they look for, and last sets the columns of the default index.
void CPvDoc::AddAnalysisTestData()
{
    CReg& reg = *GetReg(breg_animals);
    const CEntConfig& cfg = *reg.GetConfig();
    const EField attributes = FirstUserTextField(cfg);
    reg.m_namedStrings.SetAt(GetFieldKey(attributes), "Attributes\nAttributes\nAttributes\nAttributes\n0");

    // Title and search pattern. The patterns must match the attribute texts in the last column of
    // kTestAnimals, or the index stays empty: "Bad" finds the animal ~uid~.
    static const LPCTSTR kIndexes[][2] = {
        {"Available", "Available"}, {"Influence Desired", "Good"}, {"Influence Unwanted", "Bad"}};
    for (const auto& def : kIndexes) {
        CEntMatchData search;
        auto* pCondition = new CTextFieldMatchData(attributes, fcond_specific);
        pCondition->m_nFlags = 7;  // contains, ignoring case
        pCondition->m_strPattern = def[1];
        search.AddCondition(pCondition);
        CEntCompareData order;
        AddNameSortKey(order);
        CRegIndexColItemArray columns;
        AddTestColumns(columns, attributes);
        CRegIndexDef d;
        // Made anew on each turn, after the previous index was added, so the register can take
        // that one's name into account.
        d.m_strName = reg.MakeUniqueIndexName();
        d.m_strTitle = def[0];
        d.m_pCompareData = &order;
        d.m_pMatchData = &search;
        d.m_pColumns = &columns;
        reg.AddIndex(new CRegIndex(&reg, d), 0);
    }

    CNamedStringMap values(10);
    const int year = CurrentYear();
    // The years run the other way from AddSampleData, with Y1 the earliest: in 2024, Y1 is 2017,
    // Y2 2019, Y3 2021 and Y4 2023. The parents in kTestAnimals rely on this to be born before
    // their offspring.
    SetYear(values, "Y4", year - 1);
    SetYear(values, "Y3", year - 3);
    SetYear(values, "Y2", year - 5);
    SetYear(values, "Y1", year - 7);
    for (const auto& n : kTestNames)
        values.SetAt(n[0], n[1]);

    // The order must be that of the columns in kTestAnimals, because the texts carry no field
    // names.
    CFieldArray fields;
    for (EField f : {a_date_birth, a_str_name, a_flag_male, a_refanimal_father, a_refanimal_mother, attributes})
        fields.Add(f);
    // The table is flattened row by row, so the text of animal r and column c is at r * 6 + c: the
    // father of animal 2 is at 15, "~h1s1~".
    CStringArray texts;
    for (const auto& row : kTestAnimals)
        for (LPCTSTR text : row)
            texts.Add(text);

    CRegDocBatch batch(this, changes_bulk);
    // The 20 is the number of rows in kTestAnimals and has to change with it; with six fields it
    // accounts for 120 texts.
    reg.AddSampleRecords(&values, fields, texts, 20, nullptr);
    reg.m_nChangeCounter = 0;
    if (CRegIndex* pDefault = reg.FindIndex("")) {
        CRegIndexColItemArray columns;
        columns.Add(CRegIndexColItem(a_str_name));
        columns.Add(CRegIndexColItem(a_flag_male));
        AddTestColumns(columns, attributes);
        // Set as the current and as the default columns, so going back to the defaults keeps the
        // test layout.
        pDefault->SetColumns(columns);
        pDefault->m_defaultColumns.Copy(columns);
    }
    GetSettings()->SetRegInt(breg_animals, "AncHighlight", 2);
    batch.Commit();
    m_bSampleData = TRUE;
}
