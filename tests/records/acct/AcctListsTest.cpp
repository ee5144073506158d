// The accounts configuration, the VAT codes and the breeding database's one-name lists.
#include "platform/base/Archive.h"
#include "platform/base/File.h"

#include "foundation/PackedArray.h"
#include "foundation/PromptException.h"

#include "breeding/document/OneNameLists.h"
#include "records/acct/AcctConfig.h"

#include "tests/records/acct/AcctTestDoc.h"

#include <gtest/gtest.h>

namespace {
// Version 0 is written by the configuration itself and has to come back equal. Version 1 is
// written by hand with the same sequence of values, so only its version number can be the reason
// it is refused.
TEST(AcctConfig, StoresItsFourMembersAndRefusesAnotherVersion)
{
    CAcctConfig config;
    EXPECT_TRUE(config.m_bAutoInvoiceNumbers);
    EXPECT_EQ(config.m_dwNextInvoiceNumber, 1u);
    EXPECT_FALSE(config.m_bVATEnabled);
    // All four members are moved off their defaults, so a member left out of the stored form would
    // show in the comparison.
    config.m_bAutoInvoiceNumbers = FALSE;
    config.m_dwNextInvoiceNumber = 4711;
    config.m_bVATEnabled = TRUE;
    config.m_strVATNumber = "GB 999";

    const CString path = TempFolder("acct-config") + "/config.bin";
    for (WORD version : {WORD(0), WORD(1)}) {
        SCOPED_TRACE(version);
        {
            // The block closes the file before it is opened again for reading.
            CFile f(path, CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&f, CArchive::store);
            if (version == 0)
                config.Serialize(ar);
            else
                ar << version << BYTE(1) << DWORD(9) << BYTE(1) << CString("X");
            // Closing the archive writes out what it still buffers, which has to happen while the
            // file is open.
            ar.Close();
        }
        CFile f(path, CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        CAcctConfig back;
        // Differs from both the stored number and the default, so a load that leaves the member
        // untouched is noticed on either path.
        back.m_strVATNumber = "stale";
        if (version == 0) {
            back.Serialize(ar);
            EXPECT_TRUE(back == config);
        } else {
            try {
                back.Serialize(ar);
                // Reached only when no exception came; without it the test would pass over a
                // version that was accepted.
                ADD_FAILURE() << "version 1 was read";
            } catch (CPromptException& e) {
                EXPECT_EQ(e.m_nStringId, 10008u);
                CString text;
                e.GetErrorMessage(text);
                EXPECT_GE(text.Find("Corrupt file (unsupported accounting config data format)"), 0);
            }
            EXPECT_TRUE(back == CAcctConfig());  // the defaults, not half a configuration
        }
    }
    // Cut short after the version: the load fails and leaves the defaults.
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        // The version and the first flag only; the number, the second flag and the text are
        // missing.
        ar << WORD(0) << BYTE(0);
        ar.Close();
    }
    {
        CFile f(path, CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        CAcctConfig back;
        // The default is TRUE, and the cut-short file holds 0 for this flag too. The final
        // comparison thus fails if the load keeps either the old value or the part it managed to
        // read.
        back.m_bAutoInvoiceNumbers = FALSE;
        bool bThrown = false;
        try {
            back.Serialize(ar);
        } catch (CException&) {
            bThrown = true;
        }
        EXPECT_TRUE(bThrown);
        EXPECT_TRUE(back == CAcctConfig());
    }
    // Gives the current number and then moves on: 4711 is returned and 4712 is next.
    EXPECT_STREQ(config.TakeNextInvoiceNumber(), "4711");
    EXPECT_EQ(config.m_dwNextInvoiceNumber, 4712u);
}

// CreateDefaults runs here on codes that already exist. It has to repair only what cannot be read:
// the standard code keeps its edited 17.5 %, while the zero-rated one, overwritten with "garbage",
// comes back as "Z (0%)".
TEST(VATCodes, DefaultsAreMadeOnceAndEditsSurvive)
{
    CAcctTestDoc t;
    CConfigObjectMapMgr& codes = t.VATCodes();
    EXPECT_EQ(codes.m_definitions.GetCount(), 4);
    CVATCode code;
    ASSERT_TRUE(FindVATCode(codes, VATCODE_EXEMPT, code));
    EXPECT_STREQ(code.GetSummary(), "E (0%)");
    ASSERT_TRUE(FindVATCode(codes, VATCODE_STANDARD, code));
    EXPECT_STREQ(code.GetSummary(), "S (20%)");

    // The user's rate stays; an unreadable fixed code is made again.
    t.SetStandardRate("17.5");
    codes.m_definitions.SetAt(VATCODE_ZERO_RATED, "garbage");
    codes.CreateDefaults(0);
    ASSERT_TRUE(FindVATCode(codes, VATCODE_STANDARD, code));
    EXPECT_STREQ(code.GetRateText(), "17.5%");
    // The stored text is a packed array of three items: the marker "a", the code and the rate.
    CString stored;
    codes.m_definitions.Lookup(VATCODE_STANDARD, stored);
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(stored, items));
    ASSERT_EQ(items.GetSize(), 3);
    EXPECT_STREQ(items[0], "a");
    EXPECT_STREQ(items[1], "S");
    EXPECT_STREQ(items[2], "17.5%");
    ASSERT_TRUE(FindVATCode(codes, VATCODE_ZERO_RATED, code));
    EXPECT_STREQ(code.GetSummary(), "Z (0%)");

    // Only "a" with exactly three items reads.
    CStringArray four;
    for (LPCTSTR s : {"a", "S", "20%", "x"})
        four.Add(s);
    EXPECT_FALSE(code.LoadFromString(PackStringArray(four)));
    // The four cannot be deleted or renamed, but their code and rate may be edited.
    CStringArray undeletable, fixed;
    codes.GetUndeletableNames(undeletable);
    // An ASSERT, because element 0 is read next.
    ASSERT_EQ(undeletable.GetSize(), 4);
    EXPECT_STREQ(undeletable[0], VATCODE_STANDARD);
    codes.GetFixedNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 0);
}

