/*
 * Shows forms of a new database filled with sample records in a frame window, sends them through
 * the ordinary print command into a PDF, and reads the words back for tests to check. ShowAndPrint
 * runs the whole path: it makes the form current, creates a view on the record, lets
 * PrintShownForm answer the questions and the dialog, and has ReadWords turn the PDF into text and
 * a list of overlapping words. HTML forms leave that path early, their text being taken straight
 * from the window. LayOutAndDrawBox stands apart, drawing one box into memory with neither window
 * nor PDF.
 */
#include "SampleForms.h"

#include "platform/base/Folders.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "foundation/TermTables.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegIndex.h"
#include "registers/BulkChange.h"

#include "breeding/TitleDoc.h"
#include "forms/DocForm.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>

namespace sampleforms {

void InstallOnce()
{
    PedivarRegisterResources();
    // The kinds' labels in the program's own words, before the kinds build their schemas.
    LoadDefaultTerminology(GetProgramFolder());
    InstallFormWindows();
    InstallTextForms();
    InstallTextFormWindows();
    InstallHtmlFormWindows();
    InstallKindFormTemplates();
    // The title database and the texts of the databases' title highlight styles, as the
    // program's start installs them.
    InitTitleEntFields();
}

namespace {
// The words of a text in lower case.
std::vector<std::string> Words(const std::string& text)
{
    // The list starts with one empty word so that back() is valid from the first character. A
    // blank opens a new word only after a non-empty one, so leading and repeated blanks add
    // nothing: " Jane  Ashworth " gives "jane" and "ashworth".
    std::vector<std::string> words(1);
    for (char c : text)
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += char(std::tolower(static_cast<unsigned char>(c)));
        }
    // A trailing blank, or a text with no words, leaves an empty word at the end.
    if (words.back().empty())
        words.pop_back();
    return words;
}
}  // namespace

// Compares without case or blanks, so a name still matches where the page wraps it or parts a
// word. Each word is sought after the end of the one before: the order must hold, but other text
// may lie between, as when two columns are read across.
bool Shows(const std::string& page, const std::string& name)
{
    std::string squeezed;
    for (const std::string& w : Words(page))
        squeezed += w;
    size_t at = 0;
    for (const std::string& w : Words(name)) {
        at = squeezed.find(w, at);
        if (at == std::string::npos)
            return false;
        at += w.size();
    }
    // A name without words would pass the loop untested, so it counts as not shown.
    return !Words(name).empty();
}

namespace {
// The number of an attribute of an element poppler writes: <word xMin="1.5" ...>.
double Attribute(const std::string& element, const char* name)
{
    // The 2 steps over the equals sign and the opening quote, and atof stops at the closing one:
    // xMin="1.5" gives 1.5. A missing attribute gives 0.
    const size_t at = element.find(std::string(name) + "=\"");
    return at == std::string::npos ? 0 : std::atof(element.c_str() + at + std::strlen(name) + 2);
}

// A word as poppler writes it in XML.
std::string Unescaped(std::string word)
{
    // The ampersand comes last, so that "&amp;lt;" ends as the literal "&lt;" and is not unescaped
    // a second time to "<".
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : kEntities)
        for (size_t at = word.find(entity); at != std::string::npos; at = word.find(entity, at + 1))
            word.replace(at, std::strlen(entity), character);
    return word;
}
// The PDF's words read once, by poppler's boxes of them: the text line by line, and the words
// of each page drawn over others.
void ReadWords(SPrinted& printed)
{
    struct SWord {
        double left, top, right, bottom;
        std::string text;
    };
    const std::string boxes = printtest::RunTool({"pdftotext", "-bbox-layout", printed.pdf, "-"});
    std::vector<SWord> words;
    int page = 0;
    // Takes the words gathered for the current page, records the pairs that overlap and empties
    // the list, so that words of different pages are never compared.
    auto coverings = [&] {
        // From left to right: a word meets only those that start before it ends.
        std::sort(words.begin(), words.end(), [](const SWord& a, const SWord& b) { return a.left < b.left; });
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size() && words[j].left < words[i].right; ++j) {
                const SWord &a = words[i], &b = words[j];
                const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
                const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                const double smaller =
                    std::min((a.right - a.left) * (a.bottom - a.top), (b.right - b.left) * (b.bottom - b.top));
                // Boxes that merely touch or graze are let pass: the shared area must exceed a
                // fifth of the smaller box. For a word 10 by 10, sharing 3 by 10 counts (30
                // against 20), while sharing 1.5 by 10 does not.
                if (w > 0.5 && h > 0.5 && smaller > 0 && w * h > smaller / 5)
                    printed.covered.push_back({page, a.text, b.text});
            }
        words.clear();
    };
    // Guards words.back() below: it is true only once the current line has a word, so a line's
    // first word gets no blank before it. The gap is measured against the word's height: at 12
    // high, anything over 1.5 becomes a blank.
    bool lineStarted = false;
    for (size_t at = boxes.find('<'); at != std::string::npos; at = boxes.find('<', at + 1)) {
        const size_t close = boxes.find('>', at);
        if (close == std::string::npos)
            break;
        const std::string element = boxes.substr(at, close + 1 - at);
        if (element.compare(0, 6, "<page ") == 0) {
            // The words held here belong to the page before, so they are compared before the
            // number goes up. On the first page the list is still empty.
            coverings();
            ++page;
        } else if (element == "</line>") {
            printed.text += "\n";
            lineStarted = false;
        } else if (element.compare(0, 6, "<word ") == 0) {
            const size_t end = boxes.find("</word>", close);
            if (end == std::string::npos)
                break;
            const SWord word{Attribute(element, "xMin"), Attribute(element, "yMin"), Attribute(element, "xMax"),
                             Attribute(element, "yMax"), Unescaped(boxes.substr(close + 1, end - close - 1))};
            // Poppler parts a word where its font changes, as small capitals do: only a gap is
            // a blank.
            if (lineStarted && word.left - words.back().right > (word.bottom - word.top) / 8)
                printed.text += " ";
            printed.text += word.text;
            words.push_back(word);
            lineStarted = true;
            at = end;
        }
    }
    // No page element follows the last page, so its words are compared here.
    coverings();
}
}  // namespace

