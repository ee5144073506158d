// The form templates of each record kind, in the order the kind registers them. Families still
// to come have their place marked where their call belongs.
#include "forms/KindFormTemplates.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "registers/FormHierarchy.h"

#include "breeding/document/PvDocKinds.h"
#include "forms/AcctFormTemplates.h"
#include "forms/CageCardTemplate.h"
#include "forms/GeneProbabilityForms.h"
#include "forms/MiscFormTemplates.h"
#include "forms/PedigreeHeaderLayouts.h"
#include "forms/RectAncBox.h"
#include "forms/RectAncDocFormTemplate.h"
#include "forms/StockForms.h"
#include "records/RegisterNumbers.h"
#include "typeset/StyleConfig.h"

#include <memory>

namespace {
void SetCategory(CFormTemplate& tmpl, LPCTSTR description, LPCTSTR singular, LPCTSTR plural)
{
    tmpl.SetDescription(description);
    tmpl.m_strSingularCategory = singular;
    tmpl.m_strPluralCategory = plural;
}

// "Pedigree": the rectangular chart under one of the pedigree header layouts, with the named
// variants the kind lists (option words: 2 the default details, 0x40 with the inbreeding
// coefficient, 0x20 with registration numbers).
void RegisterAnimalPedigree(CEntConfig& c)
{
    auto pTemplate = std::make_unique<CRectAncDocFormTemplate>(ratt_pedigree, 41, "Pedigree");
    SetCategory(*pTemplate, "Pedigree", "Pedigree Layout", "Pedigree Layouts");
    RegisterPedigreeHeaderLayouts(*pTemplate, CRectAncBox());
    CRectAncStandardForms forms;
    for (int n = 3; n <= 6; ++n)
        forms.m_generations.Add(n);
    forms.m_strPrinterConfig = "Default-Landscape";
    for (int set : {2, 0x42, 0x22}) {
        forms.m_styleSets.Add(set);
        forms.m_styleNames.Add(DescribeStyleOptions(set));
        forms.m_styleIsDefault.Add(set == 2);
    }
    static const struct {
        const char* name;
        const char* title;
        int set;
        int flags;
    } kStock[] = {
        {"Bracketed, Logo+Details - 5 G", "5 G Bracketed, Logo, Inbreeding", 0x42, 0},
        {"Table, Logo+Details - 3 G", "3 G Grid, Logo, Inbreeding", 0x42, 1},
        {"Boxed, Logo+Details+Picture - 4 G", "4 G Boxed, Logo, Picture", 2, 0},
        {"Table, Logo+Details+ByLine - 3 G", "3 G Grid, Logo, Printed By Line", 2, 0},
        {"Table, Logo+Details+Signature - 3 G", "3 G Grid, Logo, Signature, Reg. No.s", 0x22, 0},
        {"Table, Logo+Details+Signature - 5 G", "5 G Grid, Logo, Signature, Reg. No.s", 0x22, 0},
    };
    for (const auto& s : kStock) {
        forms.m_stockStyleSets.Add(s.set);
        forms.m_stockNames.Add(s.name);
        forms.m_stockTitles.Add(s.title);
        forms.m_stockFlags.Add(DWORD(s.flags));
    }
    pTemplate.release()->CreateStandardForms(c, forms);
}

// "Hutch Card": every details option set a style, with the two sample cards.
void RegisterAnimalHutchCard(CEntConfig& c)
{
    auto* pTemplate = new CCageCardDocFormTemplate("Hutch Card", 3);
    SetCategory(*pTemplate, "Hutch Card", "Hutch Card", "Hutch Cards");
    CArray<int, int> sets, basic, sampleSets, titleFlags;
    CStringArray names, sampleLayouts, sampleNames;
    ListStyleConfigOptions(sets, names, basic, 0);
    for (const char* layout : {"Details", "Details+Picture"}) {
        sampleSets.Add(CCageCardDocFormTemplate::kDefaultStyle);
        sampleLayouts.Add(layout);
        titleFlags.Add(0);
    }
    sampleNames.Add("Details");
    sampleNames.Add("Details, Picture");
    pTemplate->RegisterSampleForms(c, sets, names, basic, sampleSets, sampleLayouts, sampleNames, titleFlags);
}
}  // namespace

