// Ids of the wizards of the named report templates and of the merge-field template; their
// controls are those of the document templates' wizard.
#pragma once

#define IDD_MISC_DOC_FORM_TEMPLATE_WIZARD 603
#define IDD_GIZMO_DOC_FORM_TEMPLATE_WIZARD 560
