// The form templates the record kinds get from the forms: the animal's registration, the gene
// probabilities forms, and the hub as a breeding database meets it (its form lists and their
// "How To Add New ..." reminders).
#include "platform/base/MessageBox.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/RegDocBatch.h"
#include "registers/FormHierarchy.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"

#include "breeding/document/PvDocKinds.h"
#include "forms/CareFormTemplates.h"
#include "forms/DescendantsTemplates.h"
#include "forms/DocForm.h"
#include "forms/DocFormMapMgr.h"
#include "forms/FieldCodeListings.h"
#include "forms/GeneProbabilityForms.h"
#include "forms/KindFormTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/RecordDetailsTemplates.h"
#include "forms/ReversePedigree.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalDetailsLayouts.h"
#include "records/animal/AnimalTexts.h"
#include "records/animal/forms/AnimalFormTemplates.h"
#include "records/animal/forms/AnimalStockForms.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Titles are looked up through this helper. "(none)" means that no sample form has this display
// name, while an empty string means that the form exists but has no title, so the tests can tell
// the two apart.
CString ObjectName(const CEntConfig& config, int type, const char* display)
{
    CString object;
    // The null arguments are results the caller does not want; only the last one, the title, is
    // taken.
    if (!config.FindSampleForm(type, display, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &object))
        return "(none)";
    return object;
}

// Counts the sample form rows of one form type that come from the named template. The comparison
// adds 0 or 1 per row, so an unknown template gives 0.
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

// The kind's templates of the form type, in registration order.
std::vector<std::string> TemplateNames(const CEntConfig& config, int type)
{
    std::vector<std::string> names;
    for (int n = 0; n < config.GetFormTemplateCount(type); ++n)
        names.push_back(config.GetFormTemplate(type, n)->GetName().GetString());
    return names;
}

// Where the name stands in the list; -1 when it is missing.
int IndexOf(const std::vector<std::string>& names, const char* name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return int(i);
    // As -1 is below every position, a check that a name stands after an earlier one also fails
    // when the name is missing.
    return -1;
}
}  // namespace

// Registration is tested on a bare configuration, with no document or register behind it. The
// lookups go by display name and compare the title found, so a change to a style description or to
// a title shows up here.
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
    // The display name is template, style description and layout, joined by " - ". An option is
    // appended with "+" in the display name and appears after a comma in the title:
    // "Details+Picture" becomes "Details, Picture".
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, hutch), CString("Hutch Card - Details"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, hutch + "+Picture"), CString("Hutch Card - Details, Picture"));
    // The pedigree's named variants on its header layouts; one is the default sample form.
    const CString grid = "Pedigree - " + DescribeStyleOptions(0x42) + " - Table, Logo+Details - 3 G";
    // The same title must come back twice: from the lookup by display name here, and as the
    // default sample form of the document type below.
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
    // 42 families times 7 generation counts is 294, the same in both form types because each
    // sample is offered as a document and as text.
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_TEXT, "Gene Probabilities"), 294);
    // The document and the text form of a family have different titles: the document's has
    // "Document Forms" as a middle part, which the text's lacks.
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Gene Probabilities - All Genes - Polygenes - 4 G"),
              CString("Mendelian Genetics - Document Forms - Gene Probabilities, Polygenes"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Gene Probabilities - All Genes - Alleles Present - 4 G"),
              CString("Mendelian Genetics - Gene Probabilities, Alleles Present"));
    // An untitled family: the form is found and its title is empty. With 9 generations, one past
    // the largest count of 8, nothing is found at all, hence "(none)" below.
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Gene Probabilities - Other Genes - Polygenes - 8 G"), CString());
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Gene Probabilities - Other Genes - Polygenes - 9 G"),
              CString("(none)"));

    // A category is what a template's description starts with, before " - ".
    CString plural, singular, help = "x";
    // The help text was set to "x" before this call, so finding it empty afterwards proves that
    // the lookup writes it, and does not merely leave it alone.
    ASSERT_TRUE(LookupRegisteredFormCategory(config, "Hutch Card", plural, singular, help));
    EXPECT_EQ(plural, CString("Hutch Cards"));
    EXPECT_EQ(singular, CString("Hutch Card"));
    EXPECT_TRUE(help.IsEmpty());
    ASSERT_TRUE(LookupRegisteredFormCategory(config, "Mendelian Genetics", plural, singular, help));
    EXPECT_EQ(plural, CString("Forms"));
    // The lookup is case-sensitive, so the lower-case name finds nothing. "Document Forms" fails
    // for another reason: it occurs only in the middle of a description, and a category is the
    // first part.
    EXPECT_FALSE(LookupRegisteredFormCategory(config, "hutch card", plural, singular, help));
    EXPECT_FALSE(LookupRegisteredFormCategory(config, "Document Forms", plural, singular, help));
}

