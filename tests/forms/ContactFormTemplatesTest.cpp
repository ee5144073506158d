// The contact's envelope and label templates: the layouts they build, the "Name & Address" box
// of the forms they make for each style, and the contact's templates and sample forms as its
// schema registers them.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/LetterTemplates.h"
#include "forms/LogoBox.h"
#include "forms/OtherDocTemplate.h"
#include "forms/TextBoxes.h"
#include "forms/TextFormTemplate.h"
#include "records/contact/forms/ContactFormTemplates.h"

#include <gtest/gtest.h>

namespace {

// Null means the layout's text did not load, which is also what an unknown name would lead to if
// its text is no form. Callers assert on the result before they use it.
std::unique_ptr<CDocForm> LoadLayout(CFormTemplate& tmpl, const char* name)
{
    auto form = std::make_unique<CDocForm>();
    if (!form->LoadFromString(tmpl.GetLayoutText(name)))
        return nullptr;
    return form;
}

// The form the template makes for the layout and style, as the sample forms are made.
std::unique_ptr<CDocForm> MakeForm(CDocFormTemplate& tmpl, const char* layout, int nStyle)
{
    // Goes the long way round: the choice becomes a definition text, and the form is read back
    // from that text, so whatever is not stored is lost here too.
    const std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(layout, nStyle);
    CString definition;
    // Starts at a value no kind has, so a number that was never filled in is noticed.
    int number = -1;
    tmpl.GenerateFormDefinition(0, nullptr, *choice, definition, number, CString());
    EXPECT_EQ(number, tmpl.GetFormKindNumber());
    auto form = std::make_unique<CDocForm>();
    // EXPECT and not ASSERT, as a fatal check leaves with a plain return, which a function with a
    // result cannot do.
    EXPECT_TRUE(form->LoadFromString(definition));
    return form;
}

// Null if no box has the name or the box is of another class. The box belongs to the form, so the
// pointer must not outlive it.
CSimpleTextBox* AddressBox(const CDocForm& form)
{
    return dynamic_cast<CSimpleTextBox*>(form.FindBox("Name & Address"));
}

// A box at the page start may still be set off from it, so the spacing has to be zero as well.
bool IsPageStart(const CBoxPosition& pos)
{
    return pos.m_kind == CBoxPosition::posPageStart && pos.m_spacing == CBoxAmount::Fixed(0);
}

}  // namespace

TEST(ContactEnvelopeTemplate, LayoutsPlaceTheAddressAloneOrBelowTheLogo)
{
    CContactEnvelopeDocFormTemplate tmpl;
    EXPECT_EQ(tmpl.GetName(), "Envelope");
    EXPECT_EQ(tmpl.GetDescription(), "Envelope");
    EXPECT_EQ(tmpl.GetFormKindNumber(), 44);
    EXPECT_EQ(tmpl.m_nWizardDialog, 522);
    EXPECT_EQ(tmpl.m_strWizardTitlePattern, "%sWizard");
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 2);

    auto alone = LoadLayout(tmpl, "Name & Address");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->m_data.m_printerConfig, "Default-Envelope");
    ASSERT_EQ(alone->GetBoxCount(), 1);
    // Refers into the loaded form, which is kept until the end of the test.
    const CBoxData& whole = AddressBox(*alone)->m_data;
    EXPECT_TRUE(IsPageStart(whole.m_horz) && IsPageStart(whole.m_vert));
    EXPECT_EQ(whole.m_width, CBoxAmount::Percent(100));
    EXPECT_EQ(whole.m_height, CBoxAmount::Percent(100));
    EXPECT_EQ(tmpl.GetLayoutNumber("Name & Address"), 44);

    auto withLogo = LoadLayout(tmpl, "Name & Address & Logo");
    ASSERT_TRUE(withLogo);
    ASSERT_EQ(withLogo->GetBoxCount(), 2);
    // The logo has to come first, as the address box takes its place from the logo's id.
    auto* logo = dynamic_cast<CLogoBox*>(withLogo->GetBox(0));
    ASSERT_TRUE(logo);
    EXPECT_TRUE(IsPageStart(logo->m_data.m_horz) && IsPageStart(logo->m_data.m_vert));
    EXPECT_EQ(logo->m_data.m_width, CBoxAmount::Percent(40));
    EXPECT_EQ(logo->m_data.m_height, CBoxAmount::Percent(15));
    const CBoxData& below = AddressBox(*withLogo)->m_data;
    EXPECT_EQ(withLogo->GetBox(1), AddressBox(*withLogo));
    EXPECT_EQ(below.m_vert.m_kind, CBoxPosition::posAfter);
    // The reference has to name the id the logo has in the loaded form; otherwise the address
    // would have nothing to stand below.
    EXPECT_EQ(below.m_vert.m_refId, logo->m_data.m_id);
    EXPECT_EQ(below.m_vert.m_spacing, CBoxAmount::Fixed(0));
    EXPECT_TRUE(IsPageStart(below.m_horz));
    EXPECT_EQ(below.m_width, CBoxAmount::Percent(100));
    // The logo's 15 % and this 85 % fill the height exactly.
    EXPECT_EQ(below.m_height, CBoxAmount::Percent(85));
    // An empty text is the answer for a layout without complaints.
    EXPECT_EQ(withLogo->CheckLayout(), "");
}