CSampleDatabase::CSampleDatabase()
{
    m_host.m_starts = {CPvDocHost::startSampleData};
    m_doc.SetHost(&m_host);
    CMessageBoxScript script;
    EXPECT_TRUE(m_doc.OnNewDocument());
    // All four default printer configurations are replaced, so that a form printing with any of
    // them goes to a PDF.
    auto& printers = m_doc.GetPrinterConfigMapMgr()->m_definitions;
    printers.SetAt("Default-Portrait", printtest::PdfConfig().SaveToString());
    printers.SetAt("Default-Landscape", printtest::PdfConfig("", DMORIENT_LANDSCAPE).SaveToString());
    printers.SetAt("Default-Envelope", printtest::PdfConfig().SaveToString());
    printers.SetAt("Default-Labels", printtest::PdfConfig("Avery L7160").SaveToString());
    EXPECT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 CRect(0, 0, 700, 600), nullptr, 0));
}

CSampleDatabase::~CSampleDatabase()
{
    if (m_frame.GetSafeHwnd())
        m_frame.DestroyWindow();
}

// Returns the first record, in the order of the index named "", for which every token expands to
// some text. An empty token list therefore matches the first record, and a missing index gives
// ENTRY_NONE.
int CSampleDatabase::FindRecord(int nReg, const std::vector<const char*>& tokens)
{
    CReg& reg = Reg(nReg);
    CRegIndex* pAll = reg.FindIndex("");
    for (int i = 0; pAll && i < pAll->GetCount(); ++i) {
        const int entry = pAll->GetEntryAt(i);
        if (std::all_of(tokens.begin(), tokens.end(),
                        [&](const char* t) { return !reg.ExpandFieldTokens(entry, t).IsEmpty(); }))
            return entry;
    }
    return ENTRY_NONE;
}

// Empty values are dropped, so the result can be shorter than k.names and its positions need not
// match.
std::vector<std::string> CSampleDatabase::Names(const SKindCase& k, int nEntry)
{
    std::vector<std::string> names;
    for (const char* token : k.names)
        if (const CString value = Reg(k.reg).ExpandFieldTokens(nEntry, token); !value.IsEmpty())
            names.push_back(value.GetString());
    return names;
}

