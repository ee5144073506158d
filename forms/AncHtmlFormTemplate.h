// The HTML pedigree template: HTML pages of one animal's pedigree, a litter's (the parents of a
// mating) or a trial mating's. Its wizard's settings (CAncHtmlFormTemplateData: the shared
// per-generation sizes, styles and colours, and the page's fonts, colours and pictures) make
// the page text of a new HTML form: a heading, the subject's main details, and the ancestors
// as a table whose columns are generations and whose cells span rows, so that every ancestor
// stands beside its two parents. The text is a template that the HTML form expands per record.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/StyleSpec.h"

#include "database/FieldIds.h"

#include "forms/GenSizesAndStyles.h"
#include "forms/HtmlFormTemplate.h"

#include <vector>

class CEntConfig;
class CHtmlTextWriter;

class CAncHtmlFormTemplateData : public CAncFormCmnData {
public:
    static constexpr int kMinGenerations = 1;
    static constexpr int kMaxGenerations = 6;
    static constexpr int kMaxPictureSize = 1000;

    CAncHtmlFormTemplateData() { SetHtmlDefaults(); }

    void SetHtmlDefaults();
    // The fields of the page (not the sizes and styles nor the common colours).
    void CopyHtmlFrom(const CAncHtmlFormTemplateData& other);
    // The default widths of the generation count (1 to 6); any other count keeps them.
    void ResetHtmlWidths();
    // Every generation's style for the overall style, and the heading details the defaults of
    // the style kind.
    void ResetStyles(int nOverallStyle, int nStyleKind);

    CString m_strUrlPrefix;
    int m_nUseUrlPrefix = 0;
    COLORREF m_crHeadingBack = 0;
    COLORREF m_crHeadingText = 0;
    CString m_strHeadingFace;
    int m_nHeadingSize = 5;
    int m_nHeadingBold = 1;
    int m_nHeadingItalic = 0;
    CStyleSpec m_headingStyle;
    COLORREF m_crMainBack = 0;
    COLORREF m_crMainText = 0;
    CString m_strMainFace;
    int m_nMainSize = 4;
    int m_nMainBold = 0;
    int m_nMainItalic = 0;
    int m_nMainPicture = 0;
    EField m_mainPictureField = a_strpath_picture1;
    int m_nMainPictureWidth = 200;
    int m_nMainPictureHeight = 160;
    COLORREF m_crAncText = 0;
    CString m_strAncFace;
    int m_nAncSize = 5;
    int m_nAncBold = 0;
    int m_nAncItalic = 0;
    int m_nReduceSize = 1;
    int m_nAncPictureWidth = 100;
    int m_nAncPictureHeight = 80;
    int m_nTitleHighlight = 1;
};

// The wizard's choice: the overall style and the page's settings.
class CAncHtmlFormTemplateChoice : public CFormTemplateData {
public:
    CAncHtmlFormTemplateData m_settings;
};

// What a record kind registers: its template number, style kind and name.
struct CAncHtmlTemplateKind {
    int nFormKindNumber;
    int nStyleKind;
    const char* pszName;
};
constexpr CAncHtmlTemplateKind kHtmlPedigreeKinds[] = {
    {104, 2, "HTML Pedigree"},
    {41, 10, "HTML Litter Pedigree"},
    {48, 12, "HTML Trial Mating Pedigree"},
};

// One ready-made sample form with a title: its style option set, sample name ("Basic Layout
// - 3 G"), title and whether it is the kind's default.
struct CHtmlTitledSample {
    int nOptionSet;
    CString strName;
    CString strTitle;
    BOOL bFlag;
};

class CAncHtmlFormTemplate : public CHtmlFormTemplate {
    DECLARE_DYNAMIC(CAncHtmlFormTemplate)
public:
    static constexpr int kWizardDialog = 907;

    CAncHtmlFormTemplate(int nFormKindNumber, int nStyleKind, LPCTSTR pszName);

    int GetStyleKind() const { return m_nStyleKind; }
    // The template's settings with the chosen overall style's styles (-1: the default style).
    std::unique_ptr<CFormTemplateData> CreateChoice(const CString& layout, int nStyle) const override;
    // An HTML pedigree choice makes the page (GenerateHtml); any other leaves the form alone.
    void CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                           const CString& param) override;

    // The base's form, then (unless only the number is wanted) the page text of the settings,
    // changed by the options ("a", "g", "p" and a generation count, as the sample forms give).
    void GenerateHtml(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                      const CAncHtmlFormTemplateData& settings, const CString& options);
    // The page text alone.
    CString BuildPageText(int nOverallStyle, CAncHtmlFormTemplateData settings, const CString& options) const;

    // Adds the template to the schema (which owns it from then on) with its sample forms: for
    // each style option set and generation count the five variants (the picture ones only for
    // animals), kept for a marked set at the default count or when a titled sample names them;
    // then the titles.
    void RegisterSampleForms(CEntConfig& config, const CArray<int, int>& generations, int nDefaultGenerations,
                             const CArray<int, int>& optionSets, const CStringArray& optionNames,
                             const CArray<int, int>& marks, const std::vector<CHtmlTitledSample>& samples);

    CAncHtmlFormTemplateData m_htmlData;

private:
    void AppendAncestorCells(const CAncHtmlFormTemplateData& s, bool& bRowOpen, CHtmlTextWriter& w, int d, int b,
                             const CString& path) const;

    int m_nStyleKind;
};

// The picture of a record in an HTML page: a non-breaking space when the record has no
// picture, else an image whose source is the picture's path, or (bUrl) the URL prefix and its
// file name; width and height attributes only when above 0. The URL prefix must be safe
// (MakeSafeHtmlUrlPrefix).
CString BuildHtmlPictureMarkup(LPCTSTR prefix, LPCTSTR pictureKey, BOOL bUrl, LPCTSTR urlPrefix, int nWidth,
                               int nHeight, LPCTSTR caption);
// The URL prefix as it may stand in the page: an http or https address or a relative one
// (no scheme), with every character that is not plainly part of a URL percent-encoded and "&"
// as "&amp;". FALSE (and an empty text) for anything else ("javascript:", "file:", "//host").
BOOL MakeSafeHtmlUrlPrefix(const CString& prefix, CString& safe);
// A literal text of the template (a font face) as HTML text that no later expansion reads.
CString EscapeHtmlTemplateLiteral(const CString& text);

// Registers the HTML pedigree template of the style kind (2 animals, 10 matings, 12 trial
// matings) with its sample forms; the record kinds' start-up calls it.
void RegisterHtmlPedigreeFormTemplates(CEntConfig& config, int nStyleKind);
