// What the contact kind's forms are made of, for the form framework to build them from: the
// record-details layouts as rows (label, field key, kind of line), the envelope and label
// templates' properties, layouts and the texts of their styles, and the sample forms with their
// shown titles. The forms themselves (document and text templates, the letter, the merge and
// associated-animals templates) are made by the form framework from these.
#pragma once

#include "platform/base/String.h"

#include <vector>

// One line of a record-details layout.
enum EContactDetailsLine : int {
    cdl_field,  // a labelled line showing the field ("<Key>")
    cdl_line,   // a labelled line with its own value markup, left out when the value is empty
    cdl_ref,    // a labelled line whose value is set off as a block
    cdl_blank,
    cdl_notes,       // the notes section
    cdl_userfields,  // a blank line and the user fields
    cdl_standard,    // source, created, last updated and history lines
};
struct SContactDetailsRow {
    EContactDetailsLine kind;
    CString label;  // with its terms
    CString value;  // the field key, or the markup of a cdl_line
};
// The layout of a details form type (0 Admin, 1 All Details, 2 Notes, 3 User Defined Fields);
// empty for another type.
std::vector<SContactDetailsRow> GetContactDetailsRows(int nType);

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
