// The care kinds' forms in a new database with the sample data, printed as the user prints them
// from the form pane: the "Record Details - All Details" form and the sample letter of a sample
// vaccination record, vet record and appointment, read back from the PDF with poppler.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/docforms/ids/DocForms.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/RegIndex.h"
#include "registers/BulkChange.h"
#include "registers/CurrentForm.h"
#include "registers/FormMapMgr.h"

#include "ui/MyDialog.h"

#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/support/ScopedTerms.h"

#include "FormWindowFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
class CareFormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFormsOfEveryKind(); }
    void SetUp() override
    {
        m_host.m_starts = {CPvDocHost::startSampleData};
        m_doc.SetHost(&m_host);
        CMessageBoxScript script;
        ASSERT_TRUE(m_doc.OnNewDocument());
        for (const char* printer : {"Default-Portrait", "Default-Landscape"})
            m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(printer, printtest::PdfConfig().SaveToString());
    }

    // The entry of the register whose text field holds the value.
    int Find(int nReg, EField field, const char* value)
    {
        CReg& reg = *m_doc.GetReg(nReg);
        CRegIndex* pAll = reg.FindIndex("");
        for (int i = 0; pAll && i < pAll->GetCount(); ++i)
            if (reg.GetEnt(pAll->GetEntryAt(i))->GetTextFieldVal(field) == ExpandTerms(value))
                return pAll->GetEntryAt(i);
        return ENTRY_NONE;
    }
    // The name field of the record a link of the entry leads to.
    CString LinkedName(int nReg, int nEntry, EField link, int nTargetReg, EField name)
    {
        const int target = m_doc.GetReg(nReg)->GetEnt(nEntry)->GetRefOrDefault(link, ENTRY_NONE);
        CReg& targets = *m_doc.GetReg(nTargetReg);
        return targets.IsEntAllocated(target) ? targets.GetEnt(target)->GetTextFieldVal(name) : CString();
    }

    // The text of every page of the form printed for the entry through the form pane, as the
    // Print command of the form menu does; empty when nothing was printed.
    std::string Print(int nReg, int nEntry, const char* formName, const char* file)
    {
        const std::string pdf = printtest::TempPath(file);
        int nDialogs = 0;
        const bool printed = PrintFormToPdf(*m_doc.GetReg(nReg), nEntry, formName, pdf, nDialogs);
        EXPECT_EQ(nDialogs, 1);
        if (!printed)
            return std::string();
        printtest::KeepForViewing(pdf, file);
        std::string text;
        for (int page = 1; page <= printtest::PdfPageCount(pdf); ++page)
            text += printtest::PdfPageText(pdf, page);
        return text;
    }

    // The labels print in the program's own words.
    CScopedTerms m_terms{GetProgramFolder()};
    CPvTestHost m_host;
    CPvDoc m_doc;
};

using printtest::Flat;

bool Has(const std::string& text, const CString& what)
{
    return text.find(what.GetString()) != std::string::npos;
}
}  // namespace

TEST_F(CareFormsTest, RecordDetailsAndTheSampleLetterOfEachCareKindPrintTheRecordsValues)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const struct {
        const char* name;
        int reg;
        EField key;
        const char* keyValue;
        EField animal, contact;
        std::vector<const char*> details;  // besides the key, the animal's and the contact's names
        const char* records;
        const char* code;
    } kinds[] = {
        {"Vaccination",
         breg_vaccinations,
         j_str_batchnos2,
         "LKJ876543",
         j_refanimal_animal,
         j_refcontact_vet,
         {"~VaccineBatchNos~ (2):", "~VaccineType~ (1):", "~Vet~:", "~Summary~:"},
         "vaccination records",
         "<VetAddress>"},
        {"VetVisit",
         breg_vetrecs,
         v_str_summary,
         "Investigation of lump on ear",
         v_refanimal_animal,
         v_refcontact_vet,
         {"~DateOfVisit~:", "~Fee~:", "11.50", "~Vet~:"},
         "vet records",
         "<VetFullName>"},
        {"Appointment",
         breg_appts,
         ap_str_description,
         "Investigation of lump in neck",
         ap_refanimal_link,
         ap_refcontact_link,
         {"~Repeat~ ~Period~:", "not set", "~Contact~:", "~Time~:"},
         "appointment/task records",
         "<Description>"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const int entry = Find(k.reg, k.key, k.keyValue);
        ASSERT_NE(entry, ENTRY_NONE);
        const CString animal = LinkedName(k.reg, entry, k.animal, breg_animals, a_str_name);
        const CString contact = LinkedName(k.reg, entry, k.contact, breg_contacts, c_str_surname);
        ASSERT_FALSE(animal.IsEmpty());
        ASSERT_FALSE(contact.IsEmpty());

        const std::string details =
            Flat(Print(k.reg, entry, "Record Details - All Details", (std::string(k.name) + "Details.pdf").c_str()));
        ASSERT_FALSE(details.empty());
        for (const CString& value : {CString(k.keyValue), animal, contact})
            EXPECT_TRUE(Has(details, value)) << value.GetString() << "\n" << details;
        for (const char* line : k.details)
            EXPECT_TRUE(Has(details, ExpandTerms(line))) << line << "\n" << details;
        EXPECT_FALSE(Has(details, "~")) << details;
        EXPECT_FALSE(Has(details, "<")) << details;

        const std::string letter =
            Flat(Print(k.reg, entry, "Letter - Sample Letter", (std::string(k.name) + "Letter.pdf").c_str()));
        ASSERT_FALSE(letter.empty());
        for (const char* text : {k.records, k.code, "<RaduFullTitledName>", "any type of record"})
            EXPECT_TRUE(Has(letter, text)) << text << "\n" << letter;
        // The examples show their values for the record printed.
        EXPECT_TRUE(Has(letter, animal)) << letter;
        EXPECT_FALSE(Has(letter, "~")) << letter;
    }
}

