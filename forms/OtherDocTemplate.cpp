// Map: the box-definition writers and reader; the template with its catalogue; the geometry
// of one layout (AddBoxLayout); the combinations of the catalogue (SetUpLayouts).
#include "forms/OtherDocTemplate.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "database/EntConfig.h"

#include "forms/CircAncBox.h"
#include "forms/DetailsBox.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "typeset/StyleConfig.h"

#include <algorithm>
#include <cstdlib>
#include <map>

IMPLEMENT_DYNAMIC(COtherDocFormTemplate, CDocFormTemplate)

const char* const kOtherDocDefaultBoxText = "To change this text, use Design Mode:\r\n1. Select {b+}Design Mode{b-} "
                                            "from the {b+}Form{b-} menu.\r\n2. Double-click this text.";

namespace {

// Indexed by the nPosition of MakeTextBoxDef, so position 6 writes "nw". The order is part of what
// callers rely on, and kCompassCount must match the length.
const char* const kCompassCodes[] = {"c", "n", "s", "e", "w", "ne", "nw", "se", "sw"};
constexpr int kCompassCount = 9;
// Stands in when an ancestors definition has no generation count or one that is not a number.
constexpr int kDefaultGenerations = 3;
constexpr int kMaxHeaderBoxes = 4;
constexpr int kMaxBodyBoxes = 4;
constexpr int kMaxCatalogueEntries = 32;  // one bit of a mask each

// This table and the two after it are indexed by the arrangement value and must keep its order.
// The names also become part of the layout names, by which SetUpLayout finds a layout, so changing
// one changes the names it answers to.
const char* const kArrangementNames[] = {"1 Box",           "2 Boxes Horizontally", "2 Boxes Vertically",
                                         "3 Boxes Style A", "3 Boxes Style B",      "4 Boxes"};
const char* const kArrangementPrinters[] = {"Default-Portrait",  "Default-Landscape", "Default-Portrait",
                                            "Default-Landscape", "Default-Portrait",  "Default-Portrait"};
const int kArrangementBoxes[] = {1, 2, 2, 3, 3, 4};

// Writes the six fields that all kinds share; a logo gives "Logo;Logo;t;1;1;L". Null strings
// become empty fields, so the kind stays the sixth field, where ReadDefinition looks for it.
CString Head(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR kind)
{
    CString s;
    s.Format("%s;%s;%s;%d;%d;%s", name ? name : "", caption ? caption : "", bBorder ? "t" : "f", nWidth, nHeight, kind);
    return s;
}

// The separator is written even for an empty or null text, so that the parameters after it keep
// their index.
CString Field(LPCTSTR text)
{
    return ";" + CString(text ? text : "");
}

CString Number(int n)
{
    CString s;
    s.Format(";%d", n);
    return s;
}

CString AncestorsDef(LPCTSTR kind, LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight,
                     int nGenerations, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, LPCTSTR text4)
{
    // The standard ancestors entry ends in "RA" or "CA", then ";3" and four texts. Both kinds
    // share this order, and ReadDefinition takes the count as parameter 0 and the texts as
    // parameters 1 to 4.
    return ExpandTerms(Head(name, caption, bBorder, nWidth, nHeight, kind) + Number(nGenerations) + Field(text1) +
                       Field(text2) + Field(text3) + Field(text4));
}

// "t", "y", "1", "i", "u", "2" mean yes, any letter case.
bool IsYes(const CString& text)
{
    static const char* const kYes[] = {"t", "y", "1", "i", "u", "2"};
    for (const char* yes : kYes)
        if (text.CompareNoCase(yes) == 0)
            return true;
    return false;
}

// A whole number above 0; anything else is a fault of the catalogue.
int NominalSize(const CString& text)
{
    char* end = nullptr;
    const long n = std::strtol(text.GetString(), &end, 10);
    // Stopping short of the terminator rejects text such as "12x". Because the result is above 0,
    // the width and height sums that AddBoxLayout divides by cannot be 0.
    if (text.IsEmpty() || *end != 0 || n <= 0 || n > 1000000)
        AfxThrowInvalidArgException();
    return int(n);
}

int NumberOr(const CString& text, int fallback)
{
    // More lenient than NominalSize: an empty text or "3x" gives the fallback instead of an
    // exception. Zero and negative numbers pass through, so a caller with a range has to clamp the
    // result, as the ancestor kinds do.
    if (text.IsEmpty())
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(text.GetString(), &end, 10);
    return *end == 0 ? int(n) : fallback;
}

// The parameter after the sixth field, empty when the definition stops before it.
CString Param(const CStringArray& f, int n)
{
    // Parameter 0 is field index 6. Definitions may stop early, since callers treat an empty
    // parameter as "use the default".
    return 6 + n < f.GetSize() ? f[6 + n] : CString();
}

CBoxAmount PagePercent(double percent)
{
    CBoxAmount a;
    a.m_kind = CBoxAmount::kindPage;
    a.m_percent.SetFromDouble(percent);
    return a;
}

CBoxAmount BoxPercent(int refId, double percent)
{
    // The size is a share of another box's size, given by that box's id, so it follows when the
    // other box changes.
    CBoxAmount a;
    a.m_kind = CBoxAmount::kindBox;
    a.m_refId = refId;
    a.m_percent.SetFromDouble(percent);
    return a;
}

CBoxPosition Place(int kind, const CBoxAmount& spacing = CBoxAmount::Fixed(0), int refId = 0)
{
    // The defaults, no spacing and reference 0, suit positions relative to the page; positions
    // relative to a box must pass its id.
    CBoxPosition p;
    p.m_kind = kind;
    p.m_spacing = spacing;
    p.m_refId = refId;
    return p;
}

// The nominal sizes are proportions, not measurements. They are kept beside the box because
// AddBoxLayout needs them after the box's own width and height have been replaced by percentages.
struct CReadBox {
    std::unique_ptr<CBox> box;
    CString caption;
    int width = 1, height = 1;
};

CReadBox ReadDefinition(const CString& definition, const CDecimal& borderWidth)
{
    // The kind in the sixth field chooses the box class and how the parameters are read; name,
    // caption, size and border are then applied to the result in one place. Fewer than six fields,
    // a bad size or an unknown kind throws. Empty fields are kept in the split because fields are
    // found by index.
    CStringArray f;
    SplitString(definition, f, ';', SPLIT_KEEPEMPTY, 0, '(', ')');
    if (f.GetSize() < 6)
        AfxThrowInvalidArgException();
    for (INT_PTR i = 0; i < f.GetSize(); ++i)
        TrimString(f[i]);
    const CString& name = f[0];
    const CString& kind = f[5];
    CReadBox read;
    read.width = NominalSize(f[3]);
    read.height = NominalSize(f[4]);

    if (kind.CompareNoCase("L") == 0) {
        read.box = std::make_unique<CLogoBox>();
    } else if (kind.CompareNoCase("ST") == 0) {
        auto box = std::make_unique<CSimpleTextBox>(name);
        const CString style = Param(f, 0);
        box->m_simpleData.m_strStyle = style.IsEmpty() ? CString("Normal") : style;
        // The compass code (parameter 1) is written for the record but not applied.
        const CString text = Param(f, 2);
        box->m_simpleData.m_strText = text.IsEmpty() ? CString(kOtherDocDefaultBoxText) : text;
        read.box = std::move(box);
    } else if (kind.CompareNoCase("T") == 0) {
        auto box = std::make_unique<CTextBox>();
        CString style = Param(f, 0);
        if (style.IsEmpty())
            style = "Normal";
        // The style is set for all text positions, while the starting text goes into position 6
        // alone.
        for (int i = 0; i < TEXT_AREA_POSITIONS; ++i)
            box->m_textData.m_area.m_styles[size_t(i)] = style;
        box->m_textData.m_area.SetEntry(6, style, kOtherDocDefaultBoxText);
        read.box = std::move(box);
    } else if (kind.CompareNoCase("D") == 0) {
        int nStyleKind = 0;
        StyleKindFromLetter(Param(f, 0), nStyleKind);
        auto box = std::make_unique<CDetailsBox>(nStyleKind);
        // The details the user picks go where the kind puts them: those of a box that names its
        // record at the top left follow the name.
        if (const int align = StyleKindDefaultAlignment(nStyleKind); align >= 0)
            box->m_details.m_style.m_nDefaultAlign = align;
        box->m_strFieldPrefix = Param(f, 1);
        read.box = std::move(box);
    } else if (kind.CompareNoCase("P") == 0) {
        auto box = std::make_unique<CPictureBox>();
        box->SetPictureSource(Param(f, 0));
        box->m_picture.m_nPictureNumber = NumberOr(Param(f, 1), 1);
        box->m_picture.SetCaptionCode("<ShortTitledName>");
        read.box = std::move(box);
    } else if (kind.CompareNoCase("RA") == 0) {
        auto box = std::make_unique<CRectAncBox>();
        // An out-of-range count is clamped to the limits of this box kind, not refused. The
        // settings calls below come after it, so that they work with the final number of
        // generations.
        box->m_settings.m_nGenerations =
            std::clamp(NumberOr(Param(f, 0), kDefaultGenerations), RECTANC_MIN_GENERATIONS, RECTANC_MAX_GENERATIONS);
        box->m_settings.ResetWidths();
        box->m_settings.ApplyToAll(2);
        // The four texts of the writer arrive in this order: father's path, father's root,
        // mother's path, mother's root. The circular kind reads them the same way.
        box->SetFatherPathPrefix(Param(f, 1));
        box->SetFatherRootPrefix(Param(f, 2));
        box->SetMotherPathPrefix(Param(f, 3));
        box->SetMotherRootPrefix(Param(f, 4));
        read.box = std::move(box);
    } else if (kind.CompareNoCase("CA") == 0) {
        auto box = std::make_unique<CCircAncBox>();
        box->m_settings.m_nGenerations =
            std::clamp(NumberOr(Param(f, 0), kDefaultGenerations), CIRCANC_MIN_GENERATIONS, CIRCANC_MAX_GENERATIONS);
        box->ApplyGenerationDefaults();
        box->m_fatherPathPrefix = Param(f, 1);
        box->m_fatherRootPrefix = Param(f, 2);
        box->m_motherPathPrefix = Param(f, 3);
        box->m_motherRootPrefix = Param(f, 4);
        read.box = std::move(box);
    } else {
        AfxThrowInvalidArgException();
    }

    CBoxData& data = read.box->m_data;
    // An empty name field leaves the name the box was constructed with. This has to come before
    // the caption is chosen, because an empty caption falls back to the box's name at that moment.
    if (!name.IsEmpty())
        data.m_name = name;
    read.caption = f[1].IsEmpty() ? data.m_name : f[1];
    // These fixed sizes are what a caller of CreateBoxFromDefinition receives; AddBoxLayout
    // overwrites them with percentages.
    data.m_width = CBoxAmount::Fixed(read.width);
    data.m_height = CBoxAmount::Fixed(read.height);
    if (IsYes(f[2])) {
        CDecimal pad(CDecimal::GENERIC_PLACES);
        pad.SetFromDouble(0.02);
        data.m_frame.SetPlainBorder(borderWidth, pad, 0x000000);
    }
    return read;
}

// While a whole set of layouts is made, each box definition is read once and every layout
// takes a copy of the box read: a set repeats the same few definitions thousands of times.
class CReadBoxCache {
public:
    CReadBox Read(const CString& definition, const CDecimal& borderWidth)
    {
        // The key is the definition alone, so the border width of the first reading holds for
        // later copies. All reads during one cache's lifetime must therefore use the same width,
        // as AddBoxLayout does with its constant 0.005.
        auto it = m_boxes.find(definition);
        if (it == m_boxes.end())
            it = m_boxes.emplace(definition, ReadDefinition(definition, borderWidth)).first;
        const CReadBox& read = it->second;
        // The cached box is the master and stays here; callers get a clone, because AddBoxLayout
        // changes the box and moves it into a form.
        std::unique_ptr<CCloneableObject> copy(read.box->Clone());
        auto* pBox = dynamic_cast<CBox*>(copy.get());
        if (!pBox)
            return ReadDefinition(definition, borderWidth);  // a kind that does not copy itself
        // Ownership is released only once the cast has succeeded, so a clone of the wrong type is
        // still freed by the early return above.
        copy.release();
        return CReadBox{std::unique_ptr<CBox>(pBox), read.caption, read.width, read.height};
    }

private:
    std::map<CString, CReadBox> m_boxes;
};
CReadBoxCache* s_pReadBoxCache = nullptr;  // set while SetUpLayouts runs

CReadBox ReadBox(const CString& definition, const CDecimal& borderWidth)
{
    return s_pReadBoxCache ? s_pReadBoxCache->Read(definition, borderWidth) : ReadDefinition(definition, borderWidth);
}

}  // namespace