// The sample number selects gene category and kind of result, and the generations arrive as text.
// The cases check both ends of the text: the title line it starts with and the token that the
// program later expands into the probabilities.
TEST(GeneProbabilityFormsTest, TheSampleTextNamesTheParentsAndEndsInTheToken)
{
    // Sample 24 with 8 generations: the disease genes, alleles present.
    const CString text = MakeGeneProbabilitiesFormText("<FullTitledName>", FORMTYPE_TEXT, 24, "8");
    // A position of 0 means that the text starts with these lines. The expected text goes through
    // ExpandTerms because the words between tildes are terms, already replaced in the generated
    // text.
    EXPECT_EQ(text.Find(ExpandTerms("<FullTitledName> ~GeneInheritanceProbabilities~ ~BasedOn~ 8 ~Generations~ "
                                    "~of~ ~Ancestors~\r\n~Category~: ~Disease~ ~Genes~, ~Alleles~ ~Present~\r\n")),
              0);
    EXPECT_NE(text.Find(ExpandTerms("~Father~: <FatherFullTitledName>\r\n[e,[m~FullBreed~]: %\r\n,[m<FatherType>]]")),
              -1);
    // The first number of the token repeats the generations asked for, here 8.
    EXPECT_NE(text.Find("[m<MotherCarriedTraits>]]\r\n \r\n<GeneInheritanceProbabilities,8,1,5,1,1>\r\n"), -1);

    // The samples run in groups of six per gene category, as the tokens show. Numbers 0 and 24 are
    // both multiples of six and end in "1,1"; 5 and 41 both leave a remainder of 5 and end in
    // "3,4". The last two categories are not in numerical order: 34 = 5*6+4 gives 7 in third
    // place, and 41 = 6*6+5 gives 6. Case 0 also covers the singular "Generation".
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
    // Number 42 is one past the last sample. It still gives a text, but no category is named, so
    // the line ends straight after the colon and space.
    EXPECT_NE(MakeGeneProbabilitiesFormText("<T>", FORMTYPE_TEXT, 42, "4").Find(ExpandTerms("~Category~: \r\n")), -1);
}

// Follows sample 24 through the whole path: choice, form definition, loaded form. The text must
// arrive unchanged both in the document form's text box and as the body of the text form.
TEST(GeneProbabilityFormsTest, ASampleFormOfEitherTypeCarriesTheText)
{
    CEntConfig config;
    RegisterGeneProbabilitiesFormTemplates(config, {"~Mating~"});
    CFormTemplate* pDoc = config.FindFormTemplate(FORMTYPE_DOCUMENT, "Gene Probabilities");
    CFormTemplate* pText = config.FindFormTemplate(FORMTYPE_TEXT, "Gene Probabilities");
    ASSERT_TRUE(pDoc && pText);
    // Made for the document type but compared with both forms below, so the test also requires
    // that the text does not depend on the form type.
    const CString expected = MakeGeneProbabilitiesFormText("~Mating~", FORMTYPE_DOCUMENT, 24, "8");

    CString definition;
    // Starts at a value no template is expected to return, so the check below shows that the call
    // set it.
    int number = -1;
    pDoc->GenerateFormDefinition(0, nullptr, *pDoc->CreateChoice("", 24), definition, number, "8");
    EXPECT_EQ(number, GENE_PROBABILITIES_TEMPLATE);
    CDocForm form;
    // The definition is a string that has to load again as a form; the test checks what a user
    // would get, not the string itself.
    ASSERT_TRUE(form.LoadFromString(definition));
    // The cast gives null both when no box is called "Text" and when that box is of another class,
    // so the one check after it covers both.
    auto* pBox = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->m_simpleData.m_strText, expected);

    pText->GenerateFormDefinition(0, nullptr, *pText->CreateChoice("", 24), definition, number, "8");
    CTextForm text;
    ASSERT_TRUE(text.LoadFromString(definition));
    EXPECT_EQ(text.m_strText, expected);
}

