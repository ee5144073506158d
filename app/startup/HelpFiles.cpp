/*
 * Finds the documentation on disk and answers which page or title belongs to a help context or
 * tutorial file. LocateHelpFiles fills the one object that HelpFiles() hands out, first the
 * guides, then the tutorials, and last the two tutorials picked by title from the list just made.
 * Until it has run, the paths and the list are empty. The context lookups, the web addresses and
 * SplitTutorialName don't use that object: they work from fixed tables, the terms or the name
 * given.
 */
#include "app/startup/HelpFiles.h"

#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include <cstring>

namespace {

// The word that ends the folder and file names of one spelling, so it must match them exactly:
// TRUE gives "TutorialAmericanEnglish" and "User-Guide-AmericanEnglish.pdf".
LPCTSTR Edition(BOOL bAmerican)
{
    return bAmerican ? "AmericanEnglish" : "BritishEnglish";
}

// The tutorial named in the list whose title (between its first "-" and its last ".") is the
// given one, as a PDF.
CString FindTutorialPdf(const CStringArray& files, LPCTSTR title)
{
    for (int i = 0; i < files.GetSize(); ++i) {
        const CString name = GetPathName(files[i]);
        // For "2-Importing-Data.pdf" dash is 1 and dot is 16, so the 14 characters from position 2
        // are compared: "Importing-Data". The title keeps its hyphens here, unlike the one
        // SplitTutorialName gives.
        const int dash = name.Find('-'), dot = name.ReverseFind('.');
        if (dash < 0 || dot <= dash)
            continue;
        if (name.Mid(dot).CompareNoCase(".pdf") == 0 && name.Mid(dash + 1, dot - dash - 1).CompareNoCase(title) == 0)
            return files[i];
    }
    return CString();
}

// The names in a folder, as listed, without hidden ones.
CStringArray ListFolder(const CString& folder)
{
    CStringArray names;
    CFileFind find;
    BOOL more = find.FindFile(JoinPath(folder, "*"));
    while (more) {
        // FindNextFile makes the next entry current and tells whether another follows, so the
        // entry is read after the call even when the result is FALSE; testing it first would lose
        // the last file.
        more = find.FindNextFile();
        if (!find.IsDots() && !find.IsDirectory() && !find.IsHidden())
            names.Add(find.GetFileName());
    }
    return names;
}

}  // namespace

CHelpFiles& HelpFiles()
{
    static CHelpFiles files;
    return files;
}

CString GetDocumentationFolder()
{
    return JoinPath(GetResourcesFolder(), "help");
}

void LocateHelpFiles(LPCTSTR lpszFolder, BOOL bAmericanEnglish)
{
    CHelpFiles& h = HelpFiles();
    // Starting from an empty object lets a second call replace the first one's finds; the IsEmpty
    // tests and the Add calls below rely on it.
    h = CHelpFiles();
    const CString folder = lpszFolder ? lpszFolder : "";
    const LPCTSTR primary = Edition(bAmericanEnglish), secondary = Edition(!bAmericanEnglish);
    // The help pages are one set for both spellings; the reference PDF has an edition each.
    h.m_strHelpPath = AppendPath(folder, "index.html");
    h.m_strHelpPdfPath = AppendPath(folder, CString("Help-") + primary + ".pdf");
    // The preferred edition comes first and a path once set is kept. PDF and page are chosen
    // separately, so one may come from each edition.
    for (LPCTSTR edition : {primary, secondary}) {
        const CString pdf = AppendPath(folder, CString("User-Guide-") + edition + ".pdf");
        if (h.m_strUserGuidePdf.IsEmpty() && FileExists(pdf))
            h.m_strUserGuidePdf = pdf;
        const CString page = AppendPath(folder, CString("User-Guide-") + edition + ".html");
        if (h.m_strUserGuideHelp.IsEmpty() && FileExists(page))
            h.m_strUserGuideHelp = page;
    }
    CString tutorials = AppendPath(folder, CString("Tutorial") + primary);
    CStringArray names = ListFolder(tutorials);
    // The other spelling's folder is used only when the preferred one lists no file at all; the
    // two are never mixed.
    if (names.IsEmpty()) {
        tutorials = AppendPath(folder, CString("Tutorial") + secondary);
        names = ListFolder(tutorials);
    }
    // Counting the numbers up, instead of taking the folder's order, puts "2-" before "10-". The
    // dash in the prefix keeps 1 from matching "10-...". Numbers above 99 or written with a
    // leading zero are not found.
    for (int n = 1; n <= 99; ++n) {
        CString prefix;
        prefix.Format("%d-", n);
        for (int i = 0; i < names.GetSize(); ++i) {
            const CString& name = names[i];
            if (name.GetLength() <= prefix.GetLength() || strncmp(name, prefix, size_t(prefix.GetLength())) != 0)
                continue;
            const CString path = AppendPath(tutorials, name);
            CString base;
            if (!SplitExtension(path, &base, nullptr))
                continue;  // a name without "." is passed over
            // Whichever file of the pair was listed first, both endings are tried on its base
            // name, so the page always goes in before the PDF.
            if (FileExists(base + ".html"))
                h.m_tutorials.Add(base + ".html");
            if (FileExists(base + ".pdf"))
                h.m_tutorials.Add(base + ".pdf");
            // One base name per number: without this the PDF's own entry in the listing would add
            // the same pair again.
            break;
        }
    }
    // Searches the list filled above, so it must come after the loop; the path stays empty when no
    // such PDF was found.
    h.m_strImportingDataTutorialPdf = FindTutorialPdf(h.m_tutorials, "Importing-Data");
    h.m_strPopulationTutorialPdf = FindTutorialPdf(h.m_tutorials, "Mate-Selection-Kinship-And-Genetic-Diversity");
}

