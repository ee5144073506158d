// A database of every record kind whose first cluster of contacts and of animals failed its
// checksum: the checksum covers all of a cluster's records, so every one of them is named when
// the program opens the file, marked in the record lists and its window, and named by a warning
// in each export and print that includes them; the repair lets the user keep or delete each,
// and the records of other kinds that must link to a deleted one keep their values.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"

#include "resources/breeding/ids/BreedingCommands.h"

#include "foundation/NumberText.h"
#include "foundation/Terms.h"

#include "database/window/RegDocViewManager.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"
#include "registers/RegIndexRows.h"
#include "registers/window/EntViewManager.h"
#include "registers/window/RegView.h"

#include "ui/errors/ErrorAndWarningsDlg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/window/PvDocument.h"
#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextExportWriter.h"
#include "exchange/web/VelquaExport.h"
#include "exchange/xml/OPSXExport.h"
#include "forms/ReportLayout.h"
#include "forms/ReportPrint.h"
#include "records/RegisterNumbers.h"
#include "records/animal/window/AnimalEntSheet.h"

#include "app/frame/MainFrame.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/registers/RegTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include "StartupFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

class DamagedDatabaseTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        NoTip();
        m_good = JoinPath(getenv("TMPDIR"), "herd.vdb");
        m_damaged = JoinPath(getenv("TMPDIR"), "damaged.vdb");
        CMessageBoxScript quiet;
        CPvDoc doc;
        doc.OnNewDocument();
        doc.AddSampleData();
        ASSERT_TRUE(doc.OnSaveDocument(m_good));
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            CReg& reg = *doc.GetReg(r);
            for (int n = reg.m_allocMap.FindNextEnt(0); n != ENTRY_NONE; n = reg.m_allocMap.FindNextEnt(n + 1))
                m_names[r][n] = reg.GetEntName(n);
        }
        // The stored checksum of the contacts' and the animals' first cluster changed: each of
        // their records still reads as it was written, and none of them can be vouched for.
        std::vector<BYTE> bytes = ReadFileBytes(m_good);
        for (int r : {int(breg_contacts), int(breg_animals)})
            ASSERT_TRUE(DamageFirstClusterChecksum(doc, r, bytes)) << r;
        WriteFileBytes(m_damaged, bytes);
        printtest::KeepForViewing(m_damaged.GetString(), "Damaged.vdb");
    }
    const std::map<int, CString>& Names(int r) { return m_names[r]; }
    std::vector<int> Entries(int r)
    {
        std::vector<int> entries;
        for (const auto& [n, name] : m_names[r])
            entries.push_back(n);
        return entries;
    }
    // "n (name)" for each record, as the messages name them; "n(name)" as the repair's lines do.
    CString Named(int r, int n) { return IntToStr(n) + " (" + m_names[r][n] + ")"; }
    CString Repaired(int r, int n) { return IntToStr(n) + " (" + m_names[r][n] + ")"; }
    static BOOL IsDamaged(int r) { return r == breg_contacts || r == breg_animals; }
    CPvDoc& Doc() { return GetOpenPvDocument()->GetPvDoc(); }

    CString m_good, m_damaged;
    std::map<int, std::map<int, CString>> m_names;
};

