// The offer of list columns after an import: asked once, only after an import that was kept;
// an empty register shows just the imported fields, one that held records keeps its columns and
// gains the new ones, and a new animal register's pop-up lists show what came in.
#include "database/EntConfig.h"
#include "database/RegIndex.h"

#include "exchange/import/ImportColumns.h"

#include "tests/exchange/text/TextImportTestSupport.h"

#include <gtest/gtest.h>

namespace {

class CColumnsScript : public CImportScript {
public:
    BOOL AskDisplayImportedColumns() override
    {
        ++m_nAsked;
        return m_bYes;
    }
    BOOL m_bYes = TRUE;
    int m_nAsked = 0;
};

std::vector<EField> Fields(const CRegIndexColItemArray& columns)
{
    std::vector<EField> out;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        out.push_back(columns[i].m_field);
    return out;
}

BOOL Has(const CRegIndexColItemArray& columns, EField field)
{
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        if (columns[i].m_field == field)
            return TRUE;
    return FALSE;
}

// The kind's column fields the import wrote, in the kind's order.
std::vector<EField> Expected(CReg& reg, const std::vector<EField>& written)
{
    std::vector<EField> out;
    const CFieldArray& columns = reg.GetConfig()->m_columns;
    for (INT_PTR i = 0; i < columns.GetSize(); ++i)
        if (std::find(written.begin(), written.end(), columns[i]) != written.end())
            out.push_back(columns[i]);
    return out;
}

const std::string kCsv = "Name,Father,Colour\nKid,Sire,Agouti\nSire,,Cream\n";

CImportTextFileLayout Layout()
{
    return CsvLayout({Column(a_str_name), Column(a_refanimal_father, a_str_name), Column(a_str_breeddb_coatcolour)});
}

CImportedColumns Imported(const CImportOutcome& outcome)
{
    return {outcome.importedFields, outcome.regWasEmpty};
}

TEST(ImportColumnsTest, AnEmptyRegisterShowsTheImportedFields)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    CRegIndexColItemArray popupBefore;
    popupBefore.Copy(reg.m_popupColumns);
    CImportRun run;
    ASSERT_TRUE(run.Run(doc, Layout(), kCsv)) << run.report.Format().GetString();
    ASSERT_TRUE(run.outcome.regWasEmpty[breg_animals]);
    const std::vector<EField> expected = Expected(reg, run.outcome.importedFields[breg_animals]);
    ASSERT_FALSE(expected.empty());

    CColumnsScript script;
    EXPECT_TRUE(OfferImportedColumns(doc, Imported(run.outcome), script));
    EXPECT_EQ(script.m_nAsked, 1);
    EXPECT_EQ(Fields(reg.m_typicalColumns), expected);
    // Every list shows them, except where a list hides a column on purpose (the inbreeding table
    // hides the variety, which the colour given also fills).
    for (int i = 0; i < reg.GetIndexCount(); ++i)
        for (EField f : expected)
            EXPECT_TRUE(Has(reg.GetIndex(i)->m_columns, f) || Has(reg.GetIndex(i)->m_excludedColumns, f))
                << reg.GetIndex(i)->m_strName.GetString() << " " << f;
    // The pop-up columns keep only the custom ones and the imported fields.
    for (INT_PTR i = 0; i < reg.m_popupColumns.GetSize(); ++i) {
        const EField f = reg.m_popupColumns[i].m_field;
        EXPECT_TRUE(f == FIELD_NONE || std::find(expected.begin(), expected.end(), f) != expected.end()) << f;
    }
    for (INT_PTR i = 0; i < popupBefore.GetSize(); ++i) {
        if (popupBefore[i].IsCustom() ||
            std::find(expected.begin(), expected.end(), popupBefore[i].m_field) != expected.end()) {
            EXPECT_TRUE(Has(reg.m_popupColumns, popupBefore[i].m_field));
        }
    }
}

TEST(ImportColumnsTest, ARegisterWithRecordsKeepsItsColumnsAndGainsTheNewOnes)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    CImportRun first;
    ASSERT_TRUE(first.Run(doc, CsvLayout({Column(a_str_name)}), "Name\nOld\n"));
    CRegIndexColItemArray typical;
    typical.Add(CRegIndexColItem(a_str_name));
    reg.SetTypicalColumns(typical);
    CRegIndexColItemArray popup;
    popup.Copy(reg.m_popupColumns);

    CImportRun run;
    ASSERT_TRUE(run.Run(doc, Layout(), kCsv));
    EXPECT_FALSE(run.outcome.regWasEmpty[breg_animals]);
    CColumnsScript script;
    OfferImportedColumns(doc, Imported(run.outcome), script);
    std::vector<EField> expected = {a_str_name};
    for (EField f : Expected(reg, run.outcome.importedFields[breg_animals]))
        if (f != a_str_name)
            expected.push_back(f);
    EXPECT_EQ(Fields(reg.m_typicalColumns), expected);
    EXPECT_EQ(Fields(reg.m_popupColumns), Fields(popup));
}

TEST(ImportColumnsTest, NoLeavesTheColumnsAndARolledBackImportOffersNothing)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    const std::vector<EField> before = Fields(reg.m_typicalColumns);
    CImportRun run;
    ASSERT_TRUE(run.Run(doc, Layout(), kCsv));
    CColumnsScript no;
    no.m_bYes = FALSE;
    EXPECT_FALSE(OfferImportedColumns(doc, Imported(run.outcome), no));
    EXPECT_EQ(no.m_nAsked, 1);
    EXPECT_EQ(Fields(reg.m_typicalColumns), before);

    // Cancelled at the first record: nothing kept, nothing offered.
    CAnimalTestDoc other;
    CImportRun cancelled;
    cancelled.options.bAutomaticMode = FALSE;
    cancelled.script.m_steps.push_back(Step(CImportStep::Cancel));
    ASSERT_FALSE(cancelled.Run(other, Layout(), kCsv));
    CColumnsScript yes;
    EXPECT_FALSE(OfferImportedColumns(other, Imported(cancelled.outcome), yes));
    EXPECT_EQ(yes.m_nAsked, 0);
}

}  // namespace
