// The form templates the record kinds get from the forms: the animal's registration, the gene
// probabilities forms, and the hub as a breeding database meets it (its form lists and their
// "How To Add New ..." reminders).
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/FormHierarchy.h"
#include "registers/Reg.h"

#include "forms/DocForm.h"
#include "forms/DocFormMapMgr.h"
#include "forms/GeneProbabilityForms.h"
#include "forms/KindFormTemplates.h"
#include "forms/StockForms.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"
#include "records/RegisterNumbers.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {
CString ObjectName(const CEntConfig& config, int type, const char* display)
{
    CString object;
    if (!config.FindSampleForm(type, display, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &object))
        return "(none)";
    return object;
}

int CountRowsOf(const CEntConfig& config, int type, const char* templateName)
{
    int n = 0;
    for (int i = 0; i < config.GetSampleFormCount(type); ++i) {
        CString name;
        config.GetSampleFormRow(type, i, &name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        n += name == templateName;
    }
    return n;
}
}  // namespace

TEST(KindFormTemplatesTest, TheAnimalRegistersItsTemplatesWithTheirSampleForms)
{
    CEntConfig config;
    RegisterAnimalFormTemplates(config);
    EXPECT_NE(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Hutch Card"), nullptr);
    EXPECT_NE(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Merge"), nullptr);
    EXPECT_NE(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Gene Probabilities"), nullptr);
    EXPECT_NE(config.FindFormTemplate(FORMTYPE_TEXT, "Custom Form"), nullptr);
    EXPECT_NE(config.FindFormTemplate(FORMTYPE_TEXT, "Gene Probabilities"), nullptr);

    // The hutch card's samples are titled; the default style's "Details" is its row.
    const CString hutch = "Hutch Card - " + DescribeStyleOptions(2) + " - Details";
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, hutch), CString("Hutch Card - Details"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, hutch + "+Picture"), CString("Hutch Card - Details, Picture"));
    // The pedigree's named variants on its header layouts; one is the default sample form.
    const CString grid = "Pedigree - " + DescribeStyleOptions(0x42) + " - Table, Logo+Details - 3 G";
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, grid), CString("Pedigree - 3 G Grid, Logo, Inbreeding"));
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), CString("Pedigree - 3 G Grid, Logo, Inbreeding"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT,
                         "Pedigree - " + DescribeStyleOptions(0x22) + " - Table, Logo+Details+Signature - 5 G"),
              CString("Pedigree - 5 G Grid, Logo, Signature, Reg. No.s"));
    // The stock forms.
    EXPECT_EQ(config.CountStockForms(FORMTYPE_DOCUMENT), STOCK_FORM_COUNT);
    // Nine page counts of the merge template, from "1 page".
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Merge"), 9);
    // 42 families of 7 forms (2 to 8 generations) in both form types, four of them titled.
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Gene Probabilities"), 294);
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_TEXT, "Gene Probabilities"), 294);
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Gene Probabilities - All Genes - Polygenes - 4 G"),
              CString("Mendelian Genetics - Document Forms - Gene Probabilities, Polygenes"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Gene Probabilities - All Genes - Alleles Present - 4 G"),
              CString("Mendelian Genetics - Gene Probabilities, Alleles Present"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Gene Probabilities - Other Genes - Polygenes - 8 G"), CString());
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Gene Probabilities - Other Genes - Polygenes - 9 G"),
              CString("(none)"));

    // A category is what a template's description starts with, before " - ".
    CString plural, singular, help = "x";
    ASSERT_TRUE(LookupRegisteredFormCategory(config, "Hutch Card", plural, singular, help));
    EXPECT_EQ(plural, CString("Hutch Cards"));
    EXPECT_EQ(singular, CString("Hutch Card"));
    EXPECT_TRUE(help.IsEmpty());
    ASSERT_TRUE(LookupRegisteredFormCategory(config, "Mendelian Genetics", plural, singular, help));
    EXPECT_EQ(plural, CString("Forms"));
    EXPECT_FALSE(LookupRegisteredFormCategory(config, "hutch card", plural, singular, help));
    EXPECT_FALSE(LookupRegisteredFormCategory(config, "Document Forms", plural, singular, help));
}