// ---- Writers ---------------------------------------------------------------------------------

CString MakeLogoBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight)
{
    return ExpandTerms(Head(name, caption, bBorder, nWidth, nHeight, "L"));
}

CString MakeTextBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR style,
                       int nPosition, LPCTSTR text)
{
    // A position outside 0 to 8 writes an empty code, which keeps the text after it at parameter
    // 2.
    const char* code = nPosition >= 0 && nPosition < kCompassCount ? kCompassCodes[nPosition] : "";
    return ExpandTerms(Head(name, caption, bBorder, nWidth, nHeight, "ST") + Field(style) + Field(code) + Field(text));
}

CString MakeMultipartTextBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR style)
{
    return ExpandTerms(Head(name, caption, bBorder, nWidth, nHeight, "T") + Field(style));
}

CString MakeDetailsBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, int nStyleKind,
                          LPCTSTR linkName)
{
    return ExpandTerms(Head(name, caption, bBorder, nWidth, nHeight, "D") + Field(StyleKindToLetter(nStyleKind)) +
                       Field(linkName));
}

CString MakePictureBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR source,
                          int nPictureNumber)
{
    return ExpandTerms(Head(name, caption, bBorder, nWidth, nHeight, "P") + Field(source) + Number(nPictureNumber));
}

