// Output fields, report columns and report layouts: their stored forms, the standard layouts
// of the record kinds and the register's list of layouts.
#include "foundation/PackedArray.h"

#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocPrefs.h"
#include "forms/ReportLayout.h"
#include "forms/output/AdornedOutputField.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/support/PackedStrings.h"

#include <gtest/gtest.h>

namespace {

// Checks that output fields, columns and layouts survive being packed into strings, and that each
// register's list offers the expected standard layouts. A layout keeps its columns and its group
// fields as packed strings, so this helper unpacks them one by one to give the tests plain names
// to compare. The first tests work on free-standing objects, while those on the fixture need a
// database whose registers already have their layout lists. Preferences are changed only inside a
// scope, since they affect how measurements are written and how tax layouts are named.
std::vector<CString> Names(const CReportLayout& layout, BOOL bGroups = FALSE)
{
    std::vector<CString> names;
    const CStringArray& texts = bGroups ? layout.m_groupFields : layout.m_outputFields;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CReportLayoutOutputField f;
        EXPECT_TRUE(f.LoadFromString(texts[i]));
        names.push_back(f.m_strName);
    }
    return names;
}

}  // namespace

TEST(AdornedOutputFieldTest, StoredFormsReadAndWrite)
{
    // A first-version text has no labels; saving it writes the current version.
    CAdornedOutputField f;
    // The first item is the version letter. An "a" text has three items and is written back as "b"
    // with five, the last two being the empty labels.
    ASSERT_TRUE(f.LoadFromString(Pack({"a", "Notes", Pack({"cnv=1"})})));
    EXPECT_EQ(f.m_strName, "Notes");
    ASSERT_EQ(f.m_parameters.GetSize(), 1);
    EXPECT_EQ(f.GetTokenText(), "<Notes,cnv=1>");
    EXPECT_EQ(f.SaveToString(), Pack({"b", "Notes", Pack({"cnv=1"}), "", ""}));

    f.m_strAltLabel = "Remarks";
    CAdornedOutputField back;
    ASSERT_TRUE(back.LoadFromString(f.SaveToString()));
    EXPECT_TRUE(back.IsEqual(f));

    // Besides plain junk, these are a known version with one item too few or too many, an unknown
    // version letter, and a parameter list that does not unpack.
    const CString bad[] = {"",
                           "junk",
                           Pack({"a", "Notes"}),
                           Pack({"b", "Notes", "", "", "", ""}),
                           Pack({"c", "Notes", ""}),
                           Pack({"a", "Notes", "\x01not packed"})};
    for (const CString& text : bad) {
        CAdornedOutputField g;
        // Filled beforehand to show that a failed load clears the object instead of leaving its
        // old contents.
        g.m_strName = "kept?";
        EXPECT_FALSE(g.LoadFromString(text)) << text;
        EXPECT_TRUE(g.m_strName.IsEmpty());
    }

    // A custom column prints its own text.
    CAdornedOutputField custom;
    custom.SetOutputText("Total: <Fee>");
    EXPECT_TRUE(custom.IsCustom());
    EXPECT_EQ(custom.GetTokenText(), "Total: <Fee>");
}