TEST(ContactLabelTemplate, HasTheOneLayoutFixedOverTheWholeLabel)
{
    CContactLabelDocFormTemplate tmpl;
    EXPECT_EQ(tmpl.GetName(), "Label");
    EXPECT_EQ(tmpl.GetFormKindNumber(), 45);
    EXPECT_EQ(tmpl.m_nWizardDialog, 521);
    CStringArray names;
    CArray<int, int> values;
    tmpl.GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "Fixed");
    auto form = LoadLayout(tmpl, "Fixed");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->m_data.m_printerConfig, "Default-Labels");
    ASSERT_EQ(form->GetBoxCount(), 1);
    const CBoxData& data = AddressBox(*form)->m_data;
    EXPECT_TRUE(IsPageStart(data.m_horz) && IsPageStart(data.m_vert));
    // Fixed at the start with full width and height, the box takes its size from the label paper
    // and not from its text.
    EXPECT_EQ(data.m_width, CBoxAmount::Percent(100));
    EXPECT_EQ(data.m_height, CBoxAmount::Percent(100));
}

TEST(ContactAddressTemplates, NewFormsGetTheStyleTextCentredInTheTemplateStyle)
{
    // Terms are kept outside any template or form, so this one also holds for other tests until
    // RemoveTerm takes it out below.
    AddTerm("Phone", "Telephone");
    CContactEnvelopeDocFormTemplate envelope;
    CContactLabelDocFormTemplate label;
    // The closing bracket is left off, since some styles add a line before it: style 0 only closes
    // the text, others put the country or the phone in between.
    const CString address = "[\r\nj<FullName>\r\n[e*** Address ***\r\n*** Not Given ***,,[m<Address>]]";
    // Style numbers belong to their template: 1 adds the country on an envelope but the phone on a
    // label, where the country is 2. The last style of each, 2 and 3, gives an empty text.
    const struct {
        CDocFormTemplate* tmpl;
        const char* layout;
        int style;
        CString text;
    } cases[] = {
        {&envelope, "Name & Address", 0, address + "]"},
        {&envelope, "Name & Address & Logo", 1, address + "\r\n<Country>]"},
        {&envelope, "Name & Address", 2, ""},
        {&label, "Fixed", 0, address + "]"},
        // The label's terms are those of the day; the envelope's have none.
        {&label, "Fixed", 1, address + "[e,\r\n[mTelephone]: ,[m<Phone>]]]"},
        {&label, "Fixed", 2, address + "\r\n<Country>]"},
        {&label, "Fixed", 3, ""},
    };
    for (const auto& c : cases) {
        // Names the template, layout and style in a failure, which the loop would otherwise hide.
        SCOPED_TRACE(testing::Message() << c.tmpl->GetName().GetString() << " " << c.layout << " " << c.style);
        auto form = MakeForm(*c.tmpl, c.layout, c.style);
        ASSERT_TRUE(form);
        CSimpleTextBox* pBox = AddressBox(*form);
        ASSERT_TRUE(pBox);
        EXPECT_EQ(pBox->m_simpleData.m_strText, c.text);
        EXPECT_EQ(pBox->m_simpleData.m_nPosition, 0);
        // The text style depends on the template alone, whatever layout or style number was
        // chosen.
        EXPECT_EQ(pBox->m_simpleData.m_strStyle, c.tmpl == &envelope ? "Envelope" : "Label");
        // Made ready to print, with the paper's help.
        EXPECT_EQ(form->m_reserved, 1);
        EXPECT_EQ(form->m_data.m_printerConfig, c.tmpl == &envelope ? "Default-Envelope" : "Default-Labels");
        // Only that there is help is checked, not its wording.
        EXPECT_FALSE(form->m_data.m_helpText.IsEmpty());
    }
    // Leaves the terms as they were for the tests that follow.
    RemoveTerm("Phone");
}

