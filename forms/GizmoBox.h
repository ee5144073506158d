#pragma once
// The merge-field box (kind letter "z"): independently placed fields printed over a page,
// each an item with an Id, a place and size, a text style, a data source and a rendition.
// Values are asked, read from records or made from custom texts quoting other items, and
// resolved in passes until every item has one.
//
// Map of the sources: GizmoBox.cpp (model, copying, comparison, storage, descriptions, field
// paths), GizmoResolve.cpp (the question step and the passes), GizmoDraw.cpp (placement and
// drawing).
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include "foundation/Decimal.h"

#include "forms/Box.h"
#include "forms/GizmoDataKinds.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CReg;

enum {
    GIZMOSRC_ASK_FLAG,
    GIZMOSRC_ASK_TEXT,
    GIZMOSRC_ASK_DATE,
    GIZMOSRC_ASK_CURRENCY,
    GIZMOSRC_ASK_COUNT,
    GIZMOSRC_CUSTOM_TEXT,
    GIZMOSRC_FIELD_FLAG,
    GIZMOSRC_FIELD_TEXT,
    GIZMOSRC_FIELD_TEXT_MULTI,
    GIZMOSRC_FIELD_DATE,
    GIZMOSRC_FIELD_CURRENCY,
    GIZMOSRC_FIELD_COUNT,
    GIZMOSRC_CUSTOM_FLAG,
    GIZMOSRC_COUNT
};
enum { GIZMOREN_FLAG, GIZMOREN_TEXT, GIZMOREN_TEXT_MULTI, GIZMOREN_COUNT };
constexpr int GIZMO_DATA_ELEMENTS = 18;

// Item options.
enum : UINT { GIZMOITEM_HIDDEN = 1, GIZMOITEM_OPAQUE = 2, GIZMOITEM_FRAMED = 4 };

class CGizmoBoxItem : public CObject {
    DECLARE_DYNAMIC(CGizmoBoxItem)
public:
    CGizmoBoxItem();
    CGizmoBoxItem(const CGizmoBoxItem& other);
    CGizmoBoxItem& operator=(const CGizmoBoxItem&) = delete;
    ~CGizmoBoxItem() override;

    void ResetToDefaults();
    // Stored members and elements; the transient ones stay.
    void CopyFrom(const CGizmoBoxItem& other);
    BOOL IsEqual(const CGizmoBoxItem& other) const;
    CString SaveToString() const;
    BOOL LoadFromString(LPCTSTR text);

    static int GetDataEltIndex(int sourceKind, int renditionKind);
    CGizmoBoxItemElt_Data* GetDataElt(int index) const;
    CGizmoBoxItemElt_Data* GetDataEltInForce() const
    {
        return GetDataElt(GetDataEltIndex(m_sourceKind, m_renditionKind));
    }
    CGizmoBoxItemElt_Rendition* GetRenditionElt(int kind) const;
    // The rendition in force when it draws text (one line or several); null for a flag.
    CGizmoBoxItemElt_Rendition_TextBase* GetTextRenditionInForce() const
    {
        return dynamic_cast<CGizmoBoxItemElt_Rendition_TextBase*>(GetRenditionElt(m_renditionKind));
    }
    static int GetAllowedRenditions(int sourceKind, CArray<int, int>& kinds);
    static CString GetSourceKindName(int kind);
    static CString GetRenditionKindName(int kind);
    static BOOL IsValidItemId(LPCTSTR id);
    // Whether the character may stand first in an Id, or further on.
    static BOOL IsItemIdChar(char c, BOOL first);

    void SetX(const CDecimal& v) { m_x = v; }
    void SetY(const CDecimal& v) { m_y = v; }
    void SetWidth(const CDecimal& v) { m_width = v; }
    void SetHeight(const CDecimal& v) { m_height = v; }
    void Scale(double fx, double fy);

    CString DescribeSource(CReg* pReg) const;
    static CString GetFieldPathText(CReg* pReg, UINT field, UINT link);
    CString Describe(CReg* pReg) const;
    // Falls back to a text field of the record itself when the field path does not fit the
    // register's record kind.
    void ValidateFieldPath(CReg* pReg);

    // Print time (GizmoResolve.cpp).
    BOOL PrepareValue(CGizmoBox* pBox, const CGizmoCall& context);
    BOOL ResolveValue(CGizmoBox* pBox, const CGizmoCall& context);
    void GetValueText(CGizmoBox* pBox, const CGizmoCall& context, int& state, CString& text);
    BOOL IsAsked() const { return GetDataEltInForce()->IsAsked(); }
    BOOL AsksForRecord() const { return GetDataEltInForce()->AsksForRecord(); }

    // Drawing (GizmoDraw.cpp): the page rectangle in the form's page space, drawn with the
    // drawing offset taken off.
    void Draw(CDC* pDC, POINT offset, const RECT& pageRect, const RECT& clip, UINT flags, const CGizmoScale& scale);