// Checks the path from the installed templates to the lists a user sees in a new database: a stock
// form made on demand, a stored sample definition, and the form tree with its reminders.
TEST(KindFormTemplatesTest, ABreedingDatabaseListsTheAnimalsFormsWithTheirReminders)
{
    // The registrations and hooks have to be in place before the document is made, because a
    // database takes the kinds' forms while it is being built.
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
    // The text returned for the name must load as a document form, which an empty or damaged
    // definition would not.
    EXPECT_TRUE(stock.LoadFromString(
        animals.GetSampleFormItemTextByName(FORMTYPE_DOCUMENT, "Inbreeding Analysis - Coefficient To 8 G")));
    CString definition;
    // The definitions are keyed by title, "Hutch Card - Details", and not by the longer display
    // name with the style description.
    EXPECT_TRUE(animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.Lookup("Hutch Card - Details", definition));
    CFormHierarchy& tree = animals.GetFormHierarchy();
    // Sample forms are listed by their titles: "Mendelian Genetics - Gene Probabilities, Polygenes".
    for (const char* group : {"Hutch Card", "Mendelian Genetics"}) {
        // Only direct children of the root are searched, since the groups stand on the top level
        // of the tree.
        CFormHierarchyNode* pGroup = nullptr;
        for (auto& child : tree.GetRoot().m_children)
            if (child->m_strText == group)
                pGroup = child.get();
        ASSERT_NE(pGroup, nullptr) << group;
        // The reminder is expected as the last entry of its group, after the forms themselves.
        const CFormHierarchyNode& reminder = *pGroup->m_children.back();
        CString title;
        ASSERT_TRUE(tree.GetNodeInfo(reminder.m_nId, nullptr, nullptr, &title, nullptr)) << group;
        // The noun in the reminder is the singular of the category. "Hutch Card" has its own,
        // while "Mendelian Genetics" uses the general "Form".
        EXPECT_EQ(title, CString("New ") + (CString(group) == "Hutch Card" ? "Hutch Card" : "Form"));
    }
    // The contacts list their Record Details, letters and associated animals; the vaccination
    // records their Record Details, letter and custom forms.
    CFormHierarchy& contacts = doc.GetReg(breg_contacts)->GetFormHierarchy();
    EXPECT_GT(contacts.GetNodeCount(), 0);
    EXPECT_GT(doc.GetReg(breg_vaccinations)->GetFormHierarchy().GetNodeCount(), 0);
    // These hooks are global and outlive the document, so they are cleared for the tests that run
    // after this one.
    CFormHierarchy::RegisteredCategoryLookup() = nullptr;
    AnimalDetailsSpecHook() = nullptr;
    CDescendentsFormTemplate::ReversePedigreeBuilder() = nullptr;
}

