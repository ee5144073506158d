/*
 * Supplies the default behaviour behind the records interface: a fixed list of six genotype
 * fields, and a breed lookup that empties both output vectors and reports nothing found, for
 * record classes that override neither.
 */
#include "genetics/GeneticsRecords.h"

void GetStandardGenotypeFields(std::vector<EField>& fields)
{
    // The breed database's order of its genotype fields.
    fields = {a_str_breeddb_breedgenotype,       a_str_breeddb_othergenotype,      a_str_breeddb_diseasegenotype,
              a_str_breeddb_coatpatterngenotype, a_str_breeddb_coatcolourgenotype, a_str_breeddb_eyecolourgenotype};
}

void CGeneticsRecords::GetGenotypeFields(std::vector<EField>& fields) const
{
    GetStandardGenotypeFields(fields);
}

BOOL CGeneticsRecords::FetchBreedFields(EField, const CString&, std::vector<EField>& fieldsOut,
                                        std::vector<CString>& valuesOut) const
{
    fieldsOut.clear();
    valuesOut.clear();
    return FALSE;
}