DWORD MapHelpId(DWORD nHelpId)
{
    static const DWORD pairs[][2] = {
        {0x201AA, 0x202D3}, {0x201AB, 0x202D2}, {0x201DE, 0x202D4}, {0x2020A, 0x20208},
        {0x20210, 0x2020F}, {0x20244, 0x20242}, {0x20260, 0x2025F}, {0x20262, 0x20261},
        {0x2028A, 0x20289}, {0x2029F, 0x2029E}, {0x202C0, 0x202BF}, {0x20212, 0x20211},
    };
    // One step is enough, as no replacement is itself replaced: 0x2020A gives 0x20208, and mapping
    // that again changes nothing.
    for (const auto& p : pairs)
        if (p[0] == nHelpId)
            return p[1];
    return nHelpId;
}

CString GetHelpTopicPage(DWORD nHelpId)
{
    static const struct {
        DWORD id;
        const char* page;
    } topics[] = {
        {0, "index.html"},
        {HELPCTX_FAQ, "faq.html"},
        {HELPCTX_PREFERENCES_AND_CONFIGURATION, "preferences-and-configuration.html"},
        {HELPCTX_FIELDS_AND_FIELD_CODES, "fields-and-field-codes.html"},
        {HELPCTX_TEXT_STYLES, "text-styles.html"},
        {HELPCTX_POPULATION_GENETICS_SYMBOLS, "population-genetics-symbols.html"},
        {HELPCTX_PROCEDURES_BY_SUBJECT, "procedures-by-subject.html"},
        {HELPCTX_GLOSSARY, "glossary.html"},
        // The dialogs of the shell: the resource context of each.
        {0x20000 + 616, "preferences.html"},  // the Preferences pages
        {0x20000 + 617, "preferences.html"},
        {0x20000 + 618, "preferences.html"},
        {0x20000 + 619, "preferences.html"},
        {0x20000 + 698, "preferences.html"},
        {0x20000 + 699, "preferences.html"},
        {0x20000 + 989, "preferences-population.html"},
        {0x20000 + 990, "preferences-population.html"},
        {0x20000 + 991, "preferences.html"},
        {0x20000 + 656, "terminology.html"},
        {0x20000 + 678, "tutorials.html"},
        {0x20000 + 674, "tip-of-the-day.html"},
        // The import and export dialogs.
        {0x20000 + 561, "importing-and-exporting.html"},   // Import GEDCOM
        {0x20000 + 578, "importing-and-exporting.html"},   // Import Records From Text File
        {0x20000 + 579, "importing-and-exporting.html"},   // Export (text)
        {0x20000 + 592, "importing-and-exporting.html"},   // a new database's animals from text
        {0x20000 + 593, "importing-and-exporting.html"},   // a new database's contacts from text
        {0x20000 + 5610, "importing-and-exporting.html"},  // Export To Lineovo
        {0x20000 + 5611, "importing-and-exporting.html"},  // Import From Lineovo
        {0x20000 + 5612, "importing-and-exporting.html"},  // its options
        {0x20000 + 5613, "importing-and-exporting.html"},  // Export Web Database
        {0x20000 + 5614, "importing-and-exporting.html"},  // Import Pedivar Database
        {0x20000 + 5615, "importing-and-exporting.html"},  // its options
        {0x20000 + 5616, "importing-and-exporting.html"},  // Import Text Pedigree
        {0x20000 + 5618, "importing-and-exporting.html"},  // Import GEDCOM Options
        // The report dialogs.
        {0x20000 + 640, "reports.html"},  // Print Report
        {0x20000 + 639, "reports.html"},  // Report Layout
        {0x20000 + 400, "reports.html"},  // Customise Field (report and export columns)
        {0x20000 + 401, "reports.html"},  // Customise Report Column
        {0x20000 + 402, "reports.html"},  // Customise Report Grouping
    };
    // Only an exact match counts and the context is not mapped here. The main window's own
    // context, for one, has no entry and gives an empty name.
    for (const auto& t : topics)
        if (t.id == nHelpId)
            return t.page;
    return CString();
}

CString GetProductWebSite()
{
    return ExpandTerms("https://www.~MakersDomain~/pedivar/");
}

CString GetProductHelpWebSite()
{
    // Relies on the site address ending in "/".
    return GetProductWebSite() + "pedivar-help.html";
}

BOOL SplitTutorialName(LPCTSTR lpszPath, CString& title, BOOL& bPdf)
{
    const CString name = GetPathName(lpszPath);
    const int dash = name.Find('-');
    // Cuts the number off "2-Importing-Data.pdf", leaving "Importing-Data.pdf". A name without a
    // dash, or starting with one, is kept whole.
    CString source = dash > 0 ? name.Mid(dash + 1) : name;
    const int dot = source.ReverseFind('.');
    if (dot < 0)
        return FALSE;
    CString ext = source.Mid(dot + 1);
    title = source.Left(dot);
    title.Replace("-", " ");
    TrimString(title);
    // Refuses a name such as "2-.pdf", which has nothing between the dash and the ending.
    if (title.IsEmpty())
        return FALSE;
    // The title is already written by now, so "2-Notes.txt" returns FALSE with title "Notes" and
    // bPdf untouched; the outputs count only on TRUE.
    if (ext.CompareNoCase("pdf") == 0)
        bPdf = TRUE;
    else if (ext.CompareNoCase("html") == 0)
        bPdf = FALSE;
    else
        return FALSE;
    return TRUE;
}
