// Dialogs from templates, dialog keys and dialog data exchange.
#include "platform/window/Dialog.h"

#include "platform/gdi/GdiObject.h"
#include "platform/window/Controls.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowInternal.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QWidget>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace pvwin {
namespace {

// The toolkit widget behind a dialog window. It is also a WidgetHost, so createWidget can hang it
// on the window's record as the host.
class PvDialogWidget : public QWidget, public WidgetHost {
public:
    using QWidget::QWidget;
    PVWIN_WIDGET_HOOK(QWidget)
};

// Default behaviour of windows of class "#32770". The default-button id kept here answers
// DM_GETDEFID only when the message gets as far as defProc; CDialog handles the same two messages
// in its message map with m_nDefID and does not pass them on.
class DialogKind : public WindowKind {
public:
    UINT defId = IDOK;
    int ctlColorType(WndRecord&) override { return int(CTLCOLOR_DLG); }
    QWidget* createWidget(WndRecord& rec, QWidget* parent) override
    {
        auto* w = new PvDialogWidget(parent);
        rec.host = w;
        // Without this the toolkit would leave the dialog's background unpainted and show whatever
        // lies behind its controls.
        w->setAutoFillBackground(true);
        return w;
    }
    bool defProc(WndRecord& rec, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        switch (msg) {
        case DM_GETDEFID:
            // The id goes in the low word and DC_HASDEFID in the high word, so a plain 0 can mean
            // that there is no default button.
            result = defId ? MAKELONG(defId, DC_HASDEFID) : 0;
            return true;
        case DM_SETDEFID:
            defId = UINT(wParam);
            result = TRUE;
            return true;
        case WM_CLOSE:
            // Closing a dialog is its Cancel.
            SendMessage(rec.hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(rec.hwnd, IDCANCEL)));
            result = 0;
            return true;
        default:
            return false;
        }
    }
};

// The faces of classic dialog fonts, and what shows them here with the same metrics.
QString substituteFace(const char* face)
{
    // Names are compared without regard to case. A face outside the three lists passes through
    // unchanged, and an empty one gets the sans face.
    QString f = toQ(face);
    static const char* const sans[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Microsoft Sans Serif",
                                       "Tahoma",       "Segoe UI",       "Arial",         "Helv",
                                       "System",       "Verdana"};
    for (const char* s : sans)
        if (f.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Liberation Sans");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return f.isEmpty() ? QStringLiteral("Liberation Sans") : f;
}

// Builds the font that is really drawn and measured. A null template, or one without face or size,
// falls back to 8 point "MS Shell Dlg": 8 * 96 / 72 = 10.67, rounded to 11 pixels.
QFont templateFont(const AFX_DIALOG_RES* t)
{
    QFont f(substituteFace(t && t->fontFace && *t->fontFace ? t->fontFace : "MS Shell Dlg"));
    int points = t && t->pointSize ? t->pointSize : 8;
    // Sized at the classic 96 pixels per inch so that layouts come out the same everywhere.
    f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    // Weights below 600 are drawn as normal, while templateFontHandle keeps the exact weight in
    // its LOGFONT.
    if (t && t->weight >= 600)
        f.setBold(true);
    if (t && t->italic)
        f.setItalic(true);
    return f;
}

// The dialog font as a font handle (WM_GETFONT of dialogs and their controls); one per kind
// of template font, kept for the run (the table is never destroyed, so they stay reachable).
HFONT templateFontHandle(const AFX_DIALOG_RES* t)
{
    // Looked up by face, height, weight and italic, for example "MS Shell Dlg/-11/400/0", so
    // dialogs with equal template fonts share one handle. Callers must not delete it.
    static auto& fonts = *new std::map<std::string, HFONT>;
    LOGFONT lf{};
    int points = t && t->pointSize ? t->pointSize : 8;
    // A negative height asks for the character height rather than the cell height, matching the
    // pixel size that templateFont sets.
    lf.lfHeight = -LONG(std::lround(points * 96.0 / 72.0));
    lf.lfWeight = t && t->weight ? t->weight : 400;
    lf.lfItalic = t && t->italic ? 1 : 0;
    // The handle carries the template's own face name, not the substitute, so code that reads the
    // LOGFONT back sees the name the template gave.
    const char* face = t && t->fontFace && *t->fontFace ? t->fontFace : "MS Shell Dlg";
    Utf8CopyCut(lf.lfFaceName, LF_FACESIZE, face, std::strlen(face));
    std::string key = std::string(lf.lfFaceName) + "/" + std::to_string(lf.lfHeight) + "/" +
                      std::to_string(lf.lfWeight) + "/" + std::to_string(lf.lfItalic);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    HFONT h = ::CreateFontIndirect(&lf);
    fonts[key] = h;
    return h;
}

// The size in pixels of a font's dialog base unit: the average letter width and the font height.
// The width of 52 letters is divided by 26 and then halved with rounding up: 338 pixels give 13,
// then (13 + 1) / 2 = 7, for a true average of 6.5.
CSize baseUnitsOf(const QFont& f)
{
    QFontMetrics fm(f);
    int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return CSize((width / 26 + 1) / 2, fm.height());
}

// The units of the default dialog font, worked out once by GetDialogBaseUnits. A width of 0 means
// that they have not been measured yet.
CSize& systemBaseUnits()
{
    static CSize units(0, 0);
    return units;
}

// Dialog-unit sizes kept per dialog window for MapDialogRect.
std::map<HWND, CSize>& dialogUnits()
{
    static std::map<HWND, CSize> m;
    return m;
}

// Multiplies before dividing and rounds halves away from zero: 7 * 6 / 4 = 10.5 gives 11. The
// product is formed as a double, so it can't overflow an int. A zero divisor gives 0.
int mulDiv(int a, int b, int c)
{
    return c == 0 ? 0 : int(std::lround(double(a) * b / c));
}

}  // namespace

