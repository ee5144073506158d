#pragma once
// The elements of a merge field: the data sources that get an item's value (asked at print
// time, read from a record, or made from a custom text quoting other items) and the
// renditions that draw it (a flag mark, one line or several lines of text). Every item owns
// one element of every kind for its whole life, so that settings survive a change of kind.
//
// Map of the sources: GizmoElements.cpp (shared options, storage, record sources, remembered
// answers and the record question), GizmoDataKinds.cpp (the eighteen kinds), GizmoKindOptions.cpp
// (each kind's own options on its page of "Merge Field"), GizmoRenditions.cpp (the three
// renditions and their drawing).
#include "platform/base/Array.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include "foundation/Currency.h"
#include "foundation/DateYMD.h"
#include "foundation/Decimal.h"
#include "foundation/EntryNo.h"

#include "forms/BoxQuestions.h"

#include <functional>

class CDC;
class CReg;
class CGizmoBox;
class CGizmoOptionsPage;

// Phase flags of the question step and the resolution passes.
enum : UINT {
    GIZMO_VALUES = 0x1,         // asked answers are read and values computed
    GIZMO_RECORDS = 0x2,        // record questions are added and read
    GIZMO_PREPARE = 0x4,        // preparation phase
    GIZMO_RESOLVE = 0x8,        // resolution passes: a reference to an item without a value waits
    GIZMO_REFERENCE = 0x10,     // the value of a quoted item is computed
    GIZMO_DISPLAY = 0x20,       // the form is displayed
    GIZMO_PRINT = 0x40,         // the form is printed
    GIZMO_REMEMBER_KEY = 0x80,  // a remember key is expanded: references wait as in the passes
};

// Option bits of a data source.
enum : UINT {
    GIZMOOPT_REMEMBER = 0x1,
    GIZMOOPT_SHARE = 0x2,
    GIZMOOPT_MAY_BE_EMPTY = 0x4,  // "Required" unticked
    GIZMOOPT_LABEL_ABOVE = 0x8,
    GIZMOOPT_NEW_COLUMN = 0x10,
    GIZMOOPT_NEW_ROW = 0x20,
    GIZMOOPT_START_GROUP = 0x40,
    GIZMOOPT_END_GROUP = 0x80,
    GIZMOOPT_REMEMBER_BY_KEY = 0x100,
    GIZMOOPT_ALTERNATIVE_RECORD = 0x200,
    GIZMOOPT_WIDE = 0x400,
    GIZMOOPT_SEPARATOR = 0x800,
    GIZMOOPT_GLOBAL = 0x1000,
    GIZMOOPT_LABEL_OFFSET = 0x2000,
    GIZMOOPT_HORZ = 0x4000,
    GIZMOOPT_HORZ_IN_GROUP = 0x8000,
    GIZMOOPT_NARROW = 0x10000,
    GIZMOOPT_DEFAULT = GIZMOOPT_LABEL_OFFSET | GIZMOOPT_MAY_BE_EMPTY,
};

// A count answer with no value.
constexpr int GIZMO_NO_COUNT = 1000000000;
constexpr int GIZMO_COUNT_LIMIT = 999999999;
// Record sources: 9 record kinds of 20 alternative records each.
constexpr int GIZMO_RECORD_SOURCES = 180;

// Everything a data source is given for one value: the box, the output, the form's record,
// the question target, the phase, the form name and the item's field code and Id.
struct CGizmoCall {
    CGizmoBox* pBox = nullptr;
    CDC* pDC = nullptr;
    CReg* pReg = nullptr;
    int entry = ENTRY_NONE;
    CBoxQuestionTarget* pTarget = nullptr;
    UINT flags = 0;
    CString formName;
    UINT fieldCode = 0;
    CString id;
};

// ---- field codes and record sources ----------------------------------------------------------
UINT MakeItemFieldCode(UINT field, UINT link);
void SplitFieldCode(UINT code, UINT& field, UINT& link);
// (register index, slot) of a record source; 180 or more gives (0, 0).
void DecodeRecordSource(int source, int& regIndex, int& slot);
// The record kind's name, a blank and slot + 1 ("~Animal~ 5" with terms expanded).
CString RecordSourceText(const CReg* pReg, int source);
// The name of the register's record kind, terms expanded.
CString GetRecordKindName(const CReg* pReg);
// The register a link field of the register points to; null when it maps to none.
CReg* GetLinkedRegOf(CReg* pReg, UINT linkField);

