// The cover sheet template (layouts per family, the details style into the form, its samples)
// and the letter templates (layouts per picture type, the body text from the record kind).
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/CoverSheetTemplate.h"
#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LetterTemplates.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "forms/TextBoxes.h"
#include "typeset/StyleConfig.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Returns the layout names in listing order and drops the parallel array of values. The order
// matters to callers: the letter test compares the result with a whole vector.
std::vector<CString> LayoutNames(CFormTemplate& tmpl)
{
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    std::vector<CString> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i]);
    return out;
}

// Gives the value listed beside a layout name. A name that is not listed yields -1, so an
// expectation of 0 also proves that the layout exists.
int ListingValue(CFormTemplate& tmpl, const CString& name)
{
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i] == name)
            return values[i];
    return -1;
}

// Loads the raw layout text of a template into a new form, without going through the form
// generation that BodyText uses. That is why letter bodies are still empty here. The result is
// null when the text does not load, so callers assert it before they use it.
std::unique_ptr<CDocForm> Layout(CFormTemplate& tmpl, const CString& name)
{
    auto form = std::make_unique<CDocForm>();
    if (!form->LoadFromString(tmpl.GetLayoutText(name)))
        return nullptr;
    return form;
}

// A record kind whose letter texts say which operation, style and type gave them.
class CLetterKindEnt : public CEnt {
    // Declares the runtime class that LetterKindConfig hands over through RUNTIME_CLASS, so that
    // entries of this kind can be created from the configuration.
    DECLARE_DYNCREATE(CLetterKindEnt)
public:
    CString GetLetterFormText(int nFormType, int nStyle, const CString&) override
    {
        // An empty text is a valid answer and not a failure. The form still has its "Text" box, so
        // BodyText must return an empty string and not "(no box)".
        if (nStyle == 2)
            return CString();  // "Blank"
        CString s;
        // The term is left unexpanded on purpose: the test expects ExpandTerms of this string, so
        // the expansion has to happen on the way into the form. Style 0 and type 0 give "~Animal~
        // letter 0 type 0".
        s.Format("~Animal~ letter %d type %d", nStyle, nFormType);
        return s;
    }
    // Starts with a different word than GetLetterFormText, so the body shows which of the two
    // operations a template class called.
    CString GetSecondLetterFormText(int, int nStyle, const CString&) override
    {
        CString s;
        s.Format("second %d", nStyle);
        return s;
    }
};
IMPLEMENT_DYNCREATE(CLetterKindEnt, CEnt)

CEntConfig& LetterKindConfig()
{
    // The lambda runs on the first call and later calls return the same object. It is not deleted,
    // so a register initialised with it can keep referring to it until the process ends.
    static CEntConfig* pConfig = [] {
        auto* c = new CEntConfig;
        c->m_strSingularName = "Cavy";
        c->m_strPluralName = "Cavies";
        c->m_pEntClass = RUNTIME_CLASS(CLetterKindEnt);
        c->m_wKindAttributes = 0x0001;
        c->AddTextField(a_str_name, 0x43E, "Name\nName\nName\nName\n20", nullptr);
        c->BuildIndexes();
        c->m_primaryField = a_str_name;
        return c;
    }();
    return *pConfig;
}

// Follows the full path of a letter: a choice with the style, the generated definition, a form
// loaded from it, and finally the text of its "Text" box. The two strings in brackets keep a
// failed load or a missing box apart from a letter that is blank by design.
CString BodyText(CFormTemplate& tmpl, CReg* pReg, int nStyle)
{
    CString definition;
    int number = -1;
    // The layout name in the choice is empty and just the style varies, yet the definition must
    // still hold a "Text" box. The number that comes back is not looked at.
    tmpl.GenerateFormDefinition(0, pReg, *tmpl.CreateChoice("", nStyle), definition, number, "");
    CDocForm form;
    if (!form.LoadFromString(definition))
        return "(not loaded)";
    auto* box = dynamic_cast<CSimpleTextBox*>(form.FindBox("Text"));
    return box ? box->m_simpleData.m_strText : CString("(no box)");
}

}  // namespace