CString MakeAncestorsBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, int nGenerations,
                            LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, LPCTSTR text4)
{
    return AncestorsDef("RA", name, caption, bBorder, nWidth, nHeight, nGenerations, text1, text2, text3, text4);
}

CString MakeCircularAncestorsBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight,
                                    int nGenerations, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, LPCTSTR text4)
{
    return AncestorsDef("CA", name, caption, bBorder, nWidth, nHeight, nGenerations, text1, text2, text3, text4);
}

std::unique_ptr<CBox> CreateBoxFromDefinition(const CString& definition, const CDecimal& borderWidth, CString& caption)
{
    // Reads the definition directly, without the cache, and passes ownership of the box to the
    // caller. The caption comes back separately because the box does not hold it.
    CReadBox read = ReadDefinition(definition, borderWidth);
    caption = read.caption;
    return std::move(read.box);
}

BOOL IsInvalidAncestorsCombination(unsigned mask)
{
    // Bits 5 and 6 are the ancestors box and the circular ancestors box of the standard catalogue.
    // A mask of 0x21 is accepted and 0x61 is refused, since the two may not share a layout.
    return (mask & 0x20) && (mask & 0x40);
}

// ---- The template and its catalogue ----------------------------------------------------------

COtherDocFormTemplate::COtherDocFormTemplate(LPCTSTR pszName, int nFormKindNumber)
    : CDocFormTemplate(nFormKindNumber, pszName)
{
    m_strWizardTitlePattern.Format("%s %%sWizard", pszName ? pszName : "");
    m_nWizardDialog = kWizardDialog;
}

int COtherDocFormTemplate::BodyBoxCount(int nArrangement)
{
    // An arrangement outside the table gives 0 instead of reading past its end.
    return nArrangement >= 0 && nArrangement < arrCount ? kArrangementBoxes[nArrangement] : 0;
}

