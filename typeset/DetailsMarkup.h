#pragma once
// The markup builders of details styles: an animal's titled name (with the missing-animal
// test, title highlight, pictures, additional titles and tag symbols), the details block of an
// ancestor and the details block of a form's subject (an animal, or both parents of a mating
// or trial mating). They only build template text: bracket expressions, field tokens with
// their prefixes and typesetter codes, which later stages expand, measure and draw.
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "foundation/StyleSpec.h"

// Flags of the titled name; the low byte comes from the caller.
enum : UINT {
    NAMEMARKUP_MISSING_TEST = 0x1,
    NAMEMARKUP_TITLE_HIGHLIGHT = 0x2,
    NAMEMARKUP_HTML = 0x4,
    NAMEMARKUP_TAGS = 0x400,
    NAMEMARKUP_BACKGROUND = 0x800,
    NAMEMARKUP_HTML_PICTURE_BY_NAME = 0x1000,
    NAMEMARKUP_FULL_TITLE = 0x2000,
    NAMEMARKUP_ADDITIONAL_TITLES = 0x4000,
    NAMEMARKUP_STRIP_PREFIX = 0x8000,
};

// Parent sections of the details of matings and trial matings.
enum : UINT {
    PARENTS_FATHER_LABELLED = 0x1,
    PARENTS_MOTHER = 0x2,
    PARENTS_MOTHER_LABELLED = 0x4,
    PARENTS_FATHER = 0x8,
    PARENTS_OWN = 0x10,
    PARENTS_DEFAULT = 0x15,
};

// The HTML rows of layout 5 (CHtmlTextWriter's labelled rows, without a table around them):
// what goes before and after each label and each value, tags written "\\<".
struct CDetailsHtmlTable {
    CString labelPrefix, labelSuffix, valuePrefix, valueSuffix;
};

CString BuildTitledNameMarkup(UINT flags, LPCTSTR prefix, LPCTSTR secondPrefix, LPCTSTR pictureField = nullptr,
                              int htmlWidth = 0, int htmlHeight = 0, LPCTSTR htmlImageBase = nullptr);
CString BuildAncestorMarkupWithPicture(const CStyleSpec& spec, UINT callerFlags, LPCTSTR prefix, LPCTSTR secondPrefix,
                                       int htmlWidth = 0, int htmlHeight = 0, bool pictureByName = false,
                                       LPCTSTR htmlImageBase = nullptr);
CString BuildDetailsNameMarkup(const CStyleSpec& spec, int nKind, UINT callerFlags, LPCTSTR prefix,
                               LPCTSTR secondPrefix);
// Layouts 0-7; generation -1 is the chart's subject (layout 6 then always lists its sex).
CString BuildAncestorDetailsMarkup(const CStyleSpec& spec, int nLayout, BOOL bFilter, int nAlign, LPCTSTR prefix,
                                   LPCTSTR leadingText, int nGeneration);
// Layouts 0-5 (5: HTML rows, the label nTableWidth per cent wide); a parent mask of 0 for a
// mating or trial mating means PARENTS_DEFAULT.
CString BuildDetailsMarkup(UINT parentMask, int nKind, const CStyleSpec& spec, int nLayout, BOOL bFilter, int nAlign,
                           int nTableWidth = 0, const CDetailsHtmlTable& table = CDetailsHtmlTable());
// "Father" for mating and trial-mating kinds, else empty.
CString GetFirstParentPrefix(int nKind);

// One line of a details block: label part and markup, conditional on the value unless it is
// shown when empty.
CString BuildDetailsListLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty);
CString BuildDetailsConditionalLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty);
CString BuildDetailsTabbedLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty, int nTab);
CString BuildDetailsPaddedLine(LPCTSTR label, LPCTSTR markup, BOOL bLabels, BOOL bShowWhenEmpty, int nWidth);