std::string CSampleDatabase::PrintShownForm(CEntFormView& view, const std::string& file,
                                            std::vector<std::string>& asked)
{
    const std::string pdf = printtest::TempPath(file.c_str());
    // A file left by an earlier run would otherwise pass for this print in the existence check
    // below.
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    CMessageBoxScript questions({IDYES});
    // Runs as a dialog opens: where it offers a scope, the selected record alone is chosen, then
    // OK is sent so that nobody has to press it. The hook and the file asker are put back after
    // the command, so later dialogs are not answered this way.
    const MyDialogInitHook before = SetMyDialogInitHook([](CWnd& w) {
        if (auto* pScope = static_cast<CComboBox*>(w.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE)))
            for (int i = 0; i < pScope->GetCount(); ++i)
                if (pScope->GetItemData(i) == DWORD_PTR(CMultipleEntryScope::scopeSelected))
                    pScope->SetCurSel(i);
        w.SendMessage(WM_COMMAND, IDOK);
    });
    view.OnCmdMsg(ID_FORM_PRINT, CN_COMMAND, nullptr, nullptr);
    SetMyDialogInitHook(before);
    SetPdfOutputFileAsker(previous);
    // The question about a too wide form is the only one expected. Another fails the test but is
    // still handed to the caller.
    for (const auto& question : questions.GetAsked()) {
        EXPECT_NE(question.text.Find("too long for the available page width"), -1) << file << ": " << question.text;
        asked.push_back(question.text.GetString());
    }
    if (!printtest::FileExists(pdf))
        return std::string();
    printtest::KeepForViewing(pdf, file.c_str());
    return pdf;
}

std::unique_ptr<CTypesetCanvas> LayOutAndDrawBox(CDocForm& form, CReg& reg, int entry, CBox& box, int ppi)
{
    // The box's size is known only after layout, so a one-pixel canvas at the same resolution
    // serves for measuring. The area is 7.5 by 10 inches, 720 by 960 at 96 ppi; multiplying before
    // halving keeps the half inch.
    CTypesetCanvas measure(1, 1, ppi);
    form.BindRecord(&reg, DWORD(entry));
    if (!form.Layout(&reg, &measure.dc, ppi * 15 / 2, ppi * 10, FALSE))
        return nullptr;
    const CRect r(box.m_rect);
    auto canvas = std::make_unique<CTypesetCanvas>(r.Width(), r.Height(), ppi);
    CBoxDrawRequest req;
    req.pDC = &canvas->dc;
    // The box's top left corner becomes pixel 0,0 of the canvas, so callers scan from zero
    // whatever its place on the page.
    req.offsetX = r.left;
    req.offsetY = r.top;
    req.target = r;
    req.clip = r;
    box.DrawBox(req);
    return canvas;
}

// The name is made current before the view exists, and the check at the end catches a view that
// shows some other form. The caller ends the view with DestroyWindow; otherwise its window goes
// with the frame.
CDocFormView* CSampleDatabase::ShowDocForm(int nReg, const CString& name, int nEntry)
{
    SetCurrentFormName(Reg(nReg), FORMTYPE_DOCUMENT, name);
    auto* pView = new CDocFormView;
    EXPECT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &m_frame, 1));
    pView->SetRecord(&Reg(nReg), &Reg(nReg), nEntry);
    pView->RecalcLayout();
    EXPECT_EQ(pView->GetDisplayedFormName(), name);
    return pView;
}

SPrinted CSampleDatabase::ShowAndPrint(int nReg, int nType, const CString& name, int nEntry, const std::string& file,
                                       bool bReadWords)
{
    SPrinted printed;
    if (nType == FORMTYPE_DOCUMENT) {
        CDocFormView* pView = ShowDocForm(nReg, name, nEntry);
        printed.pdf = PrintShownForm(*pView, file + ".pdf", printed.asked);
        pView->DestroyWindow();
    } else {
        CReg& reg = Reg(nReg);
        SetCurrentFormName(reg, nType, name);
        CLineFormView* pView = nType == FORMTYPE_TEXT ? static_cast<CLineFormView*>(new CTextFormView)
                                                      : static_cast<CLineFormView*>(new CHtmlFormView);
        EXPECT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &m_frame, 1));
        pView->SetRecord(&reg, &reg, nEntry);
        pView->ShowForm(name);
        {
            // The block releases the device context before the view is printed and destroyed.
            CClientDC dc(&pView->GetFormWnd());
            EXPECT_TRUE(pView->GetFormWnd().Layout(&dc)) << name.GetString();
        }
        if (nType == FORMTYPE_TEXT)
            printed.pdf = PrintShownForm(*pView, file + ".pdf", printed.asked);
        else
            printed.text = pView->GetFormWnd().GetText().GetString();
        pView->DestroyWindow();
    }
    // Without a PDF, text and covered stay as they are: empty for a failed print, the window's
    // text for an HTML form.
    if (!printed.pdf.empty() && bReadWords)
        ReadWords(printed);
    return printed;
}

}  // namespace sampleforms