// Ties the class name that AfxCreateDialogWindow asks for to DialogKind. The factory makes a new
// object at each call, since the default-button id is state of that object.
void registerMoreKinds()
{
    registerKind("#32770", [](DWORD) { return std::make_unique<DialogKind>(); });
    registerCommonControlKinds();
    registerFrameKinds();
}

}  // namespace pvwin

using namespace pvwin;

LONG GetDialogBaseUnits()
{
    CSize& u = systemBaseUnits();
    if (u.cx == 0) {
        if (!QCoreApplication::instance())
            return MAKELONG(6, 13);
        u = baseUnitsOf(templateFont(nullptr));
    }
    return MAKELONG(u.cx, u.cy);
}

CSize AfxGetTemplateBaseUnits(const AFX_DIALOG_RES* pTemplate)
{
    return baseUnitsOf(templateFont(pTemplate));
}

// Converts dialog units to pixels in place: horizontal units are quarters of the base width,
// vertical ones eighths of the base height. With a base of 6 by 13, a 50 by 14 button at the
// origin becomes 75 by 23 (22.75 rounded). A window that did not come from a template uses the
// system units.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    if (!lpRect)
        return FALSE;
    auto it = dialogUnits().find(hDlg);
    CSize u =
        it != dialogUnits().end() ? it->second : CSize(LOWORD(GetDialogBaseUnits()), HIWORD(GetDialogBaseUnits()));
    lpRect->left = mulDiv(lpRect->left, u.cx, 4);
    lpRect->right = mulDiv(lpRect->right, u.cx, 4);
    lpRect->top = mulDiv(lpRect->top, u.cy, 8);
    lpRect->bottom = mulDiv(lpRect->bottom, u.cy, 8);
    return TRUE;
}

// Creates the dialog window and its controls, hidden, and attaches the window to pWnd. It sends no
// WM_INITDIALOG and shows nothing; CreateDlgIndirect and its callers do that. On FALSE no dialog
// window is left behind.
BOOL AfxCreateDialogWindow(CWnd* pWnd, const AFX_DIALOG_RES* t, CWnd* pParent, BOOL bChild)
{
    if (!pWnd || !t)
        return FALSE;
    QFont font = templateFont(t);
    CSize u = baseUnitsOf(font);
    // The edges are scaled rather than the width and height, which is also how MapDialogRect
    // works, so a rectangle mapped later lines up with the controls placed here.
    CRect rc(t->x, t->y, t->x + t->cx, t->y + t->cy);
    rc.left = mulDiv(rc.left, u.cx, 4);
    rc.right = mulDiv(rc.right, u.cx, 4);
    rc.top = mulDiv(rc.top, u.cy, 8);
    rc.bottom = mulDiv(rc.bottom, u.cy, 8);
    // The visible bit is held back so that the dialog doesn't appear before OnInitDialog has
    // filled it. CreateIndirect looks at the template's own style again to decide on showing it.
    DWORD style = t->style & ~WS_VISIBLE;
    // Marks the dialog as a container whose controls take part in keyboard navigation;
    // mnemonicTarget looks for this bit when it descends into pages.
    DWORD exStyle = t->exStyle | WS_EX_CONTROLPARENT;
    if (bChild) {
        // A dialog embedded in another window keeps no frame or title of its own, whatever the
        // template says.
        style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
    } else {
        style &= ~WS_CHILD;
        // Top-level dialogs stand over their owner, centred unless placed.
        CRect area;
        // Coordinates of a top-level dialog are relative to this area: the owner's window when it
        // can be seen, else the work area of the screen.
        if (pParent && pParent->IsWindow() && pParent->IsWindowVisible())
            ::GetWindowRect(popupOwnerOf(pParent->m_hWnd), &area);
        else
            GetWorkArea(&area);
        // A position of 0,0 counts as not placed. For an area starting at 100 and 800 wide, a
        // dialog 300 wide lands at 100 + (800 - 300) / 2 = 350.
        if ((t->style & DS_CENTER) || (t->x == 0 && t->y == 0) || !pParent) {
            rc.OffsetRect(area.left + (area.Width() - rc.Width()) / 2 - rc.left,
                          area.top + (area.Height() - rc.Height()) / 2 - rc.top);
        } else {
            rc.OffsetRect(area.left, area.top);
        }
    }
    CString caption = t->caption ? t->caption : "";
    // A child page hangs on the given window itself, while a top-level dialog is owned by the
    // nearest ancestor that isn't a child window.
    HWND parent = pParent ? (bChild ? pParent->m_hWnd : popupOwnerOf(pParent->m_hWnd)) : nullptr;
    HWND h = createWindow(pWnd, exStyle, "#32770", caption, style, rc, parent, 0, nullptr);
    if (!h)
        return FALSE;
    // Stored per window because each template may use another font; MapDialogRect must scale with
    // the same units as the controls below.
    dialogUnits()[h] = u;
    // The font is kept twice: the handle in the record describes the template's font, and the
    // toolkit font on the widget is the substitute that is drawn.
    HFONT hFont = templateFontHandle(t);
    record(h)->font = hFont;
    QWidget* w = widgetOf(h);
    if (w)
        w->setFont(font);
    if (!bChild && w) {
        w->setWindowTitle(toQ(caption));
        // The title bar's "?" puts the dialog in context-help mode: the next click on a
        // control asks for help on it (WM_HELP).
        if ((t->style & DS_CONTEXTHELP) || (t->exStyle & WS_EX_CONTEXTHELP))
            w->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    }
    // Controls are made in template order with the dialog's units. An item without a class becomes
    // a STATIC, and each one is forced to be a child of the dialog.
    for (int i = 0; i < t->count; ++i) {
        const AFX_DLGITEM_RES& it = t->items[i];
        CRect r(it.x, it.y, it.x + it.cx, it.y + it.cy);
        r.left = mulDiv(r.left, u.cx, 4);
        r.right = mulDiv(r.right, u.cx, 4);
        r.top = mulDiv(r.top, u.cy, 8);
        r.bottom = mulDiv(r.bottom, u.cy, 8);
        HWND c = createWindow(nullptr, it.exStyle, it.className ? it.className : "STATIC", it.text ? it.text : "",
                              it.style | WS_CHILD, r, h, it.id, nullptr);
        // One control that can't be made fails the whole dialog, so that callers don't meet a
        // window with items missing.
        if (!c) {
            destroyWindow(h);
            return FALSE;
        }
        if (WndRecord* cr = record(c); cr && cr->widget) {
            cr->widget->setFont(font);
            cr->font = hFont;
        }
    }
    return TRUE;
}

