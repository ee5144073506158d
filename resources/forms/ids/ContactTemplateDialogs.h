// Ids of the contact's envelope template wizard; its layout, style and printer/paper controls
// are those of the document templates' wizard.
#pragma once

#define IDD_CONTACT_ENVELOPE_TEMPLATE_WIZARD 522
