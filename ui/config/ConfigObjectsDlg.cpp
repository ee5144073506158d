// Map: the dialog (opening, rows, count and summary); the five commands; the stock factory.
#include "ui/config/ConfigObjectsDlg.h"

#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"
#include "foundation/TextUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDocConfigObjectMapMgr.h"
#include "registers/RegConfigObjectMapMgr.h"

#include "ui/Cmd.h"
#include "ui/CmdTable.h"
#include "ui/ConfigObjectPrompt.h"
#include "ui/GetTextDlg.h"
#include "ui/config/RegConfigObjectDlgs.h"
#include "ui/config/RegDocConfigObjectDlgs.h"

#include <algorithm>
#include <initializer_list>

namespace {
// A linear scan that ignores letter case, so "Standard" matches "STANDARD". An empty array gives
// FALSE.
BOOL ContainsNoCase(const CStringArray& names, const CString& name)
{
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0)
            return TRUE;
    return FALSE;
}

// The name entry of New, Duplicate and Rename (template 451); FALSE on Cancel.
BOOL AskName(CConfigObjectsDlg& dlg, const CString& caption, const CString& prompt, CString& name)
{
    CGetTextDlg ask(IDD_GET_TEXT, &dlg);
    ask.SetCaption(caption);
    ask.SetPrompt(prompt);
    // The name goes both ways: its value on entry is what the user starts from, and it is
    // overwritten only on OK. After Cancel the caller still has the old value.
    ask.SetInitialText(name);
    ask.SetAllowEmpty(FALSE, 2008);
    ask.SetAllowedChars(dlg.GetNameChars());
    if (ask.DoModal() != IDOK)
        return FALSE;
    name = ask.GetText();
    return TRUE;
}

// ---- The commands ----------------------------------------------------------------------------

class CConfigObjectsDlgCmd : public CCmd<CConfigObjectsDlg> {
public:
    using CCmd<CConfigObjectsDlg>::CCmd;

protected:
    CConfigObjectsDlg& Dlg() const { return *m_pOwner; }
    // A negative maximum means no limit. With a maximum of 5 the fifth object can still be added
    // at 4 rows, and at 5 rows the test fails.
    BOOL BelowMaximum() const { return Dlg().m_nMaxCount < 0 || Dlg().GetRowCount() < Dlg().m_nMaxCount; }
    // Asks for a name until one that is not taken (letter case ignored) or Cancel.
    BOOL AskNewName(const CString& caption, const CString& prompt, CString& name, LPCTSTR pszTakenFormat)
    {
        // A refused name stays in the variable, so the next round opens with what the user typed
        // and it can be corrected instead of typed again.
        for (;;) {
            if (!AskName(Dlg(), caption, prompt, name))
                return FALSE;
            if (!Dlg().NameExists(name))
                return TRUE;
            WarningMsg(nullptr, 0, pszTakenFormat, LowerCaseInSentence(Dlg().m_strKindName), name);
        }
    }
    // Adds the row of the name, selects it and refreshes what depends on the selection.
    void ShowNewRow(const CString& name, const CString& definition, int nId)
    {
        // The index comes from the list, not from the row count, so the selection follows the row
        // wherever it was placed.
        const int row = Dlg().AddRow(name, definition, nId);
        Dlg().m_list.SetCurSel(row);
        // Selecting a row in code sends no selection-change message, so OnListSelChange does not
        // run and the refresh has to be made here.
        Dlg().RefreshAfterChange();
    }
    // Loads the edit object with the name's definition and id.
    CConfigObject& LoadEditObject(const CString& name)
    {
        // The hook runs before the load, so that a derived dialog can prepare the edit object for
        // this name. Callers must have checked that m_pEditObject exists, as the IsEnabled of
        // Duplicate and Update do.
        Dlg().OnBeforeLoadEditObject(name);
        CConfigObject& obj = *Dlg().m_pEditObject;
        obj.LoadFromString(Dlg().GetDefinition(name));  // a damaged definition edits the defaults
        obj.m_nId = Dlg().GetId(name);
        return obj;
    }
};

// Shared by New and Duplicate. The first %s takes the kind's name, the second the name that is
// taken.
const char kTakenFormat[] = "There is already a %s with the name '%s'.\n\nPlease choose a different name.";

