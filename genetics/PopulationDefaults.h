// The user's background population defaults ("Genetics.Dat"): allele frequencies and
// polygene defaults that override those of the gene configuration.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <vector>

class CGenomeSet;

class CGeneticsPopulationDefaultsData {
public:
    void Clear();
    void SetAlleleFrequency(int code, double fraction);
    void SetPolygeneDefault(int gene, double value);
    // The entry's value; FALSE when the code or gene has none.
    BOOL GetAlleleFrequency(int code, double& fraction) const;
    BOOL GetPolygeneDefault(int gene, double& value) const;
    // Removes the entry, the others keeping their order; nothing when there is none.
    void RemoveAlleleFrequency(int code);
    void RemovePolygeneDefault(int gene);

    std::vector<int> alleleCodes;
    std::vector<double> alleleFrequencies;
    std::vector<int> polygeneGenes;
    std::vector<double> polygeneDefaults;
};

// The defaults file in the data folder.
CString GetPopulationDefaultsFile();
// Reads the file; a missing file, unknown names and bad numbers are passed over.
void LoadPopulationDefaults(CGeneticsPopulationDefaultsData& data, const CGenomeSet& set);
// Writes the file, or deletes it when there is nothing to write; FALSE with the error text
// when it cannot be written.
BOOL SavePopulationDefaults(const CGeneticsPopulationDefaultsData& data, const CGenomeSet& set,
                            CString* error = nullptr);
// Clears every override of the set's sections, then applies the data.
void ApplyPopulationDefaults(const CGeneticsPopulationDefaultsData& data, CGenomeSet& set);