void COtherDocFormTemplate::SetBoxDefs(const CStringArray& defs)
{
    if (defs.GetSize() > kMaxCatalogueEntries)
        AfxThrowInvalidArgException();
    m_boxDefs.Copy(defs);
    // An empty catalogue gives -1, which makes SetUpLayouts return at once.
    m_nLastIndex = int(defs.GetSize()) - 1;
    m_partners.resize(size_t(defs.GetSize()));
    // Every entry starts as its own partner. This undoes partners set earlier, so a catalogue is
    // stored first and its special pairs are set afterwards.
    for (size_t i = 0; i < m_partners.size(); ++i)
        m_partners[i] = unsigned(i);
}

void COtherDocFormTemplate::SetUpStandardBoxCatalogue()
{
    // The order of the Add calls fixes the entry numbers that the masks and partners below use: 0
    // logo, 1 text, 2 multipart text, 3 details, 4 picture, 5 ancestors, 6 circular ancestors.
    // Inserting an entry shifts the numbers after it and means revising each of those values.
    CStringArray defs;
    defs.Add(MakeLogoBoxDef("Logo", "Logo", TRUE, 1, 1));
    defs.Add(MakeTextBoxDef("Text", "Text", TRUE, 1, 1, "Normal", 6, ""));
    defs.Add(MakeMultipartTextBoxDef("Multipart Text", "Multipart Text", TRUE, 1, 1, "Normal"));
    defs.Add(MakeDetailsBoxDef("~Animal~'s Details", "~Animal~'s Details", TRUE, 1, 1, 4, "Radu"));
    defs.Add(MakePictureBoxDef("~Animal~'s Picture", "~Animal~'s Picture", TRUE, 1, 1, "Radu", 1));
    defs.Add(MakeAncestorsBoxDef("~Animal~'s Ancestors", "~Animal~'s Ancestors", TRUE, 1, 1, 3, "Radu", "Radu", "Radu",
                                 "Radu"));
    defs.Add(MakeCircularAncestorsBoxDef("~Animal~'s Ancestors", "~Animal~'s Ancestors (Circular)", TRUE, 1, 1, 3,
                                         "Radu", "Radu", "Radu", "Radu"));
    SetBoxDefs(defs);
    // One bit for each of the seven entries, so no entry repeats within a header. In the body mask
    // below, bits 1 and 2 are clear, which lets both text kinds repeat there.
    m_uniqueInHeader = 0x7F;
    m_uniqueInBody = 0x79;  // logo, details, picture, both ancestor boxes
    m_notInBoth = 0x79;
    m_neverInBody = 0x1;     // the logo
    m_neverInHeader = 0x60;  // both ancestor boxes
    // The first header position takes entries 0 to 3 and the other three take 1 to 4. So a logo
    // can stand only at the left end of a header, and a picture cannot stand there.
    m_headerPositions[0] = 0xF;
    m_headerPositions[1] = m_headerPositions[2] = m_headerPositions[3] = 0x1E;
    m_pfnIsInvalid = &IsInvalidAncestorsCombination;
    m_partners[3] = 4;  // details with the picture
    m_partners[5] = 1;  // ancestors with a text
    m_partners[6] = 1;
}

// ---- One layout ------------------------------------------------------------------------------

void COtherDocFormTemplate::AddBoxLayoutFromArrays(LPCTSTR printerConfig, int nHeaderHeight,
                                                   const CStringArray& headerDefs, int nArrangement,
                                                   const CStringArray& bodyDefs)
{
    // Entries beyond the fourth are dropped here, whereas AddBoxLayout throws on a fifth header
    // box. Blank entries count towards the four.
    CStringArray header, body;
    for (INT_PTR i = 0; i < headerDefs.GetSize() && i < kMaxHeaderBoxes; ++i)
        header.Add(headerDefs[i]);
    for (INT_PTR i = 0; i < bodyDefs.GetSize() && i < kMaxBodyBoxes; ++i)
        body.Add(bodyDefs[i]);
    AddBoxLayout(printerConfig, nHeaderHeight, header, nArrangement, body);
}

