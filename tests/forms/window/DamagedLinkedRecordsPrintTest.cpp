// A pup whose parents and breeder lie in a damaged cluster, itself in a sound one: a pedigree
// printed of the pup, its text pedigree (shown, copied and saved as the form window makes its
// lines), a text or HTML form that gives its breeder's name, a report that lists the sire and a
// text printed with the breeder's name each include the damaged records' values, so each warns
// and names them, though the record printed is sound. A sound database gets no warning.
#include "platform/base/Folders.h"
#include "platform/base/MessageBox.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "database/RegDocBatch.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"
#include "registers/SimilaritySearch.h"

#include "forms/HtmlForm.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/TextPedigreeTemplate.h"
#include "forms/window/FormServices.h"
#include "forms/window/TextPrintRunner.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/registers/RegTestDoc.h"
#include "tests/support/ScopedTerms.h"

#include "FormWindowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// SetUp builds one small database and saves it twice, the second copy differing only in the
// checksum bytes it changes. The tests share just the two paths and the entry numbers m_pup and
// m_breeder, which hold in both files, and open their own documents from disk. What a damaged copy
// prints can therefore be compared with what the sound one prints.
class DamagedLinkedRecordsPrintTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp, so the forms are installed by the time a database is
    // built.
    static void SetUpTestSuite() { InstallFormsOfEveryKind(); }
    void SetUp() override
    {
        CPvDoc doc;
        MakeEmptyDatabase(doc, m_host);
        // The parents and the breeder fill the first clusters of their registers; the pup is
        // the first record of the animals' second cluster.
        const auto [sire, dam] = AddParentsFillingFirstCluster(doc);
        {
            CRegDocBatch batch(&doc);
            CReg& contacts = *doc.GetReg(breg_contacts);
            CEnt* e = contacts.NewEnt();
            e->SetTextFieldVal(c_str_forename, "Jane");
            e->SetTextFieldVal(c_str_surname, "Breeder");
            // The number is noted while the entry is still in hand, before AddNewEnt passes it to
            // the register.
            m_breeder = e->GetEntryNo();
            contacts.AddNewEnt(e);
            batch.Commit();
        }
        // Entries below nSlots lie in cluster 0, the one damaged further down. A breeder beyond it
        // would stay sound and no output would warn of it.
        ASSERT_LT(m_breeder, CCluster::nSlots);
        {
            CRegDocBatch batch(&doc);
            CReg& animals = *doc.GetReg(breg_animals);
            CEnt* e = animals.NewEnt();
            e->SetTextFieldVal(a_str_name, "Pup");
            // These three references are how the pup's outputs reach damaged records: two lead
            // into the animals' first cluster, one into the contacts'.
            e->SetRefFieldVal(a_refanimal_father, sire);
            e->SetRefFieldVal(a_refanimal_mother, dam);
            e->SetRefFieldVal(a_refcontact_breeder, m_breeder);
            m_pup = e->GetEntryNo();
            animals.AddNewEnt(e);
            batch.Commit();
        }
        // Cluster 0 holds entries 0 to nSlots - 1, so entry nSlots opens cluster 1. One entry
        // lower and the pup would itself be damaged, and the checks that no warning names it would
        // lose their ground.
        ASSERT_EQ(m_pup, CCluster::nSlots);
        m_good = printtest::TempPath("linked-good.vdb").c_str();
        m_damaged = printtest::TempPath("linked-damaged.vdb").c_str();
        CMessageBoxScript quiet;
        ASSERT_TRUE(doc.OnSaveDocument(m_good));
        // The checksum of the first cluster of the animals and of the contacts changed.
        std::vector<BYTE> bytes = ReadFileBytes(m_good);
        // Both changes are made in the same buffer in memory; the file at m_good is only read.
        for (int r : {int(breg_animals), int(breg_contacts)})
            ASSERT_TRUE(DamageFirstClusterChecksum(doc, r, bytes)) << r;
        WriteFileBytes(m_damaged, bytes);
    }
    // Opens one of the two saved files for a test. It returns void because ASSERT_TRUE can only be
    // used in a function that does.
    void Open(CPvDoc& doc, const CString& path)
    {
        doc.SetHost(&m_host);
        CMessageBoxScript script({IDNO});
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // Set in the document just opened, so a test need not rely on a printer setting stored in
        // the file. The text print job asks for this configuration by the same name.
        doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Landscape",
                                                          printtest::PdfConfig("", DMORIENT_LANDSCAPE).SaveToString());
    }
    // The form window's lines of the text for the pup, joined.
    CString Lines(CPvDoc& doc, const CString& text)
    {
        CStringArray lines;
        MakeWarnedTextFormLines(*doc.GetReg(breg_animals), m_pup, text, 0, lines);
        CString joined;
        // Each line gets its own line end, the last one too: "A" and "B" give "A\nB\n". A warning
        // on the first line is thus found at position 0.
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            joined += lines[i] + "\n";
        return joined;
    }
    // Looks the template up by class and name among the animals' text templates and returns the
    // unexpanded text it makes for the style and spec. Lines expands that text for the pup later,
    // so one text can serve both the damaged and the sound document.
    CString TextPedigree(CPvDoc& doc, int nStyle, const char* spec)
    {
        CEntConfig& config = *doc.GetReg(breg_animals)->GetConfig();
        for (int k = 0; k < config.GetFormTemplateCount(FORMTYPE_TEXT); ++k)
            if (auto* p = dynamic_cast<CAncTextFormTemplate*>(config.GetFormTemplate(FORMTYPE_TEXT, k));
                p && p->GetName() == "Text Pedigree") {
                CTextForm form;
                // The choice is a temporary that lives until this statement ends, which covers the
                // call that reads it.
                p->CreateFormForView(0, nullptr, form, *p->CreateChoice("", nStyle), spec);
                return form.m_strText;
            }
        // FAIL cannot be used in a function that returns a value, so the failure is recorded and
        // an empty text returned, which the caller's ASSERT_FALSE on IsEmpty then stops at.
        ADD_FAILURE() << "no text pedigree template";
        return CString();
    }

    // The labels print in the program's own words.
    CScopedTerms m_terms{GetProgramFolder()};
    // Outlives the documents that use it, since those are locals of SetUp and of the tests.
    CPvTestHost m_host;
    int m_pup = ENTRY_NONE;
    int m_breeder = ENTRY_NONE;
    CString m_good, m_damaged;
};

}  // namespace

