// What the program exports with each of the animals' stock layouts imports back through an import
// layout of the same columns: the same animals, and each the same in every column of the layout.
#include "foundation/ConfigObjectMapMgr.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"
#include "exchange/text/TextExportWriter.h"
#include "forms/output/AdornedOutputField.h"

#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/records/contact/ContactTestDoc.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The import column that reads what an export column of the animals writes, with the decoding
// its field starts with in the layout dialog; an ignore column for what no field holds (a
// bracket expression).
CString ImportColumnFor(const CReg& reg, const CString& token)
{
    static const struct {
        const char* token;
        EField field;
        EField sub;
    } columns[] = {
        {"<Name>", a_str_name, FIELD_NONE},
        {"<FullTitledName>", x_titledanimal, FIELD_NONE},
        {"<ShortTitle>", a_str_title_short, FIELD_NONE},
        {"<Sex>", a_flag_male, FIELD_NONE},
        {"<RegNo>", a_str_regno, FIELD_NONE},
        {"<DateOfBirth>", a_date_birth, FIELD_NONE},
        {"<Var>", a_str_breeddb_var, FIELD_NONE},
        {"<Breed>", a_str_breeddb_group, FIELD_NONE},
        {"<PictureFileName1>", a_strpath_picture1, FIELD_NONE},
        {"<FatherName>", a_refanimal_father, a_str_name},
        {"<MotherName>", a_refanimal_mother, a_str_name},
        {"<FatherShortTitledName>", a_refanimal_father, x_titledanimal},
        {"<MotherShortTitledName>", a_refanimal_mother, x_titledanimal},
        {"<BreederFullName>", a_refcontact_breeder, x_fullcontactname},
        {"<OwnerFullName>", a_refcontact_owner, x_fullcontactname},
    };
    for (const auto& c : columns)
        if (token == c.token) {
            std::unique_ptr<CImportTextItem> column = CImportTextItem::Create(Column(c.field, c.sub), reg);
            if (!column)
                return CString();
            column->m_strParams = column->m_pPrototype->GetDefaultImportParams(nullptr);
            return column->ToString();
        }
    return "+;1;0;1;1;";  // Ignore Field
}

// The export columns of a layout: its output fields, or the items of its text expansion.
std::vector<CString> ExportColumns(const CExportTextFileLayout& layout)
{
    std::vector<CString> tokens;
    if (layout.m_bUseTextExpansion) {
        const CString& text = layout.m_strTextExpansion;
        int depth = 0, start = 0;
        for (int i = 0; i <= text.GetLength(); ++i) {
            const char c = i < text.GetLength() ? text[i] : ',';
            depth += c == '[' ? 1 : c == ']' ? -1 : 0;
            if (c == ',' && depth == 0) {
                tokens.push_back(text.Mid(start, i - start));
                start = i + 1;
            }
        }
        return tokens;
    }
    for (INT_PTR i = 0; i < layout.m_outputFields.GetSize(); ++i) {
        CAdornedOutputField field;
        if (field.LoadFromString(layout.m_outputFields[i]))
            tokens.push_back(field.GetTokenText());
    }
    return tokens;
}

// The animals in the order of their names, so that two databases list them alike.
std::vector<int> ByName(CReg& reg)
{
    std::vector<int> entries;
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        entries.push_back(e);
    std::sort(entries.begin(), entries.end(), [&](int a, int b) {
        return reg.GetEnt(a)->GetTextFieldVal(a_str_name) < reg.GetEnt(b)->GetTextFieldVal(a_str_name);
    });
    return entries;
}

