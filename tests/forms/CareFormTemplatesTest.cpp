// The form templates of the care kinds (vaccination records, vet records, appointments/tasks):
// their families, sample forms and shown titles in the kinds' order, the record title of their
// text forms, the Custom Form they start from, and the details layouts and sample letters the
// kinds give the templates.
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "forms/CareFormTemplates.h"
#include "forms/CircAncBox.h"
#include "forms/DocForm.h"
#include "forms/KindFormTemplates.h"
#include "forms/LetterTemplates.h"
#include "forms/LogoBox.h"
#include "forms/OtherDocTemplate.h"
#include "forms/TextBoxes.h"
#include "forms/TextForm.h"
#include "records/CareFormTexts.h"
#include "records/RegisterNumbers.h"
#include "records/appt/ApptEnt.h"
#include "records/jabrec/JabRecEnt.h"
#include "records/vetrec/VetRecEnt.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Keeps the order in which the configuration lists the templates, so comparing the result checks
// order as well as names. The names are copied and don't depend on the configuration afterwards.
std::vector<std::string> TemplateNames(const CEntConfig& config, int type)
{
    std::vector<std::string> names;
    for (int n = 0; n < config.GetFormTemplateCount(type); ++n)
        names.push_back(config.GetFormTemplate(type, n)->GetName().GetString());
    return names;
}

// Each sample form of the type as "display name = name it is kept under".
std::vector<std::string> SampleForms(const CEntConfig& config, int type)
{
    std::vector<std::string> rows;
    for (int i = 0; i < config.GetSampleFormCount(type); ++i) {
        // Both strings are new for each row, so a name left empty can't show the value of the row
        // before.
        CString display, object;
        config.GetSampleFormRow(type, i, nullptr, nullptr, &display, nullptr, nullptr, nullptr, nullptr, &object);
        // An empty object name means that the form is kept under its display name, so such a row
        // shows the same text on both sides.
        rows.push_back(std::string(display.GetString()) + " = " + (object.IsEmpty() ? display : object).GetString());
    }
    return rows;
}

// Reads the title out of the template's "Fixed" layout by loading it as a text form. A missing
// template or a layout that doesn't load gives "(none)", which equals no expected title, so the
// comparison fails with a readable value instead of a null pointer being used.
CString FixedTitle(const CEntConfig& config, LPCTSTR templateName)
{
    CFormTemplate* pTemplate = config.FindFormTemplate(FORMTYPE_TEXT, templateName);
    CTextForm form;
    if (!pTemplate || !form.LoadFromString(pTemplate->GetLayoutText("Fixed")))
        return "(none)";
    return form.m_data.m_strTitle;
}
}  // namespace