// The Custom Form a care kind starts with draws the circular pedigree of the record's ~animal~:
// the sample form printed for a vet record as Print Form prints it.
TEST_F(CareFormsTest, TheSampleCustomFormDrawsTheAnimalsCircularPedigree)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CReg& vets = *m_doc.GetReg(breg_vetrecs);
    const int entry = Find(breg_vetrecs, v_str_summary, "Investigation of lump on ear");
    ASSERT_NE(entry, ENTRY_NONE);
    const int animal = vets.GetEnt(entry)->GetRefOrDefault(v_refanimal_animal, ENTRY_NONE);
    CReg& animals = *m_doc.GetReg(breg_animals);
    ASSERT_TRUE(animals.IsEntAllocated(animal));
    const CString animalName = animals.GetEnt(animal)->GetTextFieldVal(a_str_name);

    const CString definition =
        CFormMapMgr::GetRegBuiltInDefinition(vets, FORMTYPE_DOCUMENT, "Custom Form - FixedStyle");
    ASSERT_FALSE(definition.IsEmpty());
    const std::string pdf = printtest::TempPath("VetCustomForm.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &vets, nullptr, "Custom Form - FixedStyle", definition, vets.FindIndex(""),
                         entry, CMultipleEntryScope::scopeSelected);
    EXPECT_TRUE(dlg.LoadFormAndPrinter() && dlg.RunJob());
    SetPdfOutputFileAsker(previous);
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "VetCustomForm.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    // The chart's centre names the ~animal~ (its rings bend their letters along the circle, so a
    // PDF reader does not read them as words).
    const std::string text = Flat(printtest::PdfPageText(pdf, 1));
    EXPECT_TRUE(Has(text, animalName)) << animalName.GetString() << "\n" << text;
}

// The text form of Record Details heads each record with the kind's record title: an
// appointment's date and time.
TEST_F(CareFormsTest, TheTextRecordDetailsHeadTheAppointmentWithItsDateAndTime)
{
    CReg& appts = *m_doc.GetReg(breg_appts);
    const int entry = Find(breg_appts, ap_str_description, "Investigation of lump in neck");
    ASSERT_NE(entry, ENTRY_NONE);
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(appts, "Record Details - Text Forms - All Details", TRUE, definition));
    CTextForm form;
    ASSERT_TRUE(form.LoadFromString(definition));
    const CString title = ExpandTextFormTemplate(appts, entry, form.m_data.m_strTitle);
    EXPECT_EQ(title.Right(7), CString(" 9:10am")) << title.GetString();
    EXPECT_EQ(title.Find('<'), -1) << title.GetString();
    // Labels are right-aligned: compared with the blanks made one.
    const std::string body = Flat(ExpandTextFormTemplate(appts, entry, form.m_strText).GetString());
    for (const char* line : {"~Description~: Investigation of lump in neck", "~Repeat~ ~Period~: not set"})
        EXPECT_TRUE(Has(body, ExpandTerms(line))) << line << "\n" << body;
}
