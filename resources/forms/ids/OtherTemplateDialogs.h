// Ids of the wizards of the Record Details, Custom Form and Pedigree Cover Sheet templates;
// their layout, style and printer/paper controls are those of the document templates' wizard.
#pragma once

#define IDD_DETAILS_DOC_FORM_TEMPLATE_WIZARD 521
#define IDD_OTHER_DOC_FORM_TEMPLATE_WIZARD 613
#define IDD_COVER_SHEET_TEMPLATE_LAYOUT 687
#define IDD_COVER_SHEET_TEMPLATE_DETAILS 688
#define IDC_COVER_SHEET_INSTRUCTIONS 41365
#define IDC_COVER_SHEET_DETAILS_LABEL 40242
#define IDC_COVER_SHEET_DETAILS_TEXT 41366
// The "Change" button follows the description.
#define IDC_COVER_SHEET_DETAILS_CHANGE 41368
#define IDC_COVER_SHEET_RESET 41367