// ==== CDialog ==================================================================================

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOKCommand)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancelCommand)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_MESSAGE(DM_GETDEFID, &CDialog::OnGetDefID)
    ON_MESSAGE(DM_SETDEFID, &CDialog::OnSetDefID)
    ON_MESSAGE(WM_KICKIDLE, &CDialog::OnKickIdle)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// The id travels inside the name pointer; GetTemplate takes it out again. It also serves as the
// help id.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
}

// Only a name that really holds an integer id can be resolved by GetTemplate. With a textual name
// DoModal finds no template and returns -1.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{}

// By now the derived part of the object is gone, so a window still open is destroyed with
// CDialog's own handlers and not the derived ones.
CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
    dialogUnits().erase(m_hWnd);
}

// A template given directly wins over the id. Null means that neither leads to one.
const AFX_DIALOG_RES* CDialog::GetTemplate() const
{
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    if (m_lpszTemplateName && IS_INTRESOURCE(m_lpszTemplateName))
        return AfxFindDialogResource(UINT(reinterpret_cast<UINT_PTR>(m_lpszTemplateName)));
    return nullptr;
}

// Prepares a dialog made with the default constructor for DoModal. Only the pointer is kept, so
// the template must live until DoModal has returned.
BOOL CDialog::InitModalIndirect(const AFX_DIALOG_RES* lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

// The creation path shared by DoModal and CreateIndirect: window and controls, default button,
// WM_INITDIALOG, then the first focus. The template must not be null, as its style is read at
// once. FALSE also covers a window destroyed during WM_INITDIALOG.
BOOL CDialog::CreateDlgIndirect(const AFX_DIALOG_RES* t, CWnd* pParentWnd, BOOL bModal)
{
    // Set before the window exists, because OnInitDialog may already call EndDialog, which hides
    // the window only when the dialog is modeless.
    m_bModal = bModal;
    BOOL child = (t->style & WS_CHILD) != 0;
    if (!AfxCreateDialogWindow(this, t, pParentWnd, child))
        return FALSE;
    // The default button is the one with BS_DEFPUSHBUTTON, else IDOK.
    m_nDefID = IDOK;
    // This runs before WM_INITDIALOG, so a SetDefID in OnInitDialog has the last word. If several
    // buttons carry the style, the last in the template counts.
    for (int i = 0; i < t->count; ++i)
        if (t->items[i].className && CString(t->items[i].className).CompareNoCase("BUTTON") == 0 &&
            (t->items[i].style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            m_nDefID = t->items[i].id;
    // The handle is copied now, since the member can't be relied on to name the same window after
    // the handlers of WM_INITDIALOG have run.
    HWND h = m_hWnd;
    CWnd* first = GetNextDlgTabItem(nullptr);
    // Only the handle is kept: OnInitDialog may destroy the control and its object (a combo
    // box made again owner-drawn).
    HWND hFirst = first ? first->m_hWnd : nullptr;
    LRESULT focusDefault = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), 0);
    if (!::IsWindow(h))
        return FALSE;
    // TRUE from OnInitDialog asks for the default focus. FALSE means that the handler has set the
    // focus itself, and moving it here would undo that.
    if (focusDefault && hFirst && ::IsWindow(hFirst))
        GotoDlgCtrl(CWnd::FromHandle(hFirst));
    return TRUE;
}

namespace pvwin {

// Climbs from a control or page to the first window without WS_CHILD. A window that isn't a child
// comes back as it is, and null stays null.
HWND popupOwnerOf(HWND hParent)
{
    HWND h = hParent;
    while (h && (::GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return h;
}

// Blocks the windows behind a modal dialog. It disables the direct owner and the root of the owner
// chain, and notes which of the two it really changed; Restore must be called to undo it.
ModalOwner::ModalOwner(CWnd* given) : parent(given)
{
    // Without a given parent the main window serves, but only while visible, so that a dialog
    // shown at startup isn't owned by a hidden window.
    if (!parent) {
        CWnd* main = AfxGetMainWnd();
        if (main && main->IsWindow() && main->IsWindowVisible())
            parent = main;
    }
    owner = parent && parent->IsWindow() ? popupOwnerOf(parent->m_hWnd) : nullptr;
    top = owner;
    // Follows the owner links to the last window that has no owner of its own. Owners between that
    // one and the direct owner are not touched here.
    for (HWND o = top ? ::GetWindow(top, GW_OWNER) : nullptr; o; o = ::GetWindow(o, GW_OWNER))
        top = o;
    // A window that was already disabled is left out, so that Restore doesn't enable what an outer
    // modal dialog or the program has disabled.
    ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);
    // When the owner is itself the root it has been dealt with above and must not be counted
    // twice.
    topDisabled = top && top != owner && ::IsWindowEnabled(top);
    if (topDisabled)
        ::EnableWindow(top, FALSE);
}

// Enables what the constructor disabled and brings the owner to the front. DoModal calls it while
// the hidden dialog still exists: with the owner still disabled at that point, destroying the
// dialog could hand activation to another program.
void ModalOwner::Restore()
{
    if (topDisabled && ::IsWindow(top))
        ::EnableWindow(top, TRUE);
    if (ownerDisabled && ::IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    // Clearing both flags makes a second call harmless to the enabled state.
    topDisabled = ownerDisabled = false;
    // An owner that has gone, is hidden or is still disabled by someone else is not raised.
    if (!::IsWindow(owner) || !::IsWindowEnabled(owner) || !::IsWindowVisible(owner))
        return;
    if (QWidget* ow = widgetOf(owner)) {
        ow->raise();
        ow->activateWindow();
    }
}

// Shows a prepared window and runs its modal loop until it is ended. The caller sets
// WF_CONTINUEMODAL beforehand; if the flag is gone, the run was ended during initialisation and
// the window isn't shown at all.
void RunModalWindow(CWnd* wnd)
{
    if (!(wnd->m_nFlags & CWnd::WF_CONTINUEMODAL))
        return;
    if (QWidget* w = widgetOf(wnd->m_hWnd)) {
        // The toolkit takes up a change of modality only when a window is shown, so this must come
        // before show().
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        w->raise();
        w->activateWindow();
    }
    wnd->RunModalLoop(0);
}

}  // namespace pvwin

// Runs the dialog and returns the value given to EndDialog, or -1 when there is no template or the
// window can't be made. The order at the end matters: hide, give the owner back, then destroy.
INT_PTR CDialog::DoModal()
{
    const AFX_DIALOG_RES* t = GetTemplate();
    if (!t)
        return -1;
    ModalOwner owner(m_pParentWnd);
    // Stays in place if creation fails, which is how that failure reaches the caller.
    m_nModalResult = -1;
    // Set before creation so that an EndDialog called from OnInitDialog takes the modal branch and
    // can keep the loop from starting.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(t, owner.parent, TRUE))
        RunModalWindow(this);
    else
        m_nFlags &= ~WF_CONTINUEMODAL;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    owner.Restore();
    if (m_hWnd) {
        // The units are filed under the handle, which is needed once more after the window is
        // gone.
        HWND h = m_hWnd;
        DestroyWindow();
        dialogUnits().erase(h);
    }
    m_bModal = FALSE;
    return m_nModalResult;
}

// Modeless creation by id. A help id that was set earlier is kept. An id without a resource ends
// as FALSE in CreateIndirect.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    if (m_nIDHelp == 0)
        m_nIDHelp = nIDTemplate;
    return CreateIndirect(AfxFindDialogResource(nIDTemplate), pParentWnd);
}

// Only names that hold an integer id are supported; a textual name gives FALSE.
BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName))
        return Create(UINT(reinterpret_cast<UINT_PTR>(lpszTemplateName)), pParentWnd);
    return FALSE;
}