// A new database's sample Custom Forms are made from their one layout: the thousands of the
// full set wait for the wizard, which then holds the same layout under the same name.
TEST(KindFormTemplatesTest, ANewDatabaseMakesItsSampleCustomFormsWithoutTheFullLayoutSet)
{
    // Built layouts are counted on each Custom Form template directly after a sample is made, then
    // the full set is requested and the sample's layout compared with its earlier text. The order
    // matters, because asking for the full set first would hide what the database alone had built.
    PedivarRegisterResources();
    RegisterDocFormLists();
    InstallTextForms();
    InstallKindFormTemplates();
    CPvTestHost host;
    // Collects each register together with its Custom Form template, passing over registers the
    // document does not have and templates of another class. The register pointers belong to the
    // document, so the result is usable only while that document lives.
    auto customForms = [](CPvDoc& doc) {
        std::vector<std::pair<CReg*, COtherDocFormTemplate*>> found;
        for (int n = 0; n < PVDOC_REG_COUNT; ++n)
            if (CReg* pReg = doc.GetReg(n))
                if (auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(
                        pReg->GetConfig()->FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form")))
                    found.emplace_back(pReg, pCustom);
        return found;
    };
    // The templates live as long as the run: what earlier databases built is dropped first.
    {
        CPvDoc first;
        MakeEmptyDatabase(first, host);
        for (auto& [pReg, pCustom] : customForms(first)) {
            // The names and numbers of the layouts are emptied together, so that neither list is
            // left with entries the other lacks.
            pCustom->m_layouts.RemoveAll();
            pCustom->m_layoutNumbers.RemoveAll();
        }
    }
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    const auto found = customForms(doc);
    // Without a minimum, an empty list would let the loop below pass without checking anything.
    ASSERT_GE(found.size(), 5u);
    for (auto& [pReg, pCustom] : found) {
        // With exactly one row, the search below can end with only one layout and one display
        // name.
        ASSERT_EQ(CountRowsOf(*pReg->GetConfig(), FORMTYPE_DOCUMENT, "Custom Form"), 1);
        CString layout, display;
        for (int i = 0; i < pReg->GetConfig()->GetSampleFormCount(FORMTYPE_DOCUMENT); ++i) {
            CString templateName, name, shown;
            pReg->GetConfig()->GetSampleFormRow(FORMTYPE_DOCUMENT, i, &templateName, &name, &shown, nullptr, nullptr,
                                                nullptr, nullptr, nullptr);
            if (templateName == "Custom Form") {
                // The row's name is the layout that the template knows; its display name is what
                // the definition is asked for by.
                layout = name;
                display = shown;
            }
        }
        auto* pTemplates = dynamic_cast<CFormMapMgr*>(pReg->GetSampleFormMapMgr(FORMTYPE_DOCUMENT));
        ASSERT_NE(pTemplates, nullptr);
        CString definition;
        int number = -1;
        ASSERT_TRUE(pTemplates->GetBuiltInDefinition(FALSE, display, number, definition));
        EXPECT_EQ(number, COtherDocFormTemplate::kFormKindNumber);
        CDocForm sample;
        EXPECT_TRUE(sample.LoadFromString(definition));
        EXPECT_GE(sample.GetBoxCount(), 1);
        // One layout means that making the sample did not build the full set. This has to be
        // checked before GetAllLayouts is called.
        EXPECT_EQ(pCustom->m_layouts.GetCount(), 1) << layout.GetString();
        // Kept from the time when the layout stood alone, to compare with its text once the full
        // set is there.
        const CString alone = pCustom->GetLayoutText(layout);

        // The wizard's list: the full set, whose first layout is the default unless the kind chose
        // one, and the sample's layout unchanged.
        const CString defaultLayout = pCustom->m_data.m_strLayout;
        CStringArray names;
        CArray<int, int> numbers;
        pCustom->GetAllLayouts(names, numbers);
        EXPECT_GT(names.GetSize(), 100);
        EXPECT_EQ(pCustom->m_data.m_strLayout,
                  defaultLayout.IsEmpty() ? pCustom->GetDefaultLayoutName() : defaultLayout);
        EXPECT_EQ(pCustom->GetLayoutText(layout), alone);
    }
}

// Order is part of what is tested, since templates are listed in the order of registration. The
// first nine must match exactly; the later listings need only follow one another, and other
// templates may stand between them.
TEST(KindFormTemplatesTest, TheAnimalRegistersEveryFamilyInItsOrder)
{
    CEntConfig config;
    RegisterAnimalFormTemplates(config);
    const auto doc = TemplateNames(config, FORMTYPE_DOCUMENT);
    // The document templates of the kind's own list come first, in its order.
    const std::vector<std::string> head = {"Pedigree",   "Circular Pedigree", "Pedigree Cover Sheet",
                                           "Hutch Card", "Record Details",    "Agreement",
                                           "Letter",     "Custom Form",       "Merge"};
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(doc.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(doc.begin(), doc.begin() + long(head.size())), head);
    // Then the listings: ancestors, descendants, breedings, gene probabilities, polygenic analysis.
    int last = int(head.size()) - 1;
    for (const char* name :
         {"Ancestors", "Descendants", "Breedings", "Gene Probabilities", "Polygenic Familial Analysis"}) {
        const int at = IndexOf(doc, name);
        EXPECT_GT(at, last) << name;
        last = at;
    }
    const auto text = TemplateNames(config, FORMTYPE_TEXT);
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text[0], "Text Pedigree");
    EXPECT_EQ(text[1], "Record Details");
    EXPECT_EQ(text[2], "Custom Form");
    EXPECT_NE(IndexOf(TemplateNames(config, FORMTYPE_HTML), "HTML Pedigree"), -1);

    // Record Details: 14 document layouts, 9 as text, shown under the description.
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Record Details"), 14);
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_TEXT, "Record Details"), 9);
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Record Details - General"), CString("Record Details - General"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Record Details - All Pictures"),
              CString("Record Details - All Pictures"));
    // The text layouts carry "Text Forms" in their titles, which keeps them apart from the
    // document layouts of the same name.
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Record Details - User Defined Fields"),
              CString("Record Details - Text Forms - User Defined Fields"));
    // The picture layouts exist only as documents, which is why text has 9 rows and documents have
    // 14.
    EXPECT_EQ(ObjectName(config, FORMTYPE_TEXT, "Record Details - Picture #1"), CString("(none)"));
    // The letters and their titled samples.
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Agreement"), 3);
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Letter"), 2);
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Agreement - Pup/Radu Sale Agreement"),
              CString("Agreements - Pup Sale Agreement"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Agreement - New"), CString("Agreements - New Agreement"));
    EXPECT_EQ(ObjectName(config, FORMTYPE_DOCUMENT, "Letter - Sample"), CString("Letter - Sample Letter"));
    EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Custom Form"), 1);
}