// ---- the elements --------------------------------------------------------------------------
class CGizmoBoxItemElt : public CObject {
    DECLARE_DYNAMIC(CGizmoBoxItemElt)
public:
    virtual CString SaveToString() const;
    virtual BOOL LoadFromString(LPCTSTR text);
};

class CGizmoBoxItemElt_Rendition : public CGizmoBoxItemElt {
    DECLARE_DYNAMIC(CGizmoBoxItemElt_Rendition)
public:
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    virtual void ResetToDefaults() { m_renditionOptions = 0; }

    // Read by none of the renditions; kept, copied and compared with them.
    UINT m_renditionOptions = 0;
};

class CGizmoBoxItemElt_Data : public CGizmoBoxItemElt {
    DECLARE_DYNAMIC(CGizmoBoxItemElt_Data)
public:
    CGizmoBoxItemElt_Data(int asked, int record, int textField)
        : m_askedMark(asked), m_recordMark(record), m_textFieldMark(textField)
    {}
    CGizmoBoxItemElt_Data(const CGizmoBoxItemElt_Data&) = delete;
    CGizmoBoxItemElt_Data& operator=(const CGizmoBoxItemElt_Data&) = delete;

    // The shared options' own stored text: packed ["b", element base, options ...].
    CString SaveBaseToString() const;
    BOOL LoadBaseFromString(LPCTSTR text);

    // A kind's stored text: its version, the shared text, then its own items.
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    // Shared options and the kind's own to their defaults; the marks stay.
    virtual void ResetToDefaults();
    // Stored options only; marks and run-time fields stay. Kinds must match.
    virtual void CopyFrom(const CGizmoBoxItemElt_Data& other);
    virtual BOOL IsEqual(const CGizmoBoxItemElt_Data& other) const;

    // The kind's own options on its page of "Merge Field" (forms/GizmoOptionsPage.h), exchanged
    // after those every kind shares, and the greying of their controls by the page's choices;
    // a kind without options of its own has none.
    virtual void ExchangeOwnOptions(CGizmoOptionsPage&) {}
    virtual void UpdateOwnControls(CGizmoOptionsPage&) const {}
    // The page offers the alternative records of every record kind, not only the form's own.
    virtual BOOL OffersEveryRecordKind() const { return FALSE; }

    // TRUE when done (FALSE from preparation ends the print; from resolution, the item waits).
    virtual BOOL PrepareValue(const CGizmoCall& call, int& state, CString& text) = 0;
    virtual BOOL ResolveValue(const CGizmoCall& call, int& state, CString& text) = 0;
    // The value without a dialog, for an item quoted outside the passes.
    void GetValueText(const CGizmoCall& call, int& state, CString& text);

    BOOL IsAsked() const { return m_askedMark; }
    BOOL AsksForRecord() const { return m_recordMark && (m_flags & GIZMOOPT_ALTERNATIVE_RECORD); }

    DWORD GetQuestionFlags() const;
    // The register and the entry chosen in the record question; FALSE when none was chosen.
    BOOL GetChosenRecord(CReg* pReg, CReg*& pChosenReg, int& entry) const;
    // The named element of a text field's format, or the text as it is.
    CString ExtractFormatElement(const CString& text, CReg* pReg, int entry, UINT field, LPCTSTR separator) const;

