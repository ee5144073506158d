// What the contact kind's forms are made of, for the form framework to build them from: the
// record-details layouts, and the envelope and label templates' properties, layouts and the
// texts of their styles. The templates themselves are registered in forms/ContactFormTemplates.
#pragma once

#include "platform/base/String.h"

#include <vector>

// The markup of a record-details form type (0 Admin, 1 All Details, 2 Notes, 3 User Defined
// Fields) for a document form (nFormType 0) or a text form (1); empty for another type. The
// labels keep their ~terms~ in text markup.
CString BuildContactDetailsFormSpec(int nFormType, int nType);

// The envelope (bEnvelope) or label template's properties.
struct SContactPrintTemplate {
    const char* name;         // "Envelope", "Label"
    int nFormKind;            // 44, 45
    int nWizardTemplate;      // 522, 521
    const char* printerName;  // "Default-Envelope", "Default-Labels"
    const char* textStyle;    // "Envelope", "Label"
    std::vector<const char*> layouts;
    std::vector<const char*> styles;
};
const SContactPrintTemplate& GetContactPrintTemplate(bool bEnvelope);
// The text of the "Name & Address" box of a new form for the style; the label's passes through
// the terminology (its "~Phone~"). Empty for a style the template does not have.
CString GetContactPrintStyleText(bool bEnvelope, int nStyle);