// Walks through the listed layouts of three detail kinds. Kind 5 has 18 layouts with a single
// picture at most, while kinds 9 and 13 have 30 each and use sire and dam pictures instead.
TEST(CoverSheetDocFormTemplate, FamiliesGetTheirPicturesAndEveryLayoutHasDetails)
{
    struct Case {
        int nStyleKind;
        size_t layouts;
        const char* absent;  // a box no layout of the family holds
    };
    for (const Case& c : {Case{5, 18, "Sire Picture"}, Case{9, 30, "+Picture"}, Case{13, 30, "+Picture"}}) {
        CCoverSheetDocFormTemplate tmpl("Pedigree Cover Sheet", c.nStyleKind);
        EXPECT_EQ(tmpl.GetFormKindNumber(), 42);
        EXPECT_EQ(tmpl.GetWizardTitle(TRUE), "Pedigree Cover Sheet Wizard");
        EXPECT_EQ(tmpl.m_data.m_strLayout, "Unfolded");
        const std::vector<CString> names = LayoutNames(tmpl);
        EXPECT_EQ(names.size(), c.layouts) << c.nStyleKind;
        for (const CString& name : names) {
            // The added plus signs make the search match a whole part of the name, even the last
            // one. "+Picture+" is found in "Folded+Logo+Picture+" but not in "Folded+Sire
            // Picture+", where a space stands before the word.
            EXPECT_EQ((name + "+").Find(CString(c.absent) + "+"), -1) << name.GetString();
            auto form = Layout(tmpl, name);
            ASSERT_TRUE(form) << name.GetString();
            auto* details = dynamic_cast<CDetailsBox*>(form->FindBox("Details"));
            ASSERT_TRUE(details) << name.GetString();
            EXPECT_EQ(details->m_details.m_nKind, c.nStyleKind);
            // The search is case-sensitive and must hit at position 0, so "Unfolded", with its
            // small f, does not count as folded.
            const bool folded = name.Find("Folded") == 0;
            EXPECT_EQ(form->m_data.m_printerConfig, folded ? "Default-Landscape" : "Default-Portrait");
            EXPECT_TRUE(form->CheckLayout().IsEmpty()) << name.GetString();
            // Folded, every cover box is anchored to the right margin or to the details.
            for (int i = 0; folded && i < form->GetBoxCount(); ++i) {
                const CBox* box = form->GetBox(i);
                // The reverse is the one box that starts at the left margin. The cover boxes are
                // tied to the right, so the two halves of the landscape page stay apart.
                if (box->m_data.m_name == "Reverse") {
                    EXPECT_EQ(box->m_data.m_horz.m_kind, CBoxPosition::posPageStart);
                } else if (box->m_data.m_name != "Sire Picture" || name.Find("Dam Picture") < 0) {
                    // A sire's picture is exempt when the dam's is there too, because it then
                    // lines up with the details box, as the next test checks. Alone, it must be
                    // tied to the right margin like the others.
                    EXPECT_EQ(box->m_data.m_horz.m_kind, CBoxPosition::posPageEnd) << name.GetString();
                }
            }
        }
    }
}

