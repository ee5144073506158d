// Map of this file:
//   the information window and the splash
//   the tips: their texts, the data they are kept in, and reading it back
//   the Tip of the Day dialog
#include "app/frame/SplashWnd.h"

#include "platform/base/ResourceBytes.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/app/ids/AppDialogs.h"

#include "foundation/ProfileExchange.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "app/frame/Tips.h"

#include <algorithm>
#include <cstring>
#include <vector>

// ==== The information window =====================================================================

IMPLEMENT_DYNAMIC(CAppInfoDlg, CProgressWnd)

BEGIN_MESSAGE_MAP(CAppInfoDlg, CProgressWnd)
    ON_WM_CLOSE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

int GetInfoWindowWidth()
{
    // Half the work area, held between 500 and 600: a width of 1920 gives 600, 1024 gives 512 and
    // 800 gives 500. If the rectangle stays empty the result is 500.
    RECT work{};
    GetWorkArea(&work);
    return std::clamp(int(work.right - work.left) / 2, 500, 600);
}

CAppInfoDlg::CAppInfoDlg()
{
    m_picture.LoadBuiltInPicture(300, 300, 1.0);
    AddImage(&m_picture, 7, 0, 1, 0, 0, 1.0);
    SetRaiseOnCancel(FALSE);
}

CAppInfoDlg::~CAppInfoDlg() = default;

// Starts the progress window with the first line as its heading, then resizes it and puts the
// whole text there. A null text counts as an empty one. FALSE means that Start failed, and nothing
// after it was done.
BOOL CAppInfoDlg::Show(LPCTSTR lpszTitle, LPCTSTR lpszText)
{
    m_strText = lpszText ? lpszText : "";
    CString first = m_strText;
    if (first.Find('\n') >= 0)
        first = first.Left(first.Find('\n'));
    if (!Start(nullptr, IDR_PROGRAM_ICON, first, lpszTitle, PWS_PROGRESSBAR | PWS_NOPROGRESS | PWS_NOWAITCURSOR))
        return FALSE;
    Register();
    // The whole text below the heading, in a window as wide as the information windows are.
    const int width = GetInfoWindowWidth(), margin = 12;
    // Lines are counted by their breaks, so "A\nB" has one break and two lines. With the smallest
    // line height of 16 that makes 32 pixels of text and a client height of 12 + 32 + 12 + 90 =
    // 146.
    const int lines = 1 + int(std::count(m_strText.GetString(), m_strText.GetString() + m_strText.GetLength(), '\n'));
    const int lineHeight = std::max(16, int(GetToolkitTextMetrics().tmHeight) + 2);
    const int textHeight = lines * lineHeight;
    CRect client(0, 0, width, margin + textHeight + margin + 90);
    CRect frame = client;
    CRect w, c;
    GetWindowRect(&w);
    GetClientRect(&c);
    // The difference between window and client size is the border and caption. Adding it leaves
    // the client area as large as computed above.
    frame.right += w.Width() - c.Width();
    frame.bottom += w.Height() - c.Height();
    RECT work{};
    GetWorkArea(&work);
    // Adding left and right before halving centres the window even where the work area does not
    // begin at 0. In a work area from 0 to 1920, a frame 616 wide starts at 652.
    frame.OffsetRect((work.left + work.right - frame.Width()) / 2, (work.top + work.bottom - frame.Height()) / 2);
    MoveWindow(&frame);
    if (CWnd* heading = GetDlgItem(IDC_PROGRESS_HEADING)) {
        heading->SetWindowText(m_strText);
        heading->MoveWindow(margin, margin, width - 2 * margin, textHeight);
    }
    Invalidate();
    UpdateWindow();
    return TRUE;
}

void CAppInfoDlg::OnClose()
{
    DestroyWindow();
}

void CAppInfoDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape and Enter close the window as its close button does; other keys keep the progress
    // window's own handling.
    if (nChar == VK_ESCAPE || nChar == VK_RETURN)
        DestroyWindow();
    else
        CProgressWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ==== The splash ===================================================================================