    // Item references ("?Id", "?$print", "?$display") of a text.
    static BOOL ExpandItemReferences(const CGizmoCall& call, const CString& text, CString& out);
    // Remembered answers: mode 1 stores, 0 fetches (FALSE when nothing was stored).
    BOOL RememberAnswer(const CGizmoCall& call, int mode, LPCTSTR type, CString& text) const;
    BOOL RememberIntAnswer(const CGizmoCall& call, int mode, int& value, LPCTSTR type = "int") const;
    BOOL RememberCurrencyAnswer(const CGizmoCall& call, int mode, CCurrencyAmount& value) const;
    BOOL RememberDateAnswer(const CGizmoCall& call, int mode, CDateYMD& value) const;
    BOOL AddRecordQuestion(const CGizmoCall& call);
    BOOL TakeRecordAnswer(const CGizmoCall& call);
    // Record tokens, "_" as blanks, then bracket expressions; a record's values stay as written.
    static CString PrepareText(const CGizmoCall& call, CReg* pReg, int entry, const CString& text);

    const int m_askedMark;
    const int m_recordMark;
    const int m_textFieldMark;

    UINT m_flags = GIZMOOPT_DEFAULT;
    CString m_prompt;
    CString m_popupHelp;
    CString m_rememberKey;
    CString m_groupName;
    CString m_formatElement;
    int m_recordSource = 0;
    CString m_listBy;

    int m_questionIndex = -1;
    int m_recordQuestionIndex = -1;
    int m_chosenEntry = ENTRY_NONE;
    int m_busy = 0;

protected:
    // The kind's version letter and own items, and the versions it reads (0 when none).
    virtual char GetVersion() const = 0;
    virtual void SaveOwn(CStringArray& items) const = 0;
    // items[2...] hold the kind's own items; FALSE when the version or count is wrong.
    virtual BOOL LoadOwn(const CStringArray& items) = 0;
    virtual void ResetOwn() = 0;
    virtual void CopyOwn(const CGizmoBoxItemElt_Data& other) = 0;
    virtual BOOL IsEqualOwn(const CGizmoBoxItemElt_Data& other) const = 0;
    // The value as the kind computes it without a dialog.
    virtual void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) = 0;
};

// ---- renditions ------------------------------------------------------------------------------
// How a length in inches becomes device units on each axis.
struct CGizmoScale {
    double unitsX = 96, zoomNumX = 1, zoomDenomX = 1;
    double unitsY = 96, zoomNumY = 1, zoomDenomY = 1;
    double ToDeviceX(double inches) const { return inches * unitsX * zoomNumX / zoomDenomX; }
    double ToDeviceY(double inches) const { return inches * unitsY * zoomNumY / zoomDenomY; }
};

// The item's font: its style's description with the average character width and height.
struct CGizmoFont {
    LOGFONT lf{};
    int aveCharWidth = 0;
    int charHeight = 0;
};

enum {
    GIZMOMARK_TICK,
    GIZMOMARK_CROSS,
    GIZMOMARK_NOTHING,
    GIZMOMARK_STRIKEOUT,
    GIZMOMARK_ENCIRCLE,
    GIZMOMARK_BLACKOUT
};

class CGizmoBoxItemElt_Rendition_BOOL : public CGizmoBoxItemElt_Rendition {
    DECLARE_DYNAMIC(CGizmoBoxItemElt_Rendition_BOOL)
public:
    CGizmoBoxItemElt_Rendition_BOOL() { ResetToDefaults(); }
    void ResetToDefaults() override;
    void CopyFrom(const CGizmoBoxItemElt_Rendition_BOOL& o);
    BOOL IsEqual(const CGizmoBoxItemElt_Rendition_BOOL& o) const;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    // state 1 yes, 0 no, other not given; drawFlags bit 2 draws the mark.
    void Draw(int state, CDC* pDC, const RECT& rect, COLORREF colour, UINT drawFlags) const;

    int m_trueMark = GIZMOMARK_TICK;
    int m_falseMark = GIZMOMARK_NOTHING;
    int m_notGivenMark = GIZMOMARK_NOTHING;
};

// The renditions that draw the value as text, on one line or on several: in character cells
// (ModeCells) of a width, else as a text; a text for no value; the case the text is shown in.
class CGizmoBoxItemElt_Rendition_TextBase : public CGizmoBoxItemElt_Rendition {
public:
    static constexpr UINT ModeCells = 0x80000000;

    // Cells of 0.25 inch, no text for no value, as typed.
    void ResetToDefaults() override;
    // The lengths scaled with the item's size (fx across, fy down).
    virtual void Scale(double fx, double fy) = 0;
    virtual void Draw(const CString& value, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
                      const CGizmoScale& scale, COLORREF colour) const = 0;