TEST(ContactAddressTemplates, AFormWithoutTheAddressBoxIsLeftAsItIs)
{
    CContactEnvelopeDocFormTemplate envelope;
    CDocForm form;
    form.AddBox(std::make_unique<CSimpleTextBox>("Text"));
    const CString before = form.SaveToString();
    // Called directly, as the template's own layouts all hold the address box. Comparing the
    // stored texts finds a change in any stored part of the form, not only in its box.
    envelope.AdjustNewForm(nullptr, form, 1, CString());
    EXPECT_EQ(form.SaveToString(), before);
}

// The template names of a form type, in registration order.
std::vector<CString> TemplateNames(const CEntConfig& config, int type)
{
    // Keeping the order lets one comparison check the number, the names and the sequence of the
    // templates.
    std::vector<CString> names;
    for (int i = 0; i < config.GetFormTemplateCount(type); ++i)
        names.push_back(config.GetFormTemplate(type, i)->GetName());
    return names;
}

TEST(ContactFormTemplates, RegisteredInTheKindsOrderWithTheirSampleForms)
{
    CEntConfig config;
    RegisterContactFormTemplates(config);
    // The last template is named by a term, so the expected name is expanded in the same way and
    // not written out.
    const CString animals = ExpandTerms("~Animals~");
    EXPECT_EQ(TemplateNames(config, FORMTYPE_DOCUMENT),
              (std::vector<CString>{"Record Details", "Label", "Envelope", "Letter", "Custom Form", "Merge", animals}));
    EXPECT_EQ(TemplateNames(config, FORMTYPE_TEXT), (std::vector<CString>{"Record Details", "Custom Form", animals}));

    // Sample forms: name, layout (null: not checked), style and the object name a title gives.
    struct SRow {
        CString display, layout, object;
        int style;
    };
    // Null is passed for the columns that are not needed. Used for both form types, so their rows
    // can be compared below.
    auto rowsOf = [&](int type) {
        std::vector<SRow> rows;
        for (int i = 0; i < config.GetSampleFormCount(type); ++i) {
            SRow r;
            config.GetSampleFormRow(type, i, nullptr, &r.layout, &r.display, &r.style, nullptr, nullptr, nullptr,
                                    &r.object);
            rows.push_back(r);
        }
        return rows;
    };
    const std::vector<SRow> rows = rowsOf(FORMTYPE_DOCUMENT);
    // Record Details, labels, envelopes, letters, Custom Form, merge pages, then the 20
    // associated-animals forms.
    ASSERT_EQ(rows.size(), 4u + 3u + 2u + 3u + 1u + 9u + 20u);
    // The rows stand in the order they were registered, not by style: the letters come with styles
    // 2, 1 and 0. An empty object name belongs to a sample without a title.
    const struct {
        const char* display;
        const char* layout;
        const char* object;
        int style;
    } expected[] = {
        {"Record Details - Admin", "Fixed", "Record Details - Admin", 0},
        {"Record Details - All Details", "Fixed", "Record Details - All Details", 1},
        {"Record Details - Notes", "Fixed", "Record Details - Notes", 2},
        {"Record Details - User Defined Fields", "Fixed", "", 3},
        {"Label - Name & Address", "Fixed", "Label - Sample Label", 0},
        {"Label - Name & Address & Phone", "Fixed", "", 1},
        {"Label - Name & Address & Country", "Fixed", "", 2},
        {"Envelope - Name & Address & Logo", "Name & Address & Logo", "Envelope - Sample Envelope", 0},
        {"Envelope - Name & Address & Country & Logo", "Name & Address & Logo", "", 1},
        {"Letter - Change of Address", "Logo box only", "Letter - Change of Address", 2},
        {"Letter - Sample", "Logo box only", "Letter - Sample Letter", 1},
        {"Letter - Blank", "Logo box only", "", 0},
        {"Custom Form - FixedStyle", "No header - Body-1 Box - Text", "", 0},
        {"Merge - 1 page", "Fixed", "", 0},
    };
    // The count asserted above covers every index read here and the later row 21.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].display);
        EXPECT_EQ(rows[i].display, expected[i].display);
        EXPECT_EQ(rows[i].layout, expected[i].layout);
        EXPECT_EQ(rows[i].style, expected[i].style);
        EXPECT_EQ(rows[i].object, expected[i].object);
    }
    // The first merge page is row 13, after 4 + 3 + 2 + 3 + 1 rows, so nine pages end at row 21.
    EXPECT_EQ(rows[21].display, "Merge - 9 pages");
    // The default is the second row, not the first one registered.
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), "Record Details - All Details");

    // The text forms: Record Details with the same four samples and titles, "All Details" first.
    const std::vector<SRow> texts = rowsOf(FORMTYPE_TEXT);
    // More rows may follow; only the four that are read have to exist.
    ASSERT_GE(texts.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[size_t(i)].display, rows[size_t(i)].display);
    EXPECT_EQ(texts[1].object, "Record Details - Text Forms - All Details");
    // The default is known by its object name, which for text forms differs from the display name.
    EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_TEXT), texts[1].object);
    // Its text forms are headed by the contact's full name.
    auto* pText = dynamic_cast<CTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, 0));
    ASSERT_TRUE(pText);
    const std::unique_ptr<CFormTemplateData> choice = pText->CreateChoice("Fixed", 1);
    // The title is a field to be filled in for the contact, not a finished text.
    EXPECT_EQ(static_cast<CTextFormTemplateData&>(*choice).m_formData.m_strTitle, "<FullName>");

    // The letter: the database owner's letterhead in "Address box only"; the three layouts of
    // a letter without pictures.
    auto* pLetter = dynamic_cast<CLetterDocFormTemplate1*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Letter"));
    ASSERT_TRUE(pLetter);
    EXPECT_EQ(pLetter->m_strPluralCategory, "Letters");
    CStringArray names;
    CArray<int, int> values;
    pLetter->GetLayouts(names, values);
    ASSERT_EQ(names.GetSize(), 3);
    auto head = LoadLayout(*pLetter, "Address box only");
    ASSERT_TRUE(head);
    auto* pAddress = AddressBox(*head);
    ASSERT_TRUE(pAddress);
    // The 51 characters are the opening 4, the name field's 23, a line break of 2 and the address
    // field's 22. What follows is left open.
    EXPECT_EQ(pAddress->m_simpleData.m_strText.Left(51), "[\r\nj<$LicencedUserFullName>\r\n<$LicencedUserAddress>");
}