// Makes a modeless dialog. It returns at once, and the object must outlive the window. The
// template pointer is kept as well, not a copy of what it points to.
BOOL CDialog::CreateIndirect(const AFX_DIALOG_RES* lpDialogTemplate, CWnd* pParentWnd)
{
    if (!lpDialogTemplate)
        return FALSE;
    m_lpDialogTemplate = lpDialogTemplate;
    // Unlike ModalOwner, this takes the main window whether or not it is visible.
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    if (!CreateDlgIndirect(lpDialogTemplate, pParentWnd, FALSE))
        return FALSE;
    // The visible bit was left out at creation; it takes effect here, when OnInitDialog is done.
    if ((lpDialogTemplate->style & WS_VISIBLE) && m_hWnd)
        ShowWindow(SW_SHOW);
    return m_hWnd != nullptr;
}

// Loads the members into the controls. If that fails the dialog ends with -1, which DoModal
// returns. Derived dialogs call this first when their own code needs attached controls. The result
// tells CreateDlgIndirect whether to set the first focus.
BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

// PreInitDialog runs before any data reaches the controls, and the value of OnInitDialog becomes
// the answer to WM_INITDIALOG.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    return OnInitDialog();
}

// When a check fails the dialog stays open, with the focus already on the control at fault, put
// there by CDataExchange::Fail.
void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// No data is read from the controls, so the members keep the values they had.
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // As the dialog manager does: closing is Cancel, through the command so that a derived
    // dialog's own IDCANCEL handler runs.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
}

