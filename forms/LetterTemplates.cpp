/*
 * Builds letter layouts from a static table of heading rows and keeps them as saved form strings.
 * The base constructor walks the table and AddLetterLayout turns each row that suits the
 * template's picture type into a document form: heading boxes first, then one body box below them.
 * The body text comes later, when AdjustNewForm asks the register's sample record for it.
 * RegisterLetterFormTemplate creates one of the two classes, which differ only in which letter
 * text they request, and hands it to the config with its categories, styles and titles.
 */
#include "forms/LetterTemplates.h"

#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/EntConfig.h"
#include "registers/Reg.h"

#include "forms/LogoBox.h"
#include "forms/PictureBox.h"
#include "forms/TextBoxes.h"

IMPLEMENT_DYNAMIC(CLetterDocFormTemplateBase, CDocFormTemplate)
IMPLEMENT_DYNAMIC(CLetterDocFormTemplate1, CLetterDocFormTemplateBase)
IMPLEMENT_DYNAMIC(CLetterDocFormTemplate2, CLetterDocFormTemplateBase)

namespace {

constexpr int kNorthEast = 5;
constexpr int kNorthWest = 6;
constexpr int kLeft = 0;

// One heading box of a layout: its kind, name, place and size.
enum EHeadingKind : int { headLogo, headAddress, headPicture, headSire, headDam };
struct CHeadingBox {
    EHeadingKind kind;
    int horz;       // CBoxPosition kind
    // The referenced box must stand earlier in the row, because AddLetterLayout looks the index up
    // among the ids of boxes already added; -1 means none. That is why the dam's box, placed at
    // the page end, is listed before the sire's box that goes before it.
    int refBox;     // for placements beside another heading box: its index in the row
    int width;      // per cent of the page width
    int height;     // per cent of the page height, or of the reference's height when heightRef >= 0
    // Also limited to earlier boxes. References may chain: with three boxes the sire takes 100 %
    // of the dam's height, the dam 100 % of the logo's, and the logo is 15 % of the page, so all
    // three are equally high.
    int heightRef;  // index of the heading box whose height this one takes, -1: none
};
struct CLetterLayout {
    const char* name;
    // Otherwise the one EPictureType value the row is for; there is no "at least" comparison.
    int pictureType;  // -1: every type
    std::vector<CHeadingBox> boxes;
    // Chooses the box the body follows: the address box when true, the logo when false. A row
    // without a logo must set it, or the body would refer to id 0 instead of a heading box.
    bool bodyBelowAddress;
};

const std::vector<CLetterLayout>& Layouts()
{
    using P = CBoxPosition;
    // The constructor reaches the rows by index up to kLayoutCount - 1, so that constant must
    // equal the number of rows, now 11: a larger one would read past the end, a smaller one would
    // drop rows. Widths leave room for the gaps, as in 66 + 33 = 99, or 32 + 33 + 33 = 98 where
    // two gaps of 1 % are needed.
    static const std::vector<CLetterLayout> layouts = {
        {"Logo box only", -1, {{headLogo, P::posPageStart, -1, 100, 15, -1}}, false},
        {"Logo & Address boxes",
         -1,
         {{headLogo, P::posPageStart, -1, 66, 15, -1}, {headAddress, P::posPageEnd, -1, 33, 100, 0}},
         false},
        {"Address box only", -1, {{headAddress, P::posPageStart, -1, 100, 15, -1}}, true},
        {"Logo & Picture boxes",
         1,
         {{headLogo, P::posPageStart, -1, 66, 15, -1}, {headPicture, P::posPageEnd, -1, 33, 100, 0}},
         false},
        {"Logo & ~Father~ Picture boxes",
         2,
         {{headLogo, P::posPageStart, -1, 66, 15, -1}, {headSire, P::posPageEnd, -1, 33, 100, 0}},
         false},
        {"Logo & ~Mother~ Picture boxes",
         2,
         {{headLogo, P::posPageStart, -1, 66, 15, -1}, {headDam, P::posPageEnd, -1, 33, 100, 0}},
         false},
        {"Logo & ~Father~ & ~Mother~ Picture boxes",
         2,
         {{headLogo, P::posPageStart, -1, 32, 15, -1},
          {headDam, P::posPageEnd, -1, 33, 100, 0},
          {headSire, P::posBefore, 1, 33, 100, 1}},
         false},
        {"Picture & Logo boxes",
         1,
         {{headPicture, P::posPageStart, -1, 49, 15, -1}, {headLogo, P::posPageEnd, -1, 49, 15, -1}},
         false},
        {"~Father~ Picture & Logo boxes",
         2,
         {{headSire, P::posPageStart, -1, 49, 15, -1}, {headLogo, P::posPageEnd, -1, 49, 15, -1}},
         false},
        {"~Mother~ Picture & Logo boxes",
         2,
         {{headDam, P::posPageStart, -1, 49, 15, -1}, {headLogo, P::posPageEnd, -1, 49, 15, -1}},
         false},
        {"~Father~ & ~Mother~ Picture & Logo boxes",
         2,
         {{headSire, P::posPageStart, -1, 33, 15, -1},
          {headDam, P::posAfter, 0, 33, 15, -1},
          {headLogo, P::posPageEnd, -1, 32, 15, -1}},
         false},
    };
    return layouts;
}

// Sets only what depends on the kind of box; place and size are left to AddLetterLayout. The
// address text is used by headAddress alone.
std::unique_ptr<CBox> MakeHeadingBox(EHeadingKind kind, const CString& address)
{
    switch (kind) {
    case headLogo: {
        auto logo = std::make_unique<CLogoBox>();
        logo->m_data.m_name = "Logo";
        return logo;
    }
    case headAddress: {
        auto box = std::make_unique<CSimpleTextBox>("Name & Address");
        box->m_simpleData.m_strStyle = "Letter";
        box->m_simpleData.m_nPosition = kNorthEast;
        box->m_simpleData.m_nJustification = kLeft;
        box->m_simpleData.m_strText = address;
        return box;
    }
    // The three picture kinds share one caption code. Only the sire's and dam's boxes are given a
    // picture source; headPicture keeps the one a new CPictureBox has.
    default: {
        auto picture = std::make_unique<CPictureBox>();
        picture->m_picture.SetCaptionCode("<ShortTitledName>");
        if (kind == headSire) {
            picture->m_data.m_name = "Sire Picture";
            picture->SetPictureSource("Father");
        } else if (kind == headDam) {
            picture->m_data.m_name = "Dam Picture";
            picture->SetPictureSource("Mother");
        } else {
            picture->m_data.m_name = "Picture";
        }
        return picture;
    }
    }
}

}  // namespace