// Box numbers are positions in this palette, and the masks, partners and layout rules all refer to
// them. Inserting or moving a box shifts the meaning of every one of them, so they are checked
// together.
TEST(KindFormTemplatesTest, TheAnimalsCustomFormPaletteHasFifteenBoxesInItsOrder)
{
    CEntConfig config;
    RegisterAnimalFormTemplates(config);
    auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form"));
    ASSERT_NE(pCustom, nullptr);
    // Stops the test here when the size is wrong, as the fixed positions below would otherwise be
    // read beyond the end.
    ASSERT_EQ(pCustom->m_boxDefs.GetSize(), 15);
    EXPECT_EQ(pCustom->m_boxDefs[1].Find(ExpandTerms("~Animal~'s Details")), 0);
    EXPECT_EQ(pCustom->m_boxDefs[7].Find(ExpandTerms("~Father~'s Details")), 0);
    EXPECT_NE(pCustom->m_boxDefs[7].Find(";Father"), -1);
    EXPECT_EQ(pCustom->m_boxDefs[14].Find(ExpandTerms("~Mother~'s Ancestors;~Mother~'s Ancestors (Circular)")), 0);
    // Each entry gives the box that takes this one's place when father and mother are exchanged: 7
    // to 10 pair with 11 to 14, so 7 goes to 11 and 11 back to 7. Boxes 0 to 6 are their own
    // partners.
    EXPECT_EQ(pCustom->m_partners, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 7, 8, 9, 10}));
    EXPECT_EQ(pCustom->m_nLastIndex, 14);
    // Bit n stands for box n. 0x7FF7 has the bits 0 to 14 set except bit 3, so box 3 alone may
    // occur more than once in the body.
    EXPECT_EQ(pCustom->m_uniqueInBody, 0x7FF7u);
    // 0x7FF0 has the bits 4 to 14 set, which leaves only boxes 0 to 3 for a header.
    EXPECT_EQ(pCustom->m_neverInHeader, 0x7FF0u);
    EXPECT_EQ(pCustom->m_headerPositions[0], 27u);
    // A layout never mixes rectangular and circular charts, of whichever animal.
    ASSERT_TRUE(pCustom->m_pfnIsInvalid);
    // Box 14 is the mother's circular chart, so it may not stand with chart 5. Charts 9 and 10
    // clash in the same way, although both belong to one parent.
    EXPECT_TRUE(pCustom->m_pfnIsInvalid((1u << 5) | (1u << 14)));
    EXPECT_TRUE(pCustom->m_pfnIsInvalid((1u << 9) | (1u << 10)));
    // Three charts of one shape are allowed together, even for different animals. So is a single
    // chart beside the details in box 1.
    EXPECT_FALSE(pCustom->m_pfnIsInvalid((1u << 5) | (1u << 9) | (1u << 13)));
    EXPECT_FALSE(pCustom->m_pfnIsInvalid((1u << 6) | (1u << 1)));
}

