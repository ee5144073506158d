#pragma once
// The base of every box of a document form: its data (name, id, position, size, flags,
// background, frame), the stored box head, its step of the form's layout passes, the common
// drawing of background, frame and placeholder, and the factory by kind letter.
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/Cloneable.h"
#include "foundation/Decimal.h"

#include "forms/Frame.h"

#include <memory>

class CBox;
class CDC;
class CMenu;
struct DesignEvent;
class CReg;
class CRegDoc;
class CMapStringToString;

// What a box's layout step needs of its form: the layout resolution, the page geometry
// in the stacked page space, and the other boxes by id.
// A print-time choice a box offers the user, such as the ancestor highlight of the charts: its
// name key (under which the choice is remembered), the current value and the choices.
struct CBoxViewOption {
    CString m_name;
    int m_value = 0;
    CStringArray m_choices;
    CUIntArray m_values;
};

class CBoxLayoutHost {
public:
    virtual ~CBoxLayoutHost() = default;
    virtual int GetLayoutPPIX() const = 0;
    virtual int GetLayoutPPIY() const = 0;
    virtual int GetPrintableWidth() const = 0;
    virtual int GetPrintableHeight() const = 0;
    virtual int GetLeftMargin() const = 0;
    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    // The height of one page of the stacked page space.
    virtual int GetPageHeight() const = 0;
    virtual const CBox* FindBoxById(int id) const = 0;
    // The text styles that text-carrying boxes typeset with; null for the built-in default.
    virtual const CMapStringToString* GetTextStyles() const { return nullptr; }
};

// One amount: a width, a height or a spacing.
class CBoxAmount {
public:
    enum { kindFixed = 0, kindPage = 1, kindBox = 2 };

    int m_kind = kindPage;
    CDecimal m_percent{CDecimal::PERCENT_PLACES};
    CDecimal m_length{CDecimal::GENERIC_PLACES};  // inches
    int m_refId = 0;

    bool operator==(const CBoxAmount& o) const;
    bool operator!=(const CBoxAmount& o) const { return !(*this == o); }

    CString ToString() const;
    // FALSE for a text that is no amount; the amount is then undefined.
    BOOL FromString(LPCTSTR text);

    int ToDeviceX(const CBoxLayoutHost& form) const { return ToDevice(form, true); }
    int ToDeviceY(const CBoxLayoutHost& form) const { return ToDevice(form, false); }
    BOOL IsReadyX(const CBoxLayoutHost& form) const { return IsReady(form, true); }
    BOOL IsReadyY(const CBoxLayoutHost& form) const { return IsReady(form, false); }

    static CBoxAmount Percent(int percent);
    static CBoxAmount Fixed(double inches);

private:
    int ToDevice(const CBoxLayoutHost& form, bool x) const;
    BOOL IsReady(const CBoxLayoutHost& form, bool x) const;
};

// The 112 ready-made amounts: 0-100 % of the printable page, then the fixed lengths 0,
// 0.02, 0.1, 0.25, 0.5, 1, 2, 3, 4, 5 and 6 inches.
const CBoxAmount& StandardBoxAmount(int index);
constexpr int STANDARD_BOX_AMOUNT_COUNT = 112;

// A horizontal or vertical position.
class CBoxPosition {
public:
    enum {
        posPageStart = 0,   // from the left (top) margin
        posPageEnd = 1,     // from the right (bottom) margin
        posBefore = 2,      // to the left of (above) another box
        posAlignStart = 3,  // align to the right of (below) its left (top) side
        posAlignEnd = 4,    // align to the left of (above) its right (bottom) side
        posAfter = 5,       // to the right of (below) another box
    };

    int m_kind = posPageStart;
    CBoxAmount m_spacing;
    int m_refId = 0;

    bool operator==(const CBoxPosition& o) const
    {
        return m_kind == o.m_kind && m_spacing == o.m_spacing && m_refId == o.m_refId;
    }
    BOOL UsesReference() const { return m_kind >= posBefore; }
    CString ToString() const;
    BOOL FromString(LPCTSTR text);
};

class CBoxData : public CObject {
public:
    CBoxData() { Reset(); }
    CBoxData(const CBoxData&) = default;
    CBoxData& operator=(const CBoxData&) = default;

    void Reset();
    BOOL IsEqual(const CBoxData& o) const;
    // Top left of the printable page, 100 % of it wide and high.
    void SetFillPrintablePage();

    CString m_name;
    int m_id = 0;
    CBoxPosition m_horz;
    CBoxPosition m_vert;
    CBoxAmount m_width;
    CBoxAmount m_height;
    int m_allowPageSpan = 0;
    int m_stretchToFit = 0;
    COLORREF m_background = 0xff000000;
    CFrame m_frame;
};

// What DrawBox is given: the target on the output and how to draw.
struct CBoxDrawRequest {
    void* context = nullptr;
    CDC* pDC = nullptr;
    int offsetX = 0, offsetY = 0;
    RECT target{};
    RECT clip{};
    UINT flags = 0;
    LPARAM value1 = 0, value2 = 0;
};

enum : UINT {
    BOXDRAW_PLACEHOLDER = 2,  // draw the box's placeholder...
    BOXDRAW_CONTENTS = 8,     // ...unless this bit asks for the contents anyway
};

// The colour flags of a draw request (its value1): colour output is disabled, so that text and
// lines are drawn black. Screen and print both set bit 0 of the drawing flags, which says
// nothing about colour.
constexpr LPARAM BOXCOLOUR_OFF = 1;
// The typesetter's drawing flags for a box's text: the drawing flags as they come, all text
// black only when the colour flags disable colour output.
UINT BoxTextDrawFlags(UINT drawFlags, LPARAM colourFlags);