    CDecimal m_cellWidth;
    CString m_notGivenText;
    UINT m_mode = 0;
    int m_textCase = 0;

protected:
    // The settings both renditions have, with the rendition options.
    void CopyTextFrom(const CGizmoBoxItemElt_Rendition_TextBase& o);
    BOOL IsEqualText(const CGizmoBoxItemElt_Rendition_TextBase& o) const;
    // The value, or the text for no value, in the rendition's case.
    CString ShownText(const CString& value) const;
};

class CGizmoBoxItemElt_Rendition_Text : public CGizmoBoxItemElt_Rendition_TextBase {
    DECLARE_DYNAMIC(CGizmoBoxItemElt_Rendition_Text)
public:
    CGizmoBoxItemElt_Rendition_Text() { ResetToDefaults(); }
    void ResetToDefaults() override;
    void CopyFrom(const CGizmoBoxItemElt_Rendition_Text& o);
    BOOL IsEqual(const CGizmoBoxItemElt_Rendition_Text& o) const;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    void Scale(double fx, double fy) override;
    void Draw(const CString& value, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
              const CGizmoScale& scale, COLORREF colour) const override;

    CDecimal m_cellGap;
};

class CGizmoBoxItemElt_Rendition_TextMulti : public CGizmoBoxItemElt_Rendition_TextBase {
    DECLARE_DYNAMIC(CGizmoBoxItemElt_Rendition_TextMulti)
public:
    static constexpr UINT ModeWordWrap = 0x40000000;
    static constexpr UINT ModeJoinLines = 0x20000000;
    static constexpr UINT ModeLined = 0x10000000;

    CGizmoBoxItemElt_Rendition_TextMulti() { ResetToDefaults(); }
    void ResetToDefaults() override;
    void CopyFrom(const CGizmoBoxItemElt_Rendition_TextMulti& o);
    BOOL IsEqual(const CGizmoBoxItemElt_Rendition_TextMulti& o) const;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    void Scale(double fx, double fy) override;
    void Draw(const CString& value, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
              const CGizmoScale& scale, COLORREF colour) const override;

    CDecimal m_cellGapX;
    CDecimal m_cellHeight;
    CDecimal m_cellGapY;
    CString m_joinText;
};

// Options of DrawTextInCells.
enum : UINT { GIZMOCELLS_WORD_WRAP = 1, GIZMOCELLS_JOIN = 2, GIZMOCELLS_MULTI_LINE = 4 };

// One character per cell of a grid (lengths in device units).
void DrawTextInCells(const CString& text, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
                     const CGizmoScale& scale, COLORREF colour, double cellWidth, double cellHeight, double gapX,
                     double gapY, UINT options, const CString& joinText);
// The text in the rectangle, or on ruled lines of the line height and gap.
void DrawTextLines(const CString& text, const CGizmoFont& font, int position, CDC* pDC, const RECT& rect,
                   const CGizmoScale& scale, COLORREF colour, double lineHeight, double gap, BOOL lined);
// The rows of a cells grid that word wrap makes of the lines for c columns.
void WrapLinesIntoCells(const CStringArray& lines, int columns, CStringArray& rows);
// The lines the ruled mode draws: broken at commas, then at blanks, where a line would be wider
// than the width (measure gives a text's width).
void BreakLinesToWidth(const CString& text, int width, const std::function<int(const CString&)>& measure,
                       CStringArray& out);
// The text measured with DrawText's flags inside the rectangle's width, placed at the compass
// position and drawn.
void DrawTextAnchored(CDC* pDC, const RECT& rect, const CString& text, int position, UINT format);
// The style's font at the drawing's zoom (the default GUI font when it cannot be made).
void CreateItemFont(const CGizmoFont& font, const CGizmoScale& scale, class CFont& out);

// Whether forms are drawn for the designer (the form view's "Design Mode"); the window share
// tells the forms.
BOOL IsFormDesignMode();
void SetFormDesignModeQuery(BOOL (*query)());
