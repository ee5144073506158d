// Map: the exchange and Init; the notifications; choosing a built-in frame; showing and
// reading the line, sides and corner; enabled states; the preview.
#include "forms/window/FrameCtrls.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/WindowDC.h"

#include "resources/docforms/ids/DocForms.h"
#include "resources/toolkit/ToolkitPictures.h"

#include "foundation/Measurement.h"
#include "foundation/NumberText.h"
#include "foundation/Terms.h"
#include "foundation/window/ToolkitGlobals.h"

#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"
#include "ui/controls/ListBoxOrComboBox.h"

#include "forms/FramePictures.h"

#include <algorithm>

namespace {

// The corners in the order the position box lists them. The gravity is stored with each item, so
// this order may differ from that of CFrame's corner array.
constexpr int kCornerGravities[4] = {gravNorthWest, gravNorthEast, gravSouthWest, gravSouthEast};

// The gravity is an index into the name table, 0 to 8; anything outside gives an empty string.
// Whether American spelling applies is found by expanding a known term and looking at the result,
// and only the centre's name depends on it.
CString PositionName(int gravity)
{
    const BOOL bUS = ExpandTerms("~Centre~") == "Center";
    static const char* const names[] = {"Centre",     "North",      "South",      "East",      "West",
                                        "North-East", "North-West", "South-East", "South-West"};
    if (gravity == gravCentre && bUS)
        return "Center";
    return gravity >= 0 && gravity <= 8 ? names[gravity] : "";
}

// Adds the sign only where the decimal's own text lacks it: "50" becomes "50%", and "50%" stays as
// it is.
CString PercentText(const CDecimal& value)
{
    CString text = value.ToString();
    if (text.IsEmpty() || text[text.GetLength() - 1] != '%')
        text += "%";
    return text;
}

// A field added to CCorner has to be compared here as well. Otherwise CornersDiffer would miss
// corners that differ only in that field, the separate-corners box would come up unticked, and the
// next ReadCorner would copy the north-west corner over the others.
BOOL SameCorner(const CFrame::CCorner& a, const CFrame::CCorner& b)
{
    return a.style == b.style && a.colour == b.colour && a.size == b.size && a.gapX == b.gapX && a.gapY == b.gapY &&
           a.padX == b.padX && a.padY == b.padY && a.magnification == b.magnification && a.fade == b.fade &&
           a.transparent == b.transparent;
}

// Sorts a copy of the names without regard to case and adds them in that order. Nothing is cleared
// first, so callers check that the box is empty.
void FillSorted(CComboBox* combo, const CStringArray& names)
{
    std::vector<CString> sorted;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        sorted.push_back(names[i]);
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& s : sorted)
        combo->AddString(s);
}

}  // namespace

// Null without a host, or when the host's dialog lacks the control. The helpers below rest on
// this, so the same code can serve a dialog that carries only some of the frame controls.
CWnd* CFrameCtrls::Item(int id) const
{
    return m_pHost ? m_pHost->GetDlgItem(id) : nullptr;
}

// A missing control reads the same as an empty one.
CString CFrameCtrls::GetText(int id) const
{
    CString text;
    if (CWnd* w = Item(id))
        w->GetWindowText(text);
    return text;
}

// Windows sends EN_CHANGE for an edit box while SetWindowText is still running, so OnCommand can
// be entered from inside this call. That is what m_nBusy guards against.
void CFrameCtrls::SetText(int id, const CString& text)
{
    if (CWnd* w = Item(id))
        w->SetWindowText(text);
}

// Only BST_CHECKED counts, so an indeterminate box reads as unticked, and so does a missing host.
BOOL CFrameCtrls::IsChecked(int id) const
{
    return m_pHost && m_pHost->IsDlgButtonChecked(id) == BST_CHECKED;
}

void CFrameCtrls::SetChecked(int id, BOOL bCheck)
{
    if (m_pHost && Item(id))
        m_pHost->CheckDlgButton(id, bCheck ? BST_CHECKED : BST_UNCHECKED);
}

void CFrameCtrls::Enable(int id, BOOL bEnable)
{
    if (CWnd* w = Item(id))
        w->EnableWindow(bEnable);
}

// ---- Exchange and set-up ---------------------------------------------------------------------------

