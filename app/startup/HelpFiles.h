// The program's documentation: the help pages (HTML of the program's own, one per topic),
// the reference and user guide documents and the numbered tutorials, each looked for in the
// preferred English edition first. The help pages are opened in the desktop's browser.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

struct CHelpFiles {
    CString m_strHelpPath;       // the help pages' index page
    CString m_strHelpPdfPath;    // the reference as PDF (not checked)
    CString m_strUserGuidePdf;   // empty when not found
    CString m_strUserGuideHelp;  // the user guide as a help page; empty when not found
    CStringArray m_tutorials;    // in tutorial-number order, a help page before its PDF
    CString m_strImportingDataTutorialPdf;
    CString m_strPopulationTutorialPdf;
};

CHelpFiles& HelpFiles();

// Where the documents are looked for: the "help" folder of the program's resources.
CString GetDocumentationFolder();
// Fills HelpFiles() from the folder, the spelling preferred first.
void LocateHelpFiles(LPCTSTR lpszFolder, BOOL bAmericanEnglish);

// The help topic a help context is sent to instead (dialog contexts of one dialog sent to the
// topic of another), or the context itself; 0 stays 0.
DWORD MapHelpId(DWORD nHelpId);
// The page of a help context (after MapHelpId): the file's name in the help folder, or empty
// when the program has no page for it.
CString GetHelpTopicPage(DWORD nHelpId);

// Help contexts of the Help menu's reference topics.
enum : DWORD {
    HELPCTX_FAQ = 176073,
    HELPCTX_PREFERENCES_AND_CONFIGURATION = 176074,
    HELPCTX_FIELDS_AND_FIELD_CODES = 176075,
    HELPCTX_TEXT_STYLES = 176076,
    HELPCTX_POPULATION_GENETICS_SYMBOLS = 176077,
    HELPCTX_PROCEDURES_BY_SUBJECT = 176078,
    HELPCTX_GLOSSARY = 176079,
    HELPCTX_MAIN_WINDOW = 0x20067,  // the main window's own resource context
};

// The maker's web site and its help page.
CString GetProductWebSite();
CString GetProductHelpWebSite();

// The title of a tutorial file ("2-Importing-Data.pdf" gives "Importing Data") and whether it
// is a PDF (else a help page); FALSE for a name that is no tutorial.
BOOL SplitTutorialName(LPCTSTR lpszPath, CString& title, BOOL& bPdf);
