// A new database with the sample records as a user's first start makes it: the sample animals'
// titles in their highlight styles, their pictures beside the program, the PDF printer in every
// printer/paper configuration. Its forms are shown in the form pane and printed from there as a
// user does, and what was printed is read back through poppler.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WindowDC.h"

#include "registers/CurrentForm.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "forms/window/DocFormView.h"
#include "forms/window/HtmlFormView.h"
#include "forms/window/TextFormView.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/typeset/TypesetTestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sampleforms {

// Once per program, before the first database: the resources, the program's terms, the form
// windows and templates, and the title highlight styles the sample titles are printed in.
void InstallOnce();

// A record kind, the tokens whose values name its record (a form shows at least one of them),
// and what a sample record must hold to be printed: every form has something to show of it.
struct SKindCase {
    int reg;
    const char* kind;
    std::vector<const char*> names;
    const char* mustHave;  // a token of the record that must not be empty
};

inline const SKindCase kKinds[] = {
    {breg_contacts, "Contacts", {"<Surname>"}, "<Address>"},
    // An animal with a picture, for the forms that show its pictures.
    {breg_animals, "Animals", {"<Name>"}, "<PictureFileName1>"},
    {breg_matings, "Matings", {"<FatherName>", "<MotherName>"}, "<MotherName>"},
    {breg_vaccinations, "Vaccinations", {"<RaduName>"}, "<VetFullName>"},
    {breg_trialmatings, "TrialMatings", {"<FatherName>", "<MotherName>"}, "<FatherName>"},
    {breg_vetrecs, "VetRecords", {"<RaduName>"}, "<VetFullName>"},
    {breg_appts, "Appointments", {"<Description>"}, "<RaduName>"},
    // An income record: the invoice forms print a warning alone for an expense.
    {breg_accts, "Accounts", {"<ContactSurname>", "<RaduName>"}, "<GrossIncome>"},
    {breg_showings, "Shows", {"<RaduName>"}, "<JudgeFullName>"},
};

// Whether the page shows the name: its words in their order, though a name set in small
// capitals, wrapped over lines or set beside other columns comes between other words.
bool Shows(const std::string& page, const std::string& name);

// The words of the PDF's pages that are drawn over one another: pairs of words whose boxes
// cover a fifth of the smaller one, with their page.
struct SCoveredWord {
    int page;
    std::string first, second;
};

// What one print of a form gave: the PDF, its text (its words, a line of the page a line of the
// text) and its words drawn over others; for an HTML form, the page the view shows, and no PDF.
struct SPrinted {
    std::string pdf;
    std::string text;
    std::vector<SCoveredWord> covered;
    std::vector<std::string> asked;  // the questions the print asked
};

// The form laid out for the record on a page of 7.5 by 10 inches at the resolution, and the box
// of it drawn alone into a bitmap of the box's size, the box's corner at the bitmap's; null when
// the form does not lay out.
std::unique_ptr<CTypesetCanvas> LayOutAndDrawBox(CDocForm& form, CReg& reg, int entry, CBox& box, int ppi);

class CSampleDatabase {
public:
    CSampleDatabase();
    ~CSampleDatabase();
    CSampleDatabase(const CSampleDatabase&) = delete;
    CSampleDatabase& operator=(const CSampleDatabase&) = delete;

    CPvDoc& Doc() { return m_doc; }
    CReg& Reg(int nReg) { return *m_doc.GetReg(nReg); }
    // The main window the form panes and dialogs open in.
    CWnd& Frame() { return m_frame; }
    // The first record of the register's main index whose tokens are all not empty.
    int FindRecord(int nReg, const std::vector<const char*>& tokens);
    // The kind's sample record, and the values of its names that it holds.
    int FindRecord(const SKindCase& k) { return FindRecord(k.reg, {k.names[0], k.mustHave}); }
    std::vector<std::string> Names(const SKindCase& k, int nEntry);
    // The form of the type shown for the record in the form pane and printed from it, every
    // dialog answered as a user would (the selected record, then OK; Yes to lines too long for
    // the page); the file is kept under its name for viewing (PEDIVAR_TEST_PICTURES). Without
    // bReadWords the PDF is not read back.
    SPrinted ShowAndPrint(int nReg, int nType, const CString& name, int nEntry, const std::string& file,
                          bool bReadWords = true);
    // The document form shown in the form pane for the record, for looking at its window.
    CDocFormView* ShowDocForm(int nReg, const CString& name, int nEntry);

private:
    std::string PrintShownForm(CEntFormView& view, const std::string& file, std::vector<std::string>& asked);

    CPvTestHost m_host;
    CPvDoc m_doc;
    CWnd m_frame;
};

}  // namespace sampleforms