CLetterDocFormTemplateBase::CLetterDocFormTemplateBase(LPCTSTR pszName, LPCTSTR pszAddressMarkup, int nPictureType,
                                                       int nTextSwitch)
    : CDocFormTemplate(kFormKindNumber, pszName), m_nTextSwitch(nTextSwitch)
{
    // The doubled percent sign survives this Format as a placeholder for a later one: the name
    // "Letter" gives "Letter %sWizard".
    m_strWizardTitlePattern.Format("%s %%sWizard", pszName ? pszName : "");
    // Expanded once: a later change of terms does not reach the layouts already built.
    const CString address = ExpandTerms(pszAddressMarkup ? pszAddressMarkup : "");
    // The result is ignored on purpose: FALSE only says that the row is not for this picture type.
    for (int n = 0; n < kLayoutCount; ++n)
        AddLetterLayout(n, address, nPictureType);
    m_nWizardHelpTopic = kWizardHelpTopic;
}

BOOL CLetterDocFormTemplateBase::AddLetterLayout(int nLayout, const CString& address, int nPictureType)
{
    const CLetterLayout& layout = Layouts()[size_t(nLayout)];
    // Rows marked -1 suit every template and the others need an exact match, so pictureNone gets 3
    // layouts, pictureRecord 5 and pictureParents 9.
    if (layout.pictureType >= 0 && layout.pictureType != nPictureType)
        return FALSE;
    CDocForm form;
    form.m_data.SetPrinterConfigName("Default-Portrait");
    // Runs parallel to layout.boxes: ids[n] is the form's id for box n, which turns the table's
    // indexes into box references.
    std::vector<int> ids;
    int logoId = 0, addressId = 0;
    for (const CHeadingBox& h : layout.boxes) {
        std::unique_ptr<CBox> box = MakeHeadingBox(h.kind, address);
        CBoxData& d = box->m_data;
        d.m_horz.m_kind = h.horz;
        d.m_horz.m_spacing = CBoxAmount::Fixed(0);
        if (h.refBox >= 0) {
            // Beside another picture, 1 % of the page width apart.
            d.m_horz.m_refId = ids[size_t(h.refBox)];
            d.m_horz.m_spacing = CBoxAmount::Percent(1);
        }
        d.m_vert.m_kind = CBoxPosition::posPageStart;
        d.m_vert.m_spacing = CBoxAmount::Fixed(0);
        d.m_width = CBoxAmount::Percent(h.width);
        // With a reference the per cent counts from that box and not from the page: 100 with
        // heightRef 0 is the full height of the row's first box.
        if (h.heightRef >= 0) {
            d.m_height.m_kind = CBoxAmount::kindBox;
            d.m_height.m_refId = ids[size_t(h.heightRef)];
            d.m_height.m_percent.SetFromDouble(h.height);
        } else {
            d.m_height = CBoxAmount::Percent(h.height);
        }
        // The id exists only once the form has taken the box, so later boxes of the row can refer
        // to this one but not the other way round.
        const int id = form.AddBox(std::move(box));
        ids.push_back(id);
        if (h.kind == headLogo)
            logoId = id;
        else if (h.kind == headAddress)
            addressId = id;
    }

    // The body is the same in every layout except for the box it follows.
    auto body = std::make_unique<CSimpleTextBox>("Text");
    CBoxData& d = body->m_data;
    d.m_horz.m_kind = CBoxPosition::posPageStart;
    d.m_horz.m_spacing = CBoxAmount::Fixed(0);
    d.m_width = CBoxAmount::Percent(100);
    d.m_vert.m_kind = CBoxPosition::posAfter;
    d.m_vert.m_spacing = CBoxAmount::Fixed(0);
    d.m_vert.m_refId = layout.bodyBelowAddress ? addressId : logoId;
    // Completes the page under a heading row that is 15 % high.
    d.m_height = CBoxAmount::Percent(85);
    d.m_allowPageSpan = 1;
    d.m_stretchToFit = 1;
    body->m_simpleData.m_strStyle = "Letter";
    body->m_simpleData.m_nPosition = kNorthWest;
    body->m_simpleData.m_nJustification = kLeft;
    form.AddBox(std::move(body));
    AddLayout(layout.name, form.SaveToString(), -1, 1, 1);
    return TRUE;
}