TEST(CoverSheetDocFormTemplate, BoxesOfTheFoldedLogoAndTwoPicturesLayout)
{
    CCoverSheetDocFormTemplate tmpl("Pedigree Cover Sheet", 9);
    // Of these three names, just the folded one with logo and both pictures is listed with 1. The
    // zeros are real entries, since a missing name would give -1.
    EXPECT_EQ(ListingValue(tmpl, "Folded+Logo+Sire Picture+Dam Picture"), 1);
    EXPECT_EQ(ListingValue(tmpl, "Folded+Logo+Sire Picture"), 0);
    EXPECT_EQ(ListingValue(tmpl, "Unfolded+Logo+Sire Picture+Dam Picture"), 0);
    auto form = Layout(tmpl, "Folded+Logo+Sire Picture+Dam Picture+Reverse");
    ASSERT_TRUE(form);
    const CBox* logo = form->FindBox("Logo");
    const CBox* details = form->FindBox("Details");
    const CBox* sire = form->FindBox("Sire Picture");
    const CBox* dam = form->FindBox("Dam Picture");
    const CBox* back = form->FindBox("Reverse");
    ASSERT_TRUE(logo && details && sire && dam && back);
    EXPECT_EQ(logo->m_data.m_width, CBoxAmount::Percent(48));
    EXPECT_EQ(logo->m_data.m_height, CBoxAmount::Percent(20));
    EXPECT_EQ(details->m_data.m_vert.m_kind, CBoxPosition::posAlignStart);
    EXPECT_EQ(details->m_data.m_vert.m_refId, logo->m_data.m_id);
    // The distance is counted from the start of the logo, not from its end: 20 percent of logo
    // height plus a gap of 1 makes 21. With a height of 28 the details end 49 percent below the
    // logo's start.
    EXPECT_EQ(details->m_data.m_vert.m_spacing, CBoxAmount::Percent(21));
    EXPECT_EQ(details->m_data.m_height, CBoxAmount::Percent(28));
    // The sire's picture starts where the details start, the dam's ends at the right margin.
    EXPECT_EQ(sire->m_data.m_horz.m_kind, CBoxPosition::posAlignStart);
    EXPECT_EQ(sire->m_data.m_horz.m_refId, details->m_data.m_id);
    // Half of the logo's 48 percent, which leaves the other half of that width for the dam's
    // picture.
    EXPECT_EQ(sire->m_data.m_width, CBoxAmount::Percent(24));
    EXPECT_EQ(dam->m_data.m_horz.m_kind, CBoxPosition::posPageEnd);
    EXPECT_EQ(dynamic_cast<const CPictureBox*>(sire)->m_strSource, "Father");
    EXPECT_EQ(dynamic_cast<const CPictureBox*>(dam)->m_picture.m_strCaption, "<ShortTitledName>");
    EXPECT_EQ(back->m_data.m_height, CBoxAmount::Percent(100));
    EXPECT_TRUE(dynamic_cast<const CTextBox*>(back));
    // A frame equal to a default one would mean that the reverse has no frame settings of its own.
    EXPECT_FALSE(back->m_data.m_frame.IsEqual(CFrame()));

    CCoverSheetDocFormTemplate animal("Pedigree Cover Sheet", 5);
    auto fixed = Layout(animal, "Unfolded+Fixed Picture");
    ASSERT_TRUE(fixed);
    // The fixed picture is a logo box switched to its picture kind, unlike the sire and dam
    // pictures, which are picture boxes with a source. Its path is searched for the file name, so
    // the folder in front may differ.
    auto* picture = dynamic_cast<CLogoBox*>(fixed->FindBox("Fixed Picture"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->m_logo.m_nKind, CLogoBoxData::kindPicture);
    EXPECT_NE(picture->m_logo.m_strPicturePath.Find("SampleWatermark.tgf"), -1);
    EXPECT_EQ(fixed->FindBox("Details")->m_data.m_height, CBoxAmount::Percent(49));
}

TEST(CoverSheetDocFormTemplate, TheChosenStyleGoesIntoTheDetailsBox)
{
    CCoverSheetDocFormTemplate tmpl("Pedigree Cover Sheet", 5);
    CStyleSpec expected;
    // Builds the expected style from the same kind and code that go into the template and its
    // choice below. The code 0x42 is 66 in decimal and has nothing to do with the form number 42.
    InitStyleConfigForKind(5, 0x42, expected);
    CDocForm form;
    tmpl.CreateFormForView(0, nullptr, form, *tmpl.CreateChoice("Folded+Logo+Picture", 0x42), "");
    EXPECT_EQ(form.m_nId, 42);
    auto* details = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->m_details.m_style == expected);
    ASSERT_TRUE(form.FindBox("Picture"));
    // Only the number, or another template's choice: nothing is made.
    CDocForm numberOnly, other;
    tmpl.CreateFormForView(FORM_MAKE_NUMBER_ONLY, nullptr, numberOnly, *tmpl.CreateChoice("", -1), "");
    EXPECT_EQ(numberOnly.GetBoxCount(), 0);
    // A plain base choice is not the type that this template's CreateChoice returns, so the form
    // has to stay without boxes.
    tmpl.CreateFormForView(0, nullptr, other, CDocFormTemplateChoice(), "");
    EXPECT_EQ(other.GetBoxCount(), 0);
}