TEST(ReportLayoutTest, ColumnsAndLayoutsReadBackUnderAnyUnit)
{
    CReportLayoutOutputField column;
    column.m_strName = "Sex";
    column.m_width.SetFromDouble(0.75);
    CReportLayout layout;
    layout.m_outputFields.Add(column.SaveToString());
    layout.m_strPrinterConfig = "Default-Landscape";
    layout.m_bGroupNewPage = TRUE;
    CString stored;
    {
        // Millimetres apply to the saving only. The loading below runs outside this scope, so 2.54
        // mm has to come back as 0.1 inch through the unit written in the text, not through the
        // current preference.
        CPrefScope mm("MeasurementUnits", 1);
        stored = layout.SaveToString();
        // A gap of 0.1 inch is written as 2.54 mm while millimetres are the unit.
        CStringArray items;
        ASSERT_TRUE(UnpackStringArray(stored, items));
        // Fatal, because item 7 is read next and item 10 is removed or replaced further down.
        ASSERT_EQ(items.GetSize(), 11);
        EXPECT_EQ(items[7], "2.54 mm");
    }
    CReportLayout back;
    ASSERT_TRUE(back.LoadFromString(stored));
    EXPECT_TRUE(back.IsEqual(layout));
    EXPECT_DOUBLE_EQ(back.m_gapX.ToDouble(), 0.1);
    CReportLayoutOutputField backColumn;
    ASSERT_TRUE(backColumn.LoadFromString(back.m_outputFields[0]));
    EXPECT_DOUBLE_EQ(backColumn.m_width.ToDouble(), 0.75);
    EXPECT_TRUE(backColumn.IsEqual(column));

    // Only the exact item counts of each version read.
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(stored, items));
    // The stored layout has 11 items, so these copies with 10 and 12 must both fail.
    CStringArray shorter, longer;
    shorter.Copy(items);
    shorter.RemoveAt(10);
    longer.Copy(items);
    longer.Add("t");
    EXPECT_FALSE(back.LoadFromString(PackStringArray(shorter)));
    EXPECT_FALSE(back.LoadFromString(PackStringArray(longer)));
    EXPECT_FALSE(back.LoadFromString(Pack({"a", "x", "y"})));
    // The qualified call saves just the base class part, which a column nests as its second item.
    // A number with two decimal points fails the load, unlike the texts without digits below.
    EXPECT_FALSE(backColumn.LoadFromString(Pack({"a", column.CAdornedOutputField::SaveToString(), "1.2.5 in", "f"})));

    // A measurement without digits reads as 0.
    for (const char* width : {"", " in", "mm", "wide"}) {
        ASSERT_TRUE(backColumn.LoadFromString(Pack({"a", column.CAdornedOutputField::SaveToString(), width, "f"})))
            << width;
        EXPECT_TRUE(backColumn.m_width.IsZero()) << width;
    }
    // Item 7 is the horizontal gap and item 10 the balance width. Neither text has a digit, so the
    // layout still loads, with both at zero.
    items[7] = "";
    items[10] = " cm";
    ASSERT_TRUE(back.LoadFromString(PackStringArray(items)));
    EXPECT_TRUE(back.m_gapX.IsZero());
    EXPECT_TRUE(back.m_balanceWidth.IsZero());
}

TEST(ReportLayoutTest, FirstVersionReadsItsHeadingsSwitch)
{
    // Only a lower-case "n" switches headings off. Any other text tried here, even "f", leaves
    // them on.
    const struct {
        LPCTSTR headings;
        BOOL expected;
    } cases[] = {{"n", FALSE}, {"N", TRUE}, {"no", TRUE}, {"f", TRUE}, {"t", TRUE}};
    for (const auto& c : cases) {
        CReportLayout layout;
        ASSERT_TRUE(layout.LoadFromString(
            Pack({"a", "Default-Landscape", Pack({}), c.headings, "f", "0.2 in", "0.3 in", "t", "2 in"})))
            << c.headings;
        EXPECT_EQ(layout.m_bHeadings, c.expected) << c.headings;
        EXPECT_FALSE(layout.m_bGridLines);
        EXPECT_FALSE(layout.m_bGroupNewPage);
        EXPECT_EQ(layout.m_groupFields.GetSize(), 0);
        EXPECT_DOUBLE_EQ(layout.m_gapY.ToDouble(), 0.3);
    }
}

