// Ids of the wizards of the named report templates and of the merge-field template; their
// controls are those of the document templates' wizard.
#pragma once

#define IDD_MISC_DOC_FORM_TEMPLATE_WIZARD 603
#define IDD_GIZMO_DOC_FORM_TEMPLATE_WIZARD 560
// The document templates' wizard with a generation count (edit 41539 and its spin button).
#define IDD_GENS_DOC_FORM_TEMPLATE_WIZARD 9603
#define IDC_GENS_GENERATIONS 41539
#define IDC_GENS_GENERATIONS_SPIN 41540
// The generations wizards' rows, one per generation up to eight, naming the generation each takes
// in (IDC_GENS_GENERATION_ROW + 0 to + 7).
#define IDC_GENS_GENERATION_ROW 38946
#define IDC_GENS_GENERATION_ROWS_LABEL 38954