// Gives each test an empty database with the form hooks installed, and clears the hooks
// afterwards. The hooks are global while the document is a member, so they need to be set before
// the database is filled, both at construction and in SetUp.
class AnimalFormTextsTest : public ::testing::Test {
protected:
    // Before the first fixture is made: its database takes the kinds' forms as it is built.
    static void SetUpTestSuite() { Install(); }
    // And again for each test: the hooks are taken down after each.
    void SetUp() override
    {
        Install();
        MakeEmptyDatabase(m_doc, m_host);
    }
    // Runs twice before the first test, from SetUpTestSuite and from SetUp, so what it calls must
    // bear being repeated.
    static void Install()
    {
        InstallKindFormTemplates();
        InstallFieldCodeListings();
    }
    void TearDown() override
    {
        AnimalDetailsSpecHook() = nullptr;
        CDescendentsFormTemplate::ReversePedigreeBuilder() = nullptr;
        CFormHierarchy::RegisteredCategoryLookup() = nullptr;
    }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    // Adds one animal in a batch of its own and returns its entry number, which later calls pass
    // as father or mother; parents therefore have to be entered before their offspring. Only 1
    // counts as male, and a parent given as ENTRY_NONE leaves the field untouched.
    int Animal(LPCTSTR name, int male, int father = ENTRY_NONE, int mother = ENTRY_NONE)
    {
        CRegDocBatch batch(&m_doc);
        CEnt* e = Animals().NewEnt();
        e->SetTextFieldVal(a_str_name, name);
        e->SetBOOLFieldVal(a_flag_male, male == 1);
        if (father != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_father, father);
        if (mother != ENTRY_NONE)
            e->SetRefFieldVal(a_refanimal_mother, mother);
        const int n = e->GetEntryNo();
        Animals().AddNewEnt(e);
        // Committed before returning, so the next animal can refer to this one.
        batch.Commit();
        return n;
    }

    // The host is declared before the document because members are destroyed in reverse order: the
    // document goes first and never holds a host that is already gone.
    CPvTestHost m_host;
    CPvDoc m_doc;
};

