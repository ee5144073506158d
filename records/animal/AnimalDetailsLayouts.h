// The animal's "Record Details" layouts as lists of items: which fields, computed attributes,
// contact blocks and sections each layout shows, in order, with the labels that differ from the
// field table's. The record-details layout builder of the forms writes them as labelled lines
// (CAnimalEnt::GetDetailsFormSpec through the builder hook below); the picture layouts are
// whole texts.
#pragma once

#include "platform/base/String.h"

#include <vector>

enum EAnimalDetailsItem : int {
    adi_header,         // Name, Suffix and FullTitle
    adi_blank,          // a section break
    adi_field,          // a field's labelled line
    adi_field_as_text,  // the same, the value written as its text (a highlight style's name)
    adi_multiline,      // a field of several lines
    adi_titled_link,    // a parent's titled name
    adi_contact,        // a contact's block
    adi_attribute,      // a computed attribute ("AssumedGenotype", "OffspringCount" ...)
    adi_section,        // a multi-line field as a section of its own
    adi_standard,       // source, created, updated, history
    adi_notes,          // the Notes section
    adi_user_fields,    // the user fields
    adi_picture,        // one picture line of layout 0 (m_nPicture 1-4)
};

struct SAnimalDetailsItem {
    EAnimalDetailsItem m_kind;
    CString m_strKey;    // a field key or an attribute name; empty for the others
    CString m_strLabel;  // the label term; empty: the field table's
    int m_nPicture = 0;
};

struct SAnimalDetailsLayout {
    int m_nNumber;
    CString m_strName;
    std::vector<SAnimalDetailsItem> m_items;  // empty for the picture layouts (9-13)
};

constexpr int ANIMAL_DETAILS_LAYOUTS = 14;

// The layouts 0-13 in order.
const std::vector<SAnimalDetailsLayout>& GetAnimalDetailsLayouts();
// The text of picture layout 9-12 (picture 1-4) and 13 (all four, one after the other); empty
// for another number.
CString GetAnimalPictureDetailsText(int nLayout);
// A picture line of layout 0: its value (the picture's path), the text it shows (the file's
// name, as on the picture layouts: a path says where the file lies, not what the picture is)
// and its format, which shows that text and draws the picture from the path.
CString GetAnimalPictureLineValue(int nPicture);
CString GetAnimalPictureLineText(int nPicture);
CString GetAnimalPictureLineFormat(int nPicture);

class CEntConfig;

// Writes layout nLayout of the animal as document (form type 0) or text (1) markup. The
// builder lives in the forms, above the kind, which install it; without it the animal has no
// details texts.
using AnimalDetailsSpecBuilder = CString (*)(const CEntConfig* pConfig, int nFormType, int nLayout);
AnimalDetailsSpecBuilder& AnimalDetailsSpecHook();

class CEntDetailsFormCreationHelper;

// The parents' lines of a pairing's (a mating's, a trial mating's) "All Details": a blank line,
// the father's date of birth, breed, registration number and owner, a blank line, the same of
// the mother.
void AddPairParentsDetails(CEntDetailsFormCreationHelper& helper);