// Ends the run but does not destroy the window: DoModal does so after its loop, and a modeless
// dialog is merely hidden, leaving its owner to destroy it.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    // Either flag is enough: WF_CONTINUEMODAL alone covers a call made from OnInitDialog, before
    // the loop has started.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    else if (m_hWnd && !m_bModal)
        ShowWindow(SW_HIDE);
}

LRESULT CDialog::OnGetDefID(WPARAM, LPARAM)
{
    return m_nDefID ? MAKELONG(m_nDefID, DC_HASDEFID) : 0;
}

// Changes which button Enter presses. Each style change depends on what the control reports about
// itself, so an id that belongs to something other than a push button is stored without altering
// that control.
LRESULT CDialog::OnSetDefID(WPARAM wParam, LPARAM)
{
    UINT old = m_nDefID;
    m_nDefID = UINT(wParam);
    // The button styles follow, so that the right button looks like the default.
    if (old && old != m_nDefID)
        if (HWND b = ::GetDlgItem(m_hWnd, int(old)); b && (::SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            ::SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (m_nDefID)
        if (HWND b = ::GetDlgItem(m_hWnd, int(m_nDefID));
            b && (::SendMessage(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            ::SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return TRUE;
}

// FALSE says that the dialog has no more idle work to do.
LRESULT CDialog::OnKickIdle(WPARAM, LPARAM)
{
    return FALSE;
}

// Asks by message rather than reading m_nDefID, so that a derived dialog's own handler can answer.
DWORD CDialog::GetDefID() const
{
    return DWORD(SendMessage(DM_GETDEFID));
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID);
}

// Sets the focus and selects the whole text of controls that support it, so that typing replaces
// the old contents.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->IsWindow())
        return;
    pWndCtrl->SetFocus();
    if (pWndCtrl->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL)
        pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
}

// Moves on from whatever has the focus now. The cast is needed because this method is const while
// GotoDlgCtrl isn't.
void CDialog::NextDlgCtrl() const
{
    CWnd* next = GetNextDlgTabItem(GetFocus());
    if (next)
        const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() const
{
    CWnd* prev = GetNextDlgTabItem(GetFocus(), TRUE);
    if (prev)
        const_cast<CDialog*>(this)->GotoDlgCtrl(prev);
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

// Only keyboard messages are offered to the dialog keys; everything else goes on to normal
// dispatch.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return IsDialogMessage(pMsg);
    return FALSE;
}

namespace {

// Whether a caption marks the character as its mnemonic ("&N", not "&&").
bool hasMnemonic(const CString& text, UINT ch)
{
    // The first single "&" decides. In "Save && &Name" the pair is stepped over and N is the
    // mnemonic. The character must come in upper case, as virtual key codes do, and an "&" at the
    // very end matches nothing.
    const char* s = text.GetString();
    for (int i = 0; s[i]; ++i) {
        if (s[i] != '&')
            continue;
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(s[i + 1]);
        return c && std::toupper(c) == int(ch);
    }
    return false;
}

// Labels give their mnemonic to the control after them and are themselves passed over as targets.
// A group box counts although its class is BUTTON.
bool isLabel(HWND h)
{
    WndRecord* r = record(h);
    if (!r)
        return false;
    if (r->className.CompareNoCase("STATIC") == 0)
        return true;
    return r->className.CompareNoCase("BUTTON") == 0 && (r->style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool usable(HWND h)
{
    return ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

// The control that a label's mnemonic leads to: the first usable control after a label
// (static or group box) whose caption has the mnemonic, searched in z-order through the
// dialog and the child dialogs (pages) inside it. Buttons' own mnemonics are the toolkit's.
HWND mnemonicTarget(HWND hDlg, UINT ch)
{
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        WndRecord* r = record(h);
        if (!r || !usable(h))
            continue;
        // A page is searched but is not a target itself. If nothing inside matches, the search
        // goes on behind it.
        if (r->className.CompareNoCase("#32770") == 0 || (r->exStyle & WS_EX_CONTROLPARENT)) {
            if (HWND inner = mnemonicTarget(h, ch))
                return inner;
            continue;
        }
        // With SS_NOPREFIX the text shows "&" as it is, so it marks no mnemonic.
        if (!isLabel(h) || (r->className.CompareNoCase("STATIC") == 0 && (r->style & SS_NOPREFIX)))
            continue;
        CString text;
        CWnd::FromHandle(h)->GetWindowText(text);
        if (!hasMnemonic(text, ch))
            continue;
        // Only siblings after the label are tried. If none is usable, the outer loop goes on to
        // later labels with the same letter.
        for (HWND next = ::GetWindow(h, GW_HWNDNEXT); next; next = ::GetWindow(next, GW_HWNDNEXT))
            if (usable(next) && !isLabel(next))
                return next;
    }
    return nullptr;
}

}  // namespace

// Handles dialog keys before they reach the control. TRUE means the key is used up and must not be
// dispatched; FALSE lets it go on to the control.
BOOL CDialog::IsDialogMessage(LPMSG lpMsg)
{
    if (!lpMsg || !m_hWnd)
        return FALSE;
    // Only keys typed in this dialog (or in one of its pages).
    HWND target = lpMsg->hwnd;
    // Climbs from the window the key was meant for. It stops at a window without a record or
    // parent, so keys of unrelated windows are turned away.
    bool inside = false;
    for (HWND h = target; h; h = ::GetParent(h)) {
        if (h == m_hWnd) {
            inside = true;
            break;
        }
        WndRecord* r = record(h);
        if (!r || !r->parent)
            break;
    }
    // Only key presses are handled; releases and characters go on to the control.
    if (!inside || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    UINT vk = UINT(lpMsg->wParam);
    // Alt with a letter or digit: the control after the label that shows it as mnemonic.
    if (lpMsg->message == WM_SYSKEYDOWN && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) {
        // Key codes of letters and digits equal their upper-case characters, so vk can be compared
        // with captions directly. Without a match the key goes on, and a button's own mnemonic can
        // still act.
        if (HWND to = mnemonicTarget(m_hWnd, vk)) {
            GotoDlgCtrl(CWnd::FromHandle(to));
            return TRUE;
        }
        return FALSE;
    }
    // The control says which keys it wants for itself. It gets the message too, so the answer can
    // depend on this very key. The dialog itself claims nothing.
    UINT code = target == m_hWnd ? 0 : UINT(::SendMessage(target, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(lpMsg)));
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // The control inside this dialog (or a nested page) that has the focus.
    CWnd* focus = CWnd::FromHandle(target);
    CWnd* container = focus ? focus->GetParent() : nullptr;
    switch (vk) {
    case VK_TAB: {
        // Ctrl+Tab is left to others, as is Tab when the control takes it as input.
        if (ctrl || (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
            return FALSE;
        // On a nested page the tab order is asked of that page, the direct parent of the control;
        // otherwise of this dialog.
        CWnd* owner = container && container != this && record(container->m_hWnd) ? container : this;
        // With the focus on the dialog itself there is no starting point, and null asks for the
        // first stop, as at creation.
        CWnd* next = owner->GetNextDlgTabItem(focus == this ? nullptr : focus, shift);
        if (next)
            GotoDlgCtrl(next);
        return TRUE;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))
            return FALSE;
        // Arrows move between the buttons of a group; for other controls they are passed on.
        if (!(code & DLGC_BUTTON) || !container)
            return FALSE;
        // Left and Up go backwards, Right and Down forwards.
        CWnd* next = container->GetNextDlgGroupItem(focus, vk == VK_LEFT || vk == VK_UP);
        if (next && next != focus) {
            next->SetFocus();
            // In an automatic radio group the choice follows the focus, so the new button is
            // clicked. Other radio buttons just receive the focus.
            if (next->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) {
                WndRecord* nr = record(next->m_hWnd);
                if (nr && (nr->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    next->SendMessage(BM_CLICK);
            }
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        // A focused push button is pressed itself instead of the default one. If it is disabled,
        // the key is still used up.
        if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            if (focus->IsWindowEnabled())
                focus->SendMessage(BM_CLICK);
            return TRUE;
        }
        // The answer packs id and flag: MAKELONG(5, DC_HASDEFID) gives id 5, while 0 has no flag
        // and leads to IDOK.
        DWORD def = GetDefID();
        UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        HWND button = ::GetDlgItem(m_hWnd, int(id));
        // A disabled default button must not be got round with Enter. A missing one is no
        // obstacle: the command is then sent with a null control handle.
        if (button && !::IsWindowEnabled(button)) {
            MessageBeep(0);
            return TRUE;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    case VK_ESCAPE:
    case VK_CANCEL: {
        if (code & DLGC_WANTALLKEYS)
            return FALSE;
        // Works as Enter does for the default button: disabled means a beep, missing still sends
        // IDCANCEL.
        HWND button = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (button && !::IsWindowEnabled(button)) {
            MessageBeep(0);
            return TRUE;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// ==== Data exchange ============================================================================

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Runs DoDataExchange in one direction, TRUE from controls to members. Only the exception
    // thrown by Fail is turned into FALSE; others pass through. Members saved before the failing
    // control keep their new values.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException&) {
        return FALSE;
    }
    return TRUE;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

// Finds a control and remembers it for Fail and DDV_MaxChars, so a check must directly follow the
// exchange of its control. A missing control gives null, and the DDX functions then leave the
// member alone.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    m_hWndLastControl = h;
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which clears the flag. It makes Fail select the text as well.
    m_bEditLastControl = TRUE;
    return h;
}

// Sends the user back to the last prepared control and then leaves by exception, so nothing after
// a call to it runs.
void CDataExchange::Fail()
{
    if (m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

// The message comes first, so that the focus set by Fail isn't taken away by the box. Callers
// count on this not returning: they store the value right after it.
void failWith(CDataExchange* pDX, LPCTSTR text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK);
    pDX->Fail();
}

CString windowText(HWND h)
{
    CWnd* w = CWnd::FromHandle(h);
    CString s;
    if (w)
        w->GetWindowText(s);
    return s;
}

// Whole-text integer parse with surrounding blanks allowed.
bool parseInteger(const CString& text, long long& value)
{
    // " 42 " is accepted; "", "12abc" and numbers too large for long long are not. The output is
    // written only on success.
    CString s = text;
    s.Trim();
    if (s.IsEmpty())
        return false;
    const char* p = s.GetString();
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it, so an older error would be taken for
    // one.
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (errno == ERANGE || !end || *end || end == p)
        return false;
    value = v;
    return true;
}

// Exchanges a signed integer through long long and checks it against the range of the member's
// type, so 40000 for a short is refused rather than cut.
template <class T> void ddxSigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!parseInteger(windowText(h), v) || v < (long long)std::numeric_limits<T>::min() ||
            v > (long long)std::numeric_limits<T>::max())
            failWith(pDX, "Please enter an integer.");
        value = T(v);
    } else {
        CString s;
        s.Format("%lld", (long long)value);
        ::SetWindowText(h, s);
    }
}

// The same for unsigned types. The text is read as signed first, so "-1" is refused instead of
// wrapping round; for a BYTE 256 is too large.
template <class T> void ddxUnsigned(CDataExchange* pDX, int nIDC, T& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!parseInteger(windowText(h), v) || v < 0 ||
            (unsigned long long)v > (unsigned long long)std::numeric_limits<T>::max())
            failWith(pDX, "Please enter a positive integer.");
        value = T(v);
    } else {
        CString s;
        // The cast makes a BYTE appear as a number and not as a character.
        s.Format("%llu", (unsigned long long)value);
        ::SetWindowText(h, s);
    }
}

// Exchanges a floating value. Empty text is refused, as are leftover characters, infinities, NaN
// and values beyond the member's type, such as 1e39 for a float.
template <class T> void ddxFloating(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        CString s = windowText(h);
        s.Trim();
        char* end = nullptr;
        errno = 0;
        double v = s.IsEmpty() ? 0 : std::strtod(s, &end);
        if (s.IsEmpty() || !end || *end || errno == ERANGE || !std::isfinite(v) ||
            std::fabs(v) > double(std::numeric_limits<T>::max()))
            failWith(pDX, "Please enter a number.");
        value = T(v);
    } else {
        CString s;
        // The digit count is what the type holds reliably, so 0.1f shows as 0.1 and not with its
        // binary tail.
        s.Format("%.*g", digits, double(value));
        ::SetWindowText(h, s);
    }
}

// The radio buttons of the group that starts at the control.
std::vector<HWND> radioGroup(HWND first)
{
    std::vector<HWND> group;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // WS_GROUP on a later control starts the next group. The first control is exempt, as it
        // normally carries that style itself.
        if (h != first && (GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls between the radio buttons are skipped without ending the group or taking
        // an index.
        if (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            group.push_back(h);
    }
    return group;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on each load and save, but a control can be attached only once, so later
    // passes do nothing here.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h)
        rControl.SubclassWindow(h);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        value = windowText(h);
    else
        ::SetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ddxSigned(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ddxSigned(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ddxSigned(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ddxUnsigned(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value)
{
    ddxUnsigned(pDX, nIDC, value);
}
// Exchanges the byte as a number from 0 to 255.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    ddxUnsigned(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ddxFloating(pDX, nIDC, value, DBL_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ddxFloating(pDX, nIDC, value, FLT_DIG);
}

// The states are 0, 1 and 2 (indeterminate). When loading, any other value counts as unchecked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, WPARAM(value < 0 || value > 2 ? 0 : value), 0);
}

// nIDC must be the first radio button of the group, and value is the zero-based place in it.
// Saving with none checked gives -1; loading -1 or a number past the end unchecks all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND first = pDX->PrepareCtrl(nIDC);
    if (!first)
        return;
    std::vector<HWND> group = radioGroup(first);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (::SendMessage(group[i], BM_GETCHECK, 0, 0)) {
                value = int(i);
                break;
            }
    } else {
        for (size_t i = 0; i < group.size(); ++i)
            ::SendMessage(group[i], BM_SETCHECK, int(i) == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// An index of -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, CB_SETCURSEL, WPARAM(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    // The low two style bits hold the kind of combo box. A pure drop list has no text to edit, so
    // its string is taken from the selected item.
    bool dropList = (GetWindowLongPtr(h, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (dropList) {
            int i = int(::SendMessage(h, CB_GETCURSEL, 0, 0));
            CComboBox* c = static_cast<CComboBox*>(CWnd::FromHandle(h));
            if (i >= 0)
                c->GetLBText(i, value);
            else
                value.Empty();
        } else {
            value = windowText(h);
        }
    } else {
        // The first item that starts with the text is selected; an editable box shows the
        // text itself when none does.
        if (::SendMessage(h, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR &&
            !dropList)
            ::SetWindowText(h, value);
    }
}

// Differs from DDX_CBString only when loading: "Red" does not select "Reddish". If nothing
// matches, an editable box shows the text and a drop list keeps its selection.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    int i = int(::SendMessage(h, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())));
    if (i >= 0)
        ::SendMessage(h, CB_SETCURSEL, WPARAM(i), 0);
    else if ((GetWindowLongPtr(h, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST)
        ::SetWindowText(h, value);
}

// Loading selects the first item that starts with the text, and clears the selection if there is
// none. Saving without a selection empties the string.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        int i = int(::SendMessage(h, LB_GETCURSEL, 0, 0));
        if (i >= 0)
            static_cast<CListBox*>(CWnd::FromHandle(h))->GetText(i, value);
        else
            value.Empty();
    } else if (::SendMessage(h, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR) {
        ::SendMessage(h, LB_SETCURSEL, WPARAM(-1), 0);
    }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    // A failed search gives -1, which passed on to LB_SETCURSEL clears the selection.
    int i = int(::SendMessage(h, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())));
    ::SendMessage(h, LB_SETCURSEL, WPARAM(i), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, LB_SETCURSEL, WPARAM(index), 0);
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(h, SBM_GETPOS, 0, 0));
    else
        ::SendMessage(h, SBM_SETPOS, WPARAM(value), TRUE);
}

// The range checks look only at saved values: when loading they have nothing to check.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // A value in range returns quietly; otherwise failWith throws, and UpdateData returns FALSE.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString s;
    s.Format("Please enter an integer between %d and %d.", minVal, maxVal);
    failWith(pDX, s);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString s;
    s.Format("Please enter an integer between %ld and %ld.", minVal, maxVal);
    failWith(pDX, s);
}

// Each short fits an int, so the integer check serves without loss.
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    DDV_MinMaxInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString s;
    s.Format("Please enter a positive integer between %u and %u.", minVal, maxVal);
    failWith(pDX, s);
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    // A NaN compares false with both limits and is therefore refused.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString s;
    s.Format("Please enter a number between %.*g and %.*g.", DBL_DIG, minVal, DBL_DIG, maxVal);
    failWith(pDX, s);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString s;
    // The limits are shown with the digits a float holds, as DDX_Text shows the value itself.
    s.Format("Please enter a number between %.*g and %.*g.", FLT_DIG, double(minVal), FLT_DIG, double(maxVal));
    failWith(pDX, s);
}

// Works in both directions. Loading gives the edit control a typing limit, for which the text's
// DDX call must come just before; saving checks the length, since text can also arrive in other
// ways. The count is of characters, not UTF-8 bytes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl)
            ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, WPARAM(nChars), 0);
        return;
    }
    if (Utf8CharCount(value.GetString(), value.GetLength()) <= nChars)
        return;
    CString s;
    s.Format("Enter no more than %d characters.", nChars);
    failWith(pDX, s);
}

// Acts as a click in context-help mode at pt, given relative to hWnd's widget. The event goes to
// the child under the point, or to the window itself where there is none, with the position
// converted for the receiver.
void AfxSimulateContextHelpClick(HWND hWnd, POINT pt)
{
    QWidget* w = widgetOf(hWnd);
    if (!w)
        return;
    QPoint local(pt.x, pt.y);
    QWidget* target = w->childAt(local);
    if (!target)
        target = w;
    // The toolkit hands the click to the window under it and on to its parents.
    QHelpEvent e(QEvent::WhatsThis, target->mapFrom(w, local), w->mapToGlobal(local));
    QCoreApplication::sendEvent(target, &e);
}

// The button belongs to a title bar, so a window that isn't top-level gives FALSE, as does one
// without a widget.
BOOL AfxHasContextHelpButton(HWND hWnd)
{
    QWidget* w = widgetOf(hWnd);
    return w && w->isWindow() && (w->windowFlags() & Qt::WindowContextHelpButtonHint) ? TRUE : FALSE;
}
