// Ids of the text wizard of the field-code templates (resources/forms/ListingTemplateDialogs.rc):
// the overall style, the printed title and, for generation templates, the generation count
// (edit IDC_GENS_GENERATIONS and its spin button).
#pragma once

#define IDD_STYLED_TEXT_FORM_TEMPLATE_WIZARD 945
#define IDC_STYLED_TEXT_GENERATIONS_LABEL 38945