void CLetterDocFormTemplateBase::AdjustNewForm(CReg* pReg, CForm& form, int nStyle, const CString& param)
{
    // The form stays unchanged if it is not a document form, if there is no register, or if the
    // register gives no sample record.
    auto* pDocForm = dynamic_cast<CDocForm*>(&form);
    CEnt* pEnt = pReg ? pReg->GetSampleEnt() : nullptr;
    if (!pDocForm || !pEnt)
        return;
    const int type = form.GetFormType();
    // Any switch value other than 0 selects the second letter text.
    pDocForm->SetTextBoxText(m_nTextSwitch == 0 ? pEnt->GetLetterFormText(type, nStyle, param)
                                                : pEnt->GetSecondLetterFormText(type, nStyle, param));
}

CString MakeLetterheadMarkup(LPCTSTR pszPrefix)
{
    const char* p = pszPrefix ? pszPrefix : "";
    CString s;
    // The prefix is put in front of six field names: "Breeder" gives <BreederFullName>,
    // <BreederAddress>, <BreederPhone> and so on, and a null prefix gives the bare names. The
    // captions between tildes stay unexpanded here; the template's constructor expands them.
    s.Format("[\r\nj<%sFullName>\r\n<%sAddress>[e,\r\n[m~Phone~]: ,[m<%sPhone>]][e,\r\n[m~Fax~]: ,[m<%sFax>]][e,\r\n"
             "[m~Email~]: ,[m[u<%sEmail>]]][e,\r\n[m~Web~]: ,[m[u<%sWebsite>]]]]",
             p, p, p, p, p, p);
    return s;
}

CLetterTemplateForms MakeLetterForms(int nClass, LPCTSTR letterheadPrefix, int nPictureType)
{
    // Description, styles and titles stay empty. Without styles added by the caller,
    // RegisterLetterFormTemplate registers the template but no sample forms.
    CLetterTemplateForms forms;
    forms.m_nClass = nClass;
    forms.m_strName = "Letter";
    forms.m_strSingularCategory = "Letter";
    forms.m_strPluralCategory = "Letters";
    forms.m_strAddressMarkup = MakeLetterheadMarkup(letterheadPrefix);
    forms.m_nPictureType = nPictureType;
    return forms;
}

CLetterDocFormTemplateBase* RegisterLetterFormTemplate(CEntConfig& config, const CLetterTemplateForms& forms)
{
    CLetterDocFormTemplateBase* pTemplate = nullptr;
    // Only 2 selects the second class; every other number falls back to the first.
    if (forms.m_nClass == 2)
        pTemplate = new CLetterDocFormTemplate2(forms.m_strName, forms.m_strAddressMarkup, forms.m_nPictureType);
    else
        pTemplate = new CLetterDocFormTemplate1(forms.m_strName, forms.m_strAddressMarkup, forms.m_nPictureType);
    // Ownership passes to the kind here. The pointer is still used below and returned, but the
    // caller must not delete it.
    config.AddFormTemplate(pTemplate);
    if (!forms.m_strDescription.IsEmpty())
        pTemplate->SetDescription(forms.m_strDescription);
    pTemplate->m_strSingularCategory = forms.m_strSingularCategory;
    pTemplate->m_strPluralCategory = forms.m_strPluralCategory;
    for (const auto& [number, name] : forms.m_styles)
        config.AddSampleForms(pTemplate, number, name, nullptr);
    // The sample form is named by template name and style, so style "Sale" of the template
    // "Letter" is addressed as "Letter - Sale".
    for (const auto& [style, title] : forms.m_titles)
        config.SetSampleFormTitle(pTemplate, pTemplate->GetName() + " - " + style, title, FALSE);
    return pTemplate;
}