TEST_F(DamagedLinkedRecordsPrintTest, APedigreePrintedOfASoundRecordNamesTheDamagedAncestorsItShows)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    // The sound pass prints the same form of the same record, which shows that the warning comes
    // from the damage and not from the form.
    for (const bool bDamaged : {true, false}) {
        SCOPED_TRACE(bDamaged ? "damaged" : "sound");
        CPvDoc doc;
        Open(doc, bDamaged ? m_damaged : m_good);
        ASSERT_FALSE(doc.GetReg(breg_animals)->IsEntUnreliable(m_pup));
        const std::string pdf = printtest::TempPath("damaged-ancestors.pdf");
        int nDialogs = 0;
        ASSERT_TRUE(
            PrintFormToPdf(*doc.GetReg(breg_animals), m_pup, "Pedigree - 3 G Grid, Logo, Inbreeding", pdf, nDialogs));
        if (bDamaged)
            printtest::KeepForViewing(pdf, "DamagedAncestorsPedigree.pdf");
        const std::string text = printtest::Flat(printtest::PdfPageText(pdf, 1));
        // Checked in both passes: the sire has to be on the page, or a missing warning in the
        // sound pass would prove nothing.
        EXPECT_NE(text.find("Old Sire"), std::string::npos) << text;
        if (!bDamaged) {
            EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
            continue;
        }
        EXPECT_EQ(text.find("Warning: "), 0u) << text;
        // The plural is expected here because three records are damaged: sire, dam and breeder.
        EXPECT_NE(text.find("damaged records printed; their values"), std::string::npos) << text;
        const CString animals = doc.GetReg(breg_animals)->GetTitle(), contacts = doc.GetReg(breg_contacts)->GetTitle();
        EXPECT_NE(text.find(std::string(animals) + ": 0 (Old Sire), 1 (Old Dam)"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(contacts) + ": 0 (Jane Breeder)"), std::string::npos) << text;
        // The warning lists a record as its number and its name in brackets, so the bracketed form
        // is sought; the bare name may well stand in the pedigree itself.
        EXPECT_EQ(text.find("(Pup)"), std::string::npos) << text;
    }
}

TEST_F(DamagedLinkedRecordsPrintTest, ATextThatIncludesADamagedLinkedRecordsValuesSaysSoAndNamesIt)
{
    CPvDoc damaged, sound;
    Open(damaged, m_damaged);
    Open(sound, m_good);
    const CString parents = damaged.GetReg(breg_animals)->GetTitle() + ": 0 (Old Sire), 1 (Old Dam)";
    const CString breeder = damaged.GetReg(breg_contacts)->GetTitle() + ": 0 (Jane Breeder)";
    // The texts are made once, from the damaged document's templates, and expanded in both
    // documents below.
    const struct {
        const char* what;
        CString text;
        CString named;
    } cases[] = {
        {"the text pedigree", TextPedigree(damaged, 2, "s3"), parents},
        {"the importable text pedigree", TextPedigree(damaged, STYLECODE_IMPORTABLE, "ci3"), parents},
        {"the breeder's name", "Bred by <Breeder>", breeder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.IsEmpty());
        const CString lines = Lines(damaged, c.text);
        EXPECT_EQ(lines.Find("Warning: "), 0) << lines.GetString();
        // The singular matches either wording: one record for the breeder, two for the parents.
        EXPECT_NE(lines.Find("damaged record"), -1) << lines.GetString();
        EXPECT_NE(lines.Find(c.named), -1) << lines.GetString();
        EXPECT_EQ(lines.Find("(Pup)"), -1) << lines.GetString();
        const CString plain = Lines(sound, c.text);
        EXPECT_EQ(plain.Find("Warning"), -1) << plain.GetString();
        // The text itself is as the sound database gives it, under the warning.
        EXPECT_NE(lines.Find(plain), -1) << lines.GetString() << "\n---\n" << plain.GetString();
    }
}

