#pragma once
// The rectangular ancestor box (kind "r"): a pedigree as a table of generations, the parents
// at the left, 3 to 8 generations, each ancestor's cell typeset from the record's related
// fields; with its stored form, its binding to a record, measuring and drawing, and the
// highlights of repeated, common, inbred or custom-marked ancestors (RectAncHighlight.cpp).
#include "platform/base/String.h"

#include "foundation/OwningArray.h"

#include "fields/FieldId.h"

#include "forms/AncBox.h"
#include "forms/RectAncBoxData.h"
#include "forms/RectAncBoxLayout.h"
#include "typeset/TextArea.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CPvDoc;

// The highlight choices of the box; 6 + k names the database's custom highlight k.
enum ERectAncHighlight : int {
    rah_none = 0,
    rah_repeat = 1,
    rah_common = 2,
    rah_inbreeding20 = 3,
    rah_inbreeding40 = 4,
    rah_inbreeding80 = 5,
    rah_first_custom = 6,
};

// The text of generation g of an n-generation chart as the style gives it: the gender label,
// the name and the details at their anchors.
void BuildRectAncDefaultText(CTextArea& area, int g, int n, const CStyleSpec& style, int gridStyle);
// Adds one piece of text in the named style of its kind (0 Name, 1 Details, 2 Label) for
// generation g; nothing when the text is empty, g >= n or bit g of the mask is clear.
void AddRectAncTextPiece(CTextArea& area, int g, int n, UINT mask, int position, int kind, const CString& text,
                         BOOL bInline);
// "3G - Parents Name" ... "8G - GGGGGGG-P Label".
CString GetRectAncStyleName(int kind, int g, int n);

class CRectAncBox : public CAncBox {
    DECLARE_DYNAMIC(CRectAncBox)
public:
    static constexpr UINT CURSOR_ANCESTOR = 1209;

    CRectAncBox() { Reset(); }
    CRectAncBox(const CRectAncBox& other) = default;
    ~CRectAncBox() override = default;

    CCloneableObject* Clone() const override { return new CRectAncBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                        int roomOnPage, int printableHeight) override;
    void Draw(void* context, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT flags,
              LPARAM value1, LPARAM value2) override;
    void SetRecord(CReg* pReg, DWORD entry) override;
    void ResetLayout() override;
    char GetKindLetter() const override { return 'r'; }

    // The relation path of the cell under the point and the cursor of an item that leads to a
    // record; FALSE when no cell is there.
    BOOL SetCursorAt(int x, int y, UINT flags, CString& path, CString& text, UINT& cursorId) override;
    // The "AncHighlight" choice; pDoc names the custom highlights (none without it).
    // The ancestor highlight ("AncHighlight"); the breeding database names the custom ones.
    BOOL GetViewOptions(CBoxViewOption& option, const CRegDoc* pDoc) override;
    void SetViewOption(const CString& name, int value, const CRegDoc* pDoc) override;

    // The custom text of generation g when its bit is set, else the default text built into
    // area.
    const CTextArea& GetGenerationArea(int g, CTextArea& area) const;

    int GetCellEntry(int index) const
    {
        return index >= 0 && size_t(index) < m_entries.size() ? m_entries[size_t(index)] : ENTRY_NONE;
    }
    const CTextArea* GetCellText(int index) const;
    const CRectAncBoxLayout& GetDrawingLayout() const { return m_drawing; }
    const CRectAncBoxLayout& GetMeasuringLayout() const { return m_measure; }
    int GetHighlightMode() const { return m_nHighlightMode; }
    // The code a repeated or common ancestor is drawn with; -1 when it has none.
    int GetRepeatCode(int entry) const;
    int GetCommonCode(int entry) const;
    int GetOccurrenceCount(int entry) const;

    CRectAncBoxData m_settings;
    std::array<CTextArea, RECTANC_MAX_GENERATIONS> m_customTexts;

    // ---- highlights (RectAncHighlight.cpp) ----
    // Fill colours by code bits 0-3 and hatch colours by bits 4-6 (1 to 7).
    static COLORREF GetHighlightFill(int code) { return kFills[code & 15]; }
    static COLORREF GetHighlightHatch(int code) { return kHatches[(code >> 4) & 7]; }
    // The colour index 0..19 of an inbreeding coefficient under the ceiling.
    static int InbreedingColourIndex(double F, double ceiling);
    // The 20 colours of the mode 3, 4 or 5, from white to full colour.
    static const COLORREF* GetInbreedingColours(int mode);
    void DrawHighlightCode(CDC* pDC, const RECT& rect, int code) const;
    // The item codes of an ancestor under the item-list highlight (for tests and drawing).
    const std::vector<int>* GetItemCodes(int entry) const;
    int GetInbreedingIndex(int entry) const;
    int GetFieldValueCode(int entry) const;
    // The caches of the modes, built once per binding and key; drawing builds them itself.
    void PrepareInbreeding(int mode);
    void PrepareFieldValue(EField field, const CString& text);
    void PrepareItemList(const COwningObArray& items);

private:
    // A prepared text with its typeset layout; copies take a copy of the layout.
    struct CCell {
        CCell() = default;
        CCell(const CCell& o) : m_area(o.m_area) { m_layout.CopyLayoutFrom(o.m_layout); }
        CCell& operator=(const CCell& o)
        {
            m_area = o.m_area;
            m_layout.CopyLayoutFrom(o.m_layout);
            return *this;
        }
        CTextArea m_area;
        CTextAreaLayout m_layout;
    };
    void ResetOwnState();
    void ClearLayouts();
    // The layout of the chart in a rectangle of the size, with the lines and titles measured
    // for the nominal size.
    CRectAncBoxLayout::CInput LayoutInput(CDC* pDC, int width, int height) const;
    void RebuildHighlightMaps();
    void ClearHighlightCaches();
    void DrawHighlight(CDC* pDC, const RECT& rect, int entry);
    void PrepareHighlight();
    void DrawItemCodes(CDC* pDC, const RECT& rect, const std::vector<int>& codes, const COwningObArray& items) const;

    static const COLORREF kFills[16];
    static const COLORREF kHatches[8];

    CRectAncBoxLayout m_measure, m_drawing;
    int m_titleHeight = 0, m_nominalWidth = 0, m_nominalHeight = 0;
    std::vector<CCell> m_cells;
    std::vector<int> m_entries;
    std::array<CCell, RECTANC_MAX_GENERATIONS> m_titles;
    int m_lineX = 0, m_lineY = 0, m_marginX = 0, m_marginY = 0;
    CReg* m_pReg = nullptr;  // the register last bound, whose animals the highlights read

    int m_nHighlightMode = rah_none;
    std::map<int, int> m_occurrences;  // ancestor -> times in the chart
    std::map<int, int> m_repeatCodes, m_commonCodes;
    int m_nInbreedingMode = -1;
    std::map<int, int> m_inbreeding;  // ancestor -> colour index
    BOOL m_bFieldKeySet = FALSE;
    EField m_fieldKey = EField(0);
    CString m_fieldTextKey;
    std::map<int, int> m_fieldCodes;
    // The custom items the codes were built for (shared by copies: never changed once made).
    std::shared_ptr<COwningObArray> m_pItemsCopy;
    std::map<int, std::vector<int>> m_itemCodes;
};

void RegisterRectAncBoxKind();