void COtherDocFormTemplate::AddBoxLayout(LPCTSTR printerConfig, int nHeaderHeight, const CStringArray& headerDefs,
                                         int nArrangement, const CStringArray& bodyDefs)
{
    // Works in three stages: the header boxes are sized and added to the form, the body boxes are
    // sized while still outside it, and then they are added and the form is saved as a layout.
    // Blank definitions are skipped, so the counts checked below are of real boxes.
    std::vector<CReadBox> header, body;
    CDecimal line(CDecimal::GENERIC_PLACES);
    line.SetFromDouble(0.005);
    for (INT_PTR i = 0; i < headerDefs.GetSize(); ++i)
        if (!headerDefs[i].IsEmpty())
            header.push_back(ReadBox(headerDefs[i], line));
    for (INT_PTR i = 0; i < bodyDefs.GetSize(); ++i)
        if (!bodyDefs[i].IsEmpty())
            body.push_back(ReadBox(bodyDefs[i], line));
    // The geometry below indexes the body boxes by arrangement without further checks, so the
    // number of boxes has to match exactly.
    if (int(body.size()) != BodyBoxCount(nArrangement) || header.size() > size_t(kMaxHeaderBoxes))
        AfxThrowInvalidArgException();

    CDocForm form;
    CString name;
    int firstHeader = 0;
    if (header.empty()) {
        name = "No header";
    } else {
        const int n = int(header.size());
        int total = 0;
        for (const CReadBox& b : header)
            total += b.width;
        name = "Header-";
        int previous = 0;
        for (int i = 0; i < n; ++i) {
            // With nominal widths 1 and 3 the factor is (102 - 4) / 4 = 24.5, giving 24.5 % and
            // 73.5 %; the 2 % gap makes up the 100. A single box gets the full 100 %.
            CBoxData& d = header[size_t(i)].box->m_data;
            // The widths fill the page less a 2 % gap between neighbours.
            d.m_width = PagePercent(header[size_t(i)].width * (102.0 - 2 * n) / total);
            if (i == 0) {
                d.m_horz = Place(CBoxPosition::posPageStart);
                d.m_vert = Place(CBoxPosition::posPageStart);
                d.m_height = PagePercent(nHeaderHeight);
            } else {
                d.m_horz = Place(CBoxPosition::posAfter, PagePercent(2), previous);
                d.m_vert = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), firstHeader);
                // The later header boxes take their height and top edge from the first, so
                // resizing the first in the form resizes the whole row.
                d.m_height = BoxPercent(firstHeader, 100);
                name += "+";
            }
            name += header[size_t(i)].caption;
            // AddBox takes the box over, so its size and place are set beforehand. The id it
            // returns anchors the next header box, and the first one also anchors the body.
            previous = form.AddBox(std::move(header[size_t(i)].box));
            if (i == 0)
                firstHeader = previous;
        }
    }
    // The printer is settled in order of preference: the caller's, then landscape for a header of
    // four boxes, then the arrangement's own further down.
    CString printer = printerConfig ? printerConfig : "";
    if (printer.IsEmpty() && header.size() > 3)
        printer = "Default-Landscape";

    CString bodyName;
    for (size_t i = 0; i < body.size(); ++i)
        bodyName += (i ? "+" : "") + body[i].caption;
    std::vector<CBoxData*> b;
    std::vector<double> w, h;
    for (CReadBox& r : body) {
        // These pointers reach into boxes that the body vector still owns; all geometry is written
        // through them before the boxes move into the form. The sizes are stored as doubles so
        // that the divisions below keep their fractions.
        b.push_back(&r.box->m_data);
        w.push_back(r.width);
        h.push_back(r.height);
    }
    // The first body box sits under the header or at the top; A is the height left to the body.
    const double A = firstHeader ? 98.0 - nHeaderHeight : 100.0;
    // firstHeader also serves as the flag for having a header, with 0 meaning none. A header 18 %
    // high leaves the body 98 - 18 = 80 %, the missing 2 % being the gap between them.
    b[0]->m_horz = Place(CBoxPosition::posPageStart);
    b[0]->m_vert =
        firstHeader ? Place(CBoxPosition::posAfter, PagePercent(2), firstHeader) : Place(CBoxPosition::posPageStart);
    // The other boxes refer to the body boxes by id, known once each is added; the ids follow
    // the header's in order.
    const int firstBodyId = form.GetNextBoxId();
    // Predicts the id of a body box before it is added. This holds as long as no other box is
    // added in between and the body boxes are added in index order.
    auto id = [&](int i) { return firstBodyId + i; };
    switch (nArrangement) {
    case arr1Box:
        b[0]->m_width = PagePercent(100);
        b[0]->m_height = PagePercent(A);
        break;
    case arr2Horizontally: {
        // Scales the widths to 98 % together: nominal widths 1 and 1 become 49 % each. The second
        // box is placed against the right margin, so the remaining 2 % becomes the gap without
        // being stated.
        const double s = 98.0 / (w[0] + w[1]);
        b[0]->m_width = PagePercent(w[0] * s);
        b[0]->m_height = PagePercent(A);
        b[1]->m_width = PagePercent(w[1] * s);
        b[1]->m_height = BoxPercent(id(0), 100);
        b[1]->m_horz = Place(CBoxPosition::posPageEnd);
        b[1]->m_vert = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(0));
        break;
    }
    case arr2Vertically: {
        // The heights share the body less a 2 % gap. With no header and nominal heights 1 and 3
        // the boxes get 24.5 % and 73.5 %, and the lower one stands on the bottom margin.
        const double t = (A - 2) / (h[0] + h[1]);
        b[0]->m_width = PagePercent(100);
        b[0]->m_height = PagePercent(h[0] * t);
        b[1]->m_width = BoxPercent(id(0), 100);
        b[1]->m_height = PagePercent(h[1] * t);
        b[1]->m_vert = Place(CBoxPosition::posPageEnd);
        b[1]->m_horz = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(0));
        break;
    }
    case arr3StyleA: {
        // The taller of the two lower boxes sets the scale, so that the lower row fits. With no
        // header and heights 1, 1 and 2, t is 98 / 3, about 32.67: the top box gets 32.67 %, and
        // the lower ones 32.67 % and 65.33 %.
        const double t = (A - 2) / (h[0] + std::max(h[1], h[2]));
        const double s = 98.0 / (w[1] + w[2]);
        b[0]->m_width = PagePercent(100);
        b[0]->m_height = PagePercent(h[0] * t);
        b[1]->m_width = PagePercent(w[1] * s);
        b[1]->m_height = PagePercent(h[1] * t);
        b[1]->m_vert = Place(CBoxPosition::posAfter, PagePercent(2), id(0));
        b[1]->m_horz = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(0));
        b[2]->m_width = PagePercent(w[2] * s);
        b[2]->m_height = PagePercent(h[2] * t);
        b[2]->m_horz = Place(CBoxPosition::posPageEnd);
        // Both lower boxes share a top edge, so a difference in height shows at the bottom.
        b[2]->m_vert = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(1));
        break;
    }
    case arr3StyleB: {
        // Style A turned on its side: the first box is a full-height left column, and the wider of
        // the two right-hand boxes sets the scale. Widths 2, 1 and 1 give about 65.33 % and 32.67
        // %.
        const double s = 98.0 / (w[0] + std::max(w[1], w[2]));
        const double t = (A - 2) / (h[1] + h[2]);
        b[0]->m_width = PagePercent(w[0] * s);
        b[0]->m_height = PagePercent(A);
        b[1]->m_width = PagePercent(w[1] * s);
        b[1]->m_height = PagePercent(h[1] * t);
        b[1]->m_horz = Place(CBoxPosition::posAfter, PagePercent(2), id(0));
        b[1]->m_vert = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(0));
        b[2]->m_width = PagePercent(w[2] * s);
        b[2]->m_height = PagePercent(h[2] * t);
        b[2]->m_horz = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(1));
        // Standing on the bottom margin leaves the 2 % reserved in t as the gap to the box above,
        // while the left edge follows that box.
        b[2]->m_vert = Place(CBoxPosition::posPageEnd);
        break;
    }
    case arr4Boxes: {
        // The taller box of each row sets the height scale, but each row has its own width scale,
        // so the columns of the two rows need not line up.
        const double t = (A - 2) / (std::max(h[0], h[1]) + std::max(h[2], h[3]));
        const double s1 = 98.0 / (w[0] + w[1]);
        const double s2 = 98.0 / (w[2] + w[3]);
        b[0]->m_width = PagePercent(w[0] * s1);
        b[0]->m_height = PagePercent(h[0] * t);
        b[1]->m_width = PagePercent(w[1] * s1);
        b[1]->m_height = PagePercent(h[1] * t);
        b[1]->m_horz = Place(CBoxPosition::posPageEnd);
        b[1]->m_vert = Place(CBoxPosition::posAlignStart, CBoxAmount::Fixed(0), id(0));
        // The lower boxes stand on the bottom margin; the shorter is raised so that the tops align.
        b[2]->m_width = PagePercent(w[2] * s2);
        b[2]->m_height = PagePercent(h[2] * t);
        b[2]->m_horz = Place(CBoxPosition::posPageStart);
        // With no header and heights 1, 1, 1 and 2, t is about 32.67, so the third box is raised
        // by (2 - 1) * t, about 32.67 %. At most one of the two lower boxes is raised.
        b[2]->m_vert =
            Place(CBoxPosition::posPageEnd, h[3] > h[2] ? PagePercent((h[3] - h[2]) * t) : CBoxAmount::Fixed(0));
        b[3]->m_width = PagePercent(w[3] * s2);
        b[3]->m_height = PagePercent(h[3] * t);
        b[3]->m_horz = Place(CBoxPosition::posPageEnd);
        b[3]->m_vert =
            Place(CBoxPosition::posPageEnd, h[2] > h[3] ? PagePercent((h[2] - h[3]) * t) : CBoxAmount::Fixed(0));
        break;
    }
    default:
        AfxThrowInvalidArgException();
    }
    // The boxes must go in by index order, since the references written above already use the ids
    // predicted for that order.
    for (CReadBox& r : body)
        form.AddBox(std::move(r.box));
    if (printer.IsEmpty())
        printer = kArrangementPrinters[nArrangement];
    form.m_data.SetPrinterConfigName(printer);
    // Names are made unique once all boxes are in, because header and body may both hold a "Text"
    // box. The layout name is built from captions and is not affected.
    form.MakeBoxNamesUnique();
    // The name shows the whole combination, as in "Header-Logo+Text - Body-1 Box - Text".
    // GetOneBoxLayoutName builds the same pattern for one-box layouts, so a change here has to be
    // made there too.
    AddLayout(name + " - Body-" + kArrangementNames[nArrangement] + " - " + bodyName, form.SaveToString(), -1, 1, 0);
}

