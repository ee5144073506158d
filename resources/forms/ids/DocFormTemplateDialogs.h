// Ids of the document form templates' wizard (resources/forms/DocFormTemplateDialogs.rc).
#pragma once

#define IDD_DOC_FORM_TEMPLATE_WIZARD 519
#define IDC_DOC_FORM_TEMPLATE_PRINTER 39222
#define ID_DOC_FORM_TEMPLATE_PRINTER_CONFIGS 39223
#define IDC_DOC_FORM_TEMPLATE_PRINTER_EDIT 39224
#define IDC_DOC_FORM_TEMPLATE_DESCRIPTION 39245
#define IDC_DOC_FORM_TEMPLATE_PLACEHOLDER 39246
#define IDC_DOC_FORM_TEMPLATE_SAMPLE 39247
// The same controls as the page of a wizard sheet.
#define IDD_DOC_FORM_TEMPLATE_PAGE 1864