TEST_F(AnimalFormTextsTest, RecordDetailsAndLettersTakeTheAnimalsTexts)
{
    // The sample entry stands for the kind as a whole; no animal has to be entered to get its
    // texts.
    CEnt& ent = *Animals().GetSampleEnt();
    // Layout 0 as text: labelled lines from the header to the picture lines, terms expanded.
    const CString general = ent.GetDetailsFormSpec(FORMTYPE_TEXT, 0, "");
    EXPECT_NE(general.Find("<Name>"), -1);
    EXPECT_NE(general.Find("<FatherShortTitledName>"), -1);
    EXPECT_NE(general.Find("<BreederFullName>"), -1);
    EXPECT_NE(general.Find("[u[m<PictureFileName4,filename>]]"), -1);
    // A tilde left over would be a term that was not expanded.
    EXPECT_EQ(general.Find('~'), -1);
    EXPECT_LT(general.Find("<Name>"), general.Find("<Sex>"));
    // The document markup differs from the text markup; the labels are the field table's terms.
    const CString doc = ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, 0, "");
    EXPECT_NE(doc, general);
    EXPECT_NE(doc.Find(ExpandTerms("{b+}[m~ShortRegistrationNo~]:{b-}{t}{L")), -1);
    EXPECT_NE(doc.Find("%{L0}\r\n,[m<RegNo>]]"), -1);
    EXPECT_NE(ent.GetDetailsFormSpec(FORMTYPE_TEXT, 5, "").Find("<OffspringCount>"), -1);
    EXPECT_NE(ent.GetDetailsFormSpec(FORMTYPE_TEXT, 4, "").Find(ExpandTerms("~ImportedFrom~ ~Country~")), -1);
    // The picture layouts are whole texts; numbers beyond the layouts give nothing.
    EXPECT_EQ(ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, 9, ""), ExpandTerms(GetAnimalPictureDetailsText(9)));
    // The layouts are numbered 0 to 13, so 14 is the first number past the end, and -1 is the one
    // before the start.
    EXPECT_TRUE(ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, 14, "").IsEmpty());
    EXPECT_TRUE(ent.GetDetailsFormSpec(FORMTYPE_DOCUMENT, -1, "").IsEmpty());

    // The Record Details sample form carries the layout.
    CFormTemplate* pText = Animals().GetConfig()->FindFormTemplate(FORMTYPE_TEXT, "Record Details");
    ASSERT_NE(pText, nullptr);
    CString definition;
    int number = -1;
    // Choice 7 is the notes layout, checked through the finished form and not only through the
    // text. This call is given the register, which the gene probabilities forms above do without.
    pText->GenerateFormDefinition(0, &Animals(), *pText->CreateChoice("", 7), definition, number, "");
    CTextForm notes;
    ASSERT_TRUE(notes.LoadFromString(definition));
    EXPECT_NE(notes.m_strText.Find("<Notes>"), -1);

    // Agreements: 0 the sale contract, 1 the example, 2 blank; letters: 0 the example, 1 blank.
    EXPECT_EQ(ent.GetLetterFormText(FORMTYPE_DOCUMENT, 0, ""), GetAnimalSampleAgreementText(0));
    EXPECT_EQ(ent.GetLetterFormText(FORMTYPE_DOCUMENT, 1, ""), GetAnimalSampleAgreementText(1));
    EXPECT_TRUE(ent.GetLetterFormText(FORMTYPE_DOCUMENT, 2, "").IsEmpty());
    EXPECT_EQ(ent.GetSecondLetterFormText(FORMTYPE_DOCUMENT, 0, ""), GetAnimalSampleLetterText(0));
    // Makes the comparison above count: two empty texts would be equal as well.
    EXPECT_FALSE(GetAnimalSampleLetterText(0).IsEmpty());
    EXPECT_TRUE(ent.GetSecondLetterFormText(FORMTYPE_DOCUMENT, 1, "").IsEmpty());
}

// The chart is built twice, once directly with options and once by expanding a field code, and
// both ways must give the same text.
TEST_F(AnimalFormTextsTest, TheDescendantsFormsDrawTheReversePedigree)
{
    const int root = Animal("Root", 1), mate = Animal("Mate", 0);
    const int son = Animal("Son", 1, root, mate), daughter = Animal("Daughter", 0, root, mate);
    // Son and Daughter share both parents, so Grandchild descends from Root along two lines. That
    // gives the deduplicated chart something to treat differently from the plain one.
    Animal("Grandchild", 0, son, daughter);
    for (const bool dedup : {false, true}) {
        CReversePedigreeOptions options;
        options.m_nGenerations = 3;
        options.m_bCompact = TRUE;
        options.m_bDeduplicated = dedup;
        CString chart;
        BuildReversePedigreeOfAnimal(chart, Animals(), root, options);
        // Stops at a chart without the youngest animal; an empty chart would be found in any text,
        // and the comparison below would prove nothing.
        ASSERT_NE(chart.Find("Grandchild"), -1);
        const CString code = dedup ? "<ReversePedigreeCompactDeduplicated,Name,3>" : "<ReversePedigreeCompact,Name,3>";
        CString text = Animals().ExpandFieldTokens(root, code);
        // Line ends are made alike on both sides, so that only the content of the chart is
        // compared.
        text.Replace("\r\n", "\n");
        chart.Replace("\r\n", "\n");
        EXPECT_EQ(text.Find(ExpandTerms("not available")), -1) << text.GetString();
        // After the count line, the form's body is the chart itself.
        EXPECT_NE(text.Find(chart), -1) << dedup << "\n" << text.GetString() << "\n---\n" << chart.GetString();
    }
}