void CFrameCtrls::DoDataExchange(CDataExchange* pDX, CFrame& frame)
{
    // The colour buttons and picture boxes are exchanged in both directions and before the rest,
    // because the filling below tests the boxes' window handles.
    DDX_ColourButton(pDX, IDC_FRAME_LINE_COLOUR, m_lineColour,
                     "~Colour~ to be used with this line of the frame's edge. Note, this may have no effect when used "
                     "with lines made up of externally defined pictures.",
                     "Default");
    DDX_ColourButton(pDX, IDC_FRAME_CORNER_COLOUR, m_cornerColour, "~Colour~ of this corner.", "Default");
    DDX_MyComboBox(pDX, IDC_FRAME_LINE_TILING, m_tiling);
    DDX_MyComboBox(pDX, IDC_FRAME_CORNER_POS, m_position);
    // Towards the controls, this only fills empty lists and takes a copy of the frame. Showing the
    // frame is left to Init, which has to run afterwards because it compares m_frame with the
    // built-in frames.
    if (!pDX->m_bSaveAndValidate) {
        ++m_nBusy;
        // The order of the entries is the tiling value: 0 not tiled, 1 whole tiles, 2 tiled.
        // ShowLine and ReadLine use the list index as the value, so entries must not be reordered.
        if (m_tiling.GetSafeHwnd() && !m_tiling.GetCount()) {
            CStringArray labels;
            CArray<int, int> pictures;
            for (const char* label : {"Not Tiled", "Tiled (Whole)", "Tiled"})
                labels.Add(label);
            for (int picture : {PIC_TILING_NONE, PIC_TILING_WHOLE, PIC_TILING_ALL})
                pictures.Add(picture);
            CFillItemsDescriptor items;
            items.pStrings = &labels;
            items.pImages = &pictures;
            m_tiling.FillItems(items);
        }
        if (m_position.GetSafeHwnd() && !m_position.GetCount()) {
            CStringArray labels;
            CArray<int, int> pictures;
            CUIntArray data;
            // The gravity goes along as item data because the list index, 0 to 3, is not a
            // gravity. ShowCorner and OnCommand both go by that data.
            for (int g : kCornerGravities) {
                labels.Add(PositionName(g));
                pictures.Add(PIC_POS_CENTRE + g);  // the compass pictures follow the positions' order
                data.Add(UINT(g));
            }
            CFillItemsDescriptor items;
            items.pStrings = &labels;
            items.pImages = &pictures;
            items.pDataIndexes = &data;
            m_position.FillItems(items);
        }
        // The border and corner style lists: the style pictures beside the program, and the
        // shapes.
        if (auto* style = static_cast<CComboBox*>(Item(IDC_FRAME_LINE_STYLE)); style && !style->GetCount()) {
            CStringArray styles;
            ListBorderStyles(styles);
            FillSorted(style, styles);
        }
        if (auto* style = static_cast<CComboBox*>(Item(IDC_FRAME_CORNER_STYLE)); style && !style->GetCount()) {
            CStringArray styles;
            ListCornerStyles(styles);
            FillSorted(style, styles);
        }
        // From here on edits go to this working copy; the caller's frame changes only when an
        // exchange runs in the other direction.
        m_frame = frame;
        --m_nBusy;
        return;
    }
    // Only the line and corner on display need reading. The others were stored in m_frame when the
    // selection moved off them.
    ReadLine();
    ReadSides();
    ReadCorner();
    frame = m_frame;
}

// Shows the working frame as a built-in one if it equals one, and otherwise as a customised one.
// Notifications are held off throughout, and the enabled states and preview are brought up to date
// once at the end.
void CFrameCtrls::Init()
{
    ++m_nBusy;
    if (auto* names = static_cast<CComboBox*>(Item(IDC_FRAME_STANDARD_NAME)); names && !names->GetCount())
        for (int i = 0; i < GetBuiltInFrameCount(); ++i)
            names->AddString(GetBuiltInFrameName(i));
    int found = -1;
    // Stops at the first match, so among equal built-in frames the lowest index gives the name.
    for (int i = 0; i < GetBuiltInFrameCount() && found < 0; ++i)
        if (GetBuiltInFrame(i).IsEqual(m_frame))
            found = i;
    if (found >= 0) {
        SetChecked(IDC_FRAME_STANDARD, TRUE);
        SetChecked(IDC_FRAME_CUSTOMISED, FALSE);
        if (auto* names = static_cast<CComboBox*>(Item(IDC_FRAME_STANDARD_NAME)))
            names->SetCurSel(found);
        // ChooseStandard does the showing for a built-in frame; the other branch goes through the
        // same steps itself.
        ChooseStandard(GetBuiltInFrameName(found));
    } else {
        SetChecked(IDC_FRAME_STANDARD, FALSE);
        SetChecked(IDC_FRAME_CUSTOMISED, TRUE);
        // m_nLine counts from 0 and the number box from 1, so index 0 goes with "1".
        m_nLine = 0;
        SetText(IDC_FRAME_LINE_NUMBER, "1");
        ShowLine();
        ShowSides();
        m_nCorner = gravNorthWest;
        ShowCorner();
        ShowSeparately();
        m_strStandard.Empty();
    }
    // Set to zero rather than stepped down, so Init must not be called while another busy section
    // is open.
    m_nBusy = 0;
    UpdateEnabled();
    RedrawPreview();
}