class CConfigObjectsDlgNewCmd : public CConfigObjectsDlgCmd {
public:
    using CConfigObjectsDlgCmd::CConfigObjectsDlgCmd;
    BOOL IsEnabled() override { return CConfigObjectsDlgCmd::IsEnabled() && Dlg().m_pEditObject && BelowMaximum(); }
    void Execute() override
    {
        CString name = "New " + LowerCaseInSentence(Dlg().m_strKindName);
        CString caption, prompt;
        caption.Format("New %s", (LPCTSTR)Dlg().m_strKindName);
        prompt.Format("Enter a name for the new %s:", (LPCTSTR)LowerCaseInSentence(Dlg().m_strKindName));
        // The name is asked for first, then the properties. Cancel at either step returns before
        // the working maps or the list are touched.
        if (!AskNewName(caption, prompt, name, kTakenFormat))
            return;
        CString definition;
        int nId = -1;
        if (CConfigObject* pObj = Dlg().m_pEditObject.get()) {
            // The one edit object is shared by all commands and by AddRow, so it still holds
            // whatever was loaded last. Without the reset a new object would start with another
            // one's settings.
            pObj->Reset();
            // The TRUE tells a new object from an existing one; Duplicate and Update pass FALSE
            // here.
            if (!pObj->EditProperties(&Dlg(), "New " + Dlg().m_strKindName, TRUE, Dlg().m_pOwnerContext, Dlg().m_lUser))
                return;
            definition = pObj->SaveToString();
            nId = pObj->m_nId;
        }
        // The maps are filled before the row is made, because AddRow looks the name up again
        // through GetDefinition when the definition is empty.
        Dlg().SetDefinition(name, definition);
        Dlg().SetId(name, nId);
        ShowNewRow(name, definition, nId);
        // The hook comes last, when the maps, the row and the selection already show the new
        // object.
        Dlg().OnObjectAdded(name);
    }
};

class CConfigObjectsDlgCloneCmd : public CConfigObjectsDlgCmd {
public:
    using CConfigObjectsDlgCmd::CConfigObjectsDlgCmd;
    BOOL IsEnabled() override
    {
        // Duplicate needs room below the maximum as New does, and also a selected row to copy
        // from. Fixed and undeletable names may be duplicated, since the source is only read.
        return CConfigObjectsDlgCmd::IsEnabled() && !Dlg().m_bEditingDisabled && Dlg().m_pEditObject &&
               BelowMaximum() && !Dlg().GetSelectedName().IsEmpty();
    }
    void Execute() override
    {
        const CString oldName = Dlg().GetSelectedName();
        CString name = "Duplicate of " + oldName;
        CString caption, prompt;
        caption.Format("Duplicate %s", (LPCTSTR)Dlg().m_strKindName);
        prompt.Format("Enter a name for the new %s:", (LPCTSTR)LowerCaseInSentence(Dlg().m_strKindName));
        if (!AskNewName(caption, prompt, name, kTakenFormat))
            return;
        // Loaded after the name prompt, so the edit object is not touched if the user cancels
        // there. The old name's entry in the maps stays as it is; the edited copy is stored under
        // the new name.
        CConfigObject& obj = LoadEditObject(oldName);
        if (!obj.EditProperties(&Dlg(), caption, FALSE, Dlg().m_pOwnerContext, Dlg().m_lUser))
            return;
        const CString definition = obj.SaveToString();
        Dlg().SetDefinition(name, definition);
        Dlg().SetId(name, obj.m_nId);
        ShowNewRow(name, definition, obj.m_nId);
        Dlg().OnNameDuplicated(oldName, name);
    }
};

class CConfigObjectsDlgEditCmd : public CConfigObjectsDlgCmd {
public:
    using CConfigObjectsDlgCmd::CConfigObjectsDlgCmd;
    BOOL IsEnabled() override
    {
        if (!CConfigObjectsDlgCmd::IsEnabled() || Dlg().m_bEditingDisabled || !Dlg().m_pEditObject)
            return FALSE;
        const CString name = Dlg().GetSelectedName();
        // Fixed names can be looked up and duplicated but not updated. This list is separate from
        // the undeletable names, which govern Rename and Delete.
        return !name.IsEmpty() && !Dlg().IsFixed(name);
    }
    void Execute() override
    {
        const CString name = Dlg().GetSelectedName();
        CConfigObject& obj = LoadEditObject(name);
        // Asked only after the load, so the object can build its caption from its own contents.
        const CString caption = obj.GetPropertiesCaption(name, Dlg().m_strKindName, Dlg().m_lUser);
        if (!obj.EditProperties(&Dlg(), caption, FALSE, Dlg().m_pOwnerContext, Dlg().m_lUser))
            return;
        const CString definition = obj.SaveToString();
        Dlg().SetDefinition(name, definition);
        Dlg().SetId(name, obj.m_nId);
        // The row is replaced, not changed in place, because its text may carry the summary and
        // its item data the id, and both may have changed. The edited row must still be the
        // selected one at this point.
        Dlg().m_list.DeleteString(Dlg().m_list.GetCurSel());
        ShowNewRow(name, definition, obj.m_nId);
        Dlg().OnObjectEdited(name);
    }
};