enum : int {
    BOXRESOLVED_X = 1,
    BOXRESOLVED_Y = 2,
    BOXRESOLVED_WIDTH = 4,
    BOXRESOLVED_HEIGHT = 8,
    BOXRESOLVED_ALL = 15,
};

// Bit of the layout step's flags: do not lay out the contents for stretch-to-fit.
constexpr UINT BOXLAYOUT_NO_STRETCH = 1;

class CBox : public CCloneableObject {
    DECLARE_DYNAMIC(CBox)
public:
    CBox() { Reset(); }
    CBox(const CBox& other);
    CBox& operator=(const CBox&) = delete;
    ~CBox() override = default;

    // ---- the kinds' operations ----
    CCloneableObject* Clone() const override { return nullptr; }
    BOOL IsEqual(const CCloneableObject& other) const override;
    virtual void Reset();
    virtual CString SaveToString() const;
    virtual BOOL LoadFromString(LPCTSTR text);
    // Lays out the contents for the content width and returns the size they need; height
    // is the content height the form gives, -1 while stretching.
    virtual SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                                int roomOnPage, int printableHeight);
    virtual void Draw(void* context, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip,
                      UINT flags, LPARAM value1, LPARAM value2);
    virtual void DrawAt(CDC* pDC, POINT offset, const RECT& box, const RECT& clip, UINT flags, LPARAM value1,
                        LPARAM value2);
    virtual void SetRecord(CReg* pReg, DWORD entry);
    virtual BOOL AddAskControls(CReg* pReg, DWORD entry, void* page, UINT flags, void* context);
    virtual BOOL ResolveData(CReg* pReg, DWORD entry, void* page, UINT flags, void* context);
    virtual BOOL NeedsOwnAskPage() const { return FALSE; }
    virtual BOOL NeedsSharedAskPage() const { return FALSE; }
    virtual void ResetLayout();
    virtual char GetKindLetter() const = 0;
    virtual BOOL HasFrame() const { return TRUE; }
    virtual CString GetPropertiesTitle() const { return "%s Box Properties"; }
    virtual void ConvertStoredData() {}
    // Paths stored relative to the database's folder become absolute ones.
    virtual void ResolveRelativePaths(LPCTSTR folder) { (void)folder; }
    // The item under a point relative to the box (printer pixels of the layout): its path from
    // the record shown (for example to an ancestor), its text and the cursor resource over it.
    // FALSE: no item, the window's own cursor.
    virtual BOOL SetCursorAt(int x, int y, UINT flags, CString& path, CString& text, UINT& cursorId)
    {
        (void)x, (void)y, (void)flags, (void)path, (void)text, (void)cursorId;
        return FALSE;
    }
    // The item the keyboard acts on (Enter, Delete); FALSE for none.
    virtual BOOL GetCurrentItemName(UINT flags, CString& path, CString& text)
    {
        (void)flags, (void)path, (void)text;
        return FALSE;
    }
    // Design mode: the design view hands the selected box each mouse or key event (the event
    // is in m_pDesignEvent for the length of the call); TRUE when the box handled it. A box
    // without items of its own leaves them all to the view (a double click opens its
    // properties).
    virtual BOOL OnLButtonDown() { return FALSE; }
    virtual BOOL OnLButtonUp() { return FALSE; }
    virtual BOOL OnLButtonDblClk() { return FALSE; }
    virtual BOOL OnDeleteKey() { return FALSE; }
    virtual void AddContextMenuItems(CMenu* pMenu) { (void)pMenu; }
    // The view option the box offers (FALSE: none), and a choice of an option by name, which
    // every box is given; a box that has no such option ignores it.
    virtual BOOL GetViewOptions(CBoxViewOption& option, const CRegDoc* pDoc)
    {
        (void)option, (void)pDoc;
        return FALSE;
    }
    virtual void SetViewOption(const CString& name, int value, const CRegDoc* pDoc)
    {
        (void)name, (void)value, (void)pDoc;
    }

    // ---- shared behaviour ----
    BOOL IsEqualBase(const CBox& other) const { return m_data.IsEqual(other.m_data); }
    BOOL ResolveLayoutStep(void* context, const CBoxLayoutHost& form, CDC* pDC, UINT flags);
    BOOL TestLayoutStep(const CBoxLayoutHost& form);
    void DrawBox(const CBoxDrawRequest& request);
    RECT ScaleRectToOutput(const RECT& layout) const;
    SIZE ScaleSizeToOutput(SIZE layout) const;

    BOOL IsResolved() const { return m_resolved == BOXRESOLVED_ALL; }

    CBoxData m_data;

    // Layout state: written by the layout step and the form only.
    int m_resolved = 0;
    RECT m_rect{};
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    int m_ppiX = 0, m_ppiY = 0;
    RECT m_insets{};

    // Drawing state: written at each DrawBox.
    RECT m_target{};
    int m_targetLeft = 0, m_targetTop = 0, m_targetWidth = 0, m_targetHeight = 0;
    double m_outPPIX = 0, m_outPPIY = 0;
    COLORREF m_fillColour = 0xff000000;

    // The design view's event while it dispatches one to this box; null otherwise.
    DesignEvent* m_pDesignEvent = nullptr;
};

// A fresh box of the kind the letter names (t, c, r, l, p, d, s, z); null for any other
// letter or a kind not built into this program.
std::unique_ptr<CBox> CreateBoxFromKindLetter(char letter);
// The kinds register themselves, so that the factory knows only the letters.
using BoxMaker = std::unique_ptr<CBox> (*)();
void RegisterBoxKind(char letter, BoxMaker maker);

// A length in inches as device units at the resolution.
int DecimalToDevice(const CDecimal& inches, int ppi);