// ---- Every combination ----------------------------------------------------------------------

void COtherDocFormTemplate::SetUpLayouts()
{
    CWaitCursorScope wait;
    const int last = std::min(m_nLastIndex, int(m_boxDefs.GetSize()) - 1);
    if (last < 0)
        return;
    // Thousands of layouts: tables of their size, not the few buckets of a small map (each
    // layout added would walk long chains).
    constexpr UINT kLayoutTableSize = 10007;  // a prime above the standard catalogue's 7,435
    m_layouts.InitHashTable(kLayoutTableSize);
    m_layoutNumbers.InitHashTable(kLayoutTableSize);
    m_listingFlags.InitHashTable(kLayoutTableSize);
    m_listingValues.InitHashTable(kLayoutTableSize);
    CReadBoxCache cache;
    // Puts the cache in place for ReadBox and restores the previous pointer on the way out, even
    // when a faulty definition throws. Being declared after the cache, it is destroyed first, so
    // the pointer does not outlive the cache.
    struct CCacheScope {
        explicit CCacheScope(CReadBoxCache& c) : m_pPrevious(s_pReadBoxCache) { s_pReadBoxCache = &c; }
        ~CCacheScope() { s_pReadBoxCache = m_pPrevious; }
        CReadBoxCache* m_pPrevious;
    } scope(cache);
    auto bit = [](int i) { return 1u << i; };
    auto has = [&](unsigned mask, int i) { return (mask & bit(i)) != 0; };
    struct CCombination {
        std::vector<int> entries;
        unsigned mask = 0;
    };

    // Headers: none, then one to four boxes, each position over the entries it allows.
    std::vector<CCombination> headers(1);
    // The entries picked on the current path of the recursion. Each push is matched by a pop, so
    // the list is empty again between header lengths.
    std::vector<int> chosen;
    int wanted = 0;
    // Fills one header position per level. The length sought is read from wanted, which the loop
    // below raises, so a header is recorded at exactly that length.
    std::function<void(int, unsigned)> addHeaders = [&](int position, unsigned mask) {
        for (int i = 0; i <= last; ++i) {
            if (has(m_neverInHeader, i) || !has(m_headerPositions[position], i))
                continue;
            if (has(m_uniqueInHeader, i) && has(mask, i))
                continue;
            // An invalid mask is neither recorded nor extended. This assumes a validity rule under
            // which adding entries cannot make a bad combination good again, as with the standard
            // one.
            const unsigned next = mask | bit(i);
            chosen.push_back(i);
            if (!IsInvalid(next) && int(chosen.size()) == wanted)
                headers.push_back({chosen, next});
            else if (int(chosen.size()) < wanted && !IsInvalid(next))
                addHeaders(position + 1, next);
            chosen.pop_back();
        }
    };
    // One pass per length lists the shorter headers first. The recursion reaches position 3 at the
    // deepest, the last one in m_headerPositions.
    for (wanted = 1; wanted <= kMaxHeaderBoxes; ++wanted)
        addHeaders(0, 0);

    auto bodyOk = [&](int i) { return i >= 0 && i <= last && !has(m_neverInBody, i); };
    // A further entry may join unless it is unique in the body and already there.
    auto mayJoin = [&](int i, const std::vector<int>& before) {
        if (!bodyOk(i))
            return false;
        if (has(m_uniqueInBody, i))
            for (int e : before)
                if (e == i)
                    return false;
        return true;
    };
    // An entry without a partner of its own returns itself. It then joins a second time if it may
    // repeat in the body, and otherwise mayJoin turns the combination down.
    auto partner = [&](int i) { return size_t(i) < m_partners.size() ? int(m_partners[size_t(i)]) : i; };

    CStringArray headerDefs, bodyDefs;
    // Crosses one body with all the headers. A body that is invalid by itself is dropped before
    // any header is tried.
    auto addBody = [&](int nArrangement, const std::vector<int>& entries) {
        unsigned mask = 0;
        for (int e : entries)
            mask |= bit(e);
        if (IsInvalid(mask))
            return;
        bodyDefs.RemoveAll();
        for (int e : entries)
            bodyDefs.Add(m_boxDefs[e]);
        for (const CCombination& h : headers) {
            // Two separate rules: an entry flagged in m_notInBoth may not appear in both parts,
            // and the two parts taken together must still be valid. So a details box in the header
            // excludes bodies with one.
            if ((h.mask & mask & m_notInBoth) != 0 || IsInvalid(h.mask | mask))
                continue;
            headerDefs.RemoveAll();
            for (int e : h.entries)
                headerDefs.Add(m_boxDefs[e]);
            AddBoxLayoutFromArrays("", kHeaderHeight, headerDefs, nArrangement, bodyDefs);
        }
    };

    for (int j = 0; j <= last; ++j)
        if (bodyOk(j))
            addBody(arr1Box, {j});
    // Both orders of a pair are made, since they place the boxes differently. An entry is paired
    // with itself only when it may repeat, as with two text boxes.
    for (int nArrangement : {int(arr2Horizontally), int(arr2Vertically)})
        for (int k = 0; k <= last; ++k)
            for (int l = 0; l <= last; ++l)
                if (bodyOk(k) && mayJoin(l, {k}))
                    addBody(nArrangement, {k, l});
    // The third box is not chosen freely but is the partner of the second, which keeps the number
    // of layouts down. With the standard catalogue, text then details brings in the picture, and
    // text then ancestors brings in another text.
    for (int nArrangement : {int(arr3StyleA), int(arr3StyleB)})
        for (int l = 0; l <= last; ++l)
            for (int m = 0; m <= last; ++m)
                if (bodyOk(l) && mayJoin(m, {l}) && mayJoin(partner(m), {l, m}))
                    addBody(nArrangement, {l, m, partner(m)});
    for (int l = 0; l <= last; ++l)
        for (int m = 0; m <= last; ++m) {
            if (!bodyOk(l) || !mayJoin(m, {l}))
                continue;
            // The lower row holds the partners of the upper row, column by column: details and
            // ancestors above give picture and text below. Details beside picture fails, because
            // the partner of details is the picture already there.
            const int third = partner(l), fourth = partner(m);
            if (mayJoin(third, {l, m}) && mayJoin(fourth, {l, m, third}))
                addBody(arr4Boxes, {l, m, third, fourth});
        }
}