TEST(ReportLayoutTest, SetFieldsAndTheAnimalsExtraColumns)
{
    const CReportLayout::SFieldEntry table[] = {{"ShortTitledName", 2}, {"Type", 1}, {"Sex", 0.5}};
    CReportLayout layout;
    // The field named last moves from the columns to the group fields. With an empty name, all
    // three stay columns in table order.
    layout.SetFields(table, 3, "Type");
    EXPECT_EQ(Names(layout), (std::vector<CString>{"ShortTitledName", "Sex"}));
    EXPECT_EQ(Names(layout, TRUE), (std::vector<CString>{"Type"}));
    layout.SetFields(table, 3, "");
    EXPECT_EQ(Names(layout), (std::vector<CString>{"ShortTitledName", "Type", "Sex"}));
    EXPECT_EQ(layout.m_groupFields.GetSize(), 0);

    CReportLayout empty;
    // A null prefix adds plain Type and RegNo. "Father" is put in front of both names, and the new
    // columns go after those already present.
    MakeDefaultReportLayout(empty, nullptr);
    EXPECT_EQ(Names(empty), (std::vector<CString>{"Type", "RegNo"}));
    CReportLayoutOutputField type;
    ASSERT_TRUE(type.LoadFromString(empty.m_outputFields[0]));
    EXPECT_DOUBLE_EQ(type.m_width.ToDouble(), 1.5);
    // Nothing checks for fields already there.
    MakeDefaultReportLayout(empty, "Father");
    EXPECT_EQ(Names(empty), (std::vector<CString>{"Type", "RegNo", "FatherType", "FatherRegNo"}));
}

class ReportLayoutListTest : public ::testing::Test {
protected:
    // Before the database is made, which makes the registers' lists.
    static void SetUpTestSuite() { InstallReportLayouts(); }
    void SetUp() override { MakeEmptyDatabase(m_doc, m_host); }
    // Returns the register's own list manager, not a copy, so a test's changes stay in the
    // document until the next test gets a new one.
    CConfigObjectMapMgr& List(int nReg) { return *m_doc.GetReg(nReg)->GetListManager(CReg::listReportLayouts); }
    // Declared before the document, so it is constructed first and destroyed last.
    CPvTestHost m_host;
    CPvDoc m_doc;
};

TEST_F(ReportLayoutListTest, EveryKindHasItsStandardLayouts)
{
    ASSERT_NE(dynamic_cast<CReportLayoutMapMgr*>(&List(breg_animals)), nullptr);
    EXPECT_EQ(List(breg_animals).m_definitions.GetCount(), 30);
    EXPECT_EQ(List(breg_contacts).m_definitions.GetCount(), 8);

    CString text;
    ASSERT_TRUE(List(breg_contacts).m_definitions.Lookup("Main Details, grouped by country", text));
    CReportLayout grouped;
    ASSERT_TRUE(grouped.LoadFromString(text));
    EXPECT_EQ(grouped.m_strPrinterConfig, "Default-Landscape");
    EXPECT_EQ(Names(grouped, TRUE), (std::vector<CString>{"Country"}));

    // The animal's main details end in its breed and registration number.
    CReportLayout main;
    ASSERT_TRUE(List(breg_animals).m_definitions.Lookup("Main Details", text));
    ASSERT_TRUE(main.LoadFromString(text));
    EXPECT_EQ(Names(main), (std::vector<CString>{"ShortTitledName", "Sex", "DateOfBirth", "FatherShortTitledName",
                                                 "MotherShortTitledName", "Type", "RegNo"}));
    // A grouped variant leaves out the column it groups by.
    ASSERT_TRUE(List(breg_appts).m_definitions.Lookup("Main Details, grouped by date", text));
    ASSERT_TRUE(main.LoadFromString(text));
    // The object still held the animal columns, so finding Time in front shows that loading
    // replaces the columns and does not append to them.
    EXPECT_EQ(Names(main).front(), "Time");

    // Standard layouts are neither deleted nor renamed.
    CStringArray internal;
    List(breg_contacts).GetUndeletableNames(internal);
    // The same number as the whole contact list above, so each of its standard layouts is
    // protected.
    EXPECT_EQ(internal.GetSize(), 8);
    CStringArray fixed;
    List(breg_contacts).GetFixedNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 0);
}