// Rename and Delete: a selected name that may be deleted, in a list that is not fixed.
class CConfigObjectsDlgChangeNameCmd : public CConfigObjectsDlgCmd {
public:
    using CConfigObjectsDlgCmd::CConfigObjectsDlgCmd;
    // Unlike the other commands, these two work without an edit object, since they only move or
    // remove entries in the maps.
    BOOL IsEnabled() override
    {
        if (!CConfigObjectsDlgCmd::IsEnabled() || Dlg().m_bListFixed)
            return FALSE;
        const CString name = Dlg().GetSelectedName();
        return !name.IsEmpty() && !Dlg().IsUndeletable(name);
    }
};

class CConfigObjectsDlgRenameCmd : public CConfigObjectsDlgChangeNameCmd {
public:
    using CConfigObjectsDlgChangeNameCmd::CConfigObjectsDlgChangeNameCmd;
    void Execute() override
    {
        const CString oldName = Dlg().GetSelectedName();
        CString caption, prompt;
        caption.Format("Rename %s", (LPCTSTR)Dlg().m_strKindName);
        prompt.Format("Enter the new name for the %s currently named '%s':",
                      (LPCTSTR)LowerCaseInSentence(Dlg().m_strKindName), (LPCTSTR)oldName);
        CString name = oldName;
        for (;;) {
            // The comparison with the old name must come before NameExists, which would find the
            // old name itself and report it as taken. A name that differs only in letter case,
            // such as "vat" for "VAT", therefore ends the command without a change.
            if (!AskName(Dlg(), caption, prompt, name) || name.CompareNoCase(oldName) == 0)
                return;
            if (!Dlg().NameExists(name))
                break;
            WarningMsg(nullptr, 0, "There is already a %s with the name '%s'. \n\nPlease choose a different name.",
                       LowerCaseInSentence(Dlg().m_strKindName), name);
        }
        // The stored text is read directly and not through GetDefinition, so an empty definition
        // stays empty and the default text is not written into the map. Definition and id must
        // both be read before RemoveName erases them.
        const CString definition = Dlg().m_workingDefinitions[oldName];
        const int nId = Dlg().GetId(oldName);
        Dlg().RemoveName(oldName);
        Dlg().SetDefinition(name, definition);
        Dlg().SetId(name, nId);
        Dlg().m_list.DeleteString(Dlg().m_list.GetCurSel());
        ShowNewRow(name, definition, nId);
        Dlg().OnNameChanged(oldName, name);
    }
};

class CConfigObjectsDlgDeleteCmd : public CConfigObjectsDlgChangeNameCmd {
public:
    using CConfigObjectsDlgChangeNameCmd::CConfigObjectsDlgChangeNameCmd;
    void Execute() override
    {
        const CString name = Dlg().GetSelectedName();
        // The index is kept because the neighbour to select next is worked out from it after the
        // row is gone.
        const int row = Dlg().m_list.GetCurSel();
        Dlg().RemoveName(name);
        Dlg().m_list.DeleteString(row);
        const int count = Dlg().m_list.GetCount();
        // The row that moved up into the gap is selected, or the new last one. Deleting row 2 of
        // rows 0 to 2 leaves a count of 2 and selects row 1; deleting row 0 selects the new row 0.
        // An emptied list has no selection.
        if (count > 0)
            Dlg().m_list.SetCurSel(row < count ? row : count - 1);
        Dlg().RefreshAfterChange();
        Dlg().OnNameDeleted(name);
    }
};

// The dialog's buttons.
const SCmdRow<CConfigObjectsDlg> kButtons[] = {
    {IDC_CONFIG_OBJECTS_NEW, &Make<CConfigObjectsDlgNewCmd>},
    {IDC_CONFIG_OBJECTS_DUPLICATE, &Make<CConfigObjectsDlgCloneCmd>},
    {IDC_CONFIG_OBJECTS_UPDATE, &Make<CConfigObjectsDlgEditCmd>},
    {IDC_CONFIG_OBJECTS_RENAME, &Make<CConfigObjectsDlgRenameCmd>},
    {IDC_CONFIG_OBJECTS_DELETE, &Make<CConfigObjectsDlgDeleteCmd>},
};

// Makes a fresh command object for each click or state update, so commands keep nothing between
// calls. Both callers test the pointer before using it.
std::unique_ptr<CCmdBase> MakeCmd(CConfigObjectsDlg* pDlg, UINT nID)
{
    return NewCmdFromTable<CConfigObjectsDlg>(kButtons, pDlg, nID);
}