BOOL COtherDocFormTemplate::SetUpLayout(const CString& name)
{
    // Makes the one layout asked for without building the whole set. Just the one-box bodies with
    // no header or a one-box header are tried, so a name with more boxes in either part returns
    // FALSE.
    const int last = std::min(m_nLastIndex, int(m_boxDefs.GetSize()) - 1);
    auto bit = [](int i) { return 1u << i; };
    // The rules SetUpLayouts applies to a header of one box over a body of one; where two
    // combinations share a name the later one stands, as in the full set.
    int header = -2, body = -1;
    for (int j = 0; j <= last; ++j) {
        if ((m_neverInBody & bit(j)) || IsInvalid(bit(j)))
            continue;
        // -1 stands for no header, which is tried first for each body entry and skips the header
        // rules.
        for (int h = -1; h <= last; ++h) {
            const unsigned mask = h < 0 ? 0u : bit(h);
            if (h >= 0 && ((m_neverInHeader & mask) || !(m_headerPositions[0] & mask) || IsInvalid(mask) ||
                           (mask & bit(j) & m_notInBoth) || IsInvalid(mask | bit(j))))
                continue;
            if (GetOneBoxLayoutName(h, j) == name) {
                header = h;
                body = j;
            }
        }
    }
    // No pair produced the name, so no layout has been added.
    if (body < 0)
        return FALSE;
    CStringArray headerDefs, bodyDefs;
    if (header >= 0)
        headerDefs.Add(m_boxDefs[header]);
    bodyDefs.Add(m_boxDefs[body]);
    AddBoxLayoutFromArrays("", kHeaderHeight, headerDefs, arr1Box, bodyDefs);
    return TRUE;
}