namespace {

BOOL g_bSplashEnabled = TRUE;
// Stays TRUE after the splash has gone, and only ResetSplash clears it. WasSplashShown reports
// this flag, IsSplashShown the pointer below.
BOOL g_bSplashShownOnce = FALSE;
// The splash now on screen, or null. It does not own the window: CSplashDlg::OnDestroy clears it,
// whichever way the splash is closed.
CSplashDlg* g_pSplash = nullptr;
constexpr UINT_PTR kSplashTimer = 1;
constexpr UINT kSplashMilliseconds = 5000;

}  // namespace

IMPLEMENT_DYNAMIC(CSplashDlg, CAppInfoDlg)

BEGIN_MESSAGE_MAP(CSplashDlg, CAppInfoDlg)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CSplashDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kSplashTimer)
        DestroyWindow();
}

// Every way of closing the splash ends here: the timer, a key or click, HideSplash, or the
// window's own close. The pointer is cleared before the base class runs, so from then on
// IsSplashShown says no and HideSplash does nothing.
void CSplashDlg::OnDestroy()
{
    KillTimer(kSplashTimer);
    if (g_pSplash == this)
        g_pSplash = nullptr;
    CAppInfoDlg::OnDestroy();
    // The main window, if there is one, is painted at once where the splash was.
    if (CWnd* main = AfxGetMainWnd(); main && main->IsWindow())
        main->UpdateWindow();
}

// Affects later calls of ShowSplash only; a splash already on screen stays.
void SetSplashEnabled(BOOL bEnabled)
{
    g_bSplashEnabled = bEnabled;
}

void ShowSplash(LPCTSTR lpszText)
{
    if (!g_bSplashEnabled || g_bSplashShownOnce || g_pSplash)
        return;
    // Set before Show, so a call that arrives while the window is being made returns at once, and
    // a failed attempt is not repeated.
    g_bSplashShownOnce = TRUE;  // at most once a run
    auto* splash = new CSplashDlg;
    splash->m_bDeleteOnDestroy = TRUE;
    if (!splash->Show(nullptr, lpszText)) {
        delete splash;
        return;
    }
    // Stored only after Show succeeded, so the other functions do not meet a half-made window.
    // From here on the window deletes itself when destroyed, and nobody else may delete it.
    g_pSplash = splash;
    splash->SetTimer(kSplashTimer, kSplashMilliseconds, nullptr);
}

void HideSplash()
{
    if (g_pSplash)
        g_pSplash->DestroyWindow();
}

BOOL IsSplashShown()
{
    return g_pSplash != nullptr;
}

BOOL WasSplashShown()
{
    return g_bSplashShownOnce;
}

// Looks at key and button presses for any window, not just the splash. The press that closes the
// splash is reported as used up with TRUE, so it need not also act on what lies below. Other
// messages, such as mouse moves, give FALSE and leave the splash up.
BOOL SplashPreTranslate(const MSG* pMsg)
{
    if (!g_pSplash || !pMsg)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        HideSplash();
        return TRUE;
    default:
        return FALSE;
    }
}

void ResetSplash()
{
    // Hidden first, so that no splash is left on screen once the flags allow a new one.
    HideSplash();
    g_bSplashShownOnce = FALSE;
    g_bSplashEnabled = TRUE;
}

// ==== The tips =====================================================================================
//
// The tip data, as the program keeps it: a directory (resource 50: a 16-bit piece count, then
// per piece its 16-bit size and 16-bit resource id) naming one piece (resource 51), which holds
// a 32-bit tip count, 16 bytes per tip (the offset of its texts, a value kept with it, the
// lengths of title, body and footer, padding), then the texts. All numbers little-endian.

namespace {

constexpr UINT kTipDirectory = 50;
constexpr UINT kTipData = 51;
constexpr size_t kTipRecord = 16;

// Overwrites bytes that must exist already; the vector is not grown. The value 0x1234 in 2 bytes
// is written as 34 12, and higher bits that do not fit are dropped.
void PutLE(std::vector<BYTE>& out, size_t at, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + size_t(i)] = BYTE(value >> (8 * i));
}