    // ---- stored ----
    CString m_id;
    CDecimal m_x, m_y, m_width, m_height;  // inches
    int m_position = 4;
    CString m_styleName;
    int m_sourceKind = GIZMOSRC_ASK_TEXT;
    UINT m_fieldCode = 0;
    int m_renditionKind = GIZMOREN_TEXT;
    UINT m_options = 0;
    CGizmoBoxItemElt_Rendition_BOOL m_renditionBOOL;
    CGizmoBoxItemElt_Rendition_Text m_renditionText;
    CGizmoBoxItemElt_Rendition_TextMulti m_renditionTextMulti;

    // ---- transient ----
    RECT m_layoutRect{};
    RECT m_pageRect{};
    int m_valueState = 2;
    CString m_valueText;
    COLORREF m_styleColour = 0xff000000;
    CGizmoFont m_font;
    int m_resolved = 0;

private:
    void ClearTransient();
    std::unique_ptr<CGizmoBoxItemElt_Data> m_data[GIZMO_DATA_ELEMENTS];
};

class CGizmoBoxData : public CObject {
    DECLARE_DYNAMIC(CGizmoBoxData)
public:
    CGizmoBoxData() = default;
    CGizmoBoxData(const CGizmoBoxData& other) { CopyFrom(other); }
    CGizmoBoxData& operator=(const CGizmoBoxData&) = delete;

    CString SaveToString() const;
    BOOL LoadFromString(LPCTSTR text);
    void CopyFrom(const CGizmoBoxData& other);
    BOOL IsEqual(const CGizmoBoxData& other) const;
    void Clear();
    void DeleteAllItems() { m_items.clear(); }
    CGizmoBoxItem* FindItem(LPCTSTR id) const;
    void ScaleItems(double fx, double fy);
    void MoveItems(double dx, double dy);

    int GetCount() const { return int(m_items.size()); }
    CGizmoBoxItem* GetItem(int i) const { return m_items[size_t(i)].get(); }
    CGizmoBoxItem* AddItem(std::unique_ptr<CGizmoBoxItem> item);
    std::unique_ptr<CGizmoBoxItem> RemoveItem(const CGizmoBoxItem* item);

    std::vector<std::unique_ptr<CGizmoBoxItem>> m_items;
    CString m_currentId;
    CStringArray m_selectedIds;  // kept sorted
};

class CGizmoBox : public CBox {
    DECLARE_DYNAMIC(CGizmoBox)
public:
    CGizmoBox();
    CGizmoBox(const CGizmoBox& other);

    CCloneableObject* Clone() const override { return new CGizmoBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    char GetKindLetter() const override { return 'z'; }
    BOOL HasFrame() const override { return FALSE; }
    CString GetPropertiesTitle() const override { return "%s Properties"; }
    // The box has no size of its own: it takes what it is offered.
    SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                        int roomOnPage, int printableHeight) override;
    void Draw(void* context, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT flags,
              LPARAM value1, LPARAM value2) override;

    // The question step: page is a CBoxQuestionTarget (or null), context a CBoxQuestionContext.
    BOOL AddAskControls(CReg* pReg, DWORD entry, void* page, UINT flags, void* context) override;
    BOOL ResolveData(CReg* pReg, DWORD entry, void* page, UINT flags, void* context) override;
    BOOL NeedsOwnAskPage() const override;
    BOOL NeedsSharedAskPage() const override;

    BOOL PrepareData(CDC* pDC, CReg* pReg, int entry, CBoxQuestionTarget* pTarget, UINT flags, LPCTSTR formName);
    BOOL ResolveData(CDC* pDC, CReg* pReg, int entry, CBoxQuestionTarget* pTarget, UINT flags, LPCTSTR formName);

    // The item set print-time work uses: the test set while the printing window is tested.
    CGizmoBoxData& GetActiveData() { return m_testDepth > 0 ? m_testData : m_itemData; }
    const CGizmoBoxData& GetActiveData() const { return m_testDepth > 0 ? m_testData : m_itemData; }
    // The active set's item with the Id, letter case ignored; while values are resolved the
    // items are looked up by an index, since every pass quotes items again.
    CGizmoBoxItem* FindActiveItem(const CString& id) const;

    // The drawing scale of the last Draw, and the inverse placement of a device rectangle
    // (in page space) as inches from the box's drawing origin.
    const CGizmoScale& GetScale() const { return m_scale; }
    void DeviceRectToItemMeasures(const RECT& rect, double& x, double& y, double& width, double& height) const;

    CGizmoBoxData m_itemData;  // stored
    CGizmoBoxData m_testData;  // the property page's items while its printing window is tested
    int m_testDepth = 0;

private:
    friend class CGizmoItemIndexScope;
    void UpdateScale();
    CGizmoScale m_scale;
    POINT m_origin{};
    std::unordered_map<std::string, CGizmoBoxItem*> m_itemIndex;
    bool m_itemIndexActive = false;
};

// Makes the factory know "z".
void RegisterGizmoBoxKind();
