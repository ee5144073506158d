// Ids of the circular ancestor box's "Ancestors" page and its "Custom Text" dialog. The page
// shares the generation controls' ids (AncestorCharts.h); the centre row and the chart's own
// controls are here.
#pragma once

#include "AncestorCharts.h"

#define IDD_CIRC_ANC_BOX_PAGE 932
#define IDD_CIRC_ANC_CUSTOM_TEXT 931

#define IDC_CIRC_ANC_CENTRE_LABEL 40242
#define IDC_CIRC_ANC_CENTRE_SIZE IDC_GSS_EXTRA_WIDTH
#define IDC_CIRC_ANC_CENTRE_STYLE 41296
#define IDC_CIRC_ANC_CENTRE_CHANGE 40246
#define IDC_CIRC_ANC_LINE_COLOUR 41297
#define IDC_CIRC_ANC_LINE_COLOUR_PICK (IDC_CIRC_ANC_LINE_COLOUR + IDC_GSS_PICK_OFFSET)
#define IDC_CIRC_ANC_THICKNESS 41298
#define IDC_CIRC_ANC_RESET_SIZES 41302
#define IDC_CIRC_ANC_RESET_STYLES 41303
// "Advanced" of generation g (1..8) is 41303 + g; the centre's is 41312.
#define IDC_CIRC_ANC_ADVANCED_GEN 41303
#define IDC_CIRC_ANC_ADVANCED_CENTRE 41312

#define IDC_CIRC_ANC_TEXT_STYLE_PICK 41299
#define IDC_CIRC_ANC_TEXT_STYLE 41300
#define IDC_CIRC_ANC_TEXT 41301
