// The animal kind's form templates, in the order the kind registers them.
#include "records/animal/forms/AnimalFormTemplates.h"

#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/AncestorsAnalysisTemplates.h"
#include "forms/BreedingsTemplates.h"
#include "forms/CageCardTemplate.h"
#include "forms/CircPedigreeTemplate.h"
#include "forms/CoverSheetTemplate.h"
#include "forms/DescendantsTemplates.h"
#include "forms/GeneProbabilityForms.h"
#include "forms/LetterTemplates.h"
#include "forms/MiscFormTemplates.h"
#include "forms/OtherDocTemplate.h"
#include "forms/PedigreeHeaderLayouts.h"
#include "forms/PolygenicTemplates.h"
#include "forms/RecordDetailsTemplates.h"
#include "forms/RectAncBox.h"
#include "forms/RectAncDocFormTemplate.h"
#include "forms/TextPedigreeTemplate.h"
#include "records/animal/AnimalDetailsLayouts.h"
#include "records/animal/forms/AnimalStockForms.h"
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

// The label of a field line: the layout's own, else the field table's, else the key as a term.
CString DetailsLabel(const CEntConfig* pConfig, const SAnimalDetailsItem& item)
{
    if (!item.m_strLabel.IsEmpty())
        return item.m_strLabel;
    const EField field = pConfig ? pConfig->FindFieldByKey(item.m_strKey) : FIELD_NONE;
    if (field != FIELD_NONE) {
        CString label = pConfig->GetFieldDescriptionLine(field, 0);
        // A yes/no field asks its question; its line states the answer.
        if (label.GetLength() > 1 && label[label.GetLength() - 1] == '?')
            label = label.Left(label.GetLength() - 1);
        if (!label.IsEmpty())
            return label;
    }
    return "~" + item.m_strKey + "~";
}

void RegisterAnimalRecordDetails(CEntConfig& c)
{
    CRecordDetailsForms forms;
    for (const SAnimalDetailsLayout& layout : GetAnimalDetailsLayouts())
        forms.m_styleNames.Add(layout.m_nNumber == 1 ? CString("~Breed~") : layout.m_strName);
    forms.m_nTextStyles = 9;
    for (const char* title : {"Admin", "General", "All Pictures", "~Breed~", "Mendelian Genetics", "Health", "Transfer",
                              "All Details", "Notes", "User Defined Fields"})
        forms.m_shownTitles.Add(title);
    RegisterRecordDetailsFormTemplates(c, forms);
}

void RegisterAnimalLetters(CEntConfig& c)
{
    CLetterTemplateForms agreement;
    agreement.m_nClass = 1;
    agreement.m_strName = "Agreement";
    agreement.m_strDescription = "Agreements";
    agreement.m_strSingularCategory = "Agreement";
    agreement.m_strPluralCategory = "Agreements";
    agreement.m_strAddressMarkup = MakeLetterheadMarkup("Breeder");
    agreement.m_nPictureType = CLetterDocFormTemplateBase::pictureRecord;
    agreement.m_styles = {{0, "Pup/Radu Sale Agreement"}, {2, "Blank"}, {1, "New"}};
    agreement.m_titles = {{"Pup/Radu Sale Agreement", "Pup Sale Agreement"}, {"New", "New Agreement"}};
    RegisterLetterFormTemplate(c, agreement);

    CLetterTemplateForms letter = MakeLetterForms(2, "Breeder", CLetterDocFormTemplateBase::pictureRecord);
    letter.m_styles = {{1, "Blank"}, {0, "Sample"}};
    letter.m_titles = {{"Sample", "Sample Letter"}};
    RegisterLetterFormTemplate(c, letter);
}

// The animal's ancestor boxes in its custom-form palette: rectangular 5, 9, 13; circular 6,
// 10, 14. A layout never mixes the two kinds of chart.
BOOL IsAnimalCustomFormBoxConflict(unsigned mask)
{
    constexpr unsigned kRect = (1u << 5) | (1u << 9) | (1u << 13);
    constexpr unsigned kCirc = (1u << 6) | (1u << 10) | (1u << 14);
    return (mask & kRect) && (mask & kCirc);
}