TEST(CoverSheetDocFormTemplate, RegistrationNamesTheKindsSamples)
{
    for (int kind : {5, 9}) {
        // A new configuration for each kind keeps the template count at 1 and the samples of the
        // two kinds apart.
        CEntConfig config;
        RegisterCoverSheetFormTemplate(config, kind);
        ASSERT_EQ(config.GetFormTemplateCount(FORMTYPE_DOCUMENT), 1);
        CFormTemplate* tmpl = config.GetFormTemplate(FORMTYPE_DOCUMENT, 0);
        EXPECT_EQ(tmpl->GetName(), "Pedigree Cover Sheet");
        EXPECT_EQ(tmpl->m_strPluralCategory, "Pedigree Cover Sheets");
        // The names are gathered in a set because the test asks whether a sample is present, not
        // in which row it stands.
        std::set<CString> objects;
        for (int row = 0; row < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++row) {
            CString object;
            config.GetSampleFormRow(FORMTYPE_DOCUMENT, row, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, &object);
            objects.insert(object);
        }
        const char* expected = kind == 5 ? "Pedigree Cover Sheet - Folded, Logo, Picture, Inbreeding, Reg. No.s"
                                         : "Pedigree Cover Sheet - Folded, Logo, Sire & Dam Pictures, Inbreeding";
        EXPECT_TRUE(objects.count(expected)) << kind;
    }
}