TEST_F(DamagedDatabaseTest, OpeningNamesEveryDamagedRecordAndListsAndTheRecordWindowMarkThem)
{
    CMessageBoxScript script({IDNO});
    ASSERT_TRUE(Start({m_damaged, "-disablecheck"}));
    // Told once: the open reads the file into a document of its own first, to keep the
    // database that was open should the file not read, and takes what it read from there.
    CString told;
    int times = 0;
    for (const auto& box : script.GetAsked())
        if (box.text.Find("The database " + m_damaged + " is damaged: ") == 0) {
            told = box.text;
            ++times;
        }
    EXPECT_EQ(times, 1);
    const int contacts = int(Names(breg_contacts).size()), animals = int(Names(breg_animals).size());
    EXPECT_NE(told.Find(IntToStr(contacts + animals) + " records are damaged"), -1) << told.GetString();
    // Register by register: every contact by name, the animals by name up to forty names in
    // all, the rest of them by number.
    CString line = "\n\n" + Doc().GetReg(breg_contacts)->GetTitle() + ": ";
    for (int n : Entries(breg_contacts))
        line += (n ? ", " : "") + Named(breg_contacts, n);
    line += "\n" + Doc().GetReg(breg_animals)->GetTitle() + ": ";
    const std::vector<int> herd = Entries(breg_animals);
    const int named = CRegDoc::kDamagedNamedInMessage - contacts;
    ASSERT_LT(named, animals);
    for (int i = 0; i < named; ++i)
        line += (i ? ", " : "") + Named(breg_animals, herd[size_t(i)]);
    EXPECT_NE(told.Find(line + " and " + IntToStr(animals - named) + " more: "), -1) << told.GetString();

    // The record lists: every damaged record's first cell carries the mark, no other does; the
    // form pane says that the record it shows is damaged.
    auto* pFrame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    auto* pPane = dynamic_cast<CRegDocViewManager*>(pFrame->GetRegViewManager());
    ASSERT_NE(pPane, nullptr);
    for (const auto& [command, r] :
         {std::pair{ID_PVDOC_GOTO_ANIMALS, int(breg_animals)}, std::pair{ID_PVDOC_GOTO_MATINGS, int(breg_matings)}}) {
        pFrame->SendMessage(WM_COMMAND, command);
        auto* pView = dynamic_cast<CRegView*>(pPane->GetViewWnd(pPane->GetCurrentIndex()));
        ASSERT_NE(pView, nullptr);
        CRegIndexColumnListWnd& list = pView->GetList();
        ASSERT_EQ(list.GetIndex()->m_pReg, Doc().GetReg(r));
        ASSERT_GT(list.GetRowCount(), 0);
        const int first = list.m_nTagColumnMode ? 1 : 0;
        for (int row = 0; row < list.GetRowCount(); ++row) {
            // Marked, and showing what it reads as, whether or not the record was unpacked.
            const CString cell = list.GetCellText(row, first);
            EXPECT_EQ(cell.Find(kUnreliableMark) == 0, IsDamaged(r)) << cell.GetString();
            EXPECT_GT(cell.GetLength(), CString(kUnreliableMark).GetLength()) << row;
            EXPECT_EQ(list.GetCellText(row, first + 1).Find(kUnreliableMark), -1);
        }
        ASSERT_TRUE(list.SelectEnt(list.GetRowEnt(0)));
        auto* pForms = dynamic_cast<CEntViewManager*>(pFrame->GetSplitter().GetPane(0, 1));
        ASSERT_NE(pForms, nullptr);
        pForms->RefreshCaption();
        EXPECT_EQ(pForms->GetCaption().Find(" (damaged record: its values may be wrong)") > 0, IsDamaged(r))
            << pForms->GetCaption().GetString();
    }

    // The record window shows what the damaged record reads, its title marked; it changes
    // nothing.
    CReg& herdReg = *Doc().GetReg(breg_animals);
    const int kestrel = 14;
    CString title;
    {
        CDialogSteps steps({[&](CWnd& wnd) { wnd.GetWindowText(title); }});
        EXPECT_FALSE(herdReg.EditEntViaDlg(kestrel, FALSE, 0, nullptr));
        EXPECT_EQ(steps.GetDone(), 1u);
    }
    EXPECT_NE(title.Find(CReg::kUnreliableTitleMark), -1) << title.GetString();
    EXPECT_TRUE(herdReg.IsEntUnreliable(kestrel));
    EXPECT_EQ(herdReg.GetEntName(kestrel), Names(breg_animals).at(kestrel));
}