DWORD GetLE(const BYTE* p, int bytes)
{
    DWORD v = 0;
    // Runs from the last byte to the first, as the highest byte comes last: 34 12 gives 0x12, then
    // 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The data built from the tip table, registered as the program's resources on first use
// (unless the program carries its own).
void RegisterBuiltInTipData()
{
    // Static, and left unchanged once registered, so the bytes stay valid while the process runs.
    // Even with no tips the data has its 4-byte count, so a non-empty vector also marks the work
    // as done.
    static std::vector<BYTE> data, directory;
    if (AfxFindResourceBytes(AFX_RESOURCE_RCDATA, kTipDirectory) || !data.empty())
        return;
    const int count = GetBuiltInTipCount();
    // The count and all records are reserved before any text is added, so text offsets are final
    // when written. With two tips the first text starts at 4 + 2 * 16 = 36.
    data.assign(4 + kTipRecord * size_t(count), 0);
    PutLE(data, 0, DWORD(count), 4);
    for (int i = 0; i < count; ++i) {
        const CBuiltInTip& tip = GetBuiltInTip(i);
        const size_t record = 4 + kTipRecord * size_t(i);
        // The present end of the data is where this tip's title will go. If the first of two tips
        // has texts of 5, 20 and 0 bytes, the second one's offset is 36 + 25 = 61. Only the
        // title's offset is kept; body and footer follow without a gap or terminator.
        PutLE(data, record, DWORD(data.size()), 4);
        PutLE(data, record + 4, DWORD(i), 4);
        const char* texts[3] = {tip.title, tip.body, tip.footer};
        for (int t = 0; t < 3; ++t) {
            const size_t n = strlen(texts[t]);
            // The lengths lie at bytes 8, 10 and 12 of the record. Each has 16 bits, so a text
            // must be shorter than 65536 bytes.
            PutLE(data, record + 8 + 2 * size_t(t), DWORD(n), 2);
            data.insert(data.end(), texts[t], texts[t] + n);
        }
    }
    directory.assign(6, 0);
    PutLE(directory, 0, 1, 2);
    // The field holds 16 bits, so larger data is entered as 65535. TipData does not read it and
    // takes the size from the resource itself.
    PutLE(directory, 2, DWORD(std::min<size_t>(data.size(), 0xFFFF)), 2);
    PutLE(directory, 4, kTipData, 2);
    AfxRegisterResourceBytes(AFX_RESOURCE_RCDATA, kTipData, data.data(), data.size());
    AfxRegisterResourceBytes(AFX_RESOURCE_RCDATA, kTipDirectory, directory.data(), directory.size());
}

// The piece the directory names, checked against what the program holds.
const BYTE* TipData(size_t& size)
{
    RegisterBuiltInTipData();
    size_t dirSize = 0;
    const BYTE* dir = AfxFindResourceBytes(AFX_RESOURCE_RCDATA, kTipDirectory, &dirSize);
    if (!dir || dirSize < 6 || GetLE(dir, 2) < 1)
        return nullptr;
    const UINT id = UINT(GetLE(dir + 4, 2));
    const BYTE* data = AfxFindResourceBytes(AFX_RESOURCE_RCDATA, id, &size);
    // At least the 4-byte count must be there, as GetTipCount reads it unchecked. The bytes belong
    // to the resources and callers do not free them.
    return data && size >= 4 ? data : nullptr;
}

// Line breaks inside a paragraph become blanks; the empty line between paragraphs stays.
CString JoinParagraphLines(const CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            // Looks past carriage returns for a second line feed, which tells a paragraph's end
            // from a mere line break.
            int j = i + 1;
            while (j < n && text[j] == '\r')
                ++j;
            if (j < n && text[j] == '\n') {
                out += "\n\n";
                // Skips the whole run of breaks, so several empty lines count as one.
                i = j;
                while (i + 1 < n && (text[i + 1] == '\n' || text[i + 1] == '\r'))
                    ++i;
            } else {
                out += ' ';
            }
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

int GetTipCount()
{
    size_t size = 0;
    const BYTE* data = TipData(size);
    if (!data)
        return 0;
    // The check below divides rather than multiplying the count, which could overflow. Data of 100
    // bytes has room for (100 - 4) / 16 = 6 records; a count of 7 gives no tips at all.
    const DWORD count = GetLE(data, 4);
    // A count whose records do not fit the data is damage.
    return count <= (size - 4) / kTipRecord ? int(count) : 0;
}

// Gives the three texts of one tip, or FALSE with all three empty. The index is checked against
// GetTipCount, which also makes sure that the record lies inside the data.
BOOL ReadTip(int nIndex, CString& title, CString& body, CString& footer)
{
    title.Empty();
    body.Empty();
    footer.Empty();
    size_t size = 0;
    const BYTE* data = TipData(size);
    if (!data || nIndex < 0 || nIndex >= GetTipCount())
        return FALSE;
    const BYTE* record = data + 4 + kTipRecord * size_t(nIndex);
    size_t offset = GetLE(record, 4);
    CString* texts[3] = {&title, &body, &footer};
    for (int t = 0; t < 3; ++t) {
        const size_t n = GetLE(record + 8 + 2 * t, 2);
        // The offset is compared first, so size - offset cannot wrap below zero. A text reaching
        // past the end also discards those already read, so no partial tip is shown.
        if (offset > size || n > size - offset) {
            title.Empty();
            body.Empty();
            footer.Empty();
            return FALSE;
        }
        *texts[t] = CString(reinterpret_cast<const char*>(data + offset), int(n));
        offset += n;
    }
    // Terms are expanded last, because the stored lengths count the raw bytes.
    title = ExpandTerms(title);
    body = ExpandTerms(JoinParagraphLines(body));
    footer = ExpandTerms(footer);
    return TRUE;
}

CTipSettings& TipSettings()
{
    static CTipSettings settings;
    return settings;
}

BOOL ExchangeTipSettings(BOOL bLoad)
{
    CTipSettings& s = TipSettings();
    ExchangeProfileInt("TipOfTheDay", "ShowAtStartup", 1, s.m_nShowAtStartup, bLoad);
    // The default of -1 stands for no tip shown yet, which ShowTip treats specially.
    ExchangeProfileInt("TipOfTheDay", "TipNext", -1, s.m_nTipNext, bLoad);
    return FALSE;
}

// ==== The Tip of the Day dialog ======================================================================

IMPLEMENT_DYNAMIC(CTipOfTheDayDlg, CSettingsDlg)

BEGIN_MESSAGE_MAP(CTipOfTheDayDlg, CSettingsDlg)
    ON_BN_CLICKED(IDC_TIP_NEXT, &CTipOfTheDayDlg::OnNextTip)
    ON_BN_CLICKED(IDC_TIP_PREVIOUS, &CTipOfTheDayDlg::OnPreviousTip)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTipOfTheDayDlg::CTipOfTheDayDlg(CWnd* pParent) : CSettingsDlg(IDD_TIP_OF_THE_DAY, pParent)
{
    // Each opening moves on by one tip and remembers it. There is no window yet, so only the texts
    // are chosen here, and OnInitDialog puts them into the controls.
    ShowTip(+1);
}

BOOL CTipOfTheDayDlg::Exchange(CPropertyPage*, BOOL bLoad)
{
    CTipSettings& s = TipSettings();
    if (bLoad) {
        m_bShowAtStartup = s.m_nShowAtStartup != 0;
        return FALSE;
    }
    const int nShow = m_bShowAtStartup ? 1 : 0;
    // An unchanged choice does not mark the settings as changed; TRUE is returned only when the
    // stored value was altered.
    if (s.m_nShowAtStartup == nShow)
        return FALSE;
    s.m_nShowAtStartup = nShow;
    SetSettingsChangedFlag();
    return TRUE;
}

void CTipOfTheDayDlg::ShowTip(int nStep)
{
    const int n = GetTipCount();
    if (n > 0) {
        // Before any tip was shown the first step forward shows the first tip, not the second.
        const int stored =
            TipSettings().m_nTipNext < 0 ? (nStep > 0 ? -1 : 0) : std::min(TipSettings().m_nTipNext, n - 1);
        // Adding n keeps the sum from going negative, so stepping back wraps round. With 5 tips,
        // from tip 0 a step of -1 gives 4, from 4 a step of +1 gives 0, and a first start gives (5
        // - 1 + 1) % 5 = 0.
        m_nIndex = (n + stored + nStep) % n;
        if (TipSettings().m_nTipNext != m_nIndex) {
            TipSettings().m_nTipNext = m_nIndex;
            SetSettingsChangedFlag();
        }
        m_strCounter.Format("%d/%d", m_nIndex + 1, n);
    }
    if (n <= 0 || !ReadTip(m_nIndex, m_strTitle, m_strBody, m_strFooter)) {
        m_strTitle.Empty();
        m_strFooter.Empty();
        m_strBody = "Sorry, tip data is not available";
    }
    if (GetSafeHwnd())
        InvalidateRect(&m_rectTip);
}

BOOL CTipOfTheDayDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    // The tip goes where the placeholder was, right of the picture band.
    if (CWnd* placeholder = GetDlgItem(IDC_TIP_PLACEHOLDER)) {
        // Window rectangles come in screen coordinates, while painting and InvalidateRect need the
        // dialog's client coordinates.
        placeholder->GetWindowRect(&m_rectTip);
        ScreenToClient(&m_rectTip);
        CRect band;
        if (CWnd* picture = GetDlgItem(IDC_TIP_PICTURE)) {
            picture->GetWindowRect(&band);
            ScreenToClient(&band);
            if (m_rectTip.left < band.right)
                m_rectTip.left = band.right + 6;
        }
        // Only its place was needed: OnPaint draws the body itself, and the control would lie over
        // it.
        placeholder->DestroyWindow();
    }
    if (m_headerFont.CreatePointFont(130, "Arial"))
        GetDlgItem(IDC_TIP_HEADER)->SetFont(&m_headerFont);
    // Fills the controls with the tip that the constructor chose before they existed.
    Refresh();
    return TRUE;
}

void CTipOfTheDayDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TIP_SHOW_AT_STARTUP, m_bShowAtStartup);
}