TEST_F(ReportLayoutListTest, DefaultsLeaveTheUsersChangesAlone)
{
    CConfigObjectMapMgr& list = List(breg_contacts);
    list.m_definitions.SetAt("Notes", "changed");
    list.m_definitions.RemoveKey("Counts");
    // Making the defaults again fills in missing names only: "Counts" returns after its removal,
    // while the altered "Notes" keeps its text.
    list.CreateDefaults(0);
    CString text;
    ASSERT_TRUE(list.m_definitions.Lookup("Notes", text));
    EXPECT_EQ(text, "changed");
    EXPECT_TRUE(list.m_definitions.Lookup("Counts", text));
}

TEST_F(ReportLayoutListTest, AccountsNameTheirTaxLayoutsAfterThePreference)
{
    CEntConfig& config = *m_doc.GetReg(breg_accts)->GetConfig();
    // Applies the preference first, then empties both lists and clears the made flag, so that the
    // names found afterwards come from this run alone.
    auto remake = [&](int nVAT) {
        CPrefScope vat("TaxIsVAT", nVAT);
        ApplyPvPrefs();
        config.m_defaultReportLayouts.RemoveAll();
        config.m_standardReportLayoutNames.RemoveAll();
        config.m_bReportLayoutsMade = FALSE;
        MakeStandardReportLayouts(config, breg_accts);
    };
    // Each name ends in a semicolon so that a search can pin its end: "Main Details (VAT);" does
    // not match "Main Details (VAT), grouped by contact;".
    auto names = [&] {
        CString all;
        for (INT_PTR i = 0; i < config.m_standardReportLayoutNames.GetSize(); ++i)
            all += config.m_standardReportLayoutNames[i] + ";";
        return all;
    };
    remake(1);
    EXPECT_NE(names().Find("Main Details (VAT);"), -1);
    EXPECT_NE(names().Find("Main Details (Non-VAT), grouped by contact;"), -1);
    EXPECT_EQ(names().Find("(Tax)"), -1);
    remake(0);
    EXPECT_NE(names().Find("Main Details (Tax);"), -1);
    // The bare word also covers "(Non-VAT)", so neither form of the name may remain.
    EXPECT_EQ(names().Find("VAT"), -1);
}

TEST_F(ReportLayoutListTest, LabelsComeFromTheRecordKind)
{
    CReg& animals = *m_doc.GetReg(breg_animals);
    CAdornedOutputField f;
    f.m_strName = "ShortTitledName";
    const CString label = f.GetDefaultLabel(animals);
    // "Custom" is the answer for a field that is not recognised, so this proves the name was
    // really looked up before its label is used below.
    EXPECT_NE(label, "Custom");
    f.m_strAltLabel = "Cavy";
    EXPECT_EQ(f.GetListText(animals), label + " ('Cavy')");
    EXPECT_EQ(f.GetLabel(animals), "Cavy");
    f.m_strName.Empty();
    EXPECT_EQ(f.GetDefaultLabel(animals), "Custom");
    // A value of the linked breeder: the link's label, then the contact kind's.
    const CString breeder = GetOutputFieldLabel("BreederFullName", animals);
    // The first comma must sit exactly where the link's long label ends; a label of seven letters
    // would put it at index 7.
    EXPECT_EQ(breeder.Find(", "), int(animals.GetFieldLongLabel(animals.FindFieldByKey("Breeder")).GetLength()));
    EXPECT_EQ(GetOutputFieldLabel("BreederNoSuchValue", animals), "Custom");
    CReportLayoutOutputField column;
    column.m_strName = "Sex";
    // No width was set, so the 1 in shown is a new column's default. The second list text leaves
    // the width out.
    EXPECT_EQ(column.GetListText(animals), column.GetDefaultLabel(animals) + ", 1 in");
    EXPECT_EQ(column.GetListText2(animals), column.GetDefaultLabel(animals));
}
