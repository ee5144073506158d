// Ids of the wizards of the ancestor listing templates, the text pedigree template and the
// circular pedigree template's "Details" page. The generation count and the style rows are the
// generation controls' (AncestorCharts.h).
#pragma once

#include "AncestorCharts.h"

#define IDD_ANCESTORS_DOC_FORM_TEMPLATE_WIZARD 944
#define IDD_ANCESTORS_TEXT_FORM_TEMPLATE_WIZARD 945
#define IDD_ANC_TEXT_FORM_TEMPLATE_WIZARD 908

// The text pedigree wizard's own controls.
#define IDC_ANC_TEXT_COMPACT 41105
#define IDC_ANC_TEXT_IMPORTABLE 41106
#define IDC_ANC_TEXT_HEADING 41107
#define IDC_ANC_TEXT_RESET_STYLES 41108
#define IDC_ANC_TEXT_HEADING_TEXT 41109