TEST(GeneProbabilityFormsTest, TheSampleTextNamesTheParentsAndEndsInTheToken)
{
    // Sample 24 with 8 generations: the disease genes, alleles present.
    const CString text = MakeGeneProbabilitiesFormText("<FullTitledName>", FORMTYPE_TEXT, 24, "8");
    EXPECT_EQ(text.Find(ExpandTerms("<FullTitledName> ~GeneInheritanceProbabilities~ ~BasedOn~ 8 ~Generations~ "
                                    "~of~ ~Ancestors~\r\n~Category~: ~Disease~ ~Genes~, ~Alleles~ ~Present~\r\n")),
              0);
    EXPECT_NE(text.Find(ExpandTerms("~Father~: <FatherFullTitledName>\r\n[e,[m~FullBreed~]: %\r\n,[m<FatherType>]]")),
              -1);
    EXPECT_NE(text.Find("[m<MotherCarriedTraits>]]\r\n \r\n<GeneInheritanceProbabilities,8,1,5,1,1>\r\n"), -1);

    struct Case {
        int index;
        const char* generations;
        const char* start;
        const char* token;
    } cases[] = {
        {0, "1", "<T> ~GeneInheritanceProbabilities~ ~BasedOn~ 1 ~Generation~ ",
         "<GeneInheritanceProbabilities,1,1,1,1,1>"},
        {5, "3", "<T> ~GeneInheritanceProbabilities~ ~BasedOn~ 3 ~Generations~ ",
         "<GeneInheritanceProbabilities,3,1,1,3,4>"},
        {34, "2", "<T>", "<GeneInheritanceProbabilities,2,1,7,2,1>"},  // the Breed genes' polygenes
        {41, "2", "<T>", "<GeneInheritanceProbabilities,2,1,6,3,4>"},
        {42, "4", "<T>", "<GeneInheritanceProbabilities,4,1,1,3,1>"},  // beyond the samples
    };
    for (const Case& c : cases) {
        const CString t = MakeGeneProbabilitiesFormText("<T>", FORMTYPE_DOCUMENT, c.index, c.generations);
        EXPECT_EQ(t.Find(ExpandTerms(c.start)), 0) << c.index;
        EXPECT_NE(t.Find(c.token), -1) << c.index << t.GetString();
    }
    EXPECT_NE(MakeGeneProbabilitiesFormText("<T>", FORMTYPE_TEXT, 42, "4").Find(ExpandTerms("~Category~: \r\n")), -1);
}

TEST(GeneProbabilityFormsTest, ASampleFormOfEitherTypeCarriesTheText)
{
    CEntConfig config;
    RegisterGeneProbabilitiesFormTemplates(config, {"~Mating~"});
    CFormTemplate* pDoc = config.FindFormTemplate(FORMTYPE_DOCUMENT, "Gene Probabilities");
    CFormTemplate* pText = config.FindFormTemplate(FORMTYPE_TEXT, "Gene Probabilities");
    ASSERT_TRUE(pDoc && pText);
    const CString expected = MakeGeneProbabilitiesFormText("~Mating~", FORMTYPE_DOCUMENT, 24, "8");

    CString definition;
    int number = -1;
    pDoc->GenerateFormDefinition(0, nullptr, *pDoc->CreateChoice("", 24), definition, number, "8");
    EXPECT_EQ(number, GENE_PROBABILITIES_TEMPLATE);
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(definition));
    auto* pBox = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->m_simpleData.m_strText, expected);

    pText->GenerateFormDefinition(0, nullptr, *pText->CreateChoice("", 24), definition, number, "8");
    CTextForm text;
    ASSERT_TRUE(text.LoadFromString(definition));
    EXPECT_EQ(text.m_strText, expected);
}

TEST(KindFormTemplatesTest, ABreedingDatabaseListsTheAnimalsFormsWithTheirReminders)
{
    PedivarRegisterResources();
    RegisterDocFormLists();
    InstallTextForms();
    InstallKindFormTemplates();
    CPvTestHost host;
    CPvDoc doc;
    doc.SetHost(&host);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(doc.OnNewDocument());
    }
    CReg& animals = *doc.GetReg(breg_animals);
    // A stock form listed without a definition of its own is made from the kind's table.
    CDocForm stock;
    EXPECT_TRUE(stock.LoadFromString(
        animals.GetSampleFormItemTextByName(FORMTYPE_DOCUMENT, "Inbreeding Analysis - Coefficient To 8 G")));
    CString definition;
    EXPECT_TRUE(animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup("Hutch Card - Details", definition));
    CFormHierarchy& tree = animals.GetFormHierarchy();
    // Sample forms are listed by their titles: "Mendelian Genetics - Gene Probabilities, Polygenes".
    for (const char* group : {"Hutch Card", "Mendelian Genetics"}) {
        CFormHierarchyNode* pGroup = nullptr;
        for (auto& child : tree.GetRoot().m_children)
            if (child->m_strText == group)
                pGroup = child.get();
        ASSERT_NE(pGroup, nullptr) << group;
        const CFormHierarchyNode& reminder = *pGroup->m_children.back();
        CString title;
        ASSERT_TRUE(tree.GetNodeInfo(reminder.m_nId, nullptr, nullptr, &title, nullptr)) << group;
        EXPECT_EQ(title, CString("New ") + (CString(group) == "Hutch Card" ? "Hutch Card" : "Form"));
    }
    // The kinds without templates list nothing.
    EXPECT_EQ(doc.GetReg(breg_contacts)->GetFormHierarchy().GetNodeCount(), 0);
    CFormHierarchy::RegisteredCategoryLookup() = nullptr;
}
