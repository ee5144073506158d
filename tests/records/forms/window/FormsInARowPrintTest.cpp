// Every stock form and text template of every kind printed one after another through the one PDF
// printer the program holds, in the order the Display menus list them, as a user prints them in
// one run: each page looks as the same form's page does when the form is printed first, on a new
// printer. A form that left a fill's colour, white text, a pen or a font behind shows on the
// pages of the forms after it.
#include "registers/FormHierarchy.h"
#include "registers/FormMapMgr.h"

#include "print/PrinterData.h"

#include "SampleForms.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A form of a kind, as the Display menu lists it.
struct SListedForm {
    const sampleforms::SKindCase* kind;
    int entry;
    int type;
    CString name;
};

void AddListed(const sampleforms::SKindCase& k, int entry, CFormHierarchyNode& node, std::vector<SListedForm>& forms)
{
    // The HTML forms are shown, not printed.
    if (node.IsLeaf() && node.m_nFormType != formtype_html)
        forms.push_back({&k, entry, node.m_nFormType, node.m_strText});
    for (auto& child : node.m_children)
        AddListed(k, entry, *child, forms);
}

// The PDF's bytes without the time it was made: two prints that draw the same are the same.
std::string PdfContent(const std::string& pdf)
{
    std::ifstream in(pdf, std::ios::binary | std::ios::ate);
    std::string bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    const size_t made = bytes.find("/CreationDate (");
    if (made != std::string::npos)
        bytes.erase(made, bytes.find(')', made) - made);
    return bytes;
}

// A page of the print in a row that differs from the page printed first: how many pixels differ
// clearly in any colour, and the colour most of them have in the row.
struct SDifference {
    int pixels = 0;
    int r = 0, g = 0, b = 0;
};
SDifference Compare(const printtest::CColourPage& first, const printtest::CColourPage& row)
{
    SDifference d;
    if (first.width != row.width || first.height != row.height) {
        d.pixels = first.width * first.height;
        return d;
    }
    std::map<int, int> colours;
    for (size_t i = 0; i + 2 < first.rgb.size(); i += 3) {
        bool differs = false;
        for (size_t c = 0; c < 3; ++c)
            differs = differs || std::abs(first.rgb[i + c] - row.rgb[i + c]) > 64;
        if (differs) {
            ++d.pixels;
            ++colours[row.rgb[i] << 16 | row.rgb[i + 1] << 8 | row.rgb[i + 2]];
        }
    }
    int most = 0;
    for (const auto& [colour, count] : colours)
        if (count > most) {
            most = count;
            d.r = colour >> 16;
            d.g = colour >> 8 & 0xFF;
            d.b = colour & 0xFF;
        }
    return d;
}

class FormsInARowPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }
};

}  // namespace

TEST_F(FormsInARowPrintTest, EveryFormPrintsAfterTheOthersAsItDoesFirst)
{
    if (!printtest::HavePoppler() || std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext, pdfinfo and pdftoppm are not installed";
    sampleforms::CSampleDatabase db;
    std::vector<SListedForm> forms;
    for (const sampleforms::SKindCase& k : sampleforms::kKinds) {
        CReg& reg = db.Reg(k.reg);
        // A form of each text template, as New Form makes it with the template's first choices.
        const CEntConfig& config = *reg.GetConfig();
        for (int i = 0; i < config.GetFormTemplateCount(FORMTYPE_TEXT); ++i) {
            CFormTemplate& tmpl = *config.GetFormTemplate(FORMTYPE_TEXT, i);
            CString definition;
            int number = -1;
            tmpl.GenerateFormDefinition(0, &reg, *tmpl.CreateChoice(CString(), -1), definition, number, CString());
            reg.GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.SetAt("New " + tmpl.GetName(), definition);
        }
        reg.ResetFormHierarchy();
        const int entry = db.FindRecord(k);
        ASSERT_NE(entry, ENTRY_NONE) << k.kind;
        AddListed(k, entry, reg.GetFormHierarchy().GetRoot(), forms);
    }
    auto print = [&](const SListedForm& f, const char* run, size_t n) {
        return db.ShowAndPrint(f.kind->reg, f.type, f.name, f.entry, run + std::to_string(n), false).pdf;
    };
    // One run on the one printer, new at its start and held from then on.
    CPrinterData::PurgeIdle();
    std::vector<std::string> inARow;
    for (size_t n = 0; n < forms.size(); ++n)
        inARow.push_back(print(forms[n], "row", n));
    // Each form again, first on a new printer. The pages are looked at where the files differ.
    for (size_t n = 0; n < forms.size(); ++n) {
        const SListedForm& f = forms[n];
        CPrinterData::PurgeIdle();
        const std::string first = print(f, "first", n);
        const std::string where = std::string(f.kind->kind) + ": " + f.name.GetString();
        ASSERT_FALSE(first.empty() || inARow[n].empty()) << where << " printed nothing";
        if (PdfContent(first) == PdfContent(inARow[n]))
            continue;
        const std::vector<printtest::CColourPage> firstPages = printtest::RenderPagesInColour(first, 24);
        const std::vector<printtest::CColourPage> rowPages = printtest::RenderPagesInColour(inARow[n], 24);
        ASSERT_FALSE(firstPages.empty()) << where;
        ASSERT_EQ(rowPages.size(), firstPages.size()) << where;
        for (size_t page = 0; page < firstPages.size(); ++page) {
            // Pages that print another time of day or another computing time differ by a few
            // pixels at most.
            const SDifference d = Compare(firstPages[page], rowPages[page]);
            EXPECT_LE(d.pixels, 20) << where << " page " << page + 1 << ", printed after "
                                    << (n > 0 ? forms[n - 1].name.GetString() : "nothing")
                                    << ", differs from its first print in " << d.pixels << " pixels, mostly RGB(" << d.r
                                    << "," << d.g << "," << d.b << ")";
        }
    }
    EXPECT_GE(forms.size(), 400u);
}
