// A stock form printed as the form view's quick print does: the inbreeding analysis to 8
// generations of an inbred animal, one page of PDF with its labels and values.
#include "platform/gdi/Printing.h"

#include "resources/docforms/ids/DocForms.h"

#include "database/EntConfig.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"

#include "breeding/TitleHighLight.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"
#include "records/animal/forms/AnimalStockForms.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include <cctype>
#include <fstream>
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
        m_father = father;
        m_grandsire = sire;
        RegisterAnimalStockForms(m_config);
    }
    // Gives the animal a title printed in the highlight style of the name.
    void SetTitle(int entry, const char* full, const char* shortTitle, const char* style)
    {
        CRegDocBatch batch(&m_doc);
        CReg& animals = *m_doc.GetReg(breg_animals);
        CEnt* pEnt = animals.BeginEditEnt(entry);
        ASSERT_NE(pEnt, nullptr);
        pEnt->SetTextFieldVal(a_str_title_full, full);
        pEnt->SetTextFieldVal(a_str_title_short, shortTitle);
        pEnt->SetTextFieldVal(a_str_title_highlightstyle, style);
        animals.StoreEditedEnt(pEnt);
        batch.Commit();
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
    int m_father = ENTRY_NONE;
    int m_grandsire = ENTRY_NONE;
};

// Pixels of a page rendered in colour by pdftoppm that are clearly red, and clearly blue.
struct SColourCount {
    int red = 0, blue = 0;
};
SColourCount CountColours(const std::string& pdf)
{
    SColourCount count;
    const std::string base = pdf.substr(0, pdf.size() - 4) + "-colour";
    printtest::RunTool({"pdftoppm", "-r", "72", "-singlefile", "-f", "1", "-l", "1", pdf, base});
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255)
        return count;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        count.red += r > 150 && g < 90 && b < 90;
        count.blue += b > 150 && r < 90 && g < 90;
    }
    return count;
}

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
    // Half siblings' offspring: F = 12.5 %, and a rate of 1 - (7/8)^(1/8) per generation.
    const std::string flat = printtest::Flat(text);
    EXPECT_NE(flat.find("Inbreeding Coefficient(F): 12.5%"), std::string::npos) << text;
    EXPECT_NE(flat.find("Rate of inbreeding: 1.7%"), std::string::npos) << text;
    // No bracket expression or field code is left unexpanded.
    EXPECT_EQ(text.find("[e,"), std::string::npos);
    EXPECT_EQ(text.find("<Inbreeding"), std::string::npos);
}

// The rate of inbreeding and the loss of heterozygosity per generation, 1 - (1 - F)^(1/G): nil
// where F is nil, and for the half siblings' offspring smaller as the generations grow.
TEST_F(StockFormPrintTest, TheRateOfInbreedingFormShowsTheRatePerGeneration)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    int pages = 0;
    const std::string text = printtest::Flat(Print("Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G", &pages));
    EXPECT_EQ(pages, 1);
    for (const char* line : {"2G: 12.5% 6.5% 6.5%", "3G: 12.5% 4.4% 4.4%", "10G: 12.5% 1.3% 1.3%", "Max LOH: 6.5% (2)"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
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

// A titled animal is named in its title's highlight style: the default style's red for the
// pedigree's subject and its sire, the blue style for the grandsire in the chart; the styles'
// codes are nowhere to be read.
TEST_F(StockFormPrintTest, TitledNamesPrintInTheirHighlightStyles)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext, pdfinfo and pdftoppm are not installed";
    InstallTitleHighlightTexts();
    SetTitle(m_pepper, "Champion", "Ch", "Default");
    SetTitle(m_father, "Champion", "Ch", "Default");
    SetTitle(m_grandsire, "Grand Champion", "Gd Ch", "Blue");
    const CString form = "Pedigree - 4 G Portrait With Notes";
    int pages = 0;
    std::string text = Print(form, &pages);
    ASSERT_EQ(pages, 1);
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    // The heading sets the name in small capitals.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* shown : {"champion pepper", "champion father", "grand champion grandsire"})
        EXPECT_NE(printtest::Flat(text).find(shown), std::string::npos) << shown << "\n" << text;
    CString file = form;
    file.Remove(' ');
    file.Remove(',');
    const SColourCount colours = CountColours(printtest::TempPath((file + ".pdf").GetString()));
    EXPECT_GT(colours.red, 20);
    EXPECT_GT(colours.blue, 20);
}

}  // namespace