// The button's caption with the noun: "&New..." reads "&New <noun>...".
CString WithNoun(CString caption, const CString& noun)
{
    // Trimmed first, because blanks after the dots would hide them from the test on the last three
    // characters.
    caption.Trim();
    const BOOL bDots = caption.Right(3) == "...";
    if (bDots)
        caption = caption.Left(caption.GetLength() - 3);
    return caption + " " + noun + (bDots ? "..." : "");
}

// The static text just before the control in the dialog's order, or null.
CWnd* LabelBefore(CWnd& dlg, int nID)
{
    // The window just before in the Z-order is the control that precedes this one in the dialog
    // template, so a label must stand directly before its control there. The result is null for a
    // missing control or for the first one.
    CWnd* pCtrl = dlg.GetDlgItem(nID);
    return pCtrl ? pCtrl->GetNextWindow(GW_HWNDPREV) : nullptr;
}

// The width a push button needs to show its caption whole: the text in the button's font (without
// the mnemonic's "&") and a margin of four dialog units either side.
int NeededButtonWidth(CWnd& dlg, CWnd& button)
{
    CString text;
    button.GetWindowText(text);
    // A doubled "&" stands for a real one and is parked as \x01 while the single mnemonic marks
    // are removed. "R&&D &List" becomes "R&D List", which is the text as drawn.
    text.Replace("&&", "\x01");
    text.Remove('&');
    text.Replace('\x01', '&');
    CClientDC dc(&button);
    // A new device context has the system font selected, so measuring without this would give the
    // width in the wrong font. The old font is put back before the context is released.
    CFont* pOld = dc.SelectObject(button.GetFont());
    const int cx = dc.GetTextExtent(text).cx;
    dc.SelectObject(pOld);
    // The 8 units are both margins together. MapDialogRect turns them into pixels by the dialog's
    // font, so the window passed in must be a CDialog.
    CRect margin(0, 0, 8, 0);
    static_cast<CDialog&>(dlg).MapDialogRect(&margin);
    return cx + margin.Width();
}

