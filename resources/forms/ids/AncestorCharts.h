// Ids of the ancestor charts' pages: the generation controls that every chart page shares and
// the rectangular ancestor box's "Ancestors" page. Dialog 700 of the numbering these pages come
// from belongs to the toolkit here, so the page is 9700 (and the template's page 702 is 9702).
#pragma once

#define IDD_RECT_ANC_BOX_PAGE 9700
#define IDD_RECT_ANC_TEMPLATE_DETAILS 9702

// The generation controls: the count, one row per generation (label, width, style
// description, "Change"), the extra width and the colour fields (edits; their "..." buttons
// are the edit's id + 600).
#define IDC_GSS_GENERATIONS 41539
#define IDC_GSS_GENERATIONS_SPIN 41540
#define IDC_GSS_ROW_LABEL 41373
#define IDC_GSS_ROW_WIDTH 41374
#define IDC_GSS_ROW_STYLE 41375
#define IDC_GSS_ROW_CHANGE 41376
#define IDC_GSS_EXTRA_WIDTH 40244
#define IDC_GSS_UNIFORM_COLOUR 41059
#define IDC_GSS_FEMALE_COLOUR 41060
#define IDC_GSS_GENDER_CODED 41061
#define IDC_GSS_MALE_COLOUR 41062
#define IDC_GSS_TITLE_BACK 41063
#define IDC_GSS_TITLE_TEXT 41064
#define IDC_GSS_SHOW_TITLES 41065
#define IDC_GSS_GENDER_CODED_RADIO 41066
#define IDC_GSS_PICK_OFFSET 600
#define IDC_GSS_UNIFORM_COLOUR_PICK (IDC_GSS_UNIFORM_COLOUR + IDC_GSS_PICK_OFFSET)
#define IDC_GSS_FEMALE_COLOUR_PICK (IDC_GSS_FEMALE_COLOUR + IDC_GSS_PICK_OFFSET)
#define IDC_GSS_MALE_COLOUR_PICK (IDC_GSS_MALE_COLOUR + IDC_GSS_PICK_OFFSET)
#define IDC_GSS_TITLE_BACK_PICK (IDC_GSS_TITLE_BACK + IDC_GSS_PICK_OFFSET)
#define IDC_GSS_TITLE_TEXT_PICK (IDC_GSS_TITLE_TEXT + IDC_GSS_PICK_OFFSET)

// The rectangular chart's own controls; the "Advanced" check of row g is 41568 + g.
#define IDC_RECT_ANC_GRID 41561
#define IDC_RECT_ANC_LINE_COLOUR 41562
#define IDC_RECT_ANC_LINE_COLOUR_PICK (IDC_RECT_ANC_LINE_COLOUR + IDC_GSS_PICK_OFFSET)
#define IDC_RECT_ANC_THICKNESS 41563
#define IDC_RECT_ANC_SIDEWAYS 41564
#define IDC_RECT_ANC_SPACING 41565
#define IDC_RECT_ANC_RESET_STYLES 41566
#define IDC_RECT_ANC_RESET_WIDTHS 41567
#define IDC_RECT_ANC_ADVANCED 41568
#define IDC_RECT_ANC_SIDEWAYS_SPIN 41579
#define IDC_RECT_ANC_SIDEWAYS_LABEL 41580

// The pedigree template's "Details" page: the main details' style and its own reset commands.
#define IDC_RECT_ANC_HEADING 41576
#define IDC_RECT_ANC_TEMPLATE_RESET_STYLES 41577
#define IDC_RECT_ANC_TEMPLATE_RESET_WIDTHS 41578
#define IDC_RECT_ANC_HEADING_TEXT 41581