TEST_F(DamagedDatabaseTest, EachExportAndPrintThatIncludesDamagedRecordsNamesThem)
{
    InstallReportLayouts();
    CPvDoc doc;
    {
        CMessageBoxScript script({IDNO});
        ASSERT_TRUE(doc.OnOpenDocument(m_damaged));
    }
    CReg& animals = *doc.GetReg(breg_animals);
    const std::vector<int> herd = Entries(breg_animals);
    const CString acorn = Named(breg_animals, 0), jane = Named(breg_contacts, 0);
    CExportTextFileLayout layout;
    ASSERT_TRUE(layout.LoadFromString(CExportTextFileLayout::MakeDefinition("<Name>")));
    {
        SCOPED_TRACE("a text export of the animals, and of the matings, which are whole");
        CImportReport report;
        const CString text = ExportTextToString(animals, herd, layout, report);
        EXPECT_NE(text.Find(Names(breg_animals).at(0)), -1);
        ASSERT_EQ(report.GetWarningCount(), 1);
        const CString warning = report.GetMessages()[0].m_strText;
        EXPECT_EQ(warning.Find(IntToStr(int(herd.size())) + " damaged records exported; their values"), 0)
            << warning.GetString();
        EXPECT_NE(warning.Find("Animals: " + acorn + ", "), -1) << warning.GetString();
        CImportReport whole;
        CExportTextFileLayout matingLayout;
        ASSERT_TRUE(matingLayout.LoadFromString(CExportTextFileLayout::MakeDefinition("<Notes>")));
        ExportTextToString(*doc.GetReg(breg_matings), Entries(breg_matings), matingLayout, whole);
        EXPECT_EQ(whole.GetWarningCount(), 0);
    }
    {
        SCOPED_TRACE("the exchange file, which carries the animals' breeders and owners");
        CImportReport report;
        CExportBytes bytes;
        WriteOPSX(doc, herd, CExportOPSXSettings(), bytes, report);
        CString warning;
        for (const auto& m : report.GetMessages())
            if (m.m_strText.Find("damaged records exported") >= 0)
                warning = m.m_strText;
        EXPECT_NE(warning.Find("Animals: " + acorn + ", "), -1) << warning.GetString();
        EXPECT_NE(warning.Find(" Contacts: "), -1) << warning.GetString();
    }
    {
        SCOPED_TRACE("the web database's files");
        CImportReport report;
        CExportVelquaSettings settings;
        settings.m_strDbwFileName = JoinPath(getenv("TMPDIR"), "herd.dbw");
        ASSERT_TRUE(ExportVelquaFiles(animals, herd, settings, report));
        CString warning;
        for (const auto& m : report.GetMessages())
            if (m.m_strText.Find("damaged records exported") >= 0)
                warning = m.m_strText;
        EXPECT_NE(warning.Find("Animals: " + acorn), -1) << report.Format().GetString();
    }
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    // A report of the animals printed to PDF: the warning heads each page.
    CString definition;
    ASSERT_TRUE(animals.GetListManager(CReg::listReportLayouts)->m_definitions.Lookup("Main Details", definition));
    CReportLayout report;
    ASSERT_TRUE(report.LoadFromString(definition));
    const std::string pdf = printtest::TempPath("damaged-report.pdf");
    std::remove(pdf.c_str());
    {
        printtest::CPrinterDataScope data(&doc, printtest::PdfConfig());
        ASSERT_TRUE(data.data) << data.error.GetString();
        data->SetOutputFile(pdf.c_str());
        // Yes to printing the columns across pages.
        CMessageBoxScript answers({IDYES});
        CReportPrintRun run(animals, report, herd, 0, FALSE);
        const BOOL bPrinted =
            run.RunPrintJob(&doc.GetConfigObjectMapMgr(CRegDoc::configTextStyles)->m_definitions, nullptr, data.data, 1,
                            "Report", "Animals", "", "", "", 0, int(herd.size()));
        ASSERT_TRUE(bPrinted);
    }
    printtest::KeepForViewing(pdf, "DamagedReport.pdf");
    const int pages = printtest::PdfPageCount(pdf);
    ASSERT_GE(pages, 1);
    for (int page = 1; page <= pages; ++page) {
        const std::string text = printtest::Flat(printtest::PdfPageText(pdf, page));
        EXPECT_EQ(text.find("Warning: " + std::to_string(herd.size()) + " damaged records printed; their values"), 0u)
            << page << ": " << text;
        EXPECT_NE(text.find(std::string("Animals: ") + acorn.GetString()), std::string::npos) << text;
    }
}

