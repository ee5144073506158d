#include "forms/window/LogoBoxPage.h"

#include "platform/base/Folders.h"
#include "platform/window/Controls.h"

#include "resources/forms/ids/LogoPictureDialogs.h"

#include "foundation/StringUtil.h"

#include "forms/window/BoxSheet.h"
#include "forms/window/DecorativeTextBrowser.h"
#include "forms/window/PictureBoxPage.h"

#include <algorithm>

namespace {

constexpr char NO_PICTURE[] = "None";
constexpr char BROWSER_PLACEMENT[] = "CalligraphicTextBrowserDlg";
constexpr int TGF_EXTENSION_LENGTH = 4;  // ".tgf", left out of the list's style names

INT_PTR RunBrowserModal(CCalligraphicTextBrowserDlg& dlg)
{
    return dlg.DoModal();
}

CString DefaultCatalogueFolder()
{
    return AppendPath(GetProgramArtworkFolder(), "DecorativeText");
}

}  // namespace

INT_PTR (*CLogoBoxPage::s_runBrowser)(CCalligraphicTextBrowserDlg& dlg) = RunBrowserModal;

CLogoBoxPage::CLogoBoxPage(CRegDoc* pDoc, const CLogoBoxData& data, LPCTSTR decorativeTextFolder)
    : CMyPropertyPage(IDD_LOGO_BOX_PAGE), m_data(data),
      m_catalogue(decorativeTextFolder ? CString(decorativeTextFolder) : DefaultCatalogueFolder())
{
    m_ctrls.m_pDoc = pDoc;
}

BOOL CLogoBoxPage::OnInitDialog()
{
    const BOOL result = CMyPropertyPage::OnInitDialog();
    UpdateControls();
    return result;
}

void CLogoBoxPage::FillCalligraphicList()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_LOGO_CALLIGRAPHIC_LIST));
    m_bUpdating = TRUE;
    pList->ResetContent();
    pList->SetItemData(pList->AddString(NO_PICTURE), 0);
    for (int g = 0; g < m_catalogue.GetGroupCount(); ++g) {
        const CDecorativeTextGroup& group = m_catalogue.GetGroup(g);
        for (INT_PTR i = 0; i < group.m_fileNames.GetSize(); ++i) {
            const CString& name = group.m_fileNames[i];
            const CString style = name.Left(std::max(0, name.GetLength() - TGF_EXTENSION_LENGTH));
            const int item = pList->AddString(group.m_strDisplayName + ", style '" + style + "'");
            pList->SetItemData(item, DWORD_PTR(group.m_nBaseIndex + int(i)));
        }
    }
    m_bUpdating = FALSE;
}

void CLogoBoxPage::SelectCalligraphicItem()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_LOGO_CALLIGRAPHIC_LIST));
    m_bUpdating = TRUE;
    for (int i = 0; i < pList->GetCount(); ++i)
        if (int(pList->GetItemData(i)) == m_nChosenIndex) {
            pList->SetCurSel(i);
            break;
        }
    m_bUpdating = FALSE;
}