void FillAnimalCustomFormPalette(COtherDocFormTemplate& t)
{
    CStringArray defs;
    defs.Add(MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1));
    // The animal's own boxes read the record itself (no link); its parents' boxes read them
    // through their links.
    defs.Add(MakeDetailsBoxDef("~Animal~'s Details", "~Animal~'s Details", TRUE, 1, 1, 4, ""));
    defs.Add(MakePictureBoxDef("~Animal~'s Picture", "~Animal~'s Picture", TRUE, 1, 1, "", 1));
    defs.Add(MakeTextBoxDef("Text", "Text", TRUE, 1, 1, "Normal", 6, ""));
    defs.Add(MakeMultipartTextBoxDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    defs.Add(MakeAncestorsBoxDef("~Animal~'s Ancestors", "~Animal~'s Ancestors", TRUE, 1, 1, 3, "", "", "", ""));
    defs.Add(MakeCircularAncestorsBoxDef("~Animal~'s Ancestors", "~Animal~'s Ancestors (Circular)", TRUE, 1, 1, 3, "",
                                         "", "", ""));
    for (const char* parent : {"Father", "Mother"}) {
        const CString who = CString("~") + parent + "~'s ";
        defs.Add(MakeDetailsBoxDef(who + "Details", who + "Details", TRUE, 1, 1, 4, parent));
        defs.Add(MakePictureBoxDef(who + "Picture", who + "Picture", TRUE, 1, 1, parent, 1));
        defs.Add(
            MakeAncestorsBoxDef(who + "Ancestors", who + "Ancestors", TRUE, 1, 1, 3, parent, parent, parent, parent));
        defs.Add(MakeCircularAncestorsBoxDef(who + "Ancestors", who + "Ancestors (Circular)", TRUE, 1, 1, 3, parent,
                                             parent, parent, parent));
    }
    t.SetBoxDefs(defs);
    t.m_partners = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 7, 8, 9, 10};
    t.m_nLastIndex = 14;
    t.m_uniqueInHeader = 0x7FFF;
    t.m_uniqueInBody = 0x7FF7;
    t.m_notInBoth = 0x7FFF;
    t.m_neverInBody = 1;
    t.m_neverInHeader = 0x7FF0;
    t.m_headerPositions[0] = 27;
    t.m_headerPositions[1] = t.m_headerPositions[2] = t.m_headerPositions[3] = 30;
    t.m_pfnIsInvalid = &IsAnimalCustomFormBoxConflict;
}

}  // namespace

CString BuildAnimalDetailsFormSpec(const CEntConfig* pConfig, int nFormType, int nLayout)
{
    const auto& layouts = GetAnimalDetailsLayouts();
    if (nLayout < 0 || nLayout >= int(layouts.size()))
        return CString();
    const SAnimalDetailsLayout& layout = layouts[size_t(nLayout)];
    if (layout.m_items.empty())
        return ExpandTerms(GetAnimalPictureDetailsText(nLayout));
    CEntDetailsFormCreationHelper helper;
    for (const SAnimalDetailsItem& item : layout.m_items) {
        const CString label = DetailsLabel(pConfig, item);
        switch (item.m_kind) {
        case adi_header:
            helper.AddField("~Name~", "Name");
            helper.AddField("~Suffix~", "Suffix");
            helper.AddField("~FullAnimalTitle~", "FullTitle");
            break;
        case adi_blank:
            helper.AddBlankLine();
            break;
        case adi_field:
        case adi_attribute:
            helper.AddField(label, item.m_strKey);
            break;
        case adi_field_as_text:
            // Any option keeps the style field from giving the style's markup: its name shows.
            helper.AddField(label, item.m_strKey + ",text");
            break;
        case adi_multiline:
        case adi_section:
            helper.AddMultiLineField(label, item.m_strKey);
            break;
        case adi_titled_link:
            helper.AddTitledNameField(label, item.m_strKey);
            break;
        case adi_contact:
            helper.AddContactBlock(label, item.m_strKey);
            break;
        case adi_standard:
            helper.AddStandardFields();
            break;
        case adi_notes:
            helper.AddNotes();
            break;
        case adi_user_fields:
            helper.AddUserFields();
            break;
        case adi_picture: {
            helper.AddLine(label, GetAnimalPictureLineText(item.m_nPicture), GetAnimalPictureLineValue(item.m_nPicture),
                           GetAnimalPictureLineFormat(item.m_nPicture));
            break;
        }
        }
    }
    return ExpandTerms(helper.GetLayoutText(nFormType));
}

void RegisterAnimalFormTemplates(CEntConfig& c)
{
    // Document templates.
    RegisterAnimalPedigree(c);

    RegisterCircPedigreeFormTemplates(c, &RegisterPedigreeHeaderLayouts);
    RegisterCoverSheetFormTemplate(c, 5);
    RegisterAnimalHutchCard(c);
    // The text pedigree goes first so that it heads the text templates, as Record Details
    // adds its document and text templates together.
    RegisterTextPedigreeFormTemplates(c, 2);
    // "Record Details", document (samples 0-13) and text (0-8), with their shown titles.
    RegisterAnimalRecordDetails(c);
    // "Agreement" and "Letter" with the breeder's letterhead and their shown titles.
    RegisterAnimalLetters(c);
    RegisterCustomFormTemplate(c, &FillAnimalCustomFormPalette);

    RegisterMergeFormTemplate(c);

    // Text templates (the text pedigree and Record Details are in above).
    c.AddFormTemplate(new CBlankTextFormTemplate);

    // HTML templates.
    RegisterHtmlPedigreeFormTemplates(c, 2);

    // The listings and analyses.
    RegisterAncestorsFormTemplates(c, 2);
    // Descendants, breedings and, after the gene probabilities, polygenic familial analysis.
    RegisterAnimalDescendantsFormTemplates(c);
    RegisterAnimalBreedingsFormTemplates(c);
    RegisterGeneProbabilitiesFormTemplates(c, {"<FullTitledName>"});
    RegisterAnimalPolygenicFormTemplates(c);

    // The built-in stock forms, with the family "Stud Card", "Stud Cards".
    RegisterAnimalStockForms(c);
}