TEST(LetterDocFormTemplates, PictureTypesChooseTheLayouts)
{
    const CString address = "<BreederFullName>\r\n~Phone~";
    CLetterDocFormTemplate1 none("Letter", address, 0);
    EXPECT_EQ(none.GetFormKindNumber(), 38);
    EXPECT_EQ(none.GetWizardTitle(TRUE), "Letter Wizard");
    EXPECT_EQ(none.m_nWizardHelpTopic, 593);
    EXPECT_EQ(none.m_data.m_strLayout, "Logo box only");
    // Comparing whole vectors fixes the order as well. The default layout is the last of the
    // three, so it is not simply the first one listed.
    const std::vector<CString> three = {"Address box only", "Logo & Address boxes", "Logo box only"};
    EXPECT_EQ(LayoutNames(none), three);

    CLetterDocFormTemplate1 record("Agreement", address, 1);
    EXPECT_EQ(LayoutNames(record).size(), 5u);
    ASSERT_TRUE(Layout(record, "Picture & Logo boxes"));
    CLetterDocFormTemplate2 parents("Letter", address, 2);
    const std::vector<CString> names = LayoutNames(parents);
    EXPECT_EQ(names.size(), 9u);
    for (const CString& name : names) {
        auto form = Layout(parents, name);
        ASSERT_TRUE(form) << name.GetString();
        EXPECT_EQ(form->m_data.m_printerConfig, "Default-Portrait");
        EXPECT_TRUE(form->CheckLayout().IsEmpty()) << name.GetString();
        auto* body = dynamic_cast<CSimpleTextBox*>(form->FindBox("Text"));
        ASSERT_TRUE(body);
        // The body starts below the address box only where there is no logo.
        const CBox* under = form->FindBoxById(body->m_data.m_vert.m_refId);
        ASSERT_TRUE(under) << name.GetString();
        // The body is tied to the box above it by id, so the test looks that box up and compares
        // names. With both boxes present, the logo is the one that counts.
        EXPECT_EQ(under->m_data.m_name, name == "Address box only" ? "Name & Address" : "Logo");
        EXPECT_EQ(body->m_data.m_height, CBoxAmount::Percent(85));
        EXPECT_TRUE(body->m_data.m_allowPageSpan && body->m_data.m_stretchToFit);
        EXPECT_EQ(body->m_simpleData.m_strStyle, "Letter");
        EXPECT_TRUE(body->m_simpleData.m_strText.IsEmpty());
        EXPECT_TRUE(form->FindBox("Picture") == nullptr) << name.GetString();
    }
    // Layout names contain terms and must be expanded before they are looked up. The box names
    // "Sire Picture" and "Dam Picture" below are fixed words.
    EXPECT_NE(std::find(names.begin(), names.end(), ExpandTerms("Logo & ~Father~ & ~Mother~ Picture boxes")),
              names.end());

    auto both = Layout(parents, ExpandTerms("Logo & ~Father~ & ~Mother~ Picture boxes"));
    ASSERT_TRUE(both);
    const CBox* dam = both->FindBox("Dam Picture");
    const CBox* sire = both->FindBox("Sire Picture");
    ASSERT_TRUE(dam && sire);
    // The dam's picture is the anchor here. The sire's goes before it with a gap of 1 percent, so
    // moving the dam's box moves both.
    EXPECT_EQ(sire->m_data.m_horz.m_kind, CBoxPosition::posBefore);
    EXPECT_EQ(sire->m_data.m_horz.m_refId, dam->m_data.m_id);
    EXPECT_EQ(sire->m_data.m_horz.m_spacing, CBoxAmount::Percent(1));
    EXPECT_EQ(dynamic_cast<const CPictureBox*>(sire)->m_strSource, "Father");

    // The address goes into the "Name & Address" box, terms expanded once.
    auto withAddress = Layout(none, "Logo & Address boxes");
    auto* box = dynamic_cast<CSimpleTextBox*>(withAddress->FindBox("Name & Address"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_simpleData.m_strText, ExpandTerms(address));
    EXPECT_EQ(box->m_simpleData.m_nPosition, 5);
    EXPECT_EQ(box->m_simpleData.m_strStyle, "Letter");
}

TEST(LetterDocFormTemplates, TheBodyComesFromTheKindsTextForTheStyle)
{
    CRegDoc doc;
    CReg* reg = new CReg;
    reg->Init(&doc, &LetterKindConfig());
    CLetterDocFormTemplate1 first("Agreement", "", 1);
    CLetterDocFormTemplate2 second("Letter", "", 1);
    // The same register and style give different bodies: the first class asks for the letter text,
    // the second for the second letter text.
    EXPECT_EQ(BodyText(first, reg, 0), ExpandTerms("~Animal~ letter 0 type 0"));
    EXPECT_EQ(BodyText(second, reg, 0), "second 0");
    EXPECT_TRUE(BodyText(first, reg, 2).IsEmpty());  // "Blank"
}

TEST(LetterDocFormTemplates, RegistrationGivesTheStylesInOrderAndTheirTitles)
{
    CEntConfig config;
    CLetterTemplateForms forms;
    forms.m_strName = "Agreement";
    forms.m_strDescription = "Agreements";
    forms.m_strSingularCategory = "Agreement";
    forms.m_strPluralCategory = "Agreements";
    forms.m_strAddressMarkup = MakeLetterheadMarkup("Breeder");
    forms.m_nPictureType = 1;
    // Style 2 comes before style 1 on purpose, so a list sorted by style number would put "Blank"
    // into row 2, where "New" is expected.
    forms.m_styles = {{0, "Pup/Radu Sale Agreement"}, {2, "Blank"}, {1, "New"}};
    forms.m_titles = {{"New", "New Agreement"}};
    CLetterDocFormTemplateBase* tmpl = RegisterLetterFormTemplate(config, forms);
    EXPECT_TRUE(tmpl->IsKindOf(RUNTIME_CLASS(CLetterDocFormTemplate1)));
    EXPECT_EQ(tmpl->GetTextSwitch(), 0);
    EXPECT_EQ(tmpl->m_data.m_nStyle, 0);
    ASSERT_EQ(config.GetSampleFormCount(FORMTYPE_DOCUMENT), 3);
    CString display, object;
    int group = -1;
    config.GetSampleFormRow(FORMTYPE_DOCUMENT, 2, nullptr, nullptr, &display, &group, nullptr, nullptr, nullptr,
                            &object);
    EXPECT_EQ(display, "Agreement - New");
    EXPECT_EQ(group, 1);
    // The title found under "New" replaces the style name in the object name, while the display
    // name keeps the plain "New".
    EXPECT_EQ(object, "Agreements - New Agreement");
    // The argument becomes the prefix of each field in the markup, such as <BreederPhone>. Labels
    // stay as unexpanded terms such as ~Phone~.
    EXPECT_EQ(MakeLetterheadMarkup("Breeder"),
              "[\r\nj<BreederFullName>\r\n<BreederAddress>[e,\r\n[m~Phone~]: ,[m<BreederPhone>]][e,\r\n[m~Fax~]: "
              ",[m<BreederFax>]][e,\r\n[m~Email~]: ,[m[u<BreederEmail>]]][e,\r\n[m~Web~]: ,[m[u<BreederWebsite>]]]]");
}
