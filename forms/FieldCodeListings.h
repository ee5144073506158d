#pragma once
// What the listings of the field-code templates share (breedings, descendants, associated
// animals, mating predictions, polygenic analyses), and the handler through which the record
// kinds reach them (records/FieldCodeListings.h).
//
// A listing is plain text: the form that holds the field code escapes it as a whole, so that
// it prints as written. Record values therefore go into a listing as they stand; markup of the
// listing's own (details and custom texts) is expanded with the record's values escaped, its
// bracket expressions evaluated and its typesetting codes removed, so that a "[e," or "{H+}"
// in a record is neither evaluated nor dropped.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <vector>

class CDateYMD;
class CReg;

// The markup (terms already expanded) for one record, as plain text.
CString ExpandListingMarkup(CReg& reg, int nEntry, const CString& markup);
// A date in the "OutputDateFormat" preference; empty for no date.
CString FormatListingDate(const CDateYMD& date);
// The rows as a space-aligned table: each column as wide as its longest cell (in characters)
// plus 2, every cell padded to its column's width (the last too), "\n" after each row.
CString BuildListingTable(const std::vector<std::vector<CString>>& rows);
// "\n" that does not follow "\r" becomes "\r\n", as record texts hand listings on.
CString ListingLineEnds(const CString& text);

// Each kind's field-code templates in the order its forms list them (descendants before
// breedings): what the registration of a kind's templates calls.
class CEntConfig;
void RegisterAnimalListingFormTemplates(CEntConfig& config);
void RegisterMatingListingFormTemplates(CEntConfig& config);
void RegisterTrialMatingListingFormTemplates(CEntConfig& config);
void RegisterContactListingFormTemplates(CEntConfig& config);

// Makes the record kinds' GetAttribute answer the listing codes of their kind: animals the
// descendants, breedings and polygenic analysis codes; matings and trial matings those and the
// expected offspring; contacts the associated animals.
void InstallFieldCodeListings();