// The repair driven as a user answers it: Yes to the repair, then (Yes) to looking at each
// damaged record, then Yes (keep) or No (delete) for each, or Cancel to leave it and the rest.
// Its report of two damaged clusters and every record answered, a line each, is the list
// "Database Repairs", which fits the screen, its OK button with it, and scrolls to every line.
TEST_F(DamagedDatabaseTest, TheRepairKeepsOrDeletesAsAnsweredAndClearsTheLinksOfEveryKindToWhatItDeleted)
{
    InstallRepairMessagesWindow();
    const int kestrel = 14, hazel = 13, hurst = 2;  // the animals and the vet most records link to
    const struct {
        const char* what;
        std::set<int> contactsDeleted, animalsDeleted;
        int nLeaveAt;  // the question (from 0) answered with Cancel; -1: none
    } cases[] = {
        {"each kept", {}, {}, -1},
        {"two animals and a vet deleted", {hurst}, {hazel, kestrel}, -1},
        {"the contacts kept, the animals left from the fifth", {}, {}, 14 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPvDoc doc;
        {
            CMessageBoxScript script({IDNO});
            ASSERT_TRUE(doc.OnOpenDocument(m_damaged));
        }
        std::map<int, int> counts;
        for (int r = 0; r < doc.GetRegCount(); ++r)
            counts[r] = doc.GetReg(r)->GetEntCount();
        CMessageBoxScript script({IDYES, IDYES});
        int q = 0;
        for (int r : {int(breg_contacts), int(breg_animals)})
            for (int n : Entries(r)) {
                const auto& deleted = r == breg_contacts ? c.contactsDeleted : c.animalsDeleted;
                script.Answer(q++ == c.nLeaveAt ? IDCANCEL : deleted.count(n) ? IDNO : IDYES);
            }
        CString report, caption;
        int lines = 0;
        CRect window, ok;
        const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        {
            CDialogSteps steps({[&](CWnd& wnd) {
                auto& dlg = dynamic_cast<CErrorAndWarningsDlg&>(wnd);
                dlg.GetWindowText(caption);
                dlg.GetWindowRect(&window);
                dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
                EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowVisible());
                lines = dlg.GetList().GetCount();
                for (int i = 0; i < lines; ++i) {
                    CString line;
                    dlg.GetList().GetText(i, line);
                    report += line + "\n";
                }
                // More lines than it shows at once: it scrolls to them.
                CRect list;
                dlg.GetList().GetClientRect(&list);
                EXPECT_GT(lines * dlg.GetList().GetItemHeight(0), list.Height());
            }});
            ASSERT_TRUE(doc.CheckAndRepair(FALSE));
            EXPECT_EQ(steps.GetDone(), 1u);
        }
        EXPECT_EQ(caption, "Database Repairs");
        EXPECT_TRUE((window & screen) == window)
            << window.left << "," << window.top << " " << window.Width() << "x" << window.Height();
        EXPECT_TRUE(screen.PtInRect(ok.TopLeft()) && screen.PtInRect(ok.BottomRight() - CSize(1, 1)));
        // A line for each damaged cluster and for each of its records, at least.
        EXPECT_GE(lines, 2 + int(Names(breg_contacts).size() + Names(breg_animals).size()));
        EXPECT_EQ(report.Find("No errors found"), -1);
        EXPECT_NE(report.Find("Contacts register: the checksum of the cluster of records 0 to 31 failed"), -1)
            << report.GetString();
        EXPECT_NE(report.Find("Animals register: the checksum of the cluster of records 0 to 31 failed"), -1);
        // Every record of every other kind stays, its values with it; the links to the records
        // deleted are cleared, both records named.
        for (int r = 0; r < doc.GetRegCount(); ++r) {
            const size_t deleted = r == breg_contacts  ? c.contactsDeleted.size()
                                   : r == breg_animals ? c.animalsDeleted.size()
                                                       : 0;
            EXPECT_EQ(doc.GetReg(r)->GetEntCount(), counts[r] - int(deleted)) << r;
        }
        CReg& matings = *doc.GetReg(breg_matings);
        for (int n : Entries(breg_matings)) {
            CEnt* pMating = matings.GetEnt(n);
            ASSERT_TRUE(pMating) << n;
            const int father = pMating->GetRefOrDefault(m_refanimal_father, ENTRY_NONE);
            EXPECT_EQ(father == ENTRY_NONE, c.animalsDeleted.count(kestrel) == 1) << n;
        }
        // The mating named as it was, before it lost its parents.
        if (c.animalsDeleted.count(kestrel)) {
            EXPECT_NE(report.Find("Matings: record 0 (" + Names(breg_matings).at(0) + ") linked as " +
                                  ExpandTerms("~Father~") + " to Animals record " + Repaired(breg_animals, kestrel) +
                                  ", which the repair removed - link cleared, record kept"),
                      -1)
                << report.GetString();
            EXPECT_NE(report.Find("Matings: record 0 (" + Names(breg_matings).at(0) + ") linked as " +
                                  ExpandTerms("~Mother~") + " to Animals record " + Repaired(breg_animals, hazel) +
                                  ", which the repair removed - link cleared, record kept"),
                      -1);
        }
        if (c.contactsDeleted.count(hurst)) {
            // The vaccination's name shows its animal, whose link went first.
            EXPECT_NE(report.Find("Vaccination Records: record 0 ("), -1);
            EXPECT_NE(report.Find(") linked as " + ExpandTerms("~Vet~") + " to Contacts record " +
                                  Repaired(breg_contacts, hurst) +
                                  ", which the repair removed - link cleared, record kept"),
                      -1)
                << report.GetString();
        }
        // What was accepted is whole when the saved file is opened again; what was left is
        // marked again.
        const CString saved = JoinPath(getenv("TMPDIR"), "repaired.vdb");
        ASSERT_TRUE(doc.OnSaveDocument(saved));
        CPvDoc back;
        CMessageBoxScript reopened({IDNO});
        ASSERT_TRUE(back.OnOpenDocument(saved));
        std::vector<int> marked;
        back.GetReg(breg_contacts)->GetUnreliableEnts(marked);
        EXPECT_TRUE(marked.empty());
        back.GetReg(breg_animals)->GetUnreliableEnts(marked);
        EXPECT_EQ(marked, c.nLeaveAt >= 0 ? Entries(breg_animals) : std::vector<int>());
        int told = 0;
        for (const auto& box : reopened.GetAsked())
            told += box.text.Find(" is damaged: ") != -1 && box.text.Find("The database ") == 0;
        EXPECT_EQ(told, c.nLeaveAt >= 0 ? 1 : 0);
        for (int n : Entries(breg_animals))
            if (!c.animalsDeleted.count(n)) {
                EXPECT_EQ(back.GetReg(breg_animals)->GetEntName(n), Names(breg_animals).at(n)) << n;
            }
    }
}

