// The default pedigree forms that say "Inbreeding" in their titles print the coefficient under
// the name: an animal whose parents are full siblings (F = 25%), and a mating and a trial mating
// of two full siblings, each printed through the form pane's Print to a PDF read back with poppler.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/CurrentForm.h"

#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/support/ScopedTerms.h"

#include "FormWindowFixture.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace {

class PedigreeInbreedingPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFormsOfEveryKind(); }
    void SetUp() override
    {
        MakeEmptyDatabase(m_doc, m_host);
        m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(
            "Default-Landscape", printtest::PdfConfig("", DMORIENT_LANDSCAPE).SaveToString());
        const int sire = AddTestAnimal(m_doc, "Old Sire", 1);
        const int dam = AddTestAnimal(m_doc, "Old Dam", 0);
        m_brother = AddTestAnimal(m_doc, "Brother", 1, sire, dam);
        m_sister = AddTestAnimal(m_doc, "Sister", 0, sire, dam);
        m_inbred = AddTestAnimal(m_doc, "Inbred Pup", 0, m_brother, m_sister);
    }
    // A mating or trial mating of the brother and the sister.
    int AddPair(int nReg, EField father, EField mother)
    {
        CRegDocBatch batch(&m_doc);
        CReg& reg = *m_doc.GetReg(nReg);
        CEnt* e = reg.NewEnt();
        e->SetRefFieldVal(father, m_brother);
        e->SetRefFieldVal(mother, m_sister);
        const int n = e->GetEntryNo();
        reg.AddNewEnt(e);
        batch.Commit();
        return n;
    }
    // The text of the form printed for the record as the form pane's Print does.
    std::string Print(int nReg, int nEntry, const char* formName, const char* file)
    {
        const std::string pdf = printtest::TempPath(file);
        int nDialogs = 0;
        if (!PrintFormToPdf(*m_doc.GetReg(nReg), nEntry, formName, pdf, nDialogs))
            return std::string();
        printtest::KeepForViewing(pdf, file);
        return printtest::Flat(printtest::PdfPageText(pdf, 1));
    }

    // The labels print in the program's own words.
    CScopedTerms m_terms{GetProgramFolder()};
    CPvTestHost m_host;
    CPvDoc m_doc;
    int m_brother = ENTRY_NONE;
    int m_sister = ENTRY_NONE;
    int m_inbred = ENTRY_NONE;
};

}  // namespace

TEST_F(PedigreeInbreedingPrintTest, TheInbreedingPedigreesPrintTheCoefficientUnderTheName)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    const int mating = AddPair(breg_matings, m_refanimal_father, m_refanimal_mother);
    const int trial = AddPair(breg_trialmatings, tm_refanimal_father, tm_refanimal_mother);
    const struct {
        int reg;
        int entry;
        const char* form;
        const char* subject;
        const char* file;
    } cases[] = {
        {breg_animals, m_inbred, "Pedigree - 3 G Grid, Logo, Inbreeding", "inbred pup", "InbreedingAnimal.pdf"},
        {breg_matings, mating, "Pedigree - 5 G Grid, Inbreeding", "sister", "InbreedingLitter.pdf"},
        {breg_trialmatings, trial, "Pedigree - 5 G Grid, Inbreeding", "sister", "InbreedingTrialMating.pdf"},
    };
    for (const auto& c : cases) {
        const std::string text = Print(c.reg, c.entry, c.form, c.file);
        // The heading prints the names in small capitals.
        std::string lower = text;
        for (char& ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(lower.find(c.subject), std::string::npos) << c.form << "\n" << text;
        // The coefficient of a full brother and sister's offspring, as the details print it.
        EXPECT_NE(text.find("Inbreeding: 25%"), std::string::npos) << c.form << "\n" << text;
    }
}