// The names are kept with their terms already expanded, so a lookup has to use the expanded form,
// as the loop does with ExpandTerms.
TEST(OneNameLists, ANewDatabaseHasTheDefaultNamesWithTheCurrentTerms)
{
    CAcctTestDoc t;
    const struct {
        int nList;
        int nCount;
        const char* aName;
        int nId;
    } lists[] = {
        {pvlist_expensetypes, 12, "~Child~/~Animal~ Purchase", 57},
        {pvlist_incometypes, 6, "Prize Money", 58},
        {pvlist_jabtypes, 3, "Bacterial Podermatitis", 59},
        {pvlist_showclassplacings, 12, "vhc", -1},
        {pvlist_showclasstypes, 11, "~Child~", -1},
        {pvlist_showkinds, 7, "All ~Breed~", -1},
        {pvlist_showstatuses, 5, "Sanction", -1},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.aName);
        CConfigObjectMapMgr& mgr = *t.m_doc.GetPvList(l.nList);
        EXPECT_EQ(mgr.m_definitions.GetCount(), l.nCount);
        // Set to 0, which no row expects, so a lookup that leaves it unwritten cannot match.
        int id = 0;
        ASSERT_TRUE(mgr.m_ids.Lookup(ExpandTerms(l.aName), id));
        EXPECT_EQ(id, l.nId);
    }
    CStringArray fixed;
    t.m_doc.GetPvList(pvlist_expensetypes)->GetFixedNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 7);
    // The array still holds the seven names of the expense types; the count of 0 needs
    // GetFixedNames to clear it first.
    t.m_doc.GetPvList(pvlist_jabtypes)->GetFixedNames(fixed);
    EXPECT_EQ(fixed.GetSize(), 0);
}

// The lists treat CreateDefaults differently. Expense and income types are completed name by name,
// the other two only when they hold nothing at all.
TEST(OneNameLists, ExpenseAndIncomeDefaultsReturnOtherListsFillOnlyWhenEmpty)
{
    CAcctTestDoc t;
    CConfigObjectMapMgr& expense = *t.m_doc.GetPvList(pvlist_expensetypes);
    CConfigObjectMapMgr& income = *t.m_doc.GetPvList(pvlist_incometypes);
    CConfigObjectMapMgr& placings = *t.m_doc.GetPvList(pvlist_showclassplacings);
    CConfigObjectMapMgr& jabs = *t.m_doc.GetPvList(pvlist_jabtypes);
    // A name has an entry in both maps, so both are removed to make it truly gone.
    expense.m_definitions.RemoveKey("Travel");
    expense.m_ids.RemoveKey("Travel");
    expense.m_definitions.SetAt("Food", "unreadable");
    income.m_definitions.SetAt("Interest", "unreadable");
    placings.RemoveAll();
    // One entry after emptying the list: enough to count as filled, so the default placings must
    // not return and the count stays at 1.
    placings.m_definitions.SetAt("Best in show", COneNameEntry().SaveToString());
    jabs.RemoveAll();
    expense.CreateDefaults(0);
    income.CreateDefaults(0);
    placings.CreateDefaults(0);
    jabs.CreateDefaults(0);
    CString stored;
    EXPECT_TRUE(expense.m_definitions.Lookup("Travel", stored));  // a deleted default returns
    EXPECT_TRUE(expense.m_definitions.Lookup("Food", stored));
    EXPECT_STREQ(stored, "unreadable");  // expense types keep what is stored
    EXPECT_TRUE(income.m_definitions.Lookup("Interest", stored));
    // The stored text was "unreadable" before the call; that it loads now shows the entry was
    // written anew.
    EXPECT_TRUE(CIncomeType().LoadFromString(stored));  // income types rewrite it
    EXPECT_EQ(placings.m_definitions.GetCount(), 1);    // not empty: left alone
    EXPECT_EQ(jabs.m_definitions.GetCount(), 3);        // emptied: filled again
}
}  // namespace