// One byte of the animals' first cluster changed in a database as the program saved it, opened
// with Database > Open as a user does: reading the damaged records while the file opens (the
// record list and pane shown, the indexes built for a file that keeps none, a damaged index of
// the same register rebuilt) tells nothing at once; the first message names every record of the
// damaged cluster, and the damage as the open found it.
TEST_F(DamagedDatabaseTest, TheFirstMessageOfAnOpenNamesEveryRecordOfTheDamagedCluster)
{
    const CString plain = JoinPath(getenv("TMPDIR"), "plain.vdb");
    {
        CMessageBoxScript quiet;
        CPvDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(m_good));
        for (int r = 0; r < doc.GetRegCount(); ++r)
            doc.GetReg(r)->DeleteAllIndexes();
        ASSERT_TRUE(doc.OnSaveDocument(plain));
    }
    // The file's bytes with a byte of the animals' first cluster changed, and where that
    // cluster's records lie in them.
    const auto damage = [&](const CString& path, size_t& clusterAt) {
        std::vector<BYTE> bytes = ReadFileBytes(path);
        CMessageBoxScript quiet;
        CPvDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(path));
        const CPooledBytes& data = doc.GetReg(breg_animals)->GetCluster(0)->GetData();
        const auto at = std::search(bytes.begin(), bytes.end(), data.GetData(), data.GetData() + data.GetSize());
        EXPECT_NE(at, bytes.end());
        clusterAt = size_t(at - bytes.begin());
        bytes[clusterAt + data.GetSize() / 2] ^= 0x10;
        return bytes;
    };
    size_t clusterAt = 0;
    const std::vector<BYTE> stored = damage(m_good, clusterAt);
    // An index of the animals, which follow their clusters: its head, then a bit of its entries.
    std::vector<BYTE> withIndex = stored;
    const BYTE indexHead[] = {0x8D, 0x04, 0x09, 0xFD, 0x00, 0x00, 0x01, 0xFD, 0x00, 0x00};
    const auto index = std::search(withIndex.begin() + std::ptrdiff_t(clusterAt), withIndex.end(),
                                   std::begin(indexHead), std::end(indexHead));
    ASSERT_NE(index, withIndex.end());
    index[45] ^= 0x04;
    size_t unused = 0;
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"indexes stored", stored},
        {"no index stored", damage(plain, unused)},
        {"a damaged index in the same register", withIndex},
    };
    const std::vector<int> herd = Entries(breg_animals);
    ASSERT_TRUE(Start({}));
    int copy = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString path = JoinPath(getenv("TMPDIR"), "damaged" + IntToStr(++copy) + ".vdb");
        WriteFileBytes(path, c.bytes);
        CMessageBoxScript script({IDNO});
        AfxSetDialogDriverHook([&](CDialogDriver& d) {
            if (d.GetKind() != CDialogDriver::FileOpen)
                return;
            d.SetFileName(path);
            d.Click(IDOK);
        });
        m_app->OnCmdMsg(ID_FILE_OPEN, int(CN_COMMAND), nullptr, nullptr);
        AfxSetDialogDriverHook(nullptr);
        ASSERT_EQ(Doc().GetPathName(), path);
        std::vector<CString> told;
        for (const auto& box : script.GetAsked())
            if (box.text.Find("The database ") == 0)
                told.push_back(box.text);
        ASSERT_EQ(told.size(), 1u);
        const CString head =
            "The database " + path + " is damaged: a block of its records no longer reads as it was saved.";
        EXPECT_EQ(told[0].Find(head + "\n\n" + IntToStr(int(herd.size())) + " records are damaged."), 0)
            << told[0].GetString();
        // Each by number, in order, on the register's line (the name of the one whose bytes
        // changed reads as it reads).
        const int line = told[0].Find("\n" + Doc().GetReg(breg_animals)->GetTitle() + ": ");
        ASSERT_NE(line, -1) << told[0].GetString();
        int at = line;
        for (int n : herd) {
            at = told[0].Find(IntToStr(n) + " (", at);
            ASSERT_NE(at, -1) << n << " in " << told[0].GetString();
        }
        EXPECT_LT(at, told[0].Find("\n\n", line)) << told[0].GetString();
    }
}

