/*
 * Edits a copy of a picture box's number and caption, and previews the matching picture of one
 * record. OnInitDialog lets the base class load the controls, creates the preview window, expands
 * four field tokens into m_files and only then lets UpdatePreview do its work. Later typing in the
 * number field reaches UpdatePreview through OnCommand, while m_data takes the typed values in a
 * saving data exchange. ApplyPictureBoxPage then carries m_data to the real box.
 */
#include "forms/window/PictureBoxPage.h"

#include "platform/window/Controls.h"

#include "resources/forms/ids/LogoPictureDialogs.h"

#include "foundation/Preferences.h"
#include "foundation/Terms.h"

#include "fields/EntryNo.h"
#include "registers/Reg.h"

#include "ui/MyDDX.h"

#include <cstdlib>

namespace {

constexpr int MAX_CAPTION = 32767;
// Picture numbers count from 1, so picture n has its file name in m_files[n - 1]; LAST_PICTURE
// must not exceed the four elements of that array.
constexpr int FIRST_PICTURE = 1;
constexpr int LAST_PICTURE = 4;

constexpr char NOTE_WITH_NUMBER[] =
    "NOTE: The file name of the picture that is displayed in a 'picture box' is stored within each ~animal~ "
    "record. This way, the picture displayed will vary from ~animal~ to ~animal~.\n\nEach ~animal~ record has space "
    "to store 4 different picture file names. When ~customising~ a picture box, you can select which of these will "
    "be displayed. To change the actual file names, you need to edit the ~animal~ record itself. To do this, "
    "double-click the ~animal~'s name in the list down the left hand side of the main window and then click on the "
    "'Pictures' tab (exit Design Mode first).";
constexpr char NOTE_WITHOUT_NUMBER[] =
    "NOTE: The file name of the picture that is displayed in a 'picture box' is stored within each ~animal~ "
    "record. This way, the picture displayed will vary from ~animal~ to ~animal~.\n\nTo change the displayed "
    "picture, you need to edit the ~animal~ record itself. To do this, double-click the ~animal~'s name in the list "
    "down the left hand side of the main window.\n\nIt is possible to set up to 4 different pictures for each "
    "~animal~. To use multiple pictures, select Preferences from the Configure menu, move to the 'User Interface' "
    "tab and select the 'Advanced ~animal~ records' feature.";

}  // namespace

// A null source becomes an empty prefix. The preference is read once here, so changing it later
// does not affect a page already made.
CPictureBoxPage::CPictureBoxPage(const CPictureBoxData& data, LPCTSTR source, CReg* pReg, int nEntry)
    : CMyPropertyPage(IDD_PICTURE_BOX_PAGE), m_data(data), m_strSource(source ? source : ""),
      m_bShowNumber(!Prefs().m_nUseSimplifiedAnimalEntSheet), m_pReg(pReg), m_nEntry(nEntry)
{}

BOOL CPictureBoxPage::OnInitDialog()
{
    const BOOL result = CMyPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_PICTURE_BOX_NOTE, ExpandTerms(m_bShowNumber ? NOTE_WITH_NUMBER : NOTE_WITHOUT_NUMBER));
    if (!m_bShowNumber)
        for (int id : {IDC_PICTURE_BOX_NUMBER_LABEL, IDC_PICTURE_BOX_NUMBER, IDC_PICTURE_BOX_NUMBER_SPIN})
            GetDlgItem(id)->ShowWindow(SW_HIDE);

    // The preview takes the place of a frame control in the dialog template. GetWindowRect gives
    // screen coordinates, which must become the page's own before they can position a child
    // window.
    CWnd* pFrame = GetDlgItem(IDC_PICTURE_BOX_PREVIEW);
    CRect r;
    pFrame->GetWindowRect(&r);
    ScreenToClient(&r);
    pFrame->ShowWindow(SW_HIDE);
    m_preview.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, r, this, 0);

    // Without a register or an allocated entry the four names stay empty. Otherwise source
    // "Father" and n = 2 give the token <FatherPictureFileName2>, whose expansion goes to
    // m_files[1].
    if (m_pReg && m_nEntry >= 0 && m_nEntry < ENTRY_NONE && m_pReg->IsEntAllocated(m_nEntry))
        for (int n = FIRST_PICTURE; n <= LAST_PICTURE; ++n) {
            CString token;
            token.Format("<%sPictureFileName%d>", (LPCTSTR)m_strSource, n);
            m_files[n - 1] = m_pReg->ExpandFieldTokens(m_nEntry, token, "", "", 0);
        }
    // Filling the number field in the base class's OnInitDialog can already send EN_CHANGE. Until
    // this flag is set UpdatePreview ignores it, because the preview window and file names are not
    // ready.
    m_bInitialised = TRUE;
    UpdatePreview();
    return result;
}

void CPictureBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    // A hidden number is neither loaded, saved nor range-checked, so m_data keeps the one it came
    // with.
    if (m_bShowNumber) {
        if (!pDX->m_bSaveAndValidate)
            static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_PICTURE_BOX_NUMBER_SPIN))
                ->SetRange32(FIRST_PICTURE, LAST_PICTURE);
        DDX_Text(pDX, IDC_PICTURE_BOX_NUMBER, m_data.m_nPictureNumber);
        DDV_MinMaxInt(pDX, m_data.m_nPictureNumber, FIRST_PICTURE, LAST_PICTURE);
    }
    DDV_TextLength(pDX, IDC_PICTURE_BOX_LABEL, m_data.m_strCaption, 0, MAX_CAPTION);
}

void CPictureBoxPage::UpdatePreview()
{
    if (!m_bInitialised || !m_preview.GetSafeHwnd())
        return;
    int number = m_data.m_nPictureNumber;
    if (m_bShowNumber) {
        // The field is read directly because m_data lags behind the typing. "3" gives 3; "3x"
        // stops at the x and gives 0; an empty field leaves end null and also gives 0. Zero hides
        // the preview without a message, so a half-typed number does not disturb the user.
        CString text;
        GetDlgItemText(IDC_PICTURE_BOX_NUMBER, text);
        text.Trim();
        char* end = nullptr;
        const long typed = text.IsEmpty() ? 0 : std::strtol(text.GetString(), &end, 10);
        number = end && *end == '\0' ? int(typed) : 0;
    }
    if (number < FIRST_PICTURE || number > LAST_PICTURE) {
        m_preview.ShowWindow(SW_HIDE);
        return;
    }
    m_preview.SetPicture(m_files[number - 1]);
    m_preview.ShowWindow(SW_SHOW);
}

BOOL CPictureBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PICTURE_BOX_NUMBER && HIWORD(wParam) == EN_CHANGE)
        UpdatePreview();
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

// Reads page.m_data, not the controls, so a saving exchange must have run first. Equal values
// return FALSE with the box untouched.
BOOL ApplyPictureBoxPage(CPictureBox& box, const CPictureBoxPage& page)
{
    if (box.m_picture.m_nPictureNumber == page.m_data.m_nPictureNumber &&
        box.m_picture.m_strCaption == page.m_data.m_strCaption)
        return FALSE;
    box.m_picture.m_nPictureNumber = page.m_data.m_nPictureNumber;
    box.m_picture.m_strCaption = page.m_data.m_strCaption;
    return TRUE;
}