TEST(ContactFormTemplates, TheCustomFormPutsTheLogoOnlyFirstInTheHeader)
{
    CEntConfig config;
    RegisterContactFormTemplates(config);
    auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form"));
    ASSERT_TRUE(pCustom);
    ASSERT_EQ(pCustom->m_boxDefs.GetSize(), 3);
    EXPECT_EQ(pCustom->m_boxDefs[0], "Logo;Logo;t;1;1;L");
    EXPECT_EQ(pCustom->m_boxDefs[1], "Text;Text;t;1;1;ST;Normal;nw;");
    EXPECT_EQ(pCustom->m_boxDefs[2], "Multipart Text;Multipart Text;t;1;1;T;Normal");
    CStringArray names;
    CArray<int, int> values;
    pCustom->GetLayouts(names, values);
    ASSERT_GT(names.GetSize(), 0);
    // Counts the layouts with a logo, so that the final check can prove the rules inside the loop
    // were tried at all.
    int withLogo = 0;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        // Splits a name such as "No header - Body-1 Box - Text": the marker is found at 9, so the
        // header part is "No header". A position above 0 also means that the header part is never
        // empty.
        const int body = name.Find(" - Body-");
        ASSERT_GT(body, 0) << name.GetString();
        const CString head = name.Left(body);
        // The search goes on behind the marker's first dash, finds the next " - " at 22 and keeps
        // "Text". The added plus signs let "+Logo+" match a whole entry wherever it stands, first
        // and last included.
        const CString bodyPart = "+" + name.Mid(name.Find(" - ", body + 3) + 3) + "+";
        EXPECT_EQ(bodyPart.Find("+Logo+"), -1) << name.GetString();
        const int logo = head.Find("Logo");
        if (logo >= 0) {
            ++withLogo;
            // A second logo in the same header is looked for right behind the first.
            EXPECT_EQ(head.Find("Logo", logo + 1), -1) << name.GetString();
            EXPECT_EQ(head.Find("+Logo"), -1) << name.GetString();  // first, or alone
        }
        CDocForm form;
        // Each generated layout also has to load as a form, not just carry a well-formed name.
        ASSERT_TRUE(form.LoadFromString(pCustom->GetLayoutText(name))) << name.GetString();
    }
    EXPECT_GT(withLogo, 0);
}