// A record window of a damaged record (its sheet, and the compact dialog) and of a sound one,
// each page looked at as a user does: the damaged record's boxes show its values and take no
// typing, its check boxes, choices and buttons are greyed, it offers Close and no OK, and Close
// closes it without a word, the record as it was; the sound record's window is as it always was.
TEST_F(DamagedDatabaseTest, TheDamagedRecordsWindowOnlyShowsItAndOffersClose)
{
    CMessageBoxScript script({IDNO});
    ASSERT_TRUE(Start({m_damaged, "-disablecheck"}));
    const struct {
        const char* what;
        int reg, entry;
        DWORD dwSheetFlags;
        bool bReadOnly;
    } cases[] = {
        {"a damaged animal's sheet", breg_animals, 14, 0, true},
        {"a damaged animal's compact dialog", breg_animals, 14, awf_compact_dialog, true},
        {"a sound mating's sheet", breg_matings, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CReg& reg = *Doc().GetReg(c.reg);
        ASSERT_EQ(reg.IsEntUnreliable(c.entry) != FALSE, c.bReadOnly);
        const CString name = reg.GetEntName(c.entry);
        const size_t asked = script.GetAsked().size();
        int edits = 0, typed = 0, enabled = 0;
        CString ok, close;
        bool bOkShown = false, bClosed = false;
        // Types into each box of the page and counts the controls that would change a value.
        const auto look = [&](CWnd& page) {
            for (CWnd* pChild = page.GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow()) {
                // The dialog's own buttons are looked at below; Help is always there.
                const int nID = pChild->GetDlgCtrlID();
                if (!pChild->IsWindowVisible() || nID == IDOK || nID == IDCANCEL || nID == IDHELP)
                    continue;
                const CString kind = pChild->GetClassName();
                if (kind.CompareNoCase("EDIT") == 0) {
                    ++edits;
                    CString before, after;
                    pChild->GetWindowText(before);
                    pChild->SetFocus();
                    AfxSimulateTyping(pChild->m_hWnd, "Zo\xC3\xAB");
                    pChild->GetWindowText(after);
                    typed += before != after;
                } else if ((kind.CompareNoCase("BUTTON") == 0 && (pChild->GetStyle() & BS_TYPEMASK) != BS_GROUPBOX) ||
                           kind.CompareNoCase("COMBOBOX") == 0) {
                    enabled += pChild->IsWindowEnabled() != FALSE;
                }
            }
        };
        {
            CDialogSteps steps({[&](CWnd& wnd) {
                if (auto* pSheet = dynamic_cast<CPropertySheet*>(&wnd)) {
                    CTabCtrl& tabs = *pSheet->GetTabControl();
                    for (int p = 0; p < pSheet->GetPageCount(); ++p) {
                        // Chosen as a click on its tab chooses it.
                        if (p != tabs.GetCurSel()) {
                            tabs.SetCurSel(p);
                            NMHDR chosen{tabs.m_hWnd, UINT_PTR(tabs.GetDlgCtrlID()), TCN_SELCHANGE};
                            pSheet->SendMessage(WM_NOTIFY, chosen.idFrom, LPARAM(&chosen));
                        }
                        ASSERT_EQ(pSheet->GetActiveIndex(), p);
                        look(*pSheet->GetActivePage());
                    }
                } else
                    look(wnd);
                bOkShown = wnd.GetDlgItem(IDOK)->IsWindowVisible() != FALSE;
                wnd.GetDlgItemText(IDOK, ok);
                wnd.GetDlgItemText(IDCANCEL, close);
                if (c.bReadOnly) {
                    AfxSimulateClick(wnd.GetDlgItem(IDCANCEL)->m_hWnd);
                    bClosed = !wnd.ContinueModal();
                }
            }});
            EXPECT_FALSE(reg.EditEntViaDlg(c.entry, FALSE, 0, nullptr, nullptr, c.dwSheetFlags));
            EXPECT_EQ(steps.GetDone(), 1u);
        }
        EXPECT_GT(edits, 5);
        if (c.bReadOnly) {
            EXPECT_EQ(typed, 0);
            EXPECT_EQ(enabled, 0);
            EXPECT_FALSE(bOkShown);
            EXPECT_EQ(close, "Close");
            EXPECT_TRUE(bClosed);
            for (size_t k = asked; k < script.GetAsked().size(); ++k)
                EXPECT_EQ(script.GetAsked()[k].text.Find("cannot be changed"), -1) << script.GetAsked()[k].text;
        } else {
            EXPECT_GT(typed, edits / 2);
            EXPECT_GT(enabled, 0);
            EXPECT_TRUE(bOkShown);
            EXPECT_EQ(ok, "OK");
            EXPECT_EQ(close, "Cancel");
        }
        EXPECT_EQ(reg.GetEntName(c.entry), name);
    }
}

}  // namespace