void CTipOfTheDayDlg::Refresh()
{
    SetDlgItemText(IDC_TIP_HEADER, m_strTitle);
    SetDlgItemText(IDC_TIP_FOOTER, m_strFooter);
    SetDlgItemText(IDC_TIP_COUNTER, m_strCounter);
    // The body has no control, so a new one appears only through this repaint.
    InvalidateRect(&m_rectTip);
}

void CTipOfTheDayDlg::OnNextTip()
{
    ShowTip(+1);
    Refresh();
}

void CTipOfTheDayDlg::OnPreviousTip()
{
    ShowTip(-1);
    Refresh();
}

void CTipOfTheDayDlg::OnPaint()
{
    // Has to be made even if nothing is drawn, since it marks the area as painted; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect frame;
    if (CWnd* w = GetDlgItem(IDC_TIP_FRAME)) {
        w->GetWindowRect(&frame);
        ScreenToClient(&frame);
        // Leaves the frame's one-pixel border unpainted.
        frame.DeflateRect(1, 1);
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(&frame, &white);
    }
    if (CWnd* w = GetDlgItem(IDC_TIP_PICTURE)) {
        CRect band;
        w->GetWindowRect(&band);
        ScreenToClient(&band);
        CBrush shadow(GetToolkitSysColor(COLOR_BTNSHADOW));
        dc.FillRect(&band, &shadow);
    }
    // The body: the typesetter's bold marks are dropped; the largest size that fits is taken.
    CString body = m_strBody;
    body.Replace("{b+}", "");
    body.Replace("{b-}", "");
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (int points : {10, 9, 8}) {
        CFont font;
        font.CreatePointFont(points * 10, "Arial", &dc);
        CFont* old = dc.SelectObject(&font);
        CRect need = m_rectTip;
        // Measures only: the width stays and the height grows to what the wrapped text needs.
        // DT_NOPREFIX shows an ampersand as it is.
        dc.DrawText(body, &need, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        // 8 points is the last resort and is drawn even if too tall; DrawText then cuts it off at
        // the rectangle.
        if (need.Height() <= m_rectTip.Height() || points == 8) {
            CRect r = m_rectTip;
            dc.DrawText(body, &r, DT_WORDBREAK | DT_NOPREFIX);
            dc.SelectObject(old);
            break;
        }
        // The old font goes back before this one is destroyed at the end of the pass, as a font
        // still selected must not be deleted.
        dc.SelectObject(old);
    }
}