TEST(KindFormTemplatesTest, ThePairsAndContactsRegisterTheirFamiliesInOrder)
{
    for (const int reg : {breg_matings, breg_trialmatings}) {
        CEntConfig config;
        RegisterKindFormTemplates(reg, config);
        const auto doc = TemplateNames(config, FORMTYPE_DOCUMENT);
        EXPECT_NE(IndexOf(doc, "Pedigree Cover Sheet"), -1) << reg;
        int last = IndexOf(doc, "Merge");
        // The chain of positions below starts from "Merge", so a missing one must stop the test
        // and not count as -1.
        ASSERT_NE(last, -1) << reg;
        for (const char* name : {"Ancestors", "Descendants", "Breedings", "Mating Predictions", "Gene Probabilities",
                                 "Polygenic Familial Analysis"}) {
            const int at = IndexOf(doc, name);
            EXPECT_GT(at, last) << reg << " " << name;
            last = at;
        }
        EXPECT_EQ(TemplateNames(config, FORMTYPE_HTML).size(), 1u) << reg;
        EXPECT_GT(config.CountStockForms(FORMTYPE_DOCUMENT), 0) << reg;
    }
    // For contacts, the listing of associated animals is itself named by a term, so the test looks
    // for the expanded word and not for a fixed one.
    CEntConfig contacts;
    RegisterKindFormTemplates(breg_contacts, contacts);
    const auto doc = TemplateNames(contacts, FORMTYPE_DOCUMENT);
    const CString associated = ExpandTerms("~Animals~");
    EXPECT_LT(IndexOf(doc, "Merge"), IndexOf(doc, associated));
    EXPECT_NE(IndexOf(TemplateNames(contacts, FORMTYPE_TEXT), associated), -1);
}

// Every kind's "Merge" offers "1 page" to "9 pages", and a form made for one of them keeps that
// many page boxes, in order.
TEST(KindFormTemplatesTest, EveryKindsMergeFormKeepsThePagesOfItsStyle)
{
    // Relies on the register numbers from contacts to showings being consecutive, with a "Merge"
    // template for each of them.
    for (int reg = breg_contacts; reg <= breg_showings; ++reg) {
        CEntConfig config;
        RegisterKindFormTemplates(reg, config);
        CFormTemplate* pMerge = config.FindFormTemplate(FORMTYPE_DOCUMENT, "Merge");
        ASSERT_NE(pMerge, nullptr) << reg;
        EXPECT_EQ(CountRowsOf(config, FORMTYPE_DOCUMENT, "Merge"), CGizmoDocFormTemplate::kPageBoxes) << reg;
        // Styles count from 0, so style 2 is "3 pages" and must give "Page 1", "Page 2" and "Page
        // 3". Styles 0 and 8 are the two ends of the range.
        for (const int style : {0, 2, 8}) {
            CDocForm form;
            pMerge->CreateFormForView(0, nullptr, form, *pMerge->CreateChoice(CString(), style), CString());
            std::vector<std::string> pages;
            for (int i = 0; i < form.GetBoxCount(); ++i)
                pages.push_back(form.GetBox(i)->m_data.m_name.GetString());
            std::vector<std::string> expected;
            for (int page = 1; page <= style + 1; ++page)
                expected.push_back("Page " + std::to_string(page));
            // Comparing whole lists catches a page that is missing, left over or out of order in
            // one check.
            EXPECT_EQ(pages, expected) << reg << " style " << style;
        }
    }
}

// The kinds of the standard box catalogue start their Custom Form from the logo over the
// circular pedigree of the record's animal, accounting records too.
TEST(KindFormTemplatesTest, TheStandardCatalogueKindsCustomFormIsTheLogoOverTheCircularPedigree)
{
    for (const int reg : {breg_vaccinations, breg_vetrecs, breg_appts, breg_accts, breg_showings}) {
        CEntConfig config;
        RegisterKindFormTemplates(reg, config);
        // Stays empty when the kind has no Custom Form row, and then fails the comparison below.
        CString layout;
        for (int i = 0; i < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++i) {
            CString templateName, name;
            config.GetSampleFormRow(FORMTYPE_DOCUMENT, i, &templateName, &name, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
            if (templateName == "Custom Form")
                layout = name;
        }
        // The layout constant is written with terms and the registered name holds the words put in
        // for them, so the constant is expanded before comparing.
        EXPECT_EQ(layout, ExpandTerms(CARE_CUSTOM_FORM_LAYOUT)) << reg;
    }
}
