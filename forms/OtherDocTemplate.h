#pragma once
// "Custom Form": the document template whose layouts are every allowed combination of a header
// row of up to four boxes over a body of one to four boxes in one of six arrangements, taken
// from a small catalogue of box definitions that the record kind fills at registration. The
// layouts are built on first use (7,435 with the standard catalogue).
//
// A box definition is a ';'-separated text (a ';' inside parentheses does not separate):
//   name; caption; border (t/f); nominal width; nominal height; kind; the kind's parameters
// with the kinds "L" logo, "ST" simple text (style; compass code; text), "T" text box (style),
// "D" details (style letter; link), "P" picture (source; picture number), "RA" and "CA"
// rectangular and circular ancestors (generations; four subject texts).
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "forms/DocFormTemplate.h"

#include <functional>
#include <memory>
#include <vector>

class CBox;
class CEntConfig;

// The writers; each returns the definition with its ~terms~ expanded.
CString MakeLogoBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight);
// nPosition: the compass position 0 to 8 (0 "c", 1 "n" ... 6 "nw", 7 "se", 8 "sw").
CString MakeTextBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR style,
                       int nPosition, LPCTSTR text);
CString MakeMultipartTextBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR style);
CString MakeDetailsBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, int nStyleKind,
                          LPCTSTR linkName);
CString MakePictureBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, LPCTSTR source,
                          int nPictureNumber);
CString MakeAncestorsBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight, int nGenerations,
                            LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, LPCTSTR text4);
CString MakeCircularAncestorsBoxDef(LPCTSTR name, LPCTSTR caption, BOOL bBorder, int nWidth, int nHeight,
                                    int nGenerations, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3, LPCTSTR text4);

// The text a new simple text box or text box of a definition shows.
extern const char* const kOtherDocDefaultBoxText;

// A box made from a definition, with its caption; a definition of fewer than six fields, an
// unknown kind or a nominal size that is not a positive whole number raises the
// invalid-argument exception (the catalogues are the program's own).
std::unique_ptr<CBox> CreateBoxFromDefinition(const CString& definition, const CDecimal& borderWidth, CString& caption);

class COtherDocFormTemplate : public CDocFormTemplate {
    DECLARE_DYNAMIC(COtherDocFormTemplate)
public:
    static constexpr int kFormKindNumber = 103;
    static constexpr int kWizardDialog = 613;
    static constexpr int kHeaderHeight = 15;  // per cent of the printable page height
    enum EArrangement : int {
        arr1Box = 0,
        arr2Horizontally = 1,
        arr2Vertically = 2,
        arr3StyleA = 3,
        arr3StyleB = 4,
        arr4Boxes = 5,
        arrCount = 6,
    };
    // How many body boxes an arrangement holds.
    static int BodyBoxCount(int nArrangement);

    COtherDocFormTemplate(LPCTSTR pszName = "Custom Form", int nFormKindNumber = kFormKindNumber);

    // Every allowed combination of the catalogue, under the wait cursor.
    void SetUpLayouts() override;
    // A layout of one box under at most one header box alone (the sample forms name theirs),
    // when the catalogue allows it.
    BOOL SetUpLayout(const CString& name) override;

    // One layout of the header boxes over the body boxes (empty definitions are skipped); an
    // empty printer/paper name takes the arrangement's.
    void AddBoxLayout(LPCTSTR printerConfig, int nHeaderHeight, const CStringArray& headerDefs, int nArrangement,
                      const CStringArray& bodyDefs);
    // The same with at most four definitions of each array.
    void AddBoxLayoutFromArrays(LPCTSTR printerConfig, int nHeaderHeight, const CStringArray& headerDefs,
                                int nArrangement, const CStringArray& bodyDefs);

    // ---- The catalogue, filled once by the record kind ------------------------------------
    // Definition i stands for the bit 1 << i of the masks.
    CStringArray m_boxDefs;
    // The entry that joins entry i as a further body box of three and four boxes.
    std::vector<unsigned> m_partners;
    int m_nLastIndex = -1;
    unsigned m_uniqueInHeader = 0;
    unsigned m_uniqueInBody = 0;
    unsigned m_notInBoth = 0;
    unsigned m_neverInBody = 0;
    unsigned m_neverInHeader = 0;
    unsigned m_headerPositions[4] = {0, 0, 0, 0};  // entries allowed as 1st to 4th header box
    // TRUE when a combination of the entries of the mask is not allowed; none: all are.
    std::function<BOOL(unsigned)> m_pfnIsInvalid;

    // The name the first layout will have, known without building the layouts: no header over
    // the first entry that may stand in a body.
    CString GetDefaultLayoutName() const;
    // The name of the layout of one header box (entry; -1: no header) over one body box, known
    // without building the layouts; empty for an entry outside the catalogue.
    CString GetOneBoxLayoutName(int nHeaderEntry, int nBodyEntry) const;

    // Sets the definitions with every partner an entry's own.
    void SetBoxDefs(const CStringArray& defs);
    // The catalogue of the accounts, appointment, vaccination, show and vet-record kinds.
    void SetUpStandardBoxCatalogue();
    // Entries of the standard catalogue.
    static constexpr int kStandardLogo = 0;
    static constexpr int kStandardCircularAncestors = 6;

private:
    BOOL IsInvalid(unsigned mask) const { return m_pfnIsInvalid && m_pfnIsInvalid(mask); }
};

// Adds a "Custom Form" template to the record kind with its one style, "FixedStyle"; the kind
// fills the catalogue (null: the standard catalogue). The layouts are still built on first use.
// The template's default layout, which the sample is made of, is the first one.
COtherDocFormTemplate* RegisterCustomFormTemplate(CEntConfig& config,
                                                  const std::function<void(COtherDocFormTemplate&)>& fillCatalogue);

// The same on the standard catalogue, whose default layout and sample form are the logo over
// the circular ancestors of the record's animal.
COtherDocFormTemplate* RegisterCircularAncestorsCustomFormTemplate(CEntConfig& config);

// TRUE when the mask holds both ancestor boxes of the standard catalogue (0x20 and 0x40).
BOOL IsInvalidAncestorsCombination(unsigned mask);