TEST(CareFormTemplates, EachCareKindRegistersItsFamiliesSamplesAndTitlesInOrder)
{
    // Only the title differs between the kinds; the families and sample forms below are expected
    // to be the same for all three.
    const struct {
        int reg;
        const char* title;
    } kinds[] = {
        {breg_vaccinations, "<Date>, <RaduShortTitledName>, <Type>"},
        {breg_vetrecs, "<VisitDate>, <RaduShortTitledName>"},
        {breg_appts, "<Date> <Time>"},
    };
    // The sample letter is the one document row whose display name differs from the name it is
    // kept under.
    std::vector<std::string> documents = {
        "Record Details - Admin = Record Details - Admin",
        "Record Details - All Details = Record Details - All Details",
        "Record Details - Notes = Record Details - Notes",
        "Record Details - User Defined Fields = Record Details - User Defined Fields",
        "Letter - Sample = Letter - Sample Letter",
        "Letter - Blank = Letter - Blank",
        "Custom Form - FixedStyle = Custom Form - FixedStyle",
        "Merge - 1 page = Merge - 1 page",
    };
    // Adds the eight rows from 2 to 9 pages, which use the plural, so the full list has sixteen
    // rows.
    for (int pages = 2; pages <= 9; ++pages)
        documents.push_back("Merge - " + std::to_string(pages) + " pages = Merge - " + std::to_string(pages) +
                            " pages");
    // The first three text forms are kept under names with "Text Forms" in them, apart from the
    // document forms shown under the same names. The user defined fields form has the same kept
    // name in both types.
    const std::vector<std::string> texts = {
        "Record Details - Admin = Record Details - Text Forms - Admin",
        "Record Details - All Details = Record Details - Text Forms - All Details",
        "Record Details - Notes = Record Details - Text Forms - Notes",
        "Record Details - User Defined Fields = Record Details - User Defined Fields",
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.reg);
        // A new configuration for each kind, so the templates of one can't add to the lists of the
        // next.
        CEntConfig config;
        RegisterKindFormTemplates(kind.reg, config);
        // The brackets around the vector are needed because the preprocessor would otherwise split
        // the macro arguments at the commas inside the braces.
        EXPECT_EQ(TemplateNames(config, FORMTYPE_DOCUMENT),
                  (std::vector<std::string>{"Record Details", "Letter", "Custom Form", "Merge"}));
        EXPECT_EQ(TemplateNames(config, FORMTYPE_TEXT), (std::vector<std::string>{"Record Details", "Custom Form"}));
        EXPECT_TRUE(TemplateNames(config, FORMTYPE_HTML).empty());
        EXPECT_EQ(SampleForms(config, FORMTYPE_DOCUMENT), documents);
        EXPECT_EQ(SampleForms(config, FORMTYPE_TEXT), texts);
        EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_DOCUMENT), CString("Record Details - All Details"));
        // The default is given by the kept name, not by the shown one, which would be "Record
        // Details - All Details" here.
        EXPECT_EQ(config.GetDefaultSampleFormName(FORMTYPE_TEXT), CString("Record Details - Text Forms - All Details"));
        EXPECT_EQ(config.CountStockForms(FORMTYPE_DOCUMENT), 0);
        // Each record of a text form is headed by the kind's record title.
        EXPECT_EQ(FixedTitle(config, "Record Details"), CString(kind.title));
        EXPECT_EQ(FixedTitle(config, "Custom Form"), CString(kind.title));

        // The letter: the database owner's letterhead, no pictures, so the three layouts without.
        auto* pLetter = dynamic_cast<CLetterDocFormTemplateBase*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Letter"));
        ASSERT_NE(pLetter, nullptr);
        EXPECT_EQ(pLetter->GetTextSwitch(), 0);
        CStringArray layouts;
        CArray<int, int> numbers;
        // The call fills two arrays, but only the number of layouts matters here.
        pLetter->GetAllLayouts(layouts, numbers);
        EXPECT_EQ(layouts.GetSize(), 3);
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(pLetter->GetLayoutText("Address box only")));
        // The box belongs to form, so the pointer is good only while form exists.
        auto* pAddress = dynamic_cast<CSimpleTextBox*>(form.FindBox("Name & Address"));
        ASSERT_NE(pAddress, nullptr);
        EXPECT_EQ(pAddress->m_simpleData.m_strText, ExpandTerms(MakeLetterheadMarkup("$LicencedUser")));
        // The check before this one compares with text built by the same helpers. Looking for a
        // literal field code also shows that $LicencedUser really ended up as the owner's full
        // name field.
        EXPECT_NE(pAddress->m_simpleData.m_strText.Find("<$LicencedUserFullName>"), -1);

        auto* pCustom = dynamic_cast<COtherDocFormTemplate*>(config.FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form"));
        ASSERT_NE(pCustom, nullptr);
        EXPECT_EQ(pCustom->m_data.m_strLayout, ExpandTerms(CARE_CUSTOM_FORM_LAYOUT));
    }
}

TEST(CareFormTemplates, TheCustomFormStartsFromTheLogoOverTheAnimalsCircularPedigree)
{
    CEntConfig config;
    RegisterKindFormTemplates(breg_vetrecs, config);
    CFormTemplate* pCustom = config.FindFormTemplate(FORMTYPE_DOCUMENT, "Custom Form");
    ASSERT_NE(pCustom, nullptr);
    // The layouts are set up before the default is read, so the check after it would notice if
    // setting them up replaced the kind's choice.
    pCustom->CallSetUpIfNoLayouts();
    // The layouts built on first use keep the kind's choice as the default, and it is one of them.
    EXPECT_EQ(pCustom->m_data.m_strLayout, ExpandTerms(CARE_CUSTOM_FORM_LAYOUT));
    // The choice is made after the set-up and names nothing itself, so the generated form shows
    // what the template starts from.
    const std::unique_ptr<CFormTemplateData> choice = pCustom->CreateChoice(CString(), -1);
    CString definition;
    int number = -1;
    pCustom->GenerateFormDefinition(0, nullptr, *choice, definition, number, CString());
    CDocForm form;
    // Loading the generated text as a form proves that it can be read, and has to succeed before
    // its boxes can be examined by index.
    ASSERT_TRUE(form.LoadFromString(definition));
    // The order matters as well as the count: the logo is box 0 and the circular pedigree box 1.
    ASSERT_EQ(form.GetBoxCount(), 2);
    EXPECT_NE(dynamic_cast<CLogoBox*>(form.GetBox(0)), nullptr);
    EXPECT_NE(dynamic_cast<CCircAncBox*>(form.GetBox(1)), nullptr);
}