CString COtherDocFormTemplate::GetDefaultLayoutName() const
{
    // Takes the first entry that may stand alone in a body. In the standard catalogue the logo is
    // barred, so the result is "No header - Body-1 Box - Text". An empty catalogue gives an empty
    // name.
    const int last = std::min(m_nLastIndex, int(m_boxDefs.GetSize()) - 1);
    for (int j = 0; j <= last; ++j)
        if (!(m_neverInBody & (1u << j)) && !IsInvalid(1u << j))
            return GetOneBoxLayoutName(-1, j);
    return CString();
}

CString COtherDocFormTemplate::GetOneBoxLayoutName(int nHeaderEntry, int nBodyEntry) const
{
    // A box is named by its caption, else by its name, as the layouts are.
    auto caption = [this](int entry, CString& out) {
        // Fails for an entry outside the catalogue or a definition without a caption field, and
        // the whole name is then returned empty.
        if (entry < 0 || entry >= int(m_boxDefs.GetSize()))
            return false;
        CStringArray f;
        SplitString(m_boxDefs[entry], f, ';', SPLIT_KEEPEMPTY, 0, '(', ')');
        for (INT_PTR i = 0; i < f.GetSize(); ++i)
            TrimString(f[i]);
        if (f.GetSize() < 2)
            return false;
        out = f[1].IsEmpty() ? f[0] : f[1];
        return true;
    };
    // A negative header entry keeps "No header"; any other is looked up, so entries 0 and 1 of the
    // standard catalogue give "Header-Logo - Body-1 Box - Text". The pieces must match what
    // AddBoxLayout writes, or SetUpLayout would not find its layouts.
    CString header = "No header", body;
    if (nHeaderEntry >= 0) {
        if (!caption(nHeaderEntry, header))
            return CString();
        header = "Header-" + header;
    }
    if (!caption(nBodyEntry, body))
        return CString();
    return ExpandTerms(header + " - Body-" + CString(kArrangementNames[arr1Box]) + " - " + body);
}

namespace {
COtherDocFormTemplate* AddCustomFormTemplate(CEntConfig& config,
                                             const std::function<void(COtherDocFormTemplate&)>& fillCatalogue)
{
    auto* pTemplate = new COtherDocFormTemplate("Custom Form", COtherDocFormTemplate::kFormKindNumber);
    config.AddFormTemplate(pTemplate);
    pTemplate->SetDescription("Custom Forms");
    pTemplate->m_strSingularCategory = "Custom Form";
    pTemplate->m_strPluralCategory = "Custom Forms";
    // A caller's function replaces the standard catalogue completely; the two are not merged.
    if (fillCatalogue)
        fillCatalogue(*pTemplate);
    else
        pTemplate->SetUpStandardBoxCatalogue();
    return pTemplate;
}
}  // namespace

COtherDocFormTemplate* RegisterCustomFormTemplate(CEntConfig& config,
                                                  const std::function<void(COtherDocFormTemplate&)>& fillCatalogue)
{
    COtherDocFormTemplate* pTemplate = AddCustomFormTemplate(config, fillCatalogue);
    // The sample names its layout, so that registering does not build the 7,435 of them.
    const CString spec = pTemplate->GetDefaultLayoutName() + ":";
    // The catalogue is already filled at this point, which GetDefaultLayoutName needs to find its
    // first entry.
    config.AddSampleForms(pTemplate, 0, "FixedStyle", spec);
    return pTemplate;
}

COtherDocFormTemplate* RegisterCircularAncestorsCustomFormTemplate(CEntConfig& config)
{
    // Passes no fill function, because the entry numbers used below belong to the standard
    // catalogue.
    COtherDocFormTemplate* pTemplate = AddCustomFormTemplate(config, nullptr);
    // The layout of a logo above the circular ancestors becomes the template's own default and
    // also heads the sample's specification, so both name the same layout.
    pTemplate->m_data.m_strLayout = pTemplate->GetOneBoxLayoutName(COtherDocFormTemplate::kStandardLogo,
                                                                   COtherDocFormTemplate::kStandardCircularAncestors);
    config.AddSampleForms(pTemplate, 0, "FixedStyle", pTemplate->m_data.m_strLayout + ":");
    return pTemplate;
}
