#pragma once
// The circular ancestor box (kind "c"): the record in a centre circle and its ancestors in
// 3 to 8 rings around it, each ancestor's details typeset and bent along its sector; with its
// stored form, its binding to a record, its layout and its drawing.
#include "platform/base/String.h"

#include "forms/AncBox.h"
#include "forms/CircAncBoxData.h"
#include "forms/CircAncLayout.h"

#include <array>
#include <memory>
#include <vector>

class CTypesetter;

constexpr int CIRCANC_TEXT_SLOTS = CIRCANC_MAX_GENERATIONS + 1;  // the centre, then generations

class CCircAncBox : public CAncBox {
    DECLARE_DYNAMIC(CCircAncBox)
public:
    CCircAncBox();
    CCircAncBox(const CCircAncBox& other);
    ~CCircAncBox() override;

    CCloneableObject* Clone() const override { return new CCircAncBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    SIZE LayoutContents(void* context, const CBoxLayoutHost& form, CDC* pDC, int contentWidth, int height,
                        int roomOnPage, int printableHeight) override;
    void Draw(void* context, CDC* pDC, int offsetX, int offsetY, const RECT& content, const RECT& clip, UINT flags,
              LPARAM value1, LPARAM value2) override;
    void DrawAt(CDC* pDC, POINT offset, const RECT& box, const RECT& clip, UINT flags, LPARAM value1,
                LPARAM value2) override;
    void SetRecord(CReg* pReg, DWORD entry) override;
    void ResetLayout() override;
    char GetKindLetter() const override { return 'c'; }

    // The text and style of index 0 (the centre) or generation 1..n: the custom ones when the
    // index's bit is set, else the defaults.
    void GetGenerationTemplate(int index, CString* pText, CString* pStyle) const;
    static void BuildDefaultGenerationText(CString* pText, CString* pStyle, int index, int n, const CStyleSpec& spec);

    // After changing the generation count: its default sizes and styles.
    void ApplyGenerationDefaults()
    {
        m_settings.ResetSizes();
        m_settings.ApplyDefaultStyles(2);
    }

    const CCircAncRadii& GetRadii() const { return m_radii; }
    const RECT& GetChartSquare() const { return m_chartSquare; }
    int GetSectorTypesetterCount() const { return int(m_sectors.size()); }
    const CStringArray& GetSectorTexts() const { return m_sectorTexts; }
    const CString& GetCentreText() const { return m_centreText; }

    CCircAncBoxData m_settings;
    std::array<CString, CIRCANC_TEXT_SLOTS> m_customTexts;
    std::array<CString, CIRCANC_TEXT_SLOTS> m_customStyles;

private:
    void ResetContents();
    void ClearLayout();

    CCircAncRadii m_radii;
    int m_centreSide = 0;
    RECT m_chartSquare{};
    std::vector<std::unique_ptr<CTypesetter>> m_sectors;  // outermost ring first
    CStringArray m_sectorTexts;
    CString m_centreText;
    std::unique_ptr<CTypesetter> m_centre;
    int m_lineX = 0, m_lineY = 0;
    double m_lineLayout = 0;  // the line width before rounding, for drawing
    // The sector outlines of the last drawing and the geometry they were mapped for.
    std::vector<CCircAncOutline> m_outlines;
    RECT m_outlineSquare{};
    UINT m_outlineFlags = 0;
    BOOL m_outlinesValid = FALSE;
};

void RegisterCircAncBoxKind();