void CLogoBoxPage::DoDataExchange(CDataExchange* pDX)
{
    CMyPropertyPage::DoDataExchange(pDX);
    DDX_BrowseFileButton(pDX, IDC_LOGO_PICTURE_FILE, m_browse, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                         "File name of logo picture/image/photo.", "Logo Picture", FILEKIND_PICTURES);
    if (!pDX->m_bSaveAndValidate) {
        m_strChosenPath.Empty();
        m_nChosenIndex = 0;
        FillCalligraphicList();
        int radio = IDC_LOGO_DEFAULT;
        CString file;
        if (m_data.m_nKind == CLogoBoxData::kindCustom)
            radio = IDC_LOGO_CUSTOM;
        else if (m_data.m_nKind == CLogoBoxData::kindPicture) {
            if (m_catalogue.FindPicture(m_data.m_strPicturePath, m_strChosenPath, m_nChosenIndex))
                radio = IDC_LOGO_CALLIGRAPHIC;
            else {
                radio = IDC_LOGO_PICTURE;
                file = m_data.m_strPicturePath;
            }
        }
        for (int id : {IDC_LOGO_DEFAULT, IDC_LOGO_PICTURE, IDC_LOGO_CALLIGRAPHIC, IDC_LOGO_CUSTOM})
            CheckDlgButton(id, id == radio ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(IDC_LOGO_PICTURE_FILE, file);
        SelectCalligraphicItem();
    } else {
        CString file;
        if (IsDlgButtonChecked(IDC_LOGO_DEFAULT)) {
            m_data.m_nKind = CLogoBoxData::kindDefault;
        } else if (IsDlgButtonChecked(IDC_LOGO_CUSTOM)) {
            m_data.m_nKind = CLogoBoxData::kindCustom;
        } else if (IsDlgButtonChecked(IDC_LOGO_CALLIGRAPHIC) && m_nChosenIndex >= 1) {
            m_data.m_nKind = CLogoBoxData::kindPicture;
            m_data.m_strPicturePath = m_strChosenPath;
        } else if (IsDlgButtonChecked(IDC_LOGO_PICTURE) || IsDlgButtonChecked(IDC_LOGO_CALLIGRAPHIC)) {
            // A decorative text without a choice keeps the file edit's name.
            DDV_FileNameFmt(pDX, IDC_LOGO_PICTURE_FILE, file, FILEKIND_PICTURES, 0, "logo picture");
            m_data.m_nKind = CLogoBoxData::kindPicture;
            m_data.m_strPicturePath = file;
        }
    }
    m_ctrls.DoDataExchange(pDX, m_data.m_customArea);
}

void CLogoBoxPage::UpdateControls()
{
    const BOOL picture = IsDlgButtonChecked(IDC_LOGO_PICTURE);
    const BOOL custom = IsDlgButtonChecked(IDC_LOGO_CUSTOM);
    const BOOL calligraphic = !picture && !custom && !IsDlgButtonChecked(IDC_LOGO_DEFAULT);
    GetDlgItem(IDC_LOGO_CALLIGRAPHIC_LIST)->EnableWindow(calligraphic);
    GetDlgItem(IDC_LOGO_CALLIGRAPHIC_CHOOSE)->EnableWindow(calligraphic);
    GetDlgItem(IDC_LOGO_PICTURE_FILE)->EnableWindow(picture);
    if (m_browse.GetSafeHwnd())
        m_browse.EnableWindow(picture);
    m_ctrls.EnableWindow(this, custom);
}

void CLogoBoxPage::OnCalligraphicSelChange()
{
    if (m_bUpdating)
        return;
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_LOGO_CALLIGRAPHIC_LIST));
    const int sel = pList->GetCurSel();
    const int index = sel < 0 ? 0 : int(pList->GetItemData(sel));
    const int group = index > 0 ? m_catalogue.FindGroupOfIndex(index) : -1;
    if (group < 0) {
        m_strChosenPath.Empty();
        m_nChosenIndex = 0;
        return;
    }
    m_strChosenPath = m_catalogue.GetPicturePath(group, index - m_catalogue.GetGroup(group).m_nBaseIndex);
    m_nChosenIndex = index;
    SetDlgItemText(IDC_LOGO_PICTURE_FILE, "");
}

void CLogoBoxPage::OnChoose()
{
    CCalligraphicTextBrowserDlg dlg(IDD_CALLIGRAPHIC_TEXT, BROWSER_PLACEMENT, m_catalogue, this);
    dlg.m_strChosenPath = m_strChosenPath;
    if (s_runBrowser(dlg) != IDOK)
        return;
    m_catalogue.FindPicture(dlg.m_strChosenPath, m_strChosenPath, m_nChosenIndex);
    SelectCalligraphicItem();
    SetDlgItemText(IDC_LOGO_PICTURE_FILE, "");
}

BOOL CLogoBoxPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_LOGO_DEFAULT:
        case IDC_LOGO_PICTURE:
        case IDC_LOGO_CALLIGRAPHIC:
        case IDC_LOGO_CUSTOM:
            UpdateControls();
            return TRUE;
        case IDC_LOGO_CALLIGRAPHIC_CHOOSE:
            OnChoose();
            return TRUE;
        default:
            if (m_ctrls.OnCommand(this, id))
                return TRUE;
        }
    } else if (code == CBN_SELCHANGE && id == IDC_LOGO_CALLIGRAPHIC_LIST) {
        OnCalligraphicSelChange();
        return TRUE;
    }
    return CMyPropertyPage::OnCommand(wParam, lParam);
}

BOOL ApplyLogoBoxPage(CLogoBox& box, const CLogoBoxPage& page)
{
    if (page.m_data.IsEqual(box.m_logo))
        return FALSE;
    box.m_logo.CopyFrom(page.m_data);
    return TRUE;
}

void InstallLogoAndPictureBoxPages()
{
    CBoxKindPages logo;
    logo.add = [](CBox& box, CBoxSheet& sheet) {
        sheet.AddOwnedPage(std::make_unique<CLogoBoxPage>(sheet.m_pDoc, static_cast<CLogoBox&>(box).m_logo));
    };
    logo.apply = [](CBox& box, CBoxSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CLogoBoxPage*>(sheet.GetPage(i)))
                return ApplyLogoBoxPage(static_cast<CLogoBox&>(box), *page);
        return FALSE;
    };
    RegisterBoxKindPages('l', logo);

    CBoxKindPages picture;
    picture.add = [](CBox& box, CBoxSheet& sheet) {
        const auto& pictureBox = static_cast<CPictureBox&>(box);
        sheet.AddOwnedPage(std::make_unique<CPictureBoxPage>(pictureBox.m_picture, pictureBox.m_strSource, sheet.m_pReg,
                                                             sheet.m_nEntry));
    };
    picture.apply = [](CBox& box, CBoxSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* page = dynamic_cast<CPictureBoxPage*>(sheet.GetPage(i)))
                return ApplyPictureBoxPage(static_cast<CPictureBox&>(box), *page);
        return FALSE;
    };
    RegisterBoxKindPages('p', picture);
}
