#pragma once
// The named page layouts both pedigree templates offer: a band of header boxes at the top of
// the page (logo, details, picture, the breeder's name and address, blank text boxes, or
// nothing), the ancestor chart below it and, in the footer variants, a signature line or a
// by-line. The templates' wizards and sample forms combine a layout with the chosen chart.
#include "platform/base/String.h"

#include <memory>

class CBox;
class CDocForm;
class CFormTemplate;

// Sixteen header styles; each makes a footer variant and one without (style 10 only the
// footer variant, which would otherwise repeat style 0), 31 layouts in all.
constexpr int PEDIGREE_HEADER_STYLES = 16;
constexpr int PEDIGREE_HEADER_LAYOUTS = 31;

// Sets a box's position and size from their stored texts ("p0:aa0 in", "U1:ap1%", "ap33%",
// "ab1,100%"); the built-in forms and layouts are written this way.
void PlaceBox(CBox& box, LPCTSTR x, LPCTSTR y, LPCTSTR width, LPCTSTR height);

// One layout: its name, its form and the two values it is added with (listed; marked for the
// template's automatic sample forms).
struct CPedigreeHeaderLayout {
    CString m_strName;
    std::unique_ptr<CDocForm> m_pForm;
    int m_nListed = 1;
    int m_nSampleMark = 0;
};

// The layout of a header style with or without its footer around a copy of the model
// ancestor box; a circular model box makes a portrait page with an 18 % header, any other a
// landscape page with a 25 % header. False for style 10 without its footer or a style
// outside 0 to 15.
bool BuildPedigreeHeaderLayout(int nStyle, bool bFooter, const CBox& modelAncestorBox, CPedigreeHeaderLayout& out);

// Adds the 31 layouts to the template in their order (the first, "Logo+Details+Signature",
// becomes its default layout).
void RegisterPedigreeHeaderLayouts(CFormTemplate& tmpl, const CBox& modelAncestorBox);
