// The stock text forms fit their paper: printed for a sample record on the stock portrait paper,
// none asks whether to print lines too long for the page, and each shows its widest line whole,
// in a smaller size of the form's font where the line would not fit. A user's own form with the
// same text keeps the question.
#include "database/RegDocBatch.h"
#include "registers/FormMapMgr.h"

#include "forms/TextForm.h"

#include "SampleForms.h"

#include <gtest/gtest.h>

namespace {

class StockTextFormsFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }

    // The longest line of the form's text for the record.
    CString LongestLine(CReg& reg, int entry, const CString& name)
    {
        CString definition;
        CTextForm form;
        EXPECT_TRUE(LookUpTextFormDefinition(reg, name, TRUE, definition) && form.LoadFromString(definition)) << name;
        CStringArray lines;
        MakeTextFormLines(ExpandTextFormTemplate(reg, entry, form.m_strText), form.m_data.m_nMaxLineLength, lines);
        CString longest;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            if (lines[i].GetLength() > longest.GetLength())
                longest = lines[i];
        return longest;
    }

    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_F(StockTextFormsFitTest, TheWideStockTextFormsFitTheirPaperAndTheUsersOwnKeepTheQuestion)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const struct {
        int reg;
        const char* form;
    } kWide[] = {
        {breg_animals, "Ancestors - 4 G Analysis, By Name"},
        {breg_animals, "Ancestors - 8 G Analysis, By % Of Blood"},
        {breg_animals, "Descendants - 1 G Analysis, By Date Of Birth (Direct Descendants)"},
        {breg_animals, "Descendants - 1 G Analysis, By Name (Direct Descendants)"},
        {breg_animals, "Descendants - 4 G Analysis, By Closest Descendant"},
        {breg_animals, "Descendants - 4 G Analysis, By Name"},
        {breg_animals, "Descendants - Reverse Pedigrees - 1 G By Date Of Birth (Direct Descendants)"},
        {breg_animals, "Descendants - Reverse Pedigrees - 1 G By Name (Compact) (Direct Descendants)"},
        {breg_animals, "Descendants - Reverse Pedigrees - 4 G By Date Of Birth"},
        {breg_animals, "Descendants - Reverse Pedigrees - 4 G By Name (Compact)"},
        {breg_matings, "Ancestors - 4 G Analysis, By Name"},
        {breg_matings, "Descendants - 4 G Analysis, By Name"},
        {breg_trialmatings, "Ancestors - 4 G Analysis, By Name"},
        {breg_trialmatings, "Descendants - 4 G Analysis, By Name"},
    };
    int n = 0;
    for (const auto& w : kWide) {
        const sampleforms::SKindCase* pKind = nullptr;
        for (const sampleforms::SKindCase& k : sampleforms::kKinds)
            if (k.reg == w.reg)
                pKind = &k;
        ASSERT_NE(pKind, nullptr);
        CReg& reg = m_db.Reg(w.reg);
        const int entry = m_db.FindRecord(*pKind);
        ASSERT_NE(entry, ENTRY_NONE) << pKind->kind;
        const std::string where = std::string(pKind->kind) + ": " + w.form;
        ASSERT_TRUE(IsStockTextForm(reg, w.form)) << where;
        const CString longest = LongestLine(reg, entry, w.form);
        const sampleforms::SPrinted printed =
            m_db.ShowAndPrint(w.reg, FORMTYPE_TEXT, w.form, entry, "wide-" + std::to_string(n++));
        EXPECT_TRUE(printed.asked.empty()) << where << ": " << (printed.asked.empty() ? "" : printed.asked[0]);
        EXPECT_TRUE(sampleforms::Shows(printed.text, longest.GetString()))
            << where << " does not show its longest line whole: " << longest.GetString() << "\n"
            << printed.text;
    }

    // The stock analysis as the user's own form, copied under a name of their own, and changed
    // in its place: the question is asked, once.
    CReg& animals = m_db.Reg(breg_animals);
    const int entry = m_db.FindRecord(sampleforms::kKinds[1]);
    const CString stock = "Ancestors - 4 G Analysis, By Name";
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(animals, stock, TRUE, definition));
    CTextForm changed;
    ASSERT_TRUE(changed.LoadFromString(definition));
    changed.m_data.m_strTitle = "My analysis";
    auto& own = animals.GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions;
    own.SetAt("Ancestors - My Analysis", definition);
    own.SetAt(stock, changed.SaveToString());
    for (const CString& name : {CString("Ancestors - My Analysis"), stock}) {
        EXPECT_FALSE(IsStockTextForm(animals, name)) << name.GetString();
        const sampleforms::SPrinted printed =
            m_db.ShowAndPrint(breg_animals, FORMTYPE_TEXT, name, entry, "own-" + std::to_string(n++));
        ASSERT_EQ(printed.asked.size(), 1u) << name.GetString();
        EXPECT_NE(printed.asked[0].find("too long for the available page width"), std::string::npos);
    }
}