void RegisterAnimalFormTemplates(CEntConfig& c)
{
    // Document templates.
    RegisterAnimalPedigree(c);

    // [Circular pedigree] "Circular Pedigree", its header layouts and sample forms.

    // [Cover sheet] "Pedigree Cover Sheet" and its four sample forms.

    RegisterAnimalHutchCard(c);

    // [Record Details] the document template with sample forms 0-13.

    // [Letters] "Agreement" (0 "Pup/Radu Sale Agreement", 2 "Blank", 1 "New") and "Letter"
    // (1 "Blank", 0 "Sample"), with the breeder's letterhead.

    // [Other document] "Custom Form" with sample 0 "FixedStyle" and its fifteen-box palette.

    auto* pMerge = new CGizmoDocFormTemplate("Merge");
    c.AddFormTemplate(pMerge);
    AddPageCountChoices(*pMerge, CGizmoDocFormTemplate::kPageBoxes, 0, c);

    // Text templates.
    // [Text pedigree] "Text Pedigree" with its importable and compact sample forms.

    // [Record Details] the text template with sample forms 0-8.

    c.AddFormTemplate(new CBlankTextFormTemplate);

    // HTML templates.
    // [HTML pedigree] "HTML Pedigree" with its six sample forms.

    // The listings and analyses.
    // [Ancestors analysis] common ancestors, ancestors analysis, ruzaridave information.

    // [Descendants] descendants templates.

    // [Breedings] breedings templates.

    RegisterGeneProbabilitiesFormTemplates(c, {"<FullTitledName>"});

    // [Polygenic familial analysis] its templates, with the value 1.

    // The built-in stock forms, with the family "Stud Card", "Stud Cards".
    RegisterAnimalStockForms(c);

    // [Titles] the shown titles of the agreement, letter and record details sample forms.
}

void RegisterKindFormTemplates(int nRegNo, CEntConfig& config)
{
    switch (nRegNo) {
    case breg_animals:
        RegisterAnimalFormTemplates(config);
        break;
    case breg_matings:
        // [Mating forms] the mating's own templates come first.
        RegisterGeneProbabilitiesFormTemplates(config, {"~Mating~"});
        break;
    case breg_trialmatings:
        // [Trial mating forms] the trial mating's own templates come first.
        RegisterGeneProbabilitiesFormTemplates(config, {ExpandTerms("~TrialMating~")});
        break;
    case breg_accts:
        RegisterAcctFormTemplates(config);
        break;
    // [Other kinds] contacts, matings, trial matings and the rest register theirs here.
    default:
        break;
    }
}

BOOL LookupRegisteredFormCategory(const CEntConfig& config, const CString& key, CString& plural, CString& singular,
                                  CString& help)
{
    for (int type = FORMTYPE_DOCUMENT; type < FORMTYPE_COUNT; ++type)
        for (int n = 0; n < config.GetFormTemplateCount(type); ++n) {
            const CFormTemplate* pTemplate = config.GetFormTemplate(type, n);
            if (!pTemplate)
                continue;
            // The sample forms are named after the description ("Pedigree - Circular Pedigree -
            // ..."), so the form lists group them under its first part.
            CString category = pTemplate->GetDescription();
            const int dash = category.Find(" - ");
            if (dash >= 0)
                category = category.Left(dash);
            if (category != key)
                continue;
            plural = pTemplate->m_strPluralCategory;
            singular = pTemplate->m_strSingularCategory;
            help.Empty();
            return TRUE;
        }
    return FALSE;
}

void InstallKindFormTemplates()
{
    SetPvDocKindFormsHook(&RegisterKindFormTemplates);
    CFormHierarchy::RegisteredCategoryLookup() = &LookupRegisteredFormCategory;
}