void CFrameCtrls::ChooseStandard(const CString& name)
{
    m_strStandard = name;
    if (!name.IsEmpty()) {
        const int index = FindBuiltInFrame(name);
        if (index >= 0)
            m_frame = GetBuiltInFrame(index);
        // A count rather than a flag, so this section can run inside Init, which has already
        // raised it, without ending Init's own protection.
        ++m_nBusy;
        m_nCorner = gravNorthWest;
        m_nLine = 0;
        SetText(IDC_FRAME_LINE_NUMBER, "1");
        ShowLine();
        ShowSides();
        ShowCorner();
        ShowSeparately();
        --m_nBusy;
    }
    UpdateEnabled();
    RedrawPreview();
}

// ---- Notifications ------------------------------------------------------------------------------

BOOL CFrameCtrls::OnCommand(WPARAM wParam, LPARAM)
{
    // The result tells the host whether the id belongs to this block, not whether anything was
    // done: a notification ignored while busy still gives TRUE.
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const BOOL bText = code == EN_CHANGE, bSel = code == CBN_SELCHANGE, bClick = code == BN_CLICKED;
    switch (id) {
    case IDC_FRAME_LINE_NUMBER:
        if (bText && !m_nBusy) {
            int n = 0;
            if (StrToInt(GetText(id), n) && n >= 1 && n <= CFrame::LINE_COUNT && n != m_nLine + 1) {
                // ReadLine stores the controls into the line m_nLine still refers to. Moving the
                // index first would write the old line's values over the new one.
                ReadLine();
                m_nLine = n - 1;
                ++m_nBusy;
                ShowLine();
                --m_nBusy;
            }
        }
        return TRUE;
    case IDC_FRAME_LINE_SIZE:
    case IDC_FRAME_LINE_TILING:
    case IDC_FRAME_LINE_STYLE:
    case IDC_FRAME_LINE_MAG:
    case IDC_FRAME_LINE_FADE:
    case IDC_FRAME_LINE_COLOUR:
    case IDC_FRAME_LINE_DPI:
    case IDC_FRAME_LINE_STRETCH:
    case IDC_FRAME_LINE_TRANSPARENT:
        // Each edit goes into m_frame at once, so the enabled states and the preview follow the
        // typing.
        if ((bText || bSel || bClick) && !m_nBusy) {
            ReadLine();
            RedrawPreview();
        }
        return TRUE;
    case IDC_FRAME_TOP:
    case IDC_FRAME_RIGHT:
    case IDC_FRAME_BOTTOM:
    case IDC_FRAME_LEFT:
    case IDC_FRAME_PAD_X:
    case IDC_FRAME_PAD_Y:
        if ((bText || bClick) && !m_nBusy) {
            ReadSides();
            RedrawPreview();
        }
        return TRUE;
    case IDC_FRAME_CORNER_POS:
        // While the corners are not set separately the position is not followed, because
        // north-west has to stay the current corner then.
        if (bSel && !m_nBusy && IsChecked(IDC_FRAME_CORNER_SEPARATELY)) {
            const int sel = m_position.GetSafeHwnd() ? m_position.GetCurSel() : -1;
            // No selection counts as the current corner, so nothing moves.
            const int chosen = sel >= 0 ? int(m_position.GetItemData(sel)) : m_nCorner;
            if (chosen != m_nCorner) {
                ReadCorner();
                m_nCorner = chosen;
                ++m_nBusy;
                ShowCorner();
                --m_nBusy;
            }
        }
        return TRUE;
    case IDC_FRAME_CORNER_SEPARATELY:
        if (bClick && !m_nBusy) {
            // Ticking and unticking both return to north-west and make all four corners equal. The
            // index must be north-west while the box is unticked: with north-east current,
            // ReadCorner would store an edit there and then copy the unedited north-west corner
            // over it.
            m_nCorner = gravNorthWest;
            CopyNorthWestToOthers();
            ++m_nBusy;
            ShowCorner();
            --m_nBusy;
            UpdateEnabled();
            RedrawPreview();
        }
        return TRUE;
    case IDC_FRAME_CORNER_SIZE:
    case IDC_FRAME_CORNER_GAP_X:
    case IDC_FRAME_CORNER_GAP_Y:
    case IDC_FRAME_CORNER_PAD_X:
    case IDC_FRAME_CORNER_PAD_Y:
    case IDC_FRAME_CORNER_STYLE:
    case IDC_FRAME_CORNER_MAG:
    case IDC_FRAME_CORNER_FADE:
    case IDC_FRAME_CORNER_COLOUR:
    case IDC_FRAME_CORNER_TRANSPARENT:
        if ((bText || bSel || bClick) && !m_nBusy) {
            ReadCorner();
            RedrawPreview();
        }
        return TRUE;
    case IDC_FRAME_STANDARD_NAME:
        if (bSel && !m_nBusy && IsChecked(IDC_FRAME_STANDARD)) {
            auto* names = static_cast<CComboBox*>(Item(id));
            CString name;
            if (names && names->GetCurSel() >= 0)
                names->GetLBText(names->GetCurSel(), name);
            ChooseStandard(name);
        }
        return TRUE;
    case IDC_FRAME_STANDARD:
    case IDC_FRAME_CUSTOMISED:
        if (bClick && !m_nBusy) {
            if (IsChecked(IDC_FRAME_STANDARD)) {
                auto* names = static_cast<CComboBox*>(Item(IDC_FRAME_STANDARD_NAME));
                CString name;
                if (names && names->GetCurSel() >= 0) {
                    names->GetLBText(names->GetCurSel(), name);
                } else {
                    // With no name selected, standard mode starts from the first built-in frame,
                    // and the box is made to agree.
                    name = GetBuiltInFrameName(0);
                    if (names)
                        names->SetCurSel(0);
                }
                ChooseStandard(name);
            } else {
                m_strStandard.Empty();  // the working frame stays as it is, to be edited
            }
            // Needed for the customised branch; ChooseStandard has already done it for the other.
            UpdateEnabled();
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Showing and reading ----------------------------------------------------------------------

void CFrameCtrls::ShowLine()
{
    // This refers into m_frame itself. If a SetText below set off ReadLine, the line would be
    // overwritten half-way, for example with the dpi and fade of the line shown before. Callers
    // therefore keep m_nBusy raised, and the same goes for ShowSides and ShowCorner.
    const CFrame::CLine& line = m_frame.m_lines[m_nLine];
    SetText(IDC_FRAME_LINE_SIZE, MeasurementToText(line.width));
    // For a style that is not in the list FindStringExact returns -1, and SetCurSel(-1) clears the
    // selection.
    if (auto* style = static_cast<CComboBox*>(Item(IDC_FRAME_LINE_STYLE)))
        style->SetCurSel(style->FindStringExact(-1, line.style));
    m_lineColour.SetColour(line.colour);
    SetChecked(IDC_FRAME_LINE_STRETCH, line.stretch);
    SetChecked(IDC_FRAME_LINE_TRANSPARENT, line.transparent);
    // Values outside the three entries go to the nearest one: 5 selects entry 2, and -1 selects
    // entry 0.
    if (auto* tiling = static_cast<CComboBox*>(Item(IDC_FRAME_LINE_TILING)))
        tiling->SetCurSel(std::clamp(line.tiling, 0, 2));
    SetText(IDC_FRAME_LINE_DPI, IntToStr(line.dpi));
    SetText(IDC_FRAME_LINE_MAG, PercentText(line.magnification));
    SetText(IDC_FRAME_LINE_FADE, PercentText(line.fade));
    UpdateEnabled();
    RedrawPreview();
}

// Unlike ShowLine and ShowCorner, this leaves the enabled states and the preview to the caller.
void CFrameCtrls::ShowSides()
{
    SetChecked(IDC_FRAME_TOP, m_frame.m_top != 0);
    SetChecked(IDC_FRAME_RIGHT, m_frame.m_right != 0);
    SetChecked(IDC_FRAME_BOTTOM, m_frame.m_bottom != 0);
    SetChecked(IDC_FRAME_LEFT, m_frame.m_left != 0);
    SetText(IDC_FRAME_PAD_X, MeasurementToText(m_frame.m_padX));
    SetText(IDC_FRAME_PAD_Y, MeasurementToText(m_frame.m_padY));
}

void CFrameCtrls::ShowCorner()
{
    // m_nCorner holds a gravity, while the array has an order of its own, so the index has to be
    // translated.
    const CFrame::CCorner& c = m_frame.m_corners[CornerIndexOfGravity(m_nCorner)];
    if (m_position.GetSafeHwnd())
        for (int i = 0; i < m_position.GetCount(); ++i)
            if (int(m_position.GetItemData(i)) == m_nCorner)
                m_position.SetCurSel(i);
    SetText(IDC_FRAME_CORNER_SIZE, MeasurementToText(c.size));
    SetText(IDC_FRAME_CORNER_GAP_X, MeasurementToText(c.gapX));
    SetText(IDC_FRAME_CORNER_GAP_Y, MeasurementToText(c.gapY));
    SetText(IDC_FRAME_CORNER_PAD_X, MeasurementToText(c.padX));
    SetText(IDC_FRAME_CORNER_PAD_Y, MeasurementToText(c.padY));
    if (auto* style = static_cast<CComboBox*>(Item(IDC_FRAME_CORNER_STYLE)))
        style->SetCurSel(style->FindStringExact(-1, c.style));
    SetText(IDC_FRAME_CORNER_MAG, PercentText(c.magnification));
    SetText(IDC_FRAME_CORNER_FADE, PercentText(c.fade));
    m_cornerColour.SetColour(c.colour);
    SetChecked(IDC_FRAME_CORNER_TRANSPARENT, c.transparent);
    UpdateEnabled();
    RedrawPreview();
}

// Three comparisons are enough: if each of the others equals north-west, all four are equal.
BOOL CFrameCtrls::CornersDiffer() const
{
    const CFrame::CCorner& nw = m_frame.m_corners[CFrame::cornerNW];
    for (int k : {CFrame::cornerNE, CFrame::cornerSW, CFrame::cornerSE})
        if (!SameCorner(nw, m_frame.m_corners[k]))
            return TRUE;
    return FALSE;
}

void CFrameCtrls::ShowSeparately()
{
    // The tick is worked out from the corners and not kept in the frame, so corners that were set
    // separately but ended up equal show an unticked box.
    SetChecked(IDC_FRAME_CORNER_SEPARATELY, CornersDiffer());
}

void CFrameCtrls::CopyNorthWestToOthers()
{
    for (int k : {CFrame::cornerNE, CFrame::cornerSW, CFrame::cornerSE})
        m_frame.m_corners[k] = m_frame.m_corners[CFrame::cornerNW];
}

void CFrameCtrls::ReadLine()
{
    CFrame::CLine& line = m_frame.m_lines[m_nLine];
    // A size that cannot be parsed is replaced with a fresh decimal instead of leaving the earlier
    // width in force. The text in the box stays as typed.
    if (!ParseMeasurement(GetText(IDC_FRAME_LINE_SIZE), line.width))
        line.width = CDecimal(CDecimal::GENERIC_PLACES);
    // A missing box leaves the tiling alone, while a box without a selection means not tiled.
    if (auto* tiling = static_cast<CComboBox*>(Item(IDC_FRAME_LINE_TILING)))
        line.tiling = tiling->GetCurSel() >= 0 ? std::min(2, tiling->GetCurSel()) : 0;
    // Without this test a missing box would read as empty text and wipe the style.
    if (Item(IDC_FRAME_LINE_STYLE))
        line.style = GetText(IDC_FRAME_LINE_STYLE);
    line.colour = m_lineColour.GetColour();
    line.stretch = IsChecked(IDC_FRAME_LINE_STRETCH);
    line.transparent = IsChecked(IDC_FRAME_LINE_TRANSPARENT);
    int dpi = 0;
    // Text that is not a number gives 72 here, and an unreadable magnification below gives 100, so
    // the line returns to a definite value rather than to its previous one.
    line.dpi = StrToInt(GetText(IDC_FRAME_LINE_DPI), dpi) ? dpi : 72;
    if (!ReadPercentText(GetText(IDC_FRAME_LINE_MAG), line.magnification))
        line.magnification.SetFromText("100");
    if (!ReadPercentText(GetText(IDC_FRAME_LINE_FADE), line.fade))
        line.fade = CDecimal(CDecimal::PERCENT_PLACES);
    // The width and style just read decide which of the other controls can be used.
    UpdateEnabled();
}

void CFrameCtrls::ReadSides()
{
    m_frame.m_top = IsChecked(IDC_FRAME_TOP);
    m_frame.m_right = IsChecked(IDC_FRAME_RIGHT);
    m_frame.m_bottom = IsChecked(IDC_FRAME_BOTTOM);
    m_frame.m_left = IsChecked(IDC_FRAME_LEFT);
    // The two paddings fall back separately, so an unreadable horizontal value does not disturb
    // the vertical one.
    if (!ParseMeasurement(GetText(IDC_FRAME_PAD_X), m_frame.m_padX))
        m_frame.m_padX = CDecimal(CDecimal::GENERIC_PLACES);
    if (!ParseMeasurement(GetText(IDC_FRAME_PAD_Y), m_frame.m_padY))
        m_frame.m_padY = CDecimal(CDecimal::GENERIC_PLACES);
    UpdateEnabled();
}

void CFrameCtrls::ReadCorner()
{
    CFrame::CCorner& c = m_frame.m_corners[CornerIndexOfGravity(m_nCorner)];
    // Gives the five lengths the same fallback as a line's width. The value is a reference into
    // m_frame, so the result is stored directly.
    auto length = [&](int id, CDecimal& value) {
        if (!ParseMeasurement(GetText(id), value))
            value = CDecimal(CDecimal::GENERIC_PLACES);
    };
    length(IDC_FRAME_CORNER_SIZE, c.size);
    length(IDC_FRAME_CORNER_GAP_X, c.gapX);
    length(IDC_FRAME_CORNER_GAP_Y, c.gapY);
    length(IDC_FRAME_CORNER_PAD_X, c.padX);
    length(IDC_FRAME_CORNER_PAD_Y, c.padY);
    if (Item(IDC_FRAME_CORNER_STYLE))
        c.style = GetText(IDC_FRAME_CORNER_STYLE);
    if (!ReadPercentText(GetText(IDC_FRAME_CORNER_MAG), c.magnification))
        c.magnification.SetFromText("100");
    if (!ReadPercentText(GetText(IDC_FRAME_CORNER_FADE), c.fade))
        c.fade = CDecimal(CDecimal::PERCENT_PLACES);
    c.colour = m_cornerColour.GetColour();
    c.transparent = IsChecked(IDC_FRAME_CORNER_TRANSPARENT);
    // Spreads the edit to all four corners. It comes after the last field is read, so that the
    // copies are complete.
    if (!IsChecked(IDC_FRAME_CORNER_SEPARATELY))
        CopyNorthWestToOthers();
    UpdateEnabled();
}

// ---- Enabled states ------------------------------------------------------------------------------

void CFrameCtrls::UpdateEnabled()
{
    // The show and read methods all end up here, possibly before the host has a window.
    if (!m_pHost || !m_pHost->GetSafeHwnd())
        return;
    const BOOL bStandardMode = IsChecked(IDC_FRAME_STANDARD);
    Enable(IDC_FRAME_STANDARD_NAME, bStandardMode);
    // Editing needs both conditions. Init empties the standard name only after its show calls,
    // which have already come through here, and so it calls this again at the end.
    const BOOL bCustom = m_strStandard.IsEmpty() && !bStandardMode;
    const CFrame::CLine& line = m_frame.m_lines[m_nLine];
    const BOOL anySide = m_frame.m_top || m_frame.m_right || m_frame.m_bottom || m_frame.m_left;
    // The size box needs only a ticked side, while style, tiling and stretch also need a width
    // above zero. With a side ticked and a width of 0, the user can still type a size, and doing
    // so opens the others.
    const BOOL width = anySide && (!line.width.IsZero() && !line.width.IsNegative());
    // A picture style enables what its picture allows; one that does not load allows nothing.
    const BOOL lineShape = IsFrameShapeStyle(line.style);
    // The picture for the north side answers for the whole line. A shape has no picture, so it
    // gets a default info and is covered by the lineShape tests below.
    const CFrameStylePictureInfo linePicture =
        lineShape ? CFrameStylePictureInfo() : GetFrameStylePictureInfo(GetBorderStylePicture(line.style, gravNorth));
    Enable(IDC_FRAME_LINE_NUMBER, TRUE);
    Enable(IDC_FRAME_LINE_SPIN, TRUE);
    for (int id : {IDC_FRAME_TOP, IDC_FRAME_RIGHT, IDC_FRAME_BOTTOM, IDC_FRAME_LEFT})
        Enable(id, bCustom);
    Enable(IDC_FRAME_LINE_SIZE, bCustom && anySide);
    Enable(IDC_FRAME_LINE_STYLE, bCustom && width);
    Enable(IDC_FRAME_LINE_TILING, bCustom && width);
    Enable(IDC_FRAME_LINE_STRETCH, bCustom && width);
    const BOOL lineColour = lineShape || linePicture.recolourable;
    Enable(IDC_FRAME_LINE_COLOUR_BUTTON, bCustom && width && lineColour);
    Enable(IDC_FRAME_LINE_COLOUR, bCustom && width && lineColour);
    Enable(IDC_FRAME_LINE_DPI, bCustom && anySide && linePicture.bitmap);
    Enable(IDC_FRAME_LINE_MAG, bCustom && anySide && !lineShape);
    Enable(IDC_FRAME_LINE_FADE, bCustom && anySide && (lineShape || linePicture.bitmapOrMetafile));
    // Among shapes, only a white one can be made transparent: 0x00ffffff passes, 0x000000ff (red)
    // does not.
    const BOOL whiteShape = lineShape && (line.colour & 0xffffff) == 0xffffff && line.colour != 0xff000000;
    Enable(IDC_FRAME_LINE_TRANSPARENT,
           bCustom && anySide && (whiteShape || (linePicture.bitmap && linePicture.recolourable)));
    // Horizontal padding depends on a left or right side, vertical padding on a top or bottom one.
    Enable(IDC_FRAME_PAD_X, bCustom && (m_frame.m_left || m_frame.m_right));
    Enable(IDC_FRAME_PAD_Y, bCustom && (m_frame.m_top || m_frame.m_bottom));

    const CFrame::CCorner& c = m_frame.m_corners[CornerIndexOfGravity(m_nCorner)];
    const BOOL cornerShape = IsFrameShapeStyle(c.style);
    // Asks about the corner on show, so moving to a corner with another style can change the
    // states below.
    const CFrameStylePictureInfo cornerPicture =
        cornerShape ? CFrameStylePictureInfo() : GetFrameStylePictureInfo(GetCornerStylePicture(c.style, m_nCorner));
    // The position also stays enabled for a built-in frame, though OnCommand follows it only while
    // the separate-corners box is ticked.
    Enable(IDC_FRAME_CORNER_POS, bStandardMode || (bCustom && IsChecked(IDC_FRAME_CORNER_SEPARATELY)));
    for (int id : {IDC_FRAME_CORNER_SEPARATELY, IDC_FRAME_CORNER_SIZE, IDC_FRAME_CORNER_GAP_X, IDC_FRAME_CORNER_GAP_Y,
                   IDC_FRAME_CORNER_PAD_X, IDC_FRAME_CORNER_PAD_Y, IDC_FRAME_CORNER_STYLE})
        Enable(id, bCustom);
    Enable(IDC_FRAME_CORNER_MAG, bCustom && !cornerShape);
    Enable(IDC_FRAME_CORNER_TRANSPARENT, bCustom && cornerPicture.bitmap && cornerPicture.recolourable);
    Enable(IDC_FRAME_CORNER_FADE, bCustom && (cornerShape || cornerPicture.bitmapOrMetafile));
    Enable(IDC_FRAME_CORNER_COLOUR, bCustom && (cornerShape || cornerPicture.recolourable));
    Enable(IDC_FRAME_CORNER_COLOUR_BUTTON, bCustom && (cornerShape || cornerPicture.recolourable));
}

// ---- Preview ------------------------------------------------------------------------------------

void CFrameCtrls::SetPreviewRect(const RECT& rect)
{
    m_rectPreview = rect;
    // -1 means no band: the preview then fills the whole rectangle. Otherwise this is the width of
    // the strip that runs round the placeholder.
    m_nBand = -1;
    CWnd* placeholder = Item(IDC_FRAME_PREVIEW);
    if (!placeholder || !m_pHost)
        return;
    CRect inner;
    placeholder->GetWindowRect(&inner);
    m_pHost->ScreenToClient(&inner);
    const CRect outer(rect);
    // The band is used only if the placeholder leaves a gap on all four sides; touching one edge
    // is enough to keep the whole rectangle.
    if (inner.left > outer.left && inner.top > outer.top && inner.right < outer.right && inner.bottom < outer.bottom) {
        // The smaller gap on each axis keeps the preview centred on the placeholder and inside the
        // given rectangle. In 300 by 200 with a placeholder from (40, 30) to (260, 180), dx is 40
        // and dy is 20, so the preview runs from (0, 10) to (300, 200) with a band of 20.
        const int dx = std::min(inner.left - outer.left, outer.right - inner.right);
        const int dy = std::min(inner.top - outer.top, outer.bottom - inner.bottom);
        m_rectPreview = CRect(inner.left - dx, inner.top - dy, inner.right + dx, inner.bottom + dy);
        m_nBand = std::min(dx, dy);
    }
}

void CFrameCtrls::InitOverHost()
{
    // The rectangle is set before Init, whose closing redraw does nothing while it is empty.
    if (m_pHost) {
        CRect client;
        m_pHost->GetClientRect(&client);
        SetPreviewRect(client);
    }
    Init();
}

void CFrameCtrls::PaintHost()
{
    if (!m_pHost)
        return;
    // CPaintDC begins and ends a paint cycle, so this is only for the host's WM_PAINT handling.
    CPaintDC dc(m_pHost);
    Paint(&dc);
}

void CFrameCtrls::RedrawPreview()
{
    if (!m_pHost || !m_pHost->GetSafeHwnd() || m_rectPreview.IsRectEmpty())
        return;
    if (m_nBand < 0) {
        m_pHost->InvalidateRect(&m_rectPreview, TRUE);
        return;
    }
    const CRect& a = m_rectPreview;
    const int g = m_nBand;
    // The side strips take the full height and the other two only the space between them, so the
    // corners are not covered twice. For (0, 0) to (300, 200) and a band of 20, the top strip is
    // (20, 0) to (280, 20). The area inside is left out, so an edit does not repaint it.
    const CRect strips[4] = {CRect(a.left, a.top, a.left + g, a.bottom), CRect(a.right - g, a.top, a.right, a.bottom),
                             CRect(a.left + g, a.top, a.right - g, a.top + g),
                             CRect(a.left + g, a.bottom - g, a.right - g, a.bottom)};
    for (const CRect& s : strips)
        m_pHost->InvalidateRect(&s, TRUE);
}

void CFrameCtrls::Paint(CDC* pDC)
{
    if (m_rectPreview.IsRectEmpty())
        return;
    const CRect& a = m_rectPreview;
    const int ppiX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
    const int ppiY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
    RECT insets = m_frame.GetInsets(ppiX, ppiY);
    const int f = std::max({insets.left, insets.top, insets.right, insets.bottom});
    // Without a band the frame may take up to half of the shorter side.
    const int g = m_nBand >= 0 ? m_nBand : std::min(a.Width() / 2, a.Height() / 2);
    double unitsX = ppiX, unitsY = ppiY;
    // A frame wider than the band is drawn smaller so that it fits.
    if (g < f) {
        // Dividing by f + 1 keeps the widest inset within g after rounding. With g 20 and f 49, x
        // is 0.4, and 49 * 0.4 + 0.5 = 20.1 is cut to 20. The units are scaled by the same factor
        // so that what Draw paints matches the insets.
        const double x = double(g) / (f + 1);
        insets = RECT{int(insets.left * x + 0.5), int(insets.top * x + 0.5), int(insets.right * x + 0.5),
                      int(insets.bottom * x + 0.5)};
        unitsX *= x;
        unitsY *= x;
    }
    const COLORREF face = GetToolkitSysColor(COLOR_BTNFACE);
    // Only the band is filled, which leaves the middle untouched. These calls take a width and a
    // height, unlike the edges used for the strips in RedrawPreview.
    if (m_nBand >= 0) {
        pDC->FillSolidRect(a.left, a.top, g, a.Height(), face);
        pDC->FillSolidRect(a.right - g, a.top, g, a.Height(), face);
        pDC->FillSolidRect(a.left + g, a.top, a.Width() - 2 * g, g, face);
        pDC->FillSolidRect(a.left + g, a.bottom - g, a.Width() - 2 * g, g, face);
    } else {
        pDC->FillSolidRect(&a, face);
    }
    m_frame.Draw(pDC, a, a, CPoint(0, 0), insets, unitsX, unitsY);
    CFrame cleared;
    // A frame equal to a newly made one gets no outline of its inner edge.
    if (!m_frame.IsEqual(cleared)) {
        CPen pen;
        pen.CreatePen(PS_DOT, 0, RGB(255, 0, 0));
        CPen* oldPen = pDC->SelectObject(&pen);
        CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        // GDI leaves out a rectangle's right and bottom edge, so -1 and +1 put the dots on the
        // frame's innermost pixel on each side. With insets of 10 between x = 0 and x = 300, the
        // lines fall at 9 and 290. The hollow brush keeps the inside unpainted.
        pDC->Rectangle(a.left + insets.left - 1, a.top + insets.top - 1, a.right - insets.right + 1,
                       a.bottom - insets.bottom + 1);
        // The pen has to be out of the device context before its destructor deletes it at the end
        // of the block.
        pDC->SelectObject(oldPen);
        if (oldBrush)
            pDC->SelectObject(oldBrush);
    }
}