bool IsPushButton(CWnd& w)
{
    // The low four bits of the style hold the button type. Check boxes, radio buttons and group
    // boxes share the window class "Button" and are ruled out by it.
    const DWORD type = w.GetStyle() & 0x0F;
    return w.GetClassName().CompareNoCase("Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// Captions lengthened by the kind's noun ("&Duplicate Configuration...") are not cut off: the
// column of command buttons widens to the longest and the dialog with it; what stands right of the
// column's left edge, and the row of OK, Cancel and Help, moves along; texts across the dialog
// widen.
void FitCommandButtons(CWnd& dlg, std::initializer_list<int> ids)
{
    int current = 0, needed = 0;
    for (int id : ids)
        if (CWnd* pButton = dlg.GetDlgItem(id)) {
            CRect r;
            pButton->GetWindowRect(&r);
            // Both figures are maxima over the column, so all its buttons widen by one amount.
            // Widest now 75 and widest needed 98 gives a growth of 23; ids that the template lacks
            // are passed over.
            current = std::max(current, int(r.Width()));
            needed = std::max(needed, NeededButtonWidth(dlg, *pButton));
        }
    const int grow = needed - current;
    // Nothing is ever narrowed: when the captions fit already, the layout stays as the template
    // has it.
    if (grow <= 0)
        return;
    CRect column;
    // The first id stands for the whole column, whose left edge decides below which controls move.
    if (CWnd* pFirst = dlg.GetDlgItem(*ids.begin())) {
        pFirst->GetWindowRect(&column);
        dlg.ScreenToClient(&column);
    }
    for (CWnd* pChild = dlg.GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow(GW_HWNDNEXT)) {
        CRect r;
        pChild->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        const bool inColumn = std::find(ids.begin(), ids.end(), pChild->GetDlgCtrlID()) != ids.end();
        // Column buttons are tested first, since they also satisfy the next test and would be
        // moved instead of widened. With the column at 200 and a growth of 23, a control at 210
        // moves to 233, a text from 10 to 280 widens to 303, and a list ending at 190 stays. Push
        // buttons left of the column, such as OK, move too.
        if (inColumn)
            r.right += grow;
        else if (r.left >= column.left || IsPushButton(*pChild))
            r.OffsetRect(grow, 0);
        else if (r.right > column.left)
            r.right += grow;
        else
            continue;
        pChild->MoveWindow(&r, FALSE);
    }
    CRect window;
    dlg.GetWindowRect(&window);
    // The outer width grows by the same amount as the contents, so the right margin keeps its
    // size. The top left corner stays in place.
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() + grow, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

// The window's own text is the format, so this works once per window: afterwards the %s has been
// replaced. A null window is accepted, which lets callers pass the result of LabelBefore directly.
void FormatWindowText(CWnd* pWnd, const CString& arg)
{
    if (!pWnd)
        return;
    CString format, text;
    pWnd->GetWindowText(format);
    text.Format(format, (LPCTSTR)arg);
    pWnd->SetWindowText(text);
}
}  // namespace

IMPLEMENT_DYNAMIC(CConfigObjectsDlg, CMyDialog)

BEGIN_MESSAGE_MAP(CConfigObjectsDlg, CMyDialog)
    ON_COMMAND_RANGE(IDC_CONFIG_OBJECTS_DUPLICATE, IDC_CONFIG_OBJECTS_RENAME, &CConfigObjectsDlg::OnCommandRange)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_CONFIG_OBJECTS_DUPLICATE, IDC_CONFIG_OBJECTS_RENAME,
                               &CConfigObjectsDlg::OnUpdateCommandRange)
    ON_LBN_DBLCLK(IDC_CONFIG_OBJECTS_LIST, &CConfigObjectsDlg::OnListDblClk)
    ON_LBN_SELCHANGE(IDC_CONFIG_OBJECTS_LIST, &CConfigObjectsDlg::OnListSelChange)
END_MESSAGE_MAP()

CConfigObjectsDlg::CConfigObjectsDlg(void* pOwner, UINT nIDTemplate, CWnd* pParent, LPARAM lUser)
    : CMyDialog(nIDTemplate, pParent), m_pOwnerContext(pOwner), m_lUser(lUser)
{}

CConfigObjectsDlg::~CConfigObjectsDlg() = default;

// Must run before the dialog opens, because OnInitDialog reads these members. The working maps and
// the lists of fixed and undeletable names are not set here.
void CConfigObjectsDlg::ConfigureFrom(const CConfigObjectMapMgr& mgr)
{
    const CConfigObjectListOptions& o = mgr.m_listOptions;
    m_pObjectClass = o.pObjectClass;
    m_pfnDefaultDefinition = mgr.m_pfnDefaultDefinition;
    // The names may hold terms ("~VAT~ Codes"); the caption, labels and prompts show them as the
    // user calls them.
    m_strKindName = ExpandTerms(mgr.m_strKindName);
    m_strPluralName = ExpandTerms(mgr.m_strPluralName);
    m_strButtonNoun = o.strButtonNoun;
    m_strCaptionFormat = o.strCaptionFormat;
    m_nMaxCount = o.nMaxCount;
    m_bEditingDisabled = o.bEditingDisabled;
    m_bListFixed = o.bListFixed;
    m_bWideCharSet = o.bWideCharSet;
    m_bPlainList = o.bPlainList;
    m_strSummaryHeading = o.strSummaryHeading;
}

void CConfigObjectsDlg::ShowSummaryColumn()
{
    // The names keep the left part of the list, the summaries start at the stop, under their
    // heading; the list's label becomes the names' heading.
    constexpr int kStopDlgUnits = 110;
    CWnd* pLabel = LabelBefore(*this, IDC_CONFIG_OBJECTS_LIST);
    if (!pLabel || !m_list.GetSafeHwnd())
        return;
    CArray<int, int> stops;
    stops.Add(kStopDlgUnits);
    m_list.SetOwnedTabStops(stops);
    // The same stop goes to the list in dialog units and is converted to pixels here, so the
    // heading lines up with the summaries under it.
    CRect stop(0, 0, kStopDlgUnits, 0);
    MapDialogRect(&stop);
    CRect label, list;
    pLabel->GetWindowRect(&label);
    ScreenToClient(&label);
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    // The rows' text starts after the room for a picture, inside the list's frame.
    const int x = list.left + ::GetSystemMetrics(SM_CXEDGE) + CMyListBox::OWNED_PICTURE_ROOM + stop.Width();
    // The label is cut off at the start of the column, so that it does not lie over the new
    // heading beside it.
    pLabel->MoveWindow(label.left, label.top, x - label.left, label.Height());
    m_summaryHeading.CreateEx(0, "STATIC", m_strSummaryHeading, WS_CHILD | WS_VISIBLE | SS_LEFT,
                              CRect(x, label.top, list.right, label.bottom), this, IDC_STATIC);
    // A window created in code does not take over the dialog's font by itself.
    m_summaryHeading.SetFont(GetFont());
    // Places the heading directly after the label and so before the list in the Z-order. From here
    // on LabelBefore finds this heading for the list, not the label.
    m_summaryHeading.SetWindowPos(pLabel, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CConfigObjectsDlg::OnInitDialog()
{
    // Set before the base class runs the first data exchange, which attaches the list control.
    m_list.m_bOwnsItems = !m_bPlainList;
    if (m_pObjectClass) {
        // The edit object stays null when the class cannot be created or is not a CConfigObject.
        // New, Duplicate and Update are then disabled and no summaries are shown; Rename and
        // Delete still work.
        m_pEditObject.reset(dynamic_cast<CConfigObject*>(m_pObjectClass->CreateObject()));
        if (m_pEditObject)
            OnEditObjectCreated();
    }
    CMyDialog::OnInitDialog();

    // Decided before any row is added, because AddRow works out summaries only when this is set.
    m_bSummariesShown = KindGivesSummaries();
    if (!m_bSummariesShown) {
        if (CWnd* pSummary = GetDlgItem(IDC_CONFIG_OBJECTS_SUMMARY)) {
            if (CWnd* pLabel = LabelBefore(*this, IDC_CONFIG_OBJECTS_SUMMARY))
                pLabel->ShowWindow(SW_HIDE);
            pSummary->ShowWindow(SW_HIDE);
        }
    } else {
        FormatWindowText(LabelBefore(*this, IDC_CONFIG_OBJECTS_SUMMARY), LowerCaseInSentence(m_strKindName));
    }

    CString format = m_strCaptionFormat;
    // Without a caption format of its own, the kind uses the template's caption as the format for
    // the plural name.
    if (format.IsEmpty())
        GetWindowText(format);
    CString caption;
    caption.Format(format, (LPCTSTR)m_strPluralName);
    SetCaption(caption);
    // Must come before ShowSummaryColumn, which puts its heading between this label and the list.
    // The column in turn must exist before the rows are added, since AddRow appends the summary
    // text only when the heading window is there.
    FormatWindowText(LabelBefore(*this, IDC_CONFIG_OBJECTS_LIST), LowerCaseInSentence(m_strPluralName));
    if (m_bSummariesShown && !m_strSummaryHeading.IsEmpty() && !m_bPlainList)
        ShowSummaryColumn();

    // The note is filled in only when some names may not be deleted, and hidden otherwise.
    if (CWnd* pNote = GetDlgItem(IDC_CONFIG_OBJECTS_NOTE)) {
        if (m_undeletableNames.GetSize() > 0)
            FormatWindowText(pNote, LowerCaseInSentence(m_strPluralName));
        else
            pNote->ShowWindow(SW_HIDE);
    }

    if (!m_strButtonNoun.IsEmpty())
        for (int id : {IDC_CONFIG_OBJECTS_NEW, IDC_CONFIG_OBJECTS_DUPLICATE, IDC_CONFIG_OBJECTS_UPDATE,
                       IDC_CONFIG_OBJECTS_RENAME, IDC_CONFIG_OBJECTS_DELETE})
            if (CWnd* pButton = GetDlgItem(id)) {
                CString text;
                pButton->GetWindowText(text);
                pButton->SetWindowText(WithNoun(text, m_strButtonNoun));
            }
    // Called after the nouns are added, as it measures the captions that the buttons have at that
    // moment.
    FitCommandButtons(*this, {IDC_CONFIG_OBJECTS_NEW, IDC_CONFIG_OBJECTS_DUPLICATE, IDC_CONFIG_OBJECTS_UPDATE,
                              IDC_CONFIG_OBJECTS_RENAME, IDC_CONFIG_OBJECTS_DELETE});

    // The map hands out its entries in no particular order, so the order of the rows is left to
    // the list.
    POSITION pos = m_workingDefinitions.GetStartPosition();
    while (pos) {
        CString name, definition;
        m_workingDefinitions.GetNextAssoc(pos, name, definition);
        AddRow(name, definition, GetId(name));
    }
    // The row to select is searched for only after all rows are in, as a later insertion could
    // shift its index. Without a name to preselect, or when it is not found, the first row is
    // taken; -1 leaves an empty list without a selection.
    int select = m_list.GetCount() > 0 ? 0 : -1;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (!m_strPreselect.IsEmpty() && GetRowName(i) == m_strPreselect) {
            select = i;
            break;
        }
    }
    m_list.SetCurSel(select);
    m_list.SetFocus();
    RefreshAfterChange();
    // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
    // first control.
    return FALSE;
}

void CConfigObjectsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The exchange runs again whenever data is saved, but a control may be attached only once,
    // hence the test of the handle.
    if (!m_list.GetSafeHwnd()) {
        DDX_Control(pDX, IDC_CONFIG_OBJECTS_LIST, m_list);
        m_list.SetFont(GetToolkitFont());
    }
    // The summary control is optional, so that a derived dialog's template can leave it out.
    if (!m_summary.GetSafeHwnd() && GetDlgItem(IDC_CONFIG_OBJECTS_SUMMARY))
        DDX_Control(pDX, IDC_CONFIG_OBJECTS_SUMMARY, m_summary);
    // The name is copied while the list window still exists, so that it can be read after the
    // dialog has closed.
    if (pDX->m_bSaveAndValidate)
        m_strSelected = GetSelectedName();
}

BOOL CConfigObjectsDlg::KindGivesSummaries()
{
    if (!m_pEditObject)
        return FALSE;
    // A plain object that already has a summary settles the question without going through the
    // definitions.
    if (!m_pEditObject->GetSummary().IsEmpty())
        return TRUE;
    // A plain new object may have nothing to sum up (a style without effects) while the
    // kind's objects do.
    BOOL bGives = FALSE;
    for (POSITION pos = m_workingDefinitions.GetStartPosition(); pos && !bGives;) {
        CString name, definition;
        m_workingDefinitions.GetNextAssoc(pos, name, definition);
        OnBeforeLoadEditObject(name);
        // An empty stored definition means the default, so the object is loaded with that text
        // instead.
        m_pEditObject->LoadFromString(definition.IsEmpty() ? GetDefinition(name) : definition);
        bGives = !m_pEditObject->GetSummary().IsEmpty();
    }
    // The loop leaves the contents of a listed object behind, which are cleared here.
    m_pEditObject->Reset();
    return bGives;
}

CString CConfigObjectsDlg::GetSelectedName()
{
    // Before the list is attached or after it is destroyed the answer is an empty name, the same
    // as for no selection.
    if (!m_list.GetSafeHwnd())
        return CString();
    const int sel = m_list.GetCurSel();
    if (sel < 0)
        return CString();
    return GetRowName(sel);
}

CString CConfigObjectsDlg::GetRowName(int row)
{
    CString text;
    m_list.GetText(row, text);
    // The summary must be cut off before the "*" is looked for, because the mark stands between
    // name and tab. "Standard*", a tab and "Bold" becomes "Standard*" and then, for an undeletable
    // name, "Standard".
    if (m_summaryHeading.GetSafeHwnd() && text.Find('\t') >= 0)
        text = text.Left(text.Find('\t'));
    // Only a marked row loses its "*": in lists of bare names a name may end with one.
    if (text.Right(1) == "*") {
        const CString name = text.Left(text.GetLength() - 1);
        if (m_bListFixed || IsUndeletable(name))
            return name;
    }
    return text;
}

CString CConfigObjectsDlg::GetDefinition(const CString& name) const
{
    CString definition;
    m_workingDefinitions.Lookup(name, definition);
    // A missing entry and an empty one are treated alike. The default text is only returned, not
    // stored, so the map keeps its empty entry.
    if (definition.IsEmpty() && m_pfnDefaultDefinition)
        definition = m_pfnDefaultDefinition(name, m_pOwnerContext, m_lUser);
    return definition;
}

int CConfigObjectsDlg::GetId(const CString& name) const
{
    // Lookup leaves the variable alone when the name is missing, so -1 stands for no id.
    int nId = -1;
    m_workingIds.Lookup(name, nId);
    return nId;
}

BOOL CConfigObjectsDlg::NameExists(const CString& name) const
{
    // The map's own lookup tells upper from lower case and would miss "vat" beside "VAT", so every
    // key is compared.
    POSITION pos = m_workingDefinitions.GetStartPosition();
    while (pos) {
        CString key, value;
        m_workingDefinitions.GetNextAssoc(pos, key, value);
        if (key.CompareNoCase(name) == 0)
            return TRUE;
    }
    return FALSE;
}

// Clears the name from all three maps but leaves its row in the list, which the caller must delete
// itself.
void CConfigObjectsDlg::RemoveName(const CString& name)
{
    m_workingDefinitions.RemoveKey(name);
    m_workingIds.RemoveKey(name);
    m_summaries.RemoveKey(name);
}

BOOL CConfigObjectsDlg::IsUndeletable(const CString& name) const
{
    return ContainsNoCase(m_undeletableNames, name);
}

BOOL CConfigObjectsDlg::IsFixed(const CString& name) const
{
    return ContainsNoCase(m_fixedNames, name);
}

LPCTSTR CConfigObjectsDlg::GetNameChars() const
{
    return m_bWideCharSet ? CONFIG_OBJECT_WIDE_NAME_CHARS : CONFIG_OBJECT_NAME_CHARS;
}

int CConfigObjectsDlg::AddRow(const CString& name, const CString& definition, int nId)
{
    CString text = name;
    if (m_bListFixed || IsUndeletable(name))
        text += "*";
    if (m_bSummariesShown && m_pEditObject) {
        // Working out the summary overwrites the edit object. A command must therefore have saved
        // the definition and taken the id before it adds the row.
        OnBeforeLoadEditObject(name);
        m_pEditObject->LoadFromString(definition.IsEmpty() ? GetDefinition(name) : definition);
        // Kept by name, so that a change of selection can show the summary without loading the
        // object again.
        m_summaries.SetAt(name, m_pEditObject->GetSummary());
        if (m_summaryHeading.GetSafeHwnd())
            text += "\t" + m_pEditObject->GetSummary();
    }
    const int row = m_list.AddItem(text);
    // The id travels with the row as its item data. A negative index means that the row was not
    // added, and there is nothing to attach it to.
    if (row >= 0)
        m_list.SetItemData(row, DWORD_PTR(nId));
    RefreshCount();
    return row;
}

void CConfigObjectsDlg::RefreshCount()
{
    if (GetDlgItem(IDC_CONFIG_OBJECTS_COUNT))
        SetDlgItemText(IDC_CONFIG_OBJECTS_COUNT,
                       LowerCaseInSentence(FormatQuantity(m_list.GetCount(), m_strKindName, m_strPluralName)));
}

void CConfigObjectsDlg::RefreshSummary()
{
    if (!m_bSummariesShown || !GetDlgItem(IDC_CONFIG_OBJECTS_SUMMARY))
        return;
    CString summary;
    const CString name = GetSelectedName();
    // Without a selected name the text stays empty, which clears the summary of the row selected
    // before.
    if (!name.IsEmpty())
        m_summaries.Lookup(name, summary);
    SetDlgItemText(IDC_CONFIG_OBJECTS_SUMMARY, summary);
}

void CConfigObjectsDlg::RefreshAfterChange()
{
    UpdateControlStates();
    RefreshCount();
    RefreshSummary();
}

void CConfigObjectsDlg::OnCommandRange(UINT nID)
{
    // ExecuteIfEnabled tests the command's conditions again, which matters because a double-click
    // gets here without passing through a button that might be disabled.
    if (std::unique_ptr<CCmdBase> pCmd = MakeCmd(this, nID))
        pCmd->ExecuteIfEnabled();
    UpdateControlStates();
}

void CConfigObjectsDlg::OnUpdateCommandRange(CCmdUI* pCmdUI)
{
    if (std::unique_ptr<CCmdBase> pCmd = MakeCmd(this, pCmdUI->m_nID))
        pCmd->UpdateCmdUI(pCmdUI);
}

void CConfigObjectsDlg::OnListDblClk()
{
    // A double-click takes the same way as the Update button, so it does nothing on a fixed name
    // or when editing is disabled.
    OnCommandRange(IDC_CONFIG_OBJECTS_UPDATE);
}

void CConfigObjectsDlg::OnListSelChange()
{
    // The number of rows has not changed, so unlike RefreshAfterChange this leaves the count
    // alone.
    UpdateControlStates();
    RefreshSummary();
}

namespace {
// Picks the dialog class by the manager's real type and falls back to the plain dialog. The new
// dialog is returned as a raw pointer and is not deleted here.
CConfigObjectListDlg* MakeStockListDialog(CConfigObjectMapMgr& mgr, void* pOwner)
{
    CConfigObjectsDlg* pDlg = nullptr;
    // A database's own kinds are listed bound to their document.
    if (auto* pDocMgr = dynamic_cast<CRegDocConfigObjectMapMgr*>(&mgr))
        pDlg = new CRegDocConfigObjectsDlg(pDocMgr->GetObjectKind(), pDocMgr->GetDoc(), pOwner, IDD_CONFIG_OBJECTS,
                                           AfxGetMainWnd());
    else if (auto* pRegMgr = dynamic_cast<CRegConfigObjectMapMgr*>(&mgr))  // and a register's to their register
        pDlg = new CRegConfigObjectsDlg(pRegMgr->m_pReg, pOwner, IDD_CONFIG_OBJECTS, AfxGetMainWnd());
    else
        pDlg = new CConfigObjectsDlg(pOwner, IDD_CONFIG_OBJECTS, AfxGetMainWnd());
    // All three dialogs get their names and options the same way, after construction and before
    // the caller runs them.
    pDlg->ConfigureFrom(mgr);
    return pDlg;
}
}  // namespace

void InstallConfigObjectListDialogs()
{
    // Only the function is registered; a dialog is made when the factory is called. This has to
    // run before the first stock list is opened.
    SetConfigObjectListDlgFactory(MakeStockListDialog);
}