TEST_F(DamagedLinkedRecordsPrintTest, EveryOtherOutputThatIncludesADamagedRecordsValuesWarnsAndNamesIt)
{
    InstallTextPrintRunner();
    // Only the PDF case needs the tools, so that case alone is passed over without them and the
    // others still run.
    const bool bPoppler = printtest::HavePoppler();
    // Each output of the pup's database, made as the program makes it for the user.
    const struct {
        const char* what;
        bool bPdf;  // the output is a printed page
        // A plain function pointer, which a lambda converts to only if it captures nothing; the
        // entry numbers therefore come in as parameters and not from the fixture.
        CString (*make)(CPvDoc& doc, int pup, int breeder);
        const char* named;  // the register (animals 'a', contacts 'c') and the record the warning names
    } cases[] = {
        {"an HTML form shown, copied, saved or previewed", false,
         [](CPvDoc& doc, int pup, int) {
             CStringArray lines;
             // The backslashes keep the tags as literal text, while the bare <Breeder> is a field
             // to be filled in.
             MakeWarnedHtmlFormLines(*doc.GetReg(breg_animals), pup,
                                     "\\<html>\\<body>Bred by <Breeder>\\</body>\\</html>", lines);
             CString joined;
             for (INT_PTR i = 0; i < lines.GetSize(); ++i)
                 joined += lines[i] + "\n";
             return joined;
         },
         "c0 (Jane Breeder)"},
        {"a similarity search's report", false,
         [](CPvDoc& doc, int pup, int) {
             // No search is run. The result is put together by hand from the sound pup and entry
             // 0, the damaged sire, so the report has one record to warn of and one to leave out.
             CSimilaritySearchResult result;
             for (const int n : {pup, 0})
                 result.m_matches.push_back(SSimilarityMatch{n, 90});
             return FormatSimilarityReport(*doc.GetReg(breg_animals), a_str_name, result);
         },
         "a0 (Old Sire)"},
        {"a text printed through the text dialogs' jobs", true,
         [](CPvDoc& doc, int, int breeder) {
             const std::string pdf = printtest::TempPath("damaged-text-job.pdf");
             const PdfOutputFileAsker before = printtest::AnswerPdfOutputWith(pdf);
             CTextPrintJobRequest request;
             request.pDoc = &doc;
             request.strPrinterConfig = "Default-Landscape";
             request.strDocName = "Breeders";
             // The breeder's name is fetched when the job calls back, not beforehand, so the
             // damaged record is read while the job is running. The captured doc outlives the
             // call.
             request.printCopy = [&doc, breeder](CTextPrintTarget& target) {
                 return PrintTextCopy(target, "Bred by " + doc.GetReg(breg_contacts)->GetEntName(breeder));
             };
             CMessageBoxScript quiet;
             const BOOL bPrinted = RunTextPrintJob(request);
             // Put back before the result is checked, so that a failed job does not leave later
             // prints writing to this path.
             SetPdfOutputFileAsker(before);
             EXPECT_TRUE(bPrinted);
             return CString(printtest::Flat(printtest::PdfPageText(pdf, 1)).c_str());
         },
         "c0 (Jane Breeder)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bPdf && !bPoppler)
            continue;
        CPvDoc damaged, sound;
        Open(damaged, m_damaged);
        Open(sound, m_good);
        const CString text = c.make(damaged, m_pup, m_breeder);
        const CString title = damaged.GetReg(c.named[0] == 'a' ? breg_animals : breg_contacts)->GetTitle();
        // The warning heads the output: the page's body, the report, the printed page.
        const int body = text.Find("<body>");
        // Without a <body> the warning must start at 0. With one it starts 7 further on, the tag's
        // 6 characters and one more: a tag at 6 puts the warning at 13.
        EXPECT_EQ(text.Find(body < 0 ? "Warning: " : "<p><strong>Warning: "), body < 0 ? 0 : body + 7)
            << text.GetString();
        EXPECT_NE(text.Find("damaged record"), -1) << text.GetString();
        // The first letter only picks the register, and + 1 skips it: "a0 (Old Sire)" is sought as
        // the animals' title, then ": 0 (Old Sire)".
        EXPECT_NE(text.Find(title + ": " + (c.named + 1)), -1) << text.GetString();
        EXPECT_EQ(text.Find("(Pup)"), -1) << text.GetString();
        const CString plain = c.make(sound, m_pup, m_breeder);
        EXPECT_EQ(plain.Find("Warning"), -1) << plain.GetString();
        // The linked value must show in the sound output as well, or the absence of a warning
        // there would say nothing.
        EXPECT_NE(plain.Find(c.named[0] == 'a' ? "Old Sire" : "Jane Breeder"), -1) << plain.GetString();
    }
}