// A herd of twelve, each with a breeder, whose names hold the delimiter, double quotes and a
// line break; titles, dates, registration numbers and varieties as a breeder keeps them.
void MakeHerd(CContactTestDoc& doc)
{
    const int hill = AddContact(doc, {"Mr", "Tom", "Hill"});
    const int smith = AddContact(doc, {"Mrs", "Ann", "Smith"});
    const struct {
        const char* name;
        int sex, father, mother;  // parents by index into this table, -1 none
        const char* title;
        const char* regNo;
        int year;
    } animals[] = {
        {"Smith, Rex", sex_male, -1, -1, "CH", "R-1", 2018},
        {"Pip \"Junior\"", sex_female, -1, -1, "", "R-2", 2018},
        {"Line\r\nBreak", sex_female, 0, 1, "GR CH", "", 2019},
        {"Kit", sex_male, 0, 1, "", "R,4", 2019},
        {"Ann's Pride", sex_female, 3, 2, "", "", 2020},
        {"Bob", sex_male, 3, 2, "CH", "R-6", 2020},
        {"Cara \"Cee\", the Second", sex_female, 5, 4, "", "R-7", 2021},
        {"Dot", sex_female, 5, 4, "", "", 2021},
        {"Eli", sex_male, 3, 6, "", "R-9", 2022},
        {"Fay", sex_female, 8, 7, "", "", 2022},
        {"Gus", sex_male, 8, 7, "", "R-11", 2023},
        {"Hal", sex_male, 10, 9, "", "", 2023},
    };
    std::vector<int> entries;
    CRegDocBatch batch(&doc, 1);
    for (size_t i = 0; i < std::size(animals); ++i) {
        const auto& a = animals[i];
        CEnt* e = doc.Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, a.name);
        e->SetBOOLFieldVal(a_flag_male, a.sex == sex_male);
        if (a.father >= 0)
            e->SetRefFieldVal(a_refanimal_father, entries[static_cast<size_t>(a.father)]);
        if (a.mother >= 0)
            e->SetRefFieldVal(a_refanimal_mother, entries[static_cast<size_t>(a.mother)]);
        e->SetRefFieldVal(a_refcontact_breeder, i % 2 ? smith : hill);
        if (i % 3 == 0)
            e->SetRefFieldVal(a_refcontact_owner, i % 2 ? hill : smith);
        if (*a.title) {
            CString full, style;
            CTestLookups().FindTitleByShort(a.title, full, style);
            e->SetTextFieldVal(a_str_title_short, a.title);
            e->SetTextFieldVal(a_str_title_full, full);
        }
        e->SetTextOrNullStr(a_str_regno, a.regNo);
        e->SetTextFieldVal(a_str_breeddb_var, i % 2 ? "Self Black" : "Dutch, Red");
        e->SetDateFieldVal(a_date_birth, a.year, 3, 4 + static_cast<int>(i));
        entries.push_back(e->GetEntryNo());
        doc.Animals().AddNewEnt(e);
    }
    batch.End(1, 0, 0);
}

}  // namespace

TEST(StockLayoutRoundTripTest, EveryStockLayoutsFileImportsBackWithEveryRecordAndFieldEqual)
{
    CContactTestDoc source;
    MakeHerd(source);
    CReg& herd = source.Animals();
    ASSERT_GT(CreateDefaultExportLayouts(herd), 0);
    const CMapStringToString& layouts = herd.GetListManager(CReg::listExportLayouts)->m_definitions;
    int nLayouts = 0, nUnquoted = 0;
    for (POSITION pos = layouts.GetStartPosition(); pos;) {
        CString name, definition;
        layouts.GetNextAssoc(pos, name, definition);
        SCOPED_TRACE(name.GetString());
        CImportReport report;
        CExportTextFileLayout layout;
        ASSERT_TRUE(LoadExportLayout(layouts, name, layout, report));
        ++nLayouts;
        nUnquoted += QuoteOfKind(layout.m_nQuoteKind, layout.m_strOtherQuote) == 0;
        const CString written = ExportTextToString(herd, ByName(herd), layout, report);

        // The import layout of the same columns, with the layout's delimiter and quotation.
        CContactTestDoc target;
        CImportTextFileLayout columns;
        columns.m_nDelimiterKind = layout.m_nDelimiterKind;
        columns.m_strOtherDelimiter = layout.m_strOtherDelimiter;
        columns.m_nQuoteKind = layout.m_nQuoteKind;
        columns.m_strOtherQuote = layout.m_strOtherQuote;
        columns.m_bIgnoreHeaderLine = !layout.m_bUseTextExpansion && layout.m_bIncludeHeadings;
        for (const CString& token : ExportColumns(layout))
            columns.m_columns.Add(ImportColumnFor(target.Animals(), token));

        CImportScript script;
        CTestLookups lookups;
        CImportReport imported;
        CImportContext context(target, script, imported, "herd.csv", &lookups);
        context.m_options.bAutomaticMode = TRUE;
        CImportTextFileSettings settings;
        ASSERT_TRUE(RunTextImport(context, breg_animals, settings, columns,
                                  reinterpret_cast<const BYTE*>(written.GetString()),
                                  static_cast<size_t>(written.GetLength())))
            << imported.Format().GetString();
        EXPECT_EQ(target.Animals().GetEntCount(), herd.GetEntCount()) << written.GetString();
        CImportReport again;
        EXPECT_EQ(ExportTextToString(target.Animals(), ByName(target.Animals()), layout, again), written);
    }
    EXPECT_EQ(nLayouts, 4);
    EXPECT_EQ(nUnquoted, 2);  // the text expansions quote only what needs it
}