// What each layout of the kinds' Record Details holds, as field codes of its document markup; the
// text markup has the same lines.
TEST(CareFormTexts, EachKindsDetailsLayoutsHoldTheirLinesAndTheSampleLetterItsCodes)
{
    // The kinds table holds plain pointers to these three records, so they are declared before it
    // and outlive it.
    CApptEnt appt;
    CJabRecEnt jab;
    CVetRecEnt vet;
    const struct {
        CEnt* ent;
        // The head codes must be in each layout. The codes in all must follow the head in the full
        // layout and be missing from the admin one. Those in notAdmin are looked for in the notes
        // layout, where they must be missing.
        std::vector<const char*> head, all, notAdmin;
        const char* records;
        // Holds a field code with a backslash in front, as it has to stand in the sample letter.
        const char* code;
    } kinds[] = {
        {&appt,
         {"<Date>", "<Time>", "<RepeatCount>", "<PrettyRepeatPeriod>", "<Done>", "<Description>", "<ContactFullName>"},
         {"<RaduShortTitledName>", "<RaduRegNo>", "<ReminderDate>", "<OnlyRemindWhenNotDone>", "<AutoDeleteTime>",
          "<OnlyAutoDeleteWhenDone>"},
         {"<ReminderDate>"},
         "appointment/task records",
         "\\<Description>"},
        {&jab,
         {"<RaduShortTitledName>", "<Date>", "<Summary>"},
         {"<Type>", "<VaccineBrand>", "<BatchNumbers>", "<Type8>", "<BatchNumbers8>", "<VetFullName>",
          "<RaduDateOfBirth>"},
         {"<Type>", "<VetFullName>"},
         "vaccination records",
         "\\<VetAddress>"},
        {&vet,
         {"<RaduShortTitledName>", "<VisitDate>", "<Summary>"},
         {"<Fee>", "<VetFullName>", "<VetEmail>", "<RaduType>"},
         {"<Fee>"},
         "vet records",
         "\\<VetFullName>"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.records);
        const CString admin = k.ent->GetDetailsFormSpec(FORMTYPE_DOCUMENT, care_details_admin, "");
        const CString all = k.ent->GetDetailsFormSpec(FORMTYPE_DOCUMENT, care_details_all, "");
        const CString notes = k.ent->GetDetailsFormSpec(FORMTYPE_DOCUMENT, care_details_notes, "");
        // This layout is taken as text markup while the other three are document markup, so the
        // head check covers both.
        const CString user = k.ent->GetDetailsFormSpec(FORMTYPE_TEXT, care_details_user_fields, "");
        for (const CString* layout : {&admin, &all, &notes, &user})
            for (const char* code : k.head)
                EXPECT_NE(layout->Find(code), -1) << code;
        // The head comes first, in its order.
        int at = -1;
        // Find gives the first place or -1. Starting from -1, each code has to be present and to
        // stand after the one before it, so a missing code and a wrong order both fail.
        for (const char* code : k.head) {
            EXPECT_GT(all.Find(code), at) << code;
            at = all.Find(code);
        }
        // Here at still marks the last head code and isn't moved on, so these codes must follow
        // the head but may come in any order among themselves.
        for (const char* code : k.all) {
            EXPECT_GT(all.Find(code), at) << code;
            EXPECT_EQ(admin.Find(code), -1) << code;
        }
        for (const char* code : k.notAdmin)
            EXPECT_EQ(notes.Find(code), -1) << code;
        EXPECT_NE(admin.Find("<DateCreated>"), -1);
        EXPECT_NE(all.Find("<User1,name>"), -1);
        EXPECT_NE(all.Find("<History>"), -1);
        EXPECT_NE(notes.Find("<Notes>"), -1);
        // The notes layout leaves the user fields out, while the full one has them together with
        // their names.
        EXPECT_EQ(notes.Find("<User1>"), -1);
        EXPECT_NE(user.Find("<UserCount5>"), -1);
        EXPECT_EQ(user.Find("<Notes>"), -1);
        // The numbers just below and just above the valid range give an empty text, so a caller
        // can test for that.
        for (int bad : {-1, int(care_details_count)})
            EXPECT_TRUE(k.ent->GetDetailsFormSpec(FORMTYPE_DOCUMENT, bad, "").IsEmpty()) << bad;
        EXPECT_TRUE(k.ent->GetDetailsFormSpec(FORMTYPE_HTML, care_details_all, "").IsEmpty());

        const CString letter = k.ent->GetLetterFormText(FORMTYPE_DOCUMENT, CARE_LETTER_SAMPLE, "");
        // A result of 0 means that the letter starts with this text: an empty line, the date,
        // another empty line and the opening sentence.
        EXPECT_EQ(letter.Find("\r\n<$Date>\r\n\r\nThis is an example of the type of form"), 0);
        // The full stop is part of the search, so the kind's wording must end the sentence.
        EXPECT_NE(letter.Find(CString("associated with ") + k.records + "."), -1);
        EXPECT_NE(letter.Find(k.code), -1);
        // The first and last letters checked show that the list in the letter runs from a to e.
        EXPECT_NE(letter.Find("a. "), -1);
        EXPECT_NE(letter.Find("e. "), -1);
        // Number 0 is not the sample letter, and the kinds give no text for it.
        EXPECT_TRUE(k.ent->GetLetterFormText(FORMTYPE_DOCUMENT, 0, "").IsEmpty());
    }
}
