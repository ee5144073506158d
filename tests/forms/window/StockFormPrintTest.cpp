// A stock form printed as the form view's quick print does: the inbreeding analysis to 8
// generations of an inbred animal, one page of PDF with its labels and values.
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "database/EntConfig.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"

#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"
#include "records/animal/forms/AnimalStockForms.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

class StockFormPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        MakeEmptyDatabase(m_doc, m_host);
        for (const char* printer : {"Default-Portrait", "Default-Landscape"})
            m_doc.GetPrinterConfigMapMgr()->m_definitions.SetAt(printer, printtest::PdfConfig().SaveToString());
        // Pepper is the offspring of a half-brother and half-sister.
        const int sire = AddTestAnimal(m_doc, "Grandsire", 1);
        const int damA = AddTestAnimal(m_doc, "Granddam A", 0);
        const int damB = AddTestAnimal(m_doc, "Granddam B", 0);
        const int father = AddTestAnimal(m_doc, "Father", 1, sire, damA);
        const int mother = AddTestAnimal(m_doc, "Mother", 0, sire, damB);
        m_pepper = AddTestAnimal(m_doc, "Pepper", 0, father, mother);
        RegisterAnimalStockForms(m_config);
    }
    // The form printed for Pepper as one PDF: its page count and the text of its first page.
    std::string Print(const CString& name, int* pPages)
    {
        const CString definition = m_config.GetStockFormDefinition(FORMTYPE_DOCUMENT, name);
        EXPECT_FALSE(definition.IsEmpty()) << name;
        CString file = name;
        file.Replace(" ", "");
        file.Replace(",", "");
        const std::string pdf = printtest::TempPath((file + ".pdf").GetString());
        std::remove(pdf.c_str());
        const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
        CReg& animals = *m_doc.GetReg(breg_animals);
        constexpr int kSelectedRecord = 2;
        CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &animals, nullptr, name, definition, animals.FindIndex(""), m_pepper,
                             kSelectedRecord);
        const BOOL printed = dlg.LoadFormAndPrinter() && dlg.RunJob();
        SetPdfOutputFileAsker(previous);
        EXPECT_TRUE(printed) << name;
        if (!printed || !printtest::FileExists(pdf))
            return std::string();
        printtest::KeepForViewing(pdf, (file + ".pdf").GetString());
        *pPages = printtest::PdfPageCount(pdf);
        return printtest::PdfPageText(pdf, 1);
    }

    CPvTestHost m_host;
    CPvDoc m_doc;
    CEntConfig m_config;
    int m_pepper = ENTRY_NONE;
};

TEST_F(StockFormPrintTest, TheInbreedingAnalysisPrintsOnePageWithItsLabels)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    int pages = 0;
    const std::string text = Print("Inbreeding Analysis - Coefficient To 8 G", &pages);
    EXPECT_EQ(pages, 1);
    for (const char* label :
         {"Name:", "Pepper", "Max generations:", "Inbreeding Coefficient(F):", "Rate of inbreeding:",
          "Generations found:", "Common ancestors:", "CPU time to calculate F:"})
        EXPECT_NE(text.find(label), std::string::npos) << label << "\n" << text;
    // Half siblings' offspring: F = 12.5 %.
    EXPECT_NE(text.find("12.5"), std::string::npos) << text;
    // No bracket expression or field code is left unexpanded.
    EXPECT_EQ(text.find("[e,"), std::string::npos);
    EXPECT_EQ(text.find("<Inbreeding"), std::string::npos);
}

TEST_F(StockFormPrintTest, PedigreesAndStudCardsPrintTheAnimalAndItsAncestors)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    for (const char* name : {"Stud Card - Reverse", "Pedigree - 4 G Portrait With Notes", "Pedigree - 3 G Pictorial",
                             "Pedigree - 4 G Copperplate - With Picture, Signature", "Pedigree - 5 G Split"}) {
        int pages = 0;
        std::string text = Print(name, &pages);
        EXPECT_EQ(pages, 1) << name;
        // Some designs print the name in small capitals.
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const char* shown : {"pepper", "father", "mother", "grandsire"})
            EXPECT_NE(text.find(shown), std::string::npos) << name << ": " << shown << "\n" << text;
    }
}

}  // namespace
