/*
 * Prepares a template's radio buttons before they are shown and returns the chosen one as an
 * index. OnInitDialog disables answers, fills in the texts and settles m_nSelection before it
 * calls the base class, because the exchange started there ticks the button from that value.
 */
#include "ui/questions/RadioQuestionDlg.h"

#include "resources/toolkit/ids/ToolkitWindows.h"

IMPLEMENT_DYNAMIC(CRadioQuestionDlg, CMyDialog)

CRadioQuestionDlg::CRadioQuestionDlg(UINT nIDTemplate, CWnd* pParent) : CMyDialog(nIDTemplate, pParent) {}

void CRadioQuestionDlg::SetFillIns(int j, LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    if (j < 0)
        return;
    // Both vectors keep the same length, so one size check covers both. Setting place 3 first
    // makes 4 entries, with 0 to 2 empty.
    if (size_t(j) >= m_first.size()) {
        m_first.resize(size_t(j) + 1);
        m_second.resize(size_t(j) + 1);
    }
    m_first[size_t(j)] = lpszFirst ? lpszFirst : "";
    m_second[size_t(j)] = lpszSecond ? lpszSecond : "";
}

CString FillInPlaceholders(LPCTSTR lpszText, LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    CString out;
    int used = 0;
    // A single pass that does not rescan inserted text: "%s of 100%%" with "5%s" gives "5%s of
    // 100%".
    for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else if (p[0] == '%' && p[1] == 's' && used < 2) {
            const char* fill = used == 0 ? lpszFirst : lpszSecond;
            out += fill ? fill : "";
            ++used;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

BOOL CRadioQuestionDlg::OnInitDialog()
{
    ModifyStyle(0, DS_NOIDLEMSG);
    int j = 0;
    int firstEnabled = -1;
    for (CWnd* w = GetDlgItem(IDC_RADIO_QUESTION_FIRST); w; w = w->GetWindow(GW_HWNDNEXT), ++j) {
        if (j < 32 && (m_dwDisabled & (DWORD(1) << j))) {
            w->EnableWindow(FALSE);
            // The loop runs forward, so this steps over neighbouring disabled answers: with places
            // 0 and 1 disabled, a selection of 0 becomes 1 and then 2.
            if (m_nSelection == j)
                m_nSelection = j + 1;
        } else if (firstEnabled < 0) {
            firstEnabled = j;
        }
        CString text;
        w->GetWindowText(text);
        const bool have = size_t(j) < m_first.size();
        w->SetWindowText(FillInPlaceholders(text, have ? LPCTSTR(m_first[size_t(j)]) : "",
                                            have ? LPCTSTR(m_second[size_t(j)]) : ""));
    }
    if (m_nSelection >= j && firstEnabled >= 0)
        m_nSelection = firstEnabled;

    CMyDialog::OnInitDialog();
    if (!m_strMessage.IsEmpty())
        SetDlgItemText(IDC_RADIO_QUESTION_MESSAGE, m_strMessage);
    int k = 0;
    for (CWnd* w = GetDlgItem(IDC_RADIO_QUESTION_FIRST); w; w = w->GetWindow(GW_HWNDNEXT), ++k)
        if (k == m_nSelection) {
            w->SetFocus();
            break;
        }
    return FALSE;
}

void CRadioQuestionDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // DDX_Radio counts radio buttons while OnInitDialog counts windows, so the buttons must follow
    // one another directly.
    DDX_Radio(pDX, IDC_RADIO_QUESTION_FIRST, m_nSelection);
}
