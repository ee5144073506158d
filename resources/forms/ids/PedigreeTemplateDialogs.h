// Ids of the wizards of the ancestor listing templates, the text pedigree template and the
// circular pedigree template's "Details" page. The generation count and the style rows are the
// generation controls' (AncestorCharts.h).
#pragma once

#include "AncestorCharts.h"
#include "CircAncCharts.h"

#define IDD_ANCESTORS_DOC_FORM_TEMPLATE_WIZARD 944
#define IDD_ANCESTORS_TEXT_FORM_TEMPLATE_WIZARD 946  // 945 is the styled text wizard's
#define IDD_ANC_TEXT_FORM_TEMPLATE_WIZARD 908

// The text pedigree wizard's own controls.
#define IDC_ANC_TEXT_COMPACT 41105
#define IDC_ANC_TEXT_IMPORTABLE 41106
#define IDC_ANC_TEXT_HEADING 41107
#define IDC_ANC_TEXT_RESET_STYLES 41108
#define IDC_ANC_TEXT_HEADING_TEXT 41109

// The circular pedigree template's "Details" page: the heading's style and the resets; the
// centre row, lines and colours are the circular chart's (CircAncCharts.h). Page 701 of the
// numbering these pages come from belongs to the toolkit here, so the template's first step is
// the document templates' wizard.
#define IDD_CIRC_ANC_TEMPLATE_DETAILS 933
#define IDC_CIRC_ANC_TEMPLATE_HEADING_TEXT 41313
#define IDC_CIRC_ANC_TEMPLATE_RESET_SIZES 41314
#define IDC_CIRC_ANC_TEMPLATE_RESET_STYLES 41315
#define IDC_CIRC_ANC_TEMPLATE_HEADING 41316
